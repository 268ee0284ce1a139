#pragma once
// The parts of an intraday price chart that the quote screens draw alike, by stamping the layout's
// hidden templates: the price grid with its labels (red above the middle one, white on the
// reference box at it, green below; at the limits the outer two white on boxes of their colour),
// the day's high or low mark (the price in a framed box above the high or below the low, with a
// stem from the minute's close), and the cross-hair with its time box under the chart (kept inside
// the chart's width) and its price box beside it.
#include "Plinth/display/ColorF.h"
#include "ui/AxisLabel.h"

#include <utility>
#include <vector>

class ChartPainter;
class VC_Control;
class VC_Label;

// The chart's area in display pixels.
struct ChartArea {
    float left { 0 };
    float top { 0 };
    float width { 0 };
    float height { 0 };
};

// A label whose box would meet one of the keepClear rows ([top, bottom) in display pixels, taken
// by another label on the axis) is left out with its box; its grid line stays.
void DrawPriceGridLabels(ChartPainter& painter, const ChartArea& area, VC_Label& numLabel, const std::vector<AxisLabel>& labels,
    bool limitBoxes, const std::vector<std::pair<int, int>>& keepClear = {});

// x, yExtreme and yClose are chart-local; stemColour colours the stem by the extreme's side. The
// label stands above the high or under the low, kept inside the chart at its edges.
void DrawExtremeMark(ChartPainter& painter, const ChartArea& area, VC_Label& mark, bool high, float x, float extreme,
    float yExtreme, float yClose, const ColorF& stemColour);

// cx, cy chart-local; the vertical line runs from lineTop to lineBottom (display pixels).
void DrawCrossHair(ChartPainter& painter, const ChartArea& area, float cx, float cy, float lineTop, float lineBottom,
    VC_Control* xPanel, VC_Control* xLabel, VC_Control* yPanel, VC_Control* yLabel);
