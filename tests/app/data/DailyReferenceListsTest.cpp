// The daily reference lists written into the preset tables: each list's columns and reset, the saved
// copies and the profile's update time, and a list that does not parse leaving everything as it was.
#include "data/ConvertibleBondPreset.h"
#include "data/ConvertibleBondRecords.h"
#include "data/DailyReferenceLists.h"
#include "data/DataHubEvents.h"
#include "data/EtfPreset.h"
#include "data/FuturePreset.h"
#include "data/GameCenter.h"
#include "data/StockPreset.h"
#include "shell/Settings.h"
#include "shell/UserProfile.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/support/FailingFileSystem.h"

#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// 2025-03-12 10:30 in Taiwan.
constexpr int64_t kNow = 1741746600;
const char* const kUnparsable = "<html>busy</html>";

class DailyLists : public ShippedTablesFixture {
protected:
    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        TaiwanClock::Freeze(kNow);
        m_profile.Load(UserFolder() + "user_profile.xml");
        m_profile.LastUpdateTime = "2025/03/11 09:00:00";
    }
    void TearDown() override
    {
        TaiwanClock::UseSystemClock();
        ShippedTablesFixture::TearDown();
    }

    static StockPreset* Stock(const std::string& number)
    {
        return dynamic_cast<StockPreset*>(GetStockTable().FindByKey(number));
    }

    bool Saved(const char* name) const { return std::filesystem::exists(UserFolder() + name); }

    UserProfile m_profile { UserFolder() };
};

TEST_F(DailyLists, ListingMarketsSetTheMarketColumnsAndAddNewStocks)
{
    Stock("2317")->IsListed = 1;
    const std::string oldClass = Stock("2303")->Class;
    ASSERT_TRUE(DailyReferenceLists::ApplyStockMarkets(
        R"({"Data":[{"stockNo":"2330","stockName":"n","updateTime":"2025/03/12","isListed":"2","isEtf":"0"},)"
        R"({"stockNo":"2303","stockName":"n","updateTime":"2025/03/12","isListed":"5","isEtf":"1"},)"
        R"(["9998","新上市","2025/03/12","4","0"],["9997","新興","2025/03/12","7","0"]]})"));
    EXPECT_EQ(Stock("2330")->Class, "OTC");
    EXPECT_EQ(Stock("2330")->IsListed, 2);
    EXPECT_EQ(Stock("2330")->UpdateTime, "2025/03/12");
    EXPECT_EQ(Stock("2303")->Class, oldClass);
    EXPECT_EQ(Stock("2303")->IsETF, 1);
    EXPECT_EQ(Stock("2317")->IsListed, 0); // not in the list
    ASSERT_NE(Stock("9998"), nullptr);
    EXPECT_EQ(Stock("9998")->Name, "新上市");
    EXPECT_EQ(Stock("9998")->Class, "TIB");
    EXPECT_EQ(Stock("9997")->Class, "");

    Stock("2317")->IsListed = 1;
    EXPECT_FALSE(DailyReferenceLists::ApplyStockMarkets(kUnparsable));
    EXPECT_EQ(Stock("2317")->IsListed, 1);
}

TEST_F(DailyLists, EtfReturnsAreWrittenForListedStocksAndSaved)
{
    std::string returns;
    for (int i = 2; i <= 15; ++i)
        returns += ",\"" + std::to_string(i) + "\"";
    const std::string body = "{\"Data\":[[\"0050\",\"x\"" + returns + ",\"1.5\",\"2\",\"3\",\"4\",\"5.25\"],"
        + "[\"2330\",\"x\"" + returns + ",\"9\",\"9\",\"9\",\"9\",\"9\"],"
        + "[\"8888\",\"x\"" + returns + ",\"7\",\"7\",\"7\",\"7\",\"7\"]]}";
    auto* tsmcEtf = dynamic_cast<EtfPreset*>(GetEtfTable().FindByKey("2330"));
    ASSERT_EQ(tsmcEtf, nullptr);
    ASSERT_TRUE(DailyReferenceLists::ApplyEtfList(body, UserFolder()));
    auto* etf = dynamic_cast<EtfPreset*>(GetEtfTable().FindByKey("0050"));
    ASSERT_NE(etf, nullptr);
    EXPECT_FLOAT_EQ(etf->Daily, 1.5f);
    EXPECT_FLOAT_EQ(etf->Annual, 5.25f);
    tsmcEtf = dynamic_cast<EtfPreset*>(GetEtfTable().FindByKey("2330"));
    ASSERT_NE(tsmcEtf, nullptr); // a stock of the table gets a row with the stock's name
    EXPECT_EQ(tsmcEtf->Name, Stock("2330")->Name);
    EXPECT_EQ(GetEtfTable().FindByKey("8888"), nullptr);
    EXPECT_TRUE(Saved("etf.txt"));

    std::filesystem::remove(UserFolder() + "etf.txt");
    EXPECT_FALSE(DailyReferenceLists::ApplyEtfList(kUnparsable, UserFolder()));
    EXPECT_FALSE(Saved("etf.txt"));
}

TEST_F(DailyLists, StockFuturesMarkTheirStocksButMiniContractsDoNot)
{
    Stock("2303")->CommodityCode = "OLD";
    ASSERT_TRUE(DailyReferenceLists::ApplyStockFuturesList(
        R"({"Data":[{"commodityCode":"CDF","stockNo":"2330","stockName":"n","futureName":"台積電期貨"},)"
        R"({"commodityCode":"QFF","stockNo":"2317","stockName":"n","futureName":"小型光食期貨"},)"
        R"({"commodityCode":"ZZF","stockNo":"0000","stockName":"n","futureName":"無股期貨"}]})",
        UserFolder()));
    EXPECT_EQ(Stock("2330")->CommodityCode, "CDF");
    EXPECT_EQ(Stock("2330")->FutureName, "台積電期貨");
    EXPECT_EQ(Stock("2317")->CommodityCode, "");
    EXPECT_EQ(Stock("2303")->CommodityCode, "");
    auto* mini = dynamic_cast<FuturePreset*>(GetFutureTable().FindByKey("QFF"));
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->StockNo, "2317");
    EXPECT_NE(GetFutureTable().FindByKey("ZZF"), nullptr);
    EXPECT_TRUE(Saved("future.txt"));
}

TEST_F(DailyLists, FlagListsSetOneFlagAndTheInSplitListReadsItsFifthMember)
{
    Stock("2317")->InDisposal = 1;
    ASSERT_TRUE(DailyReferenceLists::ApplyDailyFlagList(R"({"Data":[{"stockNo":"2330"},{"stockNo":"4444"}]})",
        EventDisposalStocksReady));
    EXPECT_EQ(Stock("2330")->InDisposal, 1);
    EXPECT_EQ(Stock("2317")->InDisposal, 0);
    EXPECT_EQ(Stock("2330")->InSplit, 0);

    ASSERT_TRUE(DailyReferenceLists::ApplyDailyFlagList(
        R"({"Data":[["2330","n","a","b","1"],["2317","n","a","b","0"],["2303","n"]]})", EventInSplitStocksReady));
    EXPECT_EQ(Stock("2330")->InSplit, 1);
    EXPECT_EQ(Stock("2317")->InSplit, 0);
    EXPECT_EQ(Stock("2303")->InSplit, 0);

    struct Case {
        int event;
        int32_t StockPreset::*flag;
    };
    const Case cases[] = {
        { EventFullDeliveryStocksReady, &StockPreset::FullDelivery },
        { EventSuspendedStocksReady, &StockPreset::StopTrading },
        { EventAttentionStocksReady, &StockPreset::InAttention },
        { EventDayTradingForbiddenStocksReady, &StockPreset::DayTradingForbidden },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DailyReferenceLists::ApplyDailyFlagList(R"({"Data":[["2303"]]})", c.event));
        EXPECT_EQ(Stock("2303")->*c.flag, 1) << c.event;
        EXPECT_EQ(Stock("2330")->*c.flag, 0) << c.event;
        // A list that does not parse keeps the flags.
        EXPECT_FALSE(DailyReferenceLists::ApplyDailyFlagList(kUnparsable, c.event));
        EXPECT_EQ(Stock("2303")->*c.flag, 1) << c.event;
    }
}

TEST_F(DailyLists, ValuationsAreSavedAndStampTheProfileUnlessTheyDoNotParse)
{
    Stock("2317")->EPS = 3;
    EXPECT_FALSE(DailyReferenceLists::ApplyStockValuations(kUnparsable, m_profile));
    EXPECT_FLOAT_EQ(Stock("2317")->EPS, 3);
    EXPECT_FALSE(Saved("stock.txt"));
    EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/11 09:00:00");

    ASSERT_TRUE(DailyReferenceLists::ApplyStockValuations(
        R"({"Data":[{"stockNo":"2330","n":"x","d":"d","per":"15.5","yield":"2.25","pbr":"3","eps":"30.1"}]})",
        m_profile));
    EXPECT_FLOAT_EQ(Stock("2330")->PER, 15.5f);
    EXPECT_FLOAT_EQ(Stock("2330")->YIELD, 2.25f);
    EXPECT_FLOAT_EQ(Stock("2330")->EPS, 30.1f);
    EXPECT_FLOAT_EQ(Stock("2317")->EPS, 0);
    EXPECT_TRUE(Saved("stock.txt"));
    EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/12 10:30:00");
    // The profile itself was saved with it.
    EXPECT_NE(TempFolder::Read(UserFolder() + "user_profile.xml").find("2025/03/12 10:30:00"), std::string::npos);
}

TEST_F(DailyLists, ATableThatCannotBeSavedLeavesTheOldCopyAndTheStamp)
{
    using Fault = FailingFileSystem::Fault;
    const std::string old = "what the last refresh saved";
    for (const Fault fault : { Fault::Create, Fault::Write, Fault::Close, Fault::Rename }) {
        SCOPED_TRACE(FailingFileSystem::Name(fault));
        m_folder.Write("stock.txt", old);
        {
            FailingFileSystem failing(fault);
            ASSERT_TRUE(DailyReferenceLists::ApplyStockValuations(
                R"({"Data":[{"stockNo":"2330","n":"x","d":"d","per":"15.5","yield":"2.25","pbr":"3","eps":"30.1"}]})",
                m_profile));
        }
        EXPECT_EQ(TempFolder::Read(UserFolder() + "stock.txt"), old);
        EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/11 09:00:00");
        EXPECT_EQ(FailingFileSystem::FilesIn(m_folder.Path()), std::vector<std::string> { "stock.txt" });
    }
}

class DailyBonds : public DailyLists {
protected:
    void AddBond(const char* id, const char* stock, const char* receive, const char* expiry)
    {
        auto* bond = new GameCenter::ConvertibleBond;
        bond->cbId = id;
        bond->stockId = stock;
        bond->receiveDate = receive;
        bond->expiryDate = expiry;
        m_hub.convertibleBondList.PushBack(bond);
    }

    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

// A reply of no row to a list of every stock is no list: applied, it would unlist every stock (no
// search or stock page finds one), drop every stock future or zero every valuation, and be saved
// as today's tables. A flag list may be empty.
TEST_F(DailyLists, AListOfEveryStockWithoutARowChangesNothing)
{
    for (const char* empty : { "{}", R"({"Data":[]})", R"({"message":"busy"})" }) {
        Stock("2330")->IsListed = 1;
        Stock("2330")->CommodityCode = "CDF";
        Stock("2330")->EPS = 30;
        EXPECT_FALSE(DailyReferenceLists::ApplyStockMarkets(empty)) << empty;
        EXPECT_FALSE(DailyReferenceLists::ApplyStockFuturesList(empty, UserFolder())) << empty;
        EXPECT_FALSE(DailyReferenceLists::ApplyStockValuations(empty, m_profile)) << empty;
        EXPECT_EQ(Stock("2330")->IsListed, 1) << empty;
        EXPECT_EQ(Stock("2330")->CommodityCode, "CDF") << empty;
        EXPECT_FLOAT_EQ(Stock("2330")->EPS, 30) << empty;
        EXPECT_FALSE(Saved("future.txt")) << empty;
        EXPECT_FALSE(Saved("stock.txt")) << empty;
        EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/11 09:00:00") << empty;
    }
    Stock("2330")->StopTrading = 1;
    EXPECT_TRUE(DailyReferenceLists::ApplyDailyFlagList(R"({"Data":[]})", EventSuspendedStocksReady));
    EXPECT_EQ(Stock("2330")->StopTrading, 0);
}

TEST_F(DailyBonds, EachStockPointsAtItsLatestUnexpiredBond)
{
    // Without bonds nothing changes: the shipped table and links stay.
    const int shipped = GetConvertibleBondTable().Count();
    ASSERT_GT(shipped, 0);
    EXPECT_FALSE(DailyReferenceLists::ApplyConvertibleBonds(m_hub, m_profile));
    EXPECT_EQ(GetConvertibleBondTable().Count(), shipped);
    EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/11 09:00:00");

    AddBond("23301", "2330", "2024/01/10", "2029/01/10");
    AddBond("23302", "2330", "2024/06/01", "2029/06/01");
    AddBond("23303", "2330", "2025/01/01", "2025/03/01"); // latest, but expired
    AddBond("23171", "2317", "2024/05/05", "");
    AddBond("23172", "2317", "2024/05/05", "2030/01/01"); // same date: the greater id
    AddBond("99991", "9999", "2024/05/05", "2030/01/01");
    ASSERT_TRUE(DailyReferenceLists::ApplyConvertibleBonds(m_hub, m_profile));
    EXPECT_EQ(GetConvertibleBondTable().Count(), 6);
    EXPECT_NE(GetConvertibleBondTable().FindByKey("23303"), nullptr);
    EXPECT_EQ(Stock("2330")->ConvertibleBonds, "23302");
    EXPECT_EQ(Stock("2330")->CB_ReceiveDate, "2024/06/01");
    EXPECT_EQ(Stock("2317")->ConvertibleBonds, "23172");
    EXPECT_EQ(Stock("2303")->ConvertibleBonds, "");
    EXPECT_TRUE(Saved("stock.txt"));
    EXPECT_TRUE(Saved("convertible.txt"));
    EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/12 10:30:00");
}

TEST_F(DailyBonds, ABondTableThatCannotBeSavedLeavesTheStamp)
{
    AddBond("23301", "2330", "2024/01/10", "2029/01/10");
    m_folder.Write("convertible.txt", "what the last refresh saved");
    {
        FailingFileSystem failing(FailingFileSystem::Fault::Rename);
        ASSERT_TRUE(DailyReferenceLists::ApplyConvertibleBonds(m_hub, m_profile));
    }
    EXPECT_EQ(TempFolder::Read(UserFolder() + "convertible.txt"), "what the last refresh saved");
    EXPECT_FALSE(Saved("stock.txt"));
    EXPECT_EQ(m_profile.LastUpdateTime, "2025/03/11 09:00:00");
}

TEST_F(DailyBonds, TheFrameAppliesSuccessAsksForATokenOn401AndIgnoresOtherFailures)
{
    Settings::Instance().Set("service.tuk.base", "https://tuk.test/tuk2-api/");
    m_hub.disposalStocksText.Set(R"({"Data":[["2317"]]})");
    EXPECT_FALSE(DailyReferenceLists::OnHubEvent(m_hub, EventDisposalStocksReady, 9050, "MainFrameUI"));
    EXPECT_EQ(Stock("2317")->InDisposal, 0);
    EXPECT_TRUE(m_connection.sent.empty());

    m_hub.marketDataToken.Set("refused");
    EXPECT_FALSE(DailyReferenceLists::OnHubEvent(m_hub, EventDisposalStocksReady, 401, "MainFrameUI"));
    RefPtr<HTTPRequest> auth = m_connection.Next();
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->url, "https://tuk.test/tuk2-api/auth");
    EXPECT_EQ(auth->tag, "MainFrameUI");

    EXPECT_FALSE(DailyReferenceLists::OnHubEvent(m_hub, EventDisposalStocksReady, 0, "MainFrameUI"));
    EXPECT_EQ(Stock("2317")->InDisposal, 1);

    m_hub.stockValuationsText.Set(R"({"Data":[["2317","n","d","1","2","p","3"]]})");
    EXPECT_TRUE(DailyReferenceLists::OnHubEvent(m_hub, EventStockValuationsReady, 0, "MainFrameUI"));
    EXPECT_FLOAT_EQ(Stock("2317")->EPS, 3);
    EXPECT_FALSE(DailyReferenceLists::OnHubEvent(m_hub, EventKLineReady, 0, "MainFrameUI"));
    Settings::Instance().Set("service.tuk.base", "");
}

} // namespace
