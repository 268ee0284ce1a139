#include "shell/FormatTemplate.h"

#include <gtest/gtest.h>

TEST(FormatTemplate, SpecifiersTakeTheirArgumentsByIndex)
{
    EXPECT_EQ(FormatTemplate("no specifier here", { 1, "x", 2.5 }), "no specifier here");
    EXPECT_EQ(FormatTemplate("100%%", {}), "100%");
    EXPECT_EQ(FormatTemplate("%d%%%d", { 1, 2 }), "1%2");
    EXPECT_EQ(FormatTemplate("%1:s %0:d", { 5, "abc" }), "abc 5");
    EXPECT_EQ(FormatTemplate("%.2f", { 3.14159 }), "3.14");
    EXPECT_EQ(FormatTemplate("%0:s and %0:s", { "x" }), "x and ");
    // Index 1 has no specifier, so the last one is never reached.
    EXPECT_EQ(FormatTemplate("%0:d %2:d", { 1, 2, 3 }), "1 ");
    EXPECT_EQ(FormatTemplate("%1:s", { "a", "b" }), "");
    EXPECT_EQ(FormatTemplate("[%s|%d]", { std::string("t"), 7 }), "[t|7]");
    EXPECT_EQ(FormatTemplate("%5.1f|%-4d|%04x|%+d", { 3.14159, 7, 255, 3 }), "  3.1|7   |00ff|+3");
    EXPECT_EQ(FormatTemplate("%c%c", { 'O', 'K' }), "OK");
}

TEST(FormatTemplate, MissingOrMismatchedArgumentsNeverReadGarbage)
{
    EXPECT_EQ(FormatTemplate("a%sb", {}), "ab");
    EXPECT_EQ(FormatTemplate("%d-%d", { 1 }), "1-");
    EXPECT_EQ(FormatTemplate("%d", { "text" }), "");
    EXPECT_EQ(FormatTemplate("%s", { 42 }), "42");
    EXPECT_EQ(FormatTemplate("%s", { 2.5 }), "2.5");
    EXPECT_EQ(FormatTemplate("%d", { 3.9 }), "3");
    EXPECT_EQ(FormatTemplate("%.1f", { 2 }), "2.0");
    EXPECT_EQ(FormatTemplate("%s", { static_cast<const char*>(nullptr) }), "");
    // Length modifiers and "*" of the template do not change what is passed.
    EXPECT_EQ(FormatTemplate("%ld|%lld|%hd|%*d", { 5, 6, 7, 8 }), "5|6|7|8");
    EXPECT_EQ(FormatTemplate("%x", { -1 }), "ffffffff");
    EXPECT_EQ(FormatTemplate("%llx", { -1LL }), "ffffffffffffffff");
    EXPECT_EQ(FormatTemplate("%d", { 1LL << 40 }), "1099511627776");
}

TEST(FormatTemplate, LiteralPercentSigns)
{
    EXPECT_EQ(FormatTemplate("50%", { 1 }), "50%");
    EXPECT_EQ(FormatTemplate("%n%p%d", { 1, 2 }), "%n%p1");
    EXPECT_EQ(FormatTemplate("%9:", { 1 }), "%9:");
    EXPECT_EQ(FormatTemplate("%-", { 1 }), "%-");
}

TEST(FormatTemplate, AtMostTenSpecifiers)
{
    std::string templ;
    for (int i = 0; i < 11; ++i)
        templ += "%d ";
    EXPECT_EQ(FormatTemplate(templ, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }), "0 1 2 3 4 5 6 7 8 9 %d ");
    EXPECT_EQ(FormatTemplate("%d%d%d%d%d%d%d%d%d%d %% %s", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "x" }), "0123456789 %% %s");
}

TEST(FormatTemplate, LongTextsAreNotCut)
{
    const std::string longText(5000, 'q');
    EXPECT_EQ(FormatTemplate("<%s>", { longText }), "<" + longText + ">");
    EXPECT_EQ(FormatTemplate("%2000d", { 1 }).size(), 2000u);
}

// A fixed-point figure whose digits are all zeros is written as zero, without a sign; every other
// figure keeps its own.
TEST(FormatTemplate, AFigureThatShowsAsZeroHasNoSign)
{
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        { "%.2f", -0.001, "0.00" }, { "%.2f\xE5\x84\x84", -0.004, "0.00\xE5\x84\x84" }, { "%+.2f", 0.001, "0.00" },
        { "%+.02f%%", -0.0001, "0.00%" }, { "%.0f", -0.4, "0" }, { "%6.2f", -0.001, "  0.00" }, { "%.2f", -0.005001, "-0.01" },
        { "%+.2f", 0.5, "+0.50" }, { "%.2f", -12.345, "-12.35" }, { "%.2f", 0.0, "0.00" }, { "%g", -0.0001, "-0.0001" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTemplate(c.format, { c.value }), c.text) << c.format << " " << c.value;
}
