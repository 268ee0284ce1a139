#pragma once
// A moment of Wednesday 2025-03-12, a trading day, as the Taiwan clock counts it.
#include "Plinth/base/TaiwanClock.h"

#include <cstdint>
#include <ctime>

// Taiwan seconds of the hour, minute and second of that day.
inline int64_t TaiwanMoment(int hour, int minute, int second = 0)
{
    std::tm t {};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 12;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<int64_t>(timegm(&t)) - TaiwanClock::kUtcOffsetSeconds;
}
