// The strategy data sets, the OTC volume filter of the short side with the request it chains, and
// the stocks a strategy selects, against the simulator; the selection rules with crafted rows.
#include "data/ChipsRecords.h"
#include "data/StockListRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/RecordListKeys.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

class StrategySets : public SimulatedHubFixture {
};

std::string NetText(std::array<LockedRecordList<GameCenter::NetSellBuyInShares>, 2>& lists)
{
    std::string out;
    for (auto& list : lists) {
        CS_AutoLock guard(list.lock);
        for (const auto& row : list.records)
            out += row->text1 + " " + std::to_string(row->intValue1) + ",";
        out += "|";
    }
    return out;
}

void ExpectSplit(std::array<LockedRecordList<GameCenter::NetSellBuyInShares>, 2>& lists)
{
    for (size_t side = 0; side < 2; ++side) {
        CS_AutoLock guard(lists[side].lock);
        ASSERT_EQ(lists[side].records.size(), 10u);
        for (const auto& row : lists[side].records) {
            // The day before: the simulator's 10:30 day is still trading, its figures not out.
            EXPECT_EQ(row->text2, "2025/03/11");
            EXPECT_FALSE(row->text1.empty());
            EXPECT_TRUE(side == 0 ? row->intValue1 > 0 : row->intValue1 < 0) << row->text1;
            EXPECT_GT(row->value2, 0); // the price
        }
    }
}

// The selected stocks, which the joined text must repeat.
std::string Selected(GameCenter& h)
{
    std::string joined = Symbols(h.strategyStockList);
    if (!joined.empty())
        joined.pop_back();
    EXPECT_EQ(h.listSymbolText.Get(), joined);
    return joined;
}

size_t CountOf(const std::string& joined)
{
    return joined.empty() ? 0 : static_cast<size_t>(std::count(joined.begin(), joined.end(), ',')) + 1;
}

TEST_F(StrategySets, DataSetsAndStrategyStocks)
{
    const std::vector<Exchange> table = {
        { "net buying 10024", [](GameCenter& h) { return h.RequestNetSellBuy10024(true, "ToplegalUI"); }, "strategy",
            "GET", "api/strategy/TUKS-10024b", "", EventNetSellBuy10024Ready, 0, false, Envelope::Data,
            [](GameCenter& h) { ExpectSplit(h.netSellBuy10024Lists); },
            [](GameCenter& h) { return NetText(h.netSellBuy10024Lists); } },
        { "net buying 10025", [](GameCenter& h) { return h.RequestNetSellBuy10025(false, {}); }, "strategy", "GET",
            "api/strategy/TUKS-10025b", "", EventNetSellBuy10025Ready, 0, false, Envelope::Data,
            [](GameCenter& h) {
                ExpectSplit(h.netSellBuy10025Lists);
                EXPECT_NE(NetText(h.netSellBuy10025Lists), NetText(h.netSellBuy10024Lists));
            },
            [](GameCenter& h) { return NetText(h.netSellBuy10025Lists); } },
        { "stock list 10030", [](GameCenter& h) { return h.RequestStrategyList10030({}, true); }, "strategy", "GET",
            "api/strategy/TUKS-10030b", "", EventStrategyList10030Ready, 0, false, Envelope::WithStatus,
            [](GameCenter& h) { EXPECT_EQ(h.strategyList10030.Count(), 15); },
            [](GameCenter& h) { return Symbols(h.strategyList10030); } },
        { "stock list 10031", [](GameCenter& h) { return h.RequestStrategyList10031({}, false); }, "strategy", "GET",
            "api/strategy/TUKS-10031b", "", EventStrategyList10031Ready, 0, false, Envelope::WithStatus,
            [](GameCenter& h) { EXPECT_NE(Symbols(h.strategyList10031), Symbols(h.strategyList10030)); },
            [](GameCenter& h) { return Symbols(h.strategyList10031); } },
        { "a sided strategy's buy side",
            [](GameCenter& h) { return h.RequestStrategyStocks("TUKS-10026b", false, true, "StrategyUI", 4, 0); },
            "strategy", "GET", "api/strategy/TUKS-10026b", "", EventStrategyStocksReady, 4, false, Envelope::Data,
            [](GameCenter& h) { EXPECT_EQ(CountOf(Selected(h)), 6u); }, Selected },
        { "a numbered strategy",
            [](GameCenter& h) { return h.RequestStrategyStocks("TUKS-10036b", true, false, {}, 1, 5); }, "strategy",
            "GET", "api/strategy/TUKS-10036b", "", EventStrategyStocksReady, 1, false, Envelope::Data,
            [](GameCenter& h) { EXPECT_EQ(CountOf(Selected(h)), 4u); }, Selected },
        { "any other strategy", [](GameCenter& h) { return h.RequestStrategyStocks("TUKS-10050b", true, false, {}, 2, 0); },
            "strategy", "GET", "api/strategy/TUKS-10050b", "", EventStrategyStocksReady, 2, false, Envelope::Data,
            [](GameCenter& h) { EXPECT_EQ(CountOf(Selected(h)), 12u); }, Selected },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
}

TEST_F(StrategySets, TheShortVolumeFilterAsksForTheShortKeltnerList)
{
    ASSERT_TRUE(Hub().RequestTpexVolumeFilterShort("StrategyUI", false));
    ASSERT_TRUE(WaitFor(EventVolumeKeltnerShortReady));
    ASSERT_TRUE(WaitFor(EventTpexVolumeFilterShortReady));
    EXPECT_EQ(Find(EventTpexVolumeFilterShortReady)->windowId, -1);
    EXPECT_EQ(Find(EventTpexVolumeFilterShortReady)->a, 0);
    EXPECT_EQ(Find(EventVolumeKeltnerShortReady)->windowId, kWindow);
    std::vector<Received> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "api/quorvex/tpexRankingFilterVolumeShort");
    EXPECT_EQ(log[1].path, "api/quorvex/volumeKeltnerShort");
    EXPECT_EQ(log[1].authorization, "Bearer ***");
    const auto filtered = Hub().GetSymbolQueue(GameCenter::TpexVolumeFilterShortQueue);
    EXPECT_FALSE(filtered.empty());
    EXPECT_EQ(Hub().GetSymbolQueue(GameCenter::VolumeKeltnerShortQueue).size(), 8u);

    // A failed filter keeps its queue and asks for nothing more.
    TakeEvents();
    ClearLog();
    FailNext("quorvex/tpexRankingFilterVolumeShort", 503);
    ASSERT_TRUE(Hub().RequestTpexVolumeFilterShort({}, false));
    ASSERT_TRUE(WaitFor(EventTpexVolumeFilterShortReady));
    EXPECT_EQ(Find(EventTpexVolumeFilterShortReady)->a, kWithStatusFailed);
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_EQ(Hub().GetSymbolQueue(GameCenter::TpexVolumeFilterShortQueue), filtered);
}

class StrategyStockRows : public MarketDataHubFixture {
};

TEST_F(StrategyStockRows, SidedNumberedAndOtherStrategiesKeepTheirRows)
{
    const std::string rows = R"({"Data":[["A","x","d","B","p"],["B","x","d","S","p"],["C","x","d","B"],)"
                             R"(["D","x","d","b","p"],["E","x","d","5","p"],["F","x","d","50","p"],["G","x"]]})";
    struct Case {
        const char* strategy;
        bool sell;
        int number;
        const char* kept;
    };
    const Case cases[] = {
        { "TUKS-10027b", false, 0, "A" },         // five members and "B"; "C" has only four
        { "TUKS-10029b", true, 0, "B" },
        { "TUKS-10037b", false, 5, "E" },         // the number text, exactly
        { "TUKS-10001b", true, 5, "A,B,C,D,E,F,G" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_hub.RequestStrategyStocks(c.strategy, c.sell, false, {}, 9, c.number));
        ASSERT_EQ(NextPath(), std::string("api/strategy/") + c.strategy);
        m_connection.Answer(*m_last, rows);
        EXPECT_EQ(m_hub.listSymbolText.Get(), c.kept) << c.strategy;
        EXPECT_EQ(m_hub.strategyStockList.Count(), static_cast<int>(CountOf(c.kept))) << c.strategy;
        EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { EventStrategyStocksReady, 0, 9, kWindow, "" } }));
    }
    // A net buy/sell row of another side is in neither list.
    ASSERT_TRUE(m_hub.RequestNetSellBuy10024(false, {}));
    m_connection.AnswerNext(R"({"Data":[["d","1","2330","B","1","2","3","4","5"],["d","2","2317","b","1","2","3","4","5"],)"
                            R"(["d","3","2303","BS","1","2","3","4","5"],["d","4","2382","S"]]})");
    EXPECT_EQ(NetText(m_hub.netSellBuy10024Lists), "2330 3,| 0,|"); // the short row keeps its empty fields
}

} // namespace
