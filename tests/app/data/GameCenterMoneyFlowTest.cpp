// Money flow against the simulator: the market's three totals, the ranking the hub computes from
// the reply, the sectors money flows into and out of, and a stock's flow per minute, stored or handed
// to the stock's stream record.
#include "data/QuoteRecords.h"
#include "data/StockListRecords.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/SimulatedHubFixture.h"

#include <cmath>

namespace {

// Two ways of testing money flow meet here. The first fixture sends real requests to the
// simulator: each row of a table gives a request, the HTTP exchange and event it should cause, a
// check of what the hub then stores, and a text of that state. The second hands the hub replies
// written in the test, for orders and gaps the simulator would not give. Results are read from the
// hub's own lists and totals, except forwarded minutes, which land in the shared SubscriptionHub
// and are cleared afterwards.
class MoneyFlow : public SimulatedHubFixture {
};

std::string Joined(const std::deque<std::string>& queue)
{
    std::string out;
    for (const std::string& symbol : queue)
        out += symbol + ",";
    return out;
}

// Both results of a ranking in one string, parted by a bar: for 2330 before 2317 it gives
// "2330,2317|2330,2317,". The part from the records ends in a comma, the hub's joined text does
// not.
std::string RankingText(GameCenter& h)
{
    CS_AutoLock guard(h.rankingStockList.lock);
    std::string out = h.listSymbolText.Get() + "|";
    for (const auto& stock : h.rankingStockList.records)
        out += stock->symbol + ",";
    return out;
}

TEST_F(MoneyFlow, TotalsRankingSectorsAndMinutes)
{
    const std::vector<Exchange> table = {
        { "market money flow", [](GameCenter& h) { return h.RequestMoneyFlow(true, "MarketUI"); },
            "realtime/moneyFlow", "GET", "api/realtime/moneyFlow", "", EventMoneyFlowReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                const std::array<float, 3> totals = h.moneyFlowTotals.Get();
                EXPECT_GT(totals[0], 0);
                EXPECT_GT(totals[1], 0);
                // The third total is the net, the first less the second. The tolerance leaves room
                // for rounding in the reply's decimals and in float.
                EXPECT_NEAR(totals[2], totals[0] - totals[1], 0.02f);
            },
            [](GameCenter& h) {
                const std::array<float, 3> totals = h.moneyFlowTotals.Get();
                return std::to_string(totals[0]) + " " + std::to_string(totals[1]) + " " + std::to_string(totals[2]);
            } },
        { "money-flow ranking", [](GameCenter& h) { return h.RequestMoneyFlowRanking("2330,,2317,9999,2330", false, {}, 7); },
            "realtime/moneyFlowRanking", "GET", "api/realtime/moneyFlowRanking", "", EventMoneyFlowRankingReady, 7,
            false, Envelope::Data,
            [](GameCenter& h) {
                // A symbol asked twice ranks twice; one the reply lacks does not.
                const std::string joined = h.listSymbolText.Get();
                // Of "2330,,2317,9999,2330" the empty entry and 9999 drop out. The two 2330
                // entries have the same difference and so stand side by side; whether 2317 comes
                // before or after them depends on the simulator's figures, so both orders pass.
                EXPECT_TRUE(joined == "2330,2330,2317" || joined == "2317,2330,2330") << joined;
                // The records must follow the same order as the joined text, duplicates included.
                EXPECT_EQ(RankingText(h), joined + "|" + joined + ",");
            },
            RankingText },
        { "sectors money flows into", [](GameCenter& h) { return h.RequestSectorMoneyFlowLong({}, true); },
            "quorvex/sectorMoneyFlowLong", "GET", "api/quorvex/sectorMoneyFlowLong", "",
            EventSectorMoneyFlowLongReady, 0, true, Envelope::WithStatus,
            [](GameCenter& h) { EXPECT_EQ(h.GetSymbolQueue(GameCenter::SectorMoneyFlowLongQueue).size(), 10u); },
            [](GameCenter& h) { return Joined(h.GetSymbolQueue(GameCenter::SectorMoneyFlowLongQueue)); } },
        { "sectors money flows out of", [](GameCenter& h) { return h.RequestSectorMoneyFlowShort({}, false); },
            "quorvex/sectorMoneyFlowShort", "GET", "api/quorvex/sectorMoneyFlowShort", "",
            EventSectorMoneyFlowShortReady, 0, true, Envelope::WithStatus,
            [](GameCenter& h) {
                // Filled by the row before this one, so the two rows must keep their order:
                // front() on an empty queue is undefined.
                const auto into = h.GetSymbolQueue(GameCenter::SectorMoneyFlowLongQueue);
                const auto out = h.GetSymbolQueue(GameCenter::SectorMoneyFlowShortQueue);
                ASSERT_EQ(out.size(), 10u);
                EXPECT_NE(out.front(), into.front());
            },
            [](GameCenter& h) { return Joined(h.GetSymbolQueue(GameCenter::SectorMoneyFlowShortQueue)); } },
        { "a stock's flow per minute",
            [](GameCenter& h) { return h.RequestSellBuyMinutes("20250311", "20250312", "2330", false, false, {}); },
            "quorvex/sellBuyMinutes", "POST", "api/quorvex/sellBuyMinutes",
            R"({"dateFrom":"20250311","dateTo":"20250312","symbol":"2330"})", EventSellBuyMinutesReady, 0, false,
            Envelope::Data,
            [](GameCenter& h) {
                // Two days of minutes of the stock: the first labelled a minute after its "hhmm".
                CS_AutoLock guard(h.sellBuyMinuteList.lock);
                EXPECT_EQ(h.sellBuyMinuteList.key, "2330");
                // Fatal on purpose: front() and back() below need a list that is not empty.
                ASSERT_GT(h.sellBuyMinuteList.records.size(), 270u);
                EXPECT_EQ(h.sellBuyMinuteList.records.front()->key, "202503110901");
                EXPECT_TRUE(h.sellBuyMinuteList.records.back()->key.starts_with("20250312")) ;
                // One minute with both values non-zero is enough; nothing is asked of the other
                // minutes, which may hold a zero.
                bool moved = false;
                for (const auto& minute : h.sellBuyMinuteList.records)
                    moved = moved || (minute->value1 != 0 && minute->value2 != 0);
                EXPECT_TRUE(moved);
            },
            [](GameCenter& h) {
                CS_AutoLock guard(h.sellBuyMinuteList.lock);
                std::string out;
                for (const auto& minute : h.sellBuyMinuteList.records)
                    out += minute->key + " " + std::to_string(minute->value1) + "\n";
                return out;
            } },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestSellBuyMinutes("20250311", "20250312", "", false, false, {}));
    // The call without a symbol was refused before anything was sent, so the service has logged no
    // request.
    EXPECT_TRUE(Log().empty());

    // The totals come first, each carrying its value, then the reply's own event.
    TakeEvents();
    ASSERT_TRUE(Hub().RequestMoneyFlow(false, {}));
    ASSERT_TRUE(WaitFor(EventMoneyFlowReady));
    const std::array<float, 3> totals = Hub().moneyFlowTotals.Get();
    const std::vector<RecordedUiMessage> events = TakeEvents();
    // Fatal, since the loop indexes the events. With three of the four matched to the totals
    // below, the ready event already waited for can only be the last.
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].id, EventMoneyFlowFirstValue + i);
        // The float travels inside the event's integer argument and is compared exactly, so it
        // must come out unchanged.
        EXPECT_EQ(FloatFromEventArgument(events[i].a), totals[i]);
        EXPECT_EQ(events[i].windowId, kWindow);
    }
}

// Forwarded minutes go to the stock's stream record under the name "sub-" plus the symbol. The hub
// still posts its own ready event, but leaves its list alone.
TEST_F(MoneyFlow, ForwardedMinutesReachTheStreamRecordAndNotTheList)
{
    ASSERT_TRUE(Hub().RequestSellBuyMinutes("20250312", "20250312", "2317", true, true, "AnalyseUI"));
    ASSERT_TRUE(WaitFor(EventSellBuyMinutesReady));
    const RecordedUiMessage* stream = Find(EventFundsFlowReady);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->text, "sub-2317");
    EXPECT_EQ(stream->windowId, kWindow);
    EXPECT_EQ(Find(EventSellBuyMinutesReady)->a, 0);
    // Find returns pointers into m_events, so these differences are positions: the stream's event
    // must be posted before the hub's own. Nothing may empty m_events between the Find calls and
    // this line.
    EXPECT_LT(stream - m_events.data(), Find(EventSellBuyMinutesReady) - m_events.data());
    const std::string flow = SubscriptionHub::Instance().GetOrCreateStock("2317").GetFundsFlowText();
    // The record's text keeps the minute as "0900"; the stored list would label such a minute
    // 0901.
    EXPECT_TRUE(flow.starts_with("{\"data\":[{\"date\":\"20250312\",\"hhmm\":\"0900\"")) << flow.substr(0, 80);
    EXPECT_EQ(Hub().sellBuyMinuteList.Count(), 0);
    // The subscription hub is a single shared instance, so the stock made here would otherwise
    // still be there for later tests.
    SubscriptionHub::Instance().Clear();
}

class MoneyFlowReplies : public MarketDataHubFixture {
};

// Ranking goes by the size of the difference, whatever its sign. Symbol 1000+i differs by i,
// upwards for odd i and downwards for even i: 1059 has 159 against 100, 1058 has 42 against 100.
// Fifty of the sixty are kept, from 1059 down to 1010, and 1000 to 1009 fall away.
TEST_F(MoneyFlowReplies, TheRankingKeepsTheFiftyLargestDifferences)
{
    std::string wanted;
    std::string reply = "{";
    for (int i = 0; i < 60; ++i) {
        const std::string symbol = std::to_string(1000 + i);
        wanted += symbol + ",";
        // name, symbol, price, first amount, change, second amount: the difference grows with i.
        reply += (i ? "," : "") + ("\"" + symbol + "\":{\"n\":\"x\",\"s\":\"" + symbol + "\",\"p\":\"1\",\"a\":\"")
            + std::to_string(i % 2 ? 100 + i : 100 - i) + "\",\"c\":\"0\",\"b\":\"100\"}";
    }
    // With a difference of 1000 this one would lead the ranking, but it was not asked for and must
    // not appear.
    reply += ",\"9999\":{\"n\":\"x\",\"s\":\"9999\",\"p\":\"1\",\"a\":\"0\",\"c\":\"0\",\"b\":\"1000\"}}";
    ASSERT_TRUE(m_hub.RequestMoneyFlowRanking(wanted, false, {}, 2));
    m_connection.AnswerNext(reply);
    const std::string joined = m_hub.listSymbolText.Get();
    EXPECT_EQ(m_hub.rankingStockList.Count(), 50);
    EXPECT_TRUE(joined.starts_with("1059,1058,1057,")) << joined;
    EXPECT_TRUE(joined.ends_with(",1011,1010")) << joined;
    // The 2 given with the request comes back as the event's second argument, and the 0 before it
    // reports success.
    EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { EventMoneyFlowRankingReady, 0, 2, kWindow, "" } }));
}

TEST_F(MoneyFlowReplies, TheMinutesBodyEscapesItsTexts)
{
    ASSERT_TRUE(m_hub.RequestSellBuyMinutes("2025\"03", "b\\", "2330", false, false, {}));
    ASSERT_EQ(NextPath(), "api/quorvex/sellBuyMinutes");
    const std::vector<uint8_t>& body = m_last->GetBody();
    // Expected as raw text: the quote in the first date gains a backslash and the single backslash
    // in the second becomes two. The dates are passed on as given, with no check of their form.
    EXPECT_EQ(std::string(body.begin(), body.end()), R"({"dateFrom":"2025\"03","dateTo":"b\\","symbol":"2330"})");
    EXPECT_EQ(m_last->GetContentType(), "application/json; charset=UTF-8");
    EXPECT_EQ(m_last->isGet, 0);
    // A reply without one of the totals stores 0 for it and still posts all four events.
    ASSERT_TRUE(m_hub.RequestMoneyFlow(false, {}));
    m_connection.AnswerNext(R"({"資金流入":"12.5","資金淨額":"-3"})");
    // The net is taken from the reply and not worked out from the other two: with the second total
    // missing, 12.5 less 0 would give 12.5, not -3.
    EXPECT_EQ(m_hub.moneyFlowTotals.Get(), (std::array<float, 3> { 12.5f, 0, -3 }));
    EXPECT_EQ(Posted().size(), 4u);
}

} // namespace
