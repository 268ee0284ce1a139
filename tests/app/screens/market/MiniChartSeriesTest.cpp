// The index mini charts' data: minute items and futures bars into points, the range centred on the
// reference price (with the market overview's widening of equal deviations for the index future),
// and the value labels.
#include "screens/market/MiniChartSeries.h"
#include "stream/FutureKBar.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/support/StreamTestSupport.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHourText = 10;

// A minute item as the index record keeps it: the stamp, the value and four more fields.
std::string Item(const std::string& stamp, const std::string& value)
{
    return stamp + "," + value + ",1,2,3,1";
}

// A future's minute bar of the day and minute with its close.
FutureKBar FutureBar(std::string date, std::string hhmm, double close)
{
    FutureKBar row;
    row.date = std::move(date);
    row.hhmm = std::move(hhmm);
    row.close = close;
    return row;
}

class MiniChartSeries : public ShippedTablesFixture {
protected:
};

TEST_F(MiniChartSeries, MinuteItemsRoundUpToTheirMinuteFromNineOClock)
{
    struct Case {
        const char* stamp;
        int seconds;
        const char* label;
    };
    const Case cases[] = {
        { "20250312090000", 0, "9" },
        { "20250312090030", 60, "" },
        { "20250312095959", 3600, "10" },
        { "20250312102959", 5400, "" },
        { "20250312133000", 16200, "" },
    };
    for (const Case& c : cases) {
        std::vector<MiniChartPoint> points;
        ParseIndexMinuteItems({ Item(c.stamp, "100.5") }, points, kHourText);
        ASSERT_EQ(points.size(), 1u) << c.stamp;
        EXPECT_EQ(points[0].seconds, c.seconds) << c.stamp;
        EXPECT_EQ(points[0].label, c.label) << c.stamp;
        EXPECT_FLOAT_EQ(points[0].value, 100.5f) << c.stamp;
    }
}

TEST_F(MiniChartSeries, ItemsOfOneMinuteMergeAndItemsAfterTheCloseOnlyMoveTheLastValue)
{
    std::vector<MiniChartPoint> points { { "old", 5, 1 } };
    ParseIndexMinuteItems({ Item("20250312095900", "10"), Item("20250312095930", "11"), Item("20250312100000", "12"),
                              Item("short", "1"), "20250312100100,13,1", Item("20250312133500", "14"),
                              Item("20250312140000", "15") },
        points, kHourText);
    ASSERT_EQ(points.size(), 2u) << "the list is rebuilt; malformed items are skipped";
    EXPECT_EQ(points[0].seconds, 3540);
    EXPECT_FLOAT_EQ(points[0].value, 10);
    // 09:59:30 rounds to 10:00, which 10:00:00 then joins: the later value, the first label.
    EXPECT_EQ(points[1].seconds, 3600);
    EXPECT_EQ(points[1].label, "10");
    EXPECT_FLOAT_EQ(points[1].value, 14) << "13:35 replaces the last value, 14:00 is dropped";

    ParseIndexMinuteItems({ Item("20250312133500", "14"), Item("20250312093000", "9") }, points, kHourText);
    ASSERT_EQ(points.size(), 1u) << "an item after the close with nothing before it adds nothing";
    EXPECT_EQ(points[0].seconds, 1800);
}

// Minutes of two days (the day before's followed by today's) draw today's alone, from its own 09:00
// or 08:45: the day before's would run the line back across the chart, or stand under today's
// caption while today's fell off the chart's right.
TEST_F(MiniChartSeries, OfMinutesOfTwoDaysOnlyTheNewestDaysAreDrawn)
{
    std::vector<MiniChartPoint> points;
    ParseIndexMinuteItems({ Item("20250311132900", "1"), Item("20250311133000", "2"), Item("20250312090100", "3"),
                              Item("20250312090200", "4") },
        points, kHourText);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].seconds, 60) << "seconds from 09:00 of today";
    EXPECT_FLOAT_EQ(points[0].value, 3);
    EXPECT_EQ(points[1].seconds, 120);

    ParseFutureKBarRows({ FutureBar("20250311", "1344", 21000), FutureBar("20250311", "1345", 21005), FutureBar("20250312", "0845", 21010),
                            FutureBar("20250312", "0846", 21020) },
        points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].seconds, 0) << "today's 08:45";
    EXPECT_FLOAT_EQ(points[0].value, 21010);
    EXPECT_EQ(points[1].seconds, 60);

    // A garbled date (a year millennia away, or no date) is no day of the chart's.
    ParseIndexMinuteItems({ Item("20250312090100", "1"), Item("00010312090200", "2"), Item("99990312090200", "3") }, points,
        kHourText);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].seconds, 60);
    ParseFutureKBarRows({ FutureBar("20250312", "0900", 1), FutureBar("99990312", "0900", 2), FutureBar("2025x312", "0901", 3) }, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].value, 1);
}

// From the reset to the open the streams may still carry the finished session's minutes: the charts
// take only the day's (none before the futures' 08:45), so that no line of the day before stands
// against the new reference; before the reset, after the open and on a day without a session every
// day's minutes stand.
TEST_F(MiniChartSeries, FromTheResetToTheOpenOnlyTheDaysMinutesAreDrawn)
{
    const std::vector<std::string> items { Item("20250311132900", "22000"), Item("20250311133000", "22010") };
    const std::vector<FutureKBar> bars { FutureBar("20250311", "1344", 21000), FutureBar("20250311", "1345", 21010) };
    const struct {
        const char* what;
        int64_t at;
        const char* day;
        std::size_t indexPoints, futurePoints;
    } cases[] = {
        { "before the reset", TaiwanMoment(8, 24), "", 2, 2 },
        { "at the reset", TaiwanMoment(8, 26), "20250312", 0, 0 },
        { "in the pre-open", TaiwanMoment(8, 31), "20250312", 0, 0 },
        { "after the open", TaiwanMoment(9, 1), "", 2, 2 },
        { "on a Saturday morning", TaiwanDateMoment(2025, 3, 15, 8, 26), "", 2, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaiwanClock::Freeze(c.at);
        const std::string day = MinuteChartFromDay();
        EXPECT_EQ(day, c.day);
        std::vector<MiniChartPoint> points;
        ParseIndexMinuteItems(items, points, kHourText, day);
        EXPECT_EQ(points.size(), c.indexPoints);
        ParseFutureKBarRows(bars, points, day);
        EXPECT_EQ(points.size(), c.futurePoints);
    }
    TaiwanClock::UseSystemClock();
}

TEST_F(MiniChartSeries, FutureBarsCountFromQuarterToNineOfTheirOwnDay)
{
    std::vector<MiniChartPoint> points { { "", 1, 1 } };
    ParseFutureKBarRows({ FutureBar("20250312", "0845", 22000), FutureBar("20250312", "0900", 22010), FutureBar("20250312", "1000", 22020),
                            FutureBar("2025", "0900", 1), FutureBar("20250312", "9", 1), FutureBar("20250312", "1345", 21990) },
        points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].seconds, 0);
    EXPECT_EQ(points[0].label, "");
    EXPECT_EQ(points[1].seconds, 900);
    EXPECT_EQ(points[1].label, "09");
    EXPECT_EQ(points[2].seconds, 4500);
    EXPECT_EQ(points[2].label, "10");
    EXPECT_EQ(points[3].seconds, 18000);
    EXPECT_FLOAT_EQ(points[3].value, 21990);
}

TEST_F(MiniChartSeries, TheRangeSpansTheDaysLargestDeviationRoundedUpToAWholePercent)
{
    struct Case {
        const char* name;
        float top, bottom, reference;
        bool widen;
        float wantTop, wantBottom;
    };
    const Case cases[] = {
        { "high side larger", 100.60f, 99.70f, 100, false, 101, 99 },
        { "low side larger", 100.20f, 98.50f, 100, false, 102, 98 },
        { "exactly one percent gives two", 101, 99.5f, 100, false, 102, 98 },
        { "equal deviations stay", 101.5f, 98.5f, 100, false, 101.5f, 98.5f },
        { "the overview widens equal deviations", 101.5f, 98.5f, 100, true, 102, 98 },
        // Before the open: no range of the day yet, or only the reference; never one value five times.
        { "a futures day without high and low spans a percent", 0, 0, 22000, false, 22220, 21780 },
        { "the overview's futures day without high and low", 0, 0, 22000, true, 22220, 21780 },
        { "an index without data spans a percent around its previous close", kEmptyRangeTop, kEmptyRangeBottom, 100, false,
            101, 99 },
        { "a day at the reference spans a percent", 100, 100, 100, false, 101, 99 },
        { "a day at one price off the reference", 100.5f, 100.5f, 100, false, 101, 99 },
        { "no reference changes nothing", 120, 80, 0, true, 120, 80 },
        { "no reference and no data", kEmptyRangeTop, kEmptyRangeBottom, 0, false, kEmptyRangeTop, kEmptyRangeBottom },
    };
    for (const Case& c : cases) {
        float top = c.top, bottom = c.bottom;
        CenterRangeOnReference(top, bottom, c.reference, c.widen);
        EXPECT_NEAR(top, c.wantTop, 0.01) << c.name;
        EXPECT_NEAR(bottom, c.wantBottom, 0.01) << c.name;
    }
}

TEST_F(MiniChartSeries, FiveLabelsFromTopToBottomAndNoneForAnInvertedRange)
{
    std::vector<AxisLabel> labels;
    BuildValueLabels(101, 99, 201, labels);
    ASSERT_EQ(labels.size(), 5u);
    const char* texts[] = { "101.00", "100.50", "100.00", "99.50", "99.00" };
    const int positions[] = { 0, 50, 100, 150, 201 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(labels[static_cast<std::size_t>(i)].text, texts[i]);
        EXPECT_EQ(labels[static_cast<std::size_t>(i)].position, positions[i]);
    }
    SpaceValueLabels(labels, 300);
    EXPECT_EQ(labels[1].position, 75);
    EXPECT_EQ(labels[4].position, 300);

    BuildValueLabels(kEmptyRangeTop, kEmptyRangeBottom, 200, labels);
    EXPECT_TRUE(labels.empty()) << "no data: no made-up values";
    SpaceValueLabels(labels, 300);
    EXPECT_TRUE(labels.empty());
}

TEST_F(MiniChartSeries, UpsertReplacesTheValueOfAPointOfTheSameSeconds)
{
    std::vector<MiniChartPoint> points;
    UpsertChartPoint(points, { "9", 0, 1 });
    UpsertChartPoint(points, { "", 60, 2 });
    UpsertChartPoint(points, { "x", 0, 3 });
    ASSERT_EQ(points.size(), 2u);
    ASSERT_NE(FindChartPoint(points, 0), nullptr);
    EXPECT_EQ(FindChartPoint(points, 0)->label, "9");
    EXPECT_FLOAT_EQ(FindChartPoint(points, 0)->value, 3);
    EXPECT_EQ(FindChartPoint(points, 120), nullptr);
}

} // namespace
