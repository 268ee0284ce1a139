/*
 * Compares the current Taiwan hour and minute with fixed or given limits and builds the polling
 * decisions on those comparisons. Apart from IsTaiwanOrderHours, which checks the weekday itself,
 * the functions that depend on the date take it as flags from the caller. The poll functions keep
 * no state: each call returns whether to ask now and how long to wait, and the caller passes
 * repeat on later rounds.
 */
#include "shell/TradingTime.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"

#include <cstdint>
#include <ctime>

namespace {

struct HourMinute {
    int hour;
    int minute;
};

HourMinute TaiwanHourMinute()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    return { now.tm_hour, now.tm_min };
}

} // namespace

bool IsTaiwanTimeAtOrAfter(int hour, int minute)
{
    const auto [h, m] = TaiwanHourMinute();
    return h > hour || (h == hour && m >= minute);
}

bool IsTaiwanTimeAtOrBefore(int hour, int minute)
{
    const auto [h, m] = TaiwanHourMinute();
    return h < hour || (h == hour && m <= minute);
}

bool IsTaiwanTimeBefore(int hour, int minute)
{
    const auto [h, m] = TaiwanHourMinute();
    return h < hour || (h == hour && m < minute);
}

SessionPollRound NextSessionPollRound(bool repeat, bool tradingDay, int endHour, int endMinute, float period)
{
    return NextSessionPollRound(repeat, tradingDay, 9, 0, endHour, endMinute, period);
}

SessionPollRound NextSessionPollRound(
    bool repeat, bool tradingDay, int openHour, int openMinute, int endHour, int endMinute, float period)
{
    const bool beforeOpen = tradingDay && IsTaiwanTimeBefore(openHour, openMinute);
    // With hours 09:00 to 13:30, a repeat at 08:10 does not ask but keeps its period; at 13:30 it
    // still asks; at 13:31 both flags are false and the countdown is 0.
    const bool inSession = tradingDay && !beforeOpen && IsTaiwanTimeAtOrBefore(endHour, endMinute);
    return { !repeat || inSession, beforeOpen || inSession ? period : 0.0f };
}

SessionPollRound NextOvernightPollRound(bool repeat, bool tradingDay, bool dayBeforeTrades, int openHour,
    int openMinute, int endHour, int endMinute, float period)
{
    // The end must lie earlier in the day than the open, since any time up to it counts as the
    // night begun the day before.
    const bool smallHours = IsTaiwanTimeAtOrBefore(endHour, endMinute);
    // With 15:00 to 05:00, 02:00 depends on the day before alone, while 16:00 depends on today.
    const bool inSession = smallHours ? dayBeforeTrades : tradingDay && IsTaiwanTimeAtOrAfter(openHour, openMinute);
    // Also true in the small hours of a trading day that follows a closed one, so the poll keeps
    // counting towards the evening.
    const bool beforeOpen = !inSession && tradingDay;
    return { !repeat || inSession, beforeOpen || inSession ? period : 0.0f };
}

bool IsTaiwanTime0825To0829()
{
    const auto [h, m] = TaiwanHourMinute();
    return h == 8 && m >= 25 && m <= 29;
}

bool IsTaiwanTime0830To0859()
{
    const auto [h, m] = TaiwanHourMinute();
    return h == 8 && m >= 30 && m <= 59;
}

bool IsTaiwanTime1325To1329()
{
    const auto [h, m] = TaiwanHourMinute();
    return h == 13 && m >= 25 && m <= 29;
}

bool IsTaiwanTime0900To1324()
{
    const auto [h, m] = TaiwanHourMinute();
    return (h >= 9 && h <= 12) || (h == 13 && m <= 24);
}

bool IsTaiwanTime0900To1330()
{
    const auto [h, m] = TaiwanHourMinute();
    return (h >= 9 && h <= 12) || (h == 13 && m <= 30);
}

bool IsTaiwanFuturesSessionTrading(bool tradingDay, bool dayBeforeTrades)
{
    const auto [h, m] = TaiwanHourMinute();
    const int minute = h * 60 + m;
    // Before 05:00 today's own flag is ignored: Saturday 02:00 still trades when Friday did.
    if (minute < 5 * 60)
        return dayBeforeTrades;
    // The day session excludes its end minute, 13:45; the evening has no upper limit because
    // midnight moves the time to the branch above.
    return tradingDay && ((minute >= 8 * 60 + 45 && minute < 13 * 60 + 45) || minute >= 15 * 60);
}

bool IsTaiwanOrderHours()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    const int minute = now.tm_hour * 60 + now.tm_min;
    // Both limits are inclusive, so 14:30 passes until its last second.
    return now.tm_wday != 0 && now.tm_wday != 6 && minute >= 8 * 60 + 30 && minute <= 14 * 60 + 30;
}

std::string TaiwanMarketDay(const TradingCalendar& calendar)
{
    return calendar.MarketDay(TaiwanClock::NowTaiwan());
}
