#pragma once
// The charts of the financial report tab: sixteen bar, line and candle charts over a window of
// periods, each drawn into its chart panel during the paint pass, with its axis numbers and grid,
// the period texts under it and, when asked, the value of each point. A chart without rows shows the
// page's status label over its panel instead.
//
// The charts differ in a table of series (shape, value, legend box, axis, palette entry, which values
// are drawn and which get value texts) and a few rules: the dividend chart stacks its bars, the loss
// chart draws the larger of its two bars first, the candle charts join their ratio line across gaps.
// Drawing only reads: data, ranges and windows stay as they are.
//
// Main thread only, through a ChartPainter (tests record the geometry).
#include "screens/report/ReportAxes.h"
#include "screens/report/ReportChartWindow.h"
#include "screens/report/ReportPeriod.h"
#include "Plinth/display/ColorF.h"

#include <array>
#include <vector>

class ChartPainter;
class VC_Label;

enum class ReportChart { Income, Eps, Dividend, Loss, Profit, Expend, Contract, Stock, Manage, Finance, Cash, Debts, Netvalue, Per, Pbr, Reward };

// What a chart is drawn from: its panel in display pixels and the page's state for its side.
struct ReportChartScene {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    const ReportRows* rows { nullptr };
    ReportChartWindow window;
    // First axis, second axis and third range at this side.
    std::array<float, 3> maxValue {};
    std::array<float, 3> minValue {};
    const std::vector<AxisLabel>* firstLabels { nullptr };
    const std::vector<AxisLabel>* secondLabels { nullptr };
    const std::vector<ColorF>* palette { nullptr };
    // Series k is drawn while this is set (its legend box shown and checked).
    std::array<bool, 5> seriesOn {};
    bool valueTexts { false };
    // The page's shared labels: axis numbers left and right, period text, value text, status.
    VC_Label* leftNumbers { nullptr };
    VC_Label* rightNumbers { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
};

class ReportChartDrawer {
public:
    ReportChartDrawer(ChartPainter& painter, const ReportChartScene& scene);

    void Paint(ReportChart chart);

    // The vertical offset of a value against an axis (0 at the panel's top); a range with equal
    // ends puts every value on its middle line.
    float ValueY(double value, int axis) const;

private:
    ChartPainter& m_painter;
    const ReportChartScene& m_scene;
};
