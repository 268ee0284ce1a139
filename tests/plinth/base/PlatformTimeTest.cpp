/*
 * Tests the millisecond clock as it really runs, set by hand and fed from a source; the null
 * source at the end drops the injected one.
 */
#include "Plinth/base/PlatformTime.h"

#include <gtest/gtest.h>

TEST(PlatformTime, MonotonicClockAdvancesAcrossASleep)
{
    uint32_t start = TimeGetTime();
    SleepMs(15);
    uint32_t elapsed = TimeGetTime() - start;
    EXPECT_GE(elapsed, 15u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(PlatformTime, InjectedClockWrapsAroundAndUnsignedDifferencesStayRight)
{
    SetManualMilliseconds(0xFFFFFFF0u);
    uint32_t start = TimeGetTime();
    EXPECT_EQ(start, 0xFFFFFFF0u);
    AdvanceManualMilliseconds(0x30);
    EXPECT_EQ(TimeGetTime(), 0x20u);
    // 0xFFFFFFF0 + 0x30 wraps to 0x20, and 0x20 - 0xFFFFFFF0 in 32 bits is 0x30 again.
    EXPECT_EQ(TimeGetTime() - start, 0x30u);

    SetMillisecondSource([] { return 1234u; });
    EXPECT_EQ(TimeGetTime(), 1234u);
    SetMillisecondSource(nullptr);
    EXPECT_NE(TimeGetTime(), 1234u);
}
