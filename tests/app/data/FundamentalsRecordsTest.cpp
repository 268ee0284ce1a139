// Fundamentals records read from the positional rows of the financial data sets.
#include "data/GameCenterRecords.h"
#include "tests/app/data/ReplyRows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using FieldColumns = std::vector<std::pair<double, int>>;

void ExpectColumns(const FieldColumns& fields, double missing, const char* what)
{
    // missing < 0: every field holds its column; else every field holds that value.
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_DOUBLE_EQ(fields[i].first, missing < 0 ? fields[i].second : missing) << what << " field " << i;
}

TEST(FundamentalsRecords, BasicDataReadsItsColumnsAndKeepsTenForAnEmptyColumn24)
{
    GameCenter::BasicData full;
    full.ReadJson(NumberedRow(30));
    const std::vector<std::pair<std::string, std::string>> texts { { full.column0, "0" }, { full.column4, "4" },
        { full.column5, "5" }, { full.column7, "7" }, { full.column8, "8" }, { full.column9, "9" }, { full.column10, "10" },
        { full.column11, "11" }, { full.column12, "12" }, { full.column13, "13" }, { full.column17, "17" },
        { full.column19, "19" }, { full.column20, "20" }, { full.column21, "21" }, { full.column22, "22" },
        { full.column23, "23" }, { full.column29, "29" } };
    for (const auto& [field, expected] : texts)
        EXPECT_EQ(field, expected);
    ExpectColumns({ { full.column6, 6 }, { full.column24, 24 }, { full.column28, 28 } }, -1, "basic data");

    struct Case {
        const char* column24;
        float expected;
    };
    for (const Case& c : { Case { "", 10 }, Case { "  ", 10 }, Case { "abc", 0 }, Case { "12.5%", 12.5f } }) {
        GameCenter::BasicData data;
        data.ReadJson(RowWith(30, { { 24, c.column24 } }));
        EXPECT_FLOAT_EQ(data.column24, c.expected) << '"' << c.column24 << '"';
    }

    // 22 columns: the columns it has, no further.
    GameCenter::BasicData minimum;
    minimum.ReadJson(NumberedRow(22));
    EXPECT_EQ(minimum.column21, "21");
    EXPECT_EQ(minimum.column22, "");
    EXPECT_FLOAT_EQ(minimum.column24, 10);
    GameCenter::BasicData shortRow;
    shortRow.ReadJson(NumberedRow(21));
    EXPECT_EQ(shortRow.column0, "");
}

TEST(FundamentalsRecords, IndicatorsReadColumn32OnlyFromRowsThatHaveIt)
{
    auto fields = [](const GameCenter::IndicatorData& d) {
        return FieldColumns { { d.column6, 6 }, { d.column15, 15 }, { d.column16, 16 }, { d.column17, 17 },
            { d.column18, 18 }, { d.column19, 19 }, { d.column20, 20 }, { d.column21, 21 }, { d.column30, 30 },
            { d.column7, 7 }, { d.column11, 11 }, { d.column12, 12 }, { d.column13, 13 }, { d.column8, 8 },
            { d.column9, 9 }, { d.column10, 10 }, { d.column14, 14 }, { d.column29, 29 }, { d.column5, 5 },
            { d.column22, 22 }, { d.column23, 23 }, { d.column24, 24 }, { d.column25, 25 }, { d.column26, 26 },
            { d.column27, 27 }, { d.column28, 28 }, { d.column31, 31 } };
    };
    GameCenter::IndicatorData full;
    full.ReadJson(NumberedRow(33));
    ExpectColumns(fields(full), -1, "33 columns");
    EXPECT_EQ(full.column32, 32);
    EXPECT_EQ(full.column3, "3");
    EXPECT_EQ(full.column4, "4");

    GameCenter::IndicatorData without32;
    without32.ReadJson(NumberedRow(32));
    ExpectColumns(fields(without32), -1, "32 columns");
    EXPECT_EQ(without32.column32, 0);

    GameCenter::IndicatorData shortRow;
    shortRow.ReadJson(NumberedRow(31));
    ExpectColumns(fields(shortRow), 0, "31 columns");
    EXPECT_EQ(shortRow.column0, "");
}

TEST(FundamentalsRecords, SmallRecordsAndTheirEmptyFlags)
{
    GameCenter::NetProfileData profile;
    profile.ReadJson(RowWith(6, { { 3, "1.5e10" }, { 4, "" }, { 5, "-" } }));
    EXPECT_EQ(profile.column0, "0");
    EXPECT_EQ(profile.column1, "1");
    EXPECT_DOUBLE_EQ(profile.column3, 1.5e10);
    EXPECT_DOUBLE_EQ(profile.column4, 0);
    EXPECT_DOUBLE_EQ(profile.column5, 0);
    GameCenter::NetProfileData noProfile;
    noProfile.ReadJson(NumberedRow(5));
    EXPECT_EQ(noProfile.column0, "");

    struct Expense {
        const char* row;
        float value;
        bool empty;
    };
    const Expense expenses[] = {
        { R"("2023Q4","12.5")", 12.5f, false },
        { R"("2023Q4","")", 0, true },
        { R"("2023Q4",null)", 0, true },
        { R"("2023Q4","0")", 0, false },
        { R"("2023Q4","null")", 0, false },
        { R"("2023Q4",{"v":"1"})", 0, false }, // no single value: left alone
        { R"("2023Q4")", 0, false },          // short: defaults
    };
    for (const Expense& e : expenses) {
        const TreeNode row = PositionalRow(e.row);
        GameCenter::CapitalExpenditure expense;
        expense.ReadJson(row);
        EXPECT_FLOAT_EQ(expense.column1, e.value) << e.row;
        EXPECT_EQ(expense.column1Empty, e.empty) << e.row;
        EXPECT_EQ(expense.column0, row.children.size() >= 2 ? "2023Q4" : "") << e.row;
    }

    GameCenter::MonthlyRevenue six;
    six.ReadJson(RowWith(6, { { 2, "" }, { 3, "3.25" } }));
    EXPECT_EQ(six.column0, "0");
    EXPECT_DOUBLE_EQ(six.column1, 1);
    EXPECT_FALSE(six.column1Empty);
    EXPECT_DOUBLE_EQ(six.column2, 0);
    EXPECT_TRUE(six.column2Empty);
    EXPECT_FLOAT_EQ(six.column3, 3.25f);
    EXPECT_FLOAT_EQ(six.column5, 5);
    EXPECT_DOUBLE_EQ(six.column6, 0);
    EXPECT_FALSE(six.column6Empty);
    GameCenter::MonthlyRevenue seven;
    seven.ReadJson(RowWith(7, { { 6, "" } }));
    EXPECT_TRUE(seven.column6Empty);
    GameCenter::MonthlyRevenue five;
    five.ReadJson(RowWith(5, { { 2, "" } }));
    EXPECT_FALSE(five.column2Empty);
    EXPECT_EQ(five.column0, "");
}

TEST(FundamentalsRecords, SeasonDividendsReadFourSeasonsSideBySide)
{
    TreeNode row = NumberedRow(33);
    // Season 2 starts at column 17: its sixth column (22) is null, its seventh (23) empty.
    row.children[22].value = "null";
    row.children[23].value = "";
    row.children[4].value = ""; // season 0's fourth column
    GameCenter::SeasonDividendData dividends;
    dividends.ReadJson(row);
    EXPECT_EQ(dividends.column0, "0");
    for (size_t s = 0; s < 4; ++s) {
        const int b = 1 + 8 * static_cast<int>(s);
        EXPECT_EQ(dividends.textA[s], std::to_string(b));
        EXPECT_EQ(dividends.textB[s], std::to_string(b + 1));
        EXPECT_EQ(dividends.textC[s], std::to_string(b + 2));
        EXPECT_FLOAT_EQ(dividends.valueB[s], b + 4);
        EXPECT_FLOAT_EQ(dividends.valueD[s], b + 7);
        EXPECT_FALSE(dividends.valueBEmpty[s]);
    }
    EXPECT_FLOAT_EQ(dividends.valueA[0], 0);
    EXPECT_TRUE(dividends.valueAEmpty[0]);
    EXPECT_FLOAT_EQ(dividends.valueA[1], 12);
    EXPECT_TRUE(dividends.valueCNull[2]);
    EXPECT_FALSE(dividends.valueCEmpty[2]);
    EXPECT_FLOAT_EQ(dividends.valueC[2], 0);
    EXPECT_FALSE(dividends.valueCNull[1]);
    EXPECT_FLOAT_EQ(dividends.valueC[1], 14);
    EXPECT_TRUE(dividends.intValueEmpty[2]);
    EXPECT_FALSE(dividends.intValueNull[2]);
    EXPECT_EQ(dividends.intValue[2], 0);
    EXPECT_EQ(dividends.intValue[3], 31);

    GameCenter::SeasonDividendData shortRow;
    shortRow.ReadJson(NumberedRow(32));
    EXPECT_EQ(shortRow.column0, "");
    EXPECT_EQ(shortRow.textA[0], "");
    EXPECT_FALSE(shortRow.valueAEmpty[0]);
}

TEST(FundamentalsRecords, PerformanceTableColumnsCarryEmptyFlags)
{
    GameCenter::PerformanceData defaults;
    defaults.ReadJson(NumberedRow(121));
    EXPECT_EQ(defaults.column0, "");
    for (size_t k = 1; k < GameCenter::PerformanceData::kColumns; ++k) {
        EXPECT_EQ(defaults.columnEmpty[k], k != 48) << k;
        EXPECT_EQ(defaults.column[k], 0) << k;
    }

    TreeNode row = RowWith(122, { { 7, "" }, { 8, "0" }, { 9, "0.1" }, { 13, "123456789.123" } });
    GameCenter::PerformanceData performance;
    performance.ReadJson(row);
    EXPECT_EQ(performance.column0, "0");
    EXPECT_DOUBLE_EQ(performance.column[7], 0);
    EXPECT_TRUE(performance.columnEmpty[7]);
    EXPECT_DOUBLE_EQ(performance.column[8], 0);
    EXPECT_FALSE(performance.columnEmpty[8]);
    EXPECT_EQ(performance.column[9], static_cast<double>(0.1f)); // a single-precision column
    EXPECT_DOUBLE_EQ(performance.column[13], 123456789.123);
    EXPECT_DOUBLE_EQ(performance.column[121], 121);
    EXPECT_FALSE(performance.columnEmpty[121]);
    // Columns the row lacks keep their defaults.
    EXPECT_DOUBLE_EQ(performance.column[122], 0);
    EXPECT_TRUE(performance.columnEmpty[122]);
    EXPECT_TRUE(performance.columnEmpty[132]);

    GameCenter::PerformanceData full;
    full.ReadJson(NumberedRow(133));
    EXPECT_DOUBLE_EQ(full.column[132], 132);
    EXPECT_FALSE(full.columnEmpty[132]);
}

TEST(FundamentalsRecords, PerformanceSummaryReadsEachRangeByItsOwnLength)
{
    struct Case {
        size_t columns;
        bool first;
        bool second;
    };
    for (const Case& c : { Case { 61, false, false }, Case { 62, true, false }, Case { 70, true, false },
             Case { 73, true, true }, Case { 80, true, true } }) {
        GameCenter::PerformanceSumData summary;
        summary.ReadJson(NumberedRow(c.columns));
        EXPECT_EQ(summary.column0, c.first ? "0" : "") << c.columns;
        EXPECT_DOUBLE_EQ(summary.column[1], c.first ? 1 : 0) << c.columns;
        EXPECT_DOUBLE_EQ(summary.column[61], c.first ? 61 : 0) << c.columns;
        EXPECT_DOUBLE_EQ(summary.column[62], c.second ? 62 : 0) << c.columns;
        EXPECT_DOUBLE_EQ(summary.column[72], c.second ? 72 : 0) << c.columns;
    }
    GameCenter::PerformanceSumData single;
    single.ReadJson(RowWith(62, { { 13, "0.3" }, { 14, "0.3" } }));
    EXPECT_EQ(single.column[13], static_cast<double>(0.3f));
    EXPECT_EQ(single.column[14], 0.3);
}

} // namespace
