// The per-symbol tick store: session rules for live trades, loading the details backlog, tick order,
// the snapshot and sell/buy texts and the readers.
#include "Plinth/base/TreeNode.h"
#include "stream/DravelStock.h"
#include "stream/StreamText.h"
#include "tests/support/StreamTestSupport.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

using stream_test::Body;
using stream_test::FrozenClock;

namespace {

// Builds a live trade text of eight values, in this order: price, lots, day total, reference,
// time, bid, ask, seq. The price 585 equals the ask, so the tick counts as an outside trade. A
// test that sends several trades to one record must vary seq, because a positive number already
// passed is refused.
std::string Trade(const char* time, int seq = 1)
{
    return std::string("585,3,1200,580,") + time + ",584,585," + std::to_string(seq);
}

// One entry of the details "match" array, with its own JSON quotes so that entries can be joined
// with bare commas. The caller gives a 14-digit time and "000" adds the milliseconds. The closing
// "x" is no known kind word, so a tick read from it gets tickKind 0, where a live trade has -1.
std::string DetailsItem(const char* time, int seq)
{
    return std::string("\"585,1,10,580,") + time + "000,584,585," + std::to_string(seq) + ",x\"";
}

// A record with its details loaded, in the regular session, with a latest trade of today.
DravelStock LoadedStock(const char* exchange = "TSE")
{
    // The latest trade has to be set before LoadDetailsTicks, which takes the day to keep from it.
    // The empty "match" array adds no tick but still marks the details as loaded, and ProcessMatch
    // appends nothing before that. Tests therefore start with an empty list that is ready for live
    // trades.
    DravelStock stock;
    stock.exchange = exchange;
    stock.tradingSession = 0;
    stock.match = Trade("20250312100000");
    stock.SetPendingDetails(R"({"symbol":"2330","match":[]})");
    stock.LoadDetailsTicks();
    return stock;
}

} // namespace

TEST(DravelStock, LiveTradesFollowTheSessionRules)
{
    // Pins today to 12 March 2025, the date in the rows. Without it todayMatch would depend on the
    // day the test runs.
    FrozenClock clock;
    // The rows sit on the edges of each rule. For TSE 13:25:00 is still appended, one second later
    // belongs to the closing call, 13:30:00 is appended again and 13:31:00 is not. ES has no
    // closing call at 13:27 and runs on to 15:00:00. A trade at 08:29:59 does not even count as
    // one of today, while 08:45 is pre-opening.
    struct Case {
        const char* exchange;
        const char* time;
        bool appended, preOpen, closingCall, today;
    } cases[] = {
        { "TSE", "20250312100000", true, false, false, true },
        { "TSE", "20250312082959", false, false, false, false },
        { "TSE", "20250312084500", false, true, false, true },
        { "TSE", "20250312132500", true, false, false, true },
        { "TSE", "20250312132501", false, false, true, true },
        { "TSE", "20250312132700", false, false, true, true },
        { "TSE", "20250312133000", true, false, false, true },
        { "TSE", "20250312133100", false, false, false, true },
        { "TSE", "20250311100000", false, false, false, false },
        { "ES", "20250312132700", true, false, false, true },
        { "ES", "20250312143000", true, false, false, true },
        { "ES", "20250312150000", true, false, false, true },
        { "ES", "20250312150100", false, false, false, true },
        { "TSE", "garbage", false, false, false, false },
    };
    for (const Case& c : cases) {
        // A new record for each row: the trades all carry seq 1, so on a shared record the second
        // one would be refused as a repeat, whatever its time.
        DravelStock stock = LoadedStock(c.exchange);
        // The flags start out true so that a false in the result shows ProcessMatch cleared it,
        // and did not merely leave a default alone.
        stock.preOpenMatch = stock.closingCallMatch = stock.tickAppended = true;
        stock.ProcessMatch(Trade(c.time), true);
        EXPECT_EQ(std::make_tuple(stock.tickAppended, stock.preOpenMatch, stock.closingCallMatch, stock.todayMatch),
                  std::make_tuple(c.appended, c.preOpen, c.closingCall, c.today))
            << c.exchange << " " << c.time;
        EXPECT_EQ(stock.ticks.size(), c.appended ? 1u : 0u) << c.time;
    }
    // The trade at exactly 13:30:00 is the closing auction's, and its tick has to carry the
    // closingTrade mark. The lambda lets the finished record be const.
    const DravelStock closing = [] {
        DravelStock stock = LoadedStock();
        stock.ProcessMatch(Trade("20250312133000"), true);
        return stock;
    }();
    EXPECT_TRUE(closing.ticks.at(0).closingTrade);
}

TEST(DravelStock, LiveTradesNeedDetailsTheRegularSessionAndTheAppendFlag)
{
    FrozenClock clock;
    // The session and the trade's time would both allow an append here, but no details were ever
    // loaded, so the list stays empty.
    DravelStock fresh;
    fresh.tradingSession = 0;
    fresh.ProcessMatch(Trade("20250312100000"), true);
    EXPECT_TRUE(fresh.ticks.empty());

    DravelStock stock = LoadedStock();
    // Three refusals follow, each with a different cause: the append flag is false, then the
    // session is 1, then the seq is negative. The session goes back to 0 before the third so that
    // the seq alone can be what refuses it.
    stock.ProcessMatch(Trade("20250312100000"), false);
    stock.tradingSession = 1;
    stock.ProcessMatch(Trade("20250312100000"), true);
    stock.tradingSession = 0;
    stock.ProcessMatch(Trade("20250312100000", -1), true);
    EXPECT_TRUE(stock.ticks.empty());

    // Quote contents go the same way, with the seq appended to the kept trade text.
    stock.OnMessage(Body(R"({"tradingSession":0,"seq":31,"match":"586,2,1202,580,20250312100001,585,586",)"
                         R"("bullBearRefPx":"638,522,580","dayHighLow":"590,579","exchange":"TSE"})"));
    // The content's trade text has seven values and its seq, 31, stands in a field of its own.
    // Joined on as the eighth value it gives the same form as Trade() builds, so the tick read
    // from it is numbered.
    EXPECT_EQ(stock.match, "586,2,1202,580,20250312100001,585,586,31");
    // ASSERT and not EXPECT, since the next line indexes the list and must not run on an empty
    // one.
    ASSERT_EQ(stock.ticks.size(), 1u);
    EXPECT_EQ(stock.ticks[0].seq, 31);
}

TEST(DravelStock, DetailsBuildTheDaysTicksInTickOrder)
{
    FrozenClock clock;
    DravelStock stock;
    // Gives the day to keep. Of the six items below, the one dated 11 March and the one with seq
    // -1 are dropped, which leaves four.
    stock.match = Trade("20250312100000");
    stock.SetPendingDetails(R"({"symbol":"2330","exchange":"TSE","match":[)" + DetailsItem("20250312090005", 2) + "," +
                            DetailsItem("20250312090001", 0) + "," + DetailsItem("20250312090000", 1) + "," +
                            DetailsItem("20250311090000", 5) + "," + DetailsItem("20250312090002", -1) + "," +
                            DetailsItem("20250312085959", 0) + "]}");
    // Setting the backlog just stores it; nothing is read until LoadDetailsTicks.
    EXPECT_EQ(stock.loadedTickCount, 0);
    stock.LoadDetailsTicks();
    std::vector<std::pair<int, std::string>> order;
    // A timeText looks like "2025/03/12 09:00:05", so skipping 11 characters leaves the time of
    // day.
    for (const MatchTick& tick : stock.ticks)
        order.emplace_back(tick.seq, tick.timeText.substr(11));
    // Numbered ticks come first, by seq, and the unnumbered ones follow by time. That puts
    // 08:59:59 third, although it is the earliest trade of all.
    EXPECT_EQ(order, (std::vector<std::pair<int, std::string>> { { 1, "09:00:00" }, { 2, "09:00:05" }, { 0, "08:59:59" },
                                                                 { 0, "09:00:01" } }));
    // -1 means the whole backlog is in. A count equal to the page size would mean that another
    // page is awaited.
    EXPECT_EQ(stock.loadedTickCount, -1);
    EXPECT_TRUE(stock.detailsLoaded);
    EXPECT_TRUE(stock.pendingDetails.empty());
    // The list holds room for what it was given, not a fixed block.
    EXPECT_LE(stock.ticks.capacity(), 6u);
}

// A trade text's fourth value is the reference (580 in these trades, below the day's range): the
// day's open is its first trade, or the latest price until the whole backlog is in.
TEST(DravelStock, TheDaysOpenIsItsFirstTradeNeverTheReference)
{
    FrozenClock clock;
    DravelStock stock;
    EXPECT_EQ(stock.GetDayOpen(), 0) << "no trade, no open";
    // The price 590 and the reference 580 differ, so the answer shows which of the two values was
    // read.
    stock.match = "590,3,1200,580,20250312100000,589,590,9";
    stock.dayHighLow = "592,586";
    EXPECT_EQ(stock.GetDayOpen(), 590) << "before the backlog: the latest price";

    std::string items;
    // Makes three trades at 587, 588 and 589, numbered 1 to 3 and one second apart from 09:00:01.
    // None equals the latest price 590, so the open found after loading can have come from the
    // first of them alone.
    for (int seq = 1; seq <= 3; ++seq)
        items += std::string(seq > 1 ? "," : "") + "\"" + std::to_string(586 + seq) + ",1,10,580,2025031209000" + std::to_string(seq)
            + "000,584,585," + std::to_string(seq) + ",x\"";
    stock.SetPendingDetails(R"({"symbol":"2330","match":[)" + items + "]}");
    EXPECT_EQ(stock.GetDayOpen(), 590) << "a backlog still pending";
    stock.LoadDetailsTicks();
    EXPECT_EQ(stock.GetDayOpen(), 587) << "the first trade of the day";
}

// A backlog of the plain form is read straight into the list; with an escape anywhere the document
// reader reads it. Both give the same list, whatever its items hold.
TEST(DravelStock, APlainBacklogReadStraightGivesWhatTheDocumentReaderGives)
{
    FrozenClock clock;
    // A mix of eight items: with and without milliseconds, with and without a kind word, a long
    // fraction, a trade of the day before, an empty string and a time one digit short. Both
    // readers have to treat the odd ones alike, not just the well-formed ones.
    const std::string items = DetailsItem("20250312090005", 2) + "," + DetailsItem("20250312090001", 0) + ","
        + "\"585.123456,1,10,580,20250312090003,584,585,3\"," + "\"585,2,10,580,20250312090004,584,585,4,tail\","
        + DetailsItem("20250311090000", 5) + "," + "\"\"," + "\"585,1,10,580,2025031209000,584,585,6\","
        + "\"585.5,1,10,580,20250312090009,584.5,585.5,9\"";
    const std::string plain = R"({"symbol":"2330","exchange":"TSE","match":[)" + items + "]}";
    // The escape sits in a "note" member outside the trades. The items are the same as in the
    // plain text, so a difference between the lists could come from the reader alone.
    const std::string escaped = R"({"symbol":"2330","note":"a\"b","exchange":"TSE","match":[)" + items + "]}";
    // These are views and own no characters, so the text they were read from has to outlive them.
    std::vector<std::string_view> read;
    ASSERT_TRUE(ReadDetailsItems(plain, read));
    EXPECT_EQ(read.size(), 8u);
    // This refusal is what gives the comparison its worth: if the straight reader took the escaped
    // text too, both lists would come from the same code.
    ASSERT_FALSE(ReadDetailsItems(escaped, read));
    std::vector<std::vector<MatchTick>> lists;
    for (const std::string& backlog : { plain, escaped }) {
        DravelStock stock;
        stock.match = Trade("20250312100000");
        stock.SetPendingDetails(backlog);
        stock.LoadDetailsTicks();
        EXPECT_EQ(stock.loadedTickCount, -1);
        std::vector<MatchTick> ticks;
        // The record keeps its ticks in a list type of its own; a plain vector can outlive the
        // record and be compared as a whole.
        stock.ticks.CopyTo(ticks);
        lists.push_back(ticks);
    }
    // Six of the eight items are kept; the trade of 11 March is among those dropped.
    EXPECT_EQ(lists[0].size(), 6u);
    EXPECT_EQ(lists[0], lists[1]);
}

TEST(DravelStock, APageOfExactlyEightThousandTradesWaitsForTheNext)
{
    FrozenClock clock;
    DravelStock stock;
    stock.match = Trade("20250312100000");
    std::string details = R"({"symbol":"2330","match":[)";
    // Numbers run down from the page size to 1 and share one time, so seq alone could put them in
    // order. The last item closes the array and the object in place of a comma.
    for (int i = DravelStock::DetailsPageSize; i > 0; --i)
        details += DetailsItem("20250312093000", i) + (i > 1 ? "," : "]}");
    stock.SetPendingDetails(details);
    stock.LoadDetailsTicks();
    // A full page cannot be told from the first part of a longer backlog, so the count stays at
    // the page size and does not become -1. Sorting waits as well, and the front is still the
    // first item given, seq 8000.
    EXPECT_EQ(stock.loadedTickCount, DravelStock::DetailsPageSize);
    ASSERT_EQ(stock.ticks.size(), 8000u);
    EXPECT_EQ(stock.ticks.front().seq, 8000); // not sorted yet
}

TEST(DravelStock, BacklogsOfAnotherDayOrNotJsonLeaveNoTicks)
{
    FrozenClock clock;
    const std::string otherDay = R"({"match":[)" + DetailsItem("20250311093000", 1) + "]}";
    for (const std::string& backlog : { otherDay, std::string("not json") }) {
        DravelStock stock;
        stock.match = Trade("20250312100000");
        // Puts three blank ticks in the list beforehand. An empty list afterwards then shows that
        // the load removed what was there, even when the backlog could not be read.
        stock.ticks.resize(3);
        stock.SetPendingDetails(backlog);
        stock.LoadDetailsTicks();
        EXPECT_TRUE(stock.ticks.empty()) << backlog;
        // A backlog that gave nothing still counts as loaded, and its text is let go. Otherwise
        // live trades would be refused for good.
        EXPECT_TRUE(stock.detailsLoaded);
        EXPECT_TRUE(stock.pendingDetails.empty());
    }
    // Without a latest trade there is no day to keep.
    DravelStock noMatch;
    // The item itself is well formed and dated today. It is dropped because the record has no
    // trade text to take the day from.
    noMatch.SetPendingDetails(R"({"match":[)" + DetailsItem("20250312093000", 1) + "]}");
    noMatch.LoadDetailsTicks();
    EXPECT_TRUE(noMatch.ticks.empty());
}

TEST(DravelStock, ALiveTradeIsCountedOnceWhateverBringsItAgain)
{
    FrozenClock clock;
    DravelStock stock = LoadedStock();
    // A restored subscription sends its latest trade again; an older one may arrive late.
    for (int seq : { 5, 6, 6, 4, 7, 0, 0 })
        stock.ProcessMatch(Trade("20250312100000", seq), true);
    std::vector<int> seqs;
    for (const MatchTick& tick : stock.ticks)
        seqs.push_back(tick.seq);
    EXPECT_EQ(seqs, (std::vector<int> { 5, 6, 7, 0, 0 })) << "unnumbered trades cannot be told apart";
    // The number decides, not the time: seq 7 is refused although its time is a second later. The
    // list ends in two unnumbered ticks by now, so the check has to look past them to find the 7.
    stock.ProcessMatch(Trade("20250312100001", 7), true);
    EXPECT_FALSE(stock.tickAppended);
}

TEST(DravelStock, ABacklogMergesWithTheTradesTheStreamBroughtMeanwhile)
{
    FrozenClock clock;
    DravelStock stock = LoadedStock();
    // Trades 1 to 3 came live, then a reconnect missed 4 to 6, and 7 and 8 came on the new connection.
    for (int seq : { 1, 2, 3, 7, 8 })
        stock.ProcessMatch(Trade("20250312100000", seq), true);
    // Put in directly, as ProcessMatch would refuse a trade of the day before. The merge has to
    // drop it although its number, 99, is the highest.
    stock.ticks.push_back(MatchTick::FromMatchText(Trade("20250311100000", 99)));
    // The backlog was taken after trade 7.
    std::string details = R"({"symbol":"2330","match":[)";
    for (int seq = 7; seq >= 1; --seq)
        details += DetailsItem("20250312095900", seq) + (seq > 1 ? "," : "]}");
    stock.SetPendingDetails(details);
    stock.LoadDetailsTicks();
    std::vector<std::pair<int, int>> trades;
    // tickKind tells where a tick came from: entries read from the backlog have 0 here, live ones
    // -1. Trade 8 came after the backlog was taken, so it alone keeps -1.
    for (const MatchTick& tick : stock.ticks)
        trades.emplace_back(tick.seq, tick.tickKind);
    // Each trade once; the backlog's entry where it has one (it knows the trade's kind).
    EXPECT_EQ(trades, (std::vector<std::pair<int, int>> { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 },
                                                          { 7, 0 }, { 8, -1 } }));
    EXPECT_EQ(stock.loadedTickCount, -1);
    // After the merge the check on repeats still works from the highest number: 8 is refused and 9
    // is added, which makes nine ticks.
    stock.ProcessMatch(Trade("20250312100002", 8), true);
    stock.ProcessMatch(Trade("20250312100003", 9), true);
    EXPECT_EQ(stock.ticks.size(), 9u);
}

// A quote never goes back: the login's snapshot applied to a record the stream has moved on, or a
// reply asked for before the latest trade, changes nothing of it.
TEST(DravelStock, AQuoteBehindTheLatestTradeChangesNothing)
{
    FrozenClock clock;
    // The content has no seq field, so the record keeps the trade text exactly as given and the
    // rows can compare it as a string.
    const auto quote = [](const char* exchange, const char* match, const char* highLow) {
        return Body(std::string(R"({"tradingSession":0,"exchange":")") + exchange + R"(","bullBearRefPx":"638,522,580",)"
                    + R"("dayHighLow":")" + highLow + R"(","match":")" + match + R"("})");
    };
    // Within a day a quote is taken when neither its time nor its day total (the third value) goes
    // back. 11:06 with a total of 341 is refused after 11:05 with 650, while the same second with
    // the same 650 is taken. A new day starts its total afresh, so 10 may follow 650.
    struct Case {
        const char* exchange;
        const char* latest;
        const char* next;
        bool taken;
    } cases[] = {
        { "TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.6,5,341,41.7,20250312103000,41.55,41.6", false },
        { "TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.6,5,341,41.7,20250312110500,41.55,41.6", false },
        { "TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.6,5,341,41.7,20250312110600,41.55,41.6", false },
        { "TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.6,5,341,41.7,20250311133000,41.55,41.6", false },
        { "TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.9,1,651,41.7,20250312110501,41.85,41.9", true },
        { "TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.9,1,650,41.7,20250312110500,41.85,41.9", true },
        { "TSE", "41.85,2,650,41.7,20250311133000,41.8,41.85", "41.6,5,10,41.85,20250312090000,41.55,41.6", true },
        // A trial trade of the closing call counts lots the auction need not fill; the pre-opening's
        // trial trades likewise.
        { "TSE", "41.85,90,900,41.7,20250312132700,41.8,41.85", "41.9,40,850,41.7,20250312133000,41.85,41.9", true },
        { "TSE", "41.85,90,90,41.7,20250312085900,41.8,41.85", "41.9,40,40,41.7,20250312090000,41.85,41.9", true },
        { "ES", "41.85,90,900,41.7,20250312132700,41.8,41.85", "41.9,40,850,41.7,20250312133000,41.85,41.9", false },
        // An undated trade has nothing to compare.
        { "TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "41.9,1,651", true },
    };
    for (const Case& c : cases) {
        DravelStock stock;
        // The first quote meets an empty record, has nothing to be compared with and is applied
        // whole. The second one is the one on trial.
        stock.OnMessage(quote(c.exchange, c.latest, "42,41.5"));
        ASSERT_EQ(stock.match, c.latest);
        stock.OnMessage(quote(c.exchange, c.next, "41.9,41.4"));
        EXPECT_EQ(stock.match, c.taken ? c.next : c.latest) << c.latest << " then " << c.next;
        EXPECT_EQ(stock.dayHighLow, c.taken ? "41.9,41.4" : "42,41.5") << "the rest of a quote goes with its trade";
    }
    // A content without a trade (limits, the day's range) is applied as it stands.
    DravelStock stock;
    stock.OnMessage(quote("TSE", "41.85,2,650,41.7,20250312110500,41.8,41.85", "42,41.5"));
    stock.OnMessage(Body(R"({"dayHighLow":"42.1,41.5"})"));
    EXPECT_EQ(stock.dayHighLow, "42.1,41.5");
}

// A stock opened while its stream is away has the login's snapshot for a quote; its day of details
// is newer, and its last trade becomes the quote, the day's range taking in the day's prices.
TEST(DravelStock, ABacklogNewerThanTheQuoteGivesItsLastTrade)
{
    FrozenClock clock;
    const std::string snapshot = "18.65,5,1405,18.7,20250312100000,18.6,18.65";
    // Takes bare item texts and adds the quotes and commas itself, unlike DetailsItem, whose
    // result is already quoted.
    const auto backlog = [](const std::vector<std::string>& items) {
        std::string text = R"({"symbol":"2450","match":[)";
        for (std::size_t i = 0; i < items.size(); ++i)
            text += (i ? ",\"" : "\"") + items[i] + "\"";
        return text + "]}";
    };
    // In the first row the unnumbered trade sorts last, so the one with total 2811 becomes the
    // quote, without its milliseconds and seq. Its day's high of 18.95 lifts the range from 18.8,
    // while the low stays at 18.5 because no trade went under it. In the last row 10:30 is newer
    // than the quote, yet a full page changes nothing.
    struct Case {
        std::vector<std::string> items;
        std::string match;
        std::string dayHighLow;
    } cases[] = {
        { { "18.6,5,100,18.7,20250312090000000,18.55,18.6,1", "18.95,10,1600,18.7,20250312101000000,18.9,18.95,2",
            "18.75,3,2810,18.7,20250312103500000,18.7,18.75,3", "18.75,1,2811,18.7,20250312103500000,18.7,18.75,0" },
          "18.75,1,2811,18.7,20250312103500,18.7,18.75", "18.95,18.5" },
        // The day's trades end before the quote: it stays, and so does the range.
        { { "18.6,5,100,18.7,20250312090000000,18.55,18.6,1", "18.65,5,1405,18.7,20250312100000000,18.6,18.65,2" },
          snapshot, "18.8,18.5" },
        // A page of a longer backlog waits for the rest.
        { std::vector<std::string>(DravelStock::DetailsPageSize, "18.9,1,3000,18.7,20250312103000000,18.85,18.9,0"),
          snapshot, "18.8,18.5" },
    };
    for (const Case& c : cases) {
        DravelStock stock;
        stock.OnMessage(Body(R"({"tradingSession":0,"exchange":"TSE","bullBearRefPx":"20.55,16.85,18.7",)"
                             R"("dayHighLow":"18.8,18.5","match":")" + snapshot + R"("})"));
        // The quote has to be in place before this, since the load takes its day from the quote's
        // trade and compares its own last trade with it.
        stock.SetPendingDetails(backlog(c.items));
        stock.LoadDetailsTicks();
        EXPECT_EQ(stock.match, c.match) << c.items.size() << " trades";
        EXPECT_EQ(stock.dayHighLow, c.dayHighLow) << c.items.size() << " trades";
    }
}

TEST(DravelStock, TickOrder)
{
    // Sets the two fields the order looks at. Times are compared as text, so single letters will
    // do.
    auto tick = [](int seq, const char* time) {
        MatchTick t;
        t.seq = seq;
        t.timeText = time;
        return t;
    };
    // Two ticks with the same positive number tie whatever their times, as the last row shows.
    // Unnumbered ticks come after numbered ones even when their time is earlier. The first four
    // rows ask in both directions, since a sort needs an order that does not hold both ways.
    struct Case {
        MatchTick a, b;
        bool before;
    } cases[] = {
        { tick(1, "b"), tick(2, "a"), true },
        { tick(2, "a"), tick(1, "b"), false },
        { tick(5, "z"), tick(0, "a"), true },
        { tick(0, "a"), tick(5, "z"), false },
        { tick(0, "a"), tick(-1, "a"), true },
        { tick(-1, "a"), tick(-1, "b"), true },
        { tick(0, "b"), tick(0, "a"), false },
        { tick(3, "a"), tick(3, "b"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DravelStock::TickBefore(c.a, c.b), c.before) << c.a.seq << c.a.timeText << " " << c.b.seq << c.b.timeText;
}

TEST(DravelStock, SnapshotsCompleteTheirPartialTrade)
{
    FrozenClock clock;
    DravelStock stock = LoadedStock();
    // The trade here has four values. The snapshot's "time" and "seq" supply the time and the
    // number, and the first prices of depthBuy and depthSell become bid 584 and ask 585. At 584
    // the trade is at the bid, so its 2 lots count as inside volume.
    stock.ParseSnapshot(Body(R"({"time":"20250312100005","tradingSession":1,"seq":"44","dayHighLow":"590,570",)"
                             R"("depthBuy":"584,10,583,20","depthSell":"585,7","match":"584,2,1300,580"})"));
    // The body says session 1, but a snapshot does not change the record's own session.
    EXPECT_EQ(stock.tradingSession, 0);
    EXPECT_EQ(stock.dayHighLow, "590,570");
    EXPECT_EQ(stock.depthSell, "585,7");
    EXPECT_EQ(stock.match, Trade("20250312100000")); // the record's trade text stays
    ASSERT_EQ(stock.ticks.size(), 1u);
    const MatchTick& tick = stock.ticks[0];
    EXPECT_EQ(std::make_tuple(tick.price, tick.totalVolume, tick.bidPrice, tick.askPrice, tick.seq, tick.insideVolume),
              std::make_tuple(584.0, 1300, 584.0, 585.0, 44, 2));
    // No text at all, text that is not JSON, an empty content and a content that is not JSON: each
    // is ignored without adding a tick.
    for (const char* body : { "", "nope", R"({"content":""})", R"({"content":"nope"})" })
        stock.ParseSnapshot(body);
    EXPECT_EQ(stock.ticks.size(), 1u);
}

TEST(DravelStock, Readers)
{
    DravelStock stock;
    // The price starts at -1 so that the 0.0 checked below must have been written by GetMatch.
    double price = -1, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time;
    EXPECT_FALSE(stock.GetMatch(price, volume, total, value4, time, bid, ask));
    EXPECT_TRUE(stock.IsEmpty());

    stock.match = "585,3,1200";
    // True means there is a trade text, not that it is complete. With three values the call still
    // succeeds and sets the outputs to zero and an empty time, so a caller has to be ready for
    // that.
    EXPECT_TRUE(stock.GetMatch(price, volume, total, value4, time, bid, ask));
    EXPECT_EQ(std::make_tuple(price, volume, time), std::make_tuple(0.0, 0, ""));
    stock.match = Trade("20250312100000");
    stock.tradingSession = 1; // closed, but no ticks: the latest trade answers
    EXPECT_TRUE(stock.GetLastTick(price, volume, total, value4, time, bid, ask));
    EXPECT_EQ(std::make_tuple(price, time), std::make_tuple(585.0, "2025/03/12 10:00:00"));
    // Once the list holds a tick it answers in place of the latest trade: 590 and no longer 585.
    stock.ticks.push_back(MatchTick::FromMatchText("590,1,1,580,20250312132959,589,590"));
    EXPECT_TRUE(stock.GetLastTick(price, volume, total, value4, time, bid, ask));
    EXPECT_EQ(price, 590.0);

    // The volumes arrive as quoted strings, with sell ahead of buy, while GetSellBuyVolumes gives
    // buy first.
    stock.ParseSellBuy(R"({"symbol":"2330","sell":"700","buy":"500","total":"1200"})");
    int buy = 0, sell = 0;
    EXPECT_TRUE(stock.GetSellBuyVolumes(buy, sell));
    EXPECT_EQ(std::make_pair(buy, sell), std::make_pair(500, 700));
    double buyAmount = 0, sellAmount = 0;
    EXPECT_TRUE(stock.GetSellBuyAmounts(buyAmount, sellAmount));
    // The amount is lots times price times 1000: 500 x 585 x 1000 = 292,500,000. The price is that
    // of the latest trade text, 585, not the 590 of the last tick. The cast to float matches the
    // precision of the result.
    EXPECT_DOUBLE_EQ(buyAmount, static_cast<float>(500 * 585.0 * 1000));
    EXPECT_DOUBLE_EQ(sellAmount, static_cast<float>(700 * 585.0 * 1000));

    float latest = 0;
    EXPECT_FALSE(stock.GetLatestValue(latest));
    stock.SetLatestValueText("1234.5");
    EXPECT_TRUE(stock.latestValueReceived);
    EXPECT_TRUE(stock.GetLatestValue(latest));
    EXPECT_FLOAT_EQ(latest, 1234.5f);

    // 10 is not a period the record keeps, so its text is dropped and reading it back gives an
    // empty string.
    for (int period : { 1, 5, 15, 30, 60, 10 })
        stock.SetKBarsText(period, "k" + std::to_string(period));
    EXPECT_EQ(stock.GetKBarsText(15), "k15");
    EXPECT_EQ(stock.GetKBarsText(10), "");
    double high = 0, low = 0;
    // With one value there is no low, so the reader reports failure.
    stock.dayHighLow = "590";
    EXPECT_FALSE(stock.GetDayHighLow(high, low));
}

TEST(DravelStock, ClearKeepsTheHistoryAndResetKeepsTheQuote)
{
    DravelStock stock;
    // Shared by both halves, and called again before the second because Clear has emptied part of
    // the record. The values are mere marks; none is parsed here.
    auto fill = [&] {
        stock.match = "m";
        stock.exchange = "ES";
        stock.kbars1Text = stock.kbars5Text = stock.dayKText = stock.corporateText = stock.fundsFlowText = "k";
        stock.latestValueText = "1";
        stock.pendingDetails = "p";
        stock.queuedMatches = { "q" };
        stock.ticks.resize(2);
        stock.loadedTickCount = -1;
    };
    fill();
    // Clear empties the quote with its exchange, the latest value, the one-minute bars and the
    // waiting work (pending details and queued matches). Ticks, five-minute bars, day bars and
    // funds flow stay.
    stock.Clear();
    EXPECT_EQ(std::make_tuple(stock.match, stock.exchange, stock.kbars1Text, stock.latestValueText, stock.pendingDetails),
              std::make_tuple("", "", "", "", ""));
    EXPECT_TRUE(stock.queuedMatches.empty());
    EXPECT_EQ(std::make_tuple(stock.ticks.size(), stock.kbars5Text, stock.dayKText, stock.fundsFlowText),
              std::make_tuple(2u, "k", "k", "k"));
    fill();
    // ResetHistory works the other way round: ticks and bars go, while the trade, corporate, funds
    // flow and latest value texts stay. The one-minute bars and the pending details are emptied by
    // both calls.
    stock.ResetHistory();
    EXPECT_EQ(std::make_tuple(stock.ticks.size(), stock.kbars1Text, stock.kbars5Text, stock.dayKText, stock.pendingDetails),
              std::make_tuple(0u, "", "", "", ""));
    EXPECT_EQ(std::make_tuple(stock.match, stock.corporateText, stock.fundsFlowText, stock.latestValueText,
                              stock.loadedTickCount),
              std::make_tuple("m", "k", "k", "1", -1));
}

namespace {

// The trading state as it stands now: the stream's, except that an in-session state of a trade
// before today's date is of a session that ended since without its closing message.
TEST(DravelStock, AnInSessionStateOfAnEarlierDaysTradeIsOutOfTheSession)
{
    // Sets the clock by hand because this test moves it to another day halfway through.
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 8, 26));
    // Just one combination changes the answer: state 0 with a trade dated before today gives 1.
    // States 1, 2 and -1 pass through even with an old trade. The last row's text has five values,
    // too few to be read as a trade, so there is no date to judge by and 0 stands.
    const struct {
        const char* what;
        int32_t state;
        const char* match;
        int32_t now;
    } cases[] = {
        { "in the session, a trade of today", 0, "29.4,1,14324,29.45,20250313090100,29.4,29.45", 0 },
        { "in the session, a trade of the day before", 0, "29.4,1,14324,29.45,20250312133000,29.4,29.45", 1 },
        { "out of the session", 1, "29.4,1,14324,29.45,20250312133000,29.4,29.45", 1 },
        { "the night session", 2, "29.4,1,14324,29.45,20250312233000,29.4,29.45", 2 },
        { "no trade", 0, "", 0 },
        { "no state yet", -1, "29.4,1,14324,29.45,20250312133000,29.4,29.45", -1 },
        { "in the session, a trade text without its bid and ask", 0, "29.4,1,14324,29.45,20250312133000", 0 },
    };
    for (const auto& c : cases) {
        DravelStock record;
        record.tradingSession = c.state;
        record.match = c.match;
        EXPECT_EQ(record.SessionState(), c.now) << c.what;
    }
    // The same record judged on, as the clock's day turns under it.
    DravelStock record;
    record.tradingSession = 0;
    record.match = "29.4,1,14324,29.45,20250313133000,29.4,29.45";
    EXPECT_EQ(record.SessionState(), 0) << "a trade of today";
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 14, 8, 26));
    // Nothing in the record changed between the two calls, so the state is worked out from the
    // clock at each call and must not be cached by a caller across midnight.
    EXPECT_EQ(record.SessionState(), 1) << "the next morning, its closing message never came";
    // The frozen moment is shared by the whole process; left in place, it would give 14 March to
    // later tests that read the clock. A failed EXPECT does not end the test, so this line is
    // still reached.
    TaiwanClock::UseSystemClock();
}

} // namespace
