#pragma once
// The indicator sub-charts of a K-line chart drawn into any rectangle from a plain bar series: fifteen
// free drawers that take everything they draw from their arguments, so that any screen (the dashboard
// units among them) can draw a volume, KD, MACD, RSI or DMI chart under its own candles. Each draws
// horizontal grid lines labelled by stamping the value label, one bar, box or line point per drawn
// bar, and (all but 02) vertical date lines where a bar opens a new period at least a date label's
// width after the last one; members 05, 07, 08, 10 and 15 also stamp the date under the chart.
//
//   01 atr14 line                 06 foreign bars about the middle      11 selfEmploy bars, selfHedging line
//   02 auxCount bars and share    07 KD with J and the 80/20 fills      12 indicatorValue6 bars about zero
//   03 bias line                  08 MACD histogram, signal and DIF     13 trend boxes of the closes
//   04 investment bars            09 mainforceTotal bars about zero     14 auxValue line
//   05 +DI, -DI and ADX lines     10 the two RSIs with the 80/20 fills  15 volume bars and averages
//
// Values map to y = top + (max - v) x height / (max - min); when max equals min only the grid is
// drawn (member 15, whose axis runs from 0 to max, draws nothing beyond its grid without a positive
// max). Every bar, box and fill goes out in one call per list; the labels are stamps, no control
// is made per bar.
#include "shell/BarSpan.h"

class ChartPainter;
class VC_Control;

struct SubChartArgs {
    ChartPainter& painter;
    // The control being painted: the grid spans its width, bar slot k is centred at its left edge +
    // (k + 0.5) x barWidth, and the date labels stand under its bottom edge.
    VC_Control& control;
    // Stamps: moved and painted with a caption per labelled grid line and per date. Either may be null.
    VC_Control* valueLabel { nullptr };
    VC_Control* dateLabel { nullptr };
    float top { 0 };
    float height { 0 };
    float max { 0 };
    float min { 0 };
    BarSpan bars;
    // The bars drawn: count of them from first on, every one of them (no visibility test).
    int first { 0 };
    int count { 0 };
    float barWidth { 0 };
};

void DrawIndicatorSubChart01(const SubChartArgs& args);
void DrawIndicatorSubChart02(const SubChartArgs& args);
void DrawIndicatorSubChart03(const SubChartArgs& args);
void DrawIndicatorSubChart04(const SubChartArgs& args);
void DrawIndicatorSubChart05(const SubChartArgs& args);
void DrawIndicatorSubChart06(const SubChartArgs& args);
void DrawIndicatorSubChart07(const SubChartArgs& args);
void DrawIndicatorSubChart08(const SubChartArgs& args);
void DrawIndicatorSubChart09(const SubChartArgs& args);
void DrawIndicatorSubChart10(const SubChartArgs& args);
void DrawIndicatorSubChart11(const SubChartArgs& args);
void DrawIndicatorSubChart12(const SubChartArgs& args);
void DrawIndicatorSubChart13(const SubChartArgs& args);
void DrawIndicatorSubChart14(const SubChartArgs& args);
// With the averages of 5, 10 and 20 bars (shortAverages) and of 60, 120 and 240 (longAverages).
void DrawIndicatorSubChart15(const SubChartArgs& args, bool shortAverages, bool longAverages);
