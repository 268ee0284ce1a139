#include "shell/NumberFormat.h"

#include "tests/support/StringTableFixture.h"

#include <climits>
#include <cmath>

namespace {

class NumberTexts : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("16\t%d\t%d\t%d\n35\tW\tWAN\tW\n36\tY\tYI\tY\n"); }
};

} // namespace

TEST_F(NumberTexts, FormatThousands)
{
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {
        { 1234567, "1,234,567" }, { 123, "123" }, { -123456, "-123,456" }, { -123, "-123" }, { 1000, "1,000" },
        { -1000, "-1,000" }, { 0, "0" }, { 999999, "999,999" }, { INT_MIN, "-2,147,483,648" },
    };
    for (const Case& c : cases) {
        std::string out;
        FormatThousands(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
    char small[6];
    FormatThousandsToBuffer(1234567, small, sizeof small);
    EXPECT_STREQ(small, "1,234");
    char room[16];
    FormatThousandsToBuffer(-1234, room, sizeof room);
    EXPECT_STREQ(room, "-1,234");
}

TEST_F(NumberTexts, GroupedNumbersAndAmounts)
{
    struct Grouped {
        double value;
        int decimals;
        bool plus;
        const char* text;
    };
    const Grouped grouped[] = {
        { -1234.5, 2, true, "-1,234.50" }, { 1234.5, 2, true, "+1,234.50" }, { 0, 0, true, "0" },
        { 999, 0, false, "999" },          { 1234567.891, 1, false, "1,234,567.9" }, { 100000, 0, false, "100,000" },
        { -0.5, 1, false, "-0.5" },        { 1e20, 0, false, "100,000,000,000,000,000,000" },
        // A value that shows as zero has no sign either way.
        { -0.004, 2, false, "0.00" },      { 0.004, 2, true, "0.00" },
    };
    for (const Grouped& g : grouped) {
        std::string out;
        FormatNumberGrouped(g.value, out, g.decimals, g.plus);
        EXPECT_EQ(out, g.text) << g.value;
    }
    std::string unsignedText;
    FormatNumberGroupedUnsigned(-98765.4, 1, unsignedText);
    EXPECT_EQ(unsignedText, "-98,765.4");

    struct Amount {
        double value;
        int decimals;
        bool plus;
        const char* text;
    };
    const Amount amounts[] = {
        { 123456789, 2, false, "1.23YI" }, { -25000, 1, false, "-2.5WAN" }, { 999, 0, false, "999" },
        { 10000000, 1, true, "+1000.0WAN" }, { 1000, 0, false, "1000" }, { 0, 1, true, "0.0" },
        { 5e12, 0, false, "50000YI" },
        // A net sell keeps its sign; one that shows as zero at its unit has none.
        { -3462000000, 2, false, "-34.62YI" }, { -0.004, 2, false, "0.00" }, { 0.001, 2, true, "0.00" },
        { -40, 0, false, "-40" },
    };
    for (const Amount& a : amounts) {
        std::string out;
        FormatAmountWithUnit(a.value, out, a.decimals, a.plus);
        EXPECT_EQ(out, a.text) << a.value;
    }

    // A column keeps the unit of its largest amount; a non-zero amount too small for it takes the
    // decimals it needs to show its first digit, with the sign of what shows.
    struct InUnit {
        double value;
        double unit;
        bool plus;
        const char* text;
    };
    const InUnit inUnits[] = {
        { 300000, 1e8, true, "+0.003YI" }, { -40000, 1e8, false, "-0.0004YI" }, { 200000, 1e8, false, "0.002YI" },
        { 1, 1e8, true, "+0.00000001YI" }, { 12000000, 1e8, true, "+0.12YI" }, { 1.5e9, 1e8, true, "+15.00YI" },
        { 30, 1e4, false, "0.003WAN" }, { 0, 1e8, true, "0.00YI" }, { 0.4, 1e8, true, "0.00YI" }, { 0.004, 1, true, "0.00" },
        { 5e11, 1e8, false, "5000.00YI" },
    };
    for (const InUnit& a : inUnits) {
        std::string out;
        FormatAmountInUnit(a.value, a.unit, out, 2, a.plus);
        EXPECT_EQ(out, a.text) << a.value << " in " << a.unit;
    }
}

TEST_F(NumberTexts, AxisAmountsInWholeUnits)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        { 0, "0" },           { 1500, "1500" },       { 9999, "9999" },      { 10000, "1WAN" },
        { 75000, "7.5WAN" },  { 150000, "15WAN" },    { 102000, "10.2WAN" }, { 8435500, "844WAN" },
        { 16871000, "1687WAN" }, { 100000000, "1YI" }, { 123456789, "1.2YI" }, { 5e12, "50000YI" },
        { -300000, "-30WAN" }, { 99999, "10WAN" },    { 999999, "100WAN" },  { std::nan(""), "0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxisAmountText(c.value), c.text) << c.value;
}

TEST(NumberFormat, Thousandths)
{
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {
        { 1500, "1.5" }, { 1234, "1.234" }, { 1230, "1.23" }, { 2000, "2" }, { 0, "0" }, { 5, "0.005" },
        { 100000000, "100000" }, { 300000000, "300000" }, { -1500, "-1.5" }, { INT_MIN, "-2147483.648" },
    };
    for (const Case& c : cases) {
        std::string out;
        FormatThousandths(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(NumberFormat, RoundingRules)
{
    EXPECT_FALSE(NearlyEqual(1.0, 1.0001)); // the single-precision 0.0001 is a hair smaller
    EXPECT_TRUE(NearlyEqual(1.0, 1.00009));
    EXPECT_FALSE(NearlyEqual(1.0, 1.00011));

    EXPECT_FLOAT_EQ(RoundToDecimals(2.345f, 2), 2.35f);
    EXPECT_FLOAT_EQ(RoundToDecimals(-2.5f, 0), -3.0f);
    EXPECT_FLOAT_EQ(RoundToDecimals(2.5f, 0), 3.0f);
    EXPECT_FLOAT_EQ(RoundToDecimals(1.2345f, -1), 1.2345f);
    EXPECT_FALSE(std::signbit(RoundToDecimals(-1e-7f, 2))) << "a price one rounding below its reference is no change";

    EXPECT_EQ(CeilPositive(2.1), 3);
    EXPECT_EQ(CeilPositive(2.0), 2);
    EXPECT_EQ(CeilPositive(-2.7), -2);
    EXPECT_EQ(CeilPositive(0.0), 0);
    EXPECT_EQ(CeilPositive(1e300), INT_MAX);
}

// A signed percentage never shows "-0.00%" or "+0.00%": the sign, and the colour that follows it, is
// that of the digits shown.
TEST(NumberFormat, ChangeAndPercentShowNoSignWhenTheChangeShowsAsZero)
{
    struct Case {
        double change;
        double percent;
        const char* text;
        int sign;
    };
    const Case cases[] = {
        { 1.25, 0.4, "+1.25(+0.40%)", 1 },
        { -0.5, -0.163, "-0.50(-0.16%)", -1 },
        { 0.0, 0.0, "0.00(0.00%)", 0 },
        { -0.004, -0.01, "0.00(0.00%)", 0 }, // once "-0.00(-0.01%)" with a fall arrow
        { 0.001, 0.0, "0.00(0.00%)", 0 },
        { 0.01, 0.001, "+0.01(0.00%)", 1 },
        { std::nan(""), 1.0, "0.00(0.00%)", 0 },
        { 1.0, std::nan(""), "0.00(0.00%)", 0 },
    };
    for (const Case& c : cases) {
        const ShownChange shown = ChangeAndPercentText(c.change, c.percent);
        EXPECT_EQ(shown.text, c.text) << c.change;
        EXPECT_EQ(shown.sign, c.sign) << c.change;
    }
}

TEST(NumberFormat, SignedPercentShowsNoSignOnZero)
{
    struct Case {
        double value;
        int decimals;
        bool plusSign;
        const char* text;
        int sign;
    };
    const Case cases[] = {
        { 1.234, 2, true, "+1.23%", 1 },
        { -0.4, 2, true, "-0.40%", -1 },
        { 0.0, 2, true, "0.00%", 0 },
        { -0.004, 2, true, "0.00%", 0 },
        { 0.004, 2, true, "0.00%", 0 },
        { -0.005001, 2, true, "-0.01%", -1 },
        { -0.04, 1, false, "0.0%", 0 },
        { 0.26, 1, false, "0.3%", 1 },
        { -0.26, 1, false, "-0.3%", -1 },
        { std::nan(""), 2, true, "0.00%", 0 },
        { -1e-300, 2, true, "0.00%", 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignedPercentText(c.value, c.decimals, c.plusSign), c.text) << c.value;
        EXPECT_EQ(ShownSign(c.value, c.decimals), c.sign) << c.value;
    }
}
