// The price-volume tab's rows without its controls: the tick grid, today's and the range's lots, the
// distribution cells and the summary line.
#include "screens/holders/PriceVolumeRows.h"

#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

PriceVolumeRow Range(float price, int lots)
{
    PriceVolumeRow row;
    row.price = price + 0.000005f;
    row.rangeVolume = lots;
    return row;
}

std::vector<int> Hundredths(const PriceVolumeChart& chart)
{
    std::vector<int> levels;
    for (const PriceVolumeRow& row : chart.rows)
        levels.push_back(static_cast<int>(std::lround(row.price * 100)));
    return levels;
}

} // namespace

TEST(PriceGridLevels, FollowTheTickBandsAndKeepTheLastTickBeyondThem)
{
    const struct {
        const char* what;
        int low, high;
        std::vector<int> levels;
        std::vector<int> ticks;
    } cases[] = {
        { "within the 0.05 band", 4990, 5010, { 4990, 4995, 5000, 5010 }, { 5, 5, 10, 10 } },
        { "across 10.00", 998, 1010, { 998, 999, 1000, 1005, 1010 }, { 1, 1, 5, 5, 5 } },
        { "from 0.01, the lowest tick", 0, 3, { 1, 2, 3 }, { 1, 1, 1 } },
        { "above 9999, the last band's tick", 999000, 1001500, { 999000, 999500, 1000000, 1000500, 1001000, 1001500 },
            { 500, 500, 500, 500, 500, 500 } },
        { "wholly above 9999", 1000200, 1001000, { 1000500, 1001000 }, { 500, 500 } },
    };
    for (const auto& c : cases) {
        std::vector<int> levels, ticks;
        for (const PriceGridLevel& level : PriceGridLevels(c.low, c.high)) {
            levels.push_back(level.hundredths);
            ticks.push_back(level.tick);
        }
        EXPECT_EQ(levels, c.levels) << c.what;
        EXPECT_EQ(ticks, c.ticks) << c.what;
    }
}

class PriceVolumeRows : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("1\t▲\t▲\t▲\n2\t▼\t▼\t▼\n9\t%.2f\t%.2f\t%.2f\n115\t[%s|%s]\t[%s|%s]\t[%s|%s]\n"
                  "124\t%s %s %s %s\t%s %s %s %s\t%s %s %s %s\n145\tP\tP\tP\n146\tV\tV\tV");
        quote.reference = 100;
        quote.dayLow = 99;
        quote.dayHigh = 101;
        quote.lastPrice = 100.5;
        quote.matchValue = 100.5;
        quote.totalVolume = 40;
    }

    PriceVolumeQuote quote;
    PriceVolumeChart chart;
};

// Today alone: one row a tick from the high down to the low, each as tall as its tick, the lots of
// each traded price on its row, the longest bar the chart's width.
TEST_F(PriceVolumeRows, TodayAloneSpansTheDayFromItsHighDown)
{
    quote.reference = 585;
    quote.dayLow = 580;
    quote.dayHigh = 590;
    const std::map<int32_t, int32_t> volumes = { { 58000, 10 }, { 58500, 30 }, { 61000, 99 } };
    BuildPriceVolumeChart(quote, volumes, {}, 400, 220, chart);
    ASSERT_EQ(chart.rows.size(), 11u);
    EXPECT_EQ(Hundredths(chart).front(), 59000);
    EXPECT_EQ(Hundredths(chart).back(), 58000);
    EXPECT_EQ(chart.rows.front().priceText, "590");
    EXPECT_FLOAT_EQ(chart.rows[0].height, 20);
    EXPECT_FLOAT_EQ(chart.rows[10].y, 200);
    EXPECT_EQ(chart.rows[10].todayVolume, 10);
    EXPECT_EQ(chart.rows[5].todayVolume, 30);
    EXPECT_FLOAT_EQ(chart.rows[5].share, 75);
    EXPECT_FLOAT_EQ(chart.rows[5].barLength, 400);
    EXPECT_FLOAT_EQ(chart.rows[10].barLength, 400.0f / 3);
    EXPECT_FLOAT_EQ(chart.topPrice, 590.000005f);
    EXPECT_FLOAT_EQ(chart.bottomPrice, 580.000005f);
    EXPECT_FLOAT_EQ(chart.referencePrice, 585);
    EXPECT_FLOAT_EQ(chart.lastRowHeight, 20);
    ASSERT_EQ(chart.timeLabels.size(), 6u);
    EXPECT_EQ(chart.timeLabels[1].text, "10");
    EXPECT_EQ(chart.timeLabels[1].position, 88);
    EXPECT_EQ(chart.timeLabels[5].position, 400);
    EXPECT_TRUE(chart.timeLabels[5].text.empty());
}

// Rows of a coarser band are taller by their tick, and the rows together fill the chart's height.
TEST_F(PriceVolumeRows, RowsAcrossTwoBandsFillTheChart)
{
    quote.dayLow = 99;
    quote.dayHigh = 100.5;
    BuildPriceVolumeChart(quote, {}, {}, 300, 200, chart);
    ASSERT_EQ(chart.rows.size(), 12u);
    EXPECT_FLOAT_EQ(chart.rows.front().height, 50); // 100.50, a tick of 0.5
    EXPECT_FLOAT_EQ(chart.rows.back().height, 10);  // 99.00, a tick of 0.1
    EXPECT_FLOAT_EQ(chart.rows.back().y + chart.rows.back().height, 200);
}

// A range widens the grid to its own prices; a range price on no row of the grid becomes a row of no
// height at the end, which counts in the shares and makes the last row's height 0.
TEST_F(PriceVolumeRows, TheRangeWidensTheGridAndAddsItsOffGridPrices)
{
    const std::map<int32_t, int32_t> volumes = { { 10000, 20 } };
    BuildPriceVolumeChart(quote, volumes, { Range(102, 10), Range(100, 20), Range(98.55f, 50) }, 300, 300, chart);
    ASSERT_FALSE(chart.rows.empty());
    EXPECT_EQ(Hundredths(chart).front(), 10200);
    const PriceVolumeRow& last = chart.rows.back();
    EXPECT_EQ(Hundredths(chart).back(), 9855);
    EXPECT_FLOAT_EQ(last.height, 0);
    EXPECT_EQ(last.rangeVolume, 50);
    EXPECT_EQ(last.priceText, "98.6");
    EXPECT_FLOAT_EQ(chart.lastRowHeight, 0);
    EXPECT_FLOAT_EQ(chart.bottomPrice, last.price);
    EXPECT_FLOAT_EQ(last.share, 50);
    EXPECT_FLOAT_EQ(last.barLength, 300);
    const auto at100 = std::find_if(chart.rows.begin(), chart.rows.end(), [](const PriceVolumeRow& r) {
        return std::lround(r.price * 100) == 10000;
    });
    ASSERT_NE(at100, chart.rows.end());
    EXPECT_EQ(at100->todayVolume, 20);
    EXPECT_EQ(at100->rangeVolume, 20);
}

TEST_F(PriceVolumeRows, NoPositiveLowOrHighGivesNoRows)
{
    quote.dayLow = quote.dayHigh = 0;
    BuildPriceVolumeChart(quote, {}, {}, 300, 300, chart);
    EXPECT_TRUE(chart.rows.empty());
    // The range alone spans the grid.
    BuildPriceVolumeChart(quote, {}, { Range(50.5f, 3), Range(50.2f, 4) }, 300, 300, chart);
    EXPECT_EQ(Hundredths(chart), (std::vector<int> { 5050, 5040, 5030, 5020 }));
}

// One price level: the lines stand at the middle of their band rather than dividing by no span.
TEST_F(PriceVolumeRows, OneLevelPutsItsLinesAtMidHeight)
{
    quote.dayLow = quote.dayHigh = 100;
    BuildPriceVolumeChart(quote, { { 10000, 5 } }, {}, 300, 300, chart);
    ASSERT_EQ(chart.rows.size(), 1u);
    EXPECT_FLOAT_EQ(chart.PriceY(100, 120), 60);
    EXPECT_FLOAT_EQ(chart.PriceY(90, 120), 60);
}

TEST_F(PriceVolumeRows, DistributionCellsRunFromTheLowestPriceWithTheirMarkers)
{
    const std::map<int32_t, int32_t> volumes = { { 9900, 10 }, { 10000, 0 }, { 10050, 30 }, { 10100, 0 } };
    quote.dayHigh = 100.5;
    const std::vector<std::string> expected = { "0010", "g99.0", "n10", "25.000%", "1101", "r100.5", "n30", "75.000%" };
    EXPECT_EQ(DistributionCells(quote, volumes), expected);
}

// With the shipped texts the change's arrow and the average's caption after it stand a space apart
// ("▲ 均價"), never run together as one word.
TEST_F(PriceVolumeRows, TheSummaryLinesArrowStandsApartFromTheAverage)
{
    ASSERT_TRUE(LoadShippedTable());
    SetStringLanguage(1);
    const PriceLinePoint point { "2025/03/12 09:05", 300, 101, 7, 100.5f };
    const std::string line = LatestInfoHtml(point, 100);
    EXPECT_NE(line.find("\xE2\x96\xB2</font> \xE5\x9D\x87"), std::string::npos) << line;
}

TEST_F(PriceVolumeRows, TheSummaryLineTakesTheColourAndSignOfTheChange)
{
    const struct {
        float close;
        const char* line;
    } cases[] = {
        { 101, "09:05 [#e13b3b|101.00 +1.00(+1.00%)▲]  [#e13b3b|100.50] [#e13b3b|7]" },
        { 99, "09:05 [#31a931|99.00 -1.00(-1.00%)▼]  [#e13b3b|100.50] [#31a931|7]" },
        { 100, "09:05 [#ffffff|100.00 0.00(0.00%)]  [#e13b3b|100.50] [#ffffff|7]" },
    };
    for (const auto& c : cases) {
        const PriceLinePoint point { "2025/03/12 09:05", 300, c.close, 7, 100.5f };
        EXPECT_EQ(LatestInfoHtml(point, 100), c.line) << c.close;
    }
    // Without a reference price there is no change to tell and nothing rises or falls, as the quote
    // header shows it; a change too small to show has no sign.
    const PriceLinePoint unreferenced { "2025/03/12 09:05", 300, 18.85f, 7, 18.8f };
    EXPECT_EQ(LatestInfoHtml(unreferenced, 0), "09:05 [#ffffff|18.85 --]  [#ffffff|18.80] [#ffffff|7]");
    const PriceLinePoint tiny { "2025/03/12 09:05", 300, 99.999f, 7, 100 };
    EXPECT_EQ(LatestInfoHtml(tiny, 100), "09:05 [#ffffff|100.00 0.00(0.00%)]  [#ffffff|100.00] [#ffffff|7]");
}

// An ETF's chart stands on its own ticks (0.05 from 50 on): each traded price has its row and its
// lots, and the rows and the distribution write its prices with two decimals.
TEST_F(PriceVolumeRows, AnEtfsRowsStandOnItsOwnTicks)
{
    quote.ticks = TickTable::Etf;
    quote.reference = 153.3;
    quote.dayLow = 153.3;
    quote.dayHigh = 153.5;
    quote.lastPrice = quote.matchValue = 153.45;
    const std::map<int32_t, int32_t> volumes = { { 15330, 4 }, { 15345, 10 }, { 15350, 6 } };
    BuildPriceVolumeChart(quote, volumes, {}, 300, 200, chart);
    ASSERT_EQ(chart.rows.size(), 5u);
    EXPECT_EQ(Hundredths(chart), (std::vector<int> { 15350, 15345, 15340, 15335, 15330 }));
    EXPECT_EQ(chart.rows[1].priceText, "153.45");
    EXPECT_EQ(chart.rows[1].todayVolume, 10);
    const std::vector<std::string> cells = DistributionCells(quote, volumes);
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(cells[5], "r153.45");
}

// Every tick band of both tables, with a day's low a binary number cannot hold exactly and a high one
// tick above it: each row and each distribution cell names its own price with its band's decimals, the
// day's low keeps its low mark and the high (the match and the last price) its marks, and the lots
// stand on their own rows.
TEST_F(PriceVolumeRows, EveryBandsPricesReadAsThemselvesAndKeepTheirMarks)
{
    const struct {
        TickTable ticks;
        double low, high;
        int32_t lowKey, highKey;
        const char* lowText;
        const char* highText;
    } cases[] = {
        { TickTable::Stock, 9.98, 9.99, 998, 999, "9.98", "9.99" },
        { TickTable::Stock, 18.6, 18.65, 1860, 1865, "18.60", "18.65" },
        { TickTable::Stock, 40.75, 40.8, 4075, 4080, "40.75", "40.80" },
        { TickTable::Stock, 70.2, 70.3, 7020, 7030, "70.2", "70.3" },
        { TickTable::Stock, 153.0, 153.5, 15300, 15350, "153.0", "153.5" },
        { TickTable::Stock, 577.0, 578.0, 57700, 57800, "577", "578" },
        { TickTable::Stock, 1005.0, 1010.0, 100500, 101000, "1005", "1010" },
        { TickTable::Etf, 18.64, 18.65, 1864, 1865, "18.64", "18.65" },
        { TickTable::Etf, 153.3, 153.35, 15330, 15335, "153.30", "153.35" },
        { TickTable::Etf, 512.3, 512.35, 51230, 51235, "512.30", "512.35" },
        { TickTable::Etf, 1234.5, 1234.55, 123450, 123455, "1234.50", "1234.55" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highText);
        quote.ticks = c.ticks;
        quote.reference = c.low;
        quote.dayLow = c.low;
        quote.dayHigh = quote.lastPrice = quote.matchValue = c.high;
        quote.totalVolume = 10;
        const std::map<int32_t, int32_t> volumes = { { c.lowKey, 4 }, { c.highKey, 6 } };
        const std::vector<std::string> cells = DistributionCells(quote, volumes);
        const std::vector<std::string> expected = { "0010", std::string("n") + c.lowText, "n4", "40.000%", "1101",
            std::string("r") + c.highText, "n6", "60.000%" };
        EXPECT_EQ(cells, expected);
        BuildPriceVolumeChart(quote, volumes, {}, 300, 200, chart);
        ASSERT_EQ(chart.rows.size(), 2u);
        EXPECT_EQ(chart.rows.front().priceText, c.highText);
        EXPECT_EQ(chart.rows.back().priceText, c.lowText);
        EXPECT_EQ(chart.rows.front().todayVolume, 6);
        EXPECT_EQ(chart.rows.back().todayVolume, 4);
        // A range's price meets its row the same way.
        BuildPriceVolumeChart(quote, volumes, { Range(static_cast<float>(c.high), 5) }, 300, 200, chart);
        ASSERT_EQ(chart.rows.size(), 2u);
        EXPECT_EQ(chart.rows.front().rangeVolume, 5);
    }
}

TEST_F(PriceVolumeRows, TheHintNamesThePriceTheLotsAndTheShare)
{
    PriceVolumeRow row;
    row.price = 100.500005f;
    row.todayVolume = 30;
    row.rangeVolume = 12;
    row.share = 42.5f;
    EXPECT_EQ(RowHintHtml(row), "<b>P100.50<br>V42(42.50%)</b>");
}
