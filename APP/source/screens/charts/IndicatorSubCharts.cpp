/*
 * Turns a bar series and a given value range into panel graphics without keeping anything between
 * calls. A drawer switches clipping off, draws the labelled grid, stops if the range cannot be
 * scaled, then walks the drawn bars once to fill vertex and point lists. Date lines go to the
 * painter during that walk; the lists follow after it, rectangles or fills before lines, so the
 * lines lie on top. Panels of like shape share LineChart, MiddleBars, ZeroBars or BandLines, while
 * the others have a loop of their own. The painter's colour is changed on the way and not
 * restored.
 */
#include "screens/charts/IndicatorSubCharts.h"

#include "Plinth/ui/VC_Control.h"
#include "screens/induction/InductionFields.h"
#include "screens/induction/InductionPanels.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/BandFill.h"
#include "ui/ChartPainter.h"
#include "ui/AxisDateLabels.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using induction::AppendRect;
using induction::FallVertex;
using induction::LevelVertex;
using induction::RiseVertex;

namespace {

constexpr int kIntegerText = 10;
constexpr float kLineWidth = 1.0f;
constexpr unsigned kTriangles = 4;
constexpr unsigned kTriangleStrip = 5;
// The share of a slot that a bar body fills: a slot 8 wide gives a body of 6, with 1 free on each
// side because bodies are centred on SlotX.
constexpr float kBodyShare = 0.75f;
constexpr ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
constexpr ColorF kDateGrid { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
constexpr ColorF kAtrColour { 0.909804f, 0.960784f, 0.537255f, 1.0f };

using Value = std::function<float(const KBarRecord&)>;

float Left(const SubChartArgs& a)
{
    return static_cast<float>(a.control.GetLeft());
}

// k counts from the first drawn bar, not from the start of the series. With a left edge of 10 and
// a bar width of 8, k = 2 gives 10 + 2.5 x 8 = 30.
float SlotX(const SubChartArgs& a, int k)
{
    return Left(a) + (static_cast<float>(k) + 0.5f) * a.barWidth;
}

// Needs max and min to differ, since it divides by their distance; callers test that first. With
// top 100, height 80 and a range of 10 to 50, the value 30 gives 100 + 20 x 80 / 40 = 140. Values
// outside the range are not clamped and land outside the panel.
float ValueY(const SubChartArgs& a, float v)
{
    return a.top + (a.max - v) * a.height / (a.max - a.min);
}

// Makes no check of its own: k has to come from a loop bounded by DrawnCount, which keeps first +
// k inside the series.
const KBarRecord& BarAt(const SubChartArgs& a, int k)
{
    return a.bars[static_cast<std::size_t>(a.first + k)];
}

// The bars the caller asked for, cut to the series: a count past its end draws what there is.
int DrawnCount(const SubChartArgs& a)
{
    // A negative first yields no bars at all instead of a shifted start, so the loops never index
    // below 0.
    if (a.first < 0)
        return 0;
    // The size becomes an int before the subtraction; in unsigned arithmetic a first past the end
    // would wrap to a huge count. With 40 bars, first 10 and count 50 the result is 30; with first
    // 45 it is -5, raised to 0.
    const int available = static_cast<int>(a.bars.size()) - a.first;
    return std::max(0, std::min(a.count, available));
}

// Leaves the painter set to the grid colour, so whatever is drawn next has to set its own.
void GridLine(const SubChartArgs& a, float y, const std::string& label)
{
    a.painter.SetColor(kGrid);
    a.painter.Line(Left(a), y, Left(a) + static_cast<float>(a.control.GetWidth()), y, kLineWidth);
    if (a.valueLabel) {
        // Centres the label on its line, so the label of the top line reaches half its height
        // above the panel. That is why the drawers turn clipping off before the grid.
        const int top = static_cast<int>(y - static_cast<float>(a.valueLabel->GetHeight() / 2));
        a.painter.Stamp(*a.valueLabel, a.valueLabel->GetLeft(), top, &label, nullptr);
    }
}

std::string IntegerText(float value)
{
    // The cast cuts the fraction towards zero: 59.9 is labelled as 59 and -0.5 as 0.
    return GetString(kIntegerText, static_cast<int>(value));
}

std::string Decimal2(float value)
{
    return StringPrintf("%.02f", ShownValue(value, 2));
}

// Lines at the top, the middle and the bottom, labelled with max, the middle value and min.
void ThreeLineGrid(const SubChartArgs& a, std::string (*format)(float))
{
    // Also used before the range is known to be scalable: it never divides by max - min, so an
    // empty range just gives three equal labels. A range of 30 to 90 is labelled 90, 60, 30, and a
    // height of 75 puts the lines at 0, 37 and 75.
    for (int k = 0; k < 3; ++k) {
        const float y = a.top + std::trunc(static_cast<float>(k) * a.height / 2);
        GridLine(a, y, format(a.max - static_cast<float>(k) * (a.max - a.min) / 2));
    }
}

// The period lines of the date axis: the first period start, then those at least a date label's
// width after the last; some members stamp the date under the chart as well.
class DateGrid {
public:
    // The distance starts at a full label width so that the first period start always gets its
    // line. Without a date label the width is 0 and every period start gets one.
    DateGrid(const SubChartArgs& a, bool withDates)
        : m_a(a)
        , m_width(a.dateLabel ? static_cast<float>(a.dateLabel->GetWidth()) : 0.0f)
        , m_distance(m_width)
        , m_withDates(withDates)
        , m_dates(a.painter, a.dateLabel, Left(a), Left(a) + static_cast<float>(a.control.GetWidth()),
              a.control.GetTop() + a.control.GetHeight())
    {
    }
    // Has to be called for every drawn bar, also those that add no point, because the distance
    // grows by one bar width per call. With a label 40 wide and bars 6 wide, the next line can
    // come at the seventh bar after the last (42).
    void Bar(const KBarRecord& bar, float x)
    {
        m_distance += m_a.barWidth;
        if (bar.periodLabel.empty() || m_distance < m_width)
            return;
        m_a.painter.SetColor(kDateGrid);
        m_a.painter.Line(x, m_a.top, x, m_a.top + m_a.height, kLineWidth);
        m_distance = 0;
        if (m_withDates)
            m_dates.Place(x, bar.periodLabel);
    }

private:
    // A reference, so the arguments must outlive the grid; the drawers keep it as a local.
    const SubChartArgs& m_a;
    float m_width;
    // Pixels walked since the last line drawn. A period start that is skipped does not reset it.
    float m_distance;
    bool m_withDates;
    // Dates apart, each holding its text.
    AxisDateLabels m_dates;
};

void DrawRects(ChartPainter& painter, const std::vector<ColorVertex>& rects)
{
    if (!rects.empty())
        painter.ColorVertices(rects, kTriangles);
}

// An empty list leaves the painter untouched, so callers may pass lines that got no points.
void DrawLine(ChartPainter& painter, const std::vector<PointF>& points, const ColorF& colour)
{
    if (points.empty())
        return;
    painter.SetColor(colour);
    painter.LineStrip(points, kLineWidth);
}

// One line over the grid of three, through every drawn bar.
void LineChart(const SubChartArgs& a, const Value& value, const ColorF& colour)
{
    a.painter.ClipOff();
    ThreeLineGrid(a, IntegerText);
    if (a.max == a.min)
        return;
    DateGrid dates(a, false);
    std::vector<PointF> points;
    for (int k = 0; k < DrawnCount(a); ++k) {
        const KBarRecord& bar = BarAt(a, k);
        const float x = SlotX(a, k);
        points.push_back({ x, ValueY(a, value(bar)) });
        dates.Bar(bar, x);
    }
    DrawLine(a.painter, points, colour);
}

// Bars up and down from the middle line: a positive value rises v x (height / 2) / max pixels, a
// negative one falls v x (height / 2) / min.
void MiddleBars(const SubChartArgs& a, const Value& value, const Value* line, const ColorF& lineColour)
{
    // The halves have separate scales. With height 80, max 200 and min -100, a value of 50 rises
    // 50 x 40 / 200 = 10 and one of -50 falls -50 x 40 / -100 = 20.
    a.painter.ClipOff();
    ThreeLineGrid(a, Decimal2);
    if (a.max == a.min)
        return;
    const float body = a.barWidth * kBodyShare;
    const float middle = a.top + std::trunc(a.height / 2);
    DateGrid dates(a, false);
    std::vector<ColorVertex> rects;
    std::vector<PointF> points;
    for (int k = 0; k < DrawnCount(a); ++k) {
        const KBarRecord& bar = BarAt(a, k);
        const float x = SlotX(a, k);
        const float v = value(bar);
        if (v > 0 && a.max != 0) {
            const float h = std::trunc(v * (a.height / 2) / a.max);
            // Heights are cut to whole pixels, so a value too small for one pixel adds no
            // rectangle.
            if (h > 0)
                AppendRect(rects, x - body / 2, middle - h, body, h, RiseVertex(0, 0));
        } else if (v < 0 && a.min != 0) {
            const float h = std::trunc(v * (a.height / 2) / a.min);
            if (h > 0)
                AppendRect(rects, x - body / 2, middle, body, h, FallVertex(0, 0));
        }
        // The line goes through ValueY over the whole range, unlike the bars; both share one scale
        // when min is -max.
        if (line)
            points.push_back({ x, ValueY(a, (*line)(bar)) });
        dates.Bar(bar, x);
    }
    DrawRects(a.painter, rects);
    DrawLine(a.painter, points, lineColour);
}

// Bars up and down from the zero line, which lies max x height / (max - min) below the top.
// second: where the second grid line goes (the bottom or the middle); integer labels or two decimals.
void ZeroBars(const SubChartArgs& a, const Value& value, bool secondAtBottom, bool integerLabels)
{
    a.painter.ClipOff();
    const auto label = [integerLabels](float v) {
        return integerLabels ? StringPrintf("%d", static_cast<int>(v)) : Decimal2(v);
    };
    GridLine(a, a.top, label(a.max));
    if (secondAtBottom)
        GridLine(a, a.top + std::trunc(a.height), label(a.min));
    else
        GridLine(a, a.top + std::trunc(a.height / 2), label(a.max - (a.max - a.min) / 2));
    if (a.max == a.min)
        return;
    // With max 300, min -100 and height 80, zero lies 60 below the top. Both directions then have
    // the same scale: 150 rises 150 x 60 / 300 = 30 and -50 falls -50 x 20 / -100 = 10. The
    // division needs the range test above.
    const float zero = a.max * a.height / (a.max - a.min);
    GridLine(a, a.top + std::trunc(zero), "0");
    const float body = a.barWidth * kBodyShare;
    DateGrid dates(a, false);
    std::vector<ColorVertex> rects;
    for (int k = 0; k < DrawnCount(a); ++k) {
        const KBarRecord& bar = BarAt(a, k);
        const float x = SlotX(a, k);
        const float v = value(bar);
        if (v > 0 && a.max != 0) {
            const float h = std::trunc(v * zero / a.max);
            if (h > 0)
                AppendRect(rects, x - body / 2, a.top + zero - h, body, h, RiseVertex(0, 0));
        } else if (v < 0 && a.min != 0) {
            const float h = std::trunc(v * (a.height - zero) / a.min);
            if (h > 0)
                AppendRect(rects, x - body / 2, a.top + zero, body, h, FallVertex(0, 0));
        }
        dates.Bar(bar, x);
    }
    DrawRects(a.painter, rects);
}

// Oscillator lines with their 80/20 fills, drawn before the lines.
// A line of an oscillator panel: its value and whether a bar holds it yet (the start of a series
// has none).
struct BandSeries {
    Value value;
    // A plain function pointer: only lambdas without captures convert to it.
    bool (*has)(const KBarRecord&);
};

// Needs a range with max above min and a palette entry for each series, as both are matched by
// position.
void BandLines(const SubChartArgs& a, const std::vector<BandSeries>& values, const std::vector<int>& palette)
{
    const float y80 = ValueY(a, 80);
    const float y20 = ValueY(a, 20);
    // Each series gets its own copy of the band, so the strips of different lines are never
    // joined.
    std::vector<BandFill> fills(values.size(), BandFill(y80, y20));
    std::vector<std::vector<PointF>> lines(values.size());
    DateGrid dates(a, true);
    for (int k = 0; k < DrawnCount(a); ++k) {
        const KBarRecord& bar = BarAt(a, k);
        const float x = SlotX(a, k);
        for (std::size_t l = 0; l < values.size(); ++l) {
            // The line begins at the first bar with its value, not at 0 (shaded as oversold).
            if (!values[l].has(bar))
                continue;
            const float v = values[l].value(bar);
            const float y = ValueY(a, v);
            lines[l].push_back({ x, y });
            fills[l].Add(x, v, y);
        }
        dates.Bar(bar, x);
    }
    // KD's J runs past the fixed range: it is cut at the panel's border (the dates under the panel
    // are stamped by then).
    const PanelClip clip(a.painter, Left(a), a.top, static_cast<float>(a.control.GetWidth()), a.height);
    for (const BandFill& fill : fills) {
        if (!fill.AboveStrip().empty())
            a.painter.ColorVertices(fill.AboveStrip(), kTriangleStrip);
        if (!fill.BelowStrip().empty())
            a.painter.ColorVertices(fill.BelowStrip(), kTriangleStrip);
    }
    for (std::size_t l = 0; l < lines.size(); ++l)
        DrawLine(a.painter, lines[l], ChartPalette[static_cast<std::size_t>(palette[l])]);
}

} // namespace

void DrawIndicatorSubChart01(const SubChartArgs& args)
{
    LineChart(args, [](const KBarRecord& bar) { return bar.atr14; }, kAtrColour);
}

// Two axes share the panel. Bars stand on the bottom and run from 0 to max; the share, in percent
// of the total volume, runs from 0 at the bottom to min at the top. With height 80 and min 40, a
// count of 30 in a volume of 100 is 30 percent and lies 10 x 80 / 40 = 20 below the top.
void DrawIndicatorSubChart02(const SubChartArgs& a)
{
    a.painter.ClipOff();
    ThreeLineGrid(a, IntegerText);
    if (a.max == a.min)
        return;
    const float body = a.barWidth * kBodyShare;
    std::vector<ColorVertex> rects;
    std::vector<PointF> share;
    for (int k = 0; k < DrawnCount(a); ++k) {
        const KBarRecord& bar = BarAt(a, k);
        const float x = SlotX(a, k);
        const float count = static_cast<float>(induction::AuxCount(bar));
        if (a.max != 0) {
            const float h = count * a.height / a.max;
            if (h > 0)
                AppendRect(rects, x - body / 2, a.top + a.height - h, body, h, LevelVertex(0, 0));
        }
        // Guards both divisions. A bar that fails adds no point, and the line joins its neighbours
        // directly.
        if (count > 0 && induction::TotalVolume(bar) != 0 && a.min != 0) {
            const float value = count * 100.0f / static_cast<float>(induction::TotalVolume(bar));
            share.push_back({ x, a.top + (a.min - value) * a.height / a.min });
        }
    }
    DrawRects(a.painter, rects);
    DrawLine(a.painter, share, ChartPalette[32]);
}

void DrawIndicatorSubChart03(const SubChartArgs& args)
{
    LineChart(args, induction::Bias, ChartPalette[32]);
}

void DrawIndicatorSubChart04(const SubChartArgs& args)
{
    MiddleBars(args, [](const KBarRecord& bar) { return static_cast<float>(induction::Investment(bar)); }, nullptr, {});
}

void DrawIndicatorSubChart05(const SubChartArgs& a)
{
    a.painter.ClipOff();
    ThreeLineGrid(a, Decimal2);
    if (a.max == a.min)
        return;
    DateGrid dates(a, true);
    std::vector<PointF> plus, minus, adx;
    for (int k = 0; k < DrawnCount(a); ++k) {
        const KBarRecord& bar = BarAt(a, k);
        const float x = SlotX(a, k);
        // A bar without any value adds no point, so the lines start where the values do.
        if (bar.plusDi > 0 || bar.minusDi > 0 || bar.adx > 0) {
            // One test serves all three lines, so their lists stay equally long; a value still at
            // 0 beside a positive one is drawn at 0.
            plus.push_back({ x, ValueY(a, bar.plusDi) });
            minus.push_back({ x, ValueY(a, bar.minusDi) });
            adx.push_back({ x, ValueY(a, bar.adx) });
        }
        dates.Bar(bar, x);
    }
    DrawLine(a.painter, plus, ChartPalette[25]);
    DrawLine(a.painter, minus, ChartPalette[26]);
    DrawLine(a.painter, adx, ChartPalette[27]);
}

void DrawIndicatorSubChart06(const SubChartArgs& args)
{
    MiddleBars(args, [](const KBarRecord& bar) { return static_cast<float>(induction::Foreign(bar)); }, nullptr, {});
}

void DrawIndicatorSubChart07(const SubChartArgs& a)
{
    a.painter.ClipOff();
    // The lines stand at the inner quarters: a range of 0 to 100 is labelled 75, 50 and 25.
    for (int k = 1; k <= 3; ++k) {
        const float y = a.top + std::trunc(static_cast<float>(k) * a.height / 4);
        GridLine(a, y, Decimal2(a.max - static_cast<float>(k) * (a.max - a.min) / 4));
    }
    if (a.max == a.min)
        return;
    const auto hasKd = [](const KBarRecord& bar) { return HasStochastic(bar); };
    // The third series is computed here and can leave the range of the other two: 90 and 70 give 3
    // x 90 - 2 x 70 = 130. All three share one test and so begin at the same bar.
    BandLines(a,
        { { [](const KBarRecord& bar) { return bar.kValue; }, hasKd }, { [](const KBarRecord& bar) { return bar.dValue; }, hasKd },
            { [](const KBarRecord& bar) { return 3 * bar.kValue - 2 * bar.dValue; }, hasKd } },
        { 17, 18, 19 });
}

void DrawIndicatorSubChart08(const SubChartArgs& a)
{
    a.painter.ClipOff();
    GridLine(a, a.top, Decimal2(a.max));
    GridLine(a, a.top + std::trunc(a.height), Decimal2(a.min));
    if (a.max == a.min)
        return;
    // The same zero line and bar scale as in ZeroBars. That scale equals ValueY's, so the two
    // lines can be read against the bars.
    const float zero = a.max * a.height / (a.max - a.min);
    GridLine(a, a.top + std::trunc(zero), "0");
    const float body = a.barWidth * kBodyShare;
    DateGrid dates(a, true);
    std::vector<ColorVertex> rects;
    std::vector<PointF> signal, dif;
    for (int k = 0; k < DrawnCount(a); ++k) {
        const KBarRecord& bar = BarAt(a, k);
        const float x = SlotX(a, k);
        const float v = bar.macdHistogram;
        if (v > 0 && a.max != 0) {
            const float h = std::trunc(v * zero / a.max);
            if (h > 0)
                AppendRect(rects, x - body / 2, a.top + zero - h, body, h, RiseVertex(0, 0));
        } else if (v < 0 && a.min != 0) {
            const float h = std::trunc(v * (a.height - zero) / a.min);
            if (h > 0)
                AppendRect(rects, x - body / 2, a.top + zero, body, h, FallVertex(0, 0));
        }
        signal.push_back({ x, ValueY(a, bar.macdSignal) });
        dif.push_back({ x, ValueY(a, induction::Dif(bar)) });
        dates.Bar(bar, x);
    }
    DrawRects(a.painter, rects);
    DrawLine(a.painter, signal, ChartPalette[21]);
    DrawLine(a.painter, dif, ChartPalette[20]);
}

void DrawIndicatorSubChart09(const SubChartArgs& args)
{
    // The flags put the second grid line at the middle and give labels with two decimals.
    ZeroBars(args, [](const KBarRecord& bar) { return static_cast<float>(induction::MainforceTotal(bar)); }, false, false);
}

void DrawIndicatorSubChart10(const SubChartArgs& a)
{
    a.painter.ClipOff();
    // With a range of 0 to 100 these lines fall on 80 and 20, the levels where BandLines begins
    // its fills.
    for (int k : { 1, 4 }) {
        const float y = a.top + std::trunc(static_cast<float>(k) * a.height / 5);
        GridLine(a, y, Decimal2(a.max - static_cast<float>(k) * (a.max - a.min) / 5));
    }
    if (a.max == a.min)
        return;
    // The middle label is cut as the drawers' texts are.
    GridLine(a, a.top + std::trunc(a.height / 2), Decimal2(a.min + (a.max - a.min) / 2).substr(0, 31));
    BandLines(a,
        { { [](const KBarRecord& bar) { return bar.rsiShort[0]; }, [](const KBarRecord& bar) { return HasRsi(bar.rsiShort); } },
            { [](const KBarRecord& bar) { return bar.rsiLong[0]; }, [](const KBarRecord& bar) { return HasRsi(bar.rsiLong); } } },
        { 23, 24 });
}

void DrawIndicatorSubChart11(const SubChartArgs& args)
{
    // A named local because MiddleBars takes the line by pointer; it has to live until that call
    // returns.
    const Value hedging = [](const KBarRecord& bar) { return static_cast<float>(induction::SelfHedging(bar)); };
    MiddleBars(args, [](const KBarRecord& bar) { return static_cast<float>(induction::SelfEmploy(bar)); }, &hedging,
        ChartPalette[28]);
}

void DrawIndicatorSubChart12(const SubChartArgs& args)
{
    // The flags put the second grid line at the bottom and give integer labels.
    ZeroBars(args, [](const KBarRecord& bar) { return static_cast<float>(induction::IndicatorValue6(bar)); }, true, true);
}

void DrawIndicatorSubChart13(const SubChartArgs& a)
{
    a.painter.ClipOff();
    ThreeLineGrid(a, IntegerText);
    if (a.max == a.min)
        return;
    const float body = a.barWidth * kBodyShare;
    const auto box = [&](std::vector<ColorVertex>& rects, float x, float from, float to, ColorVertex colour) {
        const float y1 = ValueY(a, from);
        const float y2 = ValueY(a, to);
        // The closes may come in either order, so the smaller y is the top. The minimum height of
        // 1 keeps an unchanged close visible.
        AppendRect(rects, x - body / 2, std::min(y1, y2), body, std::max(std::fabs(y1 - y2), 1.0f), colour);
    };
    const auto trendColour = [](int32_t trend) {
        return trend >= 1 ? RiseVertex(0, 0) : trend < 0 ? FallVertex(0, 0) : LevelVertex(0, 0);
    };
    DateGrid dates(a, false);
    std::vector<ColorVertex> rects;
    for (int k = 0; k < DrawnCount(a); ++k) {
        const int index = a.first + k;
        const KBarRecord& bar = a.bars[static_cast<std::size_t>(index)];
        const float x = SlotX(a, k);
        // Looks back in the series, not in the drawn part, so the first drawn bar has its box too
        // unless it opens the series.
        if (index >= 1) {
            const KBarRecord& before = a.bars[static_cast<std::size_t>(index - 1)];
            box(rects, x, before.close, bar.close, trendColour(bar.trend));
            if (index >= 2) {
                const KBarRecord& twoBefore = a.bars[static_cast<std::size_t>(index - 2)];
                // A reversal that also passes the close of two bars ago gets a second box in the
                // same slot, in the previous trend's colour. Closes of 100, 104 and 98 with trends
                // 1 and then -1 give a falling box from 104 to 98, then a rising one from 100 to
                // 104 appended after it.
                const bool turned = (bar.trend > 0 && before.trend < 0) || (bar.trend < 0 && before.trend > 0);
                const bool passed = bar.trend > 0 ? bar.close > twoBefore.close : bar.close < twoBefore.close;
                if (turned && passed)
                    box(rects, x, twoBefore.close, before.close, trendColour(before.trend));
            }
        }
        dates.Bar(bar, x);
    }
    DrawRects(a.painter, rects);
}

void DrawIndicatorSubChart14(const SubChartArgs& args)
{
    LineChart(args, induction::AuxValue, kAtrColour);
}

void DrawIndicatorSubChart15(const SubChartArgs& a, bool shortAverages, bool longAverages)
{
    a.painter.ClipOff();
    const float lines[3] = { a.max, a.max / 2, 0 };
    for (int k = 0; k < 3; ++k) {
        const float y = a.top + std::trunc(static_cast<float>(k) * a.height / 2);
        GridLine(a, y, StringPrintf("%d", static_cast<int>(lines[k])));
    }
    // The axis runs from 0 to max: without a positive max there is nothing to scale.
    if (!(a.max > 0))
        return;
    const float body = a.barWidth * kBodyShare;
    // Replaces ValueY because this axis ignores min and ends at 0. With max 4000 and height 80, a
    // volume of 1000 lies 60 below the top, which leaves a bar 20 high.
    const auto y = [&a](float v) { return a.top + (a.max - v) * a.height / a.max; };
    DateGrid dates(a, true);
    std::vector<ColorVertex> rects;
    std::vector<PointF> averages[6];
    const bool shown[6] = { shortAverages, shortAverages, shortAverages, longAverages, longAverages, longAverages };
    for (int k = 0; k < DrawnCount(a); ++k) {
        const int index = a.first + k;
        const KBarRecord& bar = a.bars[static_cast<std::size_t>(index)];
        const float x = SlotX(a, k);
        float volume = static_cast<float>(induction::TotalVolume(bar));
        if (bar.volumeInShares)
            volume /= 1000.0f;
        // The colour compares with the bar before, also the one before the first drawn.
        ColorVertex colour = LevelVertex(0, 0);
        if (index >= 1) {
            const float previous = a.bars[static_cast<std::size_t>(index - 1)].close;
            if (bar.close > previous)
                colour = RiseVertex(0, 0);
            else if (bar.close < previous)
                colour = FallVertex(0, 0);
        }
        const float barTop = y(volume);
        AppendRect(rects, x - body / 2, barTop, body, a.top + a.height - barTop, colour);
        for (int m = 0; m < 6; ++m) {
            const float average = bar.volumeMa[static_cast<std::size_t>(m)];
            // An average of 0 counts as not there yet, so its line starts at the first positive
            // value instead of climbing from the bottom.
            if (shown[m] && average > 0)
                averages[m].push_back({ x, y(average) });
        }
        dates.Bar(bar, x);
    }
    DrawRects(a.painter, rects);
    // Hidden averages have empty lists, which DrawLine skips. The palette index is the average's
    // position, so hiding one group does not recolour the other.
    for (int m = 0; m < 6; ++m)
        DrawLine(a.painter, averages[m], ChartPalette[static_cast<std::size_t>(m)]);
}
