// The group name rule and the ids of groups made on this device.
#include "screens/groups/WatchListGroupRules.h"

#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

namespace {

// Checks the group helpers as plain functions, with no screen; only the id test touches shared
// state, the process-wide clock, which it freezes and then releases.
TEST(WatchListGroupRules, NamesHoldLettersDigitsAndChineseOnly)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // The last entry is a lone 0xFF byte, which never occurs in UTF-8, so malformed text must be
    // refused too.
    const Case cases[] = {
        { "自選一", true }, { "AI概念股2", true }, { "Tech50", true }, { "", true },
        { "my list", false }, { "a-b", false }, { "a_b", false }, { "v1.2", false }, { "電子 股", false },
        { "名\"稱", false }, { "\xff", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidGroupName(c.name), c.valid) << c.name;
}

TEST(WatchListGroupRules, NewIdsAreTheTaiwanTimeAndStayUniqueWithinASecond)
{
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 12, 31, 23, 59, 59));
    std::vector<std::string> taken;
    // With the clock frozen, ids can differ only through the list passed in, so each result is
    // added before the next call.
    taken.push_back(NewGroupId(taken));
    taken.push_back(NewGroupId(taken));
    taken.push_back(NewGroupId(taken));
    // Released before the check so that later tests in this process don't run on the frozen time.
    TaiwanClock::UseSystemClock();
    // The next free second carries into the next year.
    EXPECT_EQ(taken, (std::vector<std::string> { "20251231235959", "20260101000000", "20260101000001" }));
}

TEST(WatchListGroupRules, LineFeedsLeaveStoredNames)
{
    EXPECT_EQ(GroupNameWithoutLineFeeds("長\n期\n"), "長期");
}

} // namespace
