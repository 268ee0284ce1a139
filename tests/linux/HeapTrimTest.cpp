// The loop gives the heap's free pages back only when much lies free, looks at most every few
// seconds, so that a frame never pays for a walk over the heap, and only at a quiet moment: never
// soon after input, data or a changed frame.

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

TEST(HeapTrim, WaitsForAQuietMomentAfterInputDataOrAChangedFrame)
{
    std::size_t free = 64u << 20;
    int looks = 0;
    int releases = 0;
    HeapTrim trim({ [&] { ++looks; return free; }, [&] { ++releases; } });
    const HeapTrim::Clock::time_point start = HeapTrim::Clock::time_point {} + 1h;

    // Busy turns one after the other (a trade every frame): the heap is not even looked at.
    for (auto at = 0ms; at < 3 * HeapTrim::kInterval; at += 50ms) {
        trim.NoteActivity(start + at);
        EXPECT_FALSE(trim.Check(start + at));
    }
    EXPECT_EQ(looks, 0);
    const auto lastBusy = start + 3 * HeapTrim::kInterval;
    trim.NoteActivity(lastBusy);
    EXPECT_FALSE(trim.Check(lastBusy + HeapTrim::kQuiet - 1ms)) << "not quiet for long enough";
    EXPECT_TRUE(trim.Check(lastBusy + HeapTrim::kQuiet)) << "the first quiet moment";
    EXPECT_EQ(releases, 1);
    // Quiet from then on: the interval between looks holds as before.
    EXPECT_FALSE(trim.Check(lastBusy + HeapTrim::kQuiet + 1s));
    EXPECT_TRUE(trim.Check(lastBusy + HeapTrim::kQuiet + HeapTrim::kInterval));
    EXPECT_EQ(looks, 2);
}

} // namespace
