#pragma once
// The parts of an intraday price chart that the quote screens draw alike, by stamping the layout's
// hidden templates: the price grid with its labels (red above the middle one, white on the
// reference box at it, green below; at the limits the outer two white on boxes of their colour),
// the day's high or low mark (the price in a framed box above the high or below the low, with a
// stem from the minute's close, kept off the price line and its fill), and the cross-hair with its time box under the chart (kept inside
// the chart's width) and its price box beside it.
#include "Plinth/display/ColorF.h"
#include "ui/AxisLabel.h"
#include "ui/DrawPrimitives.h"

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
// by another label on the axis) is left out with its box; its grid line stays. Without a reference
// (`referenced` false) the middle is only the middle of the day's prices: every label is white and
// none stands on a box, since nothing rises or falls.
void DrawPriceGridLabels(ChartPainter& painter, const ChartArea& area, VC_Label& numLabel, const std::vector<AxisLabel>& labels,
    bool referenced, bool limitBoxes, const std::vector<std::pair<int, int>>& keepClear = {});

// The price line a mark keeps off: its closes as chart-local points, oldest first, and the centre
// line's y; the line's fill lies between the two.
struct PriceSeries {
    const std::vector<PointF>& closes;
    float yCentre { 0 };
};

// Where a high or low mark of the size stands, chart-local: above the high (under the low), or
// above (under) the centre line when the extreme lies on the centre's side of it, the fill standing
// between them; an extreme too near the chart's edge for that has its mark beside it at that edge,
// on the side the series leaves free. A clearance keeps the mark that far off the extreme's point
// (the pulse on the newest minute's close).
PointF ExtremeMarkPlace(const ChartArea& area, float markWidth, float markHeight, bool high, float x, float yExtreme,
    const PriceSeries& series, float clearance = 0);

// x, yExtreme and yClose are chart-local; stemColour colours the stem by the extreme's side. The
// label stands where ExtremeMarkPlace puts it, the stem reaching from the close to the label. With a
// ground the label's box is filled with it first, so that what the chart drew there (volume bars
// sharing the price chart) never runs through the figure.
void DrawExtremeMark(ChartPainter& painter, const ChartArea& area, VC_Label& mark, bool high, float x, float extreme,
    float yExtreme, float yClose, const ColorF& stemColour, const PriceSeries& series, const ColorF* ground = nullptr,
    float clearance = 0);

// cx, cy chart-local; the vertical line runs from lineTop to lineBottom (display pixels).
void DrawCrossHair(ChartPainter& painter, const ChartArea& area, float cx, float cy, float lineTop, float lineBottom,
    VC_Control* xPanel, VC_Control* xLabel, VC_Control* yPanel, VC_Control* yLabel);
