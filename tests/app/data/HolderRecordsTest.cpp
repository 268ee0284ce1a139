// Holder, ETF and calendar records read from the positional rows of their data sets.
#include "data/GameCenterRecords.h"
#include "tests/app/data/ReplyRows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// Checks pairs of a field's text and the text expected there. A mismatch does not stop the loop,
// so one run reports each wrong field of a record; the label tells which record it was.
void ExpectTexts(const Texts& texts, const char* what)
{
    for (const auto& [field, expected] : texts)
        EXPECT_EQ(field, expected) << what;
}

TEST(HolderRecords, EtfRowsReadTheirColumnsAndEmptyFlags)
{
    GameCenter::ETF_DividendData dividend;
    // Column 6 is empty, so its value is 0 and column6Empty is true. The flag is what tells a
    // figure that is not given from a real zero; column 4 holds "4" and leaves its flag false.
    dividend.ReadJson(RowWith(8, { { 6, "" }, { 5, "0.75" } }));
    ExpectTexts({ { dividend.column0, "0" }, { dividend.column1, "1" }, { dividend.column3, "3" }, { dividend.column7, "7" } },
        "ETF dividend");
    EXPECT_FLOAT_EQ(dividend.column4, 4);
    EXPECT_FALSE(dividend.column4Empty);
    EXPECT_FLOAT_EQ(dividend.column6, 0);
    EXPECT_TRUE(dividend.column6Empty);
    EXPECT_FLOAT_EQ(dividend.column5, 0.75f);
    GameCenter::ETF_DividendData shortDividend;
    // Seven columns are one too few. Column 6 is present and empty here, yet its flag stays false
    // because nothing is taken from a short row.
    shortDividend.ReadJson(RowWith(7, { { 6, "" } }));
    EXPECT_EQ(shortDividend.column0, "");
    EXPECT_FALSE(shortDividend.column6Empty);

    GameCenter::ETF_ShareHolding holding;
    // The last of the nine columns is a percentage, read without its sign: "12.5%" gives 12.5.
    holding.ReadJson(RowWith(9, { { 8, "12.5%" } }));
    ExpectTexts({ { holding.column0, "0" }, { holding.column1, "1" }, { holding.column2, "2" }, { holding.column3, "3" },
                    { holding.column4, "4" }, { holding.column5, "5" } },
        "ETF holding");
    EXPECT_FLOAT_EQ(holding.column6, 6);
    EXPECT_FLOAT_EQ(holding.column7, 7);
    EXPECT_FLOAT_EQ(holding.column8, 12.5f);
    GameCenter::ETF_ShareHolding shortHolding;
    // Columns 0 to 7 are filled, but with the ninth missing even the first text stays empty.
    shortHolding.ReadJson(NumberedRow(8));
    EXPECT_EQ(shortHolding.column0, "");
    EXPECT_FLOAT_EQ(shortHolding.column6, 0);
}

// Both readers get the same seven-column row and agree on columns 0 to 3 and 5. ReadJson10016 puts
// columns 4 and 6 into column4 and column6, ReadJson10020 into column4B and column6B.
TEST(HolderRecords, ShareholderReadersPlaceColumnsFourAndSixApart)
{
    const TreeNode row = PositionalRow(R"("20240105","TSMC","1234","56","director","12.5","note")");
    GameCenter::ShareHolder first;
    first.ReadJson10016(row);
    GameCenter::ShareHolder second;
    second.ReadJson10020(row);
    for (const GameCenter::ShareHolder* holder : { &first, &second }) {
        EXPECT_EQ(holder->column0, "20240105");
        EXPECT_EQ(holder->column1, "TSMC");
        EXPECT_EQ(holder->column2, "1234");
        // Column 2 is kept twice, as its text and as a number.
        EXPECT_EQ(holder->column2Value, 1234);
        EXPECT_EQ(holder->column3, 56);
        EXPECT_FLOAT_EQ(holder->column5, 12.5f);
    }
    // The pair that belongs to the other reader must stay empty, otherwise a record would carry
    // the same text in two places.
    ExpectTexts({ { first.column4, "director" }, { first.column6, "note" }, { first.column4B, "" }, { first.column6B, "" } },
        "BU1-10016a");
    ExpectTexts({ { second.column4, "" }, { second.column6, "" }, { second.column4B, "director" }, { second.column6B, "note" } },
        "BU1-10020a");

    // Six columns, one short. One record goes through both readers, so a write by either of them
    // would show.
    GameCenter::ShareHolder shortHolder;
    const TreeNode shortRow = PositionalRow(R"("20240105","TSMC","1234","56","director","12.5")");
    shortHolder.ReadJson10016(shortRow);
    shortHolder.ReadJson10020(shortRow);
    EXPECT_EQ(shortHolder.column2, "");
    EXPECT_EQ(shortHolder.column2Value, 0);
}

TEST(HolderRecords, DistributionValuesAreReadEachFromItsOwnColumn)
{
    // A case lists the columns to overwrite in a numbered row and then what the two counts and the
    // first band must hold. Fields whose columns were left alone must still give their own column
    // number.
    struct Case {
        std::vector<std::pair<size_t, const char*>> changes;
        int32_t column3;
        int32_t column4;
        std::array<float, 3> group0;
    };
    const Case cases[] = {
        { {}, 3, 4, { 5, 6, 7 } },
        { { { 3, "" }, { 4, "25" } }, 0, 25, { 5, 6, 7 } },      // an empty count stays none: no other column's number
        { { { 3, "x" } }, 0, 4, { 5, 6, 7 } },                   // an unreadable one counts 0, the next is read
        { { { 5, "x" } }, 3, 4, { 0, 6, 7 } },
        { { { 6, "" } }, 3, 4, { 5, 0, 7 } },
        { { { 6, "1.5%" } }, 3, 4, { 5, 1.5f, 7 } },
        { { { 5, "1 2" }, { 6, "9" } }, 3, 4, { 1, 9, 7 } },     // a column holding two numbers gives its first
    };
    for (const Case& c : cases) {
        // Built anew for each case, because the changes are written into the row itself.
        TreeNode row = NumberedRow(51);
        for (const auto& [column, text] : c.changes)
            row.children[column].value = text;
        GameCenter::ShareHoldingDistribution distribution;
        distribution.ReadJson(row);
        EXPECT_EQ(distribution.column0, "0");
        EXPECT_EQ(distribution.column3, c.column3);
        EXPECT_EQ(distribution.column4, c.column4);
        // Bands of three values start at column 5, so value v of band b comes from column 5 + 3b +
        // v. Band 0 reads columns 5 to 7; band 14 starts at 5 + 42 = 47.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(distribution.groupValues[0][i], c.group0[i]) << i;
        // The last band reads columns 47 to 49; column 50 is not read.
        EXPECT_FLOAT_EQ(distribution.groupValues[14][0], 47);
        EXPECT_FLOAT_EQ(distribution.groupValues[14][2], 49);
    }
    GameCenter::ShareHoldingDistribution shortRow;
    // Fifty columns include each one checked above, up to 49, but the reader wants 51 and leaves
    // the record at its defaults.
    shortRow.ReadJson(NumberedRow(50));
    EXPECT_EQ(shortRow.column0, "");
    EXPECT_EQ(shortRow.column3, 0);
    EXPECT_FLOAT_EQ(shortRow.groupValues[0][0], 0);
}

// Three readers with the same rule and different minimum lengths: nine columns for pledging, six
// for supervisors and six for funds. One column less leaves the record untouched.
TEST(HolderRecords, PledgingSupervisorAndFundRows)
{
    GameCenter::ShareHoldingStaking staking;
    staking.ReadJson(RowWith(9, { { 4, "33.3" } }));
    ExpectTexts({ { staking.column0, "0" }, { staking.column1, "1" }, { staking.column2, "2" }, { staking.column7, "7" },
                    { staking.column8, "8" } },
        "pledging");
    EXPECT_EQ(staking.column3, 3);
    EXPECT_FLOAT_EQ(staking.column4, 33.3f);
    EXPECT_EQ(staking.column5, 5);
    EXPECT_FLOAT_EQ(staking.column6, 6);

    GameCenter::SupervisorData supervisor;
    // A dash and an empty text both count as 0 in an integer column, and column 5 behind them is
    // still read.
    supervisor.ReadJson(RowWith(6, { { 3, "-" }, { 4, "" } }));
    EXPECT_EQ(supervisor.column0, "0");
    EXPECT_EQ(supervisor.column1, 1);
    EXPECT_EQ(supervisor.column2, 2);
    EXPECT_EQ(supervisor.column3, 0);
    EXPECT_EQ(supervisor.column4, 0);
    EXPECT_EQ(supervisor.column5, 5);

    GameCenter::StockFundHoldings fund;
    // An integer column takes the leading digits and ends at the comma, so "1,234" gives 1.
    fund.ReadJson(RowWith(6, { { 2, "1,234" }, { 5, "0.25" } }));
    ExpectTexts({ { fund.column0, "0" }, { fund.column1, "1" } }, "fund");
    EXPECT_EQ(fund.column2, 1);
    EXPECT_EQ(fund.column3, 3);
    EXPECT_FLOAT_EQ(fund.column4, 4);
    EXPECT_FLOAT_EQ(fund.column5, 0.25f);

    GameCenter::ShareHoldingStaking shortStaking;
    shortStaking.ReadJson(NumberedRow(8));
    GameCenter::SupervisorData shortSupervisor;
    shortSupervisor.ReadJson(NumberedRow(5));
    GameCenter::StockFundHoldings shortFund;
    shortFund.ReadJson(NumberedRow(5));
    // The joined text is empty only if each of the three texts is.
    EXPECT_EQ(shortStaking.column0 + shortSupervisor.column0 + shortFund.column0, "");
    EXPECT_EQ(shortStaking.column3 + shortSupervisor.column1 + shortFund.column2, 0);
}

// The letters show where each column lands. ReadMarketJson keeps the row's order; ReadJson10036
// puts column 0 into text3 and columns 1 and 2 into text1 and text2, and agrees with the other
// from text4 on.
TEST(HolderRecords, CalendarReadersOrderTheirTextsDifferently)
{
    const TreeNode row = PositionalRow(R"("A","B","C","D","E","F")");
    GameCenter::CalendarData market;
    market.ReadMarketJson(row);
    ExpectTexts({ { market.text1, "A" }, { market.text2, "B" }, { market.text3, "C" }, { market.text4, "D" },
                    { market.text5, "E" }, { market.text6, "F" } },
        "market calendar");
    GameCenter::CalendarData stock;
    stock.ReadJson10036(row);
    ExpectTexts({ { stock.text1, "B" }, { stock.text2, "C" }, { stock.text3, "A" }, { stock.text4, "D" },
                    { stock.text5, "E" }, { stock.text6, "F" } },
        "stock calendar");
    // Neither reader sets categoryIndex, so it is still -1 after a read.
    EXPECT_EQ(market.categoryIndex, -1);
    EXPECT_EQ(stock.categoryIndex, -1);

    GameCenter::CalendarData shortRow;
    const TreeNode five = PositionalRow(R"("A","B","C","D","E")");
    shortRow.ReadMarketJson(five);
    shortRow.ReadJson10036(five);
    // The first column would go to text1 in one reader and to text3 in the other, so both are
    // checked after the two short reads.
    EXPECT_EQ(shortRow.text1, "");
    EXPECT_EQ(shortRow.text3, "");
}

} // namespace
