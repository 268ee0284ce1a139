// The market-data centre's endpoints beyond the data sets on a recording connection: latest matches
// and their sell/buy chain, the symbol-batch snapshots, sector summaries and concepts, high/low
// signals, index signal lists, warrant money flow and treasury shares: refusals, bodies, and what
// each reply keeps and posts. The simulator-backed test (MarketDataSimTest) checks the wire side.
#include "data/IndustryRecords.h"
#include "data/MarketListRecords.h"
#include "data/QuoteRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/RecordListKeys.h"

#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<RecordedUiMessage>;
using Strings = std::vector<std::string>;

std::string BodyOf(HTTPRequest& request)
{
    const std::vector<uint8_t>& body = request.GetBody();
    return { body.begin(), body.end() };
}

class MarketEndpoints : public MarketDataHubFixture {
protected:
    void Answer(const std::string& body, int status = 200) { ASSERT_TRUE(m_connection.AnswerNext(body, status)); }

    RecordedUiMessage Event()
    {
        const Messages posted = Posted();
        return posted.size() == 1 ? posted[0] : RecordedUiMessage {};
    }
};

TEST_F(MarketEndpoints, BatchRequestsRefuseShortBodiesAndEmptyListsAndSendSymbolsAsJson)
{
    const std::string empty = R"({"symbols":[]})";
    const std::string one = R"({"symbols":["1"]})";
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> send;
        bool sendsEmptyList;
    };
    GameCenter& h = m_hub;
    const std::vector<Case> cases {
        { "match", [&](const std::string& b) { return h.RequestMatch(b, 1, false, {}); }, false },
        { "match and sell/buy", [&](const std::string& b) { return h.RequestMatchAndSellBuy(b, 1, false, {}); }, true },
        { "sell/buy after match", [&](const std::string& b) { return h.RequestSellBuyAfterMatch(b, 1, false, {}); }, true },
        { "stock futures", [&](const std::string& b) { return h.RequestStockFuturesMatch(b, false, {}); }, true },
        { "quote", [&](const std::string& b) { return h.RequestQuote(b, true, false, {}); }, true },
        { "best five", [&](const std::string& b) { return h.RequestBest5(b, {}, false); }, false },
        { "minute bars", [&](const std::string& b) { return h.RequestMultiMinuteKLine(b, {}, false); }, false },
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.send("")) << c.name;
        EXPECT_EQ(c.send(empty), c.sendsEmptyList) << c.name;
        EXPECT_TRUE(c.send(one)) << c.name;
        const size_t sent = c.sendsEmptyList ? 2 : 1;
        ASSERT_EQ(m_connection.sent.size(), sent) << c.name;
        HTTPRequest& last = *m_connection.sent.back();
        EXPECT_EQ(last.isGet, 0) << c.name;
        EXPECT_EQ(BodyOf(last), one) << c.name;
        EXPECT_EQ(last.contentType, "application/json; charset=UTF-8") << c.name;
        m_connection.sent.clear();
    }
    EXPECT_FALSE(m_hub.RequestSellBuy({}, false, {}));
    EXPECT_FALSE(m_hub.RequestEstimatedVolume({}, "StockUI", false));
    EXPECT_FALSE(m_hub.RequestHighLowMatch({}, false, {}));
    EXPECT_TRUE(m_connection.sent.empty());
    ASSERT_TRUE(m_hub.RequestSellBuy({ "2330", "2317" }, false, {}));
    EXPECT_EQ(BodyOf(*m_connection.Next()), R"({"symbols":["2330","2317"]})");
    // A symbol is a JSON string: a quote in it cannot end the text.
    EXPECT_EQ(GameCenter::SymbolsBody({ "23\"30" }), R"({"symbols":["23\"30"]})");
    // The estimated volume keeps no tag.
    ASSERT_TRUE(m_hub.RequestEstimatedVolume({ "2330" }, "StockUI", false));
    EXPECT_EQ(m_connection.Next()->tag, "");

    m_hub.marketDataToken.Set({});
    for (const Case& c : cases)
        EXPECT_FALSE(c.send(one)) << c.name;
    EXPECT_FALSE(m_hub.RequestSellBuy({ "2330" }, false, {}));
    EXPECT_FALSE(m_hub.RequestConcepts({}, false));
    EXPECT_FALSE(m_hub.RequestTaiexLong({}, false));
    EXPECT_FALSE(m_hub.RequestTreasuryShares(false, {}));
    EXPECT_TRUE(m_connection.sent.empty());
    EXPECT_TRUE(m_messages.Take().empty());
}

TEST_F(MarketEndpoints, MatchesAreKeptWholeInTheListOfTheirModeWithItsEvent)
{
    struct Case {
        int mode;
        int event;
        int list;
    };
    for (const Case& c : { Case { 1, EventMatchReady1, 0 }, Case { 3, EventMatchReady3, 0 }, Case { 7, EventMatchReady, 0 },
             Case { 4, EventMatchReady4, 1 } }) {
        for (auto& list : m_hub.matchLists)
            list.Clear();
        ASSERT_TRUE(m_hub.RequestMatch(R"({"symbols":["2330","2317"]})", c.mode, false, {}));
        Answer(R"([{"symbol":"2330","price":"718.00"},{"symbol":"2317","price":"84.00"}])");
        auto& list = m_hub.matchLists[c.list];
        EXPECT_EQ(Keys(list), (Strings { "2330", "2317" })) << c.mode;
        EXPECT_EQ(list.key, std::to_string(c.mode));
        EXPECT_EQ(m_hub.matchLists[1 - c.list].Count(), 0) << c.mode;
        EXPECT_EQ(Event(), (RecordedUiMessage { c.event, 0, 0, kWindow, "" })) << c.mode;
        // The kept text reads back into the element.
        TreeNode element;
        ASSERT_TRUE(element.ParseXml(list.At(0)->matchText)) << list.At(0)->matchText;
        EXPECT_EQ(element.FindChild("price")->value, "718.00");
    }
    ASSERT_TRUE(m_hub.RequestMatch(R"({"symbols":["2330"]})", 4, false, {}));
    Answer("", 404);
    EXPECT_EQ(m_hub.matchLists[1].Count(), 2);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMatchReady4, 404, 0, kWindow, "" }));
}

TEST_F(MarketEndpoints, TheMatchAndSellBuyChainCompletesTheMatchesOfTheSameBody)
{
    const std::string body = R"({"symbols":["2330","2317"]})";
    ASSERT_TRUE(m_hub.RequestMatchAndSellBuy(body, 5, true, "QuoteUI"));
    ASSERT_EQ(NextPath(), "api/stock/match");
    m_connection.Answer(*m_last, R"({"data":[{"symbol":"2330"},{"symbol":"2317"},{"symbol":"2330"}]})");
    EXPECT_EQ(Keys(m_hub.matchAndSellBuyList), (Strings { "2330", "2317", "2330" }));
    EXPECT_TRUE(Posted().empty());

    ASSERT_EQ(NextPath(), "api/stock/sellBuy");
    EXPECT_EQ(BodyOf(*m_last), body);
    m_connection.Answer(*m_last, R"({"data":[{"symbol":"2330","sell":"5"},{"symbol":"9999","sell":"1"}]})");
    auto sellBuy = [this](size_t i) { return m_hub.matchAndSellBuyList.At(i)->sellBuyText; };
    EXPECT_NE(sellBuy(0).find("<sell>5</sell>"), std::string::npos) << sellBuy(0);
    EXPECT_EQ(sellBuy(1), "");
    EXPECT_EQ(sellBuy(2), "");
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMatchReady, 0, 5, kWindow, "" }));

    // A failed match ends the chain with its own event.
    ASSERT_TRUE(m_hub.RequestMatchAndSellBuy(body, 5, false, {}));
    Answer("", 500);
    EXPECT_EQ(m_hub.matchAndSellBuyList.Count(), 3);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMatchReady, 500, 5, kWindow, "" }));
    EXPECT_TRUE(m_connection.sent.empty());
}

TEST_F(MarketEndpoints, AStockFutureIsKeptUnderTheFirstThreeCharactersOfItsSymbol)
{
    ASSERT_TRUE(m_hub.RequestStockFuturesMatch(R"({"symbols":["2330"]})", false, {}));
    Answer(R"({"data":[{"symbol":"CDFC5"},{"symbol":"QF"},{"price":"1"}]})");
    EXPECT_EQ(Keys(m_hub.stockFuturesMatchList), (Strings { "CDF", "QF", "" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventStockFuturesMatchReady, 0, 0, kWindow, "" }));
}

TEST_F(MarketEndpoints, QuoteAndMinuteBarTextsAreKeptWrappedAsTheEnvelopeReadsThem)
{
    ASSERT_TRUE(m_hub.RequestQuote(R"({"symbols":["2330"]})", false, false, {}));
    Answer(R"([{"symbol":"2330"}])");
    EXPECT_EQ(m_hub.quoteText.Get(), "");
    EXPECT_EQ(Event(), (RecordedUiMessage { EventQuoteReady, 0, 0, kWindow, "" }));
    ASSERT_TRUE(m_hub.RequestQuote(R"({"symbols":["2330"]})", true, false, {}));
    Answer(R"([{"symbol":"2330"}])");
    EXPECT_EQ(m_hub.quoteText.Get(), R"({"data":[{"symbol":"2330"}]})");
    ASSERT_TRUE(m_hub.RequestQuote(R"({"symbols":["2330"]})", true, false, {}));
    Answer("not json");
    EXPECT_EQ(m_hub.quoteText.Get(), R"({"data":[{"symbol":"2330"}]})");
    Posted();

    ASSERT_TRUE(m_hub.RequestMultiMinuteKLine(R"({"symbols":["2330"]})", {}, false));
    Answer("[]");
    EXPECT_EQ(m_hub.multiMinuteKLineText.Get(), R"({"data":[]})");
    // The event carries its reply: another list's reply may replace the hub's before it is handled.
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMultiMinuteKLineReady, 0, 0, kWindow, R"({"data":[]})" }));
}

TEST_F(MarketEndpoints, SnapshotListsAreReplacedByEachReply)
{
    ASSERT_TRUE(m_hub.RequestBest5(R"({"symbols":["2330"]})", {}, false));
    Answer(R"({"data":[{"symbol":"2330","depthBuy":"718,1","depthSell":"719,2"}]})");
    ASSERT_EQ(m_hub.best5List.Count(), 1);
    EXPECT_EQ(m_hub.best5List.At(0)->depthSell, "719,2");
    EXPECT_EQ(Event(), (RecordedUiMessage { EventBest5Ready, 0, 0, kWindow, "" }));

    // A sell/buy element without a symbol is reported and still kept.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(m_hub.RequestSellBuy({ "2330" }, false, {}));
    Answer(R"({"data":[{"symbol":"2330","sell":"5","buy":"7"},{"sell":"1"}]})");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error\n");
    EXPECT_EQ(Keys(m_hub.sellBuyList), (Strings { "2330", "" }));
    EXPECT_EQ(m_hub.sellBuyList.At(0)->buy, 7);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventSellBuyReady, 0, 0, kWindow, "" }));

    // The estimated volume's envelope answers 9045 for a body that is not JSON.
    ASSERT_TRUE(m_hub.RequestEstimatedVolume({ "2330" }, {}, false));
    Answer(R"({"data":[{"symbol":"2330","datetime":"2025/03/12 10:30:00","volume":"32998.1"}]})");
    ASSERT_TRUE(m_hub.RequestEstimatedVolume({ "2330" }, {}, false));
    Answer("<html>");
    ASSERT_EQ(m_hub.estimatedVolumeList.Count(), 1);
    EXPECT_FLOAT_EQ(m_hub.estimatedVolumeList.At(0)->volume, 32998.1f);
    const Messages posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1], (RecordedUiMessage { EventEstimatedVolumeReady, 9045, 0, kWindow, "" }));
}

TEST_F(MarketEndpoints, SectorSummariesFillOnlyTheListsOfTheirPeriods)
{
    for (auto& list : m_hub.SectorListsOf({}).summaries) {
        auto* stale = new GameCenter::Industry;
        stale->key = "stale";
        list.PushBack(stale);
    }
    ASSERT_TRUE(m_hub.RequestMainSectorSummary(false, {}));
    EXPECT_EQ(NextPath(), "api/realtime/mainSectorSummary");
    m_connection.Answer(*m_last, R"({"data":[{"days":"3","summary":[{"sector":"A"},{"sector":"B"}]},)"
                                 R"({"days":"7","summary":[{"sector":"C"}]},{"days":"20","summary":[{"sector":"D"}]}]})");
    EXPECT_EQ(Keys(m_hub.SectorListsOf({}).summaries[0]), (Strings { "A", "B" }));
    EXPECT_EQ(m_hub.SectorListsOf({}).summaries[1].Count(), 0);
    EXPECT_EQ(m_hub.SectorListsOf({}).summaries[2].Count(), 0);
    EXPECT_EQ(Keys(m_hub.SectorListsOf({}).summaries[3]), (Strings { "D" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventSectorSummaryReady, 0, 0, kWindow, "" }));

    ASSERT_TRUE(m_hub.RequestSectorSummary(false, {}));
    EXPECT_EQ(NextPath(), "api/realtime/sectorSummary");
    m_connection.Answer(*m_last, R"({"result":"0"})");
    for (auto& list : m_hub.SectorListsOf({}).summaries)
        EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventSectorSummaryReady, 0, 0, kWindow, "" }));
}

TEST_F(MarketEndpoints, ConceptsAndTheirStocksAreAnnouncedToEveryWindow)
{
    ASSERT_TRUE(m_hub.RequestConcepts({}, false));
    Answer(R"({"datas":[{"name":"AI","mvPercentage":"12.5"},{"name":"EV","mvPercentage":"3"}]})");
    ASSERT_EQ(Keys(m_hub.conceptList), (Strings { "AI", "EV" }));
    EXPECT_EQ(m_hub.conceptList.At(0)->kind, GameCenter::IndustryDistrib::kConcept);
    EXPECT_FLOAT_EQ(m_hub.conceptList.At(0)->mvPercentage, 12.5f);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventConceptsReady, 0, 0, -1, "" }));
    ASSERT_TRUE(m_hub.RequestConcepts({}, false));
    Answer(R"({"data":[{"name":"AI"}]})");
    EXPECT_EQ(m_hub.conceptList.Count(), 0);
    Posted();

    ASSERT_TRUE(m_hub.RequestConceptStocks("AI server", {}, false));
    EXPECT_EQ(NextPath(), "api/sc/conceptSymbol/AI%20server");
    m_connection.Answer(*m_last, R"({"data":[{"stock_no":"2330","sort":"1"},{"symbol":"2317","sort":"2"}]})");
    EXPECT_EQ(Keys(m_hub.conceptStockList), (Strings { "2330", "2317" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventConceptStocksReady, 0, 0, -1, "" }));
    ASSERT_TRUE(m_hub.RequestConceptStocks("", {}, false));
    EXPECT_EQ(NextPath(), "api/sc/conceptSymbol/");
    m_connection.Answer(*m_last, "", 404);
    EXPECT_EQ(m_hub.conceptStockList.Count(), 2);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventConceptStocksReady, 404, 0, -1, "" }));
}

TEST_F(MarketEndpoints, HighLowSignalsSkipEachSymbolsTwoRangeRows)
{
    ASSERT_TRUE(m_hub.RequestHighLowMatch({ "2330", "2317" }, false, {}));
    Answer(R"({"data":[{"symbol":"2330","datas":[{"type":"maxHigh"},{"type":"minLow"},)"
           R"({"date":"20250117","type":"H","high":"702.5","low":"596"},{"date":"20250123","type":"L","high":"x","low":"1"},)"
           R"({"date":"20250124","type":"H","high":"7","low":"1"}]},{"symbol":"2317","datas":[{"type":"a"},{"type":"b"}]}]})");
    EXPECT_EQ(Keys(m_hub.highLowMatchList), (Strings { "H20250117", "L20250123", "H20250124" }));
    EXPECT_FLOAT_EQ(m_hub.highLowMatchList.At(0)->high, 702.5f);
    EXPECT_FLOAT_EQ(m_hub.highLowMatchList.At(1)->high, 0);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventHighLowMatchReady, 0, 0, kWindow, "" }));
    ASSERT_TRUE(m_hub.RequestHighLowMatch({ "2330" }, false, {}));
    Answer("", 401);
    EXPECT_EQ(m_hub.highLowMatchList.Count(), 3);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventHighLowMatchReady, 401, 0, kWindow, "" }));
}

TEST_F(MarketEndpoints, IndexSignalListsFillTheirQueueAndTheSharedSymbolText)
{
    ASSERT_TRUE(m_hub.RequestTaiexLong({}, false));
    EXPECT_EQ(NextPath(), "api/quorvex/taiexLong");
    m_connection.Answer(*m_last, R"({"symbols":["A","B","C"]})");
    auto queue = [this](GameCenter::SymbolQueue which) {
        const auto queues = m_hub.symbolQueues.Get();
        return Strings(queues[which].begin(), queues[which].end());
    };
    EXPECT_EQ(queue(GameCenter::TaiexLongQueue), (Strings { "A", "B", "C" }));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "A,B,C");
    EXPECT_EQ(Event(), (RecordedUiMessage { EventTaiexLongReady, 0, 0, -1, "" }));

    ASSERT_TRUE(m_hub.RequestTaiexShort({}, false));
    EXPECT_EQ(NextPath(), "api/quorvex/taiexShort");
    m_connection.Answer(*m_last, R"({"symbols":["D"]})");
    EXPECT_EQ(queue(GameCenter::TaiexShortQueue), (Strings { "D" }));
    EXPECT_EQ(queue(GameCenter::TaiexLongQueue), (Strings { "A", "B", "C" }));
    EXPECT_EQ(m_hub.listSymbolText.Get(), "D");
    EXPECT_EQ(Event(), (RecordedUiMessage { EventTaiexShortReady, 0, 0, -1, "" }));

    ASSERT_TRUE(m_hub.RequestTaiexLong({}, false));
    Answer(R"({"result":"0"})");
    EXPECT_TRUE(queue(GameCenter::TaiexLongQueue).empty());
    EXPECT_EQ(m_hub.listSymbolText.Get(), "");
}

TEST_F(MarketEndpoints, WarrantFlowsAndTreasurySharesReplaceTheirLists)
{
    ASSERT_TRUE(m_hub.RequestWarrantMoneyFlow({}, false));
    EXPECT_EQ(NextPath(), "api/realtime/warrantMoneyFlowAll");
    m_connection.Answer(*m_last, R"({"data":[{"symbol":"2330","認購金額":"1000","認售金額":"250"}]})");
    ASSERT_EQ(m_hub.warrantMoneyFlowList.Count(), 1);
    EXPECT_DOUBLE_EQ(m_hub.warrantMoneyFlowList.At(0)->firstFlow, 1000);
    EXPECT_DOUBLE_EQ(m_hub.warrantMoneyFlowList.At(0)->secondFlow, 250);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventWarrantMoneyFlowReady, 0, 0, kWindow, "" }));

    // Treasury rows are read by position, whatever their members are called; a short row keeps
    // what it has.
    ASSERT_TRUE(m_hub.RequestTreasuryShares(false, {}));
    EXPECT_EQ(NextPath(), "api/data/BU1-10040b");
    m_connection.Answer(*m_last, R"({"Data":[{"a":"2330","b":"n","c":"s","d":"e","e":"100","f":"40"},)"
                                 R"(["2317","n","s","e","200","80"],{"a":"1101","b":"n"}]})");
    auto rows = [this] {
        Strings out;
        CS_AutoLock guard(m_hub.treasurySharesList.lock);
        for (const auto& row : m_hub.treasurySharesList.records)
            out.push_back(row->symbol + ":" + row->text2 + ":" + row->text3);
        return out;
    };
    EXPECT_EQ(rows(), (Strings { "2330:100:40", "2317:200:80", "1101::" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventTreasurySharesReady, 0, 0, kWindow, "" }));
}

} // namespace
