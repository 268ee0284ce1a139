// The statements' lines from the string table and their values: single, combined, plain and
// four-quarter-ratio codes, trailing sums and averages, the years, and the chart grid.
#include "screens/finance/FinanceGrid.h"
#include "screens/finance/FinanceItems.h"
#include "tests/support/StringTableFixture.h"

#include "data/FundamentalsRecords.h"

#include <gtest/gtest.h>

namespace {

class FinanceItemsTest : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("36\t x100M\t億\t亿\n"
                  "8599\t500,600\t500,600\t500,600\n"
                  "500\t5,A,B,C,D,E\t5,A,B,C,D,E\t5,A,B,C,D,E\n"
                  "501\tA0,1,Current liabilities,0\tA0,1,流動負債,0\tA0,1,流動負債,0\n"
                  "502\tA1,12,Working capital,7\tA1,12,營運資金,7\tA1,12,營運資金,7\n"
                  "503\tA9,2,Hidden,0\tA9,2,隱藏,0\tA9,2,隱藏,0\n"
                  "504\tA2,45,Liabilities,0\tA2,45,負債,0\tA2,45,負債,0\n"
                  "505\tA1,56,No rule,0\tA1,56,無規則,0\tA1,56,無規則,0\n"
                  "600\t4\t4\t4\n"
                  "601\tB0,51,Revenue,0\tB0,51,營收,0\tB0,51,營收,0\n"
                  "602\tB0,151,Revenue average,0\tB0,151,營收季均,0\tB0,151,營收季均,0\n"
                  "603\tB0,252,Gross margin,0\tB0,252,毛利率,0\tB0,252,毛利率,0\n"
                  "604\tB0,31,Nothing,0\tB0,31,無資料,0\tB0,31,無資料,0");
    }

    // Quarters newest first from the period given, each quarter q (0 = newest) with column c worth
    // c x 100000 x (q + 1) so that the values in hundred millions read c x (q + 1).
    void Fill(int quarters, int newest = 202403)
    {
        performance.Clear();
        int period = newest;
        for (int q = 0; q < quarters; ++q) {
            auto* record = new GameCenter::PerformanceData();
            record->column0 = std::to_string(period);
            for (std::size_t c = 1; c < GameCenter::PerformanceData::kColumns; ++c) {
                record->column[c] = static_cast<double>(c) * 100000.0 * (q + 1);
                record->columnEmpty[c] = false;
            }
            performance.PushBack(record);
            period = period % 100 == 1 ? (period / 100 - 1) * 100 + 4 : period - 1;
        }
        basic.Clear();
        basic.PushBack(new GameCenter::BasicData());
    }
    const FinanceItem& Item(int code) const
    {
        for (const FinanceItem& item : items) {
            if (item.code == code)
                return item;
        }
        static FinanceItem none;
        ADD_FAILURE() << "no item of code " << code;
        return none;
    }

    LockedRecordList<GameCenter::PerformanceData> performance;
    LockedRecordList<GameCenter::BasicData> basic;
    std::vector<FinanceItem> items;
};

TEST_F(FinanceItemsTest, LinesComeFromTheStringTableWithTheirIndentAndSeries)
{
    items = LoadFinanceItems(16, 200);
    ASSERT_EQ(items.size(), 8u) << "the level-9 line is left out";
    EXPECT_EQ(items[0].name, "流動負債");
    EXPECT_EQ(items[0].seriesSlot, 1);
    EXPECT_EQ(items[1].indent, 16);
    EXPECT_EQ(items[1].nameWidth, 184);
    EXPECT_EQ(items[1].extra, 7);
    EXPECT_EQ(items[1].seriesSlot, 2) << "working capital is the second series";
    EXPECT_EQ(items[2].indent, 32);
    EXPECT_EQ(items[2].statementIndex, 0);
    EXPECT_EQ(items[4].statementIndex, 1);
    EXPECT_TRUE(items[7].noData);
    EXPECT_EQ(FinanceSeriesCaptions(0), (std::vector<std::string> { "A", "B", "C", "D", "E" }));
    EXPECT_TRUE(FinanceSeriesCaptions(1).empty());
}

TEST_F(FinanceItemsTest, EachCodeReadsItsColumns)
{
    items = LoadFinanceItems(16, 200);
    Fill(8);
    performance.At(0)->columnEmpty[4] = true;
    BuildFinanceValues(items, performance, basic);
    // 1: column 4 in hundred millions, missing with its column.
    EXPECT_DOUBLE_EQ(Item(1).quarterValues[1].value, 8);
    EXPECT_TRUE(Item(1).quarterValues[0].missing);
    // 12: column 1 less column 4, missing when either is.
    EXPECT_DOUBLE_EQ(Item(12).quarterValues[1].value, (1 - 4) * 2);
    EXPECT_TRUE(Item(12).quarterValues[0].missing);
    // 45: column 3 less column 45.
    EXPECT_DOUBLE_EQ(Item(45).quarterValues[0].value, 3 - 45);
    // A code without a rule has its periods but no values.
    EXPECT_EQ(Item(56).quarterPeriods.size(), 8u);
    EXPECT_TRUE(Item(56).quarterValues.empty());
    EXPECT_EQ(Item(56).quarterPeriods[0], 202403);
    EXPECT_EQ(Item(56).quarterPeriods[7], 202204);
    // 252: the quarter's own ratio column as sent, and the four quarters' gross profit over revenue.
    EXPECT_DOUBLE_EQ(Item(252).quarterValues[0].value, 25 * 100000.0);
    EXPECT_DOUBLE_EQ(Item(252).quarterValues[0].trailing, 14.0 * 10 / (13.0 * 10) * 100);
}

TEST_F(FinanceItemsTest, TrailingValuesSumFlowsAverageRatiosAndSkipTheOldestThree)
{
    items = LoadFinanceItems(16, 200);
    Fill(8);
    BuildFinanceValues(items, performance, basic);
    const FinanceItem& stock = Item(1);
    const FinanceItem& flow = Item(51);
    const FinanceItem& average = Item(151);
    // Quarter 0 holds 1x, quarter 3 4x the column: sums of 1 + 2 + 3 + 4.
    EXPECT_DOUBLE_EQ(stock.quarterValues[1].trailing, stock.quarterValues[1].value);
    EXPECT_DOUBLE_EQ(flow.quarterValues[0].trailing, 114.0 * 10);
    EXPECT_DOUBLE_EQ(average.quarterValues[0].trailing, 13.0 * 10 / 4);
    for (const FinanceItem* item : { &stock, &flow, &average, &Item(252) }) {
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(item->quarterValues[static_cast<std::size_t>(j)].trailingMissing, j >= 5) << item->code << " quarter " << j;
    }
    // The years are the fourth quarters with a trailing value: 2023 only (2022's has none).
    EXPECT_EQ(flow.yearPeriods, (std::deque<int> { 2023 }));
    EXPECT_DOUBLE_EQ(flow.yearValues[0].value, 114.0 * (4 + 5 + 6 + 7));
    EXPECT_DOUBLE_EQ(average.yearValues[0].value, 13.0 * (4 + 5 + 6 + 7) / 4);
    EXPECT_DOUBLE_EQ(stock.yearValues[0].value, 4.0 * 4);
    // Four-quarter ratios keep their ratio, neither summed again nor quartered.
    EXPECT_DOUBLE_EQ(Item(252).yearValues[0].value, 14.0 / 13 * 100);

    // Building again gives the same, without repeated periods.
    BuildFinanceValues(items, performance, basic);
    EXPECT_EQ(Item(51).quarterPeriods.size(), 8u);
    EXPECT_EQ(Item(51).yearValues.size(), 1u);
}

TEST_F(FinanceItemsTest, AFourQuarterRatioWithAMissingQuarterOrNoRevenueIsMissing)
{
    items = LoadFinanceItems(16, 200);
    Fill(8);
    performance.At(2)->columnEmpty[14] = true;
    for (std::size_t i = 3; i < 8; ++i)
        performance.At(i)->column[13] = 0;
    BuildFinanceValues(items, performance, basic);
    const FinanceItem& margin = Item(252);
    EXPECT_TRUE(margin.quarterValues[0].trailingMissing);
    EXPECT_TRUE(margin.quarterValues[2].trailingMissing);
    EXPECT_TRUE(margin.quarterValues[3].trailingMissing) << "no revenue in four quarters";
    EXPECT_TRUE(margin.quarterValues[4].trailingMissing);
    EXPECT_DOUBLE_EQ(margin.quarterValues[3].value, 25 * 400000.0) << "the quarter's own ratio stays";
    ASSERT_EQ(margin.yearValues.size(), 1u) << "its year keeps its column";
    EXPECT_TRUE(margin.yearValues[0].missing);
}

TEST_F(FinanceItemsTest, TheGridStepsFromAQuarterOfTheRange)
{
    struct Case {
        double max, min;
        double step, top, bottom;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        { 110, 10, 30, 120, 0, { "0.00", "30.00", "60.00", "90.00", "120.00" } },
        { 3, -1, 2, 4, -2, { "-2.00", "0.00", "2.00", "4.00" } },
        { 120, 100, 6, 126, 96, {} }, // far from zero: the search widens
        { 13824, 0.5, 4000, 16000, 0, {} },
        { 0.3, 0.1, 1, 1, 0, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FinanceGridStep(c.max - c.min), c.step) << c.max;
        FinanceGrid grid;
        ASSERT_TRUE(ScaleFinanceGrid(c.max, c.min, 400, grid)) << c.max;
        EXPECT_EQ(grid.top, c.top) << c.max;
        EXPECT_EQ(grid.bottom, c.bottom) << c.max;
        EXPECT_EQ(grid.labels.front().position, 400) << "the lowest label at the chart's bottom";
        EXPECT_EQ(grid.labels.back().position, 0);
        if (!c.labels.empty()) {
            std::vector<std::string> texts;
            for (const AxisLabel& label : grid.labels)
                texts.push_back(label.text);
            EXPECT_EQ(texts, c.labels);
        }
    }
    FinanceGrid kept;
    kept.top = 7;
    EXPECT_FALSE(ScaleFinanceGrid(5, 5, 400, kept));
    EXPECT_EQ(kept.top, 7);
}

} // namespace
