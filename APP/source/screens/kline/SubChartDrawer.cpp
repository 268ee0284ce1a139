/*
 * Paints one indicator panel under the price chart from bars and value ranges worked out
 * beforehand. Draw stores the painter, view, style and frame in members, empties the reused point
 * lists and picks a routine by kind. The routine draws grid and figures, walks the visible slots
 * and turns values into pixels; lines and shaded zones are gathered and painted after the walk, so
 * that they lie over the bars. The helpers read the members Draw has set and therefore work only
 * during a Draw call. Where a scale divides by its range, an empty range ends the routine first.
 */
#include "screens/kline/SubChartDrawer.h"

#include "Plinth/ui/VC_Label.h"
#include "shell/IndicatorPresence.h"
#include "shell/StringPreset.h"
#include "ui/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kSeparator { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };
// Rising is red and falling is green, as is the custom in the Taiwan market.
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kHighlight { 232.0f / 255.0f, 245.0f / 255.0f, 137.0f / 255.0f, 1.0f };
// The zone colours are the rise and fall colours at about half opacity, so that grid lines stay
// visible through the shading.
const ColorF kZoneRed { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 128.0f / 255.0f };
const ColorF kZoneGreen { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 128.0f / 255.0f };

// The format must take exactly one double. Text beyond 63 characters is cut, not written past the
// buffer.
std::string Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Whole(int value)
{
    return std::to_string(value);
}

// The entry is not checked against the palette's size, so callers must pass a valid one.
const ColorF& Line(int entry)
{
    return ChartPalette[static_cast<std::size_t>(entry)];
}

} // namespace

// The addresses of painter and view are kept in members without ownership; both objects must live
// until the call returns. Without bars or ranges, or with a kind out of bounds, nothing is drawn
// and the members stay as they were.
void SubChartDrawer::Draw(int kind, ChartPainter& painter, const SubChartView& view, SubChartStyle style, const PanelBox& frame)
{
    if (!view.bars || view.bars->empty() || !view.ranges || kind < kFirstKind || kind > kLastKind)
        return;
    m_painter = &painter;
    m_view = &view;
    m_style = style;
    m_x0 = frame.left;
    m_y0 = frame.top;
    m_w = frame.width;
    m_h = frame.height;
    // Starting with a full label width lets the first labelled bar have its separator at once
    // instead of waiting for the distance to build up.
    m_spacing = static_cast<float>(view.dateLabelWidth);
    // The lists are members that are emptied for each panel; points left from the panel before
    // would otherwise be joined to this one's lines.
    for (auto& line : m_lines)
        line.clear();
    for (Zone& zone : m_zones) {
        zone.upper.clear();
        zone.lower.clear();
    }
    m_bodies.clear();
    painter.ClipOff();
    switch (kind) {
    case 1:
        DrawKdj();
        break;
    case 2:
        DrawMacd();
        break;
    case 3:
        DrawRsi();
        break;
    case 4:
        DrawDmi();
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
        DrawNetHistogram(kind);
        break;
    case 9:
    case 10:
    case 14:
        DrawSingleLine(kind);
        break;
    case 11:
        DrawTrend();
        break;
    case 13:
        DrawEquivalent();
        break;
    default:
        break;
    }
}

// Slot 0 is the leftmost visible bar. There is no bounds check: the drawing loops stop at
// visibleBars and at the end of the series before they call this.
const KBarRecord& SubChartDrawer::BarAt(int slot) const
{
    return (*m_view->bars)[static_cast<std::size_t>(m_view->first + slot)];
}

// The middle of the slot, counted from the panel's left edge and not from the screen's: with a
// step of 8, slot 2 gives 20. Callers add m_x0 for drawing.
float SubChartDrawer::SlotX(int slot) const
{
    return (static_cast<float>(slot) + 0.5f) * m_view->barStep;
}

// Takes the panel-relative x of SlotX. A slot that is partly inside counts as visible: with a
// chart width of 100 and a step of 8, x = 103 passes because its left edge is at 99, while x = 105
// fails with 101.
bool SubChartDrawer::Visible(float x, float extraRight) const
{
    const float half = m_view->barStep / 2;
    return !(x + half < 0 || x - half > m_view->chartWidth + extraRight);
}

void SubChartDrawer::GridLine(float y)
{
    m_painter->SetColor(kGrid);
    m_painter->Line(m_x0, y, m_x0 + m_w, y, 1.0f);
}

int SubChartDrawer::RightEdge() const
{
    return static_cast<int>(m_x0 + m_w);
}

// Centres the figure on y. A negative left means the label's own position, and white replaces its
// own colour. Without a label the panel keeps its lines but has no figures.
void SubChartDrawer::Label(float y, const std::string& text, int left, bool white)
{
    VC_Label* label = m_view->numLabel;
    if (!label)
        return;
    const int height = label->GetHeight();
    // For a line at 300 at the foot of a panel from 240 to 300, a label 12 high would start at
    // 294; the limit below moves it to 288. The limit is used only if the label fits, since
    // std::clamp needs a lower bound that is not above the upper one.
    int top = static_cast<int>(y) - height / 2;
    // A label stays inside its panel, so that the one of the lowest line is not hidden under the
    // strip or the panel below.
    if (m_h >= static_cast<float>(height))
        top = std::clamp(top, static_cast<int>(m_y0), static_cast<int>(m_y0 + m_h) - height);
    m_painter->Stamp(*label, left >= 0 ? left : label->GetLeft(), top, &text, white ? &kWhite : nullptr);
}

// Tells whether a separator belongs at this bar and counts the distance since the last one. It
// changes m_spacing, so it must be called once per drawn bar; bars a loop skips beforehand add no
// distance. A labelled bar that comes too early is passed over without starting the count again.
bool SubChartDrawer::SeparatorDue(const KBarRecord& bar, bool wholeSpacing)
{
    m_spacing += m_view->barStep;
    // Cutting at each bar loses fractions: with a step of 7.5 the count goes 7, 14, 21, so a label
    // width of 22 is not reached at the third bar, though 22.5 would reach it.
    if (wholeSpacing)
        m_spacing = std::trunc(m_spacing);
    if (bar.periodLabel.empty() || m_spacing < static_cast<float>(m_view->dateLabelWidth))
        return false;
    m_spacing = 0;
    return true;
}

// Here x is relative to the panel, while top and bottom are absolute positions.
void SubChartDrawer::Separator(float x, float top, float bottom)
{
    m_painter->SetColor(kSeparator);
    m_painter->Line(m_x0 + x, top, m_x0 + x, bottom, 1.0f);
}

// Six corners make two triangles that share the diagonal from top left to bottom right.
void SubChartDrawer::AddBody(std::vector<ColorVertex>& list, float left, float top, float right, float bottom,
    const ColorF& colour)
{
    list.push_back(ColorVertex::At(left, top, colour));
    list.push_back(ColorVertex::At(left, bottom, colour));
    list.push_back(ColorVertex::At(right, bottom, colour));
    list.push_back(ColorVertex::At(left, top, colour));
    list.push_back(ColorVertex::At(right, bottom, colour));
    list.push_back(ColorVertex::At(right, top, colour));
}

void SubChartDrawer::FillBody(float left, float top, float right, float bottom, const ColorF& colour)
{
    // The technical screen collects its bodies into one list; the detail screen fills each.
    if (Technical()) {
        // Whoever calls this must paint m_bodies after its loop, or the technical screen shows no
        // bars. Collected bodies therefore come after the loop's separators, while on the detail
        // screen a bar's separator comes after its body.
        AddBody(m_bodies, left, top, right, bottom, colour);
        return;
    }
    m_painter->SetColor(colour);
    m_painter->FillRect(left, top, right - left, bottom - top);
}

void SubChartDrawer::Strip(const std::vector<PointF>& points, const ColorF& colour)
{
    if (points.empty())
        return;
    m_painter->SetColor(colour);
    m_painter->LineStrip(points, 1.0f);
}

// Adds one point of a curve to the shading above 80 and below 20. Each area is a strip of vertex
// pairs, one end on the curve and the other on the level. The previous point is kept in px and py,
// so points must come from left to right, and the first of a curve must be flagged because those
// fields are still stale then.
void SubChartDrawer::ExtendZone(Zone& zone, bool firstSlot, float cx, float value, float y, float y80, float y20,
    const ColorF& red, const ColorF& green)
{
    const auto pair = [](std::vector<ColorVertex>& list, float x, float ya, float yb, const ColorF& colour) {
        list.push_back(ColorVertex::At(x, ya, colour));
        list.push_back(ColorVertex::At(x, yb, colour));
    };
    if (firstSlot) {
        if (value > 80)
            pair(zone.upper, cx, y, y80, red);
        if (value < 20)
            pair(zone.lower, cx, y20, y, green);
    } else {
        // A crossing of the level closes one shaded area and opens the next in the same strip.
        const float up = (zone.py - y80) * (y - y80);
        if (up >= 0 && value >= 80) {
            pair(zone.upper, cx, y, y80, red);
        } else if (up < 0) {
            // The crossing is found on the straight line between the points: from (10, 50) to (18,
            // 30) with the level at 40, xc is 10 + 8 * 0.5 = 14. The two heights differ here, so
            // the division is sound. The pair placed there has no height, which keeps the stretch
            // up to the next crossing invisible.
            const float xc = zone.px + (cx - zone.px) * (y80 - zone.py) / (y - zone.py);
            pair(zone.upper, xc, y80, y80, red);
            if (value >= 80)
                pair(zone.upper, cx, y, y80, red);
        }
        const float down = (zone.py - y20) * (y - y20);
        if (down >= 0 && value <= 20) {
            pair(zone.lower, cx, y20, y, green);
        } else if (down < 0) {
            const float xc = zone.px + (cx - zone.px) * (y20 - zone.py) / (y - zone.py);
            pair(zone.lower, xc, y20, y20, green);
            if (value <= 20)
                pair(zone.lower, cx, y20, y, green);
        }
    }
    // Stored last, because both level tests above need the previous point.
    zone.px = cx;
    zone.py = y;
}

// Draws K, D and J with shaded zones. Grid and figures come before the clip is set, because the
// technical screen puts its figures at the right edge, outside the clipped box.
void SubChartDrawer::DrawKdj()
{
    const float U = (*m_view->ranges)[5][0], L = (*m_view->ranges)[5][1];
    const int labelLeft = Technical() ? RightEdge() : -1;
    for (int i = 1; i <= 3; ++i) {
        const float y = m_y0 + std::trunc(static_cast<float>(i) * m_h * 0.25f);
        GridLine(y);
        // The three lines stand at the quarters: a range of 100 to 0 gives 75, 50 and 25. The
        // technical screen leaves out the middle figure and the decimals.
        const double value = U - static_cast<float>(i) * (U - L) / 4;
        if (!Technical())
            Label(y, Printf("%.02f", value), labelLeft, false);
        else if (i != 2)
            Label(y, Printf("%.0f", value), labelLeft, false);
    }
    // An empty range would make the scale below divide by zero; the grid and its figures remain.
    if (U == L)
        return;
    // J runs past the fixed range: it is cut at the panel's border.
    const PanelClip clip(*m_painter, m_x0, m_y0, m_w, m_h);
    // The upper bound lies at the top edge and the lower bound at the bottom: with 100 to 0 and a
    // height of 60, the value 80 is 12 pixels below the top.
    const auto Y = [&](float v) { return m_y0 + (U - v) * m_h / (U - L); };
    const float y80 = Y(80), y20 = Y(20);
    const int n = static_cast<int>(m_view->bars->size());
    bool started = false;
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        const KBarRecord& bar = BarAt(j);
        const float x = SlotX(j);
        const float cx = m_x0 + x;
        // The start of a series has no K and D yet: its lines and zones begin at the first bar with them.
        if (HasStochastic(bar)) {
            // The third value is J = 3K - 2D, which can leave the range of K and D: K = 90 and D =
            // 75 give 120.
            const float values[3] = { bar.kValue, bar.dValue, 3 * bar.kValue - 2 * bar.dValue };
            for (std::size_t k = 0; k < 3; ++k) {
                const float y = Y(values[k]);
                m_lines[k].push_back({ cx, y });
                ExtendZone(m_zones[k], !started, cx, values[k], y, y80, y20, kZoneRed, kZoneGreen);
            }
            // Set only after all three curves have their point, so that each of them starts its
            // zones with the first-slot rule.
            started = true;
        }
        // The technical screen spaces its separators out; the detail screen draws one at every
        // labelled bar.
        if (Technical()) {
            if (SeparatorDue(bar, true))
                Separator(x, m_y0 + m_h / 4, m_y0 + m_h * 3 / 4);
        } else if (!bar.periodLabel.empty()) {
            Separator(x, m_y0 + m_h / 5, m_y0 + m_h * 4 / 5);
        }
    }
    for (const Zone& zone : m_zones) {
        if (!zone.upper.empty())
            m_painter->ColorVertices(zone.upper, 5);
    }
    for (const Zone& zone : m_zones) {
        if (!zone.lower.empty())
            m_painter->ColorVertices(zone.lower, 5);
    }
    for (std::size_t k = 0; k < 3; ++k)
        Strip(m_lines[k], Line(17 + static_cast<int>(k)));
}

// Draws the short and the long RSI with shaded zones. The lines marked 80 and 20 stand at fixed
// fifths of the height and appear even when the range is empty; the shading takes its levels from
// the range. The two agree for a range of 100 to 0, where 80 lies at one fifth.
void SubChartDrawer::DrawRsi()
{
    const float U = (*m_view->ranges)[6][0], L = (*m_view->ranges)[6][1];
    const int labelLeft = RightEdge();
    const char* format = Technical() ? "%.0f" : "%.02f";
    const float y80 = m_y0 + m_h / 5, y20 = m_y0 + m_h * 4 / 5;
    GridLine(y80);
    Label(y80, Printf(format, 80.0), labelLeft, false);
    GridLine(y20);
    Label(y20, Printf(format, 20.0), labelLeft, false);
    if (U == L)
        return;
    const float middle = m_y0 + m_h / 2;
    GridLine(middle);
    if (!Technical())
        Label(middle, Printf("%.02f", static_cast<double>((U - L) * 0.5f + L)), labelLeft, false);
    const auto Y = [&](float v) { return m_y0 + (U - v) * m_h / (U - L); };
    const float z80 = Y(80), z20 = Y(20);
    const int n = static_cast<int>(m_view->bars->size());
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        const KBarRecord& bar = BarAt(j);
        const float x = SlotX(j);
        const float cx = m_x0 + x;
        const std::array<float, 3>* rsi[2] = { &bar.rsiShort, &bar.rsiLong };
        for (std::size_t k = 0; k < 2; ++k) {
            // The start of a series has no RSI of the period yet: the line begins at its first value.
            if (!HasRsi(*rsi[k]))
                continue;
            const float value = (*rsi[k])[0];
            const float y = Y(value);
            // An empty line marks the curve's first point, so the zone must be extended before the
            // point is added. Each RSI has its own start, since the longer one may begin at a
            // later bar.
            ExtendZone(m_zones[k], m_lines[k].empty(), cx, value, y, z80, z20, kZoneRed, kZoneGreen);
            m_lines[k].push_back({ cx, y });
        }
        if (SeparatorDue(bar, Technical())) {
            if (Technical())
                Separator(x, m_y0 + m_h / 4, m_y0 + m_h * 3 / 4);
            else
                Separator(x, m_y0 + m_h / 5, m_y0 + m_h * 4 / 5);
        }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        if (!m_zones[k].upper.empty())
            m_painter->ColorVertices(m_zones[k].upper, 5);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        if (!m_zones[k].lower.empty())
            m_painter->ColorVertices(m_zones[k].lower, 5);
    }
    Strip(m_lines[0], Line(23));
    Strip(m_lines[1], Line(24));
}

// Draws the histogram around a zero line with the signal line and the MACD line over it. The top
// and bottom lines and their figures appear even if the range is empty.
void SubChartDrawer::DrawMacd()
{
    const float U = (*m_view->ranges)[4][0], L = (*m_view->ranges)[4][1];
    const int labelLeft = Technical() ? RightEdge() : -1;
    GridLine(m_y0);
    Label(m_y0, Printf("%.02f", U), labelLeft, false);
    GridLine(m_y0 + m_h);
    Label(m_y0 + m_h, Printf("%.02f", L), labelLeft, false);
    if (U == L)
        return;
    // z is the height above the zero line and d the height below it: a range of 3 to -1 in 80
    // pixels gives 60 and 20. The detail screen cuts both to whole pixels.
    float z = U * m_h / (U - L);
    float d = -L * m_h / (U - L);
    if (!Technical()) {
        z = std::trunc(z);
        d = std::trunc(d);
    }
    GridLine(m_y0 + z);
    Label(m_y0 + z, "0", labelLeft, false);
    // Three quarters of the step leave a gap between neighbouring bars: a step of 8 gives bars 6
    // wide.
    const float w = 0.75f * m_view->barStep;
    const int n = static_cast<int>(m_view->bars->size());
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        const KBarRecord& bar = BarAt(j);
        const float x = SlotX(j);
        if (!Technical() && !Visible(x, 0))
            continue;
        const float cx = m_x0 + x;
        const float osc = bar.macdHistogram;
        // Each side is scaled by its own bound. With the range above, a value of 1.5 rises 1.5 *
        // 60 / 3 = 30 pixels; a value of 0 gets no bar.
        if (osc > 0) {
            const float h = std::trunc(osc * z / U);
            FillBody(cx - w / 2, m_y0 + z - h, cx + w / 2, m_y0 + z, kRise);
        } else if (osc < 0) {
            const float h = std::trunc(osc * d / L);
            FillBody(cx - w / 2, m_y0 + z, cx + w / 2, m_y0 + z + h, kFall);
        }
        // The same formula serves values below zero: a signal of -1 gives (1 + 1/3) * 60 = 80, the
        // bottom edge.
        m_lines[0].push_back({ cx, m_y0 + (1 - bar.macdSignal / U) * z });
        // The histogram is the MACD line minus the signal, so adding it to the signal gives the
        // MACD line back.
        m_lines[1].push_back({ cx, m_y0 + (1 - (bar.macdSignal + osc) / U) * z });
        if (SeparatorDue(bar, Technical()))
            Separator(x, m_y0, m_y0 + m_h);
    }
    if (!m_bodies.empty())
        m_painter->ColorVertices(m_bodies, 4);
    Strip(m_lines[0], Line(21));
    Strip(m_lines[1], Line(20));
}

// Draws +DI, -DI and ADX as three lines on a common range. The bound lines come first and stay
// even when there is nothing to plot.
void SubChartDrawer::DrawDmi()
{
    const float U = (*m_view->ranges)[7][0], L = (*m_view->ranges)[7][1];
    const int labelLeft = Technical() ? RightEdge() : -1;
    GridLine(m_y0);
    GridLine(m_y0 + m_h);
    // Only positive values make the range: none visible leaves the bound lines without figures.
    if (!(U > 0))
        return;
    Label(m_y0, Printf("%.02f", U), labelLeft, false);
    Label(m_y0 + m_h, Printf("%.02f", L), labelLeft, false);
    if (U == L)
        return;
    GridLine(m_y0 + m_h / 2);
    // The middle figure is halfway between the bounds: 48 and 10 give 29.
    Label(m_y0 + m_h / 2, Printf("%.02f", (U - L) * 0.5f + L), labelLeft, false);
    const auto Y = [&](float v) { return m_y0 + (U - v) * m_h / (U - L); };
    const int n = static_cast<int>(m_view->bars->size());
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        const KBarRecord& bar = BarAt(j);
        // The start of a series has no DMI yet: no point and no separator.
        if (bar.plusDi <= 0 && bar.minusDi <= 0 && bar.adx <= 0)
            continue;
        const float x = SlotX(j);
        if (!Technical() && !Visible(x, 0))
            continue;
        const float cx = m_x0 + x;
        m_lines[0].push_back({ cx, Y(bar.plusDi) });
        m_lines[1].push_back({ cx, Y(bar.minusDi) });
        m_lines[2].push_back({ cx, Y(bar.adx) });
        if (SeparatorDue(bar, Technical()))
            Separator(x, m_y0, m_y0 + m_h);
    }
    Strip(m_lines[0], Line(25));
    Strip(m_lines[1], Line(26));
    Strip(m_lines[2], Line(27));
}

// Draws whole-number net figures as bars up and down from a zero line. The kind picks both the
// range pair and the bar's field; the two choices must match, or bars are scaled by another
// figure's range.
void SubChartDrawer::DrawNetHistogram(int kind)
{
    const std::size_t pair = kind == 5 ? 1 : kind == 6 ? 2 : kind == 7 ? 3 : kind == 8 ? 0 : 11;
    const float U = (*m_view->ranges)[pair][0], L = (*m_view->ranges)[pair][1];
    const int labelLeft = Technical() && kind != 12 ? RightEdge() : -1;
    GridLine(m_y0);
    Label(m_y0, Whole(static_cast<int>(U)), labelLeft, false);
    GridLine(m_y0 + m_h);
    Label(m_y0 + m_h, Whole(static_cast<int>(L)), labelLeft, false);
    if (U == L)
        return;
    float z = 0, d = 0;
    if (Technical()) {
        // The height is shared out between the two sides in proportion to the bounds, here with
        // fractions kept.
        z = U * m_h / (U - L);
        d = -L * m_h / (U - L);
    } else {
        // Whole pixels: the bounds are whole numbers and the division an integer one.
        const long long u = static_cast<long long>(U), l = static_cast<long long>(L);
        const long long h = static_cast<long long>(m_h);
        // Integer division drops the rest on both sides: bounds of 500 and -300 in 61 pixels give
        // 38 and 22, one pixel less than the height. The 64-bit type leaves room for a large bound
        // times the height.
        z = static_cast<float>(u * h / (u - l));
        d = static_cast<float>(-l * h / (u - l));
    }
    GridLine(m_y0 + z);
    Label(m_y0 + z, "0", labelLeft, false);
    const float w = 0.75f * m_view->barStep;
    // Decides whether SeparatorDue cuts its distance to whole pixels, which can shift separators
    // when the step has a fraction.
    const bool wholeSpacing = Technical() && kind != 7 && kind != 12;
    const int n = static_cast<int>(m_view->bars->size());
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        const KBarRecord& bar = BarAt(j);
        const float x = SlotX(j);
        if (!Technical() && !Visible(x, 0))
            continue;
        const float cx = m_x0 + x;
        const int value = kind == 5 ? bar.chips[2]
            : kind == 6             ? bar.chips[3]
            : kind == 7             ? bar.chips[4]
            : kind == 8             ? bar.chips[1]
                                    : bar.screenValue3;
        const float v = static_cast<float>(value);
        if (v > 0) {
            // With 38 pixels for a bound of 500, a figure of 250 gives a bar 19 high.
            const float h = std::trunc(v * z / U);
            FillBody(cx - w / 2, m_y0 + std::trunc(z - h), cx + w / 2, m_y0 + z, kRise);
        } else if (v < 0) {
            const float h = std::trunc(v * d / L);
            FillBody(cx - w / 2, m_y0 + z, cx + w / 2, m_y0 + z + h, kFall);
        }
        // A day without its figures (still trading) ends the hedging line at the day before.
        if (kind == 7 && bar.hasChips)
            m_lines[0].push_back({ cx, m_y0 + (U - static_cast<float>(bar.chips[5])) * m_h / (U - L) });
        if (SeparatorDue(bar, wholeSpacing))
            Separator(x, m_y0, m_y0 + m_h);
    }
    if (!m_bodies.empty())
        m_painter->ColorVertices(m_bodies, 4);
    // Only kind 7 fills this list; for the others it is empty and Strip draws nothing.
    Strip(m_lines[0], Line(28));
}

// Draws one value per bar as a line, with grid lines at the top, middle and bottom.
void SubChartDrawer::DrawSingleLine(int kind)
{
    // Kinds 9 and 10 are crossed over: kind 9 reads pair 10 and kind 10 reads pair 9.
    const std::size_t pair = kind == 9 ? 10 : kind == 10 ? 9 : 13;
    const float U = (*m_view->ranges)[pair][0], L = (*m_view->ranges)[pair][1];
    const int labelLeft = Technical() && kind == 10 ? RightEdge() : -1;
    for (int i = 0; i < 3; ++i) {
        const float y = m_y0 + static_cast<float>(i) * m_h / 2;
        GridLine(y);
        const float value = U - static_cast<float>(i) * (U - L) * 0.5f;
        std::string text;
        // Kind 9 keeps its fraction for the text; the others are cut toward zero, so -3.7 is shown
        // as -3.
        if (kind == 9)
            text = GetString(9, static_cast<double>(value));
        else
            text = GetString(kind == 10 && !Technical() ? 10 : 16, static_cast<int>(value));
        Label(y, text, labelLeft, true);
    }
    if (U == L)
        return;
    // The bias panel of the technical screen plots every slot of the loop, even one outside the
    // chart's width.
    const bool tested = !Technical() || kind != 10;
    const int n = static_cast<int>(m_view->bars->size());
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        // The first bar of the whole series gets neither a point nor a separator, and adds no
        // distance.
        if (m_view->first + j == 0)
            continue;
        const float x = SlotX(j);
        if (tested && !Visible(x, 0.5f))
            continue;
        const KBarRecord& bar = BarAt(j);
        const float value = kind == 9 ? bar.atr14 : kind == 10 ? bar.bias20 : bar.turnoverRate;
        // A bias before its 20-bar average exists is no figure.
        if (kind != 10 || HasBias(bar, 20))
            m_lines[0].push_back({ m_x0 + x, m_y0 + (U - value) * m_h / (U - L) });
        if (SeparatorDue(bar, false))
            Separator(x, m_y0, m_y0 + m_h);
    }
    Strip(m_lines[0], kind == 10 ? Line(32) : kHighlight);
}

// Draws each bar as a block from the previous close to its own, coloured by the trend's sign. It
// uses the price chart's bounds instead of the range table. A span that is zero, negative or not a
// number leaves the panel blank, without even the grid.
void SubChartDrawer::DrawTrend()
{
    const float top = m_view->priceTop;
    const float span = top - m_view->priceBottom;
    if (!(span > 0))
        return;
    for (int i = 0; i < 3; ++i) {
        const float y = m_y0 + static_cast<float>(i) * m_h / 2;
        GridLine(y);
        Label(y, GetString(10, static_cast<int>(top - static_cast<float>(i) * span * 0.5f)), -1, true);
    }
    const auto Y = [&](float p) { return m_y0 + (top - p) * m_h / span; };
    const float w = 0.75f * m_view->barStep;
    const int n = static_cast<int>(m_view->bars->size());
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        const int b = m_view->first + j;
        if (b == 0)
            continue;
        const float x = SlotX(j);
        if (!Visible(x, 0.5f))
            continue;
        const KBarRecord& bar = BarAt(j);
        // Taken from the whole series, so the leftmost visible bar still finds its predecessor off
        // screen.
        const KBarRecord& before = (*m_view->bars)[static_cast<std::size_t>(b - 1)];
        const float cx = m_x0 + x;
        const ColorF& colour = bar.trend > 0 ? kRise : bar.trend < 0 ? kFall : kWhite;
        float a = Y(before.close), c = Y(bar.close);
        if (a > c)
            std::swap(a, c);
        // Equal closes would give a block without height; one pixel keeps the bar visible.
        if (c == a)
            c = a + 1;
        m_painter->SetColor(colour);
        m_painter->FillRect(cx - w / 2, a, w, c - a);
        // When the trend turns and the close passes the one two bars back, the part between the
        // two earlier closes is painted over in the old trend's colour. Closes of 100, 96 and 103
        // with a turn upward give a red block from 96 to 103 whose part from 96 to 100 becomes
        // green. This must follow the main block, which would otherwise cover it.
        if (b >= 2) {
            const float c2 = (*m_view->bars)[static_cast<std::size_t>(b - 2)].close;
            const bool turnUp = bar.trend == 1 && before.trend == -1 && bar.close > c2;
            const bool turnDown = bar.trend == -1 && before.trend >= 1 && bar.close < c2;
            if (turnUp || turnDown) {
                float p = Y(before.close), q = Y(c2);
                if (p > q)
                    std::swap(p, q);
                m_painter->SetColor(turnUp ? kFall : kRise);
                m_painter->FillRect(cx - w / 2, p, w, q - p);
            }
        }
        if (SeparatorDue(bar, false))
            Separator(x, m_y0, m_y0 + m_h);
    }
}

// Draws a count as bars and its share of the volume as a line over them. Unlike the other pairs,
// this one holds two maxima, M for the bars and P for the line, and both scales start from zero at
// the bottom.
void SubChartDrawer::DrawEquivalent()
{
    const float M = (*m_view->ranges)[12][0], P = (*m_view->ranges)[12][1];
    for (int i = 0; i < 3; ++i) {
        const float y = m_y0 + std::trunc(static_cast<float>(i) * m_h * 0.5f);
        GridLine(y);
        // The figures belong to the bars only: M = 400 gives 400, 200 and 0.
        Label(y, Whole(static_cast<int>(M - static_cast<float>(i) * M * 0.5f)), -1, false);
    }
    const float w = 0.75f * m_view->barStep;
    const int n = static_cast<int>(m_view->bars->size());
    for (int j = 0; j < m_view->visibleBars && m_view->first + j < n; ++j) {
        const float x = SlotX(j);
        if (!Visible(x, 0))
            continue;
        const KBarRecord& bar = BarAt(j);
        const float cx = m_x0 + x;
        // In a panel 60 high with M = 400, a count of 100 gives a bar 15 high. For the line, a
        // count of 30 in a volume of 1200 is 2.5, which lies at half height when P is 5.
        const float v = static_cast<float>(bar.screenValue4);
        // No count (or no volume to share it in) leaves the bar out; the line joins its neighbours.
        if (v > 0 && bar.volume > 0 && P > 0)
            m_lines[0].push_back({ cx, m_y0 + (P - v * 100 / static_cast<float>(bar.volume)) * m_h / P });
        // Uses AddBody directly, so on both screens the bars are collected and painted together
        // before the line.
        if (v > 0 && M > 0)
            AddBody(m_bodies, cx - w / 2, m_y0 + (M - v) * m_h / M, cx + w / 2, m_y0 + m_h, kWhite);
        // Only the technical screen has separators in this panel; on the detail screen the
        // distance is not even counted.
        if (Technical() && SeparatorDue(bar, false))
            Separator(x, m_y0, m_y0 + m_h);
    }
    if (!m_bodies.empty())
        m_painter->ColorVertices(m_bodies, 4);
    Strip(m_lines[0], Line(32));
}
