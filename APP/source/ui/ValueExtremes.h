#pragma once
// The highest and lowest of the values a chart's scale passes over, started at chosen bounds.
#include <algorithm>
#include <cmath>

struct ValueExtremes {
    float high;
    float low;

    void Take(float v)
    {
        high = std::max(high, v);
        low = std::min(low, v);
    }
    // The one of the two with the greater magnitude (the lowest on a tie).
    float Largest() const { return std::fabs(high) > std::fabs(low) ? high : low; }
};
