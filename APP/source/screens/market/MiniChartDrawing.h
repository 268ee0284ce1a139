#pragma once
// Drawing one index mini chart inside its panel: the grid with the value labels, the hour captions
// under the panel, the value line red above and green below the middle of the range, and a fill
// between the line and the middle that fades towards the middle. A chart without points shows its
// grid, with the range's value labels once a range is set (none before), and the empty-chart caption.
#include "Plinth/display/ColorF.h"

struct MiniChartData;
class ChartPainter;
class VC_Control;

struct MiniChartFrame {
    // The chart panel in display pixels.
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    // Seconds from the chart's origin across the full width.
    float spanSeconds { 16200.0f };
    // The middle line at the exact half of the height (the market overview); otherwise at the
    // integer half (the index mini-chart screen).
    bool exactMiddle { false };
};

// The hidden label controls stamped by the drawing.
struct MiniChartStamps {
    VC_Control* valueLabel { nullptr };
    VC_Control* timeLabel { nullptr };
    VC_Control* emptyLabel { nullptr };
};

// Red above the middle of the range, green below, white on it.
ColorF MiniChartSideColor(float top, float bottom, float value);

void DrawMiniChart(ChartPainter& painter, const MiniChartData& chart, const MiniChartFrame& frame, const MiniChartStamps& stamps);
