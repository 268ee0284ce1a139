// The member's groups and the paper-trading account end to end: a data hub logged in to the simulator
// over HTTPS saves its edited groups whole and reads them back, places an order that fills by the
// seeded quotes in two pieces, and finds the fills in its holdings; refused orders come back with the
// trading service's code.
#include "data/DataHubEvents.h"
#include "data/StockGroupRecord.h"
#include "data/StockGroupsDocument.h"
#include "data/TradeStateRecords.h"
#include "shell/PriceHundredths.h"
#include "tests/app/data/SimulatorHubFixture.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWindow = 2;
using Stocks = std::vector<std::string>;

class PaperTrading : public SimulatorHubFixture {
protected:
    PaperTrading()
        : SimulatorHubFixture(kWindow, { { "service.member.base", "/member/" },
              { "service.palvick.data_trans_url", "/palvick/PalvickOSApi/dataTrans.do" },
              { "service.trade.base", "/trade/trade/" } })
    {
    }

    // A frozen clock inside the session: the quote the test reads is the one the order meets.
    static void SetUpTestSuite() { StartSimulator({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" }); }
    static void TearDownTestSuite() { StopSimulator(); }

    void SetUp() override
    {
        SimulatorHubFixture::SetUp();
        m_hub->SelectProduct(2);
        ASSERT_TRUE(m_hub->RequestLogin("demo", "quorvex-demo", "LoginUI"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (m_hub->loginState.Get() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(m_hub->loginState.Get(), 2);
        m_messages.Take();
    }

    // The code of the event's next arrival; -1 when it does not come in time.
    int Await(int event)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const RecordedUiMessage& message : m_messages.Take()) {
                if (message.id == event) {
                    EXPECT_EQ(message.windowId, kWindow);
                    return static_cast<int>(message.a);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "event " << event << " did not come";
        return -1;
    }

    // A member of the simulator's control reply, as text.
    static std::string Control(const std::string& path, const char* member)
    {
        std::string body;
        EXPECT_EQ(s_sim->Request("GET", "/_sim/" + path, {}, {}, &body), 200) << path;
        TreeNode tree;
        JsonDocument(&tree).ParseObject(body);
        const TreeNode* node = tree.FindChild(member);
        return node ? node->value : std::string();
    }

    // How many requests of the route the simulator saw.
    static int Seen(const std::string& route)
    {
        std::string body;
        s_sim->Request("GET", "/_sim/log?kind=http", {}, {}, &body);
        int count = 0;
        for (const std::string& entry : { "\"route\":\"" + route + "\"", "\"route\": \"" + route + "\"" }) {
            for (size_t at = 0; (at = body.find(entry, at)) != std::string::npos; ++at)
                ++count;
        }
        return count;
    }

    RefPtr<GameCenter::StockGroup> Group(size_t index) { return m_hub->stockGroupList.At(index); }
};

TEST_F(PaperTrading, EditedGroupsAreSavedWholeAndReadBack)
{
    ASSERT_TRUE(m_hub->RequestStockGroups("MainPageUI", false));
    ASSERT_EQ(Await(EventStockGroupsReady), 0);
    ASSERT_EQ(m_hub->stockGroupList.Count(), 3);
    const std::string firstName = Group(0)->name;
    const std::string firstId = Group(0)->id;
    Group(0)->editedStockList = { "2382", "2330" };
    Group(1)->editedName = "My \"best\" picks";
    Group(2)->deleted = true;

    // A save the service refuses: the edits stay for another try.
    ASSERT_EQ(s_sim->Control("fault", R"({"route":"NRV_O_27","result":920,"times":1})"), 200);
    ASSERT_TRUE(StockGroupsDocument::Save(*m_hub, m_profile, "GroupEditUI"));
    EXPECT_EQ(Await(EventStockGroupsSaved), 920);
    EXPECT_TRUE(Group(0)->IsChanged());
    EXPECT_EQ(m_hub->stockGroupList.Count(), 3);

    ASSERT_TRUE(StockGroupsDocument::Save(*m_hub, m_profile, "GroupEditUI"));
    ASSERT_EQ(Await(EventStockGroupsSaved), 0);
    // What the main frame does on the groups-changed notice.
    m_hub->LoadStockGroupsFromPoolJson(m_profile.PoolDocument);
    ASSERT_EQ(m_hub->stockGroupList.Count(), 2);
    EXPECT_EQ(Group(0)->stockList, (Stocks { "2382", "2330" }));
    EXPECT_EQ(Group(1)->name, "My \"best\" picks");
    EXPECT_FALSE(Group(0)->IsChanged());

    // The service holds the same groups.
    ASSERT_TRUE(m_hub->RequestStockGroups("MainPageUI", false));
    ASSERT_EQ(Await(EventStockGroupsReady), 0);
    ASSERT_EQ(m_hub->stockGroupList.Count(), 2);
    EXPECT_EQ(Group(0)->name, firstName);
    EXPECT_EQ(Group(0)->id, firstId);
    EXPECT_EQ(Group(0)->stockList, (Stocks { "2382", "2330" }));
    EXPECT_EQ(Group(1)->name, "My \"best\" picks");
    EXPECT_EQ(Group(1)->sort, 2);
}

TEST_F(PaperTrading, AnOrderIsPlacedFilledAndCountedInTheHoldings)
{
    ASSERT_TRUE(m_hub->RequestTradeStateToken(false, "TransactionUI"));
    ASSERT_EQ(Await(EventTradeStateTokenReady), 0);
    ASSERT_TRUE(m_hub->RequestPoolList(false, ""));
    ASSERT_EQ(Await(EventPoolListReady), 0);
    ASSERT_TRUE(m_hub->RequestInventory(false, ""));
    ASSERT_EQ(Await(EventInventoryReady), 0);
    RefPtr<GameCenter::InventoryData> row = m_hub->inventoryList.FindByKey("2330");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isPoolRow);
    EXPECT_EQ(row->market_type, 1);
    EXPECT_EQ(row->amt, 2000);

    // Two resting orders of 2 and 3 lots at the ask take the order.
    double ask = 0;
    ExtractDouble(Control("quote/2330", "ask"), ask);
    ASSERT_GT(ask, 0);
    ASSERT_EQ(s_sim->Control("trading/pieces", R"({"symbol":"2330","lots":[2,3]})"), 200);
    ASSERT_TRUE(m_hub->RequestPlaceOrder("N", "B", "tse", "L", "2330", HundredthsOf(ask), 5, "R", 0, "", true, ""));
    ASSERT_EQ(Await(EventPlaceOrderResult), 0);
    ASSERT_EQ(m_hub->requestCheckList.Count(), 1);
    RefPtr<GameCenter::RequestCheck> check = m_hub->requestCheckList.At(0);
    EXPECT_FALSE(check->req.empty());
    EXPECT_EQ(check->qty, 5);
    EXPECT_EQ(Seen("ZQV_O_09"), 1);

    // The order screen's refresh: pool, inventory, the day's requests and then the account state.
    ASSERT_TRUE(m_hub->RequestPoolList(false, ""));
    ASSERT_EQ(Await(EventPoolListReady), 0);
    ASSERT_TRUE(m_hub->RequestInventory(false, ""));
    ASSERT_EQ(Await(EventInventoryReady), 0);
    ASSERT_TRUE(m_hub->RequestTransactions(false, ""));
    ASSERT_EQ(Await(EventAccountStateReady), 0);

    ASSERT_EQ(m_hub->orderList.Count(), 1);
    RefPtr<GameCenter::OrderData> order = m_hub->orderList.At(0);
    EXPECT_EQ(order->requests.At(0)->req, check->req);
    EXPECT_DOUBLE_EQ(order->requests.At(0)->px, ask);
    ASSERT_EQ(order->fills.Count(), 2);
    EXPECT_EQ(order->fills.At(0)->qty, 2);
    EXPECT_EQ(order->fills.At(1)->qty, 3);
    row = m_hub->inventoryList.FindByKey("2330");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->amt, 2000);
    EXPECT_EQ(row->filledShares, 5000);
    EXPECT_NEAR(row->filledCost, 5000 * ask, 1e-6);
    EXPECT_EQ(row->amt + row->filledShares, 7000);
    EXPECT_EQ(Seen("ZQV_O_09"), 1);
}

TEST_F(PaperTrading, RefusedOrdersComeBackWithTheirCode)
{
    struct Case {
        const char* what;
        const char* stock;
        const char* side;
        int lots;
        int code;
    };
    const Case cases[] = {
        { "a stock outside the pool", "9999", "B", 1, 950 },
        { "selling more than is held", "2330", "S", 50, 954 },
        { "no lots", "2330", "B", 0, 952 },
    };
    double price = 0;
    ExtractDouble(Control("quote/2330", "price"), price);
    for (const Case& c : cases) {
        ASSERT_TRUE(m_hub->RequestPlaceOrder("N", c.side, "tse", "L", c.stock, HundredthsOf(price), c.lots, "R",
            0, "", true, ""))
            << c.what;
        EXPECT_EQ(Await(EventPlaceOrderResult), c.code) << c.what;
    }
    EXPECT_EQ(m_hub->requestCheckList.Count(), 0);
}

} // namespace
