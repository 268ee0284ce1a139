// The diagnosis rules on small fixtures of the data hub: the grades of revenue, earnings, dividends
// and statements, the dashes of missing data and zero divisors, and the detail values with their
// rise and fall marks.
#include "tests/app/screens/report/ReportFixture.h"

#include "data/GeneRecords.h"
#include "screens/kestrin/DiagnosisRules.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

namespace {

// The base fixture supplies hub, symbol and the builders that put records into hub. The helpers
// here make a new DiagnosisRules for each evaluation, so a test can change hub between two calls
// and the second call starts from the changed data.
class DiagnosisRulesTest : public ReportFixture {
protected:
    // A fixed Wednesday, passed to the rules as their current day, so results don't hang on the
    // clock. Fixture dates are chosen around it: a close on 20250311 is past, a dividend date of
    // 20250620 is still ahead.
    static constexpr int kToday = 20250312;

    // One summary line of the rule, with the entry's label "xx".
    DiagnosisItem SummaryOf(const std::string& rule)
    {
        DiagnosisItem item;
        item.ruleCodes = { rule + "xx" };
        DiagnosisRules(hub, symbol, kToday).EvaluateSummary(item);
        return item;
    }
    // The detail pass answers in resultTexts and markTexts, where the summary pass fills
    // numberTexts, resultTexts and levelTexts, so Line() can't be used on this item.
    DiagnosisItem Detail(const std::string& rule)
    {
        DiagnosisItem item;
        item.ruleCodes = { rule + "xx" };
        DiagnosisRules(hub, symbol, kToday).EvaluateDetail(item);
        return item;
    }
    // With column 12 at 1, the value put in column 14 comes out as the four-quarter EPS itself.
    void FourQuarterEps(double eps)
    {
        Summary("202404", { { 12, 1 }, { 14, eps } });
    }
    // The line's number, result and level.
    static std::vector<std::string> Line(const DiagnosisItem& item)
    {
        // at(0) throws on an empty list, so a rule that added no entry fails its test instead of
        // reading past the end.
        return { item.numberTexts.at(0), item.resultTexts.at(0), item.levelTexts.at(0) };
    }
};

TEST_F(DiagnosisRulesTest, RevenueGrowthIsGraded)
{
    Month("202502", 100).column5 = 30;
    EXPECT_EQ(Line(SummaryOf("01")), (std::vector<std::string> { "30%", GetString(8101), "3" }));
    hub.monthlyRevenueList.Clear();
    // A growth of exactly 0 is still a figure: it shows "0%" with the lowest level, not a dash.
    Month("202502", 100).column5 = 0;
    EXPECT_EQ(Line(SummaryOf("01")), (std::vector<std::string> { "0%", GetString(8105), "1" }));
}

TEST_F(DiagnosisRulesTest, MonthsBeatenByTheNewestRevenue)
{
    Month("202502", 100);
    for (int i = 0; i < 12; ++i)
        Month("2024" + std::to_string(10 + i), 50);
    // All twelve other records hold 50, below the newest 100, so the count in the text is 12.
    EXPECT_EQ(Line(SummaryOf("02")), (std::vector<std::string> { "-", GetString(8122, 12), "3" }));
    hub.monthlyRevenueList.Clear();
    Month("202502", 100);
    Month("202501", 120);
    // 120 is above 100, so no month is beaten. The result is then a dash with level 1, not a count
    // of 0.
    EXPECT_EQ(Line(SummaryOf("02")), (std::vector<std::string> { "-", " -", "1" }));
}

TEST_F(DiagnosisRulesTest, PriceEarningsRatio)
{
    Day("20250311", 60);
    FourQuarterEps(4);
    // 60 / 4 = 15.
    EXPECT_EQ(Line(SummaryOf("05")), (std::vector<std::string> { GetString(8163, 15.0), GetString(8104), "-" }));
    hub.performanceSummaryList.Clear();
    FourQuarterEps(-2);
    // 60 / -2 = -30: a loss still gives a ratio, but with a result text of its own.
    EXPECT_EQ(Line(SummaryOf("05")), (std::vector<std::string> { GetString(8163, -30.0), GetString(8115), "-" }));
    hub.performanceSummaryList.Clear();
    EXPECT_EQ(Line(SummaryOf("05")), (std::vector<std::string> { "-", " -", "-" })) << "no earnings: a dash";
}

TEST_F(DiagnosisRulesTest, ContractGrowthOnAYearEarlier)
{
    Quarter("202404", { { 8, 130 } });
    // These three put 202304 at index 4, a year before the newest. Their value of 1 would give a
    // wildly different growth if a nearer quarter were read; the right one gives (130 - 100) / 100
    // = 30%.
    for (const char* key : { "202403", "202402", "202401" })
        Quarter(key, { { 8, 1 } });
    Quarter("202304", { { 8, 100 } });
    EXPECT_EQ(Line(SummaryOf("17")), (std::vector<std::string> { GetString(8162, 30.0), GetString(8101), "3" }));
    hub.performanceList.Clear();
    Quarter("202404", { { 8, 130 } });
    EXPECT_EQ(Line(SummaryOf("17")), (std::vector<std::string> { " -", GetString(8107), "1" })) << "without record 4";
}

TEST_F(DiagnosisRulesTest, QuarterOnQuarterAndChangeOverTheNewer)
{
    Quarter("202404", { { 25, 40 }, { 38, 200 } });
    Quarter("202403", { { 25, 40 }, { 38, 150 } });
    EXPECT_EQ(Line(SummaryOf("27")), (std::vector<std::string> { GetString(8162, 40.0), "-", "-" }));
    // The change is divided by the newer value: (200 - 150) / 200 = 25%. Over the older one it
    // would be 33.33%.
    EXPECT_EQ(Line(SummaryOf("29")), (std::vector<std::string> { GetString(8162, 25.0), GetString(8141), "2" }));
}

TEST_F(DiagnosisRulesTest, PriceToBookAndQuartersOfFallingColumn39)
{
    Day("20250311", 30);
    Quarter("202404", { { 12, 20 }, { 39, 10 } });
    Quarter("202403", { { 39, 20 } });
    Quarter("202402", { { 39, 30 } });
    Quarter("202401", { { 39, 25 } });
    EXPECT_EQ(Line(SummaryOf("62")), (std::vector<std::string> { GetString(8163, 1.5), GetString(8113), "1" }));
    // Newest first, column 39 reads 10, 20, 30, 25. It fell from 30 to 20 and from 20 to 10, but
    // rose from 25 to 30, which ends the run at 2.
    EXPECT_EQ(SummaryOf("75").resultTexts[0], GetString(8120, 2));
}

TEST_F(DiagnosisRulesTest, ExpenditureToTheCapitalOfItsYearsFourthQuarter)
{
    Expenditure("2025", -10);
    Expenditure("2024", -40);
    Quarter("202404", { { 33, 100 } });
    // The -40 of 2024 loses its sign and is set against column 33 of 202404: 40 / 100 = 40%. The
    // -10 of 2025 takes no part.
    EXPECT_EQ(Line(SummaryOf("22")), (std::vector<std::string> { GetString(8162, 40.0), GetString(8103), "2" }));
    // No fourth quarter of that year: nothing to divide by.
    hub.performanceList.Clear();
    Quarter("202403", { { 33, 100 } });
    EXPECT_EQ(Line(SummaryOf("22")), (std::vector<std::string> { " -", " -", "-" }));
    // A company the service has no expenditure years for: no figure, not a spend of 0.00.
    hub.capitalExpenditureList.Clear();
    for (const char* rule : { "21", "66", "67" }) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(SummaryOf(rule).numberTexts[0], " -");
    }
    EXPECT_EQ(SummaryOf("67").resultTexts[0], " -");
    Expenditure("2025", -10);
    EXPECT_EQ(SummaryOf("66").numberTexts[0], GetString(58, 10.0 / 100000));
    EXPECT_EQ(SummaryOf("21").numberTexts[0], " -") << "one year only: no year before";
}

TEST_F(DiagnosisRulesTest, FillDaysOfTheLatestDividend)
{
    // A reference to the record in hub, so the later writes to intValue and textB change what the
    // next evaluation reads.
    GameCenter::SeasonDividendData& year = DividendYear("2024");
    Group(year, 3, "20240620", 3, 0, 500, 12);
    Group(year, 1, "20240115", 2, 0, 480, 40);
    EXPECT_EQ(SummaryOf("56").numberTexts[0], GetString(8126, 40)) << "the lowest group that took part";
    // Index 1 is the group whose fill days were 40. The pair of values marks the limit: 240 is
    // still shown as a number of days, 241 is replaced by a fixed text.
    year.intValue[1] = 240;
    EXPECT_EQ(SummaryOf("56").numberTexts[0], GetString(8126, 240));
    year.intValue[1] = 241;
    EXPECT_EQ(SummaryOf("56").numberTexts[0], GetString(8181));
    // Group 3 now has a date after kToday. Its text wins although group 1 still holds a value, so
    // group 3 is met before group 1.
    year.textB[3] = "20250620";
    EXPECT_EQ(SummaryOf("56").numberTexts[0], GetString(8180)) << "a date ahead ends the scan";
}

TEST_F(DiagnosisRulesTest, PriceAtATargetYield)
{
    GameCenter::SeasonDividendData& year = DividendYear("2024");
    Group(year, 3, "20240620", 3.5f, 0, 500, 12);
    Basic("2024");
    Day("20250311", 50);
    // 3.5 / 0.07 = 50, the same as the close. The expected value is divided as float and only then
    // widened, so that it rounds as a float quotient does.
    EXPECT_EQ(SummaryOf("32").numberTexts[0], GetString(8161, static_cast<double>(3.5f / 0.07f)));
    hub.dayKLineList.Clear();
    Day("20250311", 200);
    EXPECT_EQ(SummaryOf("32").numberTexts[0], GetString(8178));
}

TEST_F(DiagnosisRulesTest, AnUnknownRuleKeepsTheListsAsLongAsTheEntries)
{
    DiagnosisItem item;
    // The unknown 45 stands between two other entries: it must still add its own dash, or the
    // texts of the entry after it would move up one place.
    item.ruleCodes = { "04A", "45B", "31C" };
    DiagnosisRules(hub, symbol, kToday).EvaluateSummary(item);
    EXPECT_EQ(item.numberTexts.size(), 3u);
    EXPECT_EQ(item.levelTexts.size(), 3u);
    EXPECT_EQ(item.numberTexts[1], "-");
    DiagnosisItem detail;
    detail.ruleCodes = { "45B", "05C" };
    DiagnosisRules(hub, symbol, kToday).EvaluateDetail(detail);
    EXPECT_EQ(detail.resultTexts, (std::vector<std::string> { "-", "-" }));
    EXPECT_EQ(detail.markTexts, (std::vector<std::string> { "-", "-" }));
}

TEST_F(DiagnosisRulesTest, TheDividendFromTheLastYearsPayout)
{
    // Totals 5 and 6 over fourth-quarter EPS 10 and 8; the yield on a close of 100.
    Group(DividendYear("2024"), 3, "20240620", 5, 0, 500, 12);
    Group(DividendYear("2023"), 3, "20230620", 6, 0, 500, 12);
    Quarter("202404", { { 9, 10 } });
    Quarter("202304", { { 9, 8 } });
    FourQuarterEps(12);
    Day("20250311", 100);
    DiagnosisRules rules(hub, symbol, kToday);
    // The payouts are 5 / 10 = 0.5 and 6 / 8 = 0.75, their mean is 0.625, and 0.625 x 12 = 7.5. On
    // the close of 100 that is the 7.5% of rule 08.
    EXPECT_FLOAT_EQ(rules.EstimateDividendFromPayout(12), 7.5f);
    EXPECT_EQ(Detail("08").resultTexts[0], GetString(8162, 7.5));
    // A year paying more than it earned counts as 1.
    hub.performanceList.Clear();
    Quarter("202404", { { 9, 4 } });
    // 5 / 4 = 1.25 is cut to 1, giving 12 x 1 = 12. The year 2023 has lost its earnings and must
    // drop out of the mean: counted as 0 it would halve the result to 6.
    EXPECT_FLOAT_EQ(DiagnosisRules(hub, symbol, kToday).EstimateDividendFromPayout(12), 12);
}

TEST_F(DiagnosisRulesTest, ThisYearsCashDividendSaysWhereItComesFrom)
{
    Group(DividendYear("2025"), 3, "20250620", 4, 0, 500, 12);
    DiagnosisItem item = Detail("06");
    EXPECT_EQ(item.resultTexts[0], GetString(8161, 4.0));
    // The source is appended to the entry's own code after a line break, so this pass changes
    // ruleCodes as well as the result lists.
    EXPECT_EQ(item.ruleCodes[0], "06xx\n" + GetString(8117));
}

TEST_F(DiagnosisRulesTest, DetailMarksAndTheLargestHolder)
{
    Quarter("202402", { { 84, 50 }, { 85, 10 } });
    Quarter("202401", { { 84, 30 }, { 85, 10 } });
    DiagnosisItem item = Detail("78");
    // Columns 84 and 85 run up over the year: 50 - 10 = 40 to the second quarter, less 30 - 10 =
    // 20 to the first, leaves 20 for the quarter alone.
    EXPECT_EQ(item.resultTexts[0], GetString(58, 20.0 / 100000));
    EXPECT_EQ(item.markTexts[0], "-") << "20 this quarter against 20 in the first, which takes nothing off";
    for (const auto& [name, percent] : { std::pair { "A", "10" }, { "B", "25" }, { "C", "25" } }) {
        auto* holder = new GameCenter::ShareHolder();
        holder->column1 = name;
        holder->column6B = percent;
        hub.shareHolderList.PushBack(holder);
    }
    // B and C tie at 25, and the holder met first keeps the place.
    EXPECT_EQ(Detail("79").resultTexts[0], "B");
}

TEST_F(DiagnosisRulesTest, TitlesAndEntries)
{
    DiagnosisItem item;
    // The prefix is a letter and four digits of tip id; the "s" form below has one more digit, the
    // tip line, before the id.
    ReadDiagnosisTitle("i8031Revenue", item);
    EXPECT_EQ(item.titleTipId, 8031);
    EXPECT_EQ(item.title, "Revenue");
    DiagnosisItem line;
    ReadDiagnosisTitle("s28033Dividends", line);
    EXPECT_EQ(line.tipLine, 2);
    EXPECT_EQ(line.lineTipId, 8033);
    EXPECT_EQ(line.title, "Dividends");
    DiagnosisItem shortTitle;
    ReadDiagnosisTitle("i12", shortTitle);
    EXPECT_EQ(shortTitle.title, "i12") << "too short for its prefix: shown whole";
    EXPECT_EQ(DiagnosisRuleNumber("05P/E"), 5);
    EXPECT_EQ(DiagnosisRuleNumber("x"), 0);
    EXPECT_EQ(DiagnosisRuleLabel("05P/E"), "P/E");
    EXPECT_EQ(DiagnosisRuleLabel("5"), "5");
}

} // namespace

namespace {

// The weekly trend leaves out the week still running, the week across the new year included: 25 week
// bars closing at 10, the newest at 100.
TEST_F(DiagnosisRulesTest, TheWeeklyTrendLeavesOutTheRunningWeekWhateverItsYear)
{
    // The week of 2 January 2025 began on Monday 30 December 2024. A bar of the 31st therefore
    // belongs to the running week and one of the 27th does not, though both carry the old year;
    // comparing years alone would get the first wrong.
    const struct {
        const char* what;
        const char* newest;
        int today;
        bool running;
    } cases[] = {
        { "Monday's week bar on Wednesday", "20250310", 20250312, true },
        { "Tuesday's week bar on the Thursday after the new year", "20241231", 20250102, true },
        { "last week's bar", "20250307", 20250312, false },
        { "the last week of the year before, in the new year's first week", "20241227", 20250102, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hub.weekKLineList.Clear();
        // Week bars go in oldest first, with the newest last at k = 24. Leaving that one out still
        // leaves 24 bars.
        for (int k = 0; k < 25; ++k) {
            auto* bar = new GameCenter::CandleChartData();
            bar->date = k == 24 ? c.newest : "2024010" + std::to_string(k % 9 + 1);
            // The jump to 100 makes the two outcomes differ: without the newest bar all closes are
            // 10 and the trend is flat, with it the last close stands far above the others.
            bar->close = k == 24 ? 100 : 10;
            hub.weekKLineList.PushBack(bar);
        }
        DiagnosisItem item;
        item.ruleCodes = { "12xx" };
        DiagnosisRules(hub, symbol, c.today).EvaluateSummary(item);
        EXPECT_EQ(item.resultTexts.at(0), GetString(c.running ? 8132 : 8131));
    }
}

// A sum over four quarters of a stock listed for fewer shows no figure rather than 0.00%; a detail's
// rise or fall needs the figure it is compared with.
TEST_F(DiagnosisRulesTest, FiguresOfQuartersThatDoNotExistAreDashes)
{
    Quarter("202404", { { 22, 5 }, { 23, 7 } });
    Quarter("202403", { { 22, 5 }, { 23, 7 } });
    Quarter("202402", { { 22, 5 }, { 23, 7 } });
    for (const char* rule : { "34", "35" }) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(SummaryOf(rule).numberTexts[0], " -");
        EXPECT_EQ(Detail(rule).resultTexts[0], "-");
        EXPECT_EQ(Detail(rule).markTexts[0], "-");
    }
    Quarter("202401", { { 22, 5 }, { 23, 7 } });
    // 4 x 7 = 28, from column 23.
    EXPECT_EQ(SummaryOf("34").numberTexts[0], GetString(8162, 28.0)) << "four quarters make the sum";
    EXPECT_EQ(Detail("34").resultTexts[0], "-") << "the detail compares with the four before: it needs five";
    // The four quarters before the newest now sum to 7 + 7 + 7 + 1 = 22, so 28 is a rise.
    Quarter("202304", { { 22, 5 }, { 23, 1 } });
    EXPECT_EQ(Detail("34").resultTexts[0], GetString(8162, 28.0));
    EXPECT_EQ(Detail("34").markTexts[0], "1");

    FourQuarterEps(8);
    // Unlike rule 34, this rule shows its figure without an earlier one to compare with; only the
    // mark waits, until the 6 of 202403 makes 8 a rise.
    EXPECT_EQ(Detail("07").resultTexts[0], GetString(8161, 8.0));
    EXPECT_EQ(Detail("07").markTexts[0], "-") << "no earlier four quarters: no rise";
    Summary("202403", { { 12, 1 }, { 14, 6 } });
    EXPECT_EQ(Detail("07").markTexts[0], "1");
}

} // namespace
