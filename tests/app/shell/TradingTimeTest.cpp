/*
 * Checks the market's time windows by freezing the program's clock at chosen Taiwan times and
 * asking each window function what it says. The times sit on both sides of each boundary, to the
 * second, since that is where a wrong comparison shows. The fixture sets the process to another
 * time zone, and puts the clock and the zone back after each test. The later tests cover the index
 * future's sessions, the rounds of a poll and the turn of the market day.
 */
#include "shell/TradingTime.h"

#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// 2024-03-15 00:00:00 in Taiwan, as UTC seconds.
constexpr int64_t kTaiwanMidnight = 1710460800 - TaiwanClock::kUtcOffsetSeconds;

// Freezes the clock at a time of 15 March 2024 in Taiwan. For 8:25:00 it adds 8 * 3600 + 25 * 60 =
// 30300 seconds to that day's midnight.
void SetTaiwanTime(int hour, int minute, int second)
{
    TaiwanClock::Freeze(kTaiwanMidnight + hour * 3600 + minute * 60 + second);
}

// The fixture's zone makes a use of local time visible: midnight of 15 March in Taiwan is noon of
// 14 March in New York, so such code would get both the hour and the date wrong.
class TradingTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The machine's own zone must not matter.
        setenv("TZ", "America/New_York", 1);
        // The C library takes up the changed TZ here; localtime_r, for one, need not look at the
        // variable itself.
        tzset();
    }
    void TearDown() override
    {
        // The frozen clock and the zone belong to the whole process, so both must be put back or
        // later tests would run with them.
        TaiwanClock::UseSystemClock();
        unsetenv("TZ");
        tzset();
    }
};

} // namespace

TEST_F(TradingTime, SessionWindowsToTheSecond)
{
    struct Case {
        int h, m, s;
        bool trial, preOpen, closingAuction, continuous, session;
    };
    // A window named by its last minute includes all of that minute: the session still holds at
    // 13:30:59 and ends at 13:31:00. At 13:30 the closing auction is over while the session is
    // not, so that row has the session alone.
    const Case cases[] = {
        { 0, 0, 0, false, false, false, false, false },
        { 8, 24, 59, false, false, false, false, false },
        { 8, 25, 0, true, false, false, false, false },
        { 8, 29, 59, true, false, false, false, false },
        { 8, 30, 0, false, true, false, false, false },
        { 8, 59, 59, false, true, false, false, false },
        { 9, 0, 0, false, false, false, true, true },
        { 12, 59, 59, false, false, false, true, true },
        { 13, 24, 59, false, false, false, true, true },
        { 13, 25, 0, false, false, true, false, true },
        { 13, 29, 59, false, false, true, false, true },
        { 13, 30, 0, false, false, false, false, true },
        { 13, 30, 59, false, false, false, false, true },
        { 13, 31, 0, false, false, false, false, false },
        { 23, 59, 59, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        SetTaiwanTime(c.h, c.m, c.s);
        const std::string at = std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s);
        EXPECT_EQ(IsTaiwanTime0825To0829(), c.trial) << at;
        EXPECT_EQ(IsTaiwanTime0830To0859(), c.preOpen) << at;
        EXPECT_EQ(IsTaiwanTime1325To1329(), c.closingAuction) << at;
        EXPECT_EQ(IsTaiwanTime0900To1324(), c.continuous) << at;
        EXPECT_EQ(IsTaiwanTime0900To1330(), c.session) << at;
    }
}

// The index future's continuous hours: its day session of a trading day, and its night from 15:00
// of a trading day to 05:00 of the next morning, the small hours being the night of the day before.
TEST_F(TradingTime, TheIndexFutureTradesInItsDaySessionAndInTheNightAfterADayThatTraded)
{
    struct Case {
        int h, m, s;
        bool tradingDay, dayBeforeTrades, trades;
    };
    // Before 05:00 only the day before counts, so 2:00 of a trading day after a closed day does
    // not trade. From 08:45 on only the day itself counts. Both ends are exclusive: 4:59:59 and
    // 13:44:59 trade, 5:00:00 and 13:45:00 do not.
    const Case cases[] = {
        { 0, 0, 0, true, true, true },
        { 4, 59, 59, false, true, true },
        { 2, 0, 0, true, false, false },
        { 5, 0, 0, true, true, false },
        { 8, 44, 59, true, true, false },
        { 8, 45, 0, true, false, true },
        { 8, 45, 0, false, true, false },
        { 13, 44, 59, true, false, true },
        { 13, 45, 0, true, true, false },
        { 14, 59, 59, true, true, false },
        { 15, 0, 0, true, false, true },
        { 15, 0, 0, false, true, false },
        { 23, 59, 59, true, false, true },
    };
    for (const Case& c : cases) {
        SetTaiwanTime(c.h, c.m, c.s);
        EXPECT_EQ(IsTaiwanFuturesSessionTrading(c.tradingDay, c.dayBeforeTrades), c.trades)
            << c.h << ":" << c.m << ":" << c.s << " trading day " << c.tradingDay << ", day before " << c.dayBeforeTrades;
    }
}

TEST_F(TradingTime, GivenBoundsIncludeOrExcludeTheirMinute)
{
    struct Case {
        int h, m, s;
        bool atOrAfter0900, atOrBefore1335, before1335;
    };
    // At 13:35:59 the inclusive bound still holds and the exclusive one has been false since
    // 13:35:00, because both compare whole minutes.
    const Case cases[] = {
        { 0, 0, 0, false, true, true },
        { 8, 59, 59, false, true, true },
        { 9, 0, 0, true, true, true },
        { 13, 34, 59, true, true, true },
        { 13, 35, 0, true, true, false },
        { 13, 35, 59, true, true, false },
        { 13, 36, 0, true, false, false },
        { 14, 0, 0, true, false, false },
        { 23, 59, 59, true, false, false },
    };
    for (const Case& c : cases) {
        SetTaiwanTime(c.h, c.m, c.s);
        const std::string at = std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s);
        EXPECT_EQ(IsTaiwanTimeAtOrAfter(9, 0), c.atOrAfter0900) << at;
        EXPECT_EQ(IsTaiwanTimeAtOrBefore(13, 35), c.atOrBefore1335) << at;
        EXPECT_EQ(IsTaiwanTimeBefore(13, 35), c.before1335) << at;
    }
}

TEST_F(TradingTime, ASessionPollWaitsThroughThePreOpenAndStopsAfterTheEnd)
{
    struct Case {
        int h, m;
        bool repeat, tradingDay;
        bool ask;
        float next;
    };
    const Case cases[] = {
        // Armed by an opening: it asks whatever the time, and goes on towards or through the session.
        { 7, 0, false, true, true, 60 },
        { 10, 0, false, true, true, 60 },
        { 14, 0, false, true, true, 0 },
        { 10, 0, false, false, true, 0 },
        // Its repeats ask in the session only; before the open they keep counting.
        { 0, 0, true, true, false, 60 },
        { 8, 59, true, true, false, 60 },
        { 9, 0, true, true, true, 60 },
        { 13, 35, true, true, true, 60 },
        { 13, 36, true, true, false, 0 },
        { 23, 59, true, true, false, 0 },
        { 8, 0, true, false, false, 0 },
        { 10, 0, true, false, false, 0 },
    };
    for (const Case& c : cases) {
        // Half a minute past shows that the end minute counts whole: a repeat at 13:35:30 still
        // asks, one at 13:36:30 stops.
        SetTaiwanTime(c.h, c.m, 30);
        const std::string at = std::to_string(c.h) + ":" + std::to_string(c.m) + (c.repeat ? " repeat" : " armed")
            + (c.tradingDay ? "" : " no trading");
        // The session's end is 13:35 and the interval 60 seconds. A next of 0 means that no
        // further round is due.
        const SessionPollRound round = NextSessionPollRound(c.repeat, c.tradingDay, 13, 35, 60.0f);
        EXPECT_EQ(round.ask, c.ask) << at;
        EXPECT_FLOAT_EQ(round.next, c.next) << at;
    }
}

TEST_F(TradingTime, TheMarketDayTurnsAt0830OfAWeekday)
{
    struct Case {
        int day; // from Friday 2024-03-15
        int h, m, s;
        const char* marketDay;
    };
    const Case cases[] = {
        { 0, 0, 0, 0, "20240314" },    // Friday before the opening: Thursday's
        { 0, 8, 29, 59, "20240314" },
        { 0, 8, 30, 0, "20240315" },
        { 0, 23, 59, 59, "20240315" },
        { 1, 10, 0, 0, "20240315" },   // the weekend keeps Friday's
        { 2, 8, 30, 0, "20240315" },
        { 3, 8, 29, 59, "20240315" },  // Monday before 08:30
        { 3, 8, 30, 0, "20240318" },
        { 4, 0, 10, 0, "20240318" },   // past midnight, before the next opening
        { -1, 9, 0, 0, "20240314" },
        { 17, 8, 30, 0, "20240401" },  // a Monday of the next month
    };
    for (const Case& c : cases) {
        // Whole days are added to Friday's midnight, so 17 lands on 1 April (15 + 17 - 31) and -1
        // on Thursday the 14th.
        TaiwanClock::Freeze(kTaiwanMidnight + c.day * 86400 + c.h * 3600 + c.m * 60 + c.s);
        EXPECT_EQ(TaiwanMarketDay(), c.marketDay) << "day " << c.day << " " << c.h << ":" << c.m << ":" << c.s;
    }
}
