/*
 * Draws one indicator panel of a big-K chart per call: volume, oscillators, net bars, single lines
 * or the trend boxes. Draw stores the screen, the painter and the panel's box in members and picks
 * a drawing method by function number. The helpers read those members, so they work only once Draw
 * has set them. A drawing method lays down its grid and labels, walks the visible bars to collect
 * points and boxes, and sends the lists to the painter at the end, fills and boxes before lines so
 * that the lines stay on top. Distances named d count downwards from the panel's top.
 */
#include "screens/bigk/BigKSubPanelDrawer.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/bigk/BigKChartUI.h"
#include "screens/bigk/BigKColours.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/BandFill.h"
#include "ui/ChartPainter.h"
#include "ui/KLineChartShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace bigk;

constexpr int kWholeText = 10;
constexpr int kHundredMillion = 36;
const ColorF kAtrLine { 232.0f / 255.0f, 245.0f / 255.0f, 137.0f / 255.0f, 1.0f };

// A plain function of float to text, so that EdgeFramed can take it as its format, as it takes
// Amount.
std::string Decimals(float value)
{
    return StringPrintf("%.02f", ShownValue(value, 2));
}

std::string Amount(float value)
{
    // The value is widened to double before the factor is applied, so the product is not rounded
    // to float again.
    std::string text;
    FormatAmountWithUnit(static_cast<double>(value) * 1000, text, 1, false);
    return text;
}

} // namespace

// A function number outside 0 to 10 draws nothing, though the lists are still reset.
void BigKSubPanelDrawer::Draw(const BigKChartUI& screen, ChartPainter& painter, const PanelBox& panel, int function)
{
    // This returns before any member is set: Bar and the axis code count on a series with at least
    // one bar.
    if (screen.bars.empty())
        return;
    m_screen = &screen;
    m_painter = &painter;
    m_box = panel;
    m_spacing = screen.barSpacing;
    const auto& c = screen.GetControls();
    m_dateWidth = c.DateLabel ? static_cast<float>(c.DateLabel->GetWidth()) : 0;
    // Starting at a full label width lets the first marked bar have its separator, however near
    // the left border it stands.
    m_accumulated = m_dateWidth;
    // The lists outlive the call, so points of the panel drawn before must go; clearing keeps
    // their room for this one.
    for (auto& line : m_lines)
        line.clear();
    m_boxes.clear();
    // The axis labels are stamped to the right of the panel's box, where a clip still set to the
    // panel would cut them off.
    painter.ClipOff();
    switch (function) {
    case 0: Volume(); break;
    case 1: Kd(); break;
    case 2: Macd(); break;
    case 3: Rsi(); break;
    case 4: Dmi(); break;
    // The field and the number belong together: the field gives the bars' values, the number picks
    // the range in functionRanges that scales them.
    case 5: InstitutionalNet(&KBarRecord::foreignNet, 5); break;
    case 6: InstitutionalNet(&KBarRecord::investmentNet, 6); break;
    case 7: InstitutionalNet(&KBarRecord::selfEmployNet, 7); break;
    // The last argument turns the date separators on: this line has them on the index-future
    // charts only, the bias line on every chart.
    case 8: LineWithThreeLevels(&KBarRecord::atr14, kAtrLine, screen.IsFutureFamilyChart()); break;
    case 9: LineWithThreeLevels(&KBarRecord::bias20, ChartPalette[32], true); break;
    case 10: Trend(); break;
    default: break;
    }
}

// Slot 0 is the first visible bar. The index is not checked, so a caller keeps the slot below
// Walked().
const KBarRecord& BigKSubPanelDrawer::Bar(int slot) const
{
    return m_screen->bars[static_cast<std::size_t>(m_screen->FirstVisibleBar() + slot)];
}

// The number of slots that have a bar behind them. With 300 bars, the first visible one at 280 and
// room for 60, it is min(60, 20) = 20; a first bar beyond the end of the series gives 0.
int BigKSubPanelDrawer::Walked() const
{
    const int available = static_cast<int>(m_screen->bars.size()) - m_screen->FirstVisibleBar();
    return std::max(0, std::min(m_screen->visibleBarCount, available));
}

void BigKSubPanelDrawer::GridLine(float d)
{
    m_painter->SetColor(kGrid);
    m_painter->Line(m_box.left, m_box.top + d, m_box.left + m_box.width, m_box.top + d, 1);
}

void BigKSubPanelDrawer::Label(float d, const std::string& text)
{
    VC_Label* label = m_screen->GetControls().NumLabel;
    if (!label)
        return;
    // Centred on its line; the bottom edge's stands on the panel's foot, clear of the strip under it.
    const int height = label->GetHeight();
    // With the panel's top at 100, its height 80 and a label 14 high, the middle label (d = 40)
    // starts at 133. The bottom one (d = 80) would start at 173 and is held at 166. The top label
    // is not held: it starts at 93, half above the panel.
    const int top = std::min(static_cast<int>(m_box.top + d) - height / 2, static_cast<int>(m_box.top + m_box.height) - height);
    m_painter->Stamp(*label, static_cast<int>(m_box.left + m_box.width), top, &text, &kWhite);
}

void BigKSubPanelDrawer::EdgeLines(const std::string& top, const std::string& bottom)
{
    GridLine(0);
    Label(0, top);
    GridLine(m_box.height);
    Label(m_box.height, bottom);
}

// Draws both edge lines with their labels and hands back the range. The result is false for a
// range without height; the caller must then stop, since its scale divides by top - bottom.
bool BigKSubPanelDrawer::EdgeFramed(int function, std::string (*format)(float), float& top, float& bottom)
{
    const auto range = m_screen->functionRanges[static_cast<std::size_t>(function)];
    top = range.top;
    bottom = range.bottom;
    EdgeLines(format(top), format(bottom));
    return top != bottom;
}

// Each strip is sent by itself, because joining two triangle strips would draw triangles between
// them. The upper parts of all zones go first, then the lower parts.
void BigKSubPanelDrawer::DrawZones(const BandFill* zones, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k)
        if (!zones[k].AboveStrip().empty())
            m_painter->ColorVertices(zones[k].AboveStrip(), kTriangleStrip);
    for (std::size_t k = 0; k < count; ++k)
        if (!zones[k].BelowStrip().empty())
            m_painter->ColorVertices(zones[k].BelowStrip(), kTriangleStrip);
}

// Index-future bars can also be marked by their second date label; on the other charts that label
// is disregarded.
bool BigKSubPanelDrawer::Marked(const KBarRecord& bar) const
{
    return !bar.periodLabel.empty() || (m_screen->IsFutureFamilyChart() && !bar.dateLabel2.empty());
}

// The line stands on the slot's centre; top and bottom are screen positions, not distances from
// the panel's top.
void BigKSubPanelDrawer::Separator(int slot, float top, float bottom)
{
    const float x = m_box.left + SlotX(slot);
    m_painter->SetColor(kDateLine);
    m_painter->Line(x, top, x, bottom, 1);
}

// Call this once per drawn slot, marked or not, because the call itself adds the slot's width to
// the distance since the last separator. With a date label 60 wide and slots of 8, a mark 7 slots
// on (56) is passed over and one 8 slots on (64) is drawn. A mark passed over does not restart the
// count.
void BigKSubPanelDrawer::SpacedSeparator(const KBarRecord& bar, int slot, float top, float bottom)
{
    m_accumulated += m_spacing;
    if (!Marked(bar) || m_accumulated < m_dateWidth)
        return;
    Separator(slot, top, bottom);
    m_accumulated = 0;
}

void BigKSubPanelDrawer::Line(const std::vector<PointF>& points, const ColorF& colour)
{
    if (points.empty())
        return;
    m_painter->SetColor(colour);
    m_painter->LineStrip(points, 1);
}

// The axis runs from 0 to volumeAxisMax. Index-future charts measure the bars by volume, the
// others by amount.
void BigKSubPanelDrawer::Volume()
{
    const auto& c = m_screen->GetControls();
    const bool future = m_screen->IsFutureFamilyChart();
    const int max = m_screen->volumeAxisMax;
    const float H = m_box.height, T = m_box.top;
    for (int j = 0; j <= 4; ++j) {
        // Whole pixels: a height of 70 gives lines at 0, 17, 35, 52 and 70.
        const float d = static_cast<float>(static_cast<int>(H) * j / 4);
        GridLine(d);
        // The figure is cut to a whole number, so a maximum of 50 is labelled 50, 37, 25, 12 and
        // 0. The unit text is left off the 0 and off the index-future charts.
        const int n = static_cast<int>(static_cast<float>(max) - static_cast<float>(max) * static_cast<float>(j) * 0.25f);
        const std::string text = n > 0 && !future ? StringPrintf("%d%s", n, GetString(kHundredMillion).c_str()) : StringPrintf("%d", n);
        Label(d, text);
    }
    // A window without volume has no scale for its bars.
    if (max <= 0)
        return;
    const bool shortOn = Counts(c.ShortCheckBox), longOn = Counts(c.LongCheckBox);
    const float w = m_spacing * 0.75f;
    const int first = m_screen->FirstVisibleBar();
    for (int i = 0; i < Walked() && !PastEdge(i); ++i) {
        const KBarRecord& bar = Bar(i);
        const int index = first + i;
        const ColorF* colour = &kWhite;
        // The index in the series decides, not the slot: the first visible bar is still compared
        // with the hidden one to its left, and only the very first bar of the series stays white
        // for want of an earlier close.
        if (index > 0) {
            const float before = m_screen->bars[static_cast<std::size_t>(index - 1)].close;
            colour = bar.close > before ? &kRise : (bar.close < before ? &kFall : &kWhite);
        }
        const float x = m_box.left + SlotX(i);
        // With a maximum of 200 and a height of 100, a volume of 50 puts the top 75 below the
        // panel's top, so the box is 25 high.
        const float top = future ? T + static_cast<float>(max - bar.volume) * H / static_cast<float>(max)
                                 : T + static_cast<float>((max - bar.amount) * H / max);
        AppendBox(m_boxes, x - w / 2, top, x + w / 2, T + H, *colour);
        // Averages 0 to 2 follow the short check box, 3 to 5 the long one. An average of 0 or less
        // gives no point, so it cannot pull the line down to the axis.
        for (std::size_t k = 0; k < 6; ++k) {
            const float average = bar.volumeMa[k];
            if ((k < 3 ? shortOn : longOn) && average > 0)
                m_lines[k].push_back({ x, T + (static_cast<float>(max) - average) * H / static_cast<float>(max) });
        }
        SpacedSeparator(bar, i, T, T + H);
    }
    if (!m_boxes.empty())
        m_painter->ColorVertices(m_boxes, kTriangles);
    for (std::size_t k = 0; k < 6; ++k)
        Line(m_lines[k], ChartPalette[k]);
}

void BigKSubPanelDrawer::Kd()
{
    const auto range = m_screen->functionRanges[1];
    const float top = range.top, bottom = range.bottom, r = top - bottom;
    const float H = m_box.height, T = m_box.top;
    // Only the three inner quarter lines are drawn: a range of 0 to 100 gives 75, 50 and 25.
    for (int j = 1; j <= 3; ++j) {
        const float d = std::trunc(static_cast<float>(j) * H * 0.25f);
        GridLine(d);
        Label(d, Decimals(top - static_cast<float>(j) * r * 0.25f));
    }
    // The grid is kept for a range without height, but no value can be placed on it.
    if (top == bottom)
        return;
    // J runs past the fixed range: it is cut at the panel's border.
    const PanelClip clip(*m_painter, m_box.left, m_box.top, m_box.width, m_box.height);
    // Each of the three lines has its own zone pair, bounded by the positions of the levels 80 and
    // 20.
    std::array<BandFill, 3> zones { BandFill(T + Y(80, top, bottom), T + Y(20, top, bottom)),
        BandFill(T + Y(80, top, bottom), T + Y(20, top, bottom)), BandFill(T + Y(80, top, bottom), T + Y(20, top, bottom)) };
    for (int i = 0; i < Walked(); ++i) {
        const KBarRecord& bar = Bar(i);
        // The third value is J = 3K - 2D. K 90 with D 70 gives 130, K 10 with D 30 gives -30, so
        // it can leave a range of 0 to 100 on either side.
        const float values[3] = { bar.kValue, bar.dValue, 3 * bar.kValue - 2 * bar.dValue };
        const float x = m_box.left + SlotX(i);
        // The start of a series has no K and D yet: its lines and zones begin at the first bar with them.
        for (std::size_t k = 0; k < 3 && HasStochastic(bar); ++k) {
            const float y = T + Y(values[k], top, bottom);
            m_lines[k].push_back({ x, y });
            zones[k].Add(x, values[k], y);
        }
        // Every marked bar gets its line here, with no minimum distance between them.
        if (Marked(bar))
            Separator(i, T + H / 5, T + 4 * H / 5);
    }
    DrawZones(zones.data(), zones.size());
    for (std::size_t k = 0; k < 3; ++k)
        Line(m_lines[k], ChartPalette[17 + k]);
}

void BigKSubPanelDrawer::Rsi()
{
    const auto range = m_screen->functionRanges[3];
    const float top = range.top, bottom = range.bottom, r = top - bottom;
    const int height = static_cast<int>(m_box.height);
    const float T = m_box.top;
    // Whole-number division: a height of 83 puts the lines at 16 and 66. The labels are worked out
    // from the range itself, 80 and 20 for a range of 0 to 100.
    const float fifth = static_cast<float>(height / 5), fourFifths = static_cast<float>(4 * height / 5);
    GridLine(fifth);
    Label(fifth, Decimals(top - r / 5));
    GridLine(fourFifths);
    Label(fourFifths, Decimals(top - 4 * r / 5));
    if (top == bottom)
        return;
    const float middle = static_cast<float>(height / 2);
    GridLine(middle);
    Label(middle, Decimals(bottom + r * 0.5f));
    const bool future = m_screen->IsFutureFamilyChart();
    std::array<BandFill, 2> zones { BandFill(T + Y(80, top, bottom), T + Y(20, top, bottom)),
        BandFill(T + Y(80, top, bottom), T + Y(20, top, bottom)) };
    // Index-future charts walk all the visible bars; the others stop at the first slot past the
    // edge.
    for (int i = 0; i < Walked() && (future || !PastEdge(i)); ++i) {
        const KBarRecord& bar = Bar(i);
        const std::array<float, 3>* rsi[2] = { &bar.rsiShort, &bar.rsiLong };
        const float x = m_box.left + SlotX(i);
        for (std::size_t k = 0; k < 2; ++k) {
            // The start of a series has no RSI of the period yet: the line begins at its first value.
            if (!HasRsi(*rsi[k]))
                continue;
            const float value = (*rsi[k])[0];
            const float y = T + Y(value, top, bottom);
            m_lines[k].push_back({ x, y });
            zones[k].Add(x, value, y);
        }
        SpacedSeparator(bar, i, T + fifth, T + fourFifths);
    }
    DrawZones(zones.data(), zones.size());
    Line(m_lines[0], ChartPalette[23]);
    Line(m_lines[1], ChartPalette[24]);
}

void BigKSubPanelDrawer::Macd()
{
    float top = 0, bottom = 0;
    if (!EdgeFramed(2, Decimals, top, bottom))
        return;
    const float H = m_box.height, T = m_box.top;
    const float y0 = top * H / (top - bottom);
    const float below = -bottom * H / (top - bottom);
    GridLine(std::trunc(y0));
    Label(y0, "0");
    const bool future = m_screen->IsFutureFamilyChart();
    const float w = m_spacing * 0.75f;
    for (int i = 0; i < Walked() && (future || !PastEdge(i)); ++i) {
        const KBarRecord& bar = Bar(i);
        const float s = bar.macdSignal, g = bar.macdHistogram;
        const float x = m_box.left + SlotX(i);
        if (g > 0) {
            // Scaled to the part above zero: with top 3 and y0 60, a histogram of 1.5 is 30 high.
            // Cutting to whole pixels can leave 0, and such a bar is not drawn.
            const float hg = std::trunc(g * y0 / top);
            const float barTop = std::trunc(T + (y0 - hg));
            if (hg > 0)
                AppendBox(m_boxes, x - w / 2, barTop, x + w / 2, barTop + hg, kRise);
        } else if (g < 0) {
            // Value and bottom are both negative, so the height comes out positive: -0.5 against a
            // bottom of -1 with 20 pixels gives 10.
            const float hg = std::trunc(g * below / bottom);
            const float barTop = std::trunc(T + y0);
            if (hg > 0)
                AppendBox(m_boxes, x - w / 2, barTop, x + w / 2, barTop + hg, kFall);
        }
        m_lines[0].push_back({ x, T + Y(s, top, bottom) });
        // The histogram is the distance between the two lines, so adding it to the signal gives
        // the other line.
        m_lines[1].push_back({ x, T + Y(s + g, top, bottom) });
        SpacedSeparator(bar, i, T, T + H);
    }
    if (!m_boxes.empty())
        m_painter->ColorVertices(m_boxes, kTriangles);
    Line(m_lines[0], ChartPalette[21]);
    Line(m_lines[1], ChartPalette[20]);
}

void BigKSubPanelDrawer::Dmi()
{
    float top = 0, bottom = 0;
    if (!EdgeFramed(4, Decimals, top, bottom))
        return;
    const float H = m_box.height, T = m_box.top;
    GridLine(std::trunc(H * 0.5f));
    Label(H * 0.5f, Decimals((top - bottom) * 0.5f + bottom));
    const bool future = m_screen->IsFutureFamilyChart();
    for (int i = 0; i < Walked(); ++i) {
        const KBarRecord& bar = Bar(i);
        // The start of a series has no directional values yet: no point, no separator.
        if (bar.plusDi <= 0 && bar.minusDi <= 0 && bar.adx <= 0)
            continue;
        // Bars without values were passed over before this test and added no separator distance;
        // the count starts full, so the first marked bar with values still gets its line.
        if (!future && PastEdge(i))
            break;
        const float x = m_box.left + SlotX(i);
        m_lines[0].push_back({ x, T + Y(bar.plusDi, top, bottom) });
        m_lines[1].push_back({ x, T + Y(bar.minusDi, top, bottom) });
        m_lines[2].push_back({ x, T + Y(bar.adx, top, bottom) });
        SpacedSeparator(bar, i, T, T + H);
    }
    for (std::size_t k = 0; k < 3; ++k)
        Line(m_lines[k], ChartPalette[25 + k]);
}

// The field and the function number must name the same figure, or the bars are scaled by another
// panel's range.
void BigKSubPanelDrawer::InstitutionalNet(double KBarRecord::*field, int function)
{
    // The index-future bars carry no institutional nets.
    if (m_screen->IsFutureFamilyChart())
        return;
    float top = 0, bottom = 0;
    if (!EdgeFramed(function, Amount, top, bottom))
        return;
    const float H = m_box.height, T = m_box.top;
    // A range of 400 to -100 on 100 pixels leaves 80 above zero and 20 below: 200 becomes a box 40
    // high, -50 one of 10. Heights are not cut to whole pixels here, unlike the MACD bars.
    const double y0 = static_cast<double>(top) * H / (top - bottom);
    const double below = -static_cast<double>(bottom) * H / (top - bottom);
    GridLine(static_cast<float>(std::trunc(y0)));
    Label(static_cast<float>(y0), "0");
    const float w = m_spacing * 0.75f;
    for (int i = 0; i < Walked() && !PastEdge(i); ++i) {
        const KBarRecord& bar = Bar(i);
        const double v = bar.*field;
        const float x = m_box.left + SlotX(i);
        if (v > 0) {
            const float h = static_cast<float>(y0 * v / top);
            if (h > 0)
                AppendBox(m_boxes, x - w / 2, T + static_cast<float>(y0) - h, x + w / 2, T + static_cast<float>(y0), kRise);
        } else if (v < 0) {
            const float h = static_cast<float>(below * v / bottom);
            if (h > 0)
                AppendBox(m_boxes, x - w / 2, T + static_cast<float>(y0), x + w / 2, T + static_cast<float>(y0) + h, kFall);
        }
        SpacedSeparator(bar, i, T, T + H);
    }
    if (!m_boxes.empty())
        m_painter->ColorVertices(m_boxes, kTriangles);
}

// Draws the top, middle and bottom lines; labelOf turns 0, 1 and 2 into their texts. It also moves
// the screen's date label, a change that outlasts the drawing.
template <typename LabelOf>
void BigKSubPanelDrawer::ThreeLevelGrid(LabelOf labelOf)
{
    // The date label stands under this panel from now on.
    if (VC_Label* date = m_screen->GetControls().DateLabel)
        date->SetTop(static_cast<int>(m_box.top + m_box.height));
    const int height = static_cast<int>(m_box.height);
    for (int j = 0; j <= 2; ++j) {
        const float d = static_cast<float>(j * height / 2);
        GridLine(d);
        Label(d, labelOf(j));
    }
}

// The charts outside the index-future family end their walk at the edge; SkipsSlot deals with the
// index-future ones, so a loop needs both tests.
bool BigKSubPanelDrawer::EndsWalk(int slot) const
{
    return !m_screen->IsFutureFamilyChart() && PastEdge(slot);
}

bool BigKSubPanelDrawer::SkipsSlot(int slot) const
{
    // The index-future charts pass over the slots beyond the price chart's width and go on.
    if (!m_screen->IsFutureFamilyChart())
        return false;
    const VC_Control* chart = m_screen->GetControls().ChartPanel;
    const float limit = (chart ? static_cast<float>(chart->GetWidth()) : m_box.width) + 0.5f;
    // The slot's left border decides, so a bar partly inside is kept. With a chart 400 wide and
    // slots of 8, a centre at 404 (border 400) is drawn and one at 405 (border 401) is not.
    return SlotX(slot) - m_spacing / 2 > limit;
}

// The field also selects the range and the test for missing values: anything but atr14 is treated
// as the bias.
void BigKSubPanelDrawer::LineWithThreeLevels(float KBarRecord::*field, const ColorF& colour, bool separators)
{
    const auto range = m_screen->functionRanges[field == &KBarRecord::atr14 ? 8 : 9];
    const float top = range.top, bottom = range.bottom;
    const float T = m_box.top;
    ThreeLevelGrid([&](int j) {
        return GetString(kPriceText, static_cast<double>(top - static_cast<float>(j) * (top - bottom) * 0.5f));
    });
    if (top == bottom)
        return;
    const bool atr = field == &KBarRecord::atr14;
    for (int i = 0; i < Walked() && !EndsWalk(i); ++i) {
        if (SkipsSlot(i))
            continue;
        const KBarRecord& bar = Bar(i);
        // The series' first bar has no true range, the bars before the 20-bar average no bias: their
        // 0 is no figure, and the line begins at the first bar that has one.
        if (atr ? HasAtr(bar) : HasBias(bar, kBiasPeriod))
            m_lines[0].push_back({ m_box.left + SlotX(i), T + Y(bar.*field, top, bottom) });
        if (separators)
            SpacedSeparator(bar, i, T, T + m_box.height);
    }
    Line(m_lines[0], colour);
}

// Draws a box from the close before to each bar's own close, on the price chart's axis instead of
// a range of its own. Without a positive axis height it returns before the grid, so the date label
// is not moved either.
void BigKSubPanelDrawer::Trend()
{
    const float top = m_screen->priceAxisTop, r = top - m_screen->priceAxisBottom;
    if (r <= 0)
        return;
    const float T = m_box.top, H = m_box.height;
    ThreeLevelGrid([&](int j) { return GetString(kWholeText, static_cast<int>(top - static_cast<float>(j) * r * 0.5f)); });
    const auto y = [&](float price) { return T + (top - price) * H / r; };
    const float w = m_spacing * 0.75f;
    const int first = m_screen->FirstVisibleBar();
    const BarSeries& bars = m_screen->bars;
    for (int i = 0; i < Walked() && !EndsWalk(i); ++i) {
        if (SkipsSlot(i))
            continue;
        const int n = first + i;
        // The first bar of the series has no close before it.
        if (n == 0)
            continue;
        const KBarRecord& bar = bars[static_cast<std::size_t>(n)];
        const KBarRecord& before = bars[static_cast<std::size_t>(n - 1)];
        const float x = m_box.left + SlotX(i);
        // The colour follows the sign of the trend, not the direction of this one close.
        const ColorF& colour = bar.trend > 0 ? kRise : (bar.trend < 0 ? kFall : kWhite);
        const float ya = y(before.close), yb = y(bar.close);
        const float boxTop = std::min(ya, yb);
        // Two equal closes would give a box without height, so it is made one pixel high.
        AppendBox(m_boxes, x - w / 2, boxTop, x + w / 2, boxTop + (ya == yb ? 1.0f : std::fabs(yb - ya)), colour);
        // A turn needs two closes before the bar, which the second bar of the series does not
        // have.
        if (n >= 2) {
            const float twoBack = bars[static_cast<std::size_t>(n - 2)].close;
            // Closes of 100, 98 and 103 with the trend going from negative to positive turn up,
            // since 100 < 103. The bar's box spans 98 to 103 in the rising colour.
            const bool turnsUp = bar.trend > 0 && before.trend < 0 && twoBack < bar.close;
            const bool turnsDown = bar.trend < 0 && before.trend > 0 && twoBack > bar.close;
            if (turnsUp || turnsDown) {
                // On the turning bar, the stretch between the two closes before keeps the old trend's colour.
                const float y2 = y(twoBack), y1 = y(before.close);
                const float reversalTop = std::min(y2, y1);
                // Appended after the bar's own box, so it covers that part of it: with closes of
                // 100, 98 and 103 the stretch from 98 to 100 shows the falling colour and the rest
                // the rising one.
                AppendBox(m_boxes, x - w / 2, reversalTop, x + w / 2,
                    reversalTop + (y2 == y1 ? 1.0f : std::fabs(y1 - y2)), before.trend > 0 ? kRise : kFall);
            }
        }
        SpacedSeparator(bar, i, T, T + H);
    }
    if (!m_boxes.empty())
        m_painter->ColorVertices(m_boxes, kTriangles);
}
