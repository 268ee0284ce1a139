#pragma once
// A trading day's after-close figures (its institutional, margin, main-force and day-trade figures)
// come out at 15:00 of the day, Taiwan time: the hour by which the hub and the screens judge whether
// figures they hold are behind the service's.
#include <cstdint>

inline constexpr int64_t kAfterCloseReleaseSeconds = 15 * 3600;
