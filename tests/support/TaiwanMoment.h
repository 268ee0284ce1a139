#pragma once
// Moments as the Taiwan clock counts them: of any date, or of Wednesday 2025-03-12, a trading day.
#include "Plinth/base/TaiwanClock.h"

#include <cstdint>
#include <ctime>

// Taiwan seconds of the date and time of day.
inline int64_t TaiwanDateMoment(int year, int month, int day, int hour, int minute, int second = 0)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<int64_t>(timegm(&t)) - TaiwanClock::kUtcOffsetSeconds;
}

// Taiwan seconds of the hour, minute and second of 2025-03-12.
inline int64_t TaiwanMoment(int hour, int minute, int second = 0)
{
    return TaiwanDateMoment(2025, 3, 12, hour, minute, second);
}
