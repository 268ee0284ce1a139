// The replies of the market-data centre that fill a list of one stock, ETF, sector or branch label
// the list with what they were asked for, so that a screen tells a late reply for what it showed
// before from its own; a list read per stock without such a label would pass the rows of the stock
// before for the shown one's.
#include "data/BrokerTables.h"
#include "data/DataSetReplies.h"
#include "data/KLineRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/RecordListKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ReplyLabels : public MarketDataHubFixture {
};

TEST_F(ReplyLabels, EachListNamesWhatItsReplyWasAskedFor)
{
    struct Case {
        const char* name;
        std::function<bool(GameCenter&)> send;
        const char* body;
        std::function<std::string(GameCenter&)> label;
        const char* expected;
    };
    const char* const kRow = R"({"Data":[["20250311","1","2","3","4"]]})";
    const Case cases[] = {
        { "restored day candles", [](GameCenter& h) { return h.RequestDayCandleData("2330", 9, false, {}); }, kRow,
            [](GameCenter& h) { return KeyOf(h.dayCandleList); }, "2330" },
        { "restored week candles", [](GameCenter& h) { return h.RequestWeekCandleData("2330", 9, false, {}); }, kRow,
            [](GameCenter& h) { return KeyOf(h.weekCandleList); }, "2330" },
        { "restored month candles", [](GameCenter& h) { return h.RequestMonthCandleData("2330", 9, false, {}); }, kRow,
            [](GameCenter& h) { return KeyOf(h.monthCandleList); }, "2330" },
        { "a stock's calendar", [](GameCenter& h) { return h.RequestStockCalendar10036("2330", false, {}); }, kRow,
            [](GameCenter& h) { return KeyOf(h.calendarList); }, "2330" },
        { "a stock's dividend dates", [](GameCenter& h) { return h.RequestStockCalendar10033("2330", false, {}); },
            R"({"Data":[["x","2330","n","y","2025/06/01","2025/07/01"]]})",
            [](GameCenter& h) { return KeyOf(h.stockCalendar10033List); }, "2330" },
        { "a stock's rights dates", [](GameCenter& h) { return h.RequestStockCalendar10034("2330", false, {}); }, kRow,
            [](GameCenter& h) { return KeyOf(h.stockCalendar10034List); }, "2330" },
        { "the market's calendar of a month (no stock's)",
            [](GameCenter& h) { return h.RequestMarketCalendar("202503", false, {}); }, kRow,
            [](GameCenter& h) { return KeyOf(h.calendarList); }, "" },
        { "an ETF's snapshots", [](GameCenter& h) { return h.RequestEtfEquity("0050", {}, false); },
            R"({"data":[{"sort":"1","list":[{"stock_code":"2330"}]}]})",
            [](GameCenter& h) { return KeyOf(h.etfEquityList); }, "0050" },
        { "a sector's stocks", [](GameCenter& h) { return h.RequestSectorStocks("水泥", false, {}); },
            R"({"data":[{"symbol":"1101"}]})", [](GameCenter& h) { return KeyOf(h.sectorStockList); }, "水泥" },
        { "a main sector's stocks", [](GameCenter& h) { return h.RequestMainSectorStocks("水泥", false, {}); },
            R"({"data":[{"symbol":"1101"}]})", [](GameCenter& h) { return KeyOf(h.sectorStockList); }, "水泥" },
        { "a concept's stocks", [](GameCenter& h) { return h.RequestConceptStocks("記憶體", {}, false); },
            R"({"data":[{"symbol":"2330"}]})", [](GameCenter& h) { return KeyOf(h.conceptStockList); }, "記憶體" },
        { "a group's stocks", [](GameCenter& h) { return h.RequestGroupShareStocks("南亞集團", {}, false); },
            R"({"data":[{"symbol":"2330"}]})", [](GameCenter& h) { return KeyOf(h.groupShareStockList); }, "南亞集團" },
        { "a stock's news", [](GameCenter& h) { return h.RequestNews("2330", 5, false, {}); },
            R"({"Data":[["1","headline"]]})",
            [](GameCenter& h) { return h.NewsOf("2330").empty() ? "none of 2330" : h.newsCategory.Get(); }, "2330" },
        { "a stock's brokers", [](GameCenter& h) { return h.RequestBrokerBuySellTop15("2330", 5, "", "", false, {}); },
            R"({"buyTop15":[{"broker_id":"1020"}],"sellTop15":[]})",
            [](GameCenter& h) { return h.brokerBuySellTables.Get().symbol; }, "2330" },
        { "a branch's trades in a stock",
            [](GameCenter& h) { return h.RequestBrokerDaily("1020", "2330", "20250301", "20250312", false, {}); },
            R"({"data":[{"date":"2025/03/11","total":"5"}]})",
            [](GameCenter& h) { return h.brokerBuySellTables.Get().dailyKey; }, "1020|2330|20250301|20250312" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.send(m_hub));
        ASSERT_TRUE(m_connection.AnswerNext(c.body));
        EXPECT_EQ(c.label(m_hub), c.expected);
    }
}

// The brokers of one stock: a reply for another stock's period does not join the periods held for
// the stock before.
TEST_F(ReplyLabels, AnotherStocksBrokersReplaceEveryPeriodHeld)
{
    ASSERT_TRUE(m_hub.RequestBrokerBuySellTop15("2330", 5, "", "", false, {}));
    ASSERT_TRUE(m_connection.AnswerNext(R"({"buyTop15":[{"broker_id":"1020"}],"sellTop15":[]})"));
    ASSERT_TRUE(m_hub.RequestBrokerBuySellTop15("2317", 1, "", "", false, {}));
    ASSERT_TRUE(m_connection.AnswerNext(R"({"buyTop15":[{"broker_id":"9A00"}],"sellTop15":[]})"));
    const BrokerBuySellTables tables = m_hub.brokerBuySellTables.Get();
    EXPECT_EQ(tables.symbol, "2317");
    EXPECT_TRUE(tables.RowsOf(5)->buy.empty()) << "2330's five days";
    ASSERT_EQ(tables.RowsOf(1)->buy.size(), 1u);
    EXPECT_EQ(tables.RowsOf(1)->buy[0].broker_id, "9A00");
}

// The largest holders are built by one data set and completed by the other: a completing reply for
// another stock starts the list over rather than joining that stock's holders to the ones held.
TEST_F(ReplyLabels, HoldersOfAnotherStockAreNotJoinedToTheHoldersHeld)
{
    ASSERT_TRUE(m_hub.RequestShareHolders10016("2330", false, {}));
    ASSERT_TRUE(m_connection.AnswerNext(R"({"Data":[["20250311","2330","甲","","1","","2","",""]]})"));
    ASSERT_TRUE(m_hub.RequestShareHolders10020("2317", false, {}));
    ASSERT_TRUE(m_connection.AnswerNext(R"({"Data":[["20250311","2317","乙","","3","","4","",""]]})"));
    EXPECT_EQ(KeyOf(m_hub.shareHolderList), "2317");
    ASSERT_EQ(m_hub.shareHolderList.Count(), 1);
    EXPECT_EQ(m_hub.shareHolderList.At(0)->column2, "乙");
}

// A screen names the one reply a guarded list waits for: rows the list holds for another index are
// dropped with the new name, never passed off as the new one's; rows of the same one stay.
TEST(AwaitedReplies, RowsOfAnotherKeyGoWithTheNewKey)
{
    struct Case {
        const char* held;
        int rows;
    };
    for (const Case& c : { Case { "001", 1 }, Case { "101", 0 } }) {
        SCOPED_TRACE(c.held);
        LockedRecordList<GameCenter::MarketChartData> list;
        list.PushBack(new GameCenter::MarketChartData());
        list.key = c.held;
        AwaitReplyFor(list, "001");
        EXPECT_EQ(list.Count(), c.rows);
        EXPECT_EQ(list.key, "001");
    }
}

} // namespace
