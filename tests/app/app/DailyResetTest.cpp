// The daily reset's schedule on the injected Taiwan clock: which moments of a running program fire a
// reset, from start-up times before, between and after the four thresholds, across midnight and
// over several days; and the rule's exact hour, minute and second conditions on their own.

#include "app/DailyReset.h"
#include "Plinth/base/TaiwanClock.h"
#include "shell/ShellEvents.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::string Text(const std::tm& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d %02d:%02d:%02d", t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::tm Tm(int day, int hour, int minute, int second)
{
    std::tm t {};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// The program started at the moment and ticked once a second for the given seconds: the Taiwan
// times ("day hh:mm:ss") at which a reset ran.
std::vector<std::string> ResetsWhileRunning(int64_t startUtc, int seconds)
{
    TaiwanClock::Freeze(startUtc);
    DailyResetClock clock;
    clock.Start();
    std::vector<std::string> fired;
    for (int i = 0; i < seconds; ++i) {
        if (clock.Check())
            fired.push_back(Text(clock.GetLastReset()));
        TaiwanClock::Advance(1);
    }
    TaiwanClock::UseSystemClock();
    return fired;
}

constexpr int kDay = 86400;

TEST(DailyResetTest, ARunningProgramResetsOnceAtEachThresholdEveryDay)
{
    struct Case {
        const char* name;
        int64_t start;
        int seconds;
        std::vector<std::string> resets;
    } cases[] = {
        { "started at 08:20, two days", TaiwanCalendarSeconds(2025, 3, 12, 8, 20, 0), 2 * kDay,
            { "12 08:25:30", "12 08:30:00", "12 09:00:00", "12 14:45:30",
              "13 08:25:30", "13 08:30:00", "13 09:00:00", "13 14:45:30" } },
        { "started at 08:27:10: no reset at start-up, none for 08:25:30", TaiwanCalendarSeconds(2025, 3, 12, 8, 27, 10), 3 * 3600,
            { "12 08:30:00", "12 09:00:00" } },
        { "started at 09:10 and running across midnight", TaiwanCalendarSeconds(2025, 3, 12, 9, 10, 0), kDay,
            { "12 14:45:30", "13 08:25:30", "13 08:30:00", "13 09:00:00" } },
        { "started exactly at 08:30:00", TaiwanCalendarSeconds(2025, 3, 12, 8, 30, 0), 3600, { "12 09:00:00" } },
        { "started at 14:45:31: the next reset is the next morning's", TaiwanCalendarSeconds(2025, 3, 12, 14, 45, 31), kDay,
            { "13 08:25:30", "13 08:30:00", "13 09:00:00", "13 14:45:30" } },
        { "started at 23:59:50", TaiwanCalendarSeconds(2025, 3, 12, 23, 59, 50), 9 * 3600 + 60,
            { "13 08:25:30", "13 08:30:00", "13 09:00:00" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResetsWhileRunning(c.start, c.seconds), c.resets) << c.name;
}

TEST(DailyResetTest, HoursMustMatchAndMinutesAndSecondsAreComparedApart)
{
    const std::tm yesterday = Tm(11, 15, 0, 0);
    struct Case {
        std::tm now;
        std::tm last;
        bool due;
    } cases[] = {
        { Tm(12, 8, 25, 29), yesterday, false },
        { Tm(12, 8, 25, 30), yesterday, true },
        { Tm(12, 8, 26, 10), yesterday, false }, // minute past 25, second below 30
        { Tm(12, 8, 26, 30), yesterday, true },
        { Tm(12, 8, 29, 59), Tm(12, 8, 25, 30), false },
        { Tm(12, 8, 30, 0), Tm(12, 8, 25, 30), true },
        { Tm(12, 8, 59, 59), Tm(12, 8, 25, 31), true },
        { Tm(12, 9, 59, 59), Tm(12, 9, 0, 0), false },
        { Tm(12, 9, 0, 0), Tm(12, 8, 59, 59), true },
        { Tm(12, 10, 15, 0), yesterday, false }, // no threshold in this hour
        { Tm(12, 14, 46, 10), Tm(12, 9, 0, 0), false },
        { Tm(12, 14, 46, 30), Tm(12, 9, 0, 0), true },
        { Tm(12, 14, 59, 59), Tm(12, 14, 45, 30), false },
        { Tm(12, 15, 45, 30), yesterday, false },
        { Tm(12, 7, 59, 59), yesterday, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyResetClock::IsDue(c.now, c.last), c.due) << Text(c.now) << " after " << Text(c.last);
}

// A machine asleep from `last` to `now`: whether it slept through a reset's moment, however long.
TEST(DailyResetTest, ASleepThatPassedAResetMomentIsTold)
{
    struct Case {
        const char* name;
        std::tm last;
        std::tm now;
        bool passed;
    } cases[] = {
        { "ten minutes in the session", Tm(12, 10, 30, 0), Tm(12, 10, 40, 0), false },
        { "from the night to 07:59", Tm(11, 22, 0, 0), Tm(12, 7, 59, 0), false },
        { "over 08:25:30 into its minute", Tm(12, 8, 0, 0), Tm(12, 8, 26, 10), true },
        { "to the moment itself", Tm(12, 8, 0, 0), Tm(12, 8, 25, 30), true },
        { "from the 08:25:30 reset to 08:29", Tm(12, 8, 25, 30), Tm(12, 8, 29, 59), false },
        { "from the evening to 10:00 the next day", Tm(11, 16, 0, 0), Tm(12, 10, 0, 0), true },
        { "from the 14:45:30 reset to the next dawn", Tm(11, 14, 45, 30), Tm(12, 6, 0, 0), false },
        { "from 14:00 to the next dawn", Tm(11, 14, 0, 0), Tm(12, 6, 0, 0), true },
        { "two days from the evening to the dawn", Tm(10, 16, 0, 0), Tm(12, 6, 0, 0), true },
        { "from 09:30 to 14:46", Tm(12, 9, 30, 0), Tm(12, 14, 46, 0), true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyResetClock::PassedBetween(c.last, c.now), c.passed) << c.name;
}

// The wake from a sleep, whose start emptied every stream: every window is told as at the daily
// reset, so that its pages load again, once; a sleep over a reset's moment is that reset.
std::vector<int> g_posted;
void Heard(int id, intptr_t, intptr_t, int, bool)
{
    g_posted.push_back(id);
}

TEST(DailyResetTest, AWakeTellsEveryWindowToLoadItsPagesAgain)
{
    SetUiMessageSink(&Heard);
    struct Case {
        const char* name;
        int64_t asleep;
        int64_t awake;
        bool reset;
    } cases[] = {
        { "ten minutes in the session", TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0), TaiwanCalendarSeconds(2025, 3, 12, 10, 40, 0), false },
        { "overnight into the session", TaiwanCalendarSeconds(2025, 3, 11, 16, 0, 0), TaiwanCalendarSeconds(2025, 3, 12, 10, 0, 0), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaiwanClock::Freeze(c.asleep);
        DailyResetClock clock;
        clock.Start();
        TaiwanClock::Freeze(c.awake);
        g_posted.clear();
        EXPECT_EQ(ReloadAfterSleep(clock), c.reset);
        EXPECT_EQ(std::count(g_posted.begin(), g_posted.end(), static_cast<int>(EventDailyReset)), 1);
        // The reset, when it ran, counts as the last: the next check is the clock's own.
        EXPECT_EQ(clock.Check(), false);
    }
    SetUiMessageSink(nullptr);
    TaiwanClock::UseSystemClock();
}

} // namespace
