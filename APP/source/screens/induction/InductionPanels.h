#pragma once
// The indicator sub-panels of the induction charts, drawn under the main chart over the same
// window of bars: volume, MACD, KD, RSI, DMI, the institutional histograms, bias, ATR and the
// trend boxes. Each draws grid lines with their labels (stamped with the screen's number label),
// one bar, box or point per slot, the month separators and, for KD and RSI, translucent fills
// beyond the 80 and 20 levels. They read the bars and the ranges of the last range pass and change
// nothing but the number label they stamp with.
#include "screens/induction/InductionRanges.h"
#include "shell/BarSpan.h"
#include "ui/DrawPrimitives.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ChartPainter;
class VC_Control;

namespace induction {

// Where a sub-panel draws: the panel's left edge and width, the drawing area's top and height
// (absolute pixels), the bars and the window, and the two template labels.
struct SubPanelArea {
    ChartPainter& painter;
    BarSpan bars;
    ChartWindow window;
    VC_Control* numLabel { nullptr };
    int dateLabelWidth { 0 };
    float left { 0 };
    float width { 0 };
    float top { 0 };
    float height { 0 };
    // A small chart's cell: every slot of its window, no month separators, DMI's lines through every
    // bar (a sub-panel's skip bars without values), and grid labels kept inside the cell, a label
    // that would touch one stamped before it left out (a cell is a few labels high).
    bool cell { false };
    // The centres of the grid labels stamped in a cell so far.
    mutable std::vector<float> cellLabels {};
};

// How a histogram's two range labels read.
enum class RangeLabels {
    Integer,           // "%d"
    HundredThousands,  // string 58 with the value / 100000 (the index screens' institutional panels)
};

void DrawVolumePanel(const SubPanelArea& area, double volumeAxisMax);
// The trade value (`amount`) in place of the volume, for a market whose caption names its value: the
// axis reaches past the largest value in the window to the next 100 hundred millions (from 1000 of
// them, the next 1000), and its labels carry their unit.
void DrawAmountPanel(const SubPanelArea& area);
// The LM screen's volume panel: the same bars over a whole-number axis, its labels taken in single
// precision and each bar's distance below the axis top subtracted in whole numbers.
void DrawWholeVolumePanel(const SubPanelArea& area, int volumeAxisMax);
void DrawMacdPanel(const SubPanelArea& area, ValueRange<float> range);
// Where the KD panel's month separators stand: at every month start, or only where the last one
// is at least a date label's width away.
enum class KdSeparators { EveryMonth, Spaced };
// With j, the J line (3K - 2D) with its fills as well (the LM screen's).
void DrawKdPanel(const SubPanelArea& area, bool withJ, KdSeparators separatorRule = KdSeparators::EveryMonth);
void DrawRsiPanel(const SubPanelArea& area);
void DrawDmiPanel(const SubPanelArea& area, ValueRange<float> range);
// An institutional or other integer figure as bars above and below zero; clipped drawers keep the
// paint pass's clip (the dealer panel), and a hedging line follows selfHedging over the same range.
struct HistogramStyle {
    RangeLabels labels { RangeLabels::Integer };
    bool keepClip { false };
    bool hedgingLine { false };
};
void DrawHistogramPanel(const SubPanelArea& area, const std::function<int32_t(const KBarRecord&)>& value,
    ValueRange<int> range, const HistogramStyle& style);
// The bias line: a bar's bias is a figure once the close average of `averagePeriod` bars it is
// measured against exists.
void DrawBiasPanel(const SubPanelArea& area, ValueRange<float> range, int averagePeriod);
void DrawAtrPanel(const SubPanelArea& area, ValueRange<float> range);
void DrawTrendPanel(const SubPanelArea& area, float priceMax, float priceMin);
// The LM screen's weekly holding ratio (the value of bar i) as bars standing on the area's bottom.
void DrawHoldingPanel(const SubPanelArea& area, ValueRange<float> range, const std::function<float(std::size_t)>& ratioOf);

// The frame the drawers share: a grid line `offset` pixels below the area's top (truncated) with
// its label centred on it, and the rule of a column above or below the zero line (`zero` and
// `below` the heights of the parts above and below 0; v > 0 rises red, v < 0 hangs green, nothing
// for 0 or a height under a pixel).
void PanelGridLine(const SubPanelArea& area, float offset, const std::string& label, const ColorF* labelColour = nullptr);
// The same line without a label: a bound of a range that holds no figure.
void PanelGridRule(const SubPanelArea& area, float offset);
void AppendSignedColumn(std::vector<ColorVertex>& rects, const SubPanelArea& area, float x, float v, float zero,
    float below, float max, float min);
// The month separators of a pass: the first month start in view, then those at least a date
// label's width from the last one drawn; a cell draws none.
class PanelSeparators {
public:
    explicit PanelSeparators(const SubPanelArea& area);
    // A slot the pass handles; lines from `from` to `to` below the area's top.
    void Slot(const KBarRecord& bar, float x, float from, float to);
    void Slot(const KBarRecord& bar, float x) { Slot(bar, x, 0, m_area.height); }
    void Draw(float x, float from, float to);

private:
    const SubPanelArea& m_area;
    float m_distance;
};

// The colours of the sub-panels and the chart.
inline constexpr ColorF kGridColor { 0.3f, 0.3f, 0.3f, 1.0f };
inline constexpr ColorF kSeparatorColor { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
ColorVertex RiseVertex(float x, float y);
ColorVertex FallVertex(float x, float y);
ColorVertex LevelVertex(float x, float y);
// A rectangle as two triangles: top-left, bottom-left, bottom-right, top-left, bottom-right, top-right.
void AppendRect(std::vector<ColorVertex>& out, float x, float y, float width, float height, ColorVertex colour);

} // namespace induction
