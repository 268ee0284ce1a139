#include "shell/FloatSplitter.h"

#include <gtest/gtest.h>

using Values = std::vector<double>;

TEST(FloatSplitter, ReadsEachNonEmptyPieceAsItsLeadingNumber)
{
    struct Case {
        const char* text;
        Values values;
    };
    const Case cases[] = {
        { "1.5,2", { 1.5, 2 } },
        { "1.5,,2,", { 1.5, 2 } },
        { ",7", { 7 } },
        { "", {} },
        { ",,,", {} },
        { " 3", { 3 } },
        { "12abc", { 12 } },
        { "abc", { 0 } },
        { "1e3", { 1000 } },
        { "42.5", { 42.5 } },
        // A price keeps its digits: it equals the same price read from a trade.
        { "57.2,46.8,9.35", { 57.2, 46.8, 9.35 } },
        { "-0.25,+4", { -0.25, 4 } },
        { "   ,5", { 0, 5 } },
        { "1e99", { 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatSplitter(c.text, ',').Values(), c.values) << '"' << c.text << '"';
}

TEST(FloatSplitter, ASecondSplitReplacesTheValues)
{
    FloatSplitter splitter("1,2,3", ',');
    ASSERT_EQ(splitter.Count(), 3u);
    splitter.Split("9", ',');
    EXPECT_EQ(splitter.Values(), Values { 9 });
    splitter.Split("4;5", ';');
    EXPECT_EQ(splitter.Values(), (Values { 4, 5 }));
}
