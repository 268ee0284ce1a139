#pragma once
// The value axes of the financial report tab's charts: per chart side a first and a second axis with
// tick labels (printed on the chart's left and right edges) and a third range without labels, each
// a top and a bottom in the chart's value units. The axis rule widens the extremes of the values in
// view outward to whole steps of a readable grid.
#include "ui/AxisLabel.h"

#include <array>
#include <vector>

struct ReportAxisRange {
    std::array<float, 2> maxValue {};
    std::array<float, 2> minValue {};
};

enum ReportAxis : int { FirstAxis = 0, SecondAxis = 1, ThirdRange = 2 };

struct ReportAxes {
    std::array<ReportAxisRange, 3> ranges;
    // Left first, left second, right first, right second.
    std::array<std::vector<AxisLabel>, 4> labels;

    std::vector<AxisLabel>& Labels(int side, int axis) { return labels[static_cast<std::size_t>(side * 2 + axis)]; }
    const std::vector<AxisLabel>& Labels(int side, int axis) const { return labels[static_cast<std::size_t>(side * 2 + axis)]; }
    void ClearRanges() { ranges = {}; }
};

// The largest and smallest value seen, starting from a span that any value narrows.
struct ReportExtremes {
    float maximum { -1000000000.0f };
    float minimum { 1000000000.0f };

    void Take(double value);
    bool Spans() const { return maximum - minimum > 0; }
};

// How an axis prints its numbers: "12", "12%" or 12 followed by the amount unit's text.
enum class ReportAxisFormat { Plain, Percent, Amount };

struct ReportAxisRule {
    ReportAxisFormat format { ReportAxisFormat::Plain };
    bool includesZero { false };
    // The loss chart's top: a maximum not above zero is the top itself, and the bottom always has
    // one step more.
    bool lossTop { false };
    // An axis whose values are all equal still gets the labels 0 and 1.
    bool flatFallback { false };
};

// The most tick labels an axis gets: a step that would give more is widened.
inline constexpr int kMaxAxisLabels = 20;

// Empties the labels and the range, then, when the extremes span a range, sets the range's top and
// bottom at whole steps outside them and one label a step, positioned from the panel height (bottom)
// to 0 (top).
void ApplyAxisRule(ReportExtremes extremes, const ReportAxisRule& rule, int panelHeight, float& top, float& bottom,
    std::vector<AxisLabel>& labels);
// A range without labels: top and bottom at whole steps; 0 to 0 when the extremes span nothing.
void ApplyRange(ReportExtremes extremes, float& top, float& bottom);
