// The K-line tab's indicator sub-panels under the candle chart: volume, index candles, the chips
// panels (foreign, investment trust, dealers, main force, indicator value), breakout boxes,
// equivalent volume, turnover, and the oscillators KD, MACD, RSI, DMI, ATR and BIAS; and the
// full-height volume strip. Every panel maps its values onto its range pair from
// RescaleVisibleRange, draws a grid with labels, then one batch of bars and its line series.
#include "screens/klinetab/AnalyseKUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/IndicatorPresence.h"
#include "shell/IndicatorVariant.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"
#include "ui/KLineChartShapes.h"

#include <cmath>
#include <cstdio>

namespace {

const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kSeparator { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
const ColorF kSingleLine { 232.0f / 255.0f, 245.0f / 255.0f, 137.0f / 255.0f, 1.0f };
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
// The alpha of 0x80 / 255, about one half, lets what lies beneath show through; the two threshold
// bands below use the same alpha.
const ColorF kFullVolume { 0x10 / 255.0f, 0xa9 / 255.0f, 0xcf / 255.0f, 0x80 / 255.0f };
const ColorF kRiseBand { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 0x80 / 255.0f };
const ColorF kFallBand { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 0x80 / 255.0f };

std::string Printf(const char* format, double value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PrintInt(int value)
{
    return std::to_string(value);
}

// x is the bar's centre, while top and bottom are final pixel positions. The box is only added to
// the list; nothing shows until the caller hands the list to the painter.
void AddBar(std::vector<ColorVertex>& list, float x, float width, float top, float bottom, const ColorF& colour)
{
    AppendBox(list, x - width / 2, top, x + width / 2, bottom, colour);
}

} // namespace

// The geometry and shared steps of one sub-panel draw.
struct AnalyseKSubPanel {
    // Begin() fills these members by position, so a member that is added or moved here needs the
    // same change in its return statement.
    AnalyseKUI& tab;
    ChartPainter& painter;
    VC_Control& control;
    VC_Label* numLabel;
    VC_Control* dateLabel;
    // The plot area, without the margin kept for the legend and for half of the top grid label.
    float x, width, plotTop, plotHeight;
    // The index of the bar in slot 0, and how many slots really hold a bar.
    int first, count;
    // The distance in pixels since the last date separator. It starts at a full label width, so
    // the first period start in view may draw its line at once.
    float accumulated;

    // Linear from value to pixel: with plotTop 20, plotHeight 100 and a range of 200 to 100, 150
    // lands at 70. The result is not clamped to the plot. The two bounds must differ, which the
    // callers make sure of before they plot.
    float Y(float v, float top, float bottom) const { return plotTop + (top - v) * plotHeight / (top - bottom); }
    float Centre(int s) const { return x + (static_cast<float>(s) + 0.5f) * tab.slotWidth; }
    // A grid line at the offset below plot top.
    void PlainLine(int offset)
    {
        const float y = plotTop + static_cast<float>(offset);
        painter.SetColor(kGrid);
        painter.Line(x, y, x + width, y, 1.0f);
    }
    // A label centred on the line at the offset below plot top.
    void GridLine(int offset, const std::string& text)
    {
        const float y = plotTop + static_cast<float>(offset);
        PlainLine(offset);
        if (numLabel)
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(y) - numLabel->GetHeight() / 2, &text, nullptr);
    }
    void WhiteGridLine(int offset, const std::string& text)
    {
        const float y = plotTop + static_cast<float>(offset);
        painter.SetColor(kGrid);
        painter.Line(x, y, x + width, y, 1.0f);
        if (numLabel)
            painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(plotTop) - numLabel->GetHeight() / 2 + offset,
                &text, &kWhite);
    }
    // The date separator of the full form: never closer than one date-label width.
    void Separator(const AnalyseKBarRecord& bar, float xs)
    {
        const float dateWidth = dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0.0f;
        // Counts a slot on each call, so it has to be called once per slot from left to right.
        // With slots 10 wide and a date label of 60, a period start within five slots of the last
        // line gets none; it is dropped, not moved to a later bar.
        accumulated += tab.slotWidth;
        if (bar.periodLabel.empty() || accumulated < dateWidth)
            return;
        painter.SetColor(kSeparator);
        painter.Line(xs, plotTop, xs, plotTop + plotHeight, 1.0f);
        accumulated = 0;
    }
    // The short form: every period start, between the 80 and 20 levels of the panel.
    void ShortSeparator(const AnalyseKBarRecord& bar, float xs)
    {
        if (bar.periodLabel.empty())
            return;
        painter.SetColor(kSeparator);
        // One fifth and four fifths of the height are where the RSI panel has its 80 and 20 lines.
        // Unlike Separator it keeps no minimum distance between lines.
        painter.Line(xs, plotTop + std::trunc(plotHeight / 5), xs, plotTop + std::trunc(4 * plotHeight / 5), 1.0f);
    }
    // Grid lines at the plot's top and bottom labelled "%.02f" of the range; true when the range is
    // not empty, so that the panel goes on.
    bool EdgeGrid(float top, float bottom)
    {
        // Both labels are drawn before the range is judged, so an empty range still shows its
        // figures. The caller must stop on false, since the mapping would divide by zero.
        GridLine(0, Printf("%.02f", top));
        GridLine(static_cast<int>(plotHeight), Printf("%.02f", bottom));
        return top != bottom;
    }
    void Strip(const std::vector<PointF>& points, const ColorF& colour)
    {
        if (points.empty())
            return;
        painter.SetColor(colour);
        painter.LineStrip(points, 1.0f);
    }
    const AnalyseKBarRecord& Bar(int s) const { return tab.bars[static_cast<std::size_t>(first + s)]; }
};

namespace {

// Threshold bands above 80 and below 20 of one line (KD and RSI).
struct ThresholdBands {
    // Each strip holds vertices in pairs, one on the indicator's line and one on the level, so the
    // area between the two is filled.
    std::vector<ColorVertex> upper, lower;
    bool started { false };
    // The previous point in pixels, which Cross needs to find where the line went through a level.
    float previousY { 0 }, previousX { 0 };

    void Add(float xs, float value, float yL, float y80, float y20)
    {
        // The first point has no segment leading to it, so it can only open a band and not cross a
        // level.
        if (!started) {
            started = true;
            if (value > 80)
                Pair(upper, xs, yL, y80, kRiseBand);
            if (value < 20)
                Pair(lower, xs, y20, yL, kFallBand);
        } else {
            Cross(upper, xs, yL, y80, value >= 80, kRiseBand, false);
            Cross(lower, xs, yL, y20, value <= 20, kFallBand, true);
        }
        // Stored after both Cross calls, because each of them measures the same segment from the
        // previous point.
        previousX = xs;
        previousY = yL;
    }
    static void Pair(std::vector<ColorVertex>& strip, float xs, float a, float b, const ColorF& colour)
    {
        strip.push_back(ColorVertex::At(xs, a, colour));
        strip.push_back(ColorVertex::At(xs, b, colour));
    }
    void Cross(std::vector<ColorVertex>& strip, float xs, float yL, float level, bool inside, const ColorF& colour,
        bool lowerOrder)
    {
        // In either band the pair names its upper edge first: the line for the band above 80, the
        // level for the band below 20.
        const auto pair = [&] {
            if (lowerOrder)
                Pair(strip, xs, level, yL, colour);
            else
                Pair(strip, xs, yL, level, colour);
        };
        // The product is negative only when the two points lie on opposite sides of the level. A
        // point exactly on the level gives 0 and counts as no crossing.
        const float product = (previousY - level) * (yL - level);
        if (product >= 0) {
            if (inside)
                pair();
            return;
        }
        // Linear interpolation for the x at which the segment meets the level: from (10, 60) to
        // (20, 30) with the level at 40 it is 10 + 10 * 20 / 30, about 16.7. The divisor cannot be
        // 0, as the two points are on opposite sides.
        const float xc = previousX + (xs - previousX) * (level - previousY) / (yL - previousY);
        // Two vertices on the same spot make a pair without height. A band that ends there narrows
        // to a point, and the stretch to the next entry runs between two such pairs along the
        // level, so it fills no area.
        strip.push_back(ColorVertex::At(xc, level, colour));
        strip.push_back(ColorVertex::At(xc, level, colour));
        if (inside)
            pair();
    }
};

} // namespace

// The numbers are those SubPanelLine switches on for the legend text, so a new function needs a
// case in both places. Function 12 has a panel but no text of its own, and an unknown number draws
// nothing.
void AnalyseKUI::DrawSubPanelOf(int function, VC_Control& panel)
{
    switch (function) {
    case 0:
        DrawVolumePanel(panel);
        break;
    case 1:
        DrawIndexCandlePanel(panel);
        break;
    case 2:
        DrawKdPanel(panel);
        break;
    case 3:
        DrawMacdPanel(panel);
        break;
    case 4:
        DrawRsiPanel(panel);
        break;
    case 5:
        DrawDmiPanel(panel);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
        DrawChipPanel(panel, function);
        break;
    case 10:
    case 11:
    case 15:
        DrawSingleLinePanel(panel, function);
        break;
    case 12:
        DrawBreakoutPanel(panel);
        break;
    case 14:
        DrawEquivalentPanel(panel);
        break;
    default:
        break;
    }
}

namespace {

AnalyseKSubPanel Begin(AnalyseKUI& tab, ChartPainter& painter, VC_Control& panel, VC_Label* numLabel,
    VC_Control* dateLabel, const VC_HTMLViewer* legend, bool withMargin)
{
    painter.ClipOff();
    // Half a label's height is added to the legend's because the top grid label is centred on the
    // plot's first line and would otherwise run into the legend. A legend of 24 and a label of 14
    // give 31, so a panel at 400 of height 200 has its plot at 431 with a height of 169.
    const int margin = withMargin ? (legend ? legend->GetHeight() : 0) + (numLabel ? numLabel->GetHeight() / 2 : 0) : 0;
    const int n = static_cast<int>(tab.bars.size());
    const int first = tab.FirstVisibleBar();
    // The count is cut to the bars that exist: 50 bars with the first visible one at 45 give 5,
    // even if the window has room for 60. It never falls below 0, so the drawing loops need no
    // range check of their own.
    return { tab, painter, panel, numLabel, dateLabel, static_cast<float>(panel.GetLeft()),
        static_cast<float>(panel.GetWidth()), static_cast<float>(panel.GetTop() + margin),
        static_cast<float>(panel.GetHeight() - margin), first, std::max(0, std::min(tab.visibleCount, n - first)),
        dateLabel ? static_cast<float>(dateLabel->GetWidth()) : 0.0f };
}

} // namespace

void AnalyseKUI::DrawVolumePanel(VC_Control& panel)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    // The lower limit of 1 keeps the division in Y valid when nothing in view was traded.
    const float top = static_cast<float>(std::max(1, volumeTop));
    // Lines at the top, the half and zero, each figure cut to a whole number: a top of 1001 is
    // labelled from 1001, 500 and 0.
    for (int i = 0; i < 3; ++i)
        p.GridLine(static_cast<int>(static_cast<float>(i) * p.plotHeight * 0.5f),
            AxisAmountText(static_cast<double>(static_cast<int>(top - top * static_cast<float>(i) * 0.5f))));
    std::vector<ColorVertex> batch;
    std::array<std::vector<PointF>, 6> lines;
    const bool shortOn = IsSwitchOn(ShortCheck), longOn = IsSwitchOn(LongCheck);
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const int b = p.first + s;
        const float xs = p.Centre(s);
        // A volume counted in shares is divided by 1000 before it goes on the axis, so 2500 shares
        // plot as 2.5.
        const float v = bar.volumeInShares ? static_cast<float>(bar.volume) / 1000.0f : static_cast<float>(bar.volume);
        ColorF colour = kWhite;
        // The colour compares closes, not volumes. The bar before is taken from the whole series,
        // so the first visible bar is coloured properly too; only the series' very first bar has
        // nothing to compare with and stays white.
        if (b > 0) {
            const float previous = bars[static_cast<std::size_t>(b - 1)].close;
            colour = bar.close > previous ? kRise : bar.close < previous ? kFall : kWhite;
        }
        AddBar(batch, xs, 0.75f * slotWidth, p.Y(v, top, 0), p.plotTop + p.plotHeight, colour);
        p.Separator(bar, xs);
        for (std::size_t k = 0; k < 6; ++k) {
            // The first three averages follow the short switch and the last three the long one, as
            // in the info line. An average of 0 is one the bar does not have yet, so its line
            // starts later.
            if ((k < 3 ? shortOn : longOn) && bar.volumeMa[k] > 0)
                lines[k].push_back({ xs, p.Y(bar.volumeMa[k], top, 0) });
        }
    }
    // Grid lines and separators are drawn during the loop while the bars are only collected.
    // Drawing the batch here puts the bars over the separators, and the averages after it go over
    // the bars.
    p.painter.ColorVertices(batch, 4);
    for (std::size_t k = 0; k < 6; ++k)
        p.Strip(lines[k], PaletteEntry(static_cast<int>(k)));
}

// Drawn from outside DrawSubPanelOf, so it checks for an empty series itself. It has no legend,
// hence no margin: the bars use the panel's full height, in one colour, on the same volumeTop
// scale as the volume panel.
void AnalyseKUI::DrawFullVolumePanel(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    AnalyseKSubPanel p = Begin(*this, Painter(), *panel, numLabel, dateLabel, nullptr, false);
    const float top = static_cast<float>(std::max(1, volumeTop));
    std::vector<ColorVertex> batch;
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float xs = p.Centre(s);
        const float v = bar.volumeInShares ? static_cast<float>(bar.volume) / 1000.0f : static_cast<float>(bar.volume);
        AddBar(batch, xs, 0.75f * slotWidth, p.Y(v, top, 0), p.plotTop + p.plotHeight, kFullVolume);
        p.Separator(bar, xs);
    }
    p.painter.ColorVertices(batch, 4);
}

void AnalyseKUI::DrawChipPanel(VC_Control& panel, int function)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    const KRange<int> range = function == 6 ? foreignRange : function == 7 ? investmentRange
        : function == 8 ? dealerRange : function == 9 ? mainforceRange : indicatorValueRange;
    p.GridLine(0, PrintInt(range.top));
    p.GridLine(static_cast<int>(p.plotHeight), PrintInt(range.bottom));
    // Without a spread there is no scale to place a zero line or bars on; the two edge labels are
    // all that shows.
    if (range.top == range.bottom)
        return;
    const float top = static_cast<float>(range.top), bottom = static_cast<float>(range.bottom);
    // z is the height above the zero line and d the depth below it, and together they make
    // plotHeight. A range of 300 to -100 on 200 pixels gives z = 150 and d = 50.
    const float z = top * p.plotHeight / (top - bottom);
    const float d = -bottom * p.plotHeight / (top - bottom);
    p.GridLine(static_cast<int>(z), "0");
    std::vector<ColorVertex> batch;
    std::vector<PointF> hedging;
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float xs = p.Centre(s);
        // The same fields by function as in SubPanelLine; the figure in the legend and the bar
        // agree only while the two selections do.
        const int value = function == 6 ? bar.chips[2] : function == 7 ? bar.chips[3]
            : function == 8 ? bar.chips[4] : function == 9 ? bar.chips[1] : bar.screenValue3;
        const float v = static_cast<float>(value);
        if (v > 0) {
            // Whole pixels, measured up from the zero line: with top 300 and z = 150 a value of
            // 100 is 50 high and runs from 100 to 150 below plotTop. A value worth less than one
            // pixel gets no bar.
            const int h = static_cast<int>(v * z / top);
            const float barTop = p.plotTop + std::trunc(z - static_cast<float>(h));
            if (h != 0)
                AddBar(batch, xs, 0.75f * slotWidth, barTop, barTop + static_cast<float>(h), kRise);
        } else if (v < 0) {
            // The value and the bottom are both negative, so the height comes out positive: -50
            // with a bottom of -100 and d = 50 gives 25, drawn downwards from the zero line.
            const int h = static_cast<int>(v * d / bottom);
            const float barTop = p.plotTop + std::trunc(z);
            if (h != 0)
                AddBar(batch, xs, 0.75f * slotWidth, barTop, barTop + static_cast<float>(h), kFall);
        }
        p.Separator(bar, xs);
        // A day without its figures (still trading) ends the hedging line at the day before.
        if (function == 8 && bar.hasChips)
            hedging.push_back({ xs, p.Y(static_cast<float>(bar.chips[5]), top, bottom) });
    }
    p.painter.ColorVertices(batch, 4);
    p.Strip(hedging, PaletteEntry(28));
}

void AnalyseKUI::DrawIndexCandlePanel(VC_Control& panel)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    const float top = static_cast<float>(indexRange.top), bottom = static_cast<float>(indexRange.bottom);
    // No index figure in view: the grid stands without a scale.
    const bool scaled = indexRange.top != 0 || indexRange.bottom != 0;
    for (int i = 0; i < 3; ++i) {
        const int offset = static_cast<int>(static_cast<float>(i) * p.plotHeight * 0.5f);
        if (scaled)
            p.GridLine(offset, PrintInt(static_cast<int>(top - static_cast<float>(i) * (top - bottom) * 0.5f)));
        else
            p.PlainLine(offset);
    }
    // This also ends the unscaled case, where both bounds are 0, after its bare grid lines have
    // been drawn.
    if (indexRange.top == indexRange.bottom)
        return;
    std::vector<ColorVertex> batch;
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float xs = p.Centre(s);
        const float o = bar.indexOpen, h = bar.indexHigh, l = bar.indexLow, k = bar.indexClose;
        // A bar without the index's row has no candle (not one at 0, far under the panel).
        if (k <= 0 || h <= 0 || l <= 0)
            continue;
        // With an open of 0 the body runs from the close down to the low, and as the close is
        // above 0 the candle takes the rise colour. With an open, a close above the high is drawn
        // at the high, so the body does not stick out over its wick.
        const float a = o > 0 ? p.Y(o, top, bottom) : p.Y(l, top, bottom);
        const float c = o > 0 && k > h ? p.Y(h, top, bottom) : p.Y(k, top, bottom);
        const ColorF colour = k > o ? kRise : o > k ? kFall : kWhite;
        const float bodyTop = k > o ? c : a;
        float bodyHeight = std::fabs(a - c);
        // Open and close at the same height still leave a line one pixel thick.
        if (!(bodyHeight > 0))
            bodyHeight = 1.0f;
        AddBar(batch, xs, 0.75f * slotWidth, bodyTop, bodyTop + bodyHeight, colour);
        AddBar(batch, xs, 1.0f, p.Y(h, top, bottom), p.Y(l, top, bottom), colour);
    }
    p.painter.ColorVertices(batch, 4);
}

void AnalyseKUI::DrawSingleLinePanel(VC_Control& panel, int function)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    if (dateLabel)
        dateLabel->SetTop(panel.GetTop() + panel.GetHeight());
    float top = 0, bottom = 0;
    if (function == 10) {
        top = atrRange.top;
        bottom = atrRange.bottom;
    } else if (function == 11) {
        top = biasRange.top;
        bottom = biasRange.bottom;
    } else {
        top = static_cast<float>(turnoverRange.top);
        bottom = static_cast<float>(turnoverRange.bottom);
    }
    const int offsets[3] = { 0, static_cast<int>(p.plotHeight / 2), static_cast<int>(p.plotHeight) };
    for (int i = 0; i < 3; ++i) {
        const float value = top - static_cast<float>(i) * (top - bottom) * 0.5f;
        // ATR keeps its fraction, while bias and turnover labels are cut to whole numbers: a
        // middle line at 2.5 is passed on as 2. The lines themselves stay at the exact top, middle
        // and bottom.
        const std::string text = function == 10 ? GetString(9, static_cast<double>(value))
                                                : GetString(function == 11 ? 10 : 16, static_cast<int>(value));
        p.WhiteGridLine(offsets[i], text);
    }
    // Written as a negation so that a bound that is not a number stops here as well, besides an
    // empty range.
    if (!(top > bottom))
        return;
    std::vector<PointF> line;
    const float chartWidth = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : p.width;
    for (int s = 0; s < p.count; ++s) {
        const int b = p.first + s;
        const float c = (static_cast<float>(s) + 0.5f) * slotWidth;
        // The series' first bar is left out, and so is a slot that begins more than half a pixel
        // past the chart's right edge. The centre is measured from the chart's left here, without
        // the panel's x.
        if (b < 1 || c - slotWidth / 2 > chartWidth + 0.5f)
            continue;
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float value = function == 10 ? bar.atr14 : function == 11 ? bar.bias20 : bar.turnoverRate;
        // A bias before the close average it is measured against is no figure: the line starts later.
        if (function != 11 || HasBias(bar, IndicatorVariant::KLineTab().biasPeriod))
            line.push_back({ p.Centre(s), p.Y(value, top, bottom) });
        // Runs for bars without a bias figure too, so the date lines do not depend on where the
        // curve starts.
        p.Separator(bar, p.Centre(s));
    }
    p.Strip(line, function == 11 ? PaletteEntry(32) : kSingleLine);
}

void AnalyseKUI::DrawBreakoutPanel(VC_Control& panel)
{
    // The boxes use the candle chart's own price range, so their scale follows the chart. An empty
    // range returns before Begin(), and then not even a grid is drawn.
    const float top = priceTop, bottom = priceBottom;
    if (!(top - bottom > 0))
        return;
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    if (dateLabel)
        dateLabel->SetTop(panel.GetTop() + panel.GetHeight());
    const int offsets[3] = { 0, static_cast<int>(p.plotHeight / 2), static_cast<int>(p.plotHeight) };
    for (int i = 0; i < 3; ++i)
        p.WhiteGridLine(offsets[i], GetString(10, static_cast<int>(top - static_cast<float>(i) * (top - bottom) * 0.5f)));
    std::vector<ColorVertex> batch;
    const float chartWidth = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : p.width;
    // Takes the two prices in either order, and gives equal ones a box one pixel high so that an
    // unchanged close remains visible.
    const auto box = [&](float xs, float a, float b, const ColorF& colour) {
        const float y1 = p.Y(a, top, bottom), y2 = p.Y(b, top, bottom);
        const float boxTop = std::min(y1, y2);
        float h = std::fabs(y1 - y2);
        if (!(h > 0))
            h = 1.0f;
        AddBar(batch, xs, 0.75f * slotWidth, boxTop, boxTop + h, colour);
    };
    for (int s = 0; s < p.count; ++s) {
        const int b = p.first + s;
        const float c = (static_cast<float>(s) + 0.5f) * slotWidth;
        if (b < 1 || c - slotWidth / 2 > chartWidth + 0.5f)
            continue;
        const AnalyseKBarRecord& bar = p.Bar(s);
        const AnalyseKBarRecord& before = bars[static_cast<std::size_t>(b - 1)];
        const float xs = p.Centre(s);
        // Each box spans the step from the previous close to this one, coloured by the bar's trend
        // and not by the direction of the step.
        box(xs, before.close, bar.close, bar.trend >= 1 ? kRise : bar.trend < 0 ? kFall : kWhite);
        if (b >= 2) {
            const AnalyseKBarRecord& older = bars[static_cast<std::size_t>(b - 2)];
            // A turn counts when the trend changes sign and the close passes the one two bars
            // back. Closes of 100, 95 and 103 with the trend going from below to above 0 give a
            // rise box from 95 to 103, then a fall box over its part from 95 to 100, which shows
            // the old move that was taken back.
            const bool reversed = (bar.trend > 0 && before.trend < 0 && bar.close > older.close)
                || (bar.trend < 0 && before.trend > 0 && bar.close < older.close);
            if (reversed)
                box(xs, before.close, older.close, before.trend < 1 ? kFall : kRise);
        }
        p.Separator(bar, xs);
    }
    p.painter.ColorVertices(batch, 4);
}

void AnalyseKUI::DrawEquivalentPanel(VC_Control& panel)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    // Two scales share the plot: the bars run against E, which the grid labels show, and the
    // percentage line against R, which has no labels.
    const float E = static_cast<float>(equivalentTop);
    const float R = static_cast<float>(equivalentRateTop);
    for (int i = 0; i < 3; ++i)
        p.GridLine(static_cast<int>(static_cast<float>(i) * p.plotHeight * 0.5f),
            PrintInt(static_cast<int>(E - E * static_cast<float>(i) * 0.5f)));
    // Nothing in view has an equivalent volume: no bars at undefined places.
    if (!(E > 0))
        return;
    std::vector<ColorVertex> batch;
    std::vector<PointF> ratio;
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float xs = p.Centre(s);
        if (bar.screenValue4 > 0 && bar.volume > 0 && R > 0) {
            // The equivalent volume as a percentage of the bar's volume: 30 of 120 is 25, halfway
            // up when R is 50. A bar lacking either figure adds no point, and the line joins its
            // neighbours directly.
            const float r = static_cast<float>(bar.screenValue4) * 100.0f / static_cast<float>(bar.volume);
            ratio.push_back({ xs, p.plotTop + (R - r) * p.plotHeight / R });
        }
        AddBar(batch, xs, 0.75f * slotWidth, p.Y(static_cast<float>(bar.screenValue4), E, 0), p.plotTop + p.plotHeight, kWhite);
    }
    p.painter.ColorVertices(batch, 4);
    p.Strip(ratio, PaletteEntry(32));
}

namespace {

// KD and RSI: grid lines at 80, 50 and 20, bands beyond 80 and 20, then the lines.
struct ThresholdSeries {
    // Plain function pointers, so the lambdas given for them must not capture anything.
    float (*value)(const AnalyseKBarRecord&);
    // Whether the bar holds the figure yet: the start of a series has none.
    bool (*has)(const AnalyseKBarRecord&);
    ColorF colour;
};

void DrawThresholdPanel(AnalyseKSubPanel& p, KRange<float> range, const std::vector<ThresholdSeries>& series)
{
    const float top = range.top, bottom = range.bottom;
    // Offsets of the two levels below plotTop, by the same mapping as the values: a range of 100
    // to 0 on 200 pixels puts them at 40 and 160. The range must have its top above its bottom.
    const float y80 = (1 - (80 - bottom) / (top - bottom)) * p.plotHeight;
    const float y20 = (1 - (20 - bottom) / (top - bottom)) * p.plotHeight;
    // KD's J runs past the fixed range: it is cut at the panel's border.
    const PanelClip clip(p.painter, p.x, p.plotTop, p.width, p.plotHeight);
    // Each series has its own band state, as crossings are found between neighbouring points of
    // one line.
    std::vector<ThresholdBands> bands(series.size());
    std::vector<std::vector<PointF>> lines(series.size());
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float xs = p.Centre(s);
        for (std::size_t k = 0; k < series.size(); ++k) {
            if (!series[k].has(bar))
                continue;
            const float v = series[k].value(bar);
            const float yL = (top - v) * p.plotHeight / (top - bottom);
            bands[k].Add(xs, v, p.plotTop + yL, p.plotTop + y80, p.plotTop + y20);
            lines[k].push_back({ xs, p.plotTop + yL });
        }
        p.ShortSeparator(bar, xs);
    }
    // The shading of all series comes first and the lines last, so that no band covers a line.
    for (const ThresholdBands& band : bands) {
        if (!band.upper.empty())
            p.painter.ColorVertices(band.upper, 5);
    }
    for (const ThresholdBands& band : bands) {
        if (!band.lower.empty())
            p.painter.ColorVertices(band.lower, 5);
    }
    for (std::size_t k = 0; k < series.size(); ++k)
        p.Strip(lines[k], series[k].colour);
}

// The has member wants a function that takes an AnalyseKBarRecord. HasStochastic takes the base
// record, and a pointer to it does not convert, hence this wrapper.
bool HasKd(const AnalyseKBarRecord& b)
{
    return HasStochastic(b);
}

} // namespace

void AnalyseKUI::DrawKdPanel(VC_Control& panel)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    // The quarters of the height are labelled 110 - 30 * i, which is 80, 50 and 20. They match the
    // bands and lines only while kdRange runs from 110 to -10; a change of that range has to
    // change this loop as well.
    for (int i = 1; i <= 3; ++i)
        p.GridLine(static_cast<int>(static_cast<float>(i) * p.plotHeight / 4), Printf("%.02f", 110.0 - 30.0 * i));
    // J can leave the range: K = 90 and D = 60 give 3 * 90 - 2 * 60 = 150, which the panel's clip
    // cuts off.
    DrawThresholdPanel(p, kdRange,
        { { [](const AnalyseKBarRecord& b) { return b.kValue; }, HasKd, PaletteEntry(17) },
            { [](const AnalyseKBarRecord& b) { return b.dValue; }, HasKd, PaletteEntry(18) },
            { [](const AnalyseKBarRecord& b) { return 3 * b.kValue - 2 * b.dValue; }, HasKd, PaletteEntry(19) } });
}

void AnalyseKUI::DrawRsiPanel(VC_Control& panel)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    // One fifth, one half and four fifths stand for 80, 50 and 20 only while rsiRange runs from
    // 100 to 0, because the positions are fixed here and not worked out from the range.
    p.GridLine(static_cast<int>(p.plotHeight / 5), "80.00");
    p.GridLine(static_cast<int>(4 * p.plotHeight / 5), "20.00");
    p.GridLine(static_cast<int>(p.plotHeight / 2), "50.00");
    DrawThresholdPanel(p, rsiRange,
        { { [](const AnalyseKBarRecord& b) { return b.rsiShort[0]; },
              [](const AnalyseKBarRecord& b) { return HasRsi(b.rsiShort); }, PaletteEntry(23) },
            { [](const AnalyseKBarRecord& b) { return b.rsiLong[0]; },
                [](const AnalyseKBarRecord& b) { return HasRsi(b.rsiLong); }, PaletteEntry(24) } });
}

void AnalyseKUI::DrawMacdPanel(VC_Control& panel)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    const float top = macdRange.top, bottom = macdRange.bottom;
    if (!p.EdgeGrid(top, bottom))
        return;
    // The zero line's offset and the depth below it, as in the chip panel: a range of 2 to -1 on
    // 150 pixels gives z = 100 and d = 50, so a histogram of 1 is a bar of 50 pixels ending at the
    // zero line.
    const float z = top * p.plotHeight / (top - bottom);
    const float d = (0 - bottom) * p.plotHeight / (top - bottom);
    p.GridLine(static_cast<int>(z), "0");
    std::vector<ColorVertex> batch;
    std::vector<PointF> signal, dif;
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float xs = p.Centre(s);
        const float v = bar.macdHistogram;
        if (v > 0) {
            const int h = static_cast<int>(v * z / top);
            if (h > 0)
                AddBar(batch, xs, 0.75f * slotWidth, p.plotTop + std::trunc(z - static_cast<float>(h)),
                    p.plotTop + std::trunc(z - static_cast<float>(h)) + static_cast<float>(h), kRise);
        } else if (v < 0) {
            const int h = static_cast<int>(v * d / bottom);
            if (h > 0)
                AddBar(batch, xs, 0.75f * slotWidth, p.plotTop + std::trunc(z), p.plotTop + std::trunc(z) + static_cast<float>(h), kFall);
        }
        // The same place as Y would give, written with z: with top 2 and z = 100 a signal of 1
        // lies at 50. The second line is the signal plus the histogram, the sum the legend prints
        // first.
        signal.push_back({ xs, p.plotTop + (1 - bar.macdSignal / top) * z });
        dif.push_back({ xs, p.plotTop + (1 - (bar.macdSignal + bar.macdHistogram) / top) * z });
        p.Separator(bar, xs);
    }
    p.painter.ColorVertices(batch, 4);
    p.Strip(signal, PaletteEntry(21));
    p.Strip(dif, PaletteEntry(20));
}

void AnalyseKUI::DrawDmiPanel(VC_Control& panel)
{
    AnalyseKSubPanel p = Begin(*this, Painter(), panel, numLabel, dateLabel, subDescriptionViewers[1], true);
    const float top = dmiRange.top, bottom = dmiRange.bottom;
    // Only positive values make the range: none visible leaves the bound lines without figures.
    if (!(top > 0)) {
        p.PlainLine(0);
        p.PlainLine(static_cast<int>(p.plotHeight));
        return;
    }
    if (!p.EdgeGrid(top, bottom))
        return;
    p.GridLine(static_cast<int>(p.plotHeight / 2), Printf("%.02f", bottom + (top - bottom) * 0.5));
    std::array<std::vector<PointF>, 3> lines;
    for (int s = 0; s < p.count; ++s) {
        const AnalyseKBarRecord& bar = p.Bar(s);
        const float xs = p.Centre(s);
        // A bar with none of the three figures above 0 is skipped; otherwise all three lines get a
        // point, so they cover the same bars and a single 0 among them is still drawn.
        if (bar.plusDi > 0 || bar.minusDi > 0 || bar.adx > 0) {
            lines[0].push_back({ xs, p.Y(bar.plusDi, top, bottom) });
            lines[1].push_back({ xs, p.Y(bar.minusDi, top, bottom) });
            lines[2].push_back({ xs, p.Y(bar.adx, top, bottom) });
        }
        p.Separator(bar, xs);
    }
    for (std::size_t k = 0; k < 3; ++k)
        p.Strip(lines[k], PaletteEntry(25 + static_cast<int>(k)));
}
