#pragma once
// A tick label of a chart axis: its text and its pixel position along the axis (0 at the axis's
// start). Chart screens keep lists of them that they empty and refill.
#include <string>

struct AxisLabel {
    std::string text;
    int position { 0 };
};
