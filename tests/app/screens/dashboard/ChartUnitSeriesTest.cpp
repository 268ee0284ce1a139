// The chart tiles' series: the whole-percent range of the index tiles, the stock range, the index
// bars from the history lines, the future's bars, the stock tile's time axis and the no-change
// windows before the open.
#include "tests/support/StringTableFixture.h"

#include "screens/dashboard/ChartUnitSeries.h"
#include "stream/FutureKBar.h"
#include "stream/KBar.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

std::tm At(int hour, int minute)
{
    std::tm t {};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 12;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

struct RangeCase {
    double reference, high, low;
    float top, bottom;
};

TEST(ChartUnitRange, RoundsTheLargerDeviationUpToTheNextWholePercent)
{
    const RangeCase cases[] = {
        { 20000, 20150, 19950, 20200, 19800 }, // 0.75 % shows 1 %
        { 20000, 20200, 19950, 20400, 19600 }, // exactly 1 % shows 2 %
        { 20000, 20400, 19900, 20600, 19400 }, // 2 % shows 3 %
        { 20000, 20050, 19750, 20400, 19600 }, // the low deviates more: 1.25 % shows 2 %
        { 20000, 20100, 19900, 20100, 19900 }, // equal deviations: the day's high and low
        // Before the open: no high and low yet, or both at the reference, span a percent each way
        // (never one value on every label); one price off the reference is a deviation.
        { 20000, 0, 0, 20200, 19800 },
        { 20000, 20000, 20000, 20200, 19800 },
        { 20000, 20050, 20050, 20200, 19800 },
    };
    for (const RangeCase& c : cases) {
        const ChartPriceRange range = chartunit::WholePercentRange(c.reference, c.high, c.low);
        EXPECT_FLOAT_EQ(range.top, c.top) << c.high << " " << c.low;
        EXPECT_FLOAT_EQ(range.bottom, c.bottom) << c.high << " " << c.low;
    }
}

// Without a reference the axis stands around the day's own prices, never around 0; it is flat only
// while the day has no price either.
TEST(ChartUnitRange, WithoutAReferenceTheRangeIsTheDays)
{
    for (double reference : { 0.0, -1.0 }) {
        const ChartPriceRange range = chartunit::WholePercentRange(reference, 20100, 19900);
        EXPECT_FLOAT_EQ(range.top, 20100) << reference;
        EXPECT_FLOAT_EQ(range.bottom, 19900) << reference;
        const ChartPriceRange empty = chartunit::WholePercentRange(reference, 0, 0);
        EXPECT_EQ(empty.top, empty.bottom);
        EXPECT_FLOAT_EQ(empty.top, static_cast<float>(reference));
    }
}

TEST(ChartUnitRange, StockRangeIsCentredOnTheReferenceByTheLowOfTheLowestClose)
{
    ChartUnitBars bars(3);
    bars[0].close = 101;
    bars[0].low = 100;
    bars[1].close = 98;
    bars[1].low = 96; // the lowest close brings its low: 4 below the reference
    bars[2].close = 0; // no trade: left out
    const ChartPriceRange range = chartunit::StockRange(bars, 100);
    EXPECT_FLOAT_EQ(range.top, 104);
    EXPECT_FLOAT_EQ(range.bottom, 96);
}

// Before the first bar, and while every bar stays at the reference, the stock's axis spans a percent
// around the reference rather than reading one price on every line.
TEST(ChartUnitRange, AStockThatHasNotMovedSpansAPercentAroundTheReference)
{
    ChartUnitBars flat(2);
    for (auto& bar : flat)
        bar.close = bar.low = 574;
    for (const ChartUnitBars& bars : { ChartUnitBars {}, flat }) {
        const ChartPriceRange range = chartunit::StockRange(bars, 574);
        EXPECT_FLOAT_EQ(range.top, 579.74f) << bars.size();
        EXPECT_FLOAT_EQ(range.bottom, 568.26f) << bars.size();
    }
}

TEST(ChartUnitIndexBars, TakeTheMinuteAfterEachLineAndTheLastLineOfAMinute)
{
    const std::vector<std::string> lines = {
        "20250312090000,20000,0,0,0,1",
        "20250312100000,20100,0,0,0,2", // 10:00
        "20250312100040,20110,0,0,0,3", // 10:01
        "20250312100050,20120,0,0,0,4", // 10:01 again: replaces 20110
        "20250312133020,20200,0,0,0,5", // 13:31
        "20250312133500,20250,0,0,0,6", // after the close: the last bar's close
        "20250312140500,20300,0,0,0,7", // ignored
        "short,1",                      // too few items
    };
    const ChartUnitBars bars = chartunit::IndexBars(lines);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].timeOffset, 0);
    EXPECT_EQ(bars[1].timeOffset, 3600);
    EXPECT_FLOAT_EQ(bars[1].close, 20100);
    EXPECT_EQ(bars[2].timeOffset, 3660);
    EXPECT_FLOAT_EQ(bars[2].close, 20120);
    EXPECT_EQ(bars[3].timeOffset, 16260);
    EXPECT_FLOAT_EQ(bars[3].close, 20250);
}

TEST(ChartUnitIndexBars, LinesAfterTheCloseWithoutABarAreIgnored)
{
    EXPECT_TRUE(chartunit::IndexBars({ "20250312134000,20250,0,0,0,1" }).empty());
}

TEST(ChartUnitFutureBars, CountFrom0845OfTheirOwnDate)
{
    FutureKBar first;
    first.date = "20250312";
    first.hhmm = "0845";
    first.close = 21000;
    FutureKBar later = first;
    later.hhmm = "1001";
    later.close = 21010;
    const ChartUnitBars bars = chartunit::FutureBars({ first, later });
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].timeOffset, 0);
    EXPECT_EQ(bars[1].timeOffset, 76 * 60);
    EXPECT_FLOAT_EQ(bars[1].close, 21010);
}

// The index and index-future tiles draw one day, as the overview's mini charts: of rows of the day
// before followed by today's, today's from its own 09:00 or 08:45; before the open (fromDay today)
// none of the finished session's against the new reference.
TEST(ChartUnitIndexTiles, DrawTheRowsOfOneDay)
{
    const std::vector<std::string> twoDays = { "20250311132900,20000,0,0,0,1", "20250311133000,20010,0,0,0,2",
        "20250312090100,20100,0,0,0,3", "20250312090200,20110,0,0,0,4" };
    ChartUnitBars bars = chartunit::IndexBars(twoDays);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].timeOffset, 60);
    EXPECT_FLOAT_EQ(bars[0].close, 20100);
    EXPECT_EQ(bars[1].timeOffset, 120);
    EXPECT_TRUE(chartunit::IndexBars({ twoDays[0], twoDays[1] }, "20250312").empty()) << "before the open";
    EXPECT_EQ(chartunit::IndexBars({ twoDays[0], twoDays[1] }).size(), 2u) << "the last session, after the close";

    const auto row = [](const char* date, const char* hhmm, double close) {
        FutureKBar bar;
        bar.date = date;
        bar.hhmm = hhmm;
        bar.close = close;
        return bar;
    };
    const std::vector<FutureKBar> rows = { row("20250311", "1344", 21000), row("20250311", "1345", 21005),
        row("20250312", "0845", 21010), row("20250312", "0846", 21020) };
    bars = chartunit::FutureBars(rows);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].timeOffset, 0);
    EXPECT_FLOAT_EQ(bars[0].close, 21010);
    EXPECT_EQ(bars[1].timeOffset, 60);
    EXPECT_TRUE(chartunit::FutureBars({ rows[0], rows[1] }, "20250312").empty()) << "before the open";
}

TEST(ChartUnitStockBars, CountFrom0900OfTheTradeDateAcrossAMonthEnd)
{
    KBar item;
    item.date = "20250301";
    item.hhmm = "0901";
    item.open = 10;
    item.high = 11;
    item.low = 9;
    item.close = 10.5;
    item.volume = 3;
    // A trade date of the previous day: the bars of the first of the month lie a day on.
    const ChartUnitBars bars = chartunit::StockBars({ item }, 20250228);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].timeOffset, 86400 + 60);
    EXPECT_FLOAT_EQ(bars[0].low, 9);
    EXPECT_EQ(bars[0].volume, 3);
}

class ChartUnitAxis : public StringTableFixture { };

TEST_F(ChartUnitAxis, ListedAndEmergingStocksHaveTheirHours)
{
    LoadTexts("10\t%d\t%d\t%d");
    const ChartTimeAxis listed = chartunit::StockTimeAxis(900, false, {});
    ASSERT_EQ(listed.labels.size(), 6u);
    const int positions[] = { 0, 200, 400, 600, 800, 900 };
    const char* texts[] = { "9", "10", "11", "12", "13", "" };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(listed.labels[static_cast<std::size_t>(i)].position, positions[i]);
        EXPECT_EQ(listed.labels[static_cast<std::size_t>(i)].text, texts[i]);
    }
    EXPECT_FLOAT_EQ(listed.pixelsPerSecond, 900.0f / 16200.0f);

    const ChartTimeAxis emerging = chartunit::StockTimeAxis(900, true, {});
    ASSERT_EQ(emerging.labels.size(), 7u);
    EXPECT_EQ(emerging.labels.back().text, "15");
    EXPECT_EQ(emerging.labels.back().position, 900);
    EXPECT_FLOAT_EQ(emerging.pixelsPerSecond, 900.0f / 21600.0f);
}

TEST(ChartUnitPreOpen, WindowsOnTradingDaysOnly)
{
    struct Case {
        int hour, minute;
        bool tradingDay, index, future;
    };
    const Case cases[] = {
        { 8, 30, true, true, true },
        { 8, 50, true, true, false },
        { 8, 24, true, false, false },
        { 9, 0, true, false, false },
        { 8, 30, false, false, false },
        { 8, 50, false, false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chartunit::IndexPreOpen(At(c.hour, c.minute), c.tradingDay), c.index) << c.hour << ":" << c.minute;
        EXPECT_EQ(chartunit::FuturePreOpen(At(c.hour, c.minute), c.tradingDay), c.future) << c.hour << ":" << c.minute;
    }
}

} // namespace
