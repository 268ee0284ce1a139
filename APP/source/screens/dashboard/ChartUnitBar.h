#pragma once
// One minute of a dashboard chart tile: seconds from the start of the hours drawn, and the prices
// and volume of the minute (the index tiles fill only the close).
#include <cstdint>
#include <vector>

struct ChartUnitBar {
    int32_t timeOffset { 0 };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    int32_t volume { 0 };
};

using ChartUnitBars = std::vector<ChartUnitBar>;
