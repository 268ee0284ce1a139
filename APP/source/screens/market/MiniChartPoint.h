#pragma once
// One point of an index mini chart: the caption drawn under it (empty except at whole hours), the
// seconds from the chart's time origin to its minute, and the index value or futures close.
#include <cstdint>
#include <string>

struct MiniChartPoint {
    std::string label;
    int32_t seconds { 0 };
    float value { 0.0f };
};
