// The screening lists and rankings against the simulator, the OTC volume filter's chained request,
// and the ranking that goes out without a token.
#include "data/StockListRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/SimulatedHubFixture.h"

#include <set>

namespace {

// Checks what the hub holds and announces after a screening request, in two ways. The simulated
// tests send a request, wait for its event, then read the hub's queues and texts and the log of
// what was received. The last test hands over the reply bodies itself and looks at which request
// the hub sends next. Rows of the simulated table run in order and share the hub's state, so some
// compare their list with one that an earlier row left behind. Small helpers turn queues and the
// ranking into joined text for these comparisons.
class Screening : public SimulatedHubFixture {
};

// The comma goes in front of every symbol but the first, so 2330 and 2317 give "2330,2317" and an
// empty queue gives "".
std::string Joined(const std::deque<std::string>& queue)
{
    std::string out;
    for (const std::string& symbol : queue)
        out += (out.empty() ? "" : ",") + symbol;
    return out;
}

// A queue's symbols, as a held-data reader and a size check.
std::function<std::string(GameCenter&)> Queue(GameCenter::SymbolQueue queue)
{
    // The queue's id is captured by value, because the returned function runs long after this call
    // has ended.
    return [queue](GameCenter& h) { return Joined(h.GetSymbolQueue(queue)); };
}
// Besides the size, this rejects repeated symbols: eight entries with one symbol twice make a set
// of seven, and the second check fails.
std::function<void(GameCenter&)> QueueOf(GameCenter::SymbolQueue queue, size_t size)
{
    return [queue, size](GameCenter& h) {
        // Kept in a local so that begin and end below belong to the same container.
        const auto symbols = h.GetSymbolQueue(queue);
        EXPECT_EQ(symbols.size(), size);
        EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()).size(), symbols.size());
    };
}

std::string Ranking(GameCenter& h)
{
    // Held for the whole walk, so that the records cannot change under the loop; the caller gets a
    // text of its own.
    CS_AutoLock guard(h.rankingStockList.lock);
    std::string out;
    for (const auto& stock : h.rankingStockList.records)
        out += (out.empty() ? "" : ",") + stock->symbol;
    return out;
}

TEST_F(Screening, ListsAndRankings)
{
    // The order of the rows matters. The weak stocks are compared with the strong queue and type
    // 202 with type 206's queue, so the row that fills the other queue has to come first. The
    // stock-futures row must stay next to last and the turnover row last, since the list of
    // guarded requests below is cut by position.
    const std::vector<Exchange> table = {
        { "strong stocks", [](GameCenter& h) { return h.RequestStrongStocks("StrategyUI", true); },
            "quorvex/strongStocks", "GET", "api/quorvex/strongStocks", "", EventStrongStocksReady, 0, true,
            Envelope::WithStatus, QueueOf(GameCenter::StrongStocksQueue, 10), Queue(GameCenter::StrongStocksQueue) },
        { "weak stocks", [](GameCenter& h) { return h.RequestWeakStocks({}, false); }, "quorvex/weakStocks", "GET",
            "api/quorvex/weakStocks", "", EventWeakStocksReady, 0, true, Envelope::WithStatus,
            [](GameCenter& h) {
                QueueOf(GameCenter::WeakStocksQueue, 10)(h);
                // No weak stock may also be a strong one. Against an empty strong queue this would
                // pass without proving anything, which is why the strong row and its size check
                // come earlier.
                for (const std::string& weak : h.GetSymbolQueue(GameCenter::WeakStocksQueue))
                    EXPECT_EQ(Joined(h.GetSymbolQueue(GameCenter::StrongStocksQueue)).find(weak), std::string::npos);
            },
            Queue(GameCenter::WeakStocksQueue) },
        { "technical long", [](GameCenter& h) { return h.RequestTechLong({}, false); }, "quorvex/techLong", "GET",
            "api/quorvex/techLong", "", EventTechLongReady, 0, true, Envelope::WithStatus,
            [](GameCenter& h) {
                const std::string joined = Joined(h.GetSymbolQueue(GameCenter::TechLongQueue));
                EXPECT_FALSE(joined.empty());
                // The turnover reply is expected in this same text too, so it is compared right
                // after this row's own exchange, before a later row replaces it.
                EXPECT_EQ(h.listSymbolText.Get(), joined);
            },
            Queue(GameCenter::TechLongQueue) },
        { "volume-Keltner long", [](GameCenter& h) { return h.RequestVolumeKeltnerLong({}, false); },
            "quorvex/volumeKeltnerLong", "GET", "api/quorvex/volumeKeltnerLong", "", EventVolumeKeltnerLongReady, 0,
            false, Envelope::WithStatus, QueueOf(GameCenter::VolumeKeltnerLongQueue, 8),
            Queue(GameCenter::VolumeKeltnerLongQueue) },
        { "volume-Keltner short", [](GameCenter& h) { return h.RequestVolumeKeltnerShort({}, false); },
            "quorvex/volumeKeltnerShort", "GET", "api/quorvex/volumeKeltnerShort", "", EventVolumeKeltnerShortReady, 0,
            false, Envelope::WithStatus, QueueOf(GameCenter::VolumeKeltnerShortQueue, 8),
            Queue(GameCenter::VolumeKeltnerShortQueue) },
        { "bull/bear 206", [](GameCenter& h) { return h.RequestCowBearTypes("206", {}, true); },
            "strategy/cowbear/type", "GET", "api/strategy/cowbear/type/206", "", EventCowBearTypeReady206, 0, false,
            Envelope::WithStatus, QueueOf(GameCenter::CowBearTypesQueue, 8), Queue(GameCenter::CowBearTypesQueue) },
        { "bull/bear 202", [](GameCenter& h) { return h.RequestCowBearTypes("202", {}, false); },
            "strategy/cowbear/type", "GET", "api/strategy/cowbear/type/202", "", EventCowBearTypeReady202, 0, false,
            Envelope::WithStatus,
            [](GameCenter& h) {
                QueueOf(GameCenter::CowBearTypesSecondQueue, 8)(h);
                // Each type has a queue of its own; equal texts would mean that both replies
                // carried or filled the same list.
                EXPECT_NE(Joined(h.GetSymbolQueue(GameCenter::CowBearTypesSecondQueue)),
                    Joined(h.GetSymbolQueue(GameCenter::CowBearTypesQueue)));
            },
            Queue(GameCenter::CowBearTypesSecondQueue) },
        { "stock-futures volume", [](GameCenter& h) { return h.RequestStockFuturesVolumeRanking(true, "QuoteUI"); },
            "quorvex/stockFuturesVolumeRanking", "GET", "api/quorvex/stockFuturesVolumeRanking", "",
            EventStockFuturesVolumeRankingReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                const std::vector<std::string> ranking = h.stockFuturesVolumeRanking.Get();
                ASSERT_EQ(ranking.size(), 8u);
                // The contract (the product code, the month's letter, the year's digit) in both
                // fields: "MUFC5,MUFC5".
                for (const std::string& entry : ranking)
                    EXPECT_TRUE(entry.size() == 11 && entry[2] == 'F' && entry[5] == ','
                        && entry.compare(0, 5, entry, 6, 5) == 0) << entry;
            },
            [](GameCenter& h) {
                // Entries are closed with a semicolon because each one already has a comma inside,
                // as in "MUFC5,MUFC5;".
                std::string out;
                for (const std::string& entry : h.stockFuturesVolumeRanking.Get())
                    out += entry + ";";
                return out;
            } },
        { "turnover", [](GameCenter& h) { return h.RequestTurnoverRanking(false, {}); }, "realtime/turnoverRanking",
            "GET", "api/realtime/turnoverRanking", "", EventTurnoverRankingReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                EXPECT_EQ(h.rankingStockList.Count(), 20);
                EXPECT_EQ(h.listSymbolText.Get(), Ranking(h));
            },
            Ranking },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    // Leaves out the stock-futures ranking alone: the last two of the nine rows are dropped and
    // the turnover row is put back, which makes eight requests that must be refused without a
    // token.
    std::vector<Exchange> guarded(table.begin(), table.end() - 2);
    guarded.push_back(table.back());
    ExpectRefusedWithoutToken(guarded);
    EXPECT_FALSE(Hub().RequestCowBearTypes("207", {}, false)); // no event would answer it
    EXPECT_TRUE(Log().empty());

    // The futures ranking asks even without a token, with an empty bearer value.
    Hub().marketDataToken.Set({});
    // Clears the events of the runs above, among them an earlier stock-futures ranking, so that
    // the wait below is met by this request's answer.
    TakeEvents();
    ASSERT_TRUE(Hub().RequestStockFuturesVolumeRanking(false, {}));
    ASSERT_TRUE(WaitFor(EventStockFuturesVolumeRankingReady));
    // The call itself succeeds and the refusal arrives as the reply's status in the event, unlike
    // the guarded requests, which are turned down at the call.
    EXPECT_EQ(Find(EventStockFuturesVolumeRankingReady)->a, 401);
}

// One call leads to two requests and two events. The log is read after both events are in, so it
// holds the filter's request first and the Keltner list's second.
TEST_F(Screening, TheLongVolumeFilterAsksForTheLongKeltnerList)
{
    ASSERT_TRUE(Hub().RequestTpexVolumeFilterLong("StrategyUI", false));
    ASSERT_TRUE(WaitFor(EventVolumeKeltnerLongReady));
    ASSERT_TRUE(WaitFor(EventTpexVolumeFilterLongReady));
    // The filter's own event names no window (-1), while the chained list's event goes to the
    // window that asked.
    EXPECT_EQ(Find(EventTpexVolumeFilterLongReady)->windowId, -1);
    EXPECT_EQ(Find(EventVolumeKeltnerLongReady)->windowId, kWindow);
    const std::vector<Received> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "api/quorvex/tpexRankingFilterVolumeLong");
    EXPECT_EQ(log[1].path, "api/quorvex/volumeKeltnerLong");
    EXPECT_FALSE(Hub().GetSymbolQueue(GameCenter::TpexVolumeFilterLongQueue).empty());
    EXPECT_EQ(m_busyOn, 1); // the chained request shows the busy notice

    TakeEvents();
    ClearLog();
    // An unreadable filter reply is still announced, with its error code, but ends the chain: the
    // log holds the filter's request and no Keltner request after it.
    GarbleNext("quorvex/tpexRankingFilterVolumeLong");
    ASSERT_TRUE(Hub().RequestTpexVolumeFilterLong({}, false));
    ASSERT_TRUE(WaitFor(EventTpexVolumeFilterLongReady));
    EXPECT_EQ(Find(EventTpexVolumeFilterLongReady)->a, kUnreadableWithStatus);
    EXPECT_EQ(Log().size(), 1u);
}

// Replies are given by the test here, so a chained request can be examined before anything answers
// it.
class ScreeningReplies : public MarketDataHubFixture {
};

TEST_F(ScreeningReplies, ChainedKeltnerRequestsCarryTheFilterTag)
{
    struct Case {
        std::function<bool(GameCenter&)> send;
        const char* chained;
        int event;
    };
    const Case cases[] = {
        { [](GameCenter& h) { return h.RequestTpexVolumeFilterLong("StrategyUI", false); }, "api/quorvex/volumeKeltnerLong",
            EventTpexVolumeFilterLongReady },
        { [](GameCenter& h) { return h.RequestTpexVolumeFilterShort("StrategyUI", false); },
            "api/quorvex/volumeKeltnerShort", EventTpexVolumeFilterShortReady },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send(m_hub));
        NextPath();
        // Even a filter reply with no symbols sends the Keltner request on.
        m_connection.Answer(*m_last, R"({"symbols":[]})");
        EXPECT_EQ(NextPath(), c.chained);
        EXPECT_EQ(m_last->tag, "StrategyUI");
        // Nothing further is waiting, so the filter's reply sent exactly one request. That one
        // stays unanswered, which is why the filter's event is the only one posted below.
        EXPECT_EQ(NextPath(), "");
        EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { c.event, 0, 0, -1, "" } }));
        EXPECT_EQ(m_busyShown, 1);
        // The count carries over between rounds; without the reset the second case would see 2
        // instead of 1.
        m_busyShown = 0;
    }
    // Bull/bear elements without a symbol are skipped.
    ASSERT_TRUE(m_hub.RequestCowBearTypes("202", {}, false));
    // Of the three elements the middle one has a name but no symbol, so the queue ends up as 2330,
    // 2317 in the reply's order. Type 202 fills the second queue and must leave the first one
    // empty.
    m_connection.AnswerNext(R"({"data":[{"symbol":"2330"},{"name":"x"},{"symbol":"2317"}]})");
    EXPECT_EQ(m_hub.GetSymbolQueue(GameCenter::CowBearTypesSecondQueue), (std::deque<std::string> { "2330", "2317" }));
    EXPECT_TRUE(m_hub.GetSymbolQueue(GameCenter::CowBearTypesQueue).empty());
}

} // namespace
