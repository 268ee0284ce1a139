#pragma once
// Drawing a dashboard chart tile into its chart panel: the white frame, the grey hour lines with
// their labels under the panel, the grey middle line (the reference price), then the minute closes
// as a line, red above the reference and green below, split where it crosses the middle, over a
// band that fades from the line to the middle. A flat range (no span, or no reference) draws the
// line on the middle.
#include "screens/dashboard/ChartUnitBar.h"
#include "screens/dashboard/ChartUnitSeries.h"
#include "ui/PanelBox.h"

#include <vector>

class ChartPainter;
class VC_Control;

enum class ChartUnitAxis { Stock, Index, Future };

struct ChartUnitPicture {
    const ChartUnitBars* bars { nullptr };
    ChartPriceRange range;
    float reference { 0 };
    ChartUnitAxis axis { ChartUnitAxis::Stock };
    // The stock tile's axis (labels and scale); the index tiles have fixed ones.
    const ChartTimeAxis* stockAxis { nullptr };
};

// Red above the reference, green below, white at it.
ColorF ChartUnitPriceColour(float price, float reference);

void DrawChartUnit(ChartPainter& painter, const PanelBox& panel, const ChartUnitPicture& picture, VC_Control* dateLabel);
