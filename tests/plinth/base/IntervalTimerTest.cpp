// The frame-driven timer on a hand-moved millisecond clock.

#include "Plinth/base/IntervalTimer.h"
#include "Plinth/base/PlatformTime.h"

#include <gtest/gtest.h>

namespace {

class CountingTimer : public IntervalTimer {
public:
    int fired { 0 };
    // With 2, the first call answers 1 < 2, true, and the second 2 < 2, false; a negative value
    // never ends the timer.
    int stopAfter { -1 }; // fire this many times, then answer false

protected:
    bool OnTimer() override
    {
        ++fired;
        return stopAfter < 0 || fired < stopAfter;
    }
};

class IntervalTimerTest : public ::testing::Test {
protected:
    void SetUp() override { SetManualMilliseconds(0xFFFFF000u); } // close to the wrap
    void TearDown() override { SetMillisecondSource(nullptr); }
};

} // namespace

TEST_F(IntervalTimerTest, RepeatingTimerCatchesUpWholeIntervals)
{
    CountingTimer timer;
    timer.SetMode(IntervalTimer::ModeRepeat);
    timer.SetInterval(0.5f);
    timer.Start();
    AdvanceManualMilliseconds(1600); // across the wrap of the clock
    // One update fires for each whole interval that has passed: 1.6 s holds three of 0.5 s, and
    // the 0.1 s left over stays accumulated towards the next.
    timer.Update();
    EXPECT_EQ(timer.fired, 3);
    EXPECT_NEAR(timer.GetAccumulated(), 0.1f, 1e-4);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_NEAR(timer.GetRate(), 1000.0f / 1600.0f, 1e-6);

    // Two updates within one millisecond: nothing elapses, the rate keeps its value.
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.0f);
    EXPECT_NEAR(timer.GetRate(), 1000.0f / 1600.0f, 1e-6);
    EXPECT_EQ(timer.fired, 3);
}

TEST_F(IntervalTimerTest, ARepeatingTimerEndedByItsHandlerExpires)
{
    CountingTimer timer;
    timer.stopAfter = 2;
    timer.SetMode(IntervalTimer::ModeRepeat);
    timer.SetInterval(0.1f);
    timer.Start();
    AdvanceManualMilliseconds(1000);
    // About ten intervals are due in this one update, so the handler's false must end the catch-up
    // itself and not just later updates.
    timer.Update();
    EXPECT_EQ(timer.fired, 2); // no calls after the one that said stop
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_FALSE(timer.IsRunning());
    timer.Start();
    EXPECT_FALSE(timer.IsExpired());
}

TEST_F(IntervalTimerTest, OneShotFiresOnceThenRests)
{
    // No mode is set, so one-shot is the default. The first two advances make 800 ms, room for
    // three intervals of 250 ms, yet it fires once. Its handler answered true, so it stops running
    // without counting as expired.
    CountingTimer timer;
    timer.SetInterval(0.25f);
    timer.Start();
    AdvanceManualMilliseconds(200);
    timer.Update();
    EXPECT_EQ(timer.fired, 0);
    AdvanceManualMilliseconds(600);
    timer.Update();
    EXPECT_EQ(timer.fired, 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.IsExpired());
    AdvanceManualMilliseconds(600);
    timer.Update();
    EXPECT_EQ(timer.fired, 1);
}

TEST_F(IntervalTimerTest, PausedTimeDoesNotCountAndStartResets)
{
    CountingTimer timer;
    timer.SetMode(IntervalTimer::ModeRepeat);
    timer.SetInterval(1.0f);
    timer.Start();
    AdvanceManualMilliseconds(600);
    timer.Update();
    timer.Pause();
    AdvanceManualMilliseconds(2000);
    timer.Update(); // paused: nothing
    timer.Resume();
    AdvanceManualMilliseconds(300);
    timer.Update();
    EXPECT_EQ(timer.fired, 0);
    // 0.6 s before the pause and 0.3 s after it. Had the 2 s in between counted, the total of 2.9
    // s would have fired twice.
    EXPECT_NEAR(timer.GetAccumulated(), 0.9f, 1e-4);
    timer.Pause();
    // Unlike Resume, Start drops the 0.9 s already gathered.
    timer.Start();
    EXPECT_FLOAT_EQ(timer.GetAccumulated(), 0.0f);
}

TEST_F(IntervalTimerTest, ZeroOrNegativeIntervalsNeverSampleOrFire)
{
    // Taking whole intervals off the elapsed time would never end with an interval of zero, so
    // such timers must not enter the catch-up at all.
    for (float interval : { 0.0f, -1.0f }) {
        CountingTimer timer;
        timer.SetMode(IntervalTimer::ModeRepeat);
        timer.SetInterval(interval);
        timer.Start();
        AdvanceManualMilliseconds(5000);
        timer.Update();
        EXPECT_EQ(timer.fired, 0);
        EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.0f); // Start sampled 0 ms; Update did not sample
    }
}
