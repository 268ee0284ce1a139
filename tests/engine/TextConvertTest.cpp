/*
 * Readers store the leading value and return the unread text, and writers put one blank between
 * values; a failed read stores zero or false and returns an empty rest.
 */
#include "TextConvert.h"

#include <gtest/gtest.h>

TEST(TextConvert, ReadersTakeTheLeadingValueAndReturnTheRest)
{
    int i = -1;
    EXPECT_EQ(ExtractInt(" 12 34", i), " 34");
    EXPECT_EQ(i, 12);
    EXPECT_EQ(ExtractInt("-7", i), "");
    EXPECT_EQ(i, -7);
    // i still holds -7 here, so the 0 below shows that a failed read overwrites it.
    EXPECT_EQ(ExtractInt("x1", i), "");
    EXPECT_EQ(i, 0);

    unsigned u = 9;
    EXPECT_EQ(ParseLeadingUInt("4294967295 1", u), " 1");
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(ParseLeadingUInt("", u), "");
    EXPECT_EQ(u, 0u);

    bool b = false;
    EXPECT_EQ(ParseLeadingBool("1 0", b), " 0");
    EXPECT_TRUE(b);
    // A 2 is not taken as true, though it is nonzero.
    EXPECT_EQ(ParseLeadingBool("2", b), "");
    EXPECT_FALSE(b);

    // Four UV floats chained as the layout reader does.
    std::string rest = "0 0.25 1 0.5";
    float uv[4] {};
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
    EXPECT_EQ(text, "0 0.25 0.333333 1.23457e+07");

    text.clear();
    AppendSignedIntWithSpace(text, -3);
    // This value is above the signed 32-bit maximum; written through an int it would come out as
    // -16776961.
    AppendUIntWithSpace(text, 4278190335u);
    AppendBoolText(text, true);
    AppendBoolText(text, false);
    EXPECT_EQ(text, "-3 4278190335 1 0");
}
