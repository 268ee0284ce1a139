// The financial report tab's row builders on small fixtures: what each row holds, the cells beside
// it, and what a missing record or an open case gives.
#include "tests/app/screens/report/ReportFixture.h"

#include "shell/StringPreset.h"

#include <gtest/gtest.h>

namespace {

using CellTexts = std::vector<std::string>;

// Adds the dividend year that several tests share; the other tests fill the hub themselves.
class ReportBuilders : public ReportFixture {
protected:
    // 2330's dividends of 2023: 2.75, 2.75, 3.0 and 3.0 in cash, group 3 priced 590, and the fourth
    // quarter's EPS of 32.34 that the payout divides by.
    void Dividends2023(bool withFourthQuarter)
    {
        // Quarters go in newest first, so the fourth must be added before the third. Leaving it
        // out takes away both the EPS for the payout and the statement that the fourth
        // distribution needs.
        if (withFourthQuarter)
            Quarter("202304", { { 9, 32.34 } });
        // Its 24.0 differs from the fourth quarter's 32.34, so a payout divided by the wrong
        // quarter would show.
        Quarter("202303", { { 9, 24.0 } });
        GameCenter::SeasonDividendData& year = DividendYear("2023");
        Group(year, 0, "20230616", 2.75f, 0, 560, 12);
        Group(year, 1, "20230915", 2.75f, 0, 540, 30);
        Group(year, 2, "20231214", 3.0f, 0, 575, 8);
        Group(year, 3, "20240314", 3.0f, 0, 590, 5);
        // The close before the fourth distribution's ex day and the close of that day: 600 is the
        // one expected as the previous close, not 595.
        Day("20240313", 600);
        Day("20240314", 595);
    }
};

// The base is the fourth group's price plus the year's dividends, 590 + 11.5 = 601.5. The yield is
// 11.5 / 601.5, or 1.91 percent, and the payout 11.5 / 32.34, or 35.56 percent.
TEST_F(ReportBuilders, AYearsDividendsAddUpOnTheExDayBase)
{
    Dividends2023(true);
    Builder().BuildDividendRows();
    ASSERT_EQ(Rows(DividendYearRows).size(), 1u);
    const ReportPeriod& year = Rows(DividendYearRows)[0];
    EXPECT_EQ(year.label, "2023");
    EXPECT_DOUBLE_EQ(year.values[0], 11.5);
    EXPECT_DOUBLE_EQ(year.values[1], 0);
    EXPECT_DOUBLE_EQ(year.values[2], 11.5);
    EXPECT_NEAR(year.values[5], 601.5, 1e-4);
    EXPECT_NEAR(year.values[3], 11.5 / 601.5 * 100, 1e-4);
    EXPECT_NEAR(year.values[4], 11.5 / 32.34 * 100, 1e-3);
    EXPECT_NEAR(year.values[6], 32.34, 1e-5);
    EXPECT_EQ(Cells(YearDividList), (CellTexts { "n2023", "n11.50", "n0.00", "n11.50", "n1.91", "n35.56" }));
    // The chart shows a copy of the year rows; the distributions are newest first.
    EXPECT_EQ(Rows(DividendChartRows).size(), 1u);
    // Four groups are filled but only two quarters have statements, and a distribution is listed
    // only with the statement of its quarter.
    ASSERT_EQ(Rows(DistributionCashRows).size(), 2u);
    EXPECT_EQ(Rows(DistributionCashRows)[0].label, "4Q23");
    EXPECT_EQ(Rows(DistributionCashRows)[1].label, "3Q23");
    EXPECT_EQ(Rows(DistributionCashRows)[0].values[3], 600.0); // the close of the day before
    EXPECT_EQ(RowCells(SeasonDividList, 6, 0), (CellTexts { "n4Q23", "n2024/03/14", "n3.00", "n590.00", "n5", "n" }));
}

// The fourth group still holds its 3.0 in cash here. Without its quarter's statement it gives no
// distribution, and the year gives no row rather than a partial one.
TEST_F(ReportBuilders, AYearWithoutItsFourthQuarterGivesNoYearRowButKeepsItsOtherQuarters)
{
    Dividends2023(false);
    Builder().BuildDividendRows();
    EXPECT_TRUE(Rows(DividendYearRows).empty());
    ASSERT_EQ(Rows(DistributionCashRows).size(), 1u);
    EXPECT_EQ(Rows(DistributionCashRows)[0].label, "3Q23");
}

// The status in values[4] is either the number of days or a code from 8179 to 8182, for which the
// cell shows a text. Cash and stock are judged apart, so one distribution can have two different
// statuses.
TEST_F(ReportBuilders, FillStatusOfADistribution)
{
    struct Case {
        const char* name;
        const char* exDay;
        float stock;
        int days;
        bool nullDays;
        double cashStatus;
        double stockStatus;
        const char* cell;
    };
    // The clock stands at 2025-03-12, so 20250611 is still ahead and its count of 0 is not looked
    // at as a fill. A null count means still filling, while a count of 0 gives unfilled for cash
    // and stays 0 for stock. A stock dividend of 0 gets 8179 even though the cash was filled in 35
    // days.
    const Case cases[] = {
        { "filled in 35 days", "20240711", 0.5f, 35, false, 35, 35, "n35" },
        { "241 days is too long", "20240711", 0.5f, 241, false, 8181, 8181, "n未填息" },
        { "a count of 0 is not a fill", "20240711", 0.5f, 0, false, 8181, 0, "n未填息" },
        { "still filling", "20240711", 0.5f, 0, true, 8182, 8182, "n填息中" },
        { "ex day ahead", "20250611", 0.5f, 0, false, 8180, 8180, "n待除息" },
        { "no stock dividend", "20240711", 0, 35, false, 35, 8179, "n35" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hub lives through the whole loop, so the lists are emptied or the former case's
        // records would come first.
        hub.performanceList.Clear();
        hub.seasonDividendList.Clear();
        hub.dayKLineList.Clear();
        // No columns are needed: the statement is there so that the second quarter's distribution
        // is listed.
        Quarter("202402", {});
        Group(DividendYear("2024"), 1, c.exDay, 2.0f, c.stock, 500, c.days, c.nullDays);
        // One candle must be held, as the builder gives no rows without any.
        Day("20240710", 510);
        // The same contents are used for all six cases, and the single row expected each time
        // shows that a build replaces its rows instead of adding to them.
        Builder().BuildDividendRows();
        ASSERT_EQ(Rows(DistributionCashRows).size(), 1u);
        // A stock row is expected even for a stock dividend of 0, so the cash and stock rows stay
        // in step.
        ASSERT_EQ(Rows(DistributionStockRows).size(), 1u);
        EXPECT_EQ(Rows(DistributionCashRows)[0].values[4], c.cashStatus);
        EXPECT_EQ(Rows(DistributionStockRows)[0].values[4], c.stockStatus);
        EXPECT_EQ(Rows(DistributionStockRows)[0].values[1], c.stock);
        EXPECT_EQ(RowCells(SeasonDividList, 6, 0)[4], c.cell);
        // No candle of the ex day: no previous close.
        EXPECT_EQ(Rows(DistributionCashRows)[0].values[3], 0.0);
    }
}

// Both counts are null, so only the order differs: by the newer ex day, 20240711, the older
// distribution of 20240314 can no longer be filling and turns from 8182 to 8181.
TEST_F(ReportBuilders, AnOlderDistributionStillUnfilledAfterANewerOneWentExIsNotFilled)
{
    Quarter("202402", {});
    Quarter("202304", {});
    Group(DividendYear("2024"), 1, "20240711", 2.0f, 0, 500, 0, true);
    Group(DividendYear("2023"), 3, "20240314", 2.0f, 0, 500, 0, true);
    Day("20240710", 510);
    Builder().BuildDividendRows();
    ASSERT_EQ(Rows(DistributionCashRows).size(), 2u);
    EXPECT_EQ(Rows(DistributionCashRows)[0].values[4], 8182);
    EXPECT_EQ(Rows(DistributionCashRows)[1].values[4], 8181);
}

// No statement is added at all: a fund's years and distributions do without one, where a stock's
// need it. The year adds up its slots, 1.0 + 2.0 = 3.0 for 2024.
TEST_F(ReportBuilders, AFundsDividendsComeFromItsDistributions)
{
    // Set before the lists are filled, as every helper keys its list with the symbol of that
    // moment.
    symbol = "0050";
    DividendYear("2024").valueA = { 0, 1.0f, 0, 2.0f };
    DividendYear("2023").valueA = { 0, 1.5f, 0, 1.5f };
    // The three forms of the count: empty on the newest gives 8182, "12" is read as 12 days, and
    // "null" on an older one gives 8181. The newest went ex on 20250122, before the frozen day, so
    // it is not waiting for its ex day.
    Distribution("2024H2", "20250122", 2.0f, 190, "");
    Distribution("2024H1", "20240718", 1.0f, 180, "12");
    Distribution("2023H2", "20240124", 1.5f, 130, "null");
    // The close before the ex day 20240718 is 185, the previous close expected for 2024H1.
    Day("20240717", 185);
    Day("20240718", 181);
    Builder().BuildDividendRows();
    ASSERT_EQ(Rows(DividendYearRows).size(), 2u);
    for (const ReportPeriod& year : Rows(DividendYearRows)) {
        EXPECT_EQ(year.values[4], 0) << year.label; // no payout for a fund
        EXPECT_EQ(year.values[6], 0) << year.label;
    }
    EXPECT_DOUBLE_EQ(Rows(DividendYearRows)[0].values[0], 3.0);
    ASSERT_EQ(Rows(DistributionCashRows).size(), 3u);
    EXPECT_TRUE(Rows(DistributionStockRows).empty());
    EXPECT_EQ(Rows(DistributionCashRows)[0].label, "2024H2");
    EXPECT_EQ(Rows(DistributionCashRows)[0].values[4], 8182); // the newest, count not yet known
    EXPECT_EQ(Rows(DistributionCashRows)[1].values[4], 12);
    EXPECT_EQ(Rows(DistributionCashRows)[1].values[3], 185.0);
    EXPECT_EQ(Rows(DistributionCashRows)[2].values[4], 8181); // a newer one went ex meanwhile
}

// The year rows and the distributions come from two lists with keys of their own, so one can be
// used while the other is passed over.
TEST_F(ReportBuilders, AnotherFundsDistributionsAreNotShown)
{
    // A late reply for the fund shown before leaves its distributions in the hub.
    symbol = "0056";
    // Keys the distribution list with 0056. No later helper touches that list, so the key stays
    // when the symbol changes.
    Distribution("2024H2", "20250122", 2.0f, 190, "");
    symbol = "0050";
    DividendYear("2024").valueA = { 0, 1.0f, 0, 2.0f };
    Day("20240718", 181);
    Builder().BuildDividendRows();
    EXPECT_EQ(Rows(DividendYearRows).size(), 1u);
    EXPECT_TRUE(Rows(DistributionCashRows).empty());
    EXPECT_TRUE(Cells(SeasonDividList).empty());
}

TEST_F(ReportBuilders, NoDividendsOrNoCandlesGiveNoRows)
{
    Dividends2023(true);
    // The dividends and statements stay, so the missing candles alone empty the year rows and set
    // the flag.
    hub.dayKLineList.Clear();
    Builder().BuildDividendRows();
    EXPECT_TRUE(Rows(DividendYearRows).empty());
    EXPECT_TRUE(contents.dataMissing);
}

// The spending is entered as negative amounts and shown positive in units of 100000: 500000 gives
// 5. It grew from 4 to 5, or 25 percent, and is 50 percent of the capital of 1000000.
TEST_F(ReportBuilders, CapitalExpenditureGrowsOnTheYearBefore)
{
    Quarter("202304", { { 33, 1000000 } });
    Expenditure("2023", -500000);
    Expenditure("2022", -400000);
    Builder().BuildExpendRows();
    ASSERT_EQ(Rows(ExpendRows).size(), 2u);
    const ReportPeriod& newest = Rows(ExpendRows)[0];
    EXPECT_EQ(newest.label, "2023" + GetString(8100));
    EXPECT_FLOAT_EQ(static_cast<float>(newest.values[0]), 5);
    EXPECT_FLOAT_EQ(static_cast<float>(newest.values[1]), 25);
    EXPECT_DOUBLE_EQ(newest.values[2], 50);
    // 2022 has neither a year before it nor a statement to give its capital, so both ratios are
    // dashes while the amount stands.
    EXPECT_EQ(RowCells(ExpendList, 4, 1), (CellTexts { "n2022", "n4.00", "n- -", "n- -" }));
}

// Each quarter is compared with the one four places further down: 3.2 against 2.0 is up 60
// percent. From -1.0 to 0.5 a percentage would mean nothing, so the value is the code 2301 and the
// cell shows that string.
TEST_F(ReportBuilders, EpsChangesOnAYearEarlier)
{
    Quarter("202304", { { 10, 3.2 } });
    Quarter("202303", { { 10, 0.5 } });
    Quarter("202302", { { 10, 1 } });
    Quarter("202301", { { 10, 1 } });
    Quarter("202204", { { 10, 2.0 } });
    Quarter("202203", { { 10, -1.0 } });
    Month("202312", 100);
    Builder().BuildEpsRows();
    const ReportRows& rows = Rows(EpsRows);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_NEAR(rows[0].values[2], 60, 1e-9);
    EXPECT_FALSE(rows[0].missing[2]);
    EXPECT_EQ(RowCells(EpsList, 7, 0)[3], "n" + GetString(70, 60.0));
    EXPECT_EQ(rows[1].values[2], 2301);
    EXPECT_EQ(RowCells(EpsList, 7, 1)[3], "n" + GetString(2301));
    // The oldest four have nothing a year earlier.
    for (std::size_t k = 2; k < 6; ++k) {
        // The value is 0 with nothing to compare with, so the cell's dash is what tells this from
        // no change.
        EXPECT_EQ(rows[k].values[2], 0);
        EXPECT_EQ(RowCells(EpsList, 7, static_cast<int>(k))[3], "n-");
    }
}

// The revenue is 1000 grown by 10 percent, 1100. The summary's margin of 20 / 100 makes that 220
// of earnings, and its 10 shares give 22 a share.
TEST_F(ReportBuilders, TheYearEstimateGrowsLastYearsRevenue)
{
    Quarter("202304", {});
    Summary("202304", { { 2, 100 }, { 14, 20 }, { 12, 10 } });
    // Sixteen months from February 2024 back: in January and February the estimate grows the last
    // full year's revenue by that year's change, both read from Decembers.
    const auto months = [this](const std::string& lastDecember) {
        hub.monthlyRevenueList.Clear();
        for (const char* key : { "202402", "202401", "202312", "202311", "202310", "202309", "202308", "202307",
                 "202306", "202305", "202304", "202303", "202302", "202301", lastDecember.c_str(), "202211" }) {
            GameCenter::MonthlyRevenue& record = Month(key, 10);
            // Set through the reference after the record is in the list, so the change of 10 and
            // the 1000 of the year so far each sit on one December and nowhere else.
            if (std::string(key) == "202312")
                record.column4 = 10;
            if (std::string(key) == "202212")
                record.column2 = 1000;
        }
    };
    months("202212");
    Builder().BuildEpsRows();
    ASSERT_FALSE(Rows(EpsRows).empty());
    EXPECT_NEAR(Rows(EpsRows)[0].values[7], 22.0, 1e-4);

    // Without the December it reads, no estimate.
    months("202210");
    Builder().BuildEpsRows();
    // 0 stands for no estimate, and it also shows that the 22 of the build before was replaced.
    EXPECT_EQ(Rows(EpsRows)[0].values[7], 0);
}

// The earnings per share are 4 x 125 / 100 = 5, so a price of 60 gives the pe of 12, and 12 / 24 =
// 0.5. The growth is read from column 22; the 3 in column 23 would double the result.
TEST_F(ReportBuilders, PegIsThePriceEarningsRatioOverGrowth)
{
    // Four quarters of 125 net income on 100 shares (capital 1000 at par 10), growth 6 each, priced
    // on the first trading day after the annual report's deadline: pe 12 on a growth sum of 24.
    for (const char* key : { "202304", "202303", "202302", "202301" })
        Quarter(key, { { 47, 125 }, { 22, 6 }, { 23, 3 }, { 33, 1000 }, { 10, 1.25 } });
    Basic("2023");
    // The candles on either side of 20240402 are there to catch a wrong day: 55 would give about
    // 0.46 and 61 about 0.51.
    Day("20240329", 55);
    Day("20240402", 60);
    Day("20240403", 61);
    Builder().BuildFinanceRows();
    // Four quarters make one row, since a row needs the earnings of four quarters up to its own.
    ASSERT_EQ(Rows(FinanceQuarterRows).size(), 1u);
    EXPECT_NEAR(Rows(FinanceQuarterRows)[0].values[2], 0.5, 1e-6);
    EXPECT_FALSE(Rows(FinanceQuarterRows)[0].missing[2]);
    EXPECT_EQ(Rows(FinanceRows).size(), 1u);
    ASSERT_EQ(Rows(FinanceFourQuarterRows).size(), 1u);
    EXPECT_NEAR(Rows(FinanceFourQuarterRows)[0].values[2], 60 / 5.0 / 24, 1e-6);
    ASSERT_EQ(Rows(FinanceYearRows).size(), 1u);
    EXPECT_EQ(Rows(FinanceYearRows)[0].label, "2023");

    // Without basic data the share count is unknown.
    hub.basicDataList.Clear();
    // Prices and earnings are unchanged, so the row is still there and just this value is marked
    // missing.
    Builder().BuildFinanceRows();
    EXPECT_TRUE(Rows(FinanceQuarterRows)[0].missing[2]);
    // A window after the last candle has no price.
    hub.dayKLineList.Clear();
    // The last candle falls on the deadline itself, and the window starts after it. The basic data
    // is put back so that the price is the one thing lacking.
    Day("20230101", 50);
    Day("20240331", 50);
    Basic("2023");
    Builder().BuildFinanceRows();
    EXPECT_TRUE(Rows(FinanceQuarterRows)[0].missing[2]);
}

// The year so far adds the two quarters of 2024, and amounts are shown in units of 100000: column
// 13 gives 2 x 100000, shown as 2, and column 21 gives 2 x 50000, shown as 1.
TEST_F(ReportBuilders, TheYearSoFarLeadsTheAnnualRowsWhenTheNewestQuarterIsNotAFourth)
{
    for (const char* key : { "202402", "202401", "202304", "202303", "202302" })
        Quarter(key, { { 13, 100000 }, { 15, 200000 }, { 21, 50000 } });
    Builder().BuildLossRows();
    Builder().BuildCashRows();
    ASSERT_FALSE(Rows(LossYearRows).empty());
    EXPECT_EQ(Rows(LossYearRows)[0].label, "2024" + GetString(8100));
    EXPECT_DOUBLE_EQ(Rows(LossYearRows)[0].values[0], 2);
    EXPECT_FALSE(Rows(LossYearRows)[0].missing[0]);
    EXPECT_TRUE(Rows(LossYearRows)[0].missing[1]); // empty in every quarter added
    // Five quarters hold two runs of four, starting at 202402 and at 202401. The first adds column
    // 15 to 4 x 200000, shown as 8.
    EXPECT_EQ(Rows(LossFourQuarterRows).size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(Rows(LossFourQuarterRows)[0].values[2]), 8);
    ASSERT_FALSE(Rows(CashYearRows).empty());
    EXPECT_EQ(Rows(CashYearRows)[0].label, "2024" + GetString(8100));
    EXPECT_DOUBLE_EQ(Rows(CashYearRows)[0].values[0], 1);
}

// The year so far's earnings per share divide its summed net income by the share count of the newest
// quarter's four-quarter summary; without that count the sum is no figure per share (it showed
// 3000000000 beside EPS of 5).
TEST_F(ReportBuilders, TheYearSoFarsEarningsPerShareNeedTheSummarysShareCount)
{
    struct Case {
        const char* name;
        bool newestSummary;
        double shares;
        bool missing;
        double eps;
    };
    const Case cases[] = {
        { "with the count", true, 600000000, false, 5 },
        { "no summary of the newest quarter", false, 0, true, 0 },
        { "a summary without a count", true, 0, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.performanceList.Clear();
        hub.performanceSummaryList.Clear();
        // 202304 belongs to the year before and must stay out of the sum: 2 x 1500000000 /
        // 600000000 is 5, where three quarters would give 7.5.
        for (const char* key : { "202402", "202401", "202304" })
            Quarter(key, { { 13, 10000000000.0 }, { 47, 1500000000.0 } });
        if (c.newestSummary)
            Summary("202402", { { 2, 40000000000.0 }, { 12, c.shares }, { 14, 6000000000.0 } });
        // The older summary has a usable count in every case. Falling back on it would give 5, so
        // the missing cases also prove that the count comes from the newest quarter or not at all.
        Summary("202401", { { 2, 40000000000.0 }, { 12, 600000000 }, { 14, 6000000000.0 } });
        Builder().BuildProfitRows();
        ASSERT_FALSE(Rows(ProfitYearRows).empty());
        const ReportPeriod& soFar = Rows(ProfitYearRows)[0];
        ASSERT_EQ(soFar.label, "2024" + GetString(8100));
        // The margin needs no share count: 3000000000 / 20000000000 is 15 percent in all three
        // cases.
        EXPECT_NEAR(soFar.values[4], 15, 1e-9) << "the net margin stands either way";
        EXPECT_EQ(static_cast<bool>(soFar.missing[5]), c.missing);
        EXPECT_NEAR(soFar.values[5], c.eps, 1e-9);
    }
}

// The average of 120 and 80 is 100, and the quarter's 500 taken four times gives a turnover of 20
// a year, or 365 / 20 = 18.25 days. The older quarter has no quarter end before it and so gives no
// row.
TEST_F(ReportBuilders, TurnoverOnTheAverageOfTwoQuarterEnds)
{
    Quarter("202402", { { 38, 120 }, { 13, 500 }, { 39, 0 }, { 48, 0 } });
    Quarter("202401", { { 38, 80 }, { 13, 400 }, { 39, 0 }, { 48, 0 } });
    Builder().BuildStockRows();
    ASSERT_EQ(Rows(StockRows).size(), 1u);
    const ReportPeriod& row = Rows(StockRows)[0];
    EXPECT_DOUBLE_EQ(row.values[1], 20);
    EXPECT_DOUBLE_EQ(row.values[2], 18.25);
    EXPECT_TRUE(row.missing[4]); // inventories summing to 0
    EXPECT_TRUE(row.missing[6]); // no four-quarter summary
    EXPECT_EQ(RowCells(StockList, 8, 0), (CellTexts { "n2Q24", "n0.00", "n20.00", "n18.25", "n0.00", "n-", "n-", "n-" }));
}

// 300000 on 200000 is up 50 percent. The second row would divide by the 0 of 202304, so it has no
// growth. The oldest quarter serves as a base and gets no row itself.
TEST_F(ReportBuilders, ReceivablesGrowOnTheQuarterBefore)
{
    Quarter("202402", { { 38, 300000 } });
    Quarter("202401", { { 38, 200000 } });
    Quarter("202304", { { 38, 0 } });
    Quarter("202303", { { 38, 100000 } });
    Builder().BuildManageRows();
    ASSERT_EQ(Rows(ManageRows).size(), 3u);
    EXPECT_DOUBLE_EQ(Rows(ManageRows)[0].values[2], 50);
    EXPECT_TRUE(Rows(ManageRows)[1].missing[2]); // the quarter before had none
    EXPECT_EQ(RowCells(ManageList, 6, 1)[4], "n-");
}

// With a capital of 0 both figures are dashes, even though column 12 holds 25. The older quarter
// shows the two figures are independent: 24 is read as it stands, while the quick one needs the
// par value.
TEST_F(ReportBuilders, BookValueWithoutCapitalOrBasicData)
{
    Quarter("202402", { { 12, 25 }, { 33, 0 } });
    Quarter("202401", { { 12, 24 }, { 33, 1000 }, { 45, 5000 }, { 92, 0 }, { 93, 0 } });
    Builder().BuildNetvalueRows();
    ASSERT_EQ(Rows(NetvalueRows).size(), 2u);
    EXPECT_EQ(RowCells(NetvalueList, 3, 0), (CellTexts { "n2Q24", "n- -", "n- -" }));
    // No basic data for the par value: the quick book value is missing.
    EXPECT_EQ(Rows(NetvalueRows)[1].values[0], 24);
    EXPECT_TRUE(Rows(NetvalueRows)[1].missing[1]);
    EXPECT_EQ(RowCells(NetvalueList, 3, 1)[2], "n- -");
    Basic("2024");
    Builder().BuildNetvalueRows();
    // The default par of 10 makes 1000 / 10 = 100 shares, and 5000 / 100 = 50.
    EXPECT_DOUBLE_EQ(Rows(NetvalueRows)[1].values[1], 50);
}

// The two candles of May 2024 fall on either side of the change of quarter: 60 / (500 / 100) = 12
// and 66 / (600 / 100) = 11. Candles go in oldest first but rows come out newest first, one for
// each candle, so both are labelled 202405.
TEST_F(ReportBuilders, PriceRatiosUseTheQuarterReportedByTheMonth)
{
    for (const char* key : { "202401", "202304", "202303", "202302", "202301" })
        Quarter(key, { { 12, 20 } });
    Summary("202304", { { 14, 500 }, { 12, 100 } });
    Summary("202401", { { 14, 600 }, { 12, 100 } });
    Candle(hub.monthKLineList, "20231031", 50, 48, 52, 47);
    Candle(hub.monthKLineList, "20240515", 60, 58, 62, 57);
    Candle(hub.monthKLineList, "20240516", 66, 60, 67, 59);
    Builder().BuildPerRows();
    Builder().BuildPbrRows();
    // 20240515 still uses 202304's report, 20240516 202401's; 20231031 (202302) is older than the
    // oldest four-quarter figures.
    ASSERT_EQ(Rows(PerRows).size(), 2u);
    EXPECT_EQ(Rows(PerRows)[0].label, "202405");
    EXPECT_FLOAT_EQ(static_cast<float>(Rows(PerRows)[0].values[0]), 11);
    EXPECT_FLOAT_EQ(static_cast<float>(Rows(PerRows)[1].values[0]), 12);
    EXPECT_EQ(Rows(PerRows)[1].values[1], 60);
    EXPECT_EQ(RowCells(PerList, 3, 1), (CellTexts { "n202405", "n12.00", "n60.00" }));
    // The book value needs just the quarter's statement and no summary, so October 2023 has a row
    // here: 50 / 20 = 2.5.
    ASSERT_EQ(Rows(PbrRows).size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(Rows(PbrRows)[2].values[0]), 2.5);
}

// A month whose quarter is due but not in the statements yet (a report the service has not carried)
// is listed with its close and no price-to-book ratio, where it showed 0.00 and drew the line to 0;
// a quarter without earnings gives no price-earnings ratio either.
TEST_F(ReportBuilders, AMonthWithoutItsQuartersFigureHasNoRatio)
{
    for (const char* key : { "202304", "202303", "202302", "202301" })
        Quarter(key, { { 12, 20 } });
    // The summary is held but its earnings are 0, which cannot divide a price; the share count of
    // 100 is in order.
    Summary("202304", { { 14, 0 }, { 12, 100 } });
    Candle(hub.monthKLineList, "20240410", 50, 48, 52, 47);
    Candle(hub.monthKLineList, "20240520", 60, 58, 62, 57); // 202401 is due by then
    Builder().BuildPbrRows();
    ASSERT_EQ(Rows(PbrRows).size(), 2u);
    EXPECT_TRUE(Rows(PbrRows)[0].missing[0]);
    EXPECT_EQ(RowCells(PbrList, 3, 0), (CellTexts { "n202405", "n-", "n60.00" }));
    EXPECT_FALSE(Rows(PbrRows)[1].missing[0]);
    EXPECT_EQ(RowCells(PbrList, 3, 1), (CellTexts { "n202404", "n2.50", "n50.00" }));
    Builder().BuildPerRows();
    // The two lists differ for May 2024: without a summary of 202401 the month is left out here,
    // where the price-to-book list keeps it with a dash.
    ASSERT_EQ(Rows(PerRows).size(), 1u);
    EXPECT_TRUE(Rows(PerRows)[0].missing[0]);
    EXPECT_EQ(RowCells(PerList, 3, 0), (CellTexts { "n202404", "n-", "n50.00" }));
}

// A summary counts only with the statement of its own quarter, which leaves 202402 out of the
// three.
TEST_F(ReportBuilders, ASummaryWithoutItsQuarterGivesNoRewardRow)
{
    Quarter("202402", { { 33, 1000 }, { 34, 100 }, { 35, 50 }, { 90, -20 }, { 18, 70 } });
    Quarter("202401", { { 33, 1000 } });
    Summary("202402", { { 11, 1000 } });
    Summary("202304", { { 11, 1000 } }); // no statement of its quarter
    Summary("202303", { { 11, 1000 } });
    Day("20240701", 100);
    // No basic data is held, and the share count is still 1000 / 10 = 100.
    Builder().BuildRewardRows();
    ASSERT_EQ(Rows(RewardQuarterRows).size(), 1u);
    // ev: (100 x 1000 / 10 + 100 - 50) / 100000; returns: (−20 + 70) / 100000.
    EXPECT_DOUBLE_EQ(Rows(RewardQuarterRows)[0].values[1], 10050 / 100000.0);
    // The return is measured on the enterprise value just checked, 50 / 10050, or about 0.5
    // percent.
    EXPECT_NEAR(Rows(RewardQuarterRows)[0].values[2], 50.0 / 10050 * 100, 1e-9);
    ASSERT_EQ(Rows(RewardFourQuarterRows).size(), 1u);
    EXPECT_EQ(Rows(RewardFourQuarterRows)[0].label, "2Q24");
}

// The mark goes on the newer month: December 2024 gives 900000 for a year earlier, while December
// 2023's own record says 1000000. The amounts show in units of 100000, hence 10.00.
TEST_F(ReportBuilders, ARestatedRevenueOfAYearEarlierIsMarked)
{
    // Fourteen months with candles, November 2023 to December 2024; the figure of December 2023 that
    // December 2024's report gives was restated since.
    const std::vector<std::string> months = { "202311", "202312", "202401", "202402", "202403", "202404", "202405", "202406", "202407", "202408",
        "202409", "202410", "202411", "202412" };
    for (const std::string& month : months)
        Candle(hub.monthKLineList, month + "01", 100);
    // Months go in newest first and candles oldest first, so the same vector is walked backwards
    // here.
    for (auto it = months.rbegin(); it != months.rend(); ++it)
        Month(*it, 1000000, 0, 0, *it == "202412" ? 900000 : 1000000);
    Builder().BuildIncomeRows();
    ASSERT_EQ(Rows(IncomeRows).size(), 14u);
    EXPECT_EQ(Rows(IncomeRows)[0].label, "202412");
    EXPECT_EQ(RowCells(IncomeList, 5, 0)[1], "n10.00*");
    // November 2024 agrees with November 2023 and has no mark. Row 13, November 2023, has no month
    // a year earlier to compare with and has none either.
    EXPECT_EQ(RowCells(IncomeList, 5, 1)[1], "n10.00");
    EXPECT_EQ(RowCells(IncomeList, 5, 13)[1], "n10.00");
    EXPECT_EQ(Rows(IncomeRows)[0].values[6], 100);
}

// The first half runs every builder on empty lists, which must give no rows at all and set the
// flag.
TEST_F(ReportBuilders, EmptyDataSetsMarkTheContentsAndShortKeysGiveNoRows)
{
    Builder().RebuildAllRows();
    EXPECT_TRUE(contents.dataMissing);
    for (const auto& rows : contents.rowSets)
        EXPECT_TRUE(rows.empty());

    // Starts the second half without the flag and rows of the first.
    contents = {};
    // The five-character key comes first in the list, so the row expected for 202401 shows that a
    // bad key is skipped and does not end the walk.
    Quarter("20240", { { 10, 1 } });
    Quarter("202401", { { 10, 1 } });
    Builder().BuildDebtsRows();
    ASSERT_EQ(Rows(DebtsRows).size(), 1u);
    EXPECT_EQ(Rows(DebtsRows)[0].label, "1Q24");
}

} // namespace
