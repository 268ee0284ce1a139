/*
 * Numbers are appended to one growing string with a blank between them, and read back by passing
 * each returned rest into the next read.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(NumberTextTest, AppendsBlankSeparatedNumbers)
{
    std::string list;
    EXPECT_EQ(&AppendNumber(list, 5), &list);
    EXPECT_EQ(list, "5");
    AppendNumber(list, -12);
    EXPECT_EQ(list, "5 -12");
    // The lowest 64-bit value has no positive counterpart, so a writer that negated it first would
    // overflow.
    AppendNumber(list, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(list, "5 -12 -9223372036854775808");

    std::string ints;
    AppendSignedIntWithSpace(ints, 0);
    AppendSignedIntWithSpace(ints, -3);
    EXPECT_EQ(ints, "0 -3");
}

TEST(NumberTextTest, FloatsUseSixSignificantDigits)
{
    const std::pair<float, std::string> cases[] = {
        { 0.0f, "0" }, { 0.25f, "0.25" }, { -1.5f, "-1.5" }, { 1.0f / 3.0f, "0.333333" },
        { 123456789.0f, "1.23457e+08" },
    };
    for (const auto& [value, text] : cases) {
        // A fresh string for each case keeps the separating blank out of the expected text.
        std::string out;
        AppendFloatWithSpace(out, value);
        EXPECT_EQ(out, text);
    }
    std::string uv;
    for (float v : { 0.0f, 0.0f, 1.0f, 0.5f })
        AppendFloatWithSpace(uv, v);
    EXPECT_EQ(uv, "0 0 1 0.5");
}

TEST(NumberTextTest, ExtractFloatChainsThroughAList)
{
    std::string rest = "0 0.25 1 0.5";
    float values[4] = {};
    // The first read returns " 0.25 1 0.5", so each later one must skip a leading blank.
    for (float& v : values)
        rest = ExtractFloat(rest, v);
    EXPECT_EQ(values[1], 0.25f);
    EXPECT_EQ(values[3], 0.5f);
    EXPECT_EQ(rest, "");

    float value = 7;
    EXPECT_EQ(ExtractFloat("2.5 rest", value), " rest");
    EXPECT_EQ(value, 2.5f);

    value = 7;
    // The rest is empty, not "abc", so a chain has nothing left to read after a failure.
    EXPECT_EQ(ExtractFloat("abc", value), "");
    EXPECT_EQ(value, 7) << "a failed read leaves the value alone";
    EXPECT_EQ(ExtractFloat("", value), "");
    EXPECT_EQ(value, 7);
}

} // namespace
