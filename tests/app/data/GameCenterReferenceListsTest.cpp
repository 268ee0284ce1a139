// The stock master list and the daily reference chain: when the master table counts as current, what
// its reply writes, and how each list of the chain keeps its text, sends the next one and reports.
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/PresetTables.h"
#include "data/StockPreset.h"
#include "shell/TextSplitter.h"
#include "tests/app/data/MarketDataHubFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class ReferenceLists : public MarketDataHubFixture {
protected:
    void SetUp() override
    {
        MarketDataHubFixture::SetUp();
        m_hub.loginState.Set(2);
    }

    static StockPreset* Stock(const std::string& number)
    {
        return dynamic_cast<StockPreset*>(GetStockTable().FindByKey(number));
    }
};

using Messages = std::vector<RecordedUiMessage>;

TEST_F(ReferenceLists, TheMasterTableIsFetchedOnlyAcrossTheMorningBoundaries)
{
    struct Case {
        const char* what;
        const char* lastUpdate;
        int64_t now;
        bool fetch;
    };
    const Case cases[] = {
        { "first run", "", TaiwanCalendarSeconds(2025, 3, 12, 14, 0, 0), true },
        { "refreshed today after 08:55", "2025/03/12 09:10:00", TaiwanCalendarSeconds(2025, 3, 12, 14, 0, 0), false },
        { "yesterday, before 08:35", "2025/03/11 15:00:00", TaiwanCalendarSeconds(2025, 3, 12, 7, 50, 0), false },
        { "yesterday, 08:35 passed", "2025/03/11 15:00:00", TaiwanCalendarSeconds(2025, 3, 12, 8, 35, 30), true },
        { "between the boundaries, now after", "2025/03/12 08:40:00", TaiwanCalendarSeconds(2025, 3, 12, 9, 0, 0), true },
        { "between the boundaries, still before", "2025/03/12 08:40:00", TaiwanCalendarSeconds(2025, 3, 12, 8, 50, 0), false },
        { "inside the 08:55 minute", "2025/03/12 08:30:00", TaiwanCalendarSeconds(2025, 3, 12, 8, 55, 30), true },
        { "today before 08:35", "2025/03/12 08:30:00", TaiwanCalendarSeconds(2025, 3, 12, 8, 34, 0), false },
        { "unreadable time", "yesterday", TaiwanCalendarSeconds(2025, 3, 12, 14, 0, 0), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_profile.LastUpdateTime = c.lastUpdate;
        TaiwanClock::Freeze(c.now);
        m_hub.loginState.Set(2);
        EXPECT_TRUE(m_hub.RequestStockMasterList({}));
        EXPECT_EQ(NextPath(), c.fetch ? "api/data/BU25-14693b" : "");
        EXPECT_EQ(m_hub.loginState.Get(), c.fetch ? 2 : 3);
        EXPECT_EQ(m_hub.masterListApplied.Get(), !c.fetch);
        EXPECT_TRUE(Posted().empty());
    }
    // Current or not, an empty table is always fetched; without a token nothing happens.
    m_profile.LastUpdateTime = "2025/03/12 09:10:00";
    GetStockTable().Clear();
    EXPECT_TRUE(m_hub.RequestStockMasterList({}));
    EXPECT_EQ(NextPath(), "api/data/BU25-14693b");
    m_hub.masterListApplied.Set(true);
    m_hub.marketDataToken.Set({});
    EXPECT_FALSE(m_hub.RequestStockMasterList({}));
    EXPECT_FALSE(m_hub.masterListApplied.Get());
    EXPECT_EQ(NextPath(), "");
}

TEST_F(ReferenceLists, TheMasterListWritesTheStockRowsAndStartsTheChain)
{
    StockPreset* before = Stock("2330");
    ASSERT_NE(before, nullptr);
    const std::string oldGroup = before->GroupName;
    const std::string oldClass = before->Class;
    const int count = GetStockTable().Count();
    ASSERT_NE(Stock("2317"), nullptr);
    const std::string otherGroup = Stock("2317")->GroupName;
    ASSERT_TRUE(m_hub.RequestStockMasterList({}));
    ASSERT_EQ(NextPath(), "api/data/BU25-14693b");
    EXPECT_TRUE(m_messages.Take().empty()); // sent without a busy notice
    m_connection.Answer(*m_last,
        R"({"Data":[["2330","新名","24","半導體","C1","電子","1000","999x","","","集團","概念"],)"
        R"(["2317","鴻海二","31","其他","C2","電子","5","6","",""],)"
        R"(["9999","新股","17","金融","C3","金融","7","8","",""],)"
        R"(["2303","short","1","2","3","4","5","6","7"]]})");

    StockPreset* tsmc = Stock("2330");
    ASSERT_NE(tsmc, nullptr);
    EXPECT_NE(tsmc, before); // a new record in the old one's place; the old one is left whole
    EXPECT_EQ(tsmc->GetId(), before->GetId());
    EXPECT_EQ(before->GroupName, oldGroup);
    EXPECT_EQ(tsmc->Name, "新名");
    EXPECT_EQ(tsmc->NumberOfShares, 1000);
    EXPECT_EQ(tsmc->CommonStock, 999);
    EXPECT_EQ(tsmc->GroupName, "集團");
    EXPECT_EQ(tsmc->Concepts, "概念");
    EXPECT_EQ(tsmc->Class, oldClass); // not a column of the master list
    StockPreset* other = Stock("2317");
    EXPECT_EQ(other->Name, "鴻海二");
    EXPECT_EQ(other->GroupName, otherGroup); // ten columns: the groups stay
    StockPreset* added = Stock("9999");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Classification, "金融");
    EXPECT_EQ(GetStockTable().Count(), count + 1);
    EXPECT_NE(Stock("2303")->Name, "short");

    EXPECT_EQ(m_hub.loginState.Get(), 3);
    EXPECT_TRUE(m_hub.masterListApplied.Get());
    EXPECT_EQ(NextPath(), "api/data/BU25-15023b");
    EXPECT_EQ(Posted(), (Messages { { EventStockMasterListReady, 0, 0, kWindow, "" } }));
}

TEST_F(ReferenceLists, AStockTheGroupsNameThatACutTableLacksFetchesTheTableOnce)
{
    // The user folder's copies of a refresh, the stock table's ending at the end of the row before
    // 5746's, so that it reads as whole.
    ASSERT_TRUE(SavePresetTable(GetStockTable(), StockPreset::FileName(), UserFolder()));
    ASSERT_TRUE(SavePresetTable(GetEtfTable(), EtfPreset::FileName(), UserFolder()));
    ASSERT_TRUE(SavePresetTable(GetFutureTable(), FuturePreset::FileName(), UserFolder()));
    ASSERT_TRUE(SavePresetTable(GetConvertibleBondTable(), ConvertibleBondPreset::FileName(), UserFolder()));
    const std::string path = UserFolder() + StockPreset::FileName();
    std::string copy = TempFolder::Read(path);
    const size_t row = copy.find("\t5746\t");
    ASSERT_NE(row, std::string::npos);
    copy.resize(copy.rfind('\n', row) + 1);
    m_folder.Write(StockPreset::FileName(), copy);
    const auto groups = [](const char* numbers) {
        std::string list;
        const TextSplitter pieces(numbers, ',');
        for (const std::string& number : pieces.Pieces())
            list += (list.empty() ? "" : ",") + std::string(R"({"stock_no":")") + number + "\"}";
        return R"({"pool":[{"name":"A","id":"g1","stockList":[)" + list + R"(],"sort":"1"}]})";
    };
    const std::string master = R"({"Data":[["5746","信隆控股","17","金融保險","1701","保險","5","6","",""]]})";
    struct Case {
        const char* what;
        const char* numbers;
        bool groupsFirst; // the groups are in before the table is decided on
        bool fetch;
    };
    const Case cases[] = {
        { "groups in first, a stock missing", "2330,5746", true, true },
        { "groups after the table was taken, a stock missing", "2330,5746", false, true },
        { "groups in first, every stock there", "2330,2317", true, false },
        { "groups after the table was taken, every stock there", "2330,2317", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_profile.LastUpdateTime = "2025/03/12 09:10:00";
        PreferRefreshedPresetTables(m_profile, UserFolder());
        ASSERT_EQ(m_profile.LastUpdateTime, "2025/03/12 09:10:00") << "the cut copy passes the load's check";
        ASSERT_EQ(Stock("5746"), nullptr);
        GameCenter hub(nullptr, &m_connection);
        hub.marketDataToken.Set("tk");
        hub.loginState.Set(2);
        if (c.groupsFirst)
            hub.LoadStockGroupsFromPoolJson(groups(c.numbers));
        EXPECT_TRUE(hub.RequestStockMasterList({}));
        if (!c.groupsFirst) {
            EXPECT_EQ(NextPath(), "");
            EXPECT_TRUE(hub.masterListApplied.Get());
            hub.LoadStockGroupsFromPoolJson(groups(c.numbers));
        }
        if (!c.fetch) {
            EXPECT_EQ(NextPath(), "");
            EXPECT_TRUE(hub.masterListApplied.Get());
            continue;
        }
        ASSERT_EQ(NextPath(), "api/data/BU25-14693b");
        // The start goes on with the table it has, whatever the repair's reply takes.
        EXPECT_TRUE(hub.masterListApplied.Get());
        EXPECT_EQ(hub.loginState.Get(), 3);
        m_connection.Answer(*m_last, master);
        EXPECT_NE(Stock("5746"), nullptr);
        EXPECT_TRUE(hub.masterListApplied.Get());
        EXPECT_EQ(hub.loginState.Get(), 3);
        EXPECT_EQ(NextPath(), "api/data/BU25-15023b");
        // A stock the master list itself lacks is not fetched again and again.
        hub.LoadStockGroupsFromPoolJson(groups("2330,5746,0000"));
        EXPECT_TRUE(hub.RequestStockMasterList({}));
        EXPECT_EQ(NextPath(), "");
        EXPECT_TRUE(hub.masterListApplied.Get());
    }
}

TEST_F(ReferenceLists, ARepairFetchThatFailsLeavesTheTableInUseAndIsSentAgainAtTheNextCheck)
{
    // Today's table, whole but for a stock one of the member's groups names (delisted, say).
    m_profile.LastUpdateTime = "2025/03/12 09:10:00";
    ASSERT_EQ(Stock("9998"), nullptr);
    const std::string groups = R"({"pool":[{"name":"A","id":"g1","stockList":[{"stock_no":"2330"},{"stock_no":"9998"}],"sort":"1"}]})";
    struct Case {
        const char* what;
        bool groupsFirst; // at login, before the table is decided on; else in the session
        const char* body;
        int status;
    };
    const Case cases[] = {
        { "at login, the service fails", true, "busy", 500 },
        { "at login, a reply that does not read", true, "<html>", 200 },
        { "in the session, the service fails", false, "busy", 503 },
        { "in the session, a reply that does not read", false, R"({"Data":)", 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = GetStockTable().Count();
        GameCenter hub(nullptr, &m_connection);
        hub.marketDataToken.Set("tk");
        hub.loginState.Set(2);
        if (c.groupsFirst)
            hub.LoadStockGroupsFromPoolJson(groups);
        EXPECT_TRUE(hub.RequestStockMasterList({}));
        if (!c.groupsFirst) {
            ASSERT_EQ(NextPath(), "");
            ASSERT_EQ(hub.loginState.Get(), 3);
            hub.LoadStockGroupsFromPoolJson(groups);
        }
        ASSERT_EQ(NextPath(), "api/data/BU25-14693b");
        m_connection.Answer(*m_last, c.body, c.status);
        EXPECT_TRUE(Posted().empty()) << "no failed master list to log out on";
        EXPECT_EQ(hub.loginState.Get(), 3) << "the login goes on with the table in use";
        EXPECT_TRUE(hub.masterListApplied.Get());
        EXPECT_EQ(GetStockTable().Count(), count);
        EXPECT_NE(Stock("2330"), nullptr);
        EXPECT_EQ(NextPath(), "");

        // The minute's check asks again, and once the service answers the stock is there.
        EXPECT_TRUE(hub.RequestStockMasterList({}));
        ASSERT_EQ(NextPath(), "api/data/BU25-14693b");
        EXPECT_TRUE(hub.masterListApplied.Get());
        m_connection.Answer(*m_last, R"({"Data":[["9998","復牌","17","金融保險","1701","保險","5","6","",""]]})");
        EXPECT_NE(Stock("9998"), nullptr);
        EXPECT_EQ(NextPath(), "api/data/BU25-15023b");
        EXPECT_EQ(Posted(), (Messages { { EventStockMasterListReady, 0, 0, kWindow, "" } }));
        GetStockTable().Remove(Stock("9998"));

        // Once answered, neither the minute's check nor groups coming in again fetch it again.
        EXPECT_TRUE(hub.RequestStockMasterList({}));
        hub.LoadStockGroupsFromPoolJson(groups);
        EXPECT_EQ(NextPath(), "");
        EXPECT_TRUE(hub.masterListApplied.Get());
        EXPECT_TRUE(Posted().empty());
    }
    // A table that is not today's is no repair: its failure is the master list's as before.
    m_profile.LastUpdateTime = "2025/03/11 15:00:00";
    GameCenter hub(nullptr, &m_connection);
    hub.marketDataToken.Set("tk");
    hub.loginState.Set(2);
    hub.LoadStockGroupsFromPoolJson(groups);
    EXPECT_TRUE(hub.RequestStockMasterList({}));
    ASSERT_EQ(NextPath(), "api/data/BU25-14693b");
    m_connection.Answer(*m_last, "busy", 500);
    EXPECT_EQ(Posted(), (Messages { { EventStockMasterListReady, 500, 0, kWindow, "" } }));
    EXPECT_EQ(hub.loginState.Get(), 2);
    EXPECT_FALSE(hub.masterListApplied.Get());
}

// A session open before 08:35 fetches the table at 08:35 and 08:55. A failed fetch keeps the table
// the session runs with, tells nobody but the log, and the next minute's check asks again.
TEST_F(ReferenceLists, ARefreshThatFailsInTheSessionKeepsTheTableAndIsAskedAgain)
{
    m_profile.LastUpdateTime = "2025/03/12 08:10:00";
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 8, 20, 0));
    ASSERT_TRUE(m_hub.RequestStockMasterList({}));
    ASSERT_EQ(NextPath(), "");
    ASSERT_EQ(m_hub.loginState.Get(), 3);
    const int count = GetStockTable().Count();
    const std::string name = Stock("2330")->Name;
    const struct {
        const char* what;
        int hour, minute;
        const char* body;
        int status;
    } cases[] = {
        { "08:35, the service fails", 8, 35, "busy", 503 },
        { "08:36, a reply that does not read", 8, 36, "<html>", 200 },
        { "08:55, the service fails", 8, 55, "busy", 500 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, c.hour, c.minute, 10));
        ASSERT_TRUE(m_hub.RequestStockMasterList({}));
        ASSERT_EQ(NextPath(), "api/data/BU25-14693b");
        m_connection.Answer(*m_last, c.body, c.status);
        EXPECT_TRUE(Posted().empty()) << "no failed master list to log out on";
        EXPECT_EQ(m_hub.loginState.Get(), 3);
        EXPECT_TRUE(m_hub.masterListApplied.Get());
        EXPECT_EQ(GetStockTable().Count(), count);
        EXPECT_EQ(Stock("2330")->Name, name);
        EXPECT_EQ(NextPath(), "");
    }
    // The service back: the next check's fetch refreshes the table as a fresh start's would.
    TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 8, 56, 10));
    ASSERT_TRUE(m_hub.RequestStockMasterList({}));
    ASSERT_EQ(NextPath(), "api/data/BU25-14693b");
    m_connection.Answer(*m_last, R"({"Data":[["2330","新名","24","半導體","C1","電子","1000","999","",""]]})");
    EXPECT_EQ(Stock("2330")->Name, "新名");
    EXPECT_EQ(Posted(), (Messages { { EventStockMasterListReady, 0, 0, kWindow, "" } }));
}

TEST_F(ReferenceLists, AFailedMasterListChangesNothingAndAnEmptyTableIsNoStart)
{
    ASSERT_TRUE(m_hub.RequestStockMasterList({}));
    NextPath();
    m_connection.Answer(*m_last, "not found", 404);
    EXPECT_EQ(m_hub.loginState.Get(), 2);
    EXPECT_FALSE(m_hub.masterListApplied.Get());
    EXPECT_EQ(NextPath(), "");
    EXPECT_EQ(Posted(), (Messages { { EventStockMasterListReady, 404, 0, kWindow, "" } }));

    GetStockTable().Clear();
    for (const char* body : { "", R"({"Data":[]})" }) {
        ASSERT_TRUE(m_hub.RequestStockMasterList({}));
        NextPath();
        m_connection.Answer(*m_last, body, body[0] ? 200 : 500);
        EXPECT_EQ(Posted().back(), (RecordedUiMessage { EventStockMasterListReady, -1, 0, kWindow, "" })) << body;
        NextPath();
    }
}

TEST_F(ReferenceLists, ListingMarketsKeepTheirTextAndArmTheChainTimers)
{
    ASSERT_TRUE(m_hub.RequestStockMarkets(false, {}));
    ASSERT_EQ(NextPath(), "api/data/BU25-15023b");
    EXPECT_EQ(m_last->headers, "Authorization:Bearer tk");
    const std::string body = R"({"Data":[{"stockNo":"2330","stockName":"台積電","isListed":"1"}]})";
    m_connection.Answer(*m_last, body);
    EXPECT_EQ(m_hub.stockMarketsText.Get(), body);
    EXPECT_FLOAT_EQ(m_hub.stockFuturesCountdown.Get(), 0.05f);
    EXPECT_FLOAT_EQ(m_hub.etfListCountdown.Get(), 0.1f);
    EXPECT_FLOAT_EQ(m_hub.brokerIdsCountdown.Get(), 0.2f);
    EXPECT_FLOAT_EQ(m_hub.convertibleBondsCountdown.Get(), 0);
    EXPECT_EQ(Posted(), (Messages { { EventStockMarketsReady, 0, 0, kWindow, "" } }));

    m_hub.stockFuturesCountdown.Set(0);
    m_hub.etfListCountdown.Set(0);
    m_hub.brokerIdsCountdown.Set(0);
    ASSERT_TRUE(m_hub.RequestStockMarkets(false, {}));
    NextPath();
    m_connection.Answer(*m_last, "{broken", 200);
    EXPECT_EQ(m_hub.stockMarketsText.Get(), body);
    EXPECT_FLOAT_EQ(m_hub.etfListCountdown.Get(), 0);
    EXPECT_EQ(Posted(), (Messages { { EventStockMarketsReady, 9049, 0, kWindow, "" } }));
}

// Each list is sent on by the reply before it, on the worker, while the main loop draws whichever
// window: every list of the chain answers the window that asked for the first, whose main frame
// applies them (a detached window has none, and its hub holds other texts).
TEST_F(ReferenceLists, TheFlagListsFollowOneAnotherUpToTheValuations)
{
    ASSERT_TRUE(m_hub.RequestStockFuturesList(false, {}));
    ASSERT_EQ(NextPath(), "api/data/E4-13028b");
    constexpr int kDetachedWindow = 9;
    SetCurrentUiWindowId(kDetachedWindow);
    m_connection.Answer(*m_last, R"({"Data":[]})");
    struct Step {
        const char* path;
        int event;
        int sub;
        HubValue<std::string>* text;
    };
    const Step steps[] = {
        { "api/data/BU1-12734b", EventDisposalStocksReady, 1, &m_hub.disposalStocksText },
        { "api/data/BU1-12995b", EventInSplitStocksReady, 2, &m_hub.inSplitStocksText },
        { "api/data/BU1-12735b", EventFullDeliveryStocksReady, 4, &m_hub.fullDeliveryStocksText },
        { "api/data/BU1-13277b", EventSuspendedStocksReady, 8, &m_hub.suspendedStocksText },
        { "api/data/D6-12981b", EventAttentionStocksReady, 16, &m_hub.attentionStocksText },
        { "api/data/BU1-14955b", EventDayTradingForbiddenStocksReady, 0, &m_hub.dayTradingForbiddenText },
    };
    EXPECT_EQ(Posted(), (Messages { { EventStockFuturesListReady, 0, 0, kWindow, "" } }));
    for (const Step& step : steps) {
        ASSERT_EQ(NextPath(), step.path);
        EXPECT_EQ(m_last->tag, "");
        // Each reply comes while another window's frame runs (a detached chart): the lists the
        // chain sends from its replies still answer the window that began it.
        SetCurrentUiWindowId(kWindow + 1);
        const std::string body = std::string(R"({"Data":[{"stockNo":"2330","list":")") + step.path + "\"}]}";
        m_connection.Answer(*m_last, body);
        EXPECT_EQ(step.text->Get(), body);
        EXPECT_EQ(Posted(), (Messages { { step.event, 0, step.sub, kWindow, "" } })) << step.path;
    }
    ASSERT_EQ(NextPath(), "api/data/BU1-10009b");
    EXPECT_EQ(m_last->windowId, kWindow);
    EXPECT_EQ(m_busyShown, 1); // only the valuations show the busy notice
}

TEST_F(ReferenceLists, AFailedFlagListStopsTheChainAndKeepsTheLaterTexts)
{
    m_hub.fullDeliveryStocksText.Set("earlier");
    ASSERT_TRUE(m_hub.RequestDisposalStocks(false, {}));
    NextPath();
    m_connection.Answer(*m_last, R"({"Data":[]})");
    ASSERT_EQ(NextPath(), "api/data/BU1-12995b");
    m_connection.Answer(*m_last, "", 401);
    EXPECT_EQ(NextPath(), "");
    EXPECT_EQ(m_hub.fullDeliveryStocksText.Get(), "earlier");
    EXPECT_EQ(Posted(), (Messages { { EventDisposalStocksReady, 0, 1, kWindow, "" }, { EventInSplitStocksReady, 401, 2, kWindow, "" } }));

    // With the token gone, the chain stops silently.
    m_hub.marketDataToken.Set({});
    EXPECT_FALSE(m_hub.RequestDisposalStocks(false, {}));
    EXPECT_TRUE(m_messages.Take().empty());
}

TEST_F(ReferenceLists, ValuationsKeepTheBodyAsReceivedAndArmTheBondTimer)
{
    ASSERT_TRUE(m_hub.RequestStockValuations("2330", false, {}));
    EXPECT_EQ(NextPath(), "api/data/BU1-10009b/2330");
    ASSERT_TRUE(m_hub.RequestStockValuations({}, true, {}));
    EXPECT_EQ(NextPath(), "api/data/BU1-10009b");
    m_connection.Answer(*m_last, R"([["2330","x","d","15.2","2.1","p","30.5"]])");
    EXPECT_EQ(m_hub.stockValuationsText.Get(), R"([["2330","x","d","15.2","2.1","p","30.5"]])");
    EXPECT_FLOAT_EQ(m_hub.convertibleBondsCountdown.Get(), 0.15f);
    EXPECT_EQ(Posted(), (Messages { { EventStockValuationsReady, 0, 0, kWindow, "" } }));

    m_hub.convertibleBondsCountdown.Set(0);
    ASSERT_TRUE(m_hub.RequestStockValuations({}, true, {}));
    NextPath();
    m_connection.Answer(*m_last, "", 502);
    EXPECT_FLOAT_EQ(m_hub.convertibleBondsCountdown.Get(), 0);
    EXPECT_EQ(Posted(), (Messages { { EventStockValuationsReady, 9050, 0, kWindow, "" } }));
}

// A bond table row of 34 columns whose column i holds "<id>-<i>", with the id first.
std::string BondRow(const std::string& id)
{
    std::string row = "[\"" + id + "\"";
    for (int i = 1; i < 34; ++i)
        row += ",\"" + std::to_string(i) + "\"";
    return row + "]";
}

TEST_F(ReferenceLists, BondsAreCompletedByTheirSupplementBeforeTheyAreAnnounced)
{
    ASSERT_TRUE(m_hub.RequestConvertibleBonds("MainFrameUI", false));
    ASSERT_EQ(NextPath(), "api/data/BU1-10037b");
    SetCurrentUiWindowId(kWindow + 1); // a detached window's frame ran last
    m_connection.Answer(*m_last, "{\"Data\":[" + BondRow("24201") + "," + BondRow("23301") + "]}");
    SetCurrentUiWindowId(kWindow);
    ASSERT_EQ(m_hub.convertibleBondList.Count(), 2);
    EXPECT_TRUE(Posted().empty());
    ASSERT_EQ(NextPath(), "api/data/BU1-14399b");
    EXPECT_EQ(m_last->tag, "MainFrameUI");
    // The supplement was sent from the table's reply: its answer goes to the table's window, which
    // applies the bonds, whichever window was current meanwhile.
    EXPECT_EQ(m_last->windowId, kWindow);

    std::string supplement = R"({"Data":[["99999","","","","","","","2030/01/01","","","101","102","","","","5000"],)";
    supplement += R"(["24201","","","","","","","2029/01/01","","","100","21.5","","","","4000","","","88.5","","7"],)";
    supplement += R"(["24201","","","","","","","2029/06/30","","","100","22","","","","4100","","","88.5","","7"]]})";
    m_connection.Answer(*m_last, supplement);
    RefPtr<GameCenter::ConvertibleBond> bond = m_hub.convertibleBondList.FindByKey("24201");
    ASSERT_TRUE(bond);
    EXPECT_EQ(bond->expiryDate14399, "2029/06/30"); // the later row wins
    EXPECT_EQ(bond->conversionShares, 4100);
    EXPECT_FLOAT_EQ(bond->refPrice14399, 88.5f);
    EXPECT_EQ(m_hub.convertibleBondList.FindByKey("23301")->conversionShares, 0);
    EXPECT_EQ(m_hub.convertibleBondList.Count(), 2);
    EXPECT_EQ(Posted(), (Messages { { EventConvertibleBondsReady, 0, 0, kWindow, "" } }));

    // A failed table keeps the bonds and says so; an empty one still asks for the supplement.
    ASSERT_TRUE(m_hub.RequestConvertibleBonds({}, false));
    NextPath();
    m_connection.Answer(*m_last, "", 502);
    EXPECT_EQ(m_hub.convertibleBondList.Count(), 2);
    EXPECT_EQ(Posted(), (Messages { { EventConvertibleBondsReady, 9046, 0, kWindow, "" } }));
    ASSERT_TRUE(m_hub.RequestConvertibleBonds({}, false));
    NextPath();
    m_connection.Answer(*m_last, "{\"result\":\"0\"}");
    EXPECT_EQ(m_hub.convertibleBondList.Count(), 0);
    EXPECT_EQ(NextPath(), "api/data/BU1-14399b");
    EXPECT_TRUE(Posted().empty());

    ASSERT_TRUE(m_hub.RequestConvertibleBondData({}, {}, false));
    EXPECT_EQ(NextPath(), "api/data/BU1-10042a//999");
}

// The ETF list and the bond table come once a day: a failed reply (or a failed bond supplement,
// without which the table is not applied) is asked again at the pace of every refused reply (1 s,
// doubling), instead of leaving yesterday's table for the day; a list received starts the pace over.
TEST_F(ReferenceLists, AFailedEtfListOrBondTableIsAskedAgainAfterGrowingPauses)
{
    struct Case {
        const char* name;
        std::function<bool()> ask;
        std::vector<std::string> goodReplies; // the paths answered in turn until the list stands
        HubValue<float>* countdown;
    };
    const Case cases[] = {
        { "ETF list", [&] { return m_hub.RequestEtfList(false, {}); }, { R"({"Data":[]})" }, &m_hub.etfListCountdown },
        { "bond table", [&] { return m_hub.RequestConvertibleBonds({}, false); },
            { "{\"Data\":[" + BondRow("24201") + "]}", R"({"Data":[]})" }, &m_hub.convertibleBondsCountdown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const float pause : { 1.0f, 2.0f, 4.0f }) {
            ASSERT_TRUE(c.ask());
            ASSERT_NE(NextPath(), "");
            m_connection.Answer(*m_last, "", 502);
            EXPECT_FLOAT_EQ(c.countdown->Get(), pause);
            c.countdown->Set(0);
        }
        // The bond table received with a failed supplement is asked again as well.
        if (c.goodReplies.size() > 1) {
            ASSERT_TRUE(c.ask());
            NextPath();
            m_connection.Answer(*m_last, c.goodReplies[0]);
            ASSERT_EQ(NextPath(), "api/data/BU1-14399b");
            m_connection.Answer(*m_last, "", 502);
            EXPECT_FLOAT_EQ(c.countdown->Get(), 8.0f) << "the supplement's failure";
            c.countdown->Set(0);
        }
        ASSERT_TRUE(c.ask());
        for (const std::string& reply : c.goodReplies) {
            ASSERT_NE(NextPath(), "");
            m_connection.Answer(*m_last, reply);
        }
        EXPECT_FLOAT_EQ(c.countdown->Get(), 0) << "received: not asked again";
        ASSERT_TRUE(c.ask());
        NextPath();
        m_connection.Answer(*m_last, "", 502);
        EXPECT_FLOAT_EQ(c.countdown->Get(), RetryPause::kFirst) << "the pace starts over";
        Posted();
    }
}

TEST_F(ReferenceLists, TheHoldingsOf0050StopAtAShortRow)
{
    ASSERT_TRUE(m_hub.RequestEtf0050Holdings(false, "MarketUI"));
    ASSERT_EQ(NextPath(), "api/data/BU1-10010a/0050/1");
    m_connection.Answer(*m_last, R"({"Data":[["d","0050","2330"],["d","0050","2317"],["d","0050"],["d","0050","2454"]]})");
    EXPECT_EQ(m_hub.etf0050Holdings.Get(), (std::vector<std::string> { "2330", "2317" }));
    EXPECT_EQ(Posted(), (Messages { { EventEtf0050HoldingsReady, 0, 0, kWindow, "" } }));
}

// The fund always holds its constituents: a 200 that lists none leaves the holdings held and is
// refused, so that the screen asks again instead of standing without its strip.
TEST_F(ReferenceLists, AHoldingsReplyWithoutAConstituentKeepsTheHeldOnesAndIsRefused)
{
    for (const char* body : { "", R"({"result":9001,"message":"busy"})", R"({"Data":[]})", R"({"Data":[["d","0050"]]})" }) {
        SCOPED_TRACE(body);
        m_hub.etf0050Holdings.Set({ "2330", "2317" });
        ASSERT_TRUE(m_hub.RequestEtf0050Holdings(false, "MarketUI"));
        NextPath();
        m_connection.Answer(*m_last, body);
        EXPECT_EQ(m_hub.etf0050Holdings.Get(), (std::vector<std::string> { "2330", "2317" }));
        const Messages posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].id, EventEtf0050HoldingsReady);
        EXPECT_NE(posted[0].a, 0) << "refused";
    }
}

} // namespace
