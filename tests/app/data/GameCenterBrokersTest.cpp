// The broker endpoints: the broker table rebuilt from the branch ids and tagged, and the brokers'
// top stocks and trades: their URLs, refusals, what the replies store and announce.
#include "data/BrokerPreset.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/support/FailingFileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Brokers : public MarketDataHubFixture {
};

using Messages = std::vector<RecordedUiMessage>;

TEST_F(Brokers, TheBrokerTableIsRebuiltThenTaggedAndSaved)
{
    ASSERT_TRUE(m_hub.RequestBrokerIds(false, {}));
    ASSERT_EQ(NextPath(), "api/sc/brokerIds");
    m_connection.Answer(*m_last, R"({"data":["1020 合庫","9A00 永豐金","12345","98"]})");
    PresetDB& brokers = GetBrokerTable();
    EXPECT_EQ(brokers.Count(), 4);
    auto* first = dynamic_cast<BrokerPreset*>(brokers.FindByKey("1020"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "合庫");
    EXPECT_EQ(first->Keyword, "1020 合庫");
    EXPECT_EQ(dynamic_cast<BrokerPreset*>(brokers.FindByKey("1234"))->Name, "");
    EXPECT_EQ(dynamic_cast<BrokerPreset*>(brokers.FindByKey("98"))->Name, "");

    ASSERT_EQ(NextPath(), "api/sc/brokerTags");
    m_connection.Answer(*m_last, R"({"data":[{"name":"投信","brokers":["1020 合庫","7777 none"]},)"
                                 R"({"name":"unknown","brokers":["9A00 永豐金"]},{"name":"地緣","brokers":["1020"]}]})");
    first = dynamic_cast<BrokerPreset*>(brokers.FindByKey("1020"));
    EXPECT_EQ(first->Type, (std::array<int32_t, 6> { 0, 1, 0, 0, 0, 1 }));
    EXPECT_EQ(dynamic_cast<BrokerPreset*>(brokers.FindByKey("9A00"))->Type, (std::array<int32_t, 6> { 1, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(m_profile.LastBrokersUpdateTime, "2025/03/12 10:30:00");
    const std::string saved = TempFolder::Read(UserFolder() + "broker.txt");
    EXPECT_NE(saved.find("\t1020\t合庫\t1020 合庫\t0\t1\t0\t0\t0\t1\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(Posted().empty());

    // A failed id list leaves the table as it was and sends no tags.
    ASSERT_TRUE(m_hub.RequestBrokerIds(false, {}));
    NextPath();
    m_connection.Answer(*m_last, "", 500);
    EXPECT_EQ(brokers.Count(), 4);
    EXPECT_EQ(NextPath(), "");

    // So does a reply without a branch: an empty body reads as an empty list, which would leave
    // the broker pages without a branch and save an empty table as today's.
    for (const char* empty : { "", "[]", R"({"data":[]})", R"({"message":"busy"})" }) {
        ASSERT_TRUE(m_hub.RequestBrokerIds(false, {}));
        NextPath();
        m_connection.Answer(*m_last, empty);
        EXPECT_EQ(brokers.Count(), 4) << empty;
        EXPECT_EQ(NextPath(), "") << empty;
    }
    EXPECT_NE(TempFolder::Read(UserFolder() + "broker.txt").find("\t1020\t"), std::string::npos);
}

TEST_F(Brokers, ATableThatCannotBeSavedLeavesTheOldCopyAndTheStamp)
{
    m_folder.Write("broker.txt", "what the last refresh saved");
    m_profile.LastBrokersUpdateTime = "2025/03/11 09:00:00";
    ASSERT_TRUE(m_hub.RequestBrokerIds(false, {}));
    ASSERT_EQ(NextPath(), "api/sc/brokerIds");
    m_connection.Answer(*m_last, R"({"data":["1020 合庫","9A00 永豐金"]})");
    ASSERT_EQ(NextPath(), "api/sc/brokerTags");
    {
        FailingFileSystem failing(FailingFileSystem::Fault::Write);
        m_connection.Answer(*m_last, R"({"data":[{"name":"投信","brokers":["1020 合庫"]}]})");
    }
    EXPECT_EQ(TempFolder::Read(UserFolder() + "broker.txt"), "what the last refresh saved");
    EXPECT_EQ(m_profile.LastBrokersUpdateTime, "2025/03/11 09:00:00");
}

TEST_F(Brokers, AnalysisRequestsPostTheirQueryAndRefuseAnEmptyKey)
{
    EXPECT_FALSE(m_hub.RequestBrokerLatestTop10("", false, {}));
    EXPECT_FALSE(m_hub.RequestBrokerComboBox("", false, {}));
    EXPECT_FALSE(m_hub.RequestBrokerDaysTop15("", 5, false, {}));
    EXPECT_FALSE(m_hub.RequestBrokerDaily("", "2330", "2025/03/01", "2025/03/12", false, {}));
    EXPECT_FALSE(m_hub.RequestBrokerBuySellTop15("", 5, "", "", false, {}));
    EXPECT_EQ(NextPath(), "");

    struct Case {
        std::function<bool(GameCenter&)> send;
        const char* path;
    };
    const std::vector<Case> cases = {
        { [](GameCenter& h) { return h.RequestBrokerLatestTop10("9A00 永豐", false, "BrokerPageframeUI"); },
            "api/broker/latestTop10?brokerId=9A00%20%E6%B0%B8%E8%B1%90" },
        { [](GameCenter& h) { return h.RequestBrokerComboBox("92", false, {}); }, "api/broker/combobox/92" },
        { [](GameCenter& h) { return h.RequestBrokerDaysTop15("1020", 20, false, {}); },
            "api/broker/daysTop15?brokerId=1020&days=20" },
        { [](GameCenter& h) { return h.RequestBrokerDaily("1020", "2330", "2025/03/01", "2025/03/12", false, {}); },
            "api/broker/dailyByBroker/2330?brokerId=1020&endDate=2025/03/12&startDate=2025/03/01" },
        { [](GameCenter& h) { return h.RequestBrokerBuySellTop15("2330", 5, "", "", false, {}); },
            "api/broker/buysellTop15/2330?days=5" },
        { [](GameCenter& h) { return h.RequestBrokerBuySellTop15("2330", 0, "2025/03/01", "2025/03/12", false, {}); },
            "api/broker/buysellTop15/2330?days=0&startDate=2025/03/01&endDate=2025/03/12" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send(m_hub)) << c.path;
        EXPECT_EQ(NextPath(), c.path);
        EXPECT_EQ(m_last->isGet, 0) << c.path;
        EXPECT_TRUE(m_last->GetBody().empty()) << c.path;
        EXPECT_EQ(m_last->headers, "Authorization:Bearer tk");
    }
    m_hub.marketDataToken.Set({});
    EXPECT_FALSE(m_hub.RequestBrokerComboBox("92", false, {}));
}

TEST_F(Brokers, TopListsAccumulateUntilTheLatestTopTenEmptiesThem)
{
    const std::string top15 = R"({"buyTop15":[{"symbol":"2330","total":"12"}],"sellTop15":[{"symbol":"2317","total":"-3"}]})";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_hub.RequestBrokerDaysTop15("1020", 5, false, {}));
        NextPath();
        m_connection.Answer(*m_last, top15);
        EXPECT_EQ(Posted(), (Messages { { EventBrokerDaysTop15Ready, 0, 0, kWindow, "" } }));
    }
    EXPECT_EQ(m_hub.brokerTopLists.Get().EntriesOf(5)->buy.size(), 2u);
    // A day count the lists do not know changes nothing, and still reports success.
    ASSERT_TRUE(m_hub.RequestBrokerDaysTop15("1020", 7, false, {}));
    NextPath();
    m_connection.Answer(*m_last, top15);
    EXPECT_EQ(Posted(), (Messages { { EventBrokerDaysTop15Ready, 0, 0, kWindow, "" } }));

    ASSERT_TRUE(m_hub.RequestBrokerLatestTop10("1020", false, {}));
    NextPath();
    m_connection.Answer(*m_last, R"({"buyTop10":[{"symbol":"2454","total":"40x"}],"sellTop10":[]})");
    const BrokerTopLists lists = m_hub.brokerTopLists.Get();
    EXPECT_TRUE(lists.EntriesOf(5)->buy.empty());
    ASSERT_EQ(lists.pairs[0].buy.size(), 1u);
    EXPECT_EQ(lists.pairs[0].buy[0].symbol, "2454");
    EXPECT_EQ(lists.pairs[0].buy[0].total, 40);
    EXPECT_EQ(Posted(), (Messages { { EventBrokerLatestTop10Ready, 0, 0, kWindow, "" } }));

    // A failure keeps the lists and reports its code.
    ASSERT_TRUE(m_hub.RequestBrokerLatestTop10("1020", false, {}));
    NextPath();
    m_connection.Answer(*m_last, "", 404);
    EXPECT_EQ(m_hub.brokerTopLists.Get().pairs[0].buy.size(), 1u);
    EXPECT_EQ(Posted(), (Messages { { EventBrokerLatestTop10Ready, 404, 0, kWindow, "" } }));
}

TEST_F(Brokers, BuySellTablesChoicesAndDailyRows)
{
    ASSERT_TRUE(m_hub.RequestBrokerBuySellTop15("2330", 20, "", "", false, {}));
    NextPath();
    m_connection.Answer(*m_last, R"({"buyTop15":[{"broker_id":"1020","buy_volume":"10","avg_price":"580.5"}],"sellTop15":[]})");
    const BrokerBuySellTables tables = m_hub.brokerBuySellTables.Get();
    ASSERT_EQ(tables.RowsOf(20)->buy.size(), 1u);
    EXPECT_FLOAT_EQ(tables.RowsOf(20)->buy[0].avg_price, 580.5f);
    EXPECT_EQ(Posted(), (Messages { { EventBrokerBuySellTop15Ready, 0, 0, kWindow, "" } }));

    ASSERT_TRUE(m_hub.RequestBrokerComboBox("10", false, {}));
    NextPath();
    m_connection.Answer(*m_last, R"([{"broker_id":"1020"},{"broker_id":"1021"}])");
    EXPECT_EQ(m_hub.brokerBuySellTables.Get().brokerChoices, (std::vector<std::string> { "1020", "1021" }));
    EXPECT_EQ(Posted(), (Messages { { EventBrokerComboBoxReady, 0, 0, kWindow, "" } }));

    ASSERT_TRUE(m_hub.RequestBrokerDaily("1020", "2330", "a", "b", false, {}));
    NextPath();
    m_connection.Answer(*m_last, R"({"data":[{"date":"2025/03/11","total":"5"},{"date":"2025/03/12","total":"-2"}]})");
    const std::vector<BrokerTradeRow> rows = m_hub.brokerBuySellTables.Get().dailyRows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].total, -2);
    EXPECT_EQ(Posted(), (Messages { { EventBrokerDailyReady, 0, 0, kWindow, "" } }));
}

} // namespace
