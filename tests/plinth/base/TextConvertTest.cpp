/*
 * Tests readers that take a value off the front of a text and return the rest, and writers that
 * append a value, with a blank before it unless the text is empty. A reader skips leading blanks,
 * so the rest it returns can go straight into the next call. Text that holds no value gives 0 and
 * an empty rest, which also ends a loop over a list. The plain float writer rounds, while the
 * exact writers keep the value.
 */
#include "Plinth/base/TextConvert.h"

#include <gtest/gtest.h>

#include <climits>

TEST(TextConvert, ReadersTakeTheLeadingValueAndReturnTheRest)
{
    int i = -1;
    EXPECT_EQ(ExtractInt(" 12 34", i), " 34");
    EXPECT_EQ(i, 12);
    EXPECT_EQ(ExtractInt("-7", i), "");
    EXPECT_EQ(i, -7);
    // A text that is no number is used up whole: the rest is empty, not "x1".
    EXPECT_EQ(ExtractInt("x1", i), "");
    EXPECT_EQ(i, 0);

    unsigned u = 9;
    EXPECT_EQ(ParseLeadingUInt("4294967295 1", u), " 1");
    EXPECT_EQ(u, 4294967295u);
    // On an empty text this reader sets 0, whereas ExtractInt keeps the old value.
    EXPECT_EQ(ParseLeadingUInt("", u), "");
    EXPECT_EQ(u, 0u);

    bool b = false;
    EXPECT_EQ(ParseLeadingBool("1 0", b), " 0");
    EXPECT_TRUE(b);
    // 2 is no boolean here and fails as a word would; b was true, so the false is written by this
    // call.
    EXPECT_EQ(ParseLeadingBool("2", b), "");
    EXPECT_FALSE(b);

    // One non-blank character, as a glyph line "c x y w h" starts.
    char c = 0;
    EXPECT_EQ(ParseLeadingValue("  7 10 20", c), " 10 20");
    EXPECT_EQ(c, '7');
    EXPECT_EQ(ParseLeadingValue("x", c), "");
    EXPECT_EQ(c, 'x');
    // c still holds the 'x' of the call before, and blank text brings no character to replace it.
    c = 0;
    EXPECT_EQ(ParseLeadingValue(" \t ", c), "");
    EXPECT_EQ(c, 0);

    // Four UV floats chained as the layout reader does.
    std::string rest = "0 0.25 1 0.5";
    float uv[4] {};
    // Each rest begins with the blank before the next number, which the next call skips.
    for (float& f : uv)
        rest = ExtractFloat(rest, f);
    EXPECT_FLOAT_EQ(uv[1], 0.25f);
    EXPECT_FLOAT_EQ(uv[3], 0.5f);
    EXPECT_EQ(rest, "");
    float f = 3;
    EXPECT_EQ(ExtractFloat("abc", f), "");
    EXPECT_EQ(f, 0.0f);
}

TEST(TextConvert, WritersSeparateValuesWithOneBlank)
{
    std::string text;
    AppendFloatWithSpace(text, 0.0f);
    AppendFloatWithSpace(text, 0.25f);
    AppendFloatWithSpace(text, 1.0f / 3.0f);
    AppendFloatWithSpace(text, 12345678.0f);
    // Six significant digits are kept, as a stream does by default, so 12345678 comes out as
    // 1.23457e+07 and would not read back the same.
    EXPECT_EQ(text, "0 0.25 0.333333 1.23457e+07");

    text.clear();
    AppendSignedIntWithSpace(text, -3);
    // Above INT_MAX: a writer that went through int would print a negative number.
    AppendUIntWithSpace(text, 4278190335u);
    AppendBoolText(text, true);
    AppendBoolText(text, false);
    EXPECT_EQ(text, "-3 4278190335 1 0");
}


// Prices and amounts keep every digit they have, in no exponent form, and read back as the same value.
TEST(TextConvert, ExactWritersKeepEveryDigitOfAPrice)
{
    std::string text;
    // The float nearest to 23035.73 is 23035.73046875; the writer gives the few digits that lead
    // back to that float, not its full binary value.
    for (float value : { 23035.73f, 580.0f, 1234567.0f, -0.5f, 0.0f, 0.1f })
        AppendExactFloatWithSpace(text, value);
    EXPECT_EQ(text, "23035.73 580 1234567 -0.5 0 0.1");
    text.clear();
    // 1e20 is too large for a 64-bit integer, so it cannot be written by way of one.
    for (double value : { 352345678901.5, 23035.73, 1e20 })
        AppendExactNumberWithSpace(text, value);
    EXPECT_EQ(text, "352345678901.5 23035.73 100000000000000000000");
    for (float value : { 23035.73f, 1234.567f, 0.01f, 99999.99f }) {
        std::string written;
        AppendExactFloatWithSpace(written, value);
        float read = 0;
        ExtractFloat(written, read);
        // Compared exactly, not with EXPECT_FLOAT_EQ, since even a difference in the last bit
        // means a digit was lost.
        EXPECT_EQ(read, value) << written;
    }
}

TEST(ExtractInt, ReadsLikeAStreamExtraction)
{
    struct Case {
        std::string text;
        // What the variable holds before the call; it shows up as the result where the reader
        // leaves the value alone, as it does for blank text.
        int before;
        int value;
        std::string rest;
    };
    // A number out of range gives the nearest limit and drops the rest: "2147483647!" returns "!",
    // but "2147483648!" returns an empty rest with the same INT_MAX. A sign without digits gives
    // 0. A NUL ends the text, so "5|x", NUL, "y" leaves "|x".
    const Case cases[] = {
        { "  42abc", 9, 42, "abc" },
        { "abc", 9, 0, "" },
        { "-7", 9, -7, "" },
        { "", 9, 9, "" },
        { " \t\r\n", 9, 9, "" },
        { "12,34", 9, 12, ",34" },
        { "+5 6", 9, 5, " 6" },
        { "-", 9, 0, "" },
        { "+x", 9, 0, "" },
        { "3.9", 9, 3, ".9" },
        { "0x1f", 9, 0, "x1f" },
        { "2147483647!", 9, INT_MAX, "!" },
        { "-2147483648!", 9, INT_MIN, "!" },
        { "2147483648!", 9, INT_MAX, "" },
        { "-99999999999999999999", 9, INT_MIN, "" },
        { std::string("5|x\0y", 5), 9, 5, "|x" },
    };
    for (const Case& c : cases) {
        int value = c.before;
        EXPECT_EQ(ExtractInt(c.text, value), c.rest) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(ExtractInt, RestsChainThroughAList)
{
    std::string rest = "10 20 30";
    int sum = 0;
    int value = 0;
    // The body runs before the test, because the last number comes with an empty rest and still
    // has to be added.
    do {
        rest = ExtractInt(rest, value);
        sum += value;
    } while (!rest.empty());
    EXPECT_EQ(sum, 60);
}

TEST(ExtractFloat, ReadsLikeAStreamExtraction)
{
    struct Case {
        std::string text;
        float value;
        std::string rest;
    };
    // Out of range gives 0 here, not a limit as for integers. Digits may be missing on one side of
    // the point ("+.5%", "5.") but not on both ("."), and a second point ends the number, so
    // "1.2.3" gives 1.2 and ".3".
    const Case cases[] = {
        { "3.25", 3.25f, "" },
        { " -0.5e1 x", -5.0f, " x" },
        { "1,234.5", 1.0f, ",234.5" },
        { "1.5 2.5", 1.5f, " 2.5" },
        { "12kg", 12.0f, "kg" },
        { "abc", 0.0f, "" },
        { "+.5%", 0.5f, "%" },
        { "5.", 5.0f, "" },
        { "1.2.3", 1.2f, ".3" },
        { ".", 0.0f, "" },
        { "1e", 0.0f, "" },       // an exponent without digits spoils the number
        { "2E+2z", 200.0f, "z" },
        { "1e999", 0.0f, "" },    // out of range
        { "inf", 0.0f, "" },
    };
    for (const Case& c : cases) {
        // No row expects 77, so a reader that forgets to write the value is caught.
        float value = 77.0f;
        EXPECT_EQ(ExtractFloat(c.text, value), c.rest) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // Blank text differs from "abc": it keeps the old value instead of setting 0.
    float untouched = 77.0f;
    EXPECT_EQ(ExtractFloat("   ", untouched), "");
    EXPECT_EQ(untouched, 77.0f);
}

TEST(ExtractDouble, KeepsDoublePrecision)
{
    double value = 0;
    EXPECT_EQ(ExtractDouble("0.1234567890123 rest", value), " rest");
    EXPECT_DOUBLE_EQ(value, 0.1234567890123);
    // Far beyond the largest float, about 3.4e38, so it passes only if the number is read as a
    // double throughout.
    EXPECT_EQ(ExtractDouble("1e300", value), "");
    EXPECT_DOUBLE_EQ(value, 1e300);
}

TEST(ExtractDouble, ReadsTheNumberAtTheFrontOfAText)
{
    struct Case {
        std::string text;
        double value;
        std::string rest;
    };
    const Case cases[] = {
        { "abc", 0, "" }, // not the text itself
        { "12.5", 12.5, "" },
        { "  -3e2,next", -300, ",next" },
        { "7 8", 7, " 8" },
        { "1.5.2", 1.5, ".2" },
        { std::string("4,x\0y", 5), 4, ",x" },
    };
    for (const Case& c : cases) {
        double value = 99;
        EXPECT_EQ(ExtractDouble(c.text, value), c.rest) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
    // The rest reads on: a second call takes the next number.
    double value = 0;
    EXPECT_EQ(ExtractDouble(" 8", value), "");
    EXPECT_DOUBLE_EQ(value, 8);
    // Nothing to read leaves the value as a failed stream extraction does.
    for (const char* blank : { "", "   " }) {
        value = 0;
        EXPECT_EQ(ExtractDouble(blank, value), "");
        EXPECT_EQ(value, 0.0);
    }
}
