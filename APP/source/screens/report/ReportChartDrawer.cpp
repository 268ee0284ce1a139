/*
 * Draws one chart of the report into its panel, or a no-data label when there are no rows. What a
 * chart shows is data, a row of the Charts() table; ChartPass reads that row, walks the visible
 * slots and turns values into pixels through ValueY and the scene's axis ranges. The order of
 * painting matters because later shapes cover earlier ones: grid and axis numbers, bars and
 * candles, lines, then value texts. The scene's ranges and tick labels must already be scaled for
 * the same window and panel height. A new pass is made for each call, so none carries drawing
 * state to the next.
 */
#include "screens/report/ReportChartDrawer.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kNumberText = 9;
const ColorF kGridColour { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kWhite { 1, 1, 1, 1 };
const ColorF kRiseCandle { 0xe1 / 255.0f, 0x3b / 255.0f, 0x3b / 255.0f, 1 };
const ColorF kFallCandle { 0x31 / 255.0f, 0xa9 / 255.0f, 0x31 / 255.0f, 1 };

// FirstHalf and SecondHalf fill the left and right half of a bar's place. Lines draws separate
// segments and leaves a gap where a value fails its test; Strip joins all its points, so it
// bridges such a gap.
enum class Shape { Bar, FirstHalf, SecondHalf, Candle, Lines, Strip };
// Bottom stands a bar on the panel's lower edge, Zero on the axis's zero line where the axis
// crosses it.
enum class Baseline { Bottom, Zero };
// Which values a series draws (a line: both ends of a segment).
enum class Test { None, AboveBottom, Positive, Present, BelowSentinel, PresentBelowSentinel };
// Yes writes a value whenever it has a figure, IfDrawn only when it also passes the series' test.
enum class ValueText { No, Yes, IfDrawn };
enum class PeriodRule { Full, FromThird, QuarterForm, Turned, QuarterMonths };

// One series of a chart. value indexes the row's values, box the scene's switches, axis the
// scene's ranges (2 is the unlabelled third) and palette its colours. For example { S::Lines, 5,
// 1, 2, 1, ... } is a line of values[5], switched by box 1, on range 2, in colour 1.
struct SeriesRow {
    Shape shape;
    int value;
    int box; // -1: always on
    int axis;
    int palette;
    Baseline baseline;
    Test test;
    ValueText text;
    bool sign; // a negative value's text stands below its point
};

// How a chart is framed and what it draws. gridList names the tick list that carries the grid
// lines, 0 left or 1 right; 1 works only together with twoLists, because the right list is not
// painted otherwise. doubleDistance moves the value texts further from their points.
struct ChartRow {
    ReportChart chart;
    bool twoLists;
    int gridList;
    PeriodRule periods;
    bool doubleDistance;
    std::vector<SeriesRow> series;
};

constexpr Baseline B = Baseline::Bottom;
constexpr Baseline Z = Baseline::Zero;

const std::vector<ChartRow>& Charts()
{
    using S = Shape;
    using T = Test;
    using V = ValueText;
    // The order of the series matters. Within a kind of shape a later series is drawn over an
    // earlier one, and PaintShapes reads the two Dividend and the two Loss series by position.
    static const std::vector<ChartRow> charts = {
        { ReportChart::Income, true, 1, PeriodRule::Full, false,
            { { S::Bar, 0, -1, 1, 2, B, T::AboveBottom, V::Yes, false }, { S::Lines, 3, 0, 0, 0, B, T::None, V::Yes, false },
                { S::Lines, 5, 1, 2, 1, B, T::None, V::Yes, false } } },
        { ReportChart::Dividend, false, 0, PeriodRule::FromThird, false,
            { { S::Bar, 0, 0, 0, 0, B, T::AboveBottom, V::Yes, false }, { S::Bar, 1, 1, 0, 1, B, T::AboveBottom, V::Yes, false } } },
        { ReportChart::Loss, false, 0, PeriodRule::QuarterForm, false,
            { { S::Bar, 2, 0, 0, 0, Z, T::None, V::Yes, false }, { S::Bar, 3, 1, 0, 1, Z, T::None, V::Yes, false } } },
        { ReportChart::Expend, true, 1, PeriodRule::FromThird, false,
            { { S::Bar, 0, 0, 0, 0, Z, T::None, V::Yes, true }, { S::Lines, 1, 1, 1, 1, B, T::BelowSentinel, V::IfDrawn, false },
                { S::Lines, 2, 2, 1, 2, B, T::BelowSentinel, V::IfDrawn, false } } },
        { ReportChart::Stock, true, 1, PeriodRule::Turned, false,
            { { S::FirstHalf, 0, 0, 0, 0, B, T::None, V::Yes, false }, { S::Lines, 2, 1, 1, 1, B, T::Present, V::IfDrawn, false },
                { S::SecondHalf, 3, 2, 0, 2, B, T::None, V::Yes, false },
                { S::Lines, 5, 3, 1, 3, B, T::Present, V::IfDrawn, false } } },
        { ReportChart::Finance, true, 0, PeriodRule::QuarterForm, true,
            { { S::Lines, 0, 0, 0, 0, B, T::Present, V::IfDrawn, false }, { S::Lines, 1, 1, 0, 1, B, T::Present, V::IfDrawn, false },
                { S::Lines, 2, 2, 1, 2, B, T::Present, V::IfDrawn, false } } },
        { ReportChart::Debts, false, 0, PeriodRule::Turned, true,
            { { S::Lines, 0, 0, 0, 0, B, T::Present, V::IfDrawn, false }, { S::Lines, 1, 1, 0, 1, B, T::Present, V::IfDrawn, false },
                { S::Lines, 2, 2, 0, 2, B, T::Present, V::IfDrawn, false } } },
        { ReportChart::Per, true, 1, PeriodRule::QuarterMonths, false,
            { { S::Candle, 1, 1, 1, -1, B, T::None, V::No, false }, { S::Strip, 0, 0, 0, 0, B, T::Positive, V::Yes, false } } },
        { ReportChart::Reward, true, 1, PeriodRule::Turned, false,
            { { S::Strip, 0, 0, 1, 0, B, T::None, V::Yes, false }, { S::Strip, 1, 1, 1, 1, B, T::None, V::Yes, false },
                { S::Strip, 2, 2, 0, 2, B, T::None, V::Yes, false } } },
        { ReportChart::Eps, false, 0, PeriodRule::Full, false,
            { { S::FirstHalf, 0, 0, 0, 0, Z, T::None, V::Yes, true }, { S::SecondHalf, 3, 1, 0, 1, Z, T::None, V::Yes, true } } },
        { ReportChart::Profit, true, 1, PeriodRule::QuarterForm, true,
            { { S::Bar, 5, 0, 0, 0, Z, T::None, V::Yes, true }, { S::Lines, 0, 1, 1, 1, B, T::Present, V::IfDrawn, false },
                { S::Lines, 1, 2, 1, 2, B, T::Present, V::IfDrawn, false }, { S::Lines, 2, 3, 1, 3, B, T::Present, V::IfDrawn, false },
                { S::Lines, 3, 4, 1, 4, B, T::Present, V::IfDrawn, false } } },
        // The contract amount's bar stands only when positive, while its text shows any value.
        { ReportChart::Contract, true, 0, PeriodRule::Turned, false,
            { { S::Bar, 0, 0, 0, 0, B, T::Positive, V::Yes, true }, { S::Lines, 1, 1, 1, 1, B, T::BelowSentinel, V::IfDrawn, false },
                { S::Lines, 2, 2, 1, 2, B, T::BelowSentinel, V::IfDrawn, false },
                { S::Lines, 3, 3, 1, 3, B, T::BelowSentinel, V::IfDrawn, false } } },
        { ReportChart::Manage, true, 1, PeriodRule::Turned, false,
            { { S::Bar, 0, 0, 2, 0, B, T::None, V::Yes, true }, { S::Lines, 1, 1, 1, 1, B, T::Present, V::IfDrawn, false },
                { S::Lines, 2, 2, 1, 2, B, T::Present, V::IfDrawn, false }, { S::Lines, 3, 3, 0, 3, B, T::Present, V::IfDrawn, false } } },
        { ReportChart::Cash, false, 0, PeriodRule::QuarterForm, false,
            { { S::Lines, 0, 0, 0, 0, B, T::None, V::Yes, false }, { S::Lines, 1, 1, 0, 1, B, T::None, V::Yes, false },
                { S::Lines, 2, 2, 0, 2, B, T::None, V::Yes, false }, { S::Lines, 3, 3, 0, 3, B, T::None, V::Yes, false } } },
        { ReportChart::Netvalue, false, 0, PeriodRule::Turned, false,
            { { S::Lines, 0, 0, 0, 0, B, T::PresentBelowSentinel, V::Yes, false },
                { S::Lines, 1, 1, 0, 1, B, T::PresentBelowSentinel, V::Yes, false } } },
        // A month without a book value has no ratio: the strip joins the months beside it.
        { ReportChart::Pbr, true, 1, PeriodRule::QuarterMonths, false,
            { { S::Candle, 1, 1, 1, -1, B, T::None, V::No, false }, { S::Strip, 0, 0, 0, 0, B, T::Present, V::IfDrawn, false } } },
    };
    return charts;
}

const ChartRow& ChartOf(ReportChart chart)
{
    for (const ChartRow& row : Charts()) {
        if (row.chart == chart)
            return row;
    }
    // A chart without a row of its own is drawn as the first one, Income.
    return Charts().front();
}

// A value flagged missing, or at the no-value sentinel, is no figure: it is neither drawn nor
// written, whatever its series (its list cell reads "-" too).
bool HasFigure(const ReportPeriod& row, int value)
{
    const auto k = static_cast<std::size_t>(value);
    return !row.missing[k] && IsReportValue(row.values[k]);
}

bool Passes(Test test, const ReportPeriod& row, int value)
{
    // This runs for each test, None included, so a line never starts or ends at a missing value.
    // After it only Positive can still fail.
    if (!HasFigure(row, value))
        return false;
    const double v = row.values[static_cast<std::size_t>(value)];
    const bool present = !row.missing[static_cast<std::size_t>(value)];
    switch (test) {
    case Test::Positive:
        return v > 0;
    case Test::Present:
        return present;
    case Test::BelowSentinel:
        return IsReportValue(v);
    case Test::PresentBelowSentinel:
        return present && IsReportValue(v);
    case Test::None:
    // AboveBottom depends on the pixel position, so it is tested where the bar is built.
    case Test::AboveBottom:
        break;
    }
    return true;
}

// A label of four characters at least; shorter ones show whole.
std::string PeriodText(const std::string& label, PeriodRule rule, bool& shown)
{
    shown = true;
    if (label.size() < 4)
        return label;
    switch (rule) {
    case PeriodRule::Full:
        return label;
    case PeriodRule::FromThird:
        // "2023" becomes "23".
        return label.substr(2);
    case PeriodRule::QuarterForm:
        // A quarter label is recognised by its second character: "1Q23" becomes "23-1". Any other
        // label is cut to its first four characters.
        if (label[1] == 'Q')
            return label.substr(2) + "-" + label[0];
        return label.substr(0, 4);
    case PeriodRule::Turned:
        // Turns the label without looking for the Q, so it suits only labels whose first character
        // is the period and whose third starts the year: "3Q24" becomes "24-3".
        return label.substr(2) + "-" + label[0];
    case PeriodRule::QuarterMonths: {
        // The month is what follows the four-digit year: "202404" is shown, "202405" is not. A
        // label of exactly four characters has an empty month and stays hidden.
        const std::string month = label.substr(4);
        shown = month == "01" || month == "04" || month == "07" || month == "10";
        return label;
    }
    }
    return label;
}

// Two triangles that share the diagonal from top left to bottom right, six vertices in all, so
// that many rectangles can go out in one call.
void AddRectangle(std::vector<ColorVertex>& list, float left, float top, float right, float bottom, const ColorF& colour)
{
    list.push_back(ColorVertex::At(left, top, colour));
    list.push_back(ColorVertex::At(left, bottom, colour));
    list.push_back(ColorVertex::At(right, bottom, colour));
    list.push_back(ColorVertex::At(left, top, colour));
    list.push_back(ColorVertex::At(right, bottom, colour));
    list.push_back(ColorVertex::At(right, top, colour));
}

constexpr unsigned kTriangles = 4;

// One paint of one chart.
class ChartPass {
public:
    ChartPass(ChartPainter& painter, const ReportChartScene& scene)
        : m_painter(painter)
        , m_scene(scene)
    {
    }

    void Paint(ReportChart chart);
    // Public because ReportChartDrawer::ValueY passes its calls on to it.
    float ValueY(double value, int axis) const;

private:
    void PaintEmpty();
    void PaintAxisNumbers(const ChartRow& frame);
    void PaintShapes(ReportChart chart, const ChartRow& frame);
    void PaintValueTexts(ReportChart chart, const ChartRow& frame);
    bool IsOn(const SeriesRow& series) const;
    const ReportPeriod* RowOfSlot(int slot) const;
    ColorF PaletteColour(int entry) const;
    float SlotCentre(int slot) const;
    // A bar's top and bottom offsets for its baseline; false when it adds nothing.
    bool BarExtent(const SeriesRow& series, double value, float& top, float& bottom) const;

    ChartPainter& m_painter;
    const ReportChartScene& m_scene;
};


// The offset in pixels from the panel's top, growing downward: on an axis from 0 to 100 in a panel
// 200 high, 75 lies at 50. The result is not clamped, so a value outside the axis falls outside
// the panel.
float ChartPass::ValueY(double value, int axis) const
{
    const auto a = static_cast<std::size_t>(axis);
    const double top = m_scene.maxValue[a];
    const double bottom = m_scene.minValue[a];
    // An axis without a span, such as a cleared range, puts every value at mid-height instead of
    // dividing by zero.
    if (top == bottom)
        return static_cast<float>(m_scene.height) / 2;
    return static_cast<float>((top - value) * m_scene.height / (top - bottom));
}

// Measured from the panel's left edge: with slots 20 wide, slot 0 has its centre at 10 and slot 1
// at 30.
float ChartPass::SlotCentre(int slot) const
{
    return (static_cast<float>(slot) + 0.5f) * m_scene.window.slotWidth;
}

// Null when the window has no row for the slot. The scene's rows must be set; Paint checks that
// before any method that calls this.
const ReportPeriod* ChartPass::RowOfSlot(int slot) const
{
    const int rows = static_cast<int>(m_scene.rows->size());
    const int r = m_scene.window.RowOf(rows, slot);
    return r >= 0 ? &(*m_scene.rows)[static_cast<std::size_t>(r)] : nullptr;
}

ColorF ChartPass::PaletteColour(int entry) const
{
    // No palette, or an entry outside it such as the candles' -1, gives white.
    if (!m_scene.palette || entry < 0 || entry >= static_cast<int>(m_scene.palette->size()))
        return kWhite;
    return (*m_scene.palette)[static_cast<std::size_t>(entry)];
}

bool ChartPass::IsOn(const SeriesRow& series) const
{
    return series.box < 0 || m_scene.seriesOn[static_cast<std::size_t>(series.box)];
}

bool ChartPass::BarExtent(const SeriesRow& series, double value, float& top, float& bottom) const
{
    const float y = ValueY(value, series.axis);
    const float h = static_cast<float>(m_scene.height);
    // The bar reaches from its value down to the panel's lower edge, whatever the sign of the
    // value.
    if (series.baseline == Baseline::Bottom) {
        top = y;
        bottom = h;
        return true;
    }
    const auto a = static_cast<std::size_t>(series.axis);
    const float max = m_scene.maxValue[a];
    const float min = m_scene.minValue[a];
    // The axis has no negative part, so the panel's lower edge serves as the base.
    if (max >= 0 && min >= 0) {
        top = y;
        bottom = h;
    } else if (max <= 0) {
        // The axis has no positive part: the bar hangs from the panel's top edge down to its
        // value.
        top = 0;
        bottom = y;
    } else {
        // The axis crosses zero. From -40 to 60 in a panel 200 high the zero line is at 120: a
        // value of 30 fills 60 to 120, and -20 fills 120 to 160.
        const float zero = static_cast<float>(static_cast<double>(h) * max / (static_cast<double>(max) - min));
        if (value > 0) {
            top = y;
            bottom = zero;
        } else if (value < 0) {
            top = zero;
            bottom = y;
        } else {
            // A bar of exactly zero would have no height on the zero line, so the caller adds no
            // rectangle.
            return false;
        }
    }
    return true;
}

void ChartPass::Paint(ReportChart chart)
{
    if (!m_scene.rows || m_scene.rows->empty()) {
        PaintEmpty();
        return;
    }
    const ChartRow& frame = ChartOf(chart);
    // The numbers stand beside the panel, so they are painted before the clip is set.
    PaintAxisNumbers(frame);
    const int dateHeight = m_scene.dateLabel ? m_scene.dateLabel->GetHeight() : 0;
    // The clip takes in the strip under the panel as well, or the period texts there would be cut
    // off.
    m_painter.ClipTo(m_scene.left, m_scene.top, m_scene.width, m_scene.height + dateHeight);
    PaintShapes(chart, frame);
    if (m_scene.valueTexts)
        PaintValueTexts(chart, frame);
}

void ChartPass::PaintEmpty()
{
    VC_Label* label = m_scene.noDataLabel;
    if (!label)
        return;
    // The shared label is moved and sized to cover the panel first, so it fits whichever chart is
    // empty. No grid, numbers or clip are set on this path.
    label->SetLeft(m_scene.left);
    label->SetTop(m_scene.top);
    label->SetWidth(m_scene.width);
    label->SetHeight(m_scene.height);
    m_painter.Stamp(*label, m_scene.left, m_scene.top, nullptr, nullptr);
}

void ChartPass::PaintAxisNumbers(const ChartRow& frame)
{
    m_painter.ClipOff();
    VC_Label* left = m_scene.leftNumbers;
    VC_Label* right = m_scene.rightNumbers;
    // Half a label up, so that a number's middle is level with its tick. The left label's height
    // sets this for both sides.
    const int y = m_scene.top - (left ? left->GetHeight() / 2 : 0);
    const bool colourLeft = frame.chart != ReportChart::Income;
    const auto paint = [&](VC_Label* label, int x, const std::vector<AxisLabel>* list, bool grid, bool white) {
        if (!list)
            return;
        for (const AxisLabel& tick : *list) {
            // The grid line does not depend on the number label: a layout without that label still
            // gets its grid.
            if (grid) {
                m_painter.SetColor(kGridColour);
                const float gy = static_cast<float>(m_scene.top + tick.position);
                m_painter.Line(static_cast<float>(m_scene.left), gy, static_cast<float>(m_scene.left + m_scene.width), gy, 1.0f);
            }
            if (label)
                m_painter.Stamp(*label, x, y + tick.position, &tick.text, white ? &kWhite : nullptr);
        }
    };
    // The left numbers end at the panel's left edge, while the right ones start at its right edge.
    paint(left, m_scene.left - (left ? left->GetWidth() : 0), m_scene.firstLabels, frame.gridList == 0, colourLeft);
    if (frame.twoLists)
        paint(right, m_scene.left + m_scene.width, m_scene.secondLabels, frame.gridList == 1, false);
}

void ChartPass::PaintShapes(ReportChart chart, const ChartRow& frame)
{
    const float x0 = static_cast<float>(m_scene.left);
    const float y0 = static_cast<float>(m_scene.top);
    const float slot = m_scene.window.slotWidth;
    const int visible = m_scene.window.visibleCount;
    // The loop below only gathers vertices and points. They are painted after it, so that the
    // lines of every slot lie over the bars of every slot.
    std::vector<ColorVertex> bars, firstHalves, secondHalves;
    // One list for each series, because a line's colour is set once for the whole list, while the
    // bars carry a colour in each vertex.
    std::vector<std::vector<PointF>> lines(frame.series.size());

    const auto bar = [&](std::vector<ColorVertex>& list, const SeriesRow& series, const ReportPeriod& row, float from, float to) {
        const double value = row.values[static_cast<std::size_t>(series.value)];
        float top = 0, bottom = 0;
        // Dividend and Loss come here without going through Passes, so the check for a figure is
        // needed here too.
        if (!HasFigure(row, series.value) || !BarExtent(series, value, top, bottom))
            return;
        // A value at or below the bottom of its axis would give a flat or upside-down rectangle.
        if (series.test == Test::AboveBottom && !(top < static_cast<float>(m_scene.height)))
            return;
        AddRectangle(list, x0 + from, y0 + top, x0 + to, y0 + bottom, PaletteColour(series.palette));
    };

    VC_Label* date = m_scene.dateLabel;
    const float dateWidth = date ? static_cast<float>(date->GetWidth()) : 0.0f;
    // Starting at a full label width lets the first row's period be written. With labels 50 wide
    // and slots 20 wide, the next one follows three slots later, at 60.
    float distance = dateWidth;
    for (int i = 0; i < visible; ++i) {
        const float cx = SlotCentre(i);
        if (cx < 0)
            continue;
        const ReportPeriod* row = RowOfSlot(i);
        if (!row)
            continue;
        if (chart == ReportChart::Dividend) {
            // Both boxes: the total in the second colour with the cash share over its lower part.
            const SeriesRow& cash = frame.series[0];
            const SeriesRow& stock = frame.series[1];
            // A copy of the second series with only its value changed, so the total keeps that
            // series' axis and colour. With a cash share of 2 in a total of 5, the upper 3 stays
            // visible in the second colour.
            SeriesRow total = stock;
            total.value = 2;
            if (IsOn(cash) && IsOn(stock)) {
                bar(bars, total, *row, cx - slot / 4, cx + slot / 4);
                bar(bars, cash, *row, cx - slot / 4, cx + slot / 4);
            } else if (IsOn(cash)) {
                bar(bars, cash, *row, cx - slot / 4, cx + slot / 4);
            } else if (IsOn(stock)) {
                bar(bars, stock, *row, cx - slot / 4, cx + slot / 4);
            }
        } else if (chart == ReportChart::Loss) {
            // The larger bar first, so that the smaller one stays in sight over it.
            const SeriesRow& first = frame.series[0];
            const SeriesRow& second = frame.series[1];
            // Sizes are compared without their sign: with 30 in value 2 and -80 in value 3, the
            // second series goes first. On a tie the first series ends up on top. The indexes 2
            // and 3 repeat those in the table and must change with it.
            const bool secondFirst = std::fabs(row->values[3]) >= std::fabs(row->values[2]);
            for (const SeriesRow* series : { secondFirst ? &second : &first, secondFirst ? &first : &second }) {
                if (IsOn(*series))
                    bar(bars, *series, *row, cx - slot / 4, cx + slot / 4);
            }
        } else {
            for (const SeriesRow& entry : frame.series) {
                const SeriesRow& series = entry;
                if (!IsOn(series) || !Passes(series.test, *row, series.value))
                    continue;
                // A full bar takes the middle half of its slot: in a slot 40 wide it reaches 10 to
                // each side of the centre. The half shapes take 10 each and meet at the centre.
                if (series.shape == Shape::Bar)
                    bar(bars, series, *row, cx - slot / 4, cx + slot / 4);
                else if (series.shape == Shape::FirstHalf)
                    bar(firstHalves, series, *row, cx - slot / 4, cx);
                else if (series.shape == Shape::SecondHalf)
                    bar(secondHalves, series, *row, cx, cx + slot / 4);
                else if (series.shape == Shape::Candle) {
                    // The series' own value only decides whether a candle is drawn; its four
                    // prices are read from fixed places, value 2 the open, 1 the close, 3 the high
                    // and 4 the low.
                    const float open = ValueY(row->values[2], series.axis);
                    const float close = ValueY(row->values[1], series.axis);
                    const float high = ValueY(row->values[3], series.axis);
                    const float low = ValueY(row->values[4], series.axis);
                    // Compared as floats, so prices that differ only beyond float precision count
                    // as equal and give a white candle.
                    const float first = static_cast<float>(row->values[1]);
                    const float second = static_cast<float>(row->values[2]);
                    const ColorF& colour = first > second ? kRiseCandle : first < second ? kFallCandle : kWhite;
                    const float bodyTop = std::min(open, close);
                    // At least one pixel, so that a candle with equal open and close still shows a
                    // body.
                    const float bodyHeight = std::max(1.0f, std::fabs(open - close));
                    AddRectangle(bars, x0 + cx - 0.375f * slot, y0 + bodyTop, x0 + cx + 0.375f * slot, y0 + bodyTop + bodyHeight, colour);
                    // The wick is one pixel wide and runs from high to low through the body in the
                    // same colour.
                    AddRectangle(bars, x0 + cx - 0.5f, y0 + high, x0 + cx + 0.5f, y0 + low, colour);
                }
            }
        }
        // Line segments to the next slot, when both ends pass their series' test.
        if (i + 1 < visible) {
            const float nx = SlotCentre(i + 1);
            // Null when the next slot has no row, which ends the loop below before it starts.
            const ReportPeriod* next = RowOfSlot(i + 1);
            for (std::size_t s = 0; s < frame.series.size() && next; ++s) {
                const SeriesRow& series = frame.series[s];
                if ((series.shape != Shape::Lines && series.shape != Shape::Strip) || !IsOn(series)
                    || !Passes(series.test, *row, series.value) || !Passes(series.test, *next, series.value))
                    continue;
                const auto k = static_cast<std::size_t>(series.value);
                // Each segment adds both its ends. Lines reads them as pairs. Strip reads them as
                // one path, in which the repeated points add no length: with slots 0, 1, 3 and 4
                // passing, it also joins 1 to 3. A point with no passing neighbour adds nothing in
                // either shape.
                lines[s].push_back({ x0 + cx, y0 + ValueY(row->values[k], series.axis) });
                lines[s].push_back({ x0 + nx, y0 + ValueY(next->values[k], series.axis) });
            }
        }
        // Period texts, never closer than one label's width.
        distance += slot;
        if (date && distance >= dateWidth) {
            bool shown = false;
            const std::string text = PeriodText(row->label, frame.periods, shown);
            if (shown) {
                const int x = static_cast<int>(std::trunc(x0 + cx - static_cast<float>(date->GetWidth() / 2)));
                m_painter.Stamp(*date, x, m_scene.top + m_scene.height, &text, nullptr);
                // Reset only when a text was written. A hidden month leaves the distance growing,
                // so the next month that may be shown is not held back by it.
                distance = 0;
            }
        }
    }

    // Bars first, then the left halves, then the right ones, each list in a single call; an empty
    // list is left out.
    for (const std::vector<ColorVertex>* list : { &bars, &firstHalves, &secondHalves }) {
        if (!list->empty())
            m_painter.ColorVertices(*list, kTriangles);
    }
    for (std::size_t s = 0; s < frame.series.size(); ++s) {
        if (lines[s].empty())
            continue;
        m_painter.SetColor(PaletteColour(frame.series[s].palette));
        if (frame.series[s].shape == Shape::Strip)
            m_painter.LineStrip(lines[s], 1.0f);
        else
            m_painter.Lines(lines[s], 1.0f);
    }
}

void ChartPass::PaintValueTexts(ReportChart chart, const ChartRow& frame)
{
    VC_Label* mark = m_scene.markLabel;
    if (!mark)
        return;
    // Texts may stand partly outside the panel, above it or at its sides, so the clip set for the
    // shapes is lifted.
    m_painter.ClipOff();
    const int height = mark->GetHeight();
    // Offsets from the point to the text's top edge. With a label 10 high the text starts 15 above
    // or 5 below the point, a gap of 5 either way; with doubleDistance it is 20 above or 10 below,
    // a gap of 10.
    const int above = frame.doubleDistance ? 2 * height : (3 * height) / 2;
    const int below = frame.doubleDistance ? height : height / 2;
    for (int i = 0; i < m_scene.window.visibleCount; ++i) {
        const ReportPeriod* row = RowOfSlot(i);
        if (!row)
            continue;
        const float cx = SlotCentre(i);
        for (const SeriesRow& entry : frame.series) {
            const SeriesRow& series = entry;
            if (series.text == ValueText::No || !IsOn(series))
                continue;
            // Needed besides the test further down, because a series with ValueText::Yes writes
            // its value without going through Passes.
            if (!HasFigure(*row, series.value))
                continue;
            const double value = row->values[static_cast<std::size_t>(series.value)];
            // The dividend chart writes only what was paid.
            if (chart == ReportChart::Dividend && !(value > 0))
                continue;
            if (series.text == ValueText::IfDrawn && !Passes(series.test, *row, series.value))
                continue;
            const float y = static_cast<float>(m_scene.top) + ValueY(value, series.axis);
            const int under = static_cast<int>(std::trunc(y + static_cast<float>(below)));
            const int over = static_cast<int>(std::trunc(y - static_cast<float>(above)));
            // With a label 10 high and a point 8 below the panel's top, the text over it would
            // start 7 above the panel, so it moves to 13 under the panel's top instead.
            int top = series.sign && value < 0 ? under : over;
            // A figure near the top of its axis is written under its point rather than over the
            // legends above the chart; one near the bottom over it rather than over the periods.
            if (top < m_scene.top)
                top = under;
            else if (top + height > m_scene.top + m_scene.height)
                top = over;
            const int left = static_cast<int>(std::trunc(static_cast<float>(m_scene.left) + cx - static_cast<float>(mark->GetWidth() / 2)));
            const std::string text = GetString(kNumberText, value);
            // The text takes its series' colour, which tells apart the figures of several series
            // in one slot.
            const ColorF colour = PaletteColour(series.palette);
            m_painter.Stamp(*mark, left, top, &text, &colour);
        }
    }
}

} // namespace

ReportChartDrawer::ReportChartDrawer(ChartPainter& painter, const ReportChartScene& scene)
    : m_painter(painter)
    , m_scene(scene)
{
}

void ReportChartDrawer::Paint(ReportChart chart)
{
    ChartPass(m_painter, m_scene).Paint(chart);
}

// The same mapping as the painted shapes use, so a position taken from here lines up with them. It
// is an offset from the panel's top, not a screen coordinate.
float ReportChartDrawer::ValueY(double value, int axis) const
{
    return ChartPass(m_painter, m_scene).ValueY(value, axis);
}
