#include "shell/TradingTime.h"

#include "Plinth/base/DateTime.h"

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
