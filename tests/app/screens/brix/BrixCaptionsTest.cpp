// The Brix induction page's sub-chart titles of the two comparison series: the value of a bar the
// series has a row for, in its sign's colour, and no figure for a bar it has none for.
#include "screens/brix/BrixCaptions.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

namespace {

class BrixCaptions : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("8211\tCMP\tCMP\tCMP\n8212\tREF\tREF\tREF\n"); }
};

TEST_F(BrixCaptions, AComparisonTitleShowsNoFigureForABarWithoutARow)
{
    InductionBar bar;
    BrixTail tail;
    tail.compare129Value4 = 0;
    tail.compare130Data = 0;
    const struct {
        int selector;
        bool held;
        float value;
        const char* expected;
    } cases[] = {
        { 3, false, 0.0f, "CMP\u00A0--" },
        { 4, false, 0.0f, "REF\u00A0--" },
        { 3, true, 0.0f, "CMP\u00A0<font color=\"#ffffff\">0.00</font>" },
        { 3, true, -1.25f, "CMP\u00A0<font color=\"#31a931\">1.25</font>" },
        { 4, true, 2.5f, "REF\u00A0<font color=\"#e13b3b\">2.50</font>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        tail.hasCompare129 = tail.hasCompare130 = c.held;
        tail.compare129Value4 = tail.compare130Data = c.value;
        EXPECT_EQ(BuildBrixFunctionCaption(c.selector, bar, nullptr, tail, CompareChoice::Value4), c.expected);
    }
}

} // namespace
