// The summary above the dividend chart: the mean cash dividend, the latest or estimated dividend with
// its yield, and the gap-fill statistics.
#include "tests/app/screens/report/ReportFixture.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/report/ReportDividendSummary.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

namespace {

// Runs the real summary writer against in-memory rows, dividends and candles, then reads the
// captions back from plain labels. A test first sets year rows with Years, adds announcements,
// candles or an EPS summary through the base fixture, and calls Write last, since captions change
// only then. The labels keep their text between calls, so a second Write in the same test must
// overwrite what the first one left.
class DividendSummary : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        labels.title0[2] = &title2;
        labels.title0[3] = &title3;
        for (std::size_t k = 0; k < 3; ++k)
            labels.data0[k] = &data0[k];
        labels.data2 = { &fill[0], &fill[1] };
        TextStyle font = data0[0].GetFont();
        // A colour set on the mean's label alone, so that finding it on the yield shows it was
        // carried over.
        font.textColor = ColorF { 0.9f, 0.8f, 0.1f, 1 };
        data0[0].SetFont(font);
    }
    // Year rows, newest first: cash, total and the year's EPS.
    void Years(std::initializer_list<std::array<double, 3>> years)
    {
        ReportRows rows;
        int year = 2024;
        // Labels count down from 2024, one year per row. The same rows replace both the year set
        // and the chart set.
        for (const auto& [cash, total, eps] : years) {
            ReportPeriod row;
            row.label = std::to_string(year--);
            row.values[0] = cash;
            row.values[2] = total;
            row.values[6] = eps;
            rows.push_back(row);
        }
        contents.Rows(DividendYearRows) = rows;
        contents.Rows(DividendChartRows) = rows;
    }
    // Appends rather than replaces, unlike Years, so a test with a second set must clear the rows
    // first.
    void Fills(std::initializer_list<std::pair<const char*, double>> fills)
    {
        for (const auto& [label, status] : fills) {
            ReportPeriod row;
            row.label = label;
            row.values[4] = status;
            contents.Rows(DistributionCashRows).push_back(row);
        }
    }
    void Write() { WriteDividendSummary(hub, symbol, contents, labels); }

    ReportFigureLabels labels;
    VC_Label title2, title3;
    std::array<VC_Label, 3> data0;
    std::array<VC_Label, 2> fill;
};

// The mean is 9 / 3 = 3.00: the year with 0 is not counted, or it would be 2.25. The group index
// is zero-based, so 2 reads Q3. The yield is 3.5 / 70 = 5%.
TEST_F(DividendSummary, TheLatestAnnouncedDividendAndTheMeanOfTenYears)
{
    Years({ { 3.5, 3.5, 10 }, { 3.0, 3.0, 10 }, { 2.5, 2.5, 10 }, { 0, 0, 10 } });
    Group(DividendYear("2024"), 2, "20250611", 3.5f, 0, 0, 0);
    Day("20250311", 70);
    Write();
    EXPECT_EQ(data0[0].GetCaption(), "3.00");
    EXPECT_EQ(title3.GetCaption(), GetString(8180) + "(2024Q3)");
    EXPECT_EQ(title2.GetCaption(), GetString(313) + GetString(8180) + "(2024Q3)");
    EXPECT_EQ(data0[1].GetCaption(), "3.50");
    EXPECT_EQ(data0[2].GetCaption(), "5.00");
    EXPECT_FLOAT_EQ(data0[2].GetFont().textColor.g, 0.8f); // in the mean's colour
}

// The candle of 20250311 lies after the group's 20250115. Only the three newest years enter the
// payout, not the fourth at 0.1. The trailing EPS is 400 / 100 = 4, so the estimate is 0.7 * 4 =
// 2.80 and its yield 2.80 / 56 = 5%.
TEST_F(DividendSummary, OnceTheDateHasPassedTheNextDividendIsEstimated)
{
    // Payouts 0.6, 1.2 (counted as all) and 0.5: a mean of 0.7 of a trailing EPS of 4.
    Years({ { 6, 6, 10 }, { 12, 12, 10 }, { 5, 5, 10 }, { 1, 1, 10 } });
    Group(DividendYear("2024"), 3, "20250115", 2.0f, 0, 0, 0);
    Summary("202404", { { 14, 400 }, { 12, 100 } });
    Day("20250311", 56);
    Write();
    EXPECT_EQ(title3.GetCaption(), GetString(8185) + "(2024Q4)");
    EXPECT_EQ(data0[1].GetCaption(), "2.80");
    EXPECT_EQ(data0[2].GetCaption(), "5.00");

    // Without a four-quarter summary there is no estimate.
    hub.performanceSummaryList.Clear();
    Write();
    EXPECT_EQ(data0[1].GetCaption(), "-");
    EXPECT_EQ(data0[2].GetCaption(), "-");
}

TEST_F(DividendSummary, AnAnnouncedAmountWithoutADateCountsAsAhead)
{
    Years({ { 4, 4, 10 } });
    GameCenter::SeasonDividendData& year = DividendYear("2024");
    year.valueA[1] = 1.5f;
    Day("20250311", 80);
    Write();
    EXPECT_EQ(title3.GetCaption(), GetString(8180) + "(2024Q2)");
    // The figure is the year row's 4, not the quarter's 1.5.
    EXPECT_EQ(data0[1].GetCaption(), "4.00");

    // A date too short to read shows no figure; no candle, no yield.
    year.textB[1] = "2025";
    hub.dayKLineList.Clear();
    Write();
    EXPECT_EQ(data0[1].GetCaption(), "-");
    year.textB[1] = "20250101";
    Years({ { 4, 4, 0 } });
    Summary("202404", { { 14, 400 }, { 12, 100 } });
    Write();
    EXPECT_EQ(data0[1].GetCaption(), "4.00"); // no EPS for the payout: counted as all of it
    EXPECT_EQ(data0[2].GetCaption(), "-");
}

// The yield is the newest year's 2.0 / 40 = 5%, while the mean still covers both years.
TEST_F(DividendSummary, AFundShowsTheYieldOfItsNewestYearOnTheLatestClose)
{
    symbol = "0056";
    Years({ { 2.0, 2.0, 0 }, { 1.0, 1.0, 0 } });
    Day("20250311", 40);
    Write();
    EXPECT_EQ(title3.GetCaption(), "(20250311)");
    EXPECT_EQ(data0[1].GetCaption(), "-");
    EXPECT_EQ(data0[2].GetCaption(), "5.00");
    EXPECT_EQ(data0[0].GetCaption(), "1.50");
}

TEST_F(DividendSummary, GapFillStatisticsOfTheLastTenYears)
{
    Years({ { 1, 1, 1 } });
    Fills({ { "4Q24", 12 }, { "3Q24", 8180 }, { "2Q24", 8181 }, { "1Q24", 240 } });
    Write();
    // 12 and 240 count as filled, with a mean of 126. One of the two other codes joins the count
    // as unfilled and one drops out, giving 2 of 3.
    EXPECT_EQ(fill[0].GetCaption(), GetString(70, 200.0f / 3));
    EXPECT_EQ(fill[1].GetCaption(), GetString(8127, 126.0f));

    // Years 24 down to 14: the eleventh year back is left out.
    contents.Rows(DistributionCashRows).clear();
    // Were 4Q14 counted, the mean would be 140 / 5 = 28 instead of 10.
    Fills({ { "4Q24", 10 }, { "4Q23", 10 }, { "4Q20", 10 }, { "4Q15", 10 }, { "4Q14", 100 } });
    Write();
    EXPECT_EQ(fill[1].GetCaption(), GetString(8127, 10.0f));

    contents.Rows(DistributionCashRows).clear();
    Fills({ { "4Q24", 8180 }, { "3Q24", 8182 } });
    Write();
    EXPECT_EQ(fill[0].GetCaption(), "-");
    EXPECT_EQ(fill[1].GetCaption(), "-");
}

// With no rows the old caption stays, whereas rows without a usable figure give a dash.
TEST_F(DividendSummary, NothingWithoutDividendRows)
{
    data0[1].SetCaption("kept");
    Write();
    EXPECT_EQ(data0[1].GetCaption(), "kept");
}

} // namespace
