#pragma once
// The count of bars a wheel turn asks a chart for: the count shown less the turn's steps, cut toward
// zero. A turn that gives no finite count keeps the count shown; one beyond what an int holds stops
// at its bound, so the conversion never overflows and the chart's own limits then apply.
#include <algorithm>
#include <cmath>
#include <limits>

inline int ZoomedCount(int shown, float steps)
{
    const double wanted = static_cast<double>(shown) - static_cast<double>(steps);
    if (!std::isfinite(wanted))
        return shown;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(wanted, lowest, highest)));
}
