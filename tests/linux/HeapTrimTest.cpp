// The loop gives the heap's free pages back only when much lies free, and looks at most every few
// seconds, so that a frame never pays for a walk over the heap.

#include "linux/HeapTrim.h"

#include <gtest/gtest.h>


namespace {

using namespace std::chrono_literals;

TEST(HeapTrim, ReleasesWhenMuchLiesFreeAndLooksAtMostEveryInterval)
{
    std::size_t free = 0;
    int looks = 0;
    int releases = 0;
    HeapTrim trim({ [&] { ++looks; return free; }, [&] { ++releases; free = 0; } });
    const HeapTrim::Clock::time_point start {};

    struct Step {
        const char* name;
        HeapTrim::Clock::duration at;
        std::size_t free;
        bool released;
        int looks;
    };
    const Step steps[] = {
        { "the first turn looks, little is free", 0s, 1u << 20, false, 1 },
        { "much free, but too soon to look", 1s, 64u << 20, false, 1 },
        { "the interval passed: released", HeapTrim::kInterval, 64u << 20, true, 2 },
        { "just under the least", HeapTrim::kInterval * 2, HeapTrim::kLeastFree - 1, false, 3 },
        { "exactly the least", HeapTrim::kInterval * 3, HeapTrim::kLeastFree, true, 4 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        free = step.free;
        const int releasedBefore = releases;
        EXPECT_EQ(trim.Check(start + step.at), step.released);
        EXPECT_EQ(releases - releasedBefore, step.released ? 1 : 0);
        EXPECT_EQ(looks, step.looks);
    }
}

} // namespace
