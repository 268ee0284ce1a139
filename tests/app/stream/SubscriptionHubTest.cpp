// The subscription hub: which record a message reaches, what it changes there and which UI message
// names the record afterwards, for every destination the hub knows; and the hub under two threads.
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/support/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using stream_test::Body;
using stream_test::FrozenClock;
using stream_test::TextMessage;
using stream_test::UiMessageLog;

namespace {

class SubscriptionHubTest : public testing::Test {
protected:
    void SetUp() override
    {
        stream_test::LoadShippedStrings();
        hub.Clear();
    }
    void TearDown() override { hub.Clear(); }

    SubscriptionHub& hub = SubscriptionHub::Instance();
    UiMessageLog log;
};

} // namespace

TEST_F(SubscriptionHubTest, RoutesEveryDestinationToItsFieldAndMessage)
{
    FrozenClock clock;
    const std::string quote = Body(R"({"tradingSession":0,"seq":5,"match":"585,3,1200,580,20250312100000,584,585",)"
                                   R"("bullBearRefPx":"638,522,580","dayHighLow":"590,579","exchange":"TSE"})");
    struct Row {
        std::string destination;
        std::string body;
        int event;
        intptr_t b;
        std::function<std::string(const DravelStock&)> field;
        std::string expected;
    } rows[] = {
        { GetString(4103), R"({"symbol":"2330","match":[]})", EventMatchDetailsPending, 0,
          [](const DravelStock& s) { return s.pendingDetails + "|" + std::to_string(s.loadedTickCount); },
          R"({"symbol":"2330","match":[]}|0)" },
        { GetString(4104), "1234.5", EventStockStreamReady, 0, [](const DravelStock& s) { return s.latestValueText; }, "1234.5" },
        { "/topic/mk", R"({"kbars":[]})", EventMinuteKBarsReady, 0, [](const DravelStock& s) { return s.kbars1Text; },
          R"({"kbars":[]})" },
        { GetString(4111), R"({"symbol":"2330","sell":"7","buy":"5","total":"12"})", EventSellBuyStreamReady, 0,
          [](const DravelStock& s) { return s.sell + "," + s.buy + "," + s.total; }, "7,5,12" },
        { GetString(3211), "flow", EventFundsFlowReady, 0, [](const DravelStock& s) { return s.fundsFlowText; }, "flow" },
        { GetString(3201) + "1", "k1", EventKBars1Ready, 0, [](const DravelStock& s) { return s.kbars1Text; }, "k1" },
        { GetString(3201) + "5", "k5", EventKBars5Ready, 0, [](const DravelStock& s) { return s.kbars5Text; }, "k5" },
        { GetString(3201) + "15", "k15", EventKBars15Ready, 0, [](const DravelStock& s) { return s.kbars15Text; }, "k15" },
        { GetString(3201) + "30", "k30", EventKBars30Ready, 0, [](const DravelStock& s) { return s.kbars30Text; }, "k30" },
        { GetString(3201) + "60", "k60", EventKBars60Ready, 0, [](const DravelStock& s) { return s.kbars60Text; }, "k60" },
        { GetString(3201) + "10", "k10", EventStockStreamReady, 0,
          [](const DravelStock& s) { return s.kbars1Text + s.kbars5Text + s.kbars15Text + s.kbars30Text + s.kbars60Text; }, "" },
        { GetString(3202), "day", EventDayKTextReady, 0, [](const DravelStock& s) { return s.dayKText; }, "day" },
        { GetString(3205), "corp", EventCorporateTextReady, 0, [](const DravelStock& s) { return s.corporateText; }, "corp" },
        { GetString(3203), "week", EventWeekKTextReady, 0, [](const DravelStock& s) { return s.weekKText; }, "week" },
        { GetString(3204), "month", EventMonthKTextReady, 0, [](const DravelStock& s) { return s.monthKText; }, "month" },
        { GetString(4102) + "2330", Body(R"({"dayHighLow":"591,570","depthBuy":"584,1","depthSell":"585,2"})"),
          EventBestFiveReady, 0, [](const DravelStock& s) { return s.dayHighLow + "|" + s.depthBuy; }, "591,570|584,1" },
        { GetString(4101) + "2330", quote, EventStockStreamReady, 1,
          [](const DravelStock& s) { return s.match + "|" + s.exchange; }, "585,3,1200,580,20250312100000,584,585,5|TSE" },
        // The K-bar client's destination is not the hub's "/topic/mk": it is stream content.
        { "/topic/mk5.2330", quote, EventStockStreamReady, 1, [](const DravelStock& s) { return s.dayHighLow; }, "590,579" },
    };
    for (const Row& row : rows) {
        hub.Clear();
        hub.Dispatch("sub-2330", row.destination, row.body, 3);
        EXPECT_EQ(hub.Size(), 1u) << row.destination;
        const DravelStock& stock = hub.GetOrCreateStock("2330");
        EXPECT_EQ(stock.name, "sub-2330") << row.destination;
        EXPECT_EQ(row.field(stock), row.expected) << row.destination;
        EXPECT_EQ(log.Take(), (std::vector { TextMessage(row.event, "sub-2330", row.b, 3) })) << row.destination;
    }
}

TEST_F(SubscriptionHubTest, MatchingAndSellBuyBodiesNameTheirSymbol)
{
    hub.Dispatch("sub-ignored", GetString(4111), R"({"total":"1","symbol":"6488","sell":"1"})", -1);
    EXPECT_EQ(hub.GetOrCreateStock("6488").sell, "1");
    // Without the key the details go to the record of the empty symbol.
    hub.Dispatch("sub-2330", GetString(4103), R"({"symbol" : "2330","match":[]})", -1);
    EXPECT_EQ(hub.GetOrCreateStock("").name, "sub-");
    EXPECT_FALSE(hub.GetOrCreateStock("").pendingDetails.empty());
    // A body cut short still names what it holds.
    hub.Dispatch("sub-2330", GetString(4111), R"({"symbol":"1101)", -1);
    EXPECT_EQ(hub.GetOrCreateStock("1101").name, "sub-1101");
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventSellBuyStreamReady, "sub-6488", 0, -1),
                                         TextMessage(EventMatchDetailsPending, "sub-", 0, -1),
                                         TextMessage(EventSellBuyStreamReady, "sub-1101", 0, -1) }));
    EXPECT_EQ(SubscriptionHub::SymbolOf("sub", "/topic/stock/x", ""), "");
}

TEST_F(SubscriptionHubTest, AnUnreadableBodyStillPostsItsMessage)
{
    hub.OnStompMessage("sub-2330", GetString(4101) + "2330", "not json");
    EXPECT_TRUE(hub.GetOrCreateStock("2330").IsEmpty());
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventStockStreamReady, "sub-2330", 1, -1) }));
}

TEST_F(SubscriptionHubTest, TicksAreCopiedUnderTheLockAndRecordsLiveUntilCleared)
{
    std::vector<MatchTick> out(2);
    hub.CopyTicks("2330", out);
    EXPECT_EQ(out.size(), 2u);
    DravelStock& stock = hub.GetOrCreateStock("2330");
    EXPECT_EQ(stock.name, ""); // named by its first message
    stock.ticks.resize(3);
    stock.kbars5Text = "k";
    hub.CopyTicks("2330", out);
    EXPECT_EQ(out.size(), 3u);
    hub.ResetAllHistory();
    EXPECT_TRUE(stock.ticks.empty());
    EXPECT_EQ(stock.kbars5Text, "");
    hub.Clear();
    EXPECT_EQ(hub.Size(), 0u);
}

TEST_F(SubscriptionHubTest, MessagesFromTheFrameThreadAndTheWorkerAreAppliedOneAfterTheOther)
{
    FrozenClock clock;
    constexpr int Rounds = 400;
    std::thread worker([&] {
        for (int i = 0; i < Rounds; ++i) {
            hub.Dispatch("sub-2330", GetString(3202), "day" + std::to_string(i), 1);
            hub.Dispatch("sub-2330", GetString(4103), R"({"symbol":"2330","match":[]})", 1);
        }
    });
    for (int i = 0; i < Rounds; ++i) {
        hub.OnStompMessage("sub-2330", GetString(4101) + "2330",
                           Body(R"({"tradingSession":0,"seq":)" + std::to_string(i + 1) +
                                R"(,"match":"585,1,1,580,20250312100000,584,585"})"));
        hub.GetOrCreateStock("2330").LoadDetailsTicks();
        double price = 0;
        int volume = 0, total = 0;
        double value4 = 0, bid = 0, ask = 0;
        std::string time;
        hub.GetOrCreateStock("2330").GetMatch(price, volume, total, value4, time, bid, ask);
    }
    worker.join();
    const DravelStock& stock = hub.GetOrCreateStock("2330");
    EXPECT_EQ(stock.GetDayKText(), "day" + std::to_string(Rounds - 1));
    EXPECT_EQ(stock.match, "585,1,1,580,20250312100000,584,585," + std::to_string(Rounds));
    EXPECT_EQ(log.Take().size(), 4u * Rounds / 2 + Rounds);
}

TEST_F(SubscriptionHubTest, HeldRecordsOutliveClearAndTheLastReleaseFreesThem)
{
    FrozenClock clock;
    std::shared_ptr<DravelStock> held = hub.HoldStock("2330");
    std::shared_ptr<DravelStock> second = hub.HoldStock("2330");
    EXPECT_EQ(held, second);
    hub.GetOrCreateStock("2317");
    held->ticks.resize(3);
    held->dayKText = "day";
    EXPECT_EQ(hub.HeldCount(), 1u);

    // The daily reset: the unheld record goes, the held one stays the hub's, emptied in place, and
    // the stream goes on filling it.
    hub.Clear();
    EXPECT_EQ(hub.Size(), 1u);
    EXPECT_EQ(&hub.GetOrCreateStock("2330"), held.get());
    EXPECT_TRUE(held->ticks.empty());
    EXPECT_EQ(held->dayKText, "");
    hub.Dispatch("sub-2330", GetString(3202), "new day", -1);
    EXPECT_EQ(held->GetDayKText(), "new day");
    EXPECT_EQ(held->name, "sub-2330");

    // One holder gone: the record stays; the last one: it is freed.
    hub.ReleaseStock("2330", second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(hub.Size(), 1u);
    hub.ReleaseStock("2330", held);
    EXPECT_EQ(hub.Size(), 0u);
    hub.ReleaseStock("2330", held);
}

// A record freed with its last holder and made again starts from the quote it held, never from an
// older one: a list left while its stream is away shows, when it comes back, what it showed.
TEST_F(SubscriptionHubTest, ARecordMadeAgainStartsFromTheQuoteItsSymbolHad)
{
    FrozenClock clock;
    const std::string login = "41.6,5,341,41.7,20250312103000,41.55,41.6";
    const std::string latest = "41.85,2,650,41.7,20250312110500,41.8,41.85";
    const auto quote = [](const std::string& match) {
        return Body(R"({"tradingSession":0,"exchange":"OTC","bullBearRefPx":"45.85,37.55,41.7","dayHighLow":"41.9,41.5",)"
                    R"("match":")" + match + R"("})");
    };
    std::shared_ptr<DravelStock> held = hub.HoldStock("2303");
    hub.Dispatch("sub-2303", GetString(4101) + "2303", quote(latest), -1);
    hub.Dispatch("sub-2303", GetString(4111), R"({"symbol":"2303","sell":"300","buy":"350","total":"650"})", -1);
    hub.ReleaseStock("2303", held);
    EXPECT_EQ(hub.Size(), 0u) << "the record and its tick list go";

    // The list comes back: its record is made again, and the login's snapshot is applied to it.
    held = hub.HoldStock("2303");
    TreeNode snapshot;
    ASSERT_TRUE(JsonDocument(&snapshot).ParseObject(R"({"match":")" + login + R"(","dayHighLow":"41.7,41.5"})"));
    held->ParseDetails(snapshot, false);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time;
    ASSERT_TRUE(held->GetMatch(price, volume, total, value4, time, bid, ask));
    EXPECT_EQ(std::make_tuple(price, total, time), std::make_tuple(41.85, 650, "2025/03/12 11:05:00"));
    EXPECT_EQ(std::make_tuple(held->exchange, held->dayHighLow, held->bullBearRefPx),
              std::make_tuple("OTC", "41.9,41.5", "45.85,37.55,41.7"));
    int buy = 0, sell = 0;
    EXPECT_TRUE(held->GetSellBuyVolumes(buy, sell));
    EXPECT_EQ(std::make_pair(buy, sell), std::make_pair(350, 300));
    EXPECT_TRUE(held->ticks.empty());

    // The stream goes on from there; the daily reset forgets the kept quotes.
    hub.Dispatch("sub-2303", GetString(4101) + "2303", quote("41.9,1,651,41.7,20250312110600,41.85,41.9"), -1);
    EXPECT_EQ(held->match, "41.9,1,651,41.7,20250312110600,41.85,41.9");
    hub.ReleaseStock("2303", held);
    EXPECT_EQ(hub.GetOrCreateStock("2303").match, "41.9,1,651,41.7,20250312110600,41.85,41.9");
    hub.Clear();
    EXPECT_TRUE(hub.GetOrCreateStock("2303").IsEmpty());
}

namespace {

std::string QuoteBody(int seq)
{
    return Body(R"({"tradingSession":0,"exchange":"TSE","seq":)" + std::to_string(seq)
                + R"(,"match":"585,1,1,580,20250312100000,584,585"})");
}

// The day's details of trades 1 to last, as the details request hands them to the hub.
std::string DetailsUpTo(int last)
{
    std::string details = R"({"exchange":"TSE","symbol":"2330","match":[)";
    for (int seq = 1; seq <= last; ++seq)
        details += "\"585,1,10,580,20250312095900,584,585," + std::to_string(seq) + (seq < last ? "\"," : "\"");
    return details + "]}";
}

std::vector<int> SeqsOf(const DravelStock& stock)
{
    std::vector<int> seqs;
    for (const MatchTick& tick : stock.ticks)
        seqs.push_back(tick.seq);
    return seqs;
}

using Refills = std::vector<SubscriptionHub::Refill>;

} // namespace

void PrintTo(const SubscriptionHub::Refill& refill, std::ostream* out)
{
    *out << refill.symbol << "/" << refill.exchange;
}

TEST_F(SubscriptionHubTest, ARestoredQuoteWithATickListIsRefilledOnceFromTheDaysDetails)
{
    FrozenClock clock;
    const std::string quote = GetString(4101) + "2330";
    std::shared_ptr<DravelStock> stock = hub.HoldStock("2330");
    hub.OnStompMessage("sub-2317", GetString(4101) + "2317", QuoteBody(1));
    hub.OnStompMessage("sub-2330", quote, QuoteBody(1));
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(1), 1);
    stock->LoadDetailsTicks();
    hub.OnStompMessage("sub-2330", quote, QuoteBody(2));

    // A reconnect restores both quotes; only the record that keeps a tick list has a gap.
    for (const char* symbol : { "2330", "2317", "9999" })
        hub.MarkGap(symbol);
    EXPECT_TRUE(hub.HasGap("2330"));
    EXPECT_FALSE(hub.HasGap("2317"));
    EXPECT_FALSE(hub.HasGap("9999"));
    EXPECT_EQ(hub.TakeDueRefills(1.0f), Refills {}) << "not before the restored stream delivers";
    // Trades 3 and 4 went by while the connection was down.
    hub.OnStompMessage("sub-2330", quote, QuoteBody(5));
    EXPECT_EQ(hub.TakeDueRefills(0), (Refills { { "2330", "TSE" } }));
    EXPECT_EQ(hub.TakeDueRefills(1.0f), Refills {}) << "asked once";
    hub.OnStompMessage("sub-2330", quote, QuoteBody(6));
    EXPECT_EQ(SeqsOf(*stock), (std::vector<int> { 1, 2, 5, 6 }));

    // The answer, taken after trade 5, is loaded at once and merged: the day is whole, each trade once.
    log.Take();
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(5), 2);
    EXPECT_EQ(SeqsOf(*stock), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_TRUE(stock->pendingDetails.empty());
    EXPECT_FALSE(hub.HasGap("2330"));
    EXPECT_EQ(log.Take(), (std::vector { TextMessage(EventMatchDetailsPending, "sub-2330", 0, 2) }));
    // A screen that loads the details it was told of changes nothing.
    stock->LoadDetailsTicks();
    EXPECT_EQ(SeqsOf(*stock), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
}

// A stock opened while its stream was away: its day of details came before any quote, so no trade of
// it could be placed in a day. The first subscription marks the gap (as a restored one does), and
// the refill waits for the quote however long the stream stays away, then fills the day.
TEST_F(SubscriptionHubTest, ABacklogThatCameBeforeAnyQuoteIsAskedForAgainOnceTheQuoteComes)
{
    FrozenClock clock;
    const std::string quote = GetString(4101) + "2330";
    std::shared_ptr<DravelStock> stock = hub.HoldStock("2330");
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(3), 1);
    stock->LoadDetailsTicks();
    EXPECT_EQ(SeqsOf(*stock), std::vector<int> {}) << "no day to place the trades in";

    hub.MarkGap("2330");
    ASSERT_TRUE(hub.HasGap("2330"));
    EXPECT_EQ(hub.TakeDueRefills(60), Refills {}) << "nothing to ask for before the quote";
    hub.OnStompMessage("sub-2330", quote, QuoteBody(4));
    EXPECT_EQ(hub.TakeDueRefills(0), (Refills { { "2330", "TSE" } }));
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(4), 1);
    EXPECT_EQ(SeqsOf(*stock), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_FALSE(hub.HasGap("2330"));

    // A refill answered while the quote has gone again (the day reset under it) is asked for again
    // with the next quote rather than dropped.
    hub.ResetAllHistory();
    stock->match.clear();
    stock->detailsLoaded = true;
    hub.MarkGap("2330");
    stock->match = "585,1,1,580,20250312100000,584,585";
    EXPECT_EQ(hub.TakeDueRefills(SubscriptionHub::RefillWait), (Refills { { "2330", "TSE" } }));
    stock->match.clear();
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(2), 1);
    EXPECT_TRUE(hub.HasGap("2330"));
    hub.OnStompMessage("sub-2330", quote, QuoteBody(5));
    EXPECT_EQ(hub.TakeDueRefills(0), (Refills { { "2330", "TSE" } }));
}

// A stock opened on a live stream: its subscription is placed, and its day of details answers before
// the subscription's first quote. The screen loads the details at once, with no day to place them
// in; the quote then brings them again, and the day fills. Details after the quote mark nothing.
TEST_F(SubscriptionHubTest, DetailsThatOvertakeTheFirstQuoteAreAskedForAgainWithIt)
{
    FrozenClock clock;
    const std::string quote = GetString(4101) + "2330";
    std::shared_ptr<DravelStock> stock = hub.HoldStock("2330");
    hub.MarkGap("2330");
    ASSERT_FALSE(hub.HasGap("2330")) << "placed before any details: nothing to refill";
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(3), 1);
    stock->LoadDetailsTicks();
    EXPECT_EQ(SeqsOf(*stock), std::vector<int> {});
    EXPECT_EQ(hub.TakeDueRefills(60), Refills {}) << "nothing to ask for before the quote";

    hub.OnStompMessage("sub-2330", quote, QuoteBody(4));
    EXPECT_EQ(hub.TakeDueRefills(0), (Refills { { "2330", "TSE" } }));
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(4), 1);
    EXPECT_EQ(SeqsOf(*stock), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_FALSE(hub.HasGap("2330"));

    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(4), 1);
    stock->LoadDetailsTicks();
    EXPECT_FALSE(hub.HasGap("2330")) << "details of a quoted record";
    EXPECT_EQ(hub.TakeDueRefills(60), Refills {});
    EXPECT_EQ(SeqsOf(*stock), (std::vector<int> { 1, 2, 3, 4 }));
}

TEST_F(SubscriptionHubTest, ARefillFallsDueAfterAWaitAgainWhenUnansweredAndGoesWithItsRecord)
{
    FrozenClock clock;
    std::shared_ptr<DravelStock> stock = hub.HoldStock("2330");
    stock->detailsLoaded = true;
    stock->exchange = "OTC";
    stock->match = "585,1,1,580,20250312100000,584,585";
    hub.MarkGap("2330");
    EXPECT_EQ(hub.TakeDueRefills(SubscriptionHub::RefillWait - 0.5f), Refills {});
    EXPECT_EQ(hub.TakeDueRefills(0.5f), (Refills { { "2330", "OTC" } })) << "a quiet stream is not waited for long";
    EXPECT_EQ(hub.TakeDueRefills(SubscriptionHub::RefillRetry - 0.5f), Refills {});
    EXPECT_EQ(hub.TakeDueRefills(0.5f), (Refills { { "2330", "OTC" } })) << "no answer: asked again";

    hub.ResetAllHistory();
    EXPECT_FALSE(hub.HasGap("2330"));
    hub.MarkGap("2330");
    hub.Clear();
    EXPECT_FALSE(hub.HasGap("2330"));
    stock->detailsLoaded = true;
    hub.MarkGap("2330");
    hub.ReleaseStock("2330", stock);
    EXPECT_FALSE(hub.HasGap("2330"));
    EXPECT_EQ(hub.TakeDueRefills(60), Refills {});
}

// The list numbers through the hub: a reader's cursor survives live trades and sees every other
// change of the list (merged backlogs, the daily reset, a record freed and made again) as a new list.
TEST_F(SubscriptionHubTest, ReadersTakeWhatTheListGainedAcrossResetsAndReleases)
{
    FrozenClock clock;
    TickCursor cursor;
    std::vector<MatchTick> taken;
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::None) << "no record, nothing read yet";
    std::shared_ptr<DravelStock> held = hub.HoldStock("2330");
    hub.Dispatch("sub-2330", GetString(4101) + "2330", QuoteBody(3), -1);
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(3), -1);
    held->LoadDetailsTicks();
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Replaced);
    EXPECT_EQ(taken.size(), 3u);

    // Live trades are taken one by one; a quote without a new trade gives nothing.
    hub.Dispatch("sub-2330", GetString(4101) + "2330", QuoteBody(4), -1);
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Added);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].seq, 4);
    hub.Dispatch("sub-2330", GetString(4101) + "2330", QuoteBody(4), -1);
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::None);

    // A backlog that merges with the stream's trades, the daily reset and the day's history
    // forgotten each replace the list.
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(5), -1);
    held->LoadDetailsTicks();
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Replaced);
    EXPECT_EQ(SeqsOf(*held), (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(taken.size(), 5u);
    hub.ResetAllHistory();
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Replaced);
    EXPECT_TRUE(taken.empty());
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(2), -1);
    held->LoadDetailsTicks();
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Added) << "loaded into the emptied list";
    EXPECT_EQ(taken.size(), 2u);
    hub.Clear();
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Replaced) << "the held record emptied in place";
    EXPECT_TRUE(taken.empty());

    // The record freed and made again for the symbol: another list.
    hub.Dispatch("sub-2330", GetString(4101) + "2330", QuoteBody(3), -1);
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(2), -1);
    held->LoadDetailsTicks();
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Added);
    hub.ReleaseStock("2330", held);
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Replaced);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::None);
    hub.GetOrCreateStock("2330");
    EXPECT_EQ(hub.TakeTicks("2330", cursor, taken), TickChange::Replaced);

    // Position readers get only the tail.
    std::vector<MatchTick> tail;
    hub.Dispatch("sub-2330", GetString(4101) + "2330", QuoteBody(4), -1);
    hub.Dispatch("sub-2330", GetString(4103), DetailsUpTo(4), -1);
    hub.GetOrCreateStock("2330").LoadDetailsTicks();
    EXPECT_EQ(hub.CopyTicksFrom("2330", 3, tail), 4u);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].seq, 4);
    EXPECT_EQ(hub.CopyTicksFrom("2317", 0, tail), 0u);
    EXPECT_TRUE(tail.empty());
}
