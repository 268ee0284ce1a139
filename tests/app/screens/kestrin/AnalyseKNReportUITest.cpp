// The KN edition of the financial report: the Income rows' revenue per share on the quarter each
// month could know, and the Eps chart's heading of the estimated year.
#include "tests/app/screens/report/ReportFixture.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/report/ReportAxes.h"
#include "screens/report/ReportAxisScaler.h"
#include "screens/report/ReportChartWindow.h"
#include "shell/ReportedQuarter.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

namespace {

class KnReport : public ReportFixture {
protected:
    ReportRowBuilder KnBuilder() { return ReportRowBuilder(hub, symbol, contents, ReportEdition::Kn); }
    // A month with its candle and its revenue.
    void RevenueMonth(const std::string& month, double revenue)
    {
        Candle(hub.monthKLineList, month + "01", 100);
        Month(month, revenue);
    }
};

// The quarter a month's revenue is set against: the newest published by the first of the month.
TEST_F(KnReport, EachMonthUsesTheQuarterPublishedByItsFirstDay)
{
    struct Case {
        int month;
        const char* quarter;
    };
    const Case cases[] = { { 202401, "202303" }, { 202403, "202303" }, { 202404, "202304" }, { 202405, "202304" },
        { 202406, "202401" }, { 202408, "202401" }, { 202409, "202402" }, { 202411, "202402" }, { 202412, "202403" } };
    for (const Case& c : cases)
        EXPECT_EQ(LatestReportedQuarter(c.month * 100 + 1).Key(), c.quarter) << c.month;
}

TEST_F(KnReport, RevenuePerShareIsTheSixthIncomeColumn)
{
    // Months oldest first for the candles; the revenue list runs newest first.
    RevenueMonth("202403", 0);
    RevenueMonth("202404", 0);
    hub.monthlyRevenueList.Clear();
    Month("202405", 0);
    Month("202404", 5000000); // set against 2023's fourth quarter
    Month("202403", 3000000); // the third quarter, absent
    // Shares 900000 + 50000 + 50000 at the 2023 par value of 10 (2024's is 5).
    Quarter("202304", { { 33, 900000 }, { 92, 50000 }, { 93, 50000 } });
    Basic("2024", 5);
    Basic("2023", 10);
    KnBuilder().BuildIncomeRows();
    ASSERT_EQ(Rows(IncomeRows).size(), 2u);
    EXPECT_EQ(Rows(IncomeRows)[0].label, "202404");
    EXPECT_DOUBLE_EQ(Rows(IncomeRows)[0].values[7], 50.0);
    EXPECT_FALSE(Rows(IncomeRows)[0].missing[7]);
    EXPECT_EQ(Rows(IncomeRows)[0].values[6], 100); // the close stays
    EXPECT_EQ(RowCells(IncomeList, 6, 0)[5], "n" + GetString(9, 50.0));
    // No record of the quarter: flagged, and the cell shows no figure rather than 0.00.
    EXPECT_EQ(Rows(IncomeRows)[1].values[7], 0);
    EXPECT_TRUE(Rows(IncomeRows)[1].missing[7]);
    EXPECT_EQ(RowCells(IncomeList, 6, 1)[5], "n-");
    EXPECT_EQ(Cells(IncomeList).size(), 12u);
}

TEST_F(KnReport, AQuarterWithoutSharesOrAYearWithoutParUsesGuards)
{
    RevenueMonth("202404", 1000000);
    // No share count: no value rather than a division by zero.
    Quarter("202304", { { 33, 0 } });
    Basic("2022", 10);
    KnBuilder().BuildIncomeRows();
    ASSERT_EQ(Rows(IncomeRows).size(), 1u);
    EXPECT_TRUE(Rows(IncomeRows)[0].missing[7]);
    EXPECT_EQ(RowCells(IncomeList, 6, 0)[5], "n-");

    // With shares, a year without its own par value takes the last basic record's.
    hub.performanceList.Clear();
    Quarter("202304", { { 33, 100000 } });
    Basic("2021", 5);
    KnBuilder().BuildIncomeRows();
    EXPECT_DOUBLE_EQ(Rows(IncomeRows)[0].values[7], 50.0);
}

TEST_F(KnReport, ThePlainEditionKeepsFiveColumns)
{
    RevenueMonth("202404", 1000000);
    Quarter("202304", { { 33, 100000 } });
    Basic("2023", 10);
    Builder().BuildIncomeRows();
    EXPECT_EQ(Cells(IncomeList).size(), 5u);
    EXPECT_EQ(Rows(IncomeRows)[0].values[7], 0);
}

class KnEpsHeading : public ReportFixture {
protected:
    void Scale(ReportEdition edition, const std::string& newestMonth)
    {
        labels.title1[0] = &title;
        labels.data1[0] = &estimate;
        labels.data1[1] = &fourQuarters;
        ReportPeriod row;
        row.label = "4Q24";
        row.values = { 3, 2.5, 0, 4, 0, 0, 12.5, 9.75 };
        contents.Rows(EpsRows) = { row };
        windows[1] = { 1, 100.0f, 0, 0 };
        ReportAxisScaler scaler(contents, axes, windows, { 200, 300 }, labels);
        scaler.SetEdition(edition, newestMonth);
        scaler.ScaleEpsAxis();
    }

    ReportAxes axes;
    std::array<ReportChartWindow, 2> windows;
    ReportFigureLabels labels;
    VC_Label title, estimate, fourQuarters;
};

TEST_F(KnEpsHeading, TheEstimatedYearAndItsEarningsReplaceTheQuartersFigure)
{
    struct Case {
        const char* month;
        int year;
    };
    // January and February still estimate the year before.
    for (const Case& c : { Case { "202501", 2024 }, Case { "202502", 2024 }, Case { "202503", 2025 }, Case { "202412", 2024 } }) {
        title.SetCaption("old");
        Scale(ReportEdition::Kn, c.month);
        EXPECT_EQ(title.GetCaption(), GetString(303, c.year)) << c.month;
        EXPECT_EQ(estimate.GetCaption(), GetString(9, 9.75));
        EXPECT_EQ(fourQuarters.GetCaption(), GetString(9, 12.5));
    }
    // Without a revenue month the heading stays.
    title.SetCaption("old");
    estimate.SetCaption("kept");
    Scale(ReportEdition::Kn, "");
    EXPECT_EQ(title.GetCaption(), "old");
    EXPECT_EQ(estimate.GetCaption(), "kept");
    // The plain edition shows the quarter's own figure.
    Scale(ReportEdition::Plain, "202503");
    EXPECT_EQ(estimate.GetCaption(), "2.50");
}

} // namespace
