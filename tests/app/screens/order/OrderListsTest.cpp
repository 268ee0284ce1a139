// The order-entry screen's two lists built from the data hub: the day's orders with their buttons,
// and the holdings with their totals.
#include "data/GameCenter.h"
#include "data/TradeStateRecords.h"
#include "screens/order/OrderRow.h"
#include "screens/order/PositionRow.h"
#include "tests/app/data/RecordingConnection.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OrderLists : public testing::Test {
protected:
    void Pool(std::initializer_list<const char*> stocks)
    {
        for (const char* stock : stocks) {
            auto* row = new GameCenter::InventoryData;
            row->stock_code = stock;
            row->stock_name = std::string("name of ") + stock;
            row->isPoolRow = true;
            m_hub.inventoryList.PushBack(row);
        }
    }

    // An order from its JSON as the account state tells it.
    void Order(const std::string& json)
    {
        TreeNode tree;
        ASSERT_TRUE(JsonDocument(&tree).ParseObject(json)) << json;
        auto* order = new GameCenter::OrderData;
        order->ReadJson(tree);
        m_hub.orderList.PushBack(order);
    }

    RefPtr<GameCenter::InventoryData> Holding(const char* stock) { return m_hub.inventoryList.FindByKey(stock); }

    RecordingConnection m_connection;
    GameCenter m_hub { nullptr, &m_connection };
};

TEST_F(OrderLists, OrderRowsFollowTheirRequestsAndOfferWhatTheyAllow)
{
    Pool({ "2330", "2317" });
    Order(R"({"oid":"A","requests":[{"fn":"N","bs":"B","sym":"2330","px":"585","qty":"3","ot":"L","ex":"tse","tif":"R"}]})");
    Order(R"({"oid":"B","requests":[{"fn":"N","bs":"S","sym":"2317","px":"35.5","qty":"5","ot":"L"},)"
          R"({"fn":"R","act":"P","px":"35.6","sym":"2317"},{"fn":"RR","act":"Q","qty":"1","sym":"2317"},)"
          R"({"fn":"R","act":"","px":"0","qty":"1","sym":"2317"},{"fn":"R","act":"","px":"35.7","qty":"9","sym":"2317"},)"
          R"({"fn":"R","act":"P","px":"99","sym":"9999"}],)"
          R"("orderFills":[{"px":"35.6","qty":"1"},{"px":"10.15","qty":"7"}]})");
    Order(R"({"oid":"C","requests":[{"fn":"N","bs":"B","sym":"2330","px":"580","qty":"2"},{"fn":"RC","sym":"2330"}]})");
    Order(R"({"oid":"D","requests":[{"fn":"N","bs":"B","sym":"9999","px":"10","qty":"2"}]})");
    Order(R"({"oid":"E","requests":[{"fn":"N","bs":"B","sym":"2330","px":"580","qty":"1"}]})");
    Order(R"({"oid":"F","requests":[{"fn":"N","bs":"B","sym":"2330","px":"580","qty":"2"}],"orderFills":[{"px":"580","qty":"2"}]})");

    const std::vector<OrderRow> rows = BuildOrderRows(m_hub);
    struct Expected {
        const char* oid;
        bool sell;
        int64_t price;
        int lots;
        int filled;
        int64_t amount;
        bool change;
        bool cancel;
        bool remove;
    };
    // D names no stock of the pool and shows no row.
    const Expected expected[] = {
        { "A", false, 58500, 3, 0, 0, true, true, false },
        // priced 35.70, one lot off by quantity and one by an empty act; a request of a stock outside the
        // pool is passed over; a fill at 10.15 x 7 lots is 71,050
        { "B", true, 3570, 3, 8, 35600 + 71050, false, false, false },
        { "C", false, 58000, 2, 0, 0, false, false, true },
        { "E", false, 58000, 1, 0, 0, false, true, false },
        { "F", false, 58000, 2, 2, 1160000, false, false, false },
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        const OrderRow& row = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.oid, e.oid);
        EXPECT_EQ(row.isSell, e.sell) << e.oid;
        EXPECT_EQ(row.price, e.price) << e.oid;
        EXPECT_EQ(row.lots, e.lots) << e.oid;
        EXPECT_EQ(row.filledLots, e.filled) << e.oid;
        EXPECT_EQ(row.filledAmount, e.amount) << e.oid;
        EXPECT_EQ(row.canChange, e.change) << e.oid;
        EXPECT_EQ(row.canCancel, e.cancel) << e.oid;
        EXPECT_EQ(row.canRemove, e.remove) << e.oid;
    }
    EXPECT_EQ(rows[0].name, "name of 2330");
    EXPECT_EQ(rows[0].ot, "L");
    EXPECT_EQ(rows[1].fn, "R");
    EXPECT_EQ(rows[2].fn, "RC");
}

TEST_F(OrderLists, PositionsHoldTheDaysFillsAndTotalThem)
{
    Pool({ "2330", "2317", "2303" });
    const auto hold = [this](const char* stock, int amt, double cost, double price, double profit, float rate) {
        RefPtr<GameCenter::InventoryData> row = Holding(stock);
        row->amt = amt;
        row->amt_cost = cost;
        row->price = price;
        row->ur_profit = profit;
        row->ur_profit_rate = rate;
    };
    hold("2330", 2000, 1000000, 585, 170000, 17);
    hold("2317", 1000, 110000, 100, -10000, -9.09f);
    // Sold out today: no row.
    hold("2303", 1000, 50000, 48, -2000, -4);
    Holding("2303")->filledShares = -1000;
    Holding("2303")->filledCost = -48000;
    // Bought today.
    Holding("2330")->filledShares = 1000;
    Holding("2330")->filledCost = 585000;

    std::vector<PositionRow> rows = BuildPositionRows(m_hub);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].symbol, "2330");
    EXPECT_EQ(rows[0].shares, 3000);
    EXPECT_DOUBLE_EQ(rows[0].cost, 1585000);
    EXPECT_DOUBLE_EQ(rows[0].value, 3000 * 585.0);
    EXPECT_NEAR(rows[0].avgCost, 528.33, 0.01);
    EXPECT_DOUBLE_EQ(rows[0].profit, 170000); // the service's until the live price comes
    rows[0].RefreshQuote(590);
    EXPECT_DOUBLE_EQ(rows[0].profit, 3000 * 590.0 - 1585000);
    EXPECT_NEAR(rows[0].profitRate, (1770000.0 - 1585000) / 1585000 * 100, 1e-9);

    const PositionTotals totals(rows);
    EXPECT_EQ(totals.CostText(), "1,695,000");
    EXPECT_EQ(totals.ValueText(), "1,870,000");
    EXPECT_EQ(totals.ProfitText(), "175,000");
    EXPECT_EQ(totals.RateText(), "10.32");
    rows[1].RefreshQuote(10);
    EXPECT_EQ(PositionTotals(rows).ProfitText(), "85,000");
    EXPECT_EQ(PositionTotals({}).RateText(), "- -");
    PositionRow free;
    free.shares = 1000;
    free.RefreshQuote(10);
    EXPECT_FALSE(free.HasRate());
    EXPECT_EQ(free.profitRate, 0);
}

// A cost is what was paid less what sales of the day brought in: a sale at a gain can bring it to 0
// or below. Such a cost gives the profit no rate (a rate over it would read a loss for a gain); the
// cost, the average cost and the profit stand as they are.
TEST_F(OrderLists, ACostBroughtToZeroOrBelowByTheDaysSalesGivesNoRate)
{
    Pool({ "2330" });
    RefPtr<GameCenter::InventoryData> held = Holding("2330");
    held->amt = 2000;
    held->amt_cost = 200000;
    held->price = 1000;
    held->filledShares = -1000;
    held->filledCost = -1000000; // 1,000 sold at 1,000
    std::vector<PositionRow> rows = BuildPositionRows(m_hub);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].cost, -800000);
    rows[0].RefreshQuote(1000);
    EXPECT_DOUBLE_EQ(rows[0].profit, 1800000);
    EXPECT_FALSE(rows[0].HasRate());
    EXPECT_EQ(PositionTotals(rows).ProfitText(), "1,800,000");
    EXPECT_EQ(PositionTotals(rows).RateText(), "- -");
}

} // namespace
