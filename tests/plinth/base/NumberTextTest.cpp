/*
 * Checks that AppendNumber builds a blank-separated list in place, returns that same string and
 * writes even the smallest 64-bit value.
 */
#include "Plinth/base/NumberText.h"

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
    AppendNumber(list, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(list, "5 -12 -9223372036854775808");
}

} // namespace
