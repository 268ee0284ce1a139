#pragma once
// What one index mini chart draws: its points in arrival order, the five value labels once a range
// has been set (positions from the top of the chart panel), and the values at the panel's top and
// bottom edges.
#include "screens/market/MiniChartPoint.h"
#include "ui/AxisLabel.h"

#include <vector>

struct MiniChartData {
    std::vector<MiniChartPoint> points;
    std::vector<AxisLabel> labels;
    float top { 0.0f };
    float bottom { 0.0f };
    // The range stands around a reference (the previous close): above its middle is a rise, below it
    // a fall. Without one the chart is drawn in white.
    bool referenced { true };
};
