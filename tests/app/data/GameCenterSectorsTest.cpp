// Sector rankings, a sector's stocks and the business groups against the simulator: what it receives,
// what the hub keeps and announces, and that failed replies keep what was stored.
#include "data/IndustryRecords.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/RecordListKeys.h"
#include "tests/app/data/SimulatedHubFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

class Sectors : public SimulatedHubFixture {
};

// The rows of a ranking list as "name change" texts.
std::string RankingText(LockedRecordList<GameCenter::Industry>& list)
{
    CS_AutoLock guard(list.lock);
    std::string out;
    for (const auto& row : list.records)
        out += row->key + " " + std::to_string(row->value68) + "\n";
    return out;
}

// The industries or the classifications of the shipped stock table's listed rows (the simulator's,
// tools/makepresets.py), each with its stocks: the sectors of the main ranking and of the other.
std::map<std::string, std::set<std::string>> SectorsOfTheTable(std::string StockPreset::*name)
{
    std::map<std::string, std::set<std::string>> sectors;
    PresetDB& table = GetStockTable();
    for (BasePreset* record = table.FindFirst(); record; record = table.FindNext()) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (stock && (stock->IsListed == 1 || stock->IsListed == 2) && !(stock->*name).empty())
            sectors[stock->*name].insert(stock->StockNo);
    }
    return sectors;
}

std::map<std::string, std::set<std::string>> Industries() { return SectorsOfTheTable(&StockPreset::IndustryName); }
std::map<std::string, std::set<std::string>> Classifications()
{
    return SectorsOfTheTable(&StockPreset::Classification);
}

// A ranking of the sectors on its side by every figure a page shows of them (a long one neither falls
// nor flows out, a short one neither rises nor flows in), each with its net money flow (an amount
// scaled by its unit word), the flow's share of the turnover in percent, in the order of the mean
// change in percent.
void ExpectRanking(LockedRecordList<GameCenter::Industry>& list, bool falling)
{
    CS_AutoLock guard(list.lock);
    ASSERT_FALSE(list.records.empty());
    bool scaled = false;
    const float side = falling ? 1.0f : -1.0f;
    for (size_t i = 0; i < list.records.size(); ++i) {
        const auto& row = list.records[i];
        EXPECT_FALSE(row->key.empty());
        EXPECT_EQ(row->name, row->key);
        EXPECT_LE(std::fabs(row->value68), 100.0f) << row->key;
        EXPECT_GE(row->amount * row->value68, 0.0f) << row->key << ": the share has the flow's sign";
        EXPECT_GE(row->amount * side, 0.0f) << row->key << ": the flow is on the ranking's side";
        EXPECT_GE(row->value160 * side, 0.0f) << row->key << ": the change is on the ranking's side";
        scaled |= std::fabs(row->amount) > 1e6f; // "...億" scaled by its unit word
        if (i > 0) {
            const float before = list.records[i - 1]->value160;
            EXPECT_TRUE(falling ? before >= row->value160 : before <= row->value160) << row->key;
        }
    }
    EXPECT_TRUE(scaled);
}

TEST_F(Sectors, RankingsSectorStocksAndBusinessGroups)
{
    const std::vector<Exchange> table = {
        { "main sectors long", [](GameCenter& h) { return h.RequestMainSectorLongRanking(true, "IndustryUI"); },
            "realtime/mainSectorLongRanking", "GET", "api/realtime/mainSectorLongRanking", "",
            EventSectorLongRankingReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                // Industries only; every classification is a sector of the other variant.
                ExpectRanking(h.SectorListsOf("IndustryUI").longRanking, true);
                const auto industries = Industries();
                CS_AutoLock guard(h.SectorListsOf("IndustryUI").longRanking.lock);
                for (const auto& row : h.SectorListsOf("IndustryUI").longRanking.records)
                    EXPECT_EQ(industries.count(row->key), 1u) << row->key;
            },
            [](GameCenter& h) { return RankingText(h.SectorListsOf("IndustryUI").longRanking); } },
        { "classification sectors long", [](GameCenter& h) { return h.RequestSectorLongRanking(false, {}); },
            "realtime/sectorLongRanking", "GET", "api/realtime/sectorLongRanking", "", EventSectorLongRankingReady, 0,
            false, Envelope::Data,
            [](GameCenter& h) {
                ExpectRanking(h.SectorListsOf({}).longRanking, true);
                // The stock table's classifications, none of its industries.
                const auto industries = Industries();
                const auto classes = Classifications();
                ASSERT_FALSE(industries.empty());
                CS_AutoLock guard(h.SectorListsOf({}).longRanking.lock);
                for (const auto& row : h.SectorListsOf({}).longRanking.records) {
                    EXPECT_EQ(industries.count(row->key), 0u) << row->key;
                    EXPECT_EQ(classes.count(row->key), 1u) << row->key;
                }
            },
            [](GameCenter& h) { return RankingText(h.SectorListsOf({}).longRanking); } },
        { "main sectors short", [](GameCenter& h) { return h.RequestMainSectorShortRanking(false, {}); },
            "realtime/mainSectorShortRanking", "GET", "api/realtime/mainSectorShortRanking", "",
            EventSectorShortRankingReady, 0, false, Envelope::Data,
            [](GameCenter& h) { ExpectRanking(h.SectorListsOf({}).shortRanking, false); },
            [](GameCenter& h) { return RankingText(h.SectorListsOf({}).shortRanking); } },
        { "classification sectors short", [](GameCenter& h) { return h.RequestSectorShortRanking(false, {}); },
            "realtime/sectorShortRanking", "GET", "api/realtime/sectorShortRanking", "",
            EventSectorShortRankingReady, 0, false, Envelope::Data,
            [](GameCenter& h) { ExpectRanking(h.SectorListsOf({}).shortRanking, false); },
            [](GameCenter& h) { return RankingText(h.SectorListsOf({}).shortRanking); } },
        { "main sector stocks", [](GameCenter& h) { return h.RequestMainSectorStocks("半導體業", false, {}); },
            "realtime/mainSectorStock", "GET", "api/realtime/mainSectorStock/半導體業", "", EventSectorStocksReady,
            0, false, Envelope::Data,
            [](GameCenter& h) {
                RefPtr<GameCenter::IndustryStock> tsmc = h.sectorStockList.FindByKey("2330");
                ASSERT_NE(tsmc, nullptr);
                EXPECT_EQ(tsmc->sector, "半導體業");
                EXPECT_FALSE(tsmc->name.empty());
                EXPECT_NE(h.sectorStockList.FindByKey("2303"), nullptr);
                EXPECT_EQ(h.sectorStockList.FindByKey("2317"), nullptr); // another industry
            },
            [](GameCenter& h) { return Symbols(h.sectorStockList); } },
        { "a classification's stocks", [](GameCenter& h) { return h.RequestSectorStocks("封裝測試", false, {}); },
            "realtime/sectorStock", "GET", "api/realtime/sectorStock/封裝測試", "", EventSectorStocksReady, 0, false,
            Envelope::Data,
            [](GameCenter& h) {
                CS_AutoLock guard(h.sectorStockList.lock);
                ASSERT_FALSE(h.sectorStockList.records.empty());
                for (const auto& stock : h.sectorStockList.records)
                    EXPECT_EQ(stock->sector, "封裝測試");
                EXPECT_NE(h.sectorStockList.FindByKey("2330"), nullptr);
            },
            [](GameCenter& h) { return Symbols(h.sectorStockList); } },
        { "business groups", [](GameCenter& h) { return h.RequestGroupShares("MarketUI", true); },
            "sc/groupShares", "GET", "api/sc/groupShares", "", EventGroupSharesReady, 0, true, Envelope::Data,
            [](GameCenter& h) {
                CS_AutoLock guard(h.groupShareList.lock);
                ASSERT_GE(h.groupShareList.records.size(), 3u);
                float total = 0;
                for (const auto& group : h.groupShareList.records) {
                    EXPECT_EQ(group->kind, GameCenter::IndustryDistrib::kBusinessGroup);
                    EXPECT_TRUE(group->name.ends_with("集團")) << group->name;
                    EXPECT_GT(group->mvPercentage, 0);
                    total += group->mvPercentage;
                }
                EXPECT_LT(total, 100.01f);
            },
            [](GameCenter& h) {
                CS_AutoLock guard(h.groupShareList.lock);
                std::string out;
                for (const auto& group : h.groupShareList.records)
                    out += group->name + " " + std::to_string(group->mvPercentage) + "\n";
                return out;
            } },
        { "a business group's stocks", [](GameCenter& h) { return h.RequestGroupShareStocks("南亞集團", {}, false); },
            "sc/groupSharesSymbol", "GET", "api/sc/groupSharesSymbol/南亞集團", "", EventGroupShareStocksReady, 0,
            true, Envelope::Data,
            [](GameCenter& h) {
                CS_AutoLock guard(h.groupShareStockList.lock);
                ASSERT_FALSE(h.groupShareStockList.records.empty());
                EXPECT_EQ(h.groupShareStockList.records[0]->sort, 1);
                EXPECT_FALSE(h.groupShareStockList.records[0]->symbol.empty());
            },
            [](GameCenter& h) { return Symbols(h.groupShareStockList); } },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestMainSectorStocks("", false, {}));
    EXPECT_FALSE(Hub().RequestSectorStocks("", false, {}));
    EXPECT_TRUE(Log().empty());
}

// A row's industry link opens the industry page on the stock's classification (or, without one, on
// its industry, a main sector): whichever the link names, that sector's stocks hold the row's own
// stock, never an empty list of a name no sector has (such as a listing board).
TEST_F(Sectors, EveryListedStocksLinkListsIt)
{
    std::map<std::pair<bool, std::string>, std::set<std::string>> linked;
    PresetDB& table = GetStockTable();
    for (BasePreset* record = table.FindFirst(); record; record = table.FindNext()) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (!stock || (stock->IsListed != 1 && stock->IsListed != 2))
            continue;
        const bool main = stock->Classification.empty();
        linked[{ main, main ? stock->IndustryName : stock->Classification }].insert(stock->StockNo);
    }
    ASSERT_GE(linked.size(), 10u);
    for (const auto& [sector, symbols] : linked) {
        const auto& [main, name] = sector;
        TakeEvents();
        ASSERT_TRUE(main ? Hub().RequestMainSectorStocks(name, false, {}) : Hub().RequestSectorStocks(name, false, {}));
        ASSERT_TRUE(WaitFor(EventSectorStocksReady)) << name;
        for (const std::string& symbol : symbols)
            EXPECT_NE(Hub().sectorStockList.FindByKey(symbol), nullptr) << name << " lists " << symbol;
    }
}

class SectorPaths : public MarketDataHubFixture {
};

TEST_F(SectorPaths, NamesArePercentEncodedUtf8AndAnEmptyGroupIsSent)
{
    ASSERT_TRUE(m_hub.RequestSectorStocks("AI 伺服器", false, {}));
    EXPECT_EQ(NextPath(), "api/realtime/sectorStock/AI%20%E4%BC%BA%E6%9C%8D%E5%99%A8");
    ASSERT_TRUE(m_hub.RequestGroupShareStocks("", {}, false));
    EXPECT_EQ(NextPath(), "api/sc/groupSharesSymbol/");
    // An empty reply empties the list and still succeeds; the two variants share one list.
    m_connection.Answer(*m_last, "");
    EXPECT_EQ(m_hub.groupShareStockList.Count(), 0);
    EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { EventGroupShareStocksReady, 0, 0, -1, "" } }));
}

// A text of the caller that holds a slash, a question mark or dots still names one segment of the
// path: nothing of it can reach another endpoint or add a query.
TEST_F(SectorPaths, CallerTextsStayOneSegmentOfThePath)
{
    const struct {
        const char* name;
        std::function<bool(GameCenter&)> send;
        const char* path;
    } cases[] = {
        { "sell/buy details", [](GameCenter& h) { return h.RequestSellBuyDetails("../auth", false, {}); },
            "api/stock/sellBuy/..%2Fauth" },
        { "minute bars", [](GameCenter& h) { return h.RequestMinuteKLine("2330?x=1", false, false, {}); },
            "api/stock/mk/2330%3Fx%3D1" },
        { "day price-volume", [](GameCenter& h) { return h.RequestDayPriceVolume("..", "2025/03/12", 239, {}, false); },
            "api/realtime/priceVolumeSum/%2E%2E/2025%2F03%2F12/239" },
        { "news", [](GameCenter& h) { return h.RequestNews("all/../x", 300, false, {}); },
            "api/v2/news/all%2F..%2Fx/300" },
        { "strategy stocks", [](GameCenter& h) { return h.RequestStrategyStocks("a#b", false, false, {}, 0, 1); },
            "api/strategy/a%23b" },
        { "monthly revenue", [](GameCenter& h) { return h.RequestMonthlyRevenue("2330/1", 12, false, {}); },
            "api/data/BU25-15027a/2330%2F1/12" },
        { "broker combo box", [](GameCenter& h) { return h.RequestBrokerComboBox("23/../../auth", false, {}); },
            "api/broker/combobox/23%2F..%2F..%2Fauth" },
        { "broker daily",
            [](GameCenter& h) { return h.RequestBrokerDaily("9200", "../auth?", "20250301", "20250312", false, {}); },
            "api/broker/dailyByBroker/..%2Fauth%3F?brokerId=9200&endDate=20250312&startDate=20250301" },
        { "broker top 15", [](GameCenter& h) { return h.RequestBrokerBuySellTop15("..", 5, "", "", false, {}); },
            "api/broker/buysellTop15/%2E%2E?days=5" },
        { "stock valuations", [](GameCenter& h) { return h.RequestStockValuations("2330#x", false, {}); },
            "api/data/BU1-10009b/2330%23x" },
        { "convertible-bond data", [](GameCenter& h) { return h.RequestConvertibleBondData("../../x", {}, false); },
            "api/data/BU1-10042a/..%2F..%2Fx/999" },
        { "market calendar", [](GameCenter& h) { return h.RequestMarketCalendar("2025/03", false, {}); },
            "api/data/D7-14600b/2025%2F03" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.send(m_hub)) << c.name;
        EXPECT_EQ(NextPath(), c.path) << c.name;
    }
}

} // namespace
