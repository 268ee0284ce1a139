// The chips chart's draw handlers: the price chart with its grid, candles, averages and their window
// marks, month marks, the highest and lowest price labels and the crosshair; the band panel's three
// bands under their titles.
#include "screens/chips/ChipsChart.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/chips/ChipsRows.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/ControlGeometry.h"
#include "ui/DrawPrimitives.h"
#include "ui/KLineChartShapes.h"
#include "ui/MarketColours.h"
#include "ui/PanelBox.h"
#include "ui/AxisDateLabels.h"
#include "ui/CandleMarks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ColorF kCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr ColorF kPositiveBar { 17 / 255.0f, 169 / 255.0f, 209 / 255.0f, 1 };
constexpr unsigned kTriangles = 4;
// The averages' chart colours (palette entries) and periods.
constexpr int kAveragePalette[3] = { 0, 2, 3 };
// Entry k here, in kAveragePalette, in the settings' averages and in the values drawn belongs to
// the same average, so the orders must agree. The period also places the window mark: with 100
// rows the 20-row mark goes under row 80, because rows 80 to 99 make up the newest average.
constexpr int kAveragePeriods[3] = { 5, 20, 60 };

// A row without an open holds 0 there, so a positive close gives it the rise colour.
ColorF CandleColour(float open, float close)
{
    return close > open ? kRiseColour : close < open ? kFallColour : kEvenColour;
}



} // namespace

// A true result tells the caller to stop drawing, and it comes whether or not there is a label to
// show. The label is stretched to the panel first so that its text is laid out over the whole
// area.
bool ChipsChart::PaintEmpty(VC_Control& panel)
{
    if (!m_rows.Empty())
        return false;
    if (emptyLabel) {
        emptyLabel->SetWidth(panel.GetWidth());
        emptyLabel->SetHeight(panel.GetHeight());
        Painter().Stamp(*emptyLabel, panel.GetLeft(), panel.GetTop(), &emptyLabel->GetCaption(), nullptr);
    }
    return true;
}

// The order of drawing decides what covers what. Grid, month lines and average marks are drawn at
// once while the rows are walked; candles and average points are only collected, then drawn over
// them in one batch each. The price labels follow and the crosshair comes last, on top.
void ChipsChart::DrawPriceChart(VC_Control* panel)
{
    if (!panel || PaintEmpty(*panel))
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const PanelBox box = PanelBox::Of(*panel);
    const float L = box.left, T = box.top, W = box.width, H = box.height;

    // The price grid, each label centred on its line.
    const int numTop = static_cast<int>(T) - ControlHeight(numLabel) / 2;
    for (const AxisLabel& label : gridLabels) {
        const float y = T + static_cast<float>(label.position);
        painter.SetColor(kSeparatorGrey);
        painter.Line(L, y, L + W, y, 1);
        if (numLabel)
            painter.Stamp(*numLabel, numLabel->GetLeft(), numTop + label.position, &label.text, &kEvenColour);
    }

    const float w = window.barWidth;
    // This is half the body's width: in a slot 8 wide it is 3, giving a body of 6 and a gap of 2
    // to the next one.
    const float body = 0.375f * w;
    const float dateWidth = static_cast<float>(ControlWidth(dateLabel));
    const int count = m_rows.Count();
    std::vector<ColorVertex> candles;
    std::array<std::vector<PointF>, 3> averages;
    // Starting at a full label's width lets the first month mark through wherever it falls.
    float sinceMark = dateWidth;
    AxisDateLabels dates(painter, dateLabel, L, L + W, static_cast<int>(T + H));
    for (int i = 0; i < window.visibleCount; ++i) {
        const int index = window.RowOf(i);
        if (!SlotShown(i) || !m_rows.Has(index))
            continue;
        const ChipsRow& row = m_rows.At(index);
        const float x = window.Centre(i);
        // A bar without an open draws its body from the low; a close above the high stops at the high.
        const float openEnd = row.open > 0 ? row.open : row.low;
        const float closeEnd = row.open > 0 && row.close > row.high ? row.high : row.close;
        const float yOpen = PriceY(openEnd, H), yClose = PriceY(closeEnd, H);
        const ColorF colour = CandleColour(row.open, row.close);
        // The body hangs from its higher price, which has the smaller y: the close when the price
        // rose, the open otherwise. A row whose open equals its close would have no height, so it
        // gets one pixel to stay visible.
        const float bodyTop = row.close > row.open ? yClose : yOpen;
        const float bodyHeight = std::max(1.0f, std::fabs(yOpen - yClose));
        AppendBox(candles, L + x - body, T + bodyTop, L + x + body, T + bodyTop + bodyHeight, colour);
        AppendBox(candles, L + x - 0.5f, T + PriceY(row.high, H), L + x + 0.5f, T + PriceY(row.low, H), colour);

        const float values[3] = { row.ma5, row.ma20, row.ma60 };
        for (std::size_t k = 0; k < 3; ++k) {
            // Zero means too few rows for this average. Such a row adds no point, so the line
            // starts at the first row that has one.
            if (!(values[k] > 0) || !m_settings.averages[k])
                continue;
            averages[k].push_back({ L + x, T + PriceY(values[k], H) });
            // The mark under the oldest row of the newest row's average window.
            if (index == count - kAveragePeriods[k] && trianglePanel)
                StampTinted(painter, *trianglePanel, static_cast<int>(L + x - static_cast<float>(trianglePanel->GetWidth()) / 2),
                    static_cast<int>(T + H) - trianglePanel->GetHeight(),
                    ChartPalette[static_cast<std::size_t>(kAveragePalette[k])]);
        }

        // Month marks at least one label's width apart.
        sinceMark += w;
        // With labels 40 wide and slots 10 wide, the fourth slot after a mark is the first that
        // may carry another. A mark that comes sooner is dropped along with its line, not moved to
        // a later row.
        if (!row.axisMark.empty() && sinceMark >= dateWidth) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(L + x, T, L + x, T + H, 1);
            dates.Place(L + x, row.axisMark);
            sinceMark = 0;
        }
    }
    painter.ColorVertices(candles, kTriangles);
    for (std::size_t k = 0; k < 3; ++k) {
        painter.SetColor(ChartPalette[static_cast<std::size_t>(kAveragePalette[k])]);
        painter.LineStrip(averages[k], 1);
    }
    painter.ClipOff();

    // The highest high and the lowest low, each labelled in a frame of its own ground that stays
    // inside the panel.
    if (markLabel) {
        const ColorF ground = ChartGroundOf(panel);
        // highIndex and lowIndex are slots, not rows, so they fit only the window they were
        // computed for; moving the window without ComputeChartScales would label the wrong
        // candles. When one candle holds both extremes, highestLabelOnly keeps just the upper
        // label.
        for (int i = 0; i < window.visibleCount; ++i) {
            const int index = window.RowOf(i);
            if (!SlotShown(i) || !m_rows.Has(index))
                continue;
            const ChipsRow& row = m_rows.At(index);
            const auto label = [&](float price, bool high) {
                DrawCandleMark(painter, *markLabel, box, L + window.Centre(i), T + PriceY(price, H), high,
                    GetString(9, static_cast<double>(price)), ground);
            };
            if (i == highIndex)
                label(row.high, true);
            if (i == lowIndex && !(m_settings.highestLabelOnly && i == highIndex))
                label(row.low, false);
        }
    }

    if (!crosshairOn || crossX < 0 || crossY < 0)
        return;
    painter.SetColor(kCrosshair);
    painter.Line(L + static_cast<float>(crossX), T, L + static_cast<float>(crossX), T + H, 1);
    painter.Line(L, T + static_cast<float>(crossY), L + W, T + static_cast<float>(crossY), 1);
    if (xPanel) {
        const int boxWidth = xPanel->GetWidth();
        // Centres the date box on the crosshair but keeps it within the panel: with a panel from 0
        // to 300, a box 60 wide and crossX at 290, centring gives 260 and the limit brings it to
        // 240. A box wider than the panel starts at the left edge.
        const int left = std::max(static_cast<int>(L), std::min(static_cast<int>(L) + crossX - boxWidth / 2,
                                                           static_cast<int>(L + W) - boxWidth));
        const int top = static_cast<int>(T + H);
        painter.Stamp(*xPanel, left, top, nullptr, nullptr);
        if (xLabel)
            painter.Stamp(*xLabel, left, top + xPanel->GetHeight() - xLabel->GetHeight(), &xLabel->GetCaption(), nullptr);
    }
    if (yPanel) {
        const int centre = static_cast<int>(T) + crossY;
        painter.Stamp(*yPanel, yPanel->GetLeft(), centre - yPanel->GetHeight() / 2, nullptr, nullptr);
        if (yLabel)
            painter.Stamp(*yLabel, yLabel->GetLeft(), centre - yLabel->GetHeight() / 2, &yLabel->GetCaption(), nullptr);
    }
}

void ChipsChart::DrawSubChartPanel(VC_Control* panel)
{
    if (!panel)
        return;
    const PanelBox box = PanelBox::Of(*panel);
    const float L = box.left, T = box.top, W = box.width, H = box.height;
    // The date label's height is kept free below the bands. A panel 320 high with a date label of
    // 20 gives steps of 100; with titles 20 high, the bands start at 20, 120 and 220 and are 80
    // high, ending at 300.
    const int bandStep = (panel->GetHeight() - ControlHeight(dateLabel)) / 3;
    const int titleHeight = ControlHeight(largeNameLabel);
    for (int k = 0; k < 3; ++k)
        DrawSubChartBand(k, *panel, L, T + static_cast<float>(titleHeight + k * bandStep), W,
            static_cast<float>(bandStep - titleHeight));
    // Each band's title line stands on the band's top.
    for (int k = 0; k < 3 && largeNameLabel; ++k) {
        const int top = static_cast<int>(T) + titleHeight + k * bandStep - titleHeight;
        WithBandTitle(k, [&] { Painter().Stamp(*largeNameLabel, largeNameLabel->GetLeft(), top, nullptr, nullptr); });
    }
    // Only the vertical line continues here, since crossY is a place on the price scale and means
    // nothing in the bands.
    if (!crosshairOn || crossX < 0 || crossY < 0)
        return;
    ChartPainter& painter = Painter();
    painter.SetColor(kCrosshair);
    painter.Line(L + static_cast<float>(crossX), T, L + static_cast<float>(crossX), T + H, 1);
}

void ChipsChart::DrawSubChartBand(int band, VC_Control& panel, float left, float top, float width, float height)
{
    if (PaintEmpty(panel))
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const int32_t high = bandMax[static_cast<std::size_t>(band)];
    const int32_t low = bandMin[static_cast<std::size_t>(band)];
    const int half = static_cast<int>(height) / 2;
    const std::array<float, 3> lines { top, top + static_cast<float>(half), top + height };
    // The middle value is worked out in 64 bits, because the distance between two 32-bit extremes
    // may not fit in 32: from -2000000000 to 2000000000 it is 4000000000.
    const std::array<long long, 3> values { high, low + (static_cast<long long>(high) - low) / 2, low };
    for (std::size_t k = 0; k < 3; ++k) {
        painter.SetColor(kGridGrey);
        painter.Line(left, lines[k], left + width, lines[k], 1);
        if (numLabel) {
            const std::string text = StringPrintf("%lld", values[k]);
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(lines[k]) - numLabel->GetHeight() / 2, &text,
                &kEvenColour);
        }
    }

    const float body = 0.375f * window.barWidth;
    const bool positive = m_settings.bands == ChipsChartSettings::Bands::Positive;
    std::vector<ColorVertex> bars;
    const float dateWidth = static_cast<float>(ControlWidth(dateLabel));
    float sinceMark = dateWidth;
    AxisDateLabels dates(painter, dateLabel, left, left + width, static_cast<int>(top + height));
    for (int i = 0; i < window.visibleCount; ++i) {
        const int index = window.RowOf(i);
        if (!SlotShown(i) || !m_rows.Has(index))
            continue;
        const ChipsRow& row = m_rows.At(index);
        const float x = left + window.Centre(i);
        const long long v = row.bands[static_cast<std::size_t>(band)];
        // When all values are equal there is no scale to divide by, so no bars are drawn, though
        // the month marks below still are. Otherwise positive bands grow from the bottom: with low
        // 100, high 500 and a height of 80, a value of 300 gives 200 * 80 / 400 = 40.
        if (high != low && positive) {
            const long long h = (v - low) * static_cast<long long>(height) / (static_cast<long long>(high) - low);
            if (h > 0)
                AppendBox(bars, x - body, top + height - static_cast<float>(h), x + body, top + height, kPositiveBar);
        } else if (high != low) {
            // Signed bars grow from the middle line, rises scaled by high and falls by low, whose
            // sign cancels the value's. With half at 40 and limits of 400 and -400, 100 rises 10
            // pixels and -200 drops 20. This needs bandMax and bandMin to take in each shown row,
            // so that the divisor isn't zero. A bar under one pixel is left out.
            const float middle = top + static_cast<float>(half);
            if (v > 0) {
                const long long t = v * half / high;
                if (t > 0)
                    AppendBox(bars, x - body, middle - static_cast<float>(t), x + body, middle, kRiseColour);
            } else if (v < 0) {
                const long long t = v * half / low;
                if (t > 0)
                    AppendBox(bars, x - body, middle, x + body, middle + static_cast<float>(t), kFallColour);
            }
        }
        // Only the lowest band carries the month labels, at least a label's width apart; the others
        // draw a line at every mark.
        if (band == 2)
            sinceMark += window.barWidth;
        // The upper two bands never change sinceMark from its starting width, so the width test
        // holds back none of their marks.
        if (row.axisMark.empty() || sinceMark < dateWidth)
            continue;
        painter.SetColor(kSeparatorGrey);
        painter.Line(x, top, x, top + height, 1);
        if (band == 2) {
            dates.Place(x, row.axisMark);
            sinceMark = 0;
        }
    }
    // Drawn after the loop, so the bars lie over the month lines.
    painter.ColorVertices(bars, kTriangles);
}
