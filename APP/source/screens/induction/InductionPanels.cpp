/*
 * Draws each indicator of an induction chart as a sub-panel into a SubPanelArea. A drawer usually
 * stamps grid lines with their labels first, stops if the range has no width, then walks the
 * window's slots once, gathering rectangles, points and fills. Month separators go out during that
 * walk and the gathered shapes after it, so bars and lines lie over the separators, and curves
 * over their fills. The ranges come from the caller and are mapped as given, so they must cover
 * the values in view. Shared state is the number label, which RSI moves and bias recolours for
 * later stamps, and the area's list of cell labels.
 */
#include "screens/induction/InductionPanels.h"

#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/induction/InductionFields.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/BandFill.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace induction {

namespace {

// These ids go to GetString together with the number to show: 9 and 58 are called with a double,
// 10 with an int.
constexpr int kPriceText = 9;
constexpr int kIntegerText = 10;
constexpr int kHundredThousandsText = 58;
constexpr float kLineWidth = 1.0f;
// The modes handed to ColorVertices: separate triangles for what AppendRect builds, a strip for
// the outlines that BandFill returns.
constexpr unsigned kTriangles = 4;
constexpr unsigned kTriangleStrip = 5;
// The part of a slot a column fills. A slot 8 pixels wide gets a 6-pixel body, set from x - 3 to x
// + 3 around the slot's centre.
constexpr float kBodyShare = 0.75f;
// Palette entries of the indicator lines.
constexpr int kKLine = 17;
constexpr int kDLine = 18;
constexpr int kJLine = 19;
constexpr int kDifLine = 20;
constexpr int kSignalLine = 21;
constexpr int kRsiShortLine = 23;
constexpr int kRsiLongLine = 24;
constexpr int kPlusDiLine = 25;
constexpr int kMinusDiLine = 26;
constexpr int kAdxLine = 27;
constexpr int kHedgingLine = 28;
constexpr int kBiasLine = 32;
constexpr ColorF kAtrColor { 0.909804f, 0.960784f, 0.537255f, 1.0f };
constexpr ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
// The distance between the centres of two grid labels of a cell, in label heights, below which the
// later one is left out.
constexpr float kCellLabelSpacing = 1.5f;

ColorVertex Vertex(float x, float y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return { x, y, r, g, b, a };
}

// There is no bounds check here, so call it only for a slot that HasBar or the window's TakesPart
// has accepted. A negative index would wrap to a huge one in the cast.
const KBarRecord& BarAt(const SubPanelArea& area, int slot)
{
    return area.bars[static_cast<std::size_t>(area.window.first + slot)];
}

// A slot whose bar exists; the drawers without a visibility test still stop at the series' end.
bool HasBar(const SubPanelArea& area, int slot)
{
    // With first = 95 and 100 bars, slots 0 to 4 pass and slot 5 (index 100) does not, which lets
    // a window reach past the end of the series.
    const int index = area.window.first + slot;
    return index >= 0 && static_cast<std::size_t>(index) < area.bars.size();
}

float SlotX(const SubPanelArea& area, int slot)
{
    // Centre counts from the panel's left edge, so the edge is added to get the absolute x that
    // the painter calls here work with.
    return area.left + area.window.Centre(slot);
}

// Stamps `text` with its middle at the absolute height y. Without a number label it does nothing,
// and the grid lines are still drawn. In a cell the label may be shifted inwards or left out.
void StampLabel(const SubPanelArea& area, const std::string& text, float y, const ColorF* colour = nullptr)
{
    if (!area.numLabel)
        return;
    const float labelHeight = static_cast<float>(area.numLabel->GetHeight());
    if (area.cell) {
        // std::clamp needs its lower bound not above its upper one, which fails in a cell lower
        // than the label, hence the test. A cell from 100 to 140 with a 12-pixel label keeps the
        // centre between 106 and 134.
        if (area.height >= labelHeight)
            y = std::clamp(y, area.top + labelHeight / 2, area.top + area.height - labelHeight / 2);
        // Labels with less than half their height between them crowd each other: the later is left
        // out. A small window's label can be lower than the text it was last measured with.
        float textHeight = labelHeight;
        if (const auto* label = dynamic_cast<const VC_Label*>(area.numLabel))
            textHeight = std::max(textHeight, static_cast<float>(label->GetLineHeight()));
        // With a 12-pixel text the limit is 18 pixels: a label centred at 40 shuts out one at 57
        // and admits one at 58. The first one stamped wins, so the order of the GridLine calls is
        // a priority: MACD and the histograms stamp both bounds before the 0.
        const auto touches = [&](float other) { return std::fabs(y - other) < textHeight * kCellLabelSpacing; };
        if (std::any_of(area.cellLabels.begin(), area.cellLabels.end(), touches))
            return;
        // The list only grows here. An area used for a second pass would still hold the first
        // pass's centres and drop the same labels, so each pass over a cell needs an empty list.
        area.cellLabels.push_back(y);
    }
    // Both halves are whole numbers: y = 50.8 with a label 15 high gives top 50 - 7 = 43. The x is
    // the label's own left edge, which is why moving the label in DrawRsiPanel moves later stamps
    // too.
    const int top = static_cast<int>(y) - area.numLabel->GetHeight() / 2;
    area.painter.Stamp(*area.numLabel, area.numLabel->GetLeft(), top, &text, colour);
}

void GridLine(const SubPanelArea& area, float offset, const std::string& label, const ColorF* labelColour = nullptr)
{
    PanelGridLine(area, offset, label, labelColour);
}

std::string Decimal2(float value)
{
    return StringPrintf("%.02f", ShownValue(value, 2));
}

// A series without points returns before SetColor, so the painter is left as it was.
void DrawStrip(ChartPainter& painter, const std::vector<PointF>& points, const ColorF& colour)
{
    if (points.empty())
        return;
    painter.SetColor(colour);
    painter.LineStrip(points, kLineWidth);
}

// The fill's vertices carry their own colours, so no SetColor is needed before them.
void DrawFill(ChartPainter& painter, const std::vector<ColorVertex>& strip)
{
    if (!strip.empty())
        painter.ColorVertices(strip, kTriangleStrip);
}

void DrawRects(ChartPainter& painter, const std::vector<ColorVertex>& rects)
{
    if (!rects.empty())
        painter.ColorVertices(rects, kTriangles);
}

// y of a value in a range of `span` above `min`, as KD, RSI and DMI map theirs.
float LevelY(const SubPanelArea& area, float value, float min, float span)
{
    // The range's top lands on the area's top and `min` on its bottom. For KD (min -10, span 120)
    // in an area 120 high, 80 gives (1 - 90 / 120) * 120 = 30 pixels below the top. `span` must
    // not be 0; the callers use a fixed span or have returned by then.
    return area.top + (1 - (value - min) / span) * area.height;
}

} // namespace

void PanelGridLine(const SubPanelArea& area, float offset, const std::string& label, const ColorF* labelColour)
{
    // Only the offset is truncated, not the area's top. Line and label share this y, and the line
    // is drawn whether or not a crowded cell then drops the label.
    const float y = area.top + std::trunc(offset);
    area.painter.SetColor(kGridColor);
    area.painter.Line(area.left, y, area.left + area.width, y, kLineWidth);
    StampLabel(area, label, y, labelColour);
}

void PanelGridRule(const SubPanelArea& area, float offset)
{
    const float y = area.top + std::trunc(offset);
    area.painter.SetColor(kGridColor);
    area.painter.Line(area.left, y, area.left + area.width, y, kLineWidth);
}

// The distance starts at a full label width, so the first bar with a period label gets its line
// wherever it stands. The area is kept by reference and must outlive this object.
PanelSeparators::PanelSeparators(const SubPanelArea& area)
    : m_area(area)
    , m_distance(static_cast<float>(area.dateLabelWidth))
{
}

void PanelSeparators::Slot(const KBarRecord& bar, float x, float from, float to)
{
    // The distance grows for each slot reported, labelled or not, so a drawer has to call this for
    // plain bars too. With a label 50 wide and bars of 8, a month start 6 slots after the last
    // line (48) is passed over and one 7 slots after it (56) is drawn. A start passed over does
    // not reset the count.
    m_distance += m_area.window.barWidth;
    if (bar.periodLabel.empty() || m_distance < static_cast<float>(m_area.dateLabelWidth))
        return;
    Draw(x, from, to);
    m_distance = 0;
}

// Draws without looking at the distance or resetting it; KD's EveryMonth rule calls it directly
// for that reason.
void PanelSeparators::Draw(float x, float from, float to)
{
    if (m_area.cell)
        return;
    m_area.painter.SetColor(kSeparatorColor);
    m_area.painter.Line(x, m_area.top + from, x, m_area.top + to, kLineWidth);
}

// Each side is scaled by its own bound. With max 300, min -100, zero 60 and below 20, v = 150
// gives a column 30 high ending on the zero line, and v = -50 gives -50 * 20 / -100 = 10 hanging
// from it. The tests on max and min keep a side without extent from dividing by 0.
void AppendSignedColumn(std::vector<ColorVertex>& rects, const SubPanelArea& area, float x, float v, float zero,
    float below, float max, float min)
{
    const float body = area.window.barWidth * kBodyShare;
    if (v > 0 && max != 0) {
        const float h = std::trunc(v * zero / max);
        if (h > 0)
            AppendRect(rects, x - body / 2, area.top + std::trunc(zero - h), body, h, RiseVertex(0, 0));
    } else if (v < 0 && min != 0) {
        const float h = std::trunc(v * below / min);
        if (h > 0)
            AppendRect(rects, x - body / 2, area.top + std::trunc(zero), body, h, FallVertex(0, 0));
    }
}

ColorVertex RiseVertex(float x, float y)
{
    return Vertex(x, y, 225, 59, 59, 255);
}

ColorVertex FallVertex(float x, float y)
{
    return Vertex(x, y, 49, 169, 49, 255);
}

ColorVertex LevelVertex(float x, float y)
{
    return Vertex(x, y, 255, 255, 255, 255);
}

// Only the colour of `colour` is used; its position is overwritten for each corner, so callers
// pass RiseVertex(0, 0) and the like.
void AppendRect(std::vector<ColorVertex>& out, float x, float y, float width, float height, ColorVertex colour)
{
    const auto at = [&colour](float px, float py) {
        ColorVertex v = colour;
        v.x = px;
        v.y = py;
        return v;
    };
    // Two corners are repeated because separate triangles share no vertices. That lets any number
    // of rectangles gather in one vector and go out in a single DrawRects call.
    out.push_back(at(x, y));
    out.push_back(at(x, y + height));
    out.push_back(at(x + width, y + height));
    out.push_back(at(x, y));
    out.push_back(at(x + width, y + height));
    out.push_back(at(x + width, y));
}

namespace {

// The volume bars, coloured by the close against the bar before; `topOf` gives a bar's top below the
// area's top.
template <typename TopOf>
void DrawVolumeBars(const SubPanelArea& area, TopOf topOf)
{
    // Separators are drawn while the loop runs and the rectangles after it, so the bars cover the
    // month lines.
    PanelSeparators separators(area);
    std::vector<ColorVertex> rects;
    const float body = area.window.barWidth * kBodyShare;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!area.window.TakesPart(j, area.bars.size()))
            continue;
        const std::size_t index = static_cast<std::size_t>(area.window.first + j);
        const KBarRecord& bar = area.bars[index];
        const float x = SlotX(area, j);
        ColorVertex colour = LevelVertex(0, 0);
        // The bar before is taken from the series, not the window, so the leftmost visible bar is
        // coloured by one out of view. Only the first bar of the series has none and stays white,
        // as does an unchanged close.
        if (index > 0) {
            const float previous = area.bars[index - 1].close;
            colour = bar.close > previous ? RiseVertex(0, 0) : bar.close < previous ? FallVertex(0, 0) : colour;
        }
        const float top = area.top + topOf(bar);
        // The column reaches from its top down to the area's bottom. A value on the axis maximum
        // fills the whole height and a value of 0 gets no height.
        AppendRect(rects, x - body / 2, top, body, area.top + area.height - top, colour);
        separators.Slot(bar, x);
    }
    DrawRects(area.painter, rects);
}

} // namespace

void DrawVolumePanel(const SubPanelArea& area, double volumeAxisMax)
{
    area.painter.ClipOff();
    for (int i = 0; i < 3; ++i) {
        // The labels stand at the maximum, its half and 0: an axis of 3000 reads 3000, 1500 and 0.
        const double value = volumeAxisMax - i * volumeAxisMax * 0.5;
        GridLine(area, static_cast<float>(i) * area.height * 0.5f, AxisAmountText(value));
    }
    // Written as a negation so that a NaN maximum stops here as well as 0, before the mapping
    // divides by it. The labels are already stamped.
    if (!(volumeAxisMax > 0))
        return;
    DrawVolumeBars(area, [&area, volumeAxisMax](const KBarRecord& bar) {
        float volume = static_cast<float>(TotalVolume(bar));
        // Volumes counted in shares are brought to thousands to match the axis. 2,500,000 shares
        // become 2500, which on an axis of 3000 in an area 60 high starts 500 * 60 / 3000 = 10
        // pixels below the top.
        if (bar.volumeInShares)
            volume /= 1000.0f;
        return static_cast<float>((volumeAxisMax - volume) * area.height / volumeAxisMax);
    });
}

void DrawAmountPanel(const SubPanelArea& area)
{
    constexpr double kHundredMillion = 100000000.0;
    double highest = 0;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        // std::max keeps its first argument when the second is NaN, so a NaN amount does not
        // become the highest.
        if (area.window.TakesPart(j, area.bars.size()))
            highest = std::max(highest, area.bars[static_cast<std::size_t>(area.window.first + j)].amount);
    }
    const double units = std::ceil(highest / kHundredMillion);
    const double step = units < 1000 ? 100 : 1000;
    // A highest amount of 253 hundred millions takes step 100 and gives an axis of 300; exactly
    // 300 gives 400, since the floor plus one steps past a multiple. From 1000 units the step is
    // 1000, so 1000 gives 2000. With no amounts the axis is still 100 units, so the mapping below
    // has no zero to divide by.
    const double axisMax = (std::floor(units / step) + 1) * step * kHundredMillion;
    area.painter.ClipOff();
    for (int i = 0; i < 3; ++i)
        GridLine(area, static_cast<float>(i) * area.height * 0.5f, AxisAmountText(axisMax - i * axisMax * 0.5));
    DrawVolumeBars(area, [&area, axisMax](const KBarRecord& bar) {
        // An amount that is not finite or is negative counts as 0 and gets a column without
        // height; the upper limit keeps a column inside the area.
        const double amount = std::isfinite(bar.amount) ? std::clamp(bar.amount, 0.0, axisMax) : 0.0;
        return static_cast<float>((axisMax - amount) * area.height / axisMax);
    });
}

void DrawWholeVolumePanel(const SubPanelArea& area, int volumeAxisMax)
{
    area.painter.ClipOff();
    const float axis = static_cast<float>(volumeAxisMax);
    for (int i = 0; i < 3; ++i) {
        const float value = axis - static_cast<float>(i) * axis * 0.5f;
        GridLine(area, static_cast<float>(i) * area.height * 0.5f, AxisAmountText(value));
    }
    if (volumeAxisMax <= 0)
        return;
    // A float holds every whole number only up to 16,777,216. An axis of 20,000,001 less a volume
    // of 20,000,000 keeps its difference of 1 because the subtraction comes before the cast. The
    // result is then scaled: 3000 below an axis of 4000 in an area 80 high is 60 pixels.
    DrawVolumeBars(area, [&area, volumeAxisMax, axis](const KBarRecord& bar) {
        // The volume comes off the axis in whole numbers, without a float's rounding of large volumes.
        const float below = bar.volumeInShares ? axis - static_cast<float>(TotalVolume(bar)) / 1000.0f
                                               : static_cast<float>(static_cast<int64_t>(volumeAxisMax) - TotalVolume(bar));
        return below * area.height / axis;
    });
}

// `value` picks the figure of a bar, and the columns and the hedging line share one range, so that
// range has to cover both. The columns follow the same rule as AppendSignedColumn.
void DrawHistogramPanel(const SubPanelArea& area, const std::function<int32_t(const KBarRecord&)>& value,
    ValueRange<int> range, const HistogramStyle& style)
{
    if (!style.keepClip)
        area.painter.ClipOff();
    const auto label = [&style](int bound) {
        // In this style a bound of 2,500,000 is shown as 25; the columns are still scaled by the
        // full figure.
        if (style.labels == RangeLabels::HundredThousands)
            return GetString(kHundredThousandsText, static_cast<double>(static_cast<float>(bound) / 100000.0f));
        return StringPrintf("%d", bound);
    };
    GridLine(area, 0, label(range.max));
    GridLine(area, area.height, label(range.min));
    // Equal bounds leave the two labels and no columns, as the scale would divide by their
    // difference.
    if (range.max == range.min)
        return;
    const float max = static_cast<float>(range.max);
    const float min = static_cast<float>(range.min);
    // `zero` is both the height of the part above 0 and the offset of the zero line. Together with
    // `below` it makes up the area's height, so both sides have the same pixels per unit: 300 to
    // -100 over 80 pixels gives 60 and 20.
    const float zero = max * area.height / (max - min);
    const float below = (0 - min) * area.height / (max - min);
    GridLine(area, zero, "0");
    PanelSeparators separators(area);
    std::vector<ColorVertex> rects;
    std::vector<PointF> hedging;
    const float body = area.window.barWidth * kBodyShare;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!area.window.TakesPart(j, area.bars.size()))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = SlotX(area, j);
        const float v = static_cast<float>(value(bar));
        // A figure inside the range can be positive only if max is, and negative only if min is,
        // so neither division meets a 0.
        if (v > 0) {
            const float h = std::trunc(v * zero / max);
            if (h > 0)
                AppendRect(rects, x - body / 2, area.top + std::trunc(zero - h), body, h, RiseVertex(0, 0));
        } else if (v < 0) {
            const float h = std::trunc(v * below / min);
            if (h > 0)
                AppendRect(rects, x - body / 2, area.top + std::trunc(zero), body, h, FallVertex(0, 0));
        }
        // A day without its figures (still trading) ends the hedging line at the day before.
        if (style.hedgingLine && bar.hasChips) {
            // Mapped over the whole range rather than from the zero line: in a range of 300 to
            // -100 over 80 pixels, a hedging figure of 100 lies 200 * 80 / 400 = 40 below the top.
            const float y = area.top + static_cast<float>(range.max - SelfHedging(bar)) * area.height / (max - min);
            hedging.push_back({ x, y });
        }
        separators.Slot(bar, x);
    }
    DrawRects(area.painter, rects);
    DrawStrip(area.painter, hedging, ChartPalette[kHedgingLine]);
}

void DrawMacdPanel(const SubPanelArea& area, ValueRange<float> range)
{
    area.painter.ClipOff();
    GridLine(area, 0, Decimal2(range.max));
    GridLine(area, area.height, Decimal2(range.min));
    // A maximum of 0 also ends the drawing, because both lines and the upper columns divide by it.
    if (range.max == range.min || range.max == 0)
        return;
    const float zero = range.max * area.height / (range.max - range.min);
    const float below = (0 - range.min) * area.height / (range.max - range.min);
    GridLine(area, zero, "0");
    PanelSeparators separators(area);
    std::vector<ColorVertex> rects;
    std::vector<PointF> signal;
    std::vector<PointF> dif;
    const float body = area.window.barWidth * kBodyShare;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = SlotX(area, j);
        const float v = bar.macdHistogram;
        if (v > 0) {
            const float h = std::trunc(v * zero / range.max);
            if (h > 0)
                AppendRect(rects, x - body / 2, area.top + std::trunc(zero - h), body, h, RiseVertex(0, 0));
        } else if (v < 0 && range.min < 0) {
            const float h = std::trunc(v * below / range.min);
            if (h > 0)
                AppendRect(rects, x - body / 2, area.top + std::trunc(zero), body, h, FallVertex(0, 0));
        }
        // Both lines are measured from the maximum but run on below zero at the same scale. With a
        // range of 2 to -1 over 90 pixels `zero` is 60, and a signal of -1 gives (1 + 0.5) * 60 =
        // 90, the area's bottom.
        signal.push_back({ x, area.top + (1 - bar.macdSignal / range.max) * zero });
        dif.push_back({ x, area.top + (1 - Dif(bar) / range.max) * zero });
        separators.Slot(bar, x);
    }
    DrawRects(area.painter, rects);
    DrawStrip(area.painter, signal, ChartPalette[kSignalLine]);
    DrawStrip(area.painter, dif, ChartPalette[kDifLine]);
}

void DrawKdPanel(const SubPanelArea& area, bool withJ, KdSeparators separatorRule)
{
    area.painter.ClipOff();
    // The fixed range leaves 10 beyond 0 and 100 on either side, and its quarters fall on 80, 50
    // and 20. The outer two grid lines therefore mark the levels where the fills begin; changing
    // one bound moves them apart.
    const float max = 110.0f;
    const float min = -10.0f;
    const float span = max - min;
    for (int i = 1; i <= 3; ++i)
        GridLine(area, static_cast<float>(i) * area.height * 0.25f, Decimal2(max - span * 0.25f * static_cast<float>(i)));
    const float y80 = LevelY(area, 80, min, span);
    const float y20 = LevelY(area, 20, min, span);
    // J runs past the fixed range: it is cut at the panel's border.
    const PanelClip clip(area.painter, area.left, area.top, area.width, area.height);
    // The clip lasts until the function returns, so it has to come after the grid labels, which
    // can stand right of the panel, and before the fills and lines.
    PanelSeparators separators(area);
    BandFill kFill(y80, y20), dFill(y80, y20), jFill(y80, y20);
    std::vector<PointF> k, d, jLine;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = SlotX(area, j);
        // The start of a series has no K and D yet: its lines and zones begin at the first bar with them.
        if (HasStochastic(bar)) {
            const float ky = LevelY(area, bar.kValue, min, span);
            const float dy = LevelY(area, bar.dValue, min, span);
            k.push_back({ x, ky });
            d.push_back({ x, dy });
            kFill.Add(x, bar.kValue, ky);
            dFill.Add(x, bar.dValue, dy);
            if (withJ) {
                // K 90 and D 60 give J 150, and K 10 and D 40 give -50, both outside the range of
                // -10 to 110.
                const float jValue = 3 * bar.kValue - 2 * bar.dValue;
                const float jy = LevelY(area, jValue, min, span);
                jLine.push_back({ x, jy });
                jFill.Add(x, jValue, jy);
            }
        }
        // Spaced reports each bar so that the distance adds up; the other rule draws at every
        // labelled bar. Either way the line covers only the middle three fifths of the height.
        if (separatorRule == KdSeparators::Spaced)
            separators.Slot(bar, x, area.height / 5, 4 * area.height / 5);
        else if (!bar.periodLabel.empty())
            separators.Draw(x, area.height / 5, 4 * area.height / 5);
    }
    // The fills of all lines go first, so that no fill covers the line of another.
    DrawFill(area.painter, kFill.AboveStrip());
    DrawFill(area.painter, dFill.AboveStrip());
    if (withJ)
        DrawFill(area.painter, jFill.AboveStrip());
    DrawFill(area.painter, kFill.BelowStrip());
    DrawFill(area.painter, dFill.BelowStrip());
    if (withJ)
        DrawFill(area.painter, jFill.BelowStrip());
    DrawStrip(area.painter, k, ChartPalette[kKLine]);
    DrawStrip(area.painter, d, ChartPalette[kDLine]);
    if (withJ)
        DrawStrip(area.painter, jLine, ChartPalette[kJLine]);
}

void DrawRsiPanel(const SubPanelArea& area)
{
    // The RSI labels stand right of the panel, and every label after them too.
    if (area.numLabel && !area.cell)
        area.numLabel->SetLeft(static_cast<int>(area.left + area.width));
    area.painter.ClipOff();
    const float max = 100.0f;
    const float min = 0.0f;
    const float span = max - min;
    // The levels 80 and 20 are stamped before 50, so a low cell gives up the middle label first.
    // At a height of 50 with a 12-pixel text, 50 stands 15 pixels from each of the others, under
    // the limit of 18.
    for (int i : { 1, 4 })
        GridLine(area, static_cast<float>(i) * area.height / 5, Decimal2(max - span / 5 * static_cast<float>(i)));
    GridLine(area, area.height * 0.5f, Decimal2(span * 0.5f + min));
    const float y80 = LevelY(area, 80, min, span);
    const float y20 = LevelY(area, 20, min, span);
    PanelSeparators separators(area);
    BandFill shortFill(y80, y20), longFill(y80, y20);
    std::vector<PointF> shortLine, longLine;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = SlotX(area, j);
        // The start of a series has no RSI of the period yet: each line begins at its first value.
        if (HasRsi(bar.rsiShort)) {
            const float shortY = LevelY(area, bar.rsiShort[0], min, span);
            shortLine.push_back({ x, shortY });
            shortFill.Add(x, bar.rsiShort[0], shortY);
        }
        // The two periods are tested apart, so a bar can add to the short line while the long one
        // has not begun.
        if (HasRsi(bar.rsiLong)) {
            const float longY = LevelY(area, bar.rsiLong[0], min, span);
            longLine.push_back({ x, longY });
            longFill.Add(x, bar.rsiLong[0], longY);
        }
        separators.Slot(bar, x, area.height / 5, 4 * area.height / 5);
    }
    DrawFill(area.painter, shortFill.AboveStrip());
    DrawFill(area.painter, shortFill.BelowStrip());
    DrawFill(area.painter, longFill.AboveStrip());
    DrawFill(area.painter, longFill.BelowStrip());
    DrawStrip(area.painter, shortLine, ChartPalette[kRsiShortLine]);
    DrawStrip(area.painter, longLine, ChartPalette[kRsiLongLine]);
}

void DrawDmiPanel(const SubPanelArea& area, ValueRange<float> range)
{
    area.painter.ClipOff();
    GridLine(area, 0, Decimal2(range.max));
    GridLine(area, area.height, Decimal2(range.min));
    if (range.max == range.min)
        return;
    GridLine(area, area.height * 0.5f, Decimal2((range.max - range.min) * 0.5f + range.min));
    const float span = range.max - range.min;
    PanelSeparators separators(area);
    std::vector<PointF> plus, minus, adx;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!HasBar(area, j))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        // Outside a cell, a bar without any positive value is passed over entirely: the lines join
        // its neighbours directly, and it neither draws a separator nor adds to the distance.
        if (!area.cell && !(bar.plusDi > 0 || bar.minusDi > 0 || bar.adx > 0))
            continue;
        const float x = SlotX(area, j);
        plus.push_back({ x, LevelY(area, bar.plusDi, range.min, span) });
        minus.push_back({ x, LevelY(area, bar.minusDi, range.min, span) });
        adx.push_back({ x, LevelY(area, bar.adx, range.min, span) });
        separators.Slot(bar, x);
    }
    DrawStrip(area.painter, plus, ChartPalette[kPlusDiLine]);
    DrawStrip(area.painter, minus, ChartPalette[kMinusDiLine]);
    DrawStrip(area.painter, adx, ChartPalette[kAdxLine]);
}

void DrawBiasPanel(const SubPanelArea& area, ValueRange<float> range, int averagePeriod)
{
    area.painter.ClipOff();
    // The number label turns white here and stays so for the drawers that stamp with it later.
    if (auto* label = dynamic_cast<VC_Label*>(area.numLabel)) {
        TextStyle font = label->GetFont();
        font.textColor = kWhite;
        label->SetFont(font);
    }
    for (int i = 0; i < 3; ++i) {
        // The cast cuts towards 0, so the middle of 5 to -4 (0.5) reads 0. The grid line itself
        // stays at half the height.
        const int n = static_cast<int>(range.max - static_cast<float>(i) * (range.max - range.min) * 0.5f);
        GridLine(area, static_cast<float>(i) * area.height * 0.5f, GetString(kIntegerText, n));
    }
    const float span = range.max - range.min;
    if (!(span > 0))
        return;
    PanelSeparators separators(area);
    std::vector<PointF> points;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (area.window.first + j == 0 || !area.window.TakesPart(j, area.bars.size(), 0.5f))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = SlotX(area, j);
        // Before its average the bar's bias holds 0, which is no figure: the line starts later.
        if (HasBias(bar, averagePeriod))
            points.push_back({ x, area.top + (range.max - Bias(bar)) * area.height / span });
        // Reported for bars without a bias too, so the month lines can start left of the curve.
        separators.Slot(bar, x);
    }
    DrawStrip(area.painter, points, ChartPalette[kBiasLine]);
}

void DrawAtrPanel(const SubPanelArea& area, ValueRange<float> range)
{
    area.painter.ClipOff();
    for (int i = 0; i < 3; ++i) {
        // The factor 0.5 is a double, so the label value is computed as one, as the price text is
        // called with.
        const double value = range.max - i * (range.max - range.min) * 0.5;
        GridLine(area, static_cast<float>(i) * area.height * 0.5f, GetString(kPriceText, value));
    }
    // Equal, reversed and NaN bounds all end here, with the labels already stamped.
    const float span = range.max - range.min;
    if (!(span > 0))
        return;
    PanelSeparators separators(area);
    std::vector<PointF> points;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (area.window.first + j == 0 || !area.window.TakesPart(j, area.bars.size(), 0.5f))
            continue;
        const KBarRecord& bar = BarAt(area, j);
        const float x = SlotX(area, j);
        points.push_back({ x, area.top + (range.max - bar.atr14) * area.height / span });
        separators.Slot(bar, x);
    }
    DrawStrip(area.painter, points, kAtrColor);
}

// Draws a box per bar from the close before it to its own close, coloured by the bar's trend.
// Unlike the other drawers it tests the range before the grid, so an empty range leaves the panel
// without lines or labels.
void DrawTrendPanel(const SubPanelArea& area, float priceMax, float priceMin)
{
    const float span = priceMax - priceMin;
    if (!(span > 0))
        return;
    area.painter.ClipOff();
    for (int i = 0; i < 3; ++i) {
        const int n = static_cast<int>(priceMax - static_cast<float>(i) * span * 0.5f);
        GridLine(area, static_cast<float>(i) * area.height * 0.5f, GetString(kIntegerText, n));
    }
    const auto y = [&](float price) { return area.top + (priceMax - price) * area.height / span; };
    // A box between two closes, at least a pixel high.
    const auto box = [](float a, float b, float& top, float& height) {
        top = std::min(a, b);
        height = std::fabs(a - b);
        if (height == 0)
            height = 1;
    };
    PanelSeparators separators(area);
    std::vector<ColorVertex> rects;
    const float body = area.window.barWidth * kBodyShare;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        const int index = area.window.first + j;
        // The first bar of the series has no close before it to start a box from; this test also
        // makes index - 1 below valid.
        if (index == 0 || !area.window.TakesPart(j, area.bars.size(), 0.5f))
            continue;
        const KBarRecord& bar = area.bars[static_cast<std::size_t>(index)];
        const KBarRecord& before = area.bars[static_cast<std::size_t>(index - 1)];
        const float x = SlotX(area, j);
        float top = 0, height = 0;
        if (index >= 2) {
            const KBarRecord& twoBefore = area.bars[static_cast<std::size_t>(index - 2)];
            // A flip counts only if the trend changes sign and the close has also passed the one
            // two bars back in the new direction.
            const bool upFlip = bar.trend > 0 && before.trend < 0 && bar.close > twoBefore.close;
            const bool downFlip = bar.trend < 0 && before.trend > 0 && twoBefore.close > bar.close;
            if (upFlip || downFlip) {
                // On a flip the step before is repeated in this column in the old trend's colour.
                // Closes of 100, 105 and 103 with the trend turning from negative to positive give
                // a green box from 100 to 105, then the bar's red one from 105 to 103. The bar's
                // own box is appended later and lies on top where they overlap.
                box(y(twoBefore.close), y(before.close), top, height);
                AppendRect(rects, x - body / 2, top, body, height, before.trend > 0 ? RiseVertex(0, 0) : FallVertex(0, 0));
            }
        }
        box(y(before.close), y(bar.close), top, height);
        const ColorVertex colour = bar.trend > 0 ? RiseVertex(0, 0) : bar.trend < 0 ? FallVertex(0, 0) : LevelVertex(0, 0);
        AppendRect(rects, x - body / 2, top, body, height, colour);
        separators.Slot(bar, x);
    }
    DrawRects(area.painter, rects);
}

// `ratioOf` takes the bar's index in the series, not its slot in the window.
void DrawHoldingPanel(const SubPanelArea& area, ValueRange<float> range, const std::function<float(std::size_t)>& ratioOf)
{
    area.painter.ClipOff();
    for (int n = 2; n >= 0; --n) {
        const float value = range.min + (range.max - range.min) * static_cast<float>(n) * 0.5f;
        GridLine(area, static_cast<float>(2 - n) * area.height * 0.5f, Decimal2(value));
    }
    // The span is cut to a whole number, so a range less than 1 wide shows its labels and no
    // columns.
    const float span = std::trunc(range.max - range.min);
    if (range.max == range.min || !(span > 0))
        return;
    PanelSeparators separators(area);
    std::vector<ColorVertex> rects;
    const float body = area.window.barWidth * kBodyShare;
    for (int j = 0; j < area.window.visibleBars; ++j) {
        if (!area.window.TakesPart(j, area.bars.size()))
            continue;
        const std::size_t index = static_cast<std::size_t>(area.window.first + j);
        const float x = SlotX(area, j);
        const float ratio = ratioOf(index);
        if (ratio > 0) {
            // Heights are counted from range.min: with a range of 20 to 45 over 100 pixels, a
            // ratio of 30 stands 10 * 100 / 25 = 40 high. A ratio at or below the minimum gets no
            // column.
            const float h = std::trunc((ratio - range.min) * area.height / span);
            if (h > 0)
                AppendRect(rects, x - body / 2, area.top + std::trunc(area.height - h), body, h, Vertex(0, 0, 255, 154, 154, 255));
        }
        // Stands outside the ratio test, so weeks without a ratio still count towards the spacing
        // of the month lines.
        separators.Slot(area.bars[index], x);
    }
    DrawRects(area.painter, rects);
}

} // namespace induction
