/*
 * Draws one small chart cell at a time: candles with dates, or one indicator. The two public
 * functions turn away an empty series or a range without extent, so the drawing can divide by the
 * range's span. The cells drawn here lay their grid first, then walk the window's visible slots,
 * skip those with no bar, gather rectangles and points, and hand them to the painter in one batch
 * per shape, lines after columns.
 */
#include "screens/brix/SmallChartCells.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>

namespace brix {

namespace {

using induction::SubPanelArea;

constexpr int kPriceText = 9;
constexpr unsigned kTriangles = 4;
constexpr float kBodyShare = 0.75f;
// Palette entries of the indicator lines.
constexpr int kDifLine = 20;
constexpr int kSignalLine = 21;
constexpr int kPlusDiLine = 25;
constexpr int kMinusDiLine = 26;
constexpr int kAdxLine = 27;

// A window may begin before the first bar or reach past the last one, so a slot need not have a
// bar. With first at -2, slots 0 and 1 have none and slot 2 is bar 0.
bool HasBar(const SubPanelArea& area, int slot)
{
    const int index = area.window.first + slot;
    return index >= 0 && static_cast<std::size_t>(index) < area.bars.size();
}

// Does no bounds check of its own: ask HasBar for the same slot first.
const KBarRecord& BarAt(const SubPanelArea& area, int slot)
{
    return area.bars[static_cast<std::size_t>(area.window.first + slot)];
}

// Three grid lines, top, middle and bottom, labelled with the range's top, middle and bottom.
void CellGrid(const SubPanelArea& area, ValueRange<float> range)
{
    area.painter.ClipOff();
    // For a range of 10 to 20 the values are 20, 15 and 10, at offsets 0, half and the full
    // height.
    const double values[3] = { range.max, (static_cast<double>(range.max) + range.min) * 0.5, range.min };
    for (int k = 0; k < 3; ++k)
        induction::PanelGridLine(area, static_cast<float>(k) * area.height * 0.5f, GetString(kPriceText, values[k]));
}

void Strip(ChartPainter& painter, const std::vector<PointF>& points, const ColorF& colour)
{
    if (points.empty())
        return;
    painter.SetColor(colour);
    painter.LineStrip(points, 1.0f);
}

void DrawMacdCell(const SubPanelArea& area, ValueRange<float> range)
{
    CellGrid(area, range);
    const float mid = area.height * 0.5f;
    std::vector<ColorVertex> rects;
    std::vector<PointF> signal, dif;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = area.left + area.window.Centre(j);
        induction::AppendSignedColumn(rects, area, x, bar.macdHistogram, mid, mid, range.max, range.min);
        signal.push_back({ x, area.top + (1 - bar.macdSignal / range.max) * mid });
        // The histogram is the gap between the two lines, so adding the signal back gives the DIF
        // value.
        dif.push_back({ x, area.top + (1 - (bar.macdHistogram + bar.macdSignal) / range.max) * mid });
    }
    if (!rects.empty())
        area.painter.ColorVertices(rects, kTriangles);
    Strip(area.painter, signal, ChartPalette[kSignalLine]);
    Strip(area.painter, dif, ChartPalette[kDifLine]);
}

void DrawVolumeCell(const SubPanelArea& area, ValueRange<float> range)
{
    CellGrid(area, range);
    std::vector<ColorVertex> rects;
    const float body = area.window.barWidth * kBodyShare;
    const float bottom = area.top + area.height;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        // Indexes the whole series, not the window, so the first visible bar is still compared
        // with the hidden bar before it. Bar 0 has no predecessor and keeps the level colour, as
        // does a bar with an unchanged close.
        const std::size_t index = static_cast<std::size_t>(area.window.first + j);
        const KBarRecord& bar = area.bars[index];
        ColorVertex colour = induction::LevelVertex(0, 0);
        if (index > 0) {
            const float previous = area.bars[index - 1].close;
            colour = bar.close > previous ? induction::RiseVertex(0, 0)
                : bar.close < previous     ? induction::FallVertex(0, 0)
                                           : colour;
        }
        const float top = area.top + (range.max - static_cast<float>(bar.volumeCopy)) * area.height / (range.max - range.min);
        const float x = area.left + area.window.Centre(j);
        induction::AppendRect(rects, x - body / 2, top, body, bottom - top, colour);
    }
    if (!rects.empty())
        area.painter.ColorVertices(rects, kTriangles);
}

void DrawDmiCell(const SubPanelArea& area, ValueRange<float> range)
{
    CellGrid(area, range);
    const float span = range.max - range.min;
    const auto y = [&](float v) { return area.top + (range.max - v) * area.height / span; };
    std::vector<PointF> plus, minus, adx;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = area.left + area.window.Centre(j);
        plus.push_back({ x, y(bar.plusDi) });
        minus.push_back({ x, y(bar.minusDi) });
        adx.push_back({ x, y(bar.adx) });
    }
    Strip(area.painter, plus, ChartPalette[kPlusDiLine]);
    Strip(area.painter, minus, ChartPalette[kMinusDiLine]);
    Strip(area.painter, adx, ChartPalette[kAdxLine]);
}

} // namespace

void DrawCellCandles(const SubPanelArea& area, ValueRange<float> range, VC_Label* dateLabel)
{
    if (area.bars.empty() || range.max == range.min)
        return;
    CellGrid(area, range);
    const auto y = [&](float v) { return area.top + (range.max - v) * area.height / (range.max - range.min); };
    std::vector<ColorVertex> rects;
    const float half = area.window.barWidth * kBodyShare * 0.5f;
    const int labelWidth = dateLabel ? dateLabel->GetWidth() : 0;
    // Starting at a full label's width lets the first bar with a label be dated at once.
    int distance = labelWidth;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = area.left + area.window.Centre(j);
        const ColorVertex colour = bar.close > bar.open ? induction::RiseVertex(0, 0) : induction::FallVertex(0, 0);
        const float openY = y(bar.open);
        const float closeY = y(bar.close);
        // At least 1 high, so a bar that closes where it opened still shows as a line.
        induction::AppendRect(rects, x - half, std::min(openY, closeY), 2 * half, std::max(std::fabs(openY - closeY), 1.0f), colour);
        induction::AppendRect(rects, x - 0.5f, y(bar.high), 1.0f, y(bar.low) - y(bar.high), colour);
        // The fraction is dropped at every bar. With bars 7.5 wide and a label of 30 the count
        // after a date runs 7, 14, 21, 28, 35, so the next date can come at the fifth bar, not the
        // fourth.
        distance = static_cast<int>(static_cast<float>(distance) + area.window.barWidth);
        if (dateLabel && !bar.label.empty() && distance >= labelWidth) {
            const int left = static_cast<int>(x - static_cast<float>(labelWidth / 2));
            const int top = static_cast<int>(area.top + area.height) + dateLabel->GetHeight() / 2;
            area.painter.Stamp(*dateLabel, left, top, &bar.label, nullptr);
            distance = 0;
        }
    }
    area.painter.ColorVertices(rects, kTriangles);
}

void DrawIndicatorCell(const SubPanelArea& area, SmallChartKind kind, ValueRange<float> range)
{
    // KD and RSI are turned away here too, although their panels take no range.
    if (area.bars.empty() || range.max == range.min)
        return;
    switch (kind) {
    case SmallChartKind::Macd: DrawMacdCell(area, range); break;
    case SmallChartKind::Volume: DrawVolumeCell(area, range); break;
    case SmallChartKind::Kd: induction::DrawKdPanel(area, true); break;
    case SmallChartKind::Rsi: induction::DrawRsiPanel(area); break;
    case SmallChartKind::Dmi: DrawDmiCell(area, range); break;
    }
}

} // namespace brix
