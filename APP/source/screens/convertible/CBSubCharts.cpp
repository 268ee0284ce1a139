/*
 * Paints three kinds of sub-chart over the visible window of bars: the bond's candles with their
 * average lines and extreme marks, its volume, and blue bars for a value the caller picks. Each
 * drawer labels its grid lines, gathers its rectangles in one list while walking the window's
 * slots, and hands that list to the painter in a single call. Slot i stands for record
 * window.first + i, and TakesPart is asked before that record is read. Scales and tops come from
 * the caller, and nothing is kept between calls.
 */
#include "screens/convertible/CBSubCharts.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>

namespace cbchart {

namespace {

constexpr int kPriceText = 9;
constexpr int kIntegerText = 10;
constexpr float kBodyShare = 0.75f;
constexpr float kLineWidth = 1.0f;
constexpr unsigned kTriangles = 4;
// Tolerance for rounded positions: MarkTop accepts a mark that overshoots the band by up to this
// much, and DrawBondCandles passes it to TakesPart in both of its loops, so candles and marks pick
// from the same bars.
constexpr float kSlack = 0.5f;
constexpr ColorF kHighFrame { 1.0f, 0.0f, 0.0f, 1.0f };
constexpr ColorF kLowFrame { 0.0f, 1.0f, 0.0f, 1.0f };
constexpr ColorVertex kBlue { 0, 0, 17, 169, 209, 255 };
// Palette entries of the bond's average lines (texts 7001 to 7003).
constexpr int kBondAverageLines[] = { 0, 1, 2 };

float SlotX(const induction::SubPanelArea& area, int slot)
{
    return area.left + area.window.Centre(slot);
}

void DrawRects(ChartPainter& painter, const std::vector<ColorVertex>& rects)
{
    if (!rects.empty())
        painter.ColorVertices(rects, kTriangles);
}

// Equal prices give the level colour. Candles pass the bar's own open as other, volume bars the
// close of the bar before, so one bar can rise in one chart and fall in the other.
ColorVertex Coloured(float close, float other)
{
    return close > other ? induction::RiseVertex(0, 0) : close < other ? induction::FallVertex(0, 0) : induction::LevelVertex(0, 0);
}

} // namespace

// With a band from 0 to 100 and a mark 12 high, a high at y 5 first gives -7, so the mark goes
// below the price to 5; a low at y 95 would end at 107, so it moves up to 83.
float MarkTop(float priceY, bool high, float markHeight, float bandTop, float bandHeight)
{
    const float bandBottom = bandTop + bandHeight;
    float top = high ? priceY - markHeight : priceY;
    // An extreme that stands a rounding past the room the axis leaves for its mark keeps the mark
    // on its own side: turned over, the mark would stand on its candle.
    if (top < bandTop - kSlack)
        top = priceY;
    if (top + markHeight > bandBottom + kSlack)
        top = priceY - markHeight;
    // A band lower than the mark keeps its top.
    return std::max(bandTop, std::min(top, bandBottom - markHeight));
}

void DrawBondCandles(const induction::SubPanelArea& area, const std::vector<CBBarRecord>& bars,
    const BondPriceScale& scale, VC_Label* markLabel)
{
    // A flat or reversed scale leaves nothing to divide by in the price mapping; written as a
    // negated test, it also turns away a NaN.
    if (!(scale.top - scale.bottom > 0))
        return;
    // The axis leaves a mark's height free above the highest high and below the lowest low, so the
    // marks stand there and never over the candles.
    const float markHeight = markLabel ? static_cast<float>(markLabel->GetHeight()) : 0.0f;
    // Solves for the price span that is exactly one mark high on the widened axis. With height
    // 100, mark 10 and prices 100 to 120, room is 10 * 20 / 80 = 2.5, so the axis runs from 97.5
    // to 122.5 at 4 pixels a unit and the room is 10 pixels. The height test keeps the divisor
    // positive and drops the room in a panel too low for it.
    const float room = area.height > 3 * markHeight ? markHeight * (scale.top - scale.bottom) / (area.height - 2 * markHeight) : 0.0f;
    const float axisTop = scale.top + room;
    const float range = scale.top - scale.bottom + 2 * room;
    for (int k = 0; k < 3; ++k)
        induction::PanelGridLine(area, static_cast<float>(k) * area.height * 0.5f,
            StringPrintf("%d", static_cast<int>(axisTop - static_cast<float>(k) * range * 0.5f)));
    const auto y = [&](float price) { return area.top + (axisTop - price) * area.height / range; };
    const float body = area.window.barWidth * kBodyShare;
    std::vector<ColorVertex> rects;
    std::array<std::vector<PointF>, 3> averages;
    for (int i = 0; i < area.window.visibleBars; ++i) {
        if (!area.window.TakesPart(i, bars.size(), kSlack))
            continue;
        const CBBarRecord& bar = bars[static_cast<std::size_t>(area.window.first + i)];
        const float x = SlotX(area, i);
        if (bar.bondClose > 0) {
            const ColorVertex colour = Coloured(bar.bondClose, bar.bondOpen);
            const float openY = y(bar.bondOpen);
            const float closeY = y(bar.bondClose);
            // A bar that closes at its open would have a body of no height; one pixel keeps it
            // visible.
            const float height = std::max(std::fabs(openY - closeY), 1.0f);
            induction::AppendRect(rects, x - body / 2, std::min(openY, closeY), body, height, colour);
            induction::AppendRect(rects, x - 0.5f, y(bar.bondHigh), 1.0f, y(bar.bondLow) - y(bar.bondHigh), colour);
        }
        // Averages are gathered apart from the candle, so a bar without a bond close can still
        // carry a line point. A value of zero or less adds no point, and the strip then joins its
        // neighbours directly.
        for (std::size_t n = 0; n < averages.size(); ++n) {
            if (bar.bondMa[n] > 0)
                averages[n].push_back({ x, y(bar.bondMa[n]) });
        }
    }
    DrawRects(area.painter, rects);
    for (std::size_t n = 0; n < averages.size(); ++n) {
        if (averages[n].empty())
            continue;
        area.painter.SetColor(ChartPalette[static_cast<std::size_t>(kBondAverageLines[n])]);
        area.painter.LineStrip(averages[n], kLineWidth);
    }
    if (!markLabel)
        return;
    // The marks go over the candles and lines, never under them.
    for (int i = 0; i < area.window.visibleBars; ++i) {
        // The scale's indexes are slots of the window, not positions in bars. When one slot is
        // both extremes, it gets the high mark alone.
        const bool high = i == scale.highestIndex;
        if ((!high && i != scale.lowestIndex) || !area.window.TakesPart(i, bars.size(), kSlack))
            continue;
        const CBBarRecord& bar = bars[static_cast<std::size_t>(area.window.first + i)];
        const float x = SlotX(area, i);
        const float value = high ? bar.bondHigh : bar.bondLow;
        const std::string text = GetString(kPriceText, static_cast<double>(value));
        const int width = markLabel->GetWidth();
        const int height = markLabel->GetHeight();
        // Centred on the bar, kept inside the panel at its edges.
        const float half = static_cast<float>(width) / 2;
        const float centre = std::max(area.left + half, std::min(x, area.left + area.width - half));
        const float left = std::trunc(centre - half);
        const float top = std::trunc(MarkTop(y(value), high, static_cast<float>(height), area.top, area.height));
        area.painter.Stamp(*markLabel, static_cast<int>(left), static_cast<int>(top), &text, nullptr);
        area.painter.SetColor(high ? kHighFrame : kLowFrame);
        area.painter.Outline(left, top, static_cast<float>(width), static_cast<float>(height));
    }
}

void DrawBondVolume(const induction::SubPanelArea& area, const std::vector<CBBarRecord>& bars, int volumeTop)
{
    // The axis is drawn before the test for an empty top, so a window without volume still shows
    // its lines, labelled 0.
    for (int k = 0; k < 3; ++k)
        induction::PanelGridLine(area, static_cast<float>(k) * area.height * 0.5f,
            StringPrintf("%d", static_cast<int>(static_cast<float>(volumeTop) - static_cast<float>(k) * volumeTop * 0.5f)));
    if (volumeTop <= 0)
        return;
    const float body = area.window.barWidth * kBodyShare;
    std::vector<ColorVertex> rects;
    for (int i = 0; i < area.window.visibleBars; ++i) {
        if (!area.window.TakesPart(i, bars.size()))
            continue;
        const std::size_t index = static_cast<std::size_t>(area.window.first + i);
        const CBBarRecord& bar = bars[index];
        // The comparison reaches back to the record before, even when that bar lies outside the
        // window; the very first record has none and takes the level colour.
        const ColorVertex colour = index > 0 ? Coloured(bar.bondClose, bars[index - 1].bondClose) : induction::LevelVertex(0, 0);
        // With a top of 1000, a volume of 250 and a height of 80, the bar starts 750 * 80 / 1000 =
        // 60 below the panel's top and is 20 high.
        const float top = area.top + static_cast<float>(volumeTop - bar.bondVolume) * area.height / static_cast<float>(volumeTop);
        induction::AppendRect(rects, SlotX(area, i) - body / 2, top, body, area.top + area.height - top, colour);
    }
    DrawRects(area.painter, rects);
}

void DrawUnsignedBars(const induction::SubPanelArea& area, const std::function<int32_t(const KBarRecord&)>& value,
    int top)
{
    induction::PanelGridLine(area, 0, StringPrintf("%d", top));
    induction::PanelGridLine(area, area.height, StringPrintf("%d", 0));
    if (top == 0)
        return;
    // Integer division: a top of 7 labels the middle 3.
    induction::PanelGridLine(area, area.height / 2, GetString(kIntegerText, top / 2));
    const float body = area.window.barWidth * kBodyShare;
    std::vector<ColorVertex> rects;
    for (int i = 0; i < area.window.visibleBars; ++i) {
        if (!area.window.TakesPart(i, area.bars.size()))
            continue;
        const KBarRecord& bar = area.bars[static_cast<std::size_t>(area.window.first + i)];
        // Heights are cut to whole pixels: 30 of 200 on a height of 75 gives 11.25, drawn as 11. A
        // value that comes to less than one pixel draws nothing.
        const float h = std::trunc(static_cast<float>(value(bar)) * area.height / static_cast<float>(top));
        if (h > 0)
            induction::AppendRect(rects, SlotX(area, i) - body / 2, area.top + std::trunc(area.height - h), body, h, kBlue);
    }
    DrawRects(area.painter, rects);
}

} // namespace cbchart
