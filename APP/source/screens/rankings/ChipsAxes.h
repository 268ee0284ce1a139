#pragma once
// The axes of the chips panel's charts: value ranges on whole grid steps with their tick labels, and
// the date texts under the charts. Pure arithmetic, no controls.
#include "ui/AxisLabel.h"

#include <string>
#include <vector>

struct ChipsAxis {
    int top { 0 };
    int bottom { 0 };
    // Grid steps between bottom and top.
    int steps { 1 };
    // Bottom first; positions are set by PlaceAxisLabels.
    std::vector<AxisLabel> labels;
};

// The retail ratio (percent): tens around the range and 0, "-10%" style labels.
ChipsAxis RetailRatioAxis(float minRatio, float maxRatio);
// The index closes over the same number of steps as the axis beside it, centred on the range.
ChipsAxis IndexCloseAxis(float minClose, float maxClose, int steps);
// The price-earnings ratio on its own grid step.
ChipsAxis PerAxis(float minPer, float maxPer);
// The symmetric scale of a flow chart: the larger of the two sides' steps times five.
int FlowScale(double minValue, double maxValue);
// Entry k of m lies (m - k - 1) * height / (m - 1) pixels below the top: the first at the bottom.
void PlaceAxisLabels(std::vector<AxisLabel>& labels, int height);
// "MMDD" of a "YYYYMMDD" key; empty for a text shorter than eight characters.
std::string MonthDayOf(const std::string& date);
// The date from its fifth character on; empty for a text shorter than four characters.
std::string DateTail(const std::string& date);
// The month of a "YYYYMMDD" key, 0 when it has none.
int MonthOf(const std::string& date);
