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
    const bool beforeOpen = tradingDay && IsTaiwanTimeBefore(9, 0);
    const bool inSession = tradingDay && !beforeOpen && IsTaiwanTimeAtOrBefore(endHour, endMinute);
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

bool IsTaiwanOrderHours()
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    const int minute = now.tm_hour * 60 + now.tm_min;
    return now.tm_wday != 0 && now.tm_wday != 6 && minute >= 8 * 60 + 30 && minute <= 14 * 60 + 30;
}

std::string TaiwanMarketDay(const std::function<bool(int year, int month, int day)>& closed)
{
    constexpr int64_t kDaySeconds = 24 * 3600;
    // Longer than any run of days without a session (the new-year holidays and their weekends).
    constexpr int kMostDaysBack = 21;
    // Taiwan seconds with the day starting at 08:30: a time before it belongs to the day before.
    int64_t day = TaiwanClock::NowTaiwan() - (8 * 3600 + 30 * 60);
    std::tm t {};
    for (int back = 0; back < kMostDaysBack; ++back) {
        const auto seconds = static_cast<std::time_t>(day);
        gmtime_r(&seconds, &t);
        const bool weekday = t.tm_wday != 0 && t.tm_wday != 6;
        if (weekday && !(closed && closed(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday)))
            break;
        day -= kDaySeconds;
    }
    char text[16] {};
    std::strftime(text, sizeof text, "%Y%m%d", &t);
    return text;
}
