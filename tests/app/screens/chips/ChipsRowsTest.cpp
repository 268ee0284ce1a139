// The chips tabs' rows as they are built from the data hub's lists: the dates and axis marks, the
// institutional, margin, day-trade and main-force values joined by date, the moving averages of week
// and month rows, the detail lists and the fund list with its summary.
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/app/screens/KLineHubRows.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/HolderRecords.h"
#include "screens/chips/ChipsChart.h"
#include "screens/chips/ChipsDate.h"
#include "screens/chips/DaytradeRow.h"
#include "screens/chips/LegalRow.h"
#include "screens/chips/MainforceRow.h"
#include "screens/chips/MainforceScales.h"
#include "screens/chips/MarginRow.h"
#include "shell/StringPreset.h"

#include <cstdio>

namespace {

// Feeds hand-made data hub records to the builders of the chips tabs and checks the rows, detail
// cells, fund summary and scales that come out. A test pushes candles oldest first, adds the
// records to be joined by date, runs a Build function and then passes its rows on to the cell or
// scale function. The helpers return records made with new, which go straight into a record list;
// the tests delete none of them. Several builds may write into the same row list, since a build
// replaces what was there.
class ChipsRowsTest : public ShippedTablesFixture {
protected:
    // The date is the key by which a candle finds this record, so it has to be written as eight
    // digits like the candle's. The three amounts become the institutional bands 0, 1 and 2 in
    // this order.
    static GameCenter::CorporateData* Institutional(const std::string& date, int foreign, int trusts, int dealers)
    {
        auto* row = new GameCenter::CorporateData();
        row->date = date;
        row->foreign = foreign;
        row->investment = trusts;
        row->selfEmploy = dealers;
        return row;
    }
    // The month does not appear among the cells but is used by the summary. The other five columns
    // become the fund's five cells in order, so fund i starts at cell 5 * i.
    static GameCenter::StockFundHoldings* Fund(const std::string& month, const std::string& name, int change, float ofCompany)
    {
        auto* fund = new GameCenter::StockFundHoldings();
        fund->column0 = month;
        fund->column1 = name;
        fund->column2 = 1000;
        fund->column3 = change;
        fund->column4 = 1.5f;
        fund->column5 = ofCompany;
        return fund;
    }

    // Belongs to the fixture, so it starts empty in each test; tests that need a second series,
    // such as weeks or months, make a local list.
    LockedRecordList<GameCenter::CandleChartData> candles;
};

TEST_F(ChipsRowsTest, TheFullDateReadsBackAsYearMonthAndDay)
{
    const std::string text = GetString(107, 2024, 3, 5);
    int year = 0, month = 0, day = 0;
    // Guards the shape of string 107, whose text has to be readable back into numbers. Other
    // separators would stop the scan after the year, and the count would be 1 instead of 3. The
    // widths are upper limits, so a day without a leading zero would be read too.
    ASSERT_EQ(std::sscanf(text.c_str(), "%04d/%02d/%02d", &year, &month, &day), 3) << text;
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, 5);
}

TEST_F(ChipsRowsTest, MonthsAreMarkedOnTheirFirstRowAndYearsWhereTheyBegin)
{
    // The six dates cover a first row, a repeated month, a change of year, a change of month and a
    // text too short to be a date.
    for (const char* date : { "20231228", "20231229", "20240102", "20240103", "20240201", "bad" })
        candles.PushBack(Candle(date, 10, 11, 9, 10, 100));
    ChipsRowList<LegalRow> rows;
    // Day rows can be built without any institutional list; null here leaves the dates and marks
    // unaffected.
    BuildLegalRows(ChipsChart::Day, candles, nullptr, rows);
    ASSERT_EQ(rows.Count(), 5) << "a date shorter than eight characters gives no row";
    // The first row gets its month, 12. The first row of January gets the year in place of its
    // month, and February's first row gets 02; rows in a month already marked stay empty.
    const char* marks[] = { "12", "", "2024", "", "02" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows.rows[static_cast<std::size_t>(i)].axisMark, marks[i]) << i;
    EXPECT_EQ(rows.rows[2].shortDate, GetString(106, 1, 2));
    EXPECT_EQ(rows.rows[2].fullDate, GetString(107, 2024, 1, 2));

    // Month rows mark years only, the first one too.
    LockedRecordList<GameCenter::CandleChartData> months;
    for (const char* date : { "20231130", "20231229", "20240131" })
        months.PushBack(Candle(date, 10, 11, 9, 10, 100));
    // The list still holds the five day rows. Three rows afterwards show that the build starts the
    // list afresh and does not append to it.
    BuildLegalRows(ChipsChart::Month, months, nullptr, rows);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.rows[0].axisMark, "2023");
    EXPECT_EQ(rows.rows[1].axisMark, "");
    EXPECT_EQ(rows.rows[2].axisMark, "2024");
}

TEST_F(ChipsRowsTest, DayRowsJoinTheirInstitutionalRowAndWeekRowsAverageTheirCloses)
{
    for (int i = 0; i < 3; ++i) {
        auto* day = Candle("2024030" + std::to_string(4 + i), 10, 11, 9, 10.0f + static_cast<float>(i), 100);
        // Day rows take their averages from the candle's own fields: value1, value3 and value4
        // become ma5, ma20 and ma60. The values differ from any average of the closes 10 to 12, so
        // a computed one would be noticed.
        day->value1 = 5.5f;
        day->value3 = 20.5f;
        day->value4 = 60.5f;
        candles.PushBack(day);
    }
    LockedRecordList<GameCenter::CorporateData> institutional;
    // The records are pushed newest first and skip the 5th, so a join by position would give wrong
    // bands; the date alone leads each candle to its record.
    institutional.PushBack(Institutional("20240306", 1200, -30, 0));
    institutional.PushBack(Institutional("20240304", -5, 7, 9));
    ChipsRowList<LegalRow> rows;
    BuildLegalRows(ChipsChart::Day, candles, &institutional, rows);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.rows[0].bands, (std::array<int32_t, 3> { -5, 7, 9 }));
    EXPECT_EQ(rows.rows[1].bands, (std::array<int32_t, 3> { 0, 0, 0 })) << "no institutional row that day";
    // Zero bands alone cannot tell a day without a record from a day with zero net buying;
    // hasChips makes that difference.
    EXPECT_FALSE(rows.rows[1].hasChips) << "and so no figures";
    EXPECT_EQ(rows.rows[2].bands, (std::array<int32_t, 3> { 1200, -30, 0 }));
    EXPECT_FLOAT_EQ(rows.rows[0].ma5, 5.5f);
    EXPECT_FLOAT_EQ(rows.rows[0].ma20, 20.5f);
    EXPECT_FLOAT_EQ(rows.rows[0].ma60, 60.5f);

    // The detail list, newest first, with the sum, of the days with their figures.
    const std::vector<std::string> cells = LegalDetailCells(rows);
    // Two days with figures at five cells each make ten; the 5th is left out. The fifth cell is
    // the sum of the three amounts: 1200 - 30 + 0 = 1170 for the newest day and -5 + 7 + 9 = 11
    // for the oldest.
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[0], rows.rows[2].shortDate);
    EXPECT_EQ(cells[1], "1200");
    EXPECT_EQ(cells[4], "1170");
    EXPECT_EQ(cells[9], "11");

    // Week rows carry their own net buying and average their own closes.
    LockedRecordList<GameCenter::CandleChartData> weeks;
    for (int i = 0; i < 6; ++i) {
        // Six weeks with closes 1 to 6. The dates run from 20240110 in steps of three days, which
        // is enough here, since they need to be valid and ascending but no calendar weeks.
        auto* week = Candle("202401" + std::to_string(10 + i * 3), 10, 11, 9, static_cast<float>(i + 1), 100);
        week->foreign = i;
        week->investment = -i;
        week->self = 2 * i;
        weeks.PushBack(week);
    }
    BuildLegalRows(ChipsChart::Week, weeks, &institutional, rows);
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_EQ(rows.rows[5].bands, (std::array<int32_t, 3> { 5, -5, 10 }));
    EXPECT_FLOAT_EQ(rows.rows[3].ma5, 0.0f) << "the first four rows have no 5-row average";
    // Rows 0 to 4 close at 1 to 5, whose mean is 3; one row later the five closes are 2 to 6 and
    // the mean is 4. With six rows there are never 20 to average, so ma20 stays 0.
    EXPECT_FLOAT_EQ(rows.rows[4].ma5, 3.0f);
    EXPECT_FLOAT_EQ(rows.rows[5].ma5, 4.0f);
    EXPECT_FLOAT_EQ(rows.rows[5].ma20, 0.0f);
}

TEST_F(ChipsRowsTest, TheFundListKeepsTwentyFundsAndSummarisesTheMonthOfTheLastOne)
{
    LockedRecordList<GameCenter::StockFundHoldings> funds;
    // Funds 0 to 18 are of March and the rest of February, so the twentieth, number 19, is the
    // first of the earlier month. Fund 3 has the largest share of those kept.
    for (int i = 0; i < 25; ++i)
        funds.PushBack(Fund(i < 19 ? "202403" : "202402", "Fund " + std::to_string(i), 100, i == 3 ? 2.5f : 0.5f));
    // Stands after the twentieth, so neither its share of 9.0, the largest of all, nor its month
    // may reach the result.
    funds.PushBack(Fund("202401", "<b>Late</b>", 100, 9.0f));
    LegalFundList list = BuildLegalFundList(funds);
    // Twenty funds at five cells each; number 3 therefore begins at cell 15.
    EXPECT_EQ(list.cells.size(), 100u);
    EXPECT_EQ(list.cells[15], "Fund 3");
    EXPECT_EQ(list.cells[16], "1000");
    EXPECT_EQ(list.cells[17], "100");
    EXPECT_EQ(list.cells[19], GetString(9, 2.5));
    // The 20th fund is of February.
    EXPECT_NE(list.summary.find(GetString(1921, 2, "Fund 3")), std::string::npos) << list.summary;
    // String 1924 stands for a list in which no fund was cut, as opposed to 1923 in the second
    // list, which names a fund.
    EXPECT_NE(list.summary.find(GetString(1924, 2)), std::string::npos);
    // The sum covers all twenty funds kept, 20 * 100 = 2000, and not just the one from February
    // whose month the text gives.
    EXPECT_NE(list.summary.find(GetString(1925, 2, 2000)), std::string::npos);

    // No positive share, a cut, a zero sum; names are escaped.
    LockedRecordList<GameCenter::StockFundHoldings> cuts;
    // The changes of 50 and -50 cancel out and both shares are negative, so this one list reaches
    // the branch without a top share, the one with a cut and the one for a zero sum.
    cuts.PushBack(Fund("202405", "A&B", 50, -1.0f));
    cuts.PushBack(Fund("202405", "<C>", -50, -3.0f));
    list = BuildLegalFundList(cuts);
    EXPECT_NE(list.summary.find(GetString(1922, 5)), std::string::npos) << list.summary;
    // The names go into markup, so the angle brackets have to be replaced before they are
    // inserted; the summary holds the escaped form.
    EXPECT_NE(list.summary.find(GetString(1923, 5, "&lt;C&gt;")), std::string::npos) << list.summary;
    // A sum of 0 is neither of the two directions, so neither sum text may appear.
    EXPECT_EQ(list.summary.find(GetString(1925, 5, 0)), std::string::npos);
    EXPECT_EQ(list.summary.find(GetString(1926, 5, 0)), std::string::npos);
}

TEST_F(ChipsRowsTest, MarginRowsTakeTheirBandsAndListValuesFromTheInstitutionalRow)
{
    auto* day = Candle("20240304", 10, 11, 9, 10, 100);
    // Of the four list values this one comes from the candle, while the other three come from the
    // institutional record. It lands second, between columns 27 and 29.
    day->equivalent = 44;
    candles.PushBack(day);
    candles.PushBack(Candle("20240305", 10, 11, 9, 10, 100));
    LockedRecordList<GameCenter::CorporateData> institutional;
    // The net buying amounts are 0 because the margin rows do not use them; the columns set below
    // supply the bands and list values.
    auto* margin = Institutional("20240304", 0, 0, 0);
    margin->column27 = 12;
    margin->column29 = -3;
    margin->column30 = 5;
    margin->column32 = 3200;
    margin->column37 = 410;
    margin->column39 = 77;
    institutional.PushBack(margin);
    ChipsRowList<MarginRow> rows;
    BuildMarginRows(candles, &institutional, rows);
    ASSERT_EQ(rows.Count(), 2);
    // The band order is not the column order: column 37 comes first, then 32, then 39. Distinct
    // numbers make a swap visible.
    EXPECT_EQ(rows.rows[0].bands, (std::array<int32_t, 3> { 410, 3200, 77 }));
    EXPECT_EQ(rows.rows[0].listValues, (std::array<int32_t, 4> { 12, 44, -3, 5 }));
    EXPECT_EQ(rows.rows[1].bands, (std::array<int32_t, 3> {}));
    EXPECT_FALSE(rows.rows[1].hasChips) << "no institutional row that day: no margin figures";
    const std::vector<std::string> cells = MarginDetailCells(rows);
    // The row of the 5th exists for its candle but has no figures, so the detail list holds the
    // five cells of the 4th alone.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], rows.rows[0].shortDate);
    EXPECT_EQ(cells[1], "12");
    EXPECT_EQ(cells[2], "44");
    EXPECT_EQ(cells[3], "-3");
}

TEST_F(ChipsRowsTest, DayTradeRowsUseTheNewestQuarterPublishedByTheirDay)
{
    struct Case {
        const char* date;
        const char* key;
    };
    // Each trading day stands beside the quarter it is expected to use, written as year and
    // quarter number. On 15 March 2024 that is still the third quarter of 2023, and from 1 April
    // the fourth.
    const Case cases[] = { { "20240315", "202303" }, { "20240401", "202304" }, { "20240516", "202401" }, { "20241115", "202403" } };
    LockedRecordList<GameCenter::PerformanceData> performance;
    float capital = 1000.0f;
    for (const Case& c : cases) {
        auto* report = new GameCenter::PerformanceData();
        report->column0 = c.key;
        // Each report has twice the capital of the one before. A day that took a neighbouring
        // quarter would show double or half the expected turnover, so the result reveals which
        // report was chosen.
        report->column[33] = capital;
        capital *= 2;
        performance.PushBack(report);
        auto* day = Candle(c.date, 10, 12, 9, 10, 400);
        // 100 of a volume of 400 gives the day-trade ratio of 25 %. The turnover is worked out
        // from these 100 as well; the full volume would give 400 % on the first day.
        day->equivalent = 100;
        candles.PushBack(day);
    }
    ChipsRowList<DaytradeRow> rows;
    BuildDaytradeRows(candles, &performance, rows);
    ASSERT_EQ(rows.Count(), 4);
    // 100 lots of a company of capital 1000 (thousand dollars at a par of 10: 100 lots): 100 %, then
    // the capital doubles from quarter to quarter.
    const float turnover[] = { 100.0f, 50.0f, 25.0f, 12.5f };
    for (int i = 0; i < 4; ++i) {
        const DaytradeRow& row = rows.rows[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(row.turnoverRate, turnover[i]) << cases[i].date;
        EXPECT_TRUE(row.hasRatio);
        EXPECT_FLOAT_EQ(row.dayTradeRatio, 25.0f);
    }
    EXPECT_FLOAT_EQ(rows.rows[0].amplitude, 0.0f) << "no close before the first row";
    // The range of the day is measured against the close before it: (12 - 9) / 10 = 30 %.
    EXPECT_FLOAT_EQ(rows.rows[1].amplitude, 30.0f);
}

TEST_F(ChipsRowsTest, ADayWithoutVolumeHasNoDayTradeRatioAndAQuarterWithoutReportNoTurnover)
{
    // Volume is the divisor of the ratio, so a day with 0 gets no ratio at all, marked by
    // hasRatio, instead of a ratio of 0.
    auto* quiet = Candle("20240315", 10, 10, 10, 10, 0);
    quiet->equivalent = 0;
    candles.PushBack(quiet);
    // Its close of 0 is what the next row would divide by for its amplitude.
    candles.PushBack(Candle("20240318", 10, 10, 10, 0, 5));
    candles.PushBack(Candle("20240319", 10, 11, 9, 10, 5));
    ChipsRowList<DaytradeRow> rows;
    LockedRecordList<GameCenter::PerformanceData> performance;
    BuildDaytradeRows(candles, &performance, rows);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_FALSE(rows.rows[0].hasRatio);
    // With no report there is no capital to divide by, and the turnover stays 0; the row itself is
    // kept.
    EXPECT_FLOAT_EQ(rows.rows[0].turnoverRate, 0.0f);
    EXPECT_FLOAT_EQ(rows.rows[2].amplitude, 0.0f) << "a close of 0 before gives no amplitude";
    const std::vector<std::string> cells = DaytradeDetailCells(rows);
    ASSERT_EQ(cells.size(), 15u);
    // Newest first, the quiet day is the third row and starts at cell 10, so cell 12 is its ratio.
    // The newest day traded a volume of 5 and gets a real 0.0 in the same column.
    EXPECT_EQ(cells[12], "-") << "the quiet day's ratio";
    EXPECT_EQ(cells[2], GetString(9, 0.0));
}

TEST_F(ChipsRowsTest, MainForceRowsJoinTheirIndicatorRowAndScaleTheirPanels)
{
    std::vector<MainforceRow> rows;
    LockedRecordList<GameCenter::IndicatorData> indicators;
    auto* indicator = new GameCenter::IndicatorData();
    indicator->column0 = "20240305";
    // Columns 5, 6, 8 and 10 feed seriesA1, seriesC1, seriesB5 and seriesB20; the signs and sizes
    // differ so that a mix-up would be seen.
    indicator->column5 = -13;
    indicator->column6 = 6;
    indicator->column8 = 2.5f;
    indicator->column10 = -1.5f;
    indicators.PushBack(indicator);
    candles.PushBack(Candle("20240304", 10, 11, 9, 20, 100));
    candles.PushBack(Candle("20240305", 10, 11, 9, 21, 100));
    BuildMainforceRows(candles, &indicators, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].seriesA1, 0);
    EXPECT_FALSE(rows[0].hasChips) << "no indicator row that day";
    EXPECT_EQ(rows[1].seriesA1, -13);
    EXPECT_EQ(rows[1].seriesC1, 6);
    EXPECT_FLOAT_EQ(rows[1].seriesB5, 2.5f);
    EXPECT_FLOAT_EQ(rows[1].seriesB20, -1.5f);
    const std::vector<std::string> cells = MainforceDetailCells(rows);
    // The 4th has no indicator record and is left out of the cells, so cell 1 already belongs to
    // the 5th.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[1], "-13");
    EXPECT_EQ(cells[3], GetString(9, 2.5));

    ChipsWindow window;
    // The scales look at the rows in the window, so it has to be fitted to both rows first.
    window.Fit(2, 800.0f);
    const MainforceScales scales = ComputeMainforceScales(rows, window, 800.0f);
    // The larger magnitude, rounded up to a multiple of 4.
    EXPECT_EQ(scales.creditBandMax, 16);
    EXPECT_EQ(scales.creditBandMin, -16);
    EXPECT_EQ(scales.selfBandMax, 8);
    // B from -1.5 to 2.5: -2 (the whole number under the lowest, so that the line stays above the
    // floor) to 3, raised to a span of 8.
    EXPECT_EQ(scales.lineMin, -2);
    EXPECT_EQ(scales.lineMax, 6);
    // The closes of 20 and 21 lie outside the candles' range of 9 to 11, and the price scale has
    // to contain them with room at both ends.
    EXPECT_GT(scales.priceMax, 21.0f);
    EXPECT_LT(scales.priceMin, 20.0f);
}

// The institutional, margin, main-force and day-trade figures of a day come after its close: while
// it trades (in the session, until they are out) its candle stands on every chips tab without them,
// never with zeros for figures, and the day before keeps its own. Each tab's rows and detail list.
TEST_F(ChipsRowsTest, ADayWhoseAfterCloseFiguresAreNotOutShowsNoneOnEveryTab)
{
    auto* before = Candle("20250311", 10, 11, 9, 10, 400);
    before->equivalent = 100;
    candles.PushBack(before);
    auto* trading = Candle("20250312", 10, 11, 9, 10.5f, 300);
    // Says that this day's after-close figures are still missing. The candle keeps its prices and
    // volume, so a row is built for it all the same.
    trading->afterCloseOut = false;
    candles.PushBack(trading);
    LockedRecordList<GameCenter::CorporateData> institutional;
    institutional.PushBack(Institutional("20250311", 120, -30, 5));
    LockedRecordList<GameCenter::IndicatorData> indicators;
    auto* indicator = new GameCenter::IndicatorData();
    indicator->column0 = "20250311";
    indicator->column5 = 90;
    indicators.PushBack(indicator);
    // Left empty on purpose: a missing quarterly report costs a day its turnover but not its
    // hasChips, as the 11th shows below.
    LockedRecordList<GameCenter::PerformanceData> performance;

    ChipsRowList<LegalRow> legal;
    BuildLegalRows(ChipsChart::Day, candles, &institutional, legal);
    ChipsRowList<MarginRow> margin;
    BuildMarginRows(candles, &institutional, margin);
    ChipsRowList<DaytradeRow> daytrade;
    BuildDaytradeRows(candles, &performance, daytrade);
    std::vector<MainforceRow> mainforce;
    BuildMainforceRows(candles, &indicators, mainforce);
    // Collects the flags and cells of the four tabs in one shape, so that the same checks run on
    // each. The cells are copies and stay valid when legal is built again further down.
    const struct {
        const char* tab;
        bool before, trading;
        std::vector<std::string> cells;
        std::size_t cellsPerRow;
    } tabs[] = {
        { "institutional", legal.rows[0].hasChips, legal.rows[1].hasChips, LegalDetailCells(legal), 5 },
        { "margin", margin.rows[0].hasChips, margin.rows[1].hasChips, MarginDetailCells(margin), 5 },
        { "day trade", daytrade.rows[0].hasChips, daytrade.rows[1].hasChips, DaytradeDetailCells(daytrade), 5 },
        { "main force", mainforce[0].hasChips, mainforce[1].hasChips, MainforceDetailCells(mainforce), 5 },
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.tab);
        EXPECT_TRUE(tab.before);
        EXPECT_FALSE(tab.trading);
        // Checked before any cell is read by index, because an empty list would be read out of
        // bounds.
        ASSERT_GE(tab.cells.size(), tab.cellsPerRow);
        // Newest first: the day still trading is left out, or stands with "-" for its figures.
        if (tab.cells.size() == tab.cellsPerRow) {
            // Five cells mean the trading day was left out, so the first cell is the date of the
            // 11th. The legal rows can supply the date for all tabs, since all were built from the
            // same candles.
            EXPECT_EQ(tab.cells[0], legal.rows[0].shortDate);
        } else {
            ASSERT_EQ(tab.cells.size(), 2 * tab.cellsPerRow);
            EXPECT_EQ(tab.cells[0], legal.rows[1].shortDate);
            // Cells 1 to 3 hold the figures after the date; a "0" here would pass off a missing
            // figure as a real one.
            EXPECT_EQ((std::vector<std::string>(tab.cells.begin() + 1, tab.cells.begin() + 4)),
                (std::vector<std::string> { "-", "-", "-" }));
        }
    }
    // The volume is 300, so this is not the case of a division by 0; the ratio is withheld because
    // the figures are not out.
    EXPECT_FALSE(daytrade.rows[1].hasRatio) << "no ratio on the ratio line";
    EXPECT_TRUE(daytrade.rows[0].hasRatio);

    // A week none of whose days has closed has no net buying yet; an earlier week has its own.
    LockedRecordList<GameCenter::CandleChartData> weeks;
    auto* done = Candle("20250307", 10, 11, 9, 10, 2000);
    done->foreign = 40;
    weeks.PushBack(done);
    auto* open = Candle("20250310", 10, 11, 9, 10, 300);
    open->afterCloseOut = false;
    weeks.PushBack(open);
    BuildLegalRows(ChipsChart::Week, weeks, &institutional, legal);
    ASSERT_EQ(legal.Count(), 2);
    EXPECT_TRUE(legal.rows[0].hasChips);
    EXPECT_FALSE(legal.rows[1].hasChips);
    // Both weeks keep their rows for the chart, but the detail list has cells for the finished one
    // alone.
    EXPECT_EQ(LegalDetailCells(legal).size(), 5u);
}


// The lines' scale is taken from the days with their figures: the day still trading (no indicator
// row yet, its values 0) does not pull the scale down to 0 under lines that run from 8 to 15.
TEST_F(ChipsRowsTest, TheMainForceLinesScaleLeavesOutADayWithoutItsFigures)
{
    LockedRecordList<GameCenter::IndicatorData> indicators;
    // Two of the three candles get an indicator record. The third day has its price and nothing
    // else, like a day still trading.
    for (const char* date : { "20240304", "20240305" }) {
        auto* indicator = new GameCenter::IndicatorData();
        indicator->column0 = date;
        indicator->column8 = 8.5f;
        indicator->column10 = 15.25f;
        indicators.PushBack(indicator);
    }
    candles.PushBack(Candle("20240304", 10, 11, 9, 20, 100));
    candles.PushBack(Candle("20240305", 10, 11, 9, 21, 100));
    candles.PushBack(Candle("20240306", 10, 11, 9, 22, 100));
    std::vector<MainforceRow> rows;
    BuildMainforceRows(candles, &indicators, rows);
    ASSERT_EQ(rows.size(), 3u);
    // The point of the test rests on this: were the flag set, the row's zeros would rightly belong
    // to the scale.
    ASSERT_FALSE(rows[2].hasChips);
    ChipsWindow window;
    // All three rows are in view, so the third is left out for its missing figures and not for its
    // place.
    window.Fit(3, 800.0f);
    MainforceScales scales = ComputeMainforceScales(rows, window, 800.0f);
    // 8.5 goes down to 8 and 15.25 up to 16; the span of 8 is already a multiple of 4. With the
    // third day's zeros counted, the bottom would be 0.
    EXPECT_EQ(scales.lineMin, 8);
    EXPECT_EQ(scales.lineMax, 16);
    // No day with its figures in view: the scale stands at 0 to 4, no sentinel of the search.
    rows[0].hasChips = rows[1].hasChips = false;
    scales = ComputeMainforceScales(rows, window, 800.0f);
    EXPECT_EQ(scales.lineMin, 0);
    EXPECT_EQ(scales.lineMax, 4);
}

} // namespace
