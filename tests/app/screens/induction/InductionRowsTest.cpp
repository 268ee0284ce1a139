// The induction tab's logic without a window: the signal rows from the strategy history (titles and
// colours from the string table, sorting, filtering by strategy type, date headers), the turning
// points and levels from the service's marks, and the month marks of the date axis.
#include "data/StockListRecords.h"
#include "screens/induction/InductionSeries.h"
#include "screens/induction/TriggerRows.h"
#include "tests/support/StringTableFixture.h"
#include "ui/StockInfo.h"

#include <gtest/gtest.h>

namespace {

class TriggerRowTexts : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("1\t+\t▲\t▲\n"
                  "2\t-\t▼\t▼\n"
                  "9\t%.2f\t%.2f\t%.2f\n"
                  "18\t T\t 觸發\t 触发\n"
                  "19\tL|\t多｜\t多｜\n"
                  "20\tS|\t空｜\t空｜\n"
                  "701\tMA up\t均線多頭\t均线多头\n"
                  "702\tL01\tL01\tL01\n"
                  "704\tBreak\t突破\t突破\n"
                  "705\tL02\tL02\tL02\n"
                  "707\tVolume\t量增\t量增\n"
                  "708\tL03\tL03\tL03\n"
                  "741\tMA down\t均線空頭\t均线空头\n"
                  "742\tS01\tS01\tS01\n"
                  "40000\t3\t3\t3\n"
                  "40001\tMA up\t均線多頭\t均线多头\n"
                  "40002\tL01\tL01\tL01\n"
                  "40003\t0\t0\t0\n"
                  "40004\tMA down\t均線空頭\t均线空头\n"
                  "40005\tS01\tS01\tS01\n"
                  "40006\t1\t1\t1\n"
                  "40007\t\t\t\n"
                  "40008\tX11\tX11\tX11\n"
                  "40009\t0\t0\t0\n");
    }

    static GameCenter::StrategyHistory Record(const std::string& datetime, const std::string& id, float change = 0,
        float rate = 0)
    {
        GameCenter::StrategyHistory record;
        record.key = datetime + "2330";
        record.symbol = "2330";
        record.id = id;
        record.name = "紀律訊號";
        record.price = 101.5f;
        record.change = change;
        record.changeRate = rate;
        return record;
    }
};

TEST_F(TriggerRowTexts, RowsTakeTheirTitleColourAndChangeFromTheTableAndTheRecord)
{
    const std::vector<StrategyTitle> titles = LoadStrategyTitles();
    ASSERT_EQ(titles.size(), 3u);
    struct Case {
        const char* name;
        GameCenter::StrategyHistory record;
        std::string title;
        int32_t titleColor;
        std::string changeText;
        int32_t changeColor;
    } cases[] = {
        { "a long strategy of the table", Record("202403081031", "L01", 1.5f, 1.5f), "均線多頭", StockInfo::kRed, "1.50(1.50%)▲",
            StockInfo::kRed },
        { "a short strategy of the table", Record("202403081031", "S01", -0.5f, -1.25f), "均線空頭", StockInfo::kGreen,
            "-0.50(-1.25%)▼", StockInfo::kGreen },
        { "not in the table, second character 1", Record("202403081031", "X11"), "紀律訊號", StockInfo::kRed, "0.00(0.00%)",
            StockInfo::kWhite },
        { "not in the table, other id", Record("202403081031", "Q2"), "紀律訊號", StockInfo::kGreen, "0.00(0.00%)",
            StockInfo::kWhite },
        { "an id of one character", Record("202403081031", "1"), "紀律訊號", StockInfo::kGreen, "0.00(0.00%)", StockInfo::kWhite },
    };
    for (const Case& c : cases) {
        TriggerRecord row;
        ASSERT_TRUE(MakeTriggerRow(c.record, titles, row)) << c.name;
        EXPECT_EQ(row.title, c.title) << c.name;
        EXPECT_EQ(row.titleColor, c.titleColor) << c.name;
        EXPECT_EQ(row.changeText, c.changeText) << c.name;
        EXPECT_EQ(row.changeColor, c.changeColor) << c.name;
        EXPECT_EQ(row.dateText, "2024/03/08") << c.name;
        EXPECT_EQ(row.timeText, "10:31 觸發") << c.name;
        EXPECT_EQ(row.priceText, "101.50") << c.name;
    }
    TriggerRecord row;
    EXPECT_FALSE(MakeTriggerRow(Record("2024030", "L01"), titles, row)) << "eleven characters with the symbol";
    EXPECT_FALSE(MakeTriggerRow(Record("", "L01"), titles, row));
}

TEST_F(TriggerRowTexts, RowsAreNewestFirstUnderADateHeaderAndFilterByType)
{
    const std::vector<StrategyTitle> titles = LoadStrategyTitles();
    std::vector<TriggerRecord> rows;
    for (const auto& record : { Record("202403080905", "L01"), Record("202403071320", "L02"), Record("202403081031", "S01"),
             Record("202403081031", "L03") }) {
        TriggerRecord row;
        ASSERT_TRUE(MakeTriggerRow(record, titles, row));
        rows.push_back(row);
    }
    SortTriggerRows(rows);
    std::vector<std::string> order;
    for (const TriggerRecord& row : rows)
        order.push_back(row.dateText + " " + row.timeText.substr(0, 5) + " " + row.strategyId);
    EXPECT_EQ(order, (std::vector<std::string> { "2024/03/08 10:31 S01", "2024/03/08 10:31 L03", "2024/03/08 09:05 L01",
                         "2024/03/07 13:20 L02" }));

    EXPECT_EQ(LayoutTriggerRows(rows, 64), 4 * 64);
    std::vector<bool> headers;
    for (const TriggerRecord& row : rows)
        headers.push_back(row.dateHeader);
    EXPECT_EQ(headers, (std::vector<bool> { true, false, false, true }));

    const std::vector<SignalType> types = SignalTypesOfTab(1);
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types[0].listText, "多｜均線多頭");
    EXPECT_EQ(types[2].strategyId, "L03");
    EXPECT_EQ(types[10].listText, "空｜均線空頭");
    FilterTriggerRows(rows, &types[2].strategyId);
    EXPECT_EQ(LayoutTriggerRows(rows, 64), 64);
    EXPECT_TRUE(rows[1].visible && rows[1].dateHeader && rows[1].top == 0);
    FilterTriggerRows(rows, nullptr);
    EXPECT_EQ(LayoutTriggerRows(rows, 64), 4 * 64);
    EXPECT_TRUE(SignalTypesOfTab(0).empty());
    EXPECT_TRUE(SignalTypesOfTab(3).empty());
}

InductionBar BarOn(const std::string& date, float high, float low)
{
    InductionBar bar;
    bar.date = date;
    bar.high = high;
    bar.low = low;
    return bar;
}

TEST(InductionMarks, TurningPointsAreFoundOldestFirstAndOnlyForward)
{
    std::vector<InductionBar> bars { BarOn("20240301", 10, 8), BarOn("20240304", 12, 9), BarOn("20240305", 11, 7),
        BarOn("20240306", 13, 10) };
    struct Case {
        const char* name;
        std::vector<HighLowMark> marks; // newest first
        std::vector<std::string> turnMarks;
        std::vector<float> prices;
    } cases[] = {
        { "alternating marks", { { 'H', "20240306" }, { 'L', "20240305" }, { 'H', "20240304" } }, { "", "H", "L", "H" },
            { 12, 7, 13 } },
        { "both kinds on one day, in walk order", { { 'L', "20240304" }, { 'H', "20240304" } }, { "", "HL", "", "" }, { 12, 9 } },
        { "a date not among the bars", { { 'H', "20240201" }, { 'L', "20240305" } }, { "", "", "L", "" }, { 7 } },
        { "an older date after a newer one is not found", { { 'H', "20240301" }, { 'L', "20240305" } }, { "", "", "L", "" },
            { 7 } },
        { "a record without a kind", { { 0, "20240304" } }, { "", "", "", "" }, {} },
    };
    for (const Case& c : cases) {
        std::vector<InductionBar> marked = bars;
        std::vector<TurnPoint> points { { 99, 1, 1 } };
        MarkTurnPoints(marked, c.marks, points);
        std::vector<std::string> turnMarks;
        for (const InductionBar& bar : marked)
            turnMarks.push_back(bar.turnMark);
        std::vector<float> prices;
        for (const TurnPoint& point : points)
            prices.push_back(point.price);
        EXPECT_EQ(turnMarks, c.turnMarks) << c.name;
        EXPECT_EQ(prices, c.prices) << c.name;
    }
}

TEST(InductionMarks, LevelsAreTheFirstHighAboveAndTheFirstLowBelowThePrice)
{
    const std::vector<HighLowMark> marks { { 'H', "a", 98, 0 }, { 'L', "b", 0, 101 }, { 'H', "c", 105, 0 }, { 'L', "d", 0, 95 },
        { 'H', "e", 110, 0 }, { 'L', "f", 0, 90 } };
    float resistance = -1, support = -1;
    FindResistanceSupport(marks, 100, resistance, support);
    EXPECT_FLOAT_EQ(resistance, 105);
    EXPECT_FLOAT_EQ(support, 95);
    FindResistanceSupport(marks, 200, resistance, support);
    EXPECT_FLOAT_EQ(resistance, 0);
    EXPECT_FLOAT_EQ(support, 101);
    FindResistanceSupport({}, 100, resistance, support);
    EXPECT_FLOAT_EQ(resistance, 0);
    EXPECT_FLOAT_EQ(support, 0);
}

TEST(InductionMarks, TheFirstBarOfAMonthCarriesItsMonthAndOfAYearItsYear)
{
    MonthBoundaries boundaries;
    EXPECT_EQ(boundaries.Next(2024, 1, "01", "2024"), "01");
    EXPECT_EQ(boundaries.Next(2024, 1, "01", "2024"), "");
    EXPECT_EQ(boundaries.Next(2024, 2, "02", "2024"), "02");
    EXPECT_EQ(boundaries.Next(2025, 1, "01", "2025"), "2025");
}

} // namespace
