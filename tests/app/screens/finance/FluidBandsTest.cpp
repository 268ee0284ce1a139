// The valuation bands' computations: quarters with their gaps filled, the quarter each day could
// know by the reporting deadlines, the averages' warm-up, the span's cut-off, the freak-band rule
// and the value axis.
#include "screens/finance/FluidBands.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks each stage of the band calculation on small hand-made inputs. Quarter figures arrive
// newest first and become oldest-first rows, which are then joined with daily closes into rows of
// PER, trailing EPS, close, PBR and net value per share. The averages are written into those daily
// rows in place, so they have to be computed, or set by hand, before the bands are built from
// them. The bands go to two parallel lists, one for PER and one for PBR, and the axis is scaled
// from rows of that kind. The slots of a row's values change meaning between stages: slot 2 is the
// close in a daily row but the 1.0 band in a band row.
class FluidBandsTest : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("10\t%d\t%d\t%d"); }

    // Quarters from..to (periods year x 100 + quarter), newest first as the data set sends them;
    // each quarter's net value per share is its own period so that a day shows which one it used.
    static std::vector<FluidQuarterFigures> Quarters(int from, int to)
    {
        std::vector<FluidQuarterFigures> newestFirst;
        // After a fourth quarter the period jumps to the next year's first: 202204 gives (2022 +
        // 1) x 100 + 1 = 202301. A six-digit period fits a float exactly, so tests can compare it
        // with EXPECT_EQ.
        for (int p = from; p <= to; p = p % 100 == 4 ? (p / 100 + 1) * 100 + 1 : p + 1)
            newestFirst.insert(newestFirst.begin(), { std::to_string(p), 1.0f, 0, static_cast<float>(p) });
        return newestFirst;
    }
    // Fills only the period and the five values; a test that builds bands directly must set the
    // averages itself.
    static FluidRow Day(int date, float per, float eps, float close, float pbr, float bps)
    {
        FluidRow row;
        row.period = std::to_string(date);
        row.values = { per, eps, close, pbr, bps };
        return row;
    }
};

TEST_F(FluidBandsTest, MissingQuartersComeInAsEmptyRows)
{
    // The unreadable period is dropped without disturbing its neighbours, and the two quarters
    // left span ten, so eight empty rows are filled in.
    std::vector<FluidQuarterFigures> records = { { "202403", 2, 7, 30 }, { "bad", 9, 9, 9 }, { "202202", 1, 5, 20 } };
    const std::vector<FluidRow> rows = BuildFluidQuarterRows(records);
    std::vector<std::string> periods;
    for (const FluidRow& row : rows)
        periods.push_back(row.period);
    EXPECT_EQ(periods, (std::vector<std::string> { "202202", "202203", "202204", "202301", "202302", "202303", "202304", "202401",
                           "202402", "202403" }));
    EXPECT_EQ(rows.front().values, (std::array<float, 5> { 1, 5, 20, 0, 0 }));
    EXPECT_EQ(rows[1].values, (std::array<float, 5> {}));
    EXPECT_EQ(rows.back().values, (std::array<float, 5> { 2, 7, 30, 0, 0 }));
}

TEST_F(FluidBandsTest, EachDayUsesTheNewestQuarterPublishedByItsDeadline)
{
    const std::vector<FluidRow> quarters = BuildFluidQuarterRows(Quarters(202201, 202403));
    struct Case {
        int date;
        int quarter;
    };
    // The dates come in pairs, the last day on the old quarter and the first on the new one: the
    // fourth quarter counts from 1 April, the first from 16 May, the second from 15 August and the
    // third from 15 November.
    const Case cases[] = {
        { 20240331, 202303 }, { 20240401, 202304 }, { 20240515, 202304 }, { 20240516, 202401 },
        { 20240814, 202401 }, { 20240815, 202402 }, { 20241114, 202402 }, { 20241115, 202403 },
    };
    for (const Case& c : cases) {
        const auto daily = BuildFluidDailyRows({ { std::to_string(c.date), 50 } }, quarters);
        ASSERT_EQ(daily.size(), 1u) << c.date;
        EXPECT_EQ(daily[0].values[4], static_cast<float>(c.quarter)) << c.date;
        // Four quarters of 1 each: a trailing EPS of 4 and a PER of 50 / 4.
        EXPECT_FLOAT_EQ(daily[0].values[1], 4) << c.date;
        EXPECT_FLOAT_EQ(daily[0].values[0], 12.5f) << c.date;
        EXPECT_EQ(daily[0].values[2], 50) << c.date;
    }
}

TEST_F(FluidBandsTest, DaysBeforeFourQuartersHaveNoRowAndNewQuartersAreLabelled)
{
    const std::vector<FluidRow> quarters = BuildFluidQuarterRows(Quarters(202301, 202403));
    // 202304 is the first quarter with four behind it: published from 1 April 2024.
    const auto daily = BuildFluidDailyRows({ { "20240329", 10 }, { "20240401", 10 }, { "20240402", 10 }, { "20240516", 10 } }, quarters);
    ASSERT_EQ(daily.size(), 3u);
    EXPECT_EQ(daily[0].period, "20240401");
    EXPECT_EQ(daily[0].label, "23Q4");
    // Only the first day that uses a quarter carries its label, so a repeat stays blank.
    EXPECT_EQ(daily[1].label, "");
    EXPECT_EQ(daily[2].label, "24Q1");
    EXPECT_TRUE(BuildFluidDailyRows({ { "20240516", 10 } }, BuildFluidQuarterRows(Quarters(202301, 202303))).empty());
}

TEST_F(FluidBandsTest, LossesGiveNoRatioAndStayOutOfTheAverage)
{
    std::vector<FluidQuarterFigures> records = Quarters(202301, 202304);
    records[0].eps = -5; // the four quarters sum to -2
    const auto daily = BuildFluidDailyRows({ { "20240401", 40 } }, BuildFluidQuarterRows(records));
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].values[0], 0);
    EXPECT_EQ(daily[0].values[1], 0) << "a divisor that is not above 0 is kept as 0";

    // Zero ratios are left out of the divisor too: PER averages (10 + 20) / 2 = 15, not 30 / 3 =
    // 10, and PBR (1 + 2) / 2 = 1.5.
    std::vector<FluidRow> rows = { Day(20240101, 10, 1, 10, 1, 10), Day(20240102, 0, 0, 10, 2, 5), Day(20240103, 20, 1, 20, 0, 0) };
    ComputeFluidAverages(rows, 3);
    EXPECT_EQ(rows[1].perAverage, 0);
    EXPECT_FLOAT_EQ(rows[2].perAverage, 15);
    EXPECT_FLOAT_EQ(rows[2].pbrAverage, 1.5f);
}

TEST_F(FluidBandsTest, TheWindowsFirstDaysHaveNoBands)
{
    std::vector<FluidRow> daily;
    // These periods run from 20240101 to 20240200 and are not all calendar dates; here they need
    // only ascend.
    for (int i = 0; i < 100; ++i)
        daily.push_back(Day(20240000 + 101 + i, 10, 2, 20, 2, 10));
    std::vector<FluidRow> per, pbr;
    ComputeFluidAverages(daily, 60);
    EXPECT_EQ(daily[58].perAverage, 0);
    EXPECT_FLOAT_EQ(daily[59].perAverage, 10);
    BuildFluidBands(daily, 0, per, pbr);
    // A window of 60 is first full at index 59, which leaves 100 - 59 = 41 rows.
    ASSERT_EQ(per.size(), 41u);
    ASSERT_EQ(pbr.size(), 41u);
    EXPECT_EQ(per[0].period, daily[59].period);
    EXPECT_FLOAT_EQ(per[0].values[2], 20) << "average PER 10 x EPS 2";
    EXPECT_FLOAT_EQ(per[0].values[0], 10 * 0.618f * 2);
    EXPECT_FLOAT_EQ(per[0].factors[4], 10 * 1.382f);
    EXPECT_FLOAT_EQ(pbr[0].values[2], 20) << "average PBR 2 x net value 10";

    // A window longer than the data must also wipe the averages of the earlier call, and the
    // rebuilt lists must lose their 41 rows.
    ComputeFluidAverages(daily, 240);
    BuildFluidBands(daily, 0, per, pbr);
    EXPECT_TRUE(per.empty());
}

TEST_F(FluidBandsTest, AMiddleBandThreeTimesTheCloseClearsThatRowsBands)
{
    // The limit is inclusive: 15 x 2 = 30 is exactly three times the close of 10 and hides the
    // bands, while 14.9 x 2 = 29.8 keeps them. PBR is judged separately, its middle band being 1 x
    // 5.
    std::vector<FluidRow> daily = { Day(20240102, 15, 2, 10, 1, 5), Day(20240103, 14.9f, 2, 10, 1, 5) };
    for (FluidRow& row : daily) {
        row.perAverage = row.values[0];
        row.pbrAverage = 1;
    }
    std::vector<FluidRow> per, pbr;
    BuildFluidBands(daily, 0, per, pbr);
    ASSERT_EQ(per.size(), 2u);
    EXPECT_EQ(per[0].bandShown, (std::array<std::uint8_t, 5> {})) << "1.0 band 30 against a close of 10";
    EXPECT_EQ(per[1].bandShown, (std::array<std::uint8_t, 5> { 1, 1, 1, 1, 1 }));
    EXPECT_EQ(pbr[0].bandShown, (std::array<std::uint8_t, 5> { 1, 1, 1, 1, 1 }));
    EXPECT_EQ(per[0].close, 10);
}

TEST_F(FluidBandsTest, TheSpanStartsTheDayAfterItsCutOff)
{
    // The second argument counts from zero, so 1 goes back two years, 0 one year and -1 none.
    EXPECT_EQ(FluidCutoff(20240315, 1), 20220315);
    EXPECT_EQ(FluidCutoff(20240315, 0), 20230315);
    EXPECT_EQ(FluidCutoff(20240315, -1), 20240315);
    std::vector<FluidRow> daily = { Day(20220315, 10, 1, 10, 1, 10), Day(20220316, 10, 1, 10, 1, 10) };
    for (FluidRow& row : daily)
        row.perAverage = 10;
    std::vector<FluidRow> per, pbr;
    BuildFluidBands(daily, FluidCutoff(20240315, 1), per, pbr);
    ASSERT_EQ(per.size(), 1u);
    EXPECT_EQ(per[0].period, "20220316");
    EXPECT_EQ(pbr[0].bandShown, (std::array<std::uint8_t, 5> {})) << "no PBR average";
}

TEST_F(FluidBandsTest, TheAxisRunsOverShownBandsAndClosesInGridSteps)
{
    FluidRow a, b;
    a.close = 57;
    a.values = { 1, 2, 3, 4, 5 };
    // The hidden values 1 to 5 must not pull the axis down, yet this row's close of 57 still sets
    // the minimum.
    a.bandShown.fill(0);
    b.close = 83;
    b.values = { 60, 65, 70, 75, 80 };
    FluidAxis axis;
    ScaleFluidAxis({ a, b }, 300, axis);
    // The range 57 to 83 widens to multiples of 6, 54 and 84: five steps, hence six labels 300 / 5
    // = 60 apart.
    EXPECT_EQ(axis.top, 84);
    EXPECT_EQ(axis.bottom, 54);
    ASSERT_EQ(axis.labels.size(), 6u);
    EXPECT_EQ(axis.labels[0].text, "84");
    EXPECT_EQ(axis.labels[0].position, 0);
    EXPECT_EQ(axis.labels[5].text, "54");
    EXPECT_EQ(axis.labels[5].position, 300);
    EXPECT_EQ(axis.labels[1].position, 60);

    FluidRow none;
    none.bandShown.fill(0);
    // The same axis object is passed again, so its earlier top shows whether the call left it
    // untouched.
    ScaleFluidAxis({ none }, 300, axis);
    EXPECT_EQ(axis.top, 84) << "nothing shown leaves the axis";
}

TEST_F(FluidBandsTest, ClosesAloneSetTheAxisToWholeStepsAroundThem)
{
    FluidRow high, low;
    high.close = 103.5f;
    low.close = 61.2f;
    // With the bands hidden, only 61.2 and 103.5 count; in steps of 10 they widen to 60 and 110.
    high.bandShown.fill(0);
    low.bandShown.fill(0);
    FluidAxis axis;
    ScaleFluidAxis({ high, low }, 250, axis);
    EXPECT_EQ(axis.top, 110);
    EXPECT_EQ(axis.bottom, 60);
    ASSERT_EQ(axis.labels.size(), 6u);
    EXPECT_EQ(axis.labels.front().text, "110");
    EXPECT_EQ(axis.labels.back().text, "60");
    EXPECT_EQ(axis.labels.back().position, 250);
}

} // namespace
