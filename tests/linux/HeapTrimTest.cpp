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
        { "exactly the least freed since", HeapTrim::kInterval * 3, 2 * HeapTrim::kLeastFree - 1, true, 4 },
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
    // Each look finds enough freed since the one before.
    HeapTrim trim({ [&] { ++looks; return free += HeapTrim::kLeastFree; }, [&] { ++releases; } });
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

TEST(HeapTrim, ReleasesOnlyWhatWasFreedSinceAndStaysFreeNotWhatTheFramesTakeEachTime)
{
    // The heap counts given-back pages as free; the frames take their 20 MB from the free heap and
    // return it between frames, so a quiet look always finds it free.
    constexpr std::size_t MB = 1u << 20;
    std::size_t free = 0;
    int releases = 0;
    HeapTrim trim({ [&] { return free; }, [&] { ++releases; } });
    const HeapTrim::Clock::time_point start {};

    struct Step {
        const char* name;
        std::size_t free;
        bool released;
    };
    const Step steps[] = {
        { "20 MB free after the start: given back", 20 * MB, true },
        { "the frames' 20 MB, taken back and free again between frames: kept", 20 * MB, false },
        { "and kept at every later look: memory stays flat", 20 * MB, false },
        { "a little more freed since: not yet worth a release", 20 * MB + HeapTrim::kLeastFree - 1, false },
        { "a burst freed 30 MB more: given back", 50 * MB, true },
        { "nothing freed since", 50 * MB, false },
        { "new data used 40 MB of the free heap, now resident", 10 * MB, false },
        { "and freed it again: that stays free, given back", 50 * MB, true },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].name);
        free = steps[i].free;
        const int before = releases;
        EXPECT_EQ(trim.Check(start + static_cast<int>(i) * HeapTrim::kInterval), steps[i].released);
        EXPECT_EQ(releases - before, steps[i].released ? 1 : 0);
    }
}

} // namespace
