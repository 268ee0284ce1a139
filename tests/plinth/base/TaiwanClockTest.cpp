/*
 * Tests a process-wide clock that follows the system, stands frozen at a moment or runs on from
 * one. Advance shifts it in each of these states, and Taiwan time is UTC plus eight hours.
 */
#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class TaiwanClockTest : public ::testing::Test {
protected:
    // Runs after a failed test as well, so a frozen clock does not leak into the next one.
    void TearDown() override { TaiwanClock::UseSystemClock(); }
};

int64_t SystemNow()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TEST_F(TaiwanClockTest, FollowsTheSystemUntilATestSetsIt)
{
    // The two clocks are read one after the other, so a second may turn between them.
    EXPECT_NEAR(double(TaiwanClock::NowUtc()), double(SystemNow()), 2.0);
    EXPECT_EQ(TaiwanClock::NowTaiwan() - TaiwanClock::NowUtc(), 8 * 3600);

    TaiwanClock::Freeze(1704141000);
    EXPECT_EQ(TaiwanClock::NowUtc(), 1704141000);
    TaiwanClock::Advance(-30);
    EXPECT_EQ(TaiwanClock::NowUtc(), 1704140970);

    TaiwanClock::UseSystemClock();
    EXPECT_NEAR(double(TaiwanClock::NowUtc()), double(SystemNow()), 2.0);
}

TEST_F(TaiwanClockTest, AStartedClockRunsOnFromItsMoment)
{
    TaiwanClock::StartAt(1000000);
    const int64_t first = TaiwanClock::NowUtc();
    EXPECT_GE(first, 1000000);
    EXPECT_LE(first, 1000000 + 60) << "generous for a loaded machine";
    TaiwanClock::Advance(3600);
    // Only a lower bound holds, because the clock runs on between the two reads.
    EXPECT_GE(TaiwanClock::NowUtc(), first + 3600);

    // Advancing the real clock turns it into a started one an hour ahead.
    TaiwanClock::UseSystemClock();
    TaiwanClock::Advance(3600);
    EXPECT_NEAR(double(TaiwanClock::NowUtc()), double(SystemNow() + 3600), 2.0);
}

TEST_F(TaiwanClockTest, MomentsBefore1970RoundDown)
{
    // -1 is a moment like any other, not a mark for a clock that is not set.
    TaiwanClock::Freeze(-1);
    EXPECT_EQ(TaiwanClock::NowUtc(), -1);
}

} // namespace
