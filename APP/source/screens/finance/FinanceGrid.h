#pragma once
// The value grid of the financial statements chart: a step of one leading digit from a quarter of
// the value range (3456 gives 4000), the chart's top at the first step above the largest value and
// its bottom at the step just below the smallest, and a label at every step in between.
#include "ui/AxisLabel.h"

#include <vector>

double FinanceGridStep(double range);

struct FinanceGrid {
    double top { 0 };
    double bottom { 0 };
    std::vector<AxisLabel> labels; // positions from the chart's top
};

// The grid over values from min to max on a chart of the height; false, with the grid left as it
// was, when max is not above min.
bool ScaleFinanceGrid(double max, double min, int height, FinanceGrid& grid);
