// Convertible-bond records: the table row and its supplement by position, and the two service rows
// whose member names are string-table texts.
#include "data/ConvertibleBondRecords.h"
#include "tests/app/data/ReplyRows.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bond = GameCenter::ConvertibleBond;

TEST(ConvertibleBondRecords, TableRowsReadByPositionAndStopDatesOnlyFromFullRows)
{
    for (size_t columns : { 32u, 33u, 34u }) {
        TreeNode row = NumberedRow(columns);
        Bond bond;
        bond.ReadJson(row);
        EXPECT_EQ(bond.cbId, "0");
        EXPECT_EQ(bond.stockId, "1");
        EXPECT_EQ(bond.stockName, "2");
        EXPECT_EQ(bond.name, "3");
        EXPECT_EQ(bond.issueBroker, "9");
        EXPECT_EQ(bond.approvalDate, "10");
        EXPECT_FLOAT_EQ(bond.premiumRate, 11);
        EXPECT_EQ(bond.receiveDate, "15");
        EXPECT_EQ(bond.expiryDate, "21");
        EXPECT_EQ(bond.amount, 6);
        EXPECT_FLOAT_EQ(bond.issuePrice, 8);
        EXPECT_FLOAT_EQ(bond.lastClose, 23);
        EXPECT_DOUBLE_EQ(bond.endMonthBalance, 28);
        EXPECT_FLOAT_EQ(bond.avgBidPrice, 31);
        EXPECT_EQ(bond.startStopingConversion, columns >= 34 ? "32" : "") << columns;
        EXPECT_EQ(bond.endStopingConversion, columns >= 34 ? "33" : "") << columns;
        // The supplement's fields wait for the supplement.
        EXPECT_EQ(bond.conversionShares, 0);
        EXPECT_EQ(bond.expiryDate14399, "");
    }
    // A row cut short keeps what it lacks at the defaults instead of reading past its end.
    TreeNode shortRow = NumberedRow(12);
    Bond partial;
    partial.ReadJson(shortRow);
    EXPECT_FLOAT_EQ(partial.premiumRate, 11);
    EXPECT_FLOAT_EQ(partial.conversionPrice, 0);
    EXPECT_EQ(partial.receiveDate, "");
}

TEST(ConvertibleBondRecords, TheSupplementFillsItsSixFields)
{
    TreeNode row = NumberedRow(21);
    Bond bond;
    bond.cbId = "24201";
    bond.conversionPrice = 20;
    bond.ReadSupplementJson(row);
    EXPECT_EQ(bond.expiryDate14399, "7");
    EXPECT_FLOAT_EQ(bond.issuePrice14399, 10);
    EXPECT_FLOAT_EQ(bond.conversionPrice14399, 11);
    EXPECT_EQ(bond.conversionShares, 15);
    EXPECT_FLOAT_EQ(bond.refPrice14399, 18);
    EXPECT_EQ(bond.issueAmount14399, 20);
    EXPECT_EQ(bond.cbId, "24201");
    EXPECT_FLOAT_EQ(bond.conversionPrice, 20);
}

class ConvertibleBondServiceRows : public StringTableFixture {
protected:
    void SetUp() override
    {
        std::string rows;
        for (int id = 10001; id <= 10072; ++id) {
            const std::string name = "m" + std::to_string(id);
            rows += std::to_string(id) + "\t" + name + "\t" + name + "\t" + name + "\n";
        }
        LoadTexts(rows);
    }
};

TEST_F(ConvertibleBondServiceRows, StrategyRowsTakeTheirMembersByTextAndFlagsOnlyForY)
{
    TreeNode row = KeyedRow(R"({"m10002":"name","m10011":"ten","m10008":"eleven","m10012":"1.5","m10017":"18",)"
                            R"("m10019":"22x","m10023":"Y","m10024":"y","m10029":"Y","m10030":"N","m10065":"14",)"
                            R"("m10040":"35","m10039":"36","m10038":"3.9","m10036":"4.0","m10064":"42"})");
    GameCenter::ConvertibleBondStrategy strategy;
    strategy.key = "S01"; // the request's strategy code, kept when the row has no member 10001
    strategy.ReadJson(row);
    EXPECT_EQ(strategy.key, "S01");
    EXPECT_EQ(strategy.text3, "name");
    EXPECT_EQ(strategy.text10, "ten");
    EXPECT_EQ(strategy.text11, "eleven");
    EXPECT_EQ(strategy.text14, "14");
    EXPECT_FLOAT_EQ(strategy.value15, 1.5f);
    EXPECT_FLOAT_EQ(strategy.value18, 18);
    EXPECT_EQ(strategy.int22, 22);
    EXPECT_TRUE(strategy.flag26);
    EXPECT_FALSE(strategy.flag27); // lower-case y is no
    EXPECT_TRUE(strategy.flag33);
    EXPECT_FALSE(strategy.flag32);
    EXPECT_EQ(strategy.int35, 35);
    EXPECT_EQ(strategy.int36, 36);
    EXPECT_FLOAT_EQ(strategy.value39, 3.9f);
    EXPECT_FLOAT_EQ(strategy.value40, 4);
    EXPECT_EQ(strategy.int42, 42);
    EXPECT_EQ(strategy.text2, "");

    GameCenter::ConvertibleBondStrategy copy;
    copy = strategy;
    copy = copy;
    EXPECT_EQ(copy.text3, "name");
    EXPECT_TRUE(copy.flag26);
    EXPECT_EQ(copy.GetRefCount(), 1);
}

TEST_F(ConvertibleBondServiceRows, LecturerRowsDashTheirEightDigitDates)
{
    struct Case {
        const char* date;
        const char* expected;
    };
    const Case cases[] = {
        { "20250312", "2025-03-12" },
        { "2025-03-12", "2025-03-12" },
        { "250312", "250312" },
        { "", "" },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(std::string(R"({"m10001":"24201","m10053":")") + c.date + R"(","m10072":")" + c.date
            + R"(","m10066":"Y","m10057":"7","m10070":"3.5"})");
        GameCenter::ConvertibleBond_ZP bond;
        GameCenter::ReadConvertibleBondOverall(bond, row);
        EXPECT_EQ(bond.key, "24201");
        EXPECT_EQ(bond.date13, c.expected) << c.date;
        EXPECT_EQ(bond.date36, c.expected) << c.date;
        EXPECT_TRUE(bond.flag31);
        EXPECT_EQ(bond.int7, 7);
        EXPECT_FLOAT_EQ(bond.value35, 3.5f);
    }
}

TEST(ConvertibleBondRecords, MembersOfTextsTheTableLacksStayEmpty)
{
    TreeNode row = KeyedRow(R"({"":"x","m10002":"name"})");
    GameCenter::ConvertibleBondStrategy strategy;
    strategy.ReadJson(row);
    EXPECT_EQ(strategy.key, "");
    EXPECT_EQ(strategy.text3, "");
}

} // namespace
