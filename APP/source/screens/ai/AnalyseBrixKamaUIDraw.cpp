// The KAMA tab's charts: the one-minute candles with the price grid, half-hour marks and the
// cursor, and under them three bands of the same minutes: volume, score and KAMA around zero.
#include "screens/ai/AnalyseBrixKamaUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "ui/ChartPainter.h"
#include "ui/MarketColours.h"
#include "ui/AxisDateLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// How ColorVertices joins a vertex list: by pairs into separate lines, by threes into separate
// triangles, or as a strip in which each vertex after the second makes a triangle with the two
// before it.
constexpr unsigned kLinesMode = 1;
constexpr unsigned kTrianglesMode = 4;
constexpr unsigned kStripMode = 5;
constexpr ColorF kPriceGrid { 0.5f, 0.5f, 0.5f, 0.25f };
constexpr ColorF kCursorGold { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
// Half the width of a candle's body or a bar, in steps.
constexpr float kBodyHalf = 0.375f;

// Compares any two prices: a candle passes its open and close, a volume bar the previous minute's
// close and its own. It returns one of the shared colour constants, so callers may keep the
// reference.
const ColorF& CandleColour(float open, float close)
{
    return close > open ? kRiseColour : close < open ? kFallColour : kEvenColour;
}

// Appends two triangles that share the diagonal from top right to bottom left. Nothing is painted
// here; the list must go out in kTrianglesMode, six vertices to a rectangle.
void PushRect(std::vector<ColorVertex>& out, float left, float top, float right, float bottom, const ColorF& colour)
{
    out.push_back(ColorVertex::At(left, top, colour));
    out.push_back(ColorVertex::At(right, top, colour));
    out.push_back(ColorVertex::At(left, bottom, colour));
    out.push_back(ColorVertex::At(right, top, colour));
    out.push_back(ColorVertex::At(right, bottom, colour));
    out.push_back(ColorVertex::At(left, bottom, colour));
}

// The format must take exactly one double. A result longer than 47 characters is cut off, not
// written past the buffer.
std::string Format(const char* format, double value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A missing label counts as zero wide, so the spacing tests against this width then let a mark
// through at once.
int LabelWidth(const VC_Control* label)
{
    return label ? label->GetWidth() : 0;
}

} // namespace

// Grid, candles, half-hour marks and cursor are sent in that order. Positions inside the chart are
// worked out from its top left corner, and px and py are added when drawing.
void AnalyseBrixKamaUI::DrawCandleChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const float px = static_cast<float>(panel->GetLeft());
    const float py = static_cast<float>(panel->GetTop());
    const float width = static_cast<float>(panel->GetWidth());
    const float height = static_cast<float>(panel->GetHeight());
    // Comes before the test for an empty series, so price lines that exist are drawn even when
    // there are no candles.
    for (const AxisLabel& label : series.priceLabels) {
        painter.SetColor(kPriceGrid);
        painter.Line(px, py + static_cast<float>(label.position), px + width, py + static_cast<float>(label.position), 1);
        if (numLabel)
            painter.Stamp(*numLabel, numLabel->GetLeft(), panel->GetTop() - numLabel->GetHeight() / 2 + label.position, &label.text, nullptr);
    }
    if (series.Empty()) {
        painter.StampOver(noDataLabels[0], *panel);
        return;
    }
    // Without a positive volume axis the chart ends at its grid: no candles, time marks or cursor.
    if (series.volumeAxisMax <= 0)
        return;
    const double range = series.axisTop - series.axisBottom;
    // Higher prices give smaller y. With the axis from 100 to 110 and a height of 200, a price of
    // 107 lies at (110 - 107) * 200 / 10 = 60. A flat axis puts every price at half height and
    // avoids a division by zero.
    const auto yOf = [&](double value) {
        return range > 0 ? static_cast<float>((series.axisTop - value) * height / range) : height / 2;
    };
    const float step = series.pointStep;
    const auto& points = series.Points();
    m_triangles.clear();
    // Starts at a full label width so that the first marked minute in view can have its label at
    // once.
    float room = static_cast<float>(LabelWidth(dateLabel));
    AxisDateLabels dates(painter, dateLabel, px, px + width, panel->GetTop() + panel->GetHeight());
    for (int index = series.FirstVisible(); index < series.VisibleEnd(); ++index) {
        const int j = index - series.FirstVisible();
        const KamaPoint& p = points[static_cast<std::size_t>(index)];
        // With a step of 8 the third candle in view (j = 2) is centred at 20, and its body runs
        // from 17 to 23.
        const float centre = (static_cast<float>(j) + 0.5f) * step;
        if (centre + step / 2 < 0 || centre - step / 2 > width + 0.5f)
            continue;
        const ColorF& colour = CandleColour(p.open, p.close);
        // The body hangs from the higher of open and close, which is the smaller y.
        const float top = py + (p.close > p.open ? yOf(p.close) : yOf(p.open));
        // At least one pixel, so that a minute with equal open and close still shows as a dash.
        const float bodyHeight = std::max(1.0f, std::fabs(yOf(p.open) - yOf(p.close)));
        PushRect(m_triangles, px + centre - step * kBodyHalf, top, px + centre + step * kBodyHalf, top + bodyHeight, colour);
        PushRect(m_triangles, px + centre - 0.5f, py + yOf(p.high), px + centre + 0.5f, py + yOf(p.low), colour);
        room += step;
        // A mark needs a label's width of steps since the last one. With a label of 40 and a step
        // of 8, the fifth minute after a mark is the first that can carry another; a marked minute
        // nearer than that gets neither line nor label.
        if (!p.axisText.empty() && room >= static_cast<float>(LabelWidth(dateLabel))) {
            painter.SetColor(kSeparatorGrey);
            painter.Line(px + centre, py, px + centre, py + height, 1);
            // Centred on its minute, but kept over the chart at both ends: past the right end it
            // would stand on the price axis' labels.
            dates.Place(px + centre, p.axisText);
            room = 0;
        }
    }
    if (!m_triangles.empty())
        painter.ColorVertices(m_triangles, kTrianglesMode);
    // A negative line position means there is no cursor to draw, even while the lock is set.
    if (!series.cursorLocked || series.cursorLineX < 0 || series.cursorLineY < 0)
        return;
    const float cx = px + static_cast<float>(series.cursorLineX);
    const float cy = py + static_cast<float>(series.cursorLineY);
    painter.SetColor(kCursorGold);
    painter.Line(cx, py, cx, py + height, 1);
    painter.Line(px, cy, px + width, cy, 1);
    if (xPanel && xLabel) {
        // Keeps the time tag within the chart's width. For a chart from 100 to 500 and a tag 60
        // wide, a cursor at 495 would give 465 and is held at 440. The inner max covers a tag
        // wider than the chart, since std::clamp needs its upper bound not to be below the lower.
        const int left = std::clamp(static_cast<int>(cx) - xPanel->GetWidth() / 2, panel->GetLeft(),
            std::max(panel->GetLeft(), panel->GetLeft() + panel->GetWidth() - xPanel->GetWidth()));
        const int top = panel->GetTop() + panel->GetHeight();
        // cursorIndex counts from the first minute in view, so position is added to reach the
        // whole series; the min keeps the sum from passing the last point.
        const auto& p = points[static_cast<std::size_t>(std::min<int>(series.position + series.cursorIndex, static_cast<int>(points.size()) - 1))];
        // Skips eleven characters and takes up to five, so "yyyy-mm-dd 09:31:00" gives "09:31".
        // The length test gives an empty caption for shorter text, where substr could throw.
        const std::string minute = p.timeText.size() > 11 ? p.timeText.substr(11, 5) : std::string();
        painter.Stamp(*xPanel, left, top, nullptr, nullptr);
        painter.Stamp(*xLabel, left, top + xPanel->GetHeight() - xLabel->GetHeight(), &minute, nullptr);
    }
    if (yPanel && yLabel) {
        const int index = std::min<int>(series.position + series.cursorIndex, static_cast<int>(points.size()) - 1);
        // The figure is the minute's close, not a price computed back from the height of the
        // cursor line.
        const std::string price = Format("%.2f", points[static_cast<std::size_t>(index)].close);
        const int top = static_cast<int>(cy) - yPanel->GetHeight() / 2;
        painter.Stamp(*yPanel, yPanel->GetLeft(), top, nullptr, nullptr);
        painter.Stamp(*yLabel, yLabel->GetLeft(), top, &price, nullptr);
    }
}

void AnalyseBrixKamaUI::DrawBigPanel(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    if (series.Empty()) {
        painter.StampOver(noDataLabels[2], *panel);
        return;
    }
    const float band = static_cast<float>(panel->GetHeight()) / 3;
    const float header = largeNameLabel ? static_cast<float>(largeNameLabel->GetHeight()) : 0;
    const float halfLabel = numLabel ? static_cast<float>(numLabel->GetHeight() / 2) : 0;
    // Half a figure's height is left free below, because the lowest grid row's caption is centred
    // on its line. A panel of 300 with a header of 20 and figures 12 high gives 100 - 20 - 6 = 74.
    // The max keeps a very small panel from giving negative heights.
    const float height = std::max(0.0f, band - header - halfLabel);
    for (int k = 0; k < 3; ++k) {
        const float offset = static_cast<float>(k) * band;
        if (largeNameLabel) {
            // One label serves all three bands: it borrows each band's document for a stamp and
            // gets its own back afterwards. headerDocuments goes on owning the borrowed ones.
            HtmlDocument* saved = largeNameLabel->GetDocument();
            largeNameLabel->SetDocument(headerDocuments[static_cast<std::size_t>(k)].get(), true);
            painter.Stamp(*largeNameLabel, largeNameLabel->GetLeft(), static_cast<int>(static_cast<float>(panel->GetTop()) + offset),
                nullptr, nullptr);
            largeNameLabel->SetDocument(saved, true);
        }
        const float top = static_cast<float>(panel->GetTop()) + offset + header;
        if (k == 0)
            DrawVolumeBand(*panel, top, height);
        else if (k == 1)
            DrawScoreBand(*panel, top, height);
        else
            DrawKamaBand(*panel, top, height);
    }
    painter.ClipOff();
    // Drawn after the bands so that one vertical line runs through all three at the candle chart's
    // cursor offset. The horizontal line belongs to the candle chart alone.
    if (series.cursorLocked && series.cursorLineX >= 0 && series.cursorLineY >= 0) {
        const float x = static_cast<float>(panel->GetLeft() + series.cursorLineX);
        painter.SetColor(kCursorGold);
        painter.Line(x, static_cast<float>(panel->GetTop()), x, static_cast<float>(panel->GetTop() + panel->GetHeight()), 1);
    }
}

// Here y is an absolute position, not an offset in the band. The painter is left on the grid
// colour, so a caller drawing lines of its own must set its colour again.
void AnalyseBrixKamaUI::DrawBandGridRow(VC_Control& panel, float y, const std::string& caption)
{
    ChartPainter& painter = Painter();
    painter.SetColor(kGridGrey);
    painter.Line(static_cast<float>(panel.GetLeft()), y, static_cast<float>(panel.GetLeft() + panel.GetWidth()), y, 1);
    if (numLabel)
        painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(y) - numLabel->GetHeight() / 2, &caption, nullptr);
}

// centre is measured from the panel's left edge, while top is absolute. The caller holds room for
// its whole pass, and each call adds one step to it whether or not the minute is marked.
void AnalyseBrixKamaUI::DrawSeparatorIfMarked(VC_Control& panel, const KamaPoint& point, float centre, float top, float height, float& room)
{
    room += series.pointStep;
    if (point.axisText.empty() || room < static_cast<float>(LabelWidth(dateLabel)))
        return;
    ChartPainter& painter = Painter();
    painter.SetColor(kSeparatorGrey);
    const float x = static_cast<float>(panel.GetLeft()) + centre;
    painter.Line(x, top, x, top + height, 1);
}

// Only queues the bar in m_triangles; the band's method clears that list before its loop and
// paints it after.
void AnalyseBrixKamaUI::PushBandBar(VC_Control& panel, float centre, float barTop, float bottom, const ColorF& colour)
{
    const float left = static_cast<float>(panel.GetLeft()) + centre - series.pointStep * kBodyHalf;
    PushRect(m_triangles, left, barTop, left + 2 * series.pointStep * kBodyHalf, bottom, colour);
}

void AnalyseBrixKamaUI::DrawVolumeBand(VC_Control& panel, float top, float height)
{
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const int axis = series.volumeAxisMax;
    // The captions use whole numbers: an axis of 1000 gives 1000, 500 and 0, while an axis of 5
    // gives 5, 3 and 0.
    for (int i = 0; i <= 2; ++i)
        DrawBandGridRow(panel, top + std::floor(static_cast<float>(i) * height / 2), std::to_string(axis - i * axis / 2));
    const auto& points = series.Points();
    const float step = series.pointStep;
    float room = static_cast<float>(LabelWidth(dateLabel));
    m_triangles.clear();
    for (int index = series.FirstVisible(); index < series.VisibleEnd(); ++index) {
        const int j = index - series.FirstVisible();
        const KamaPoint& p = points[static_cast<std::size_t>(index)];
        const float centre = (static_cast<float>(j) + 0.5f) * step;
        if (axis > 0) {
            // Looks back in the whole series, not just the minutes in view, so scrolling does not
            // change a bar's colour. Only the very first point has no earlier close and takes the
            // even colour.
            const KamaPoint* before = index > 0 ? &points[static_cast<std::size_t>(index - 1)] : nullptr;
            const ColorF& colour = before ? CandleColour(before->close, p.close) : kEvenColour;
            // With an axis of 1000, a volume of 250 and a height of 80, the top lies 750 * 80 /
            // 1000 = 60 down, leaving a bar 20 high.
            PushBandBar(panel, centre, top + static_cast<float>(axis - p.volume) * height / static_cast<float>(axis), top + height, colour);
        }
        DrawSeparatorIfMarked(panel, p, centre, top, height, room);
    }
    if (!m_triangles.empty())
        painter.ColorVertices(m_triangles, kTrianglesMode);
}

void AnalyseBrixKamaUI::DrawScoreBand(VC_Control& panel, float top, float height)
{
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const float axisTop = series.scoreAxisTop;
    const float range = series.scoreAxisTop - series.scoreAxisBottom;
    // The cast drops the fraction: an axis from 20 to 5 is captioned 20, 12 and 5, though the
    // middle line stands for 12.5.
    for (int i = 0; i <= 2; ++i)
        DrawBandGridRow(panel, top + std::floor(static_cast<float>(i) * height / 2),
            std::to_string(static_cast<int>(axisTop - range * static_cast<float>(i) / 2)));
    const auto& points = series.Points();
    const float step = series.pointStep;
    float room = static_cast<float>(LabelWidth(dateLabel));
    m_triangles.clear();
    for (int index = series.FirstVisible(); index < series.VisibleEnd(); ++index) {
        const int j = index - series.FirstVisible();
        const KamaPoint& p = points[static_cast<std::size_t>(index)];
        // A minute without a score gets no bar and no separator, and adds nothing to room.
        if (p.scoreText.empty())
            continue;
        const float centre = (static_cast<float>(j) + 0.5f) * step;
        // An axis without a span has nothing to measure a bar by.
        if (range > 0) {
            const float barTop = top + (axisTop - static_cast<float>(p.score)) * height / range;
            // Bars stand on the band's bottom edge, not on a zero line. The clamp keeps a score
            // outside the axis from drawing over the header or the next band.
            PushBandBar(panel, centre, std::clamp(barTop, top, top + height), top + height, kEvenColour);
        }
        DrawSeparatorIfMarked(panel, p, centre, top, height, room);
    }
    if (!m_triangles.empty())
        painter.ColorVertices(m_triangles, kTrianglesMode);
}

void AnalyseBrixKamaUI::DrawKamaBand(VC_Control& panel, float top, float height)
{
    ChartPainter& painter = Painter();
    painter.ClipOff();
    const float axisTop = series.kamaAxisTop;
    const float axisBottom = series.kamaAxisBottom;
    // Without a KAMA value in view the band's lines stand without figures.
    const auto caption = [&](float value) { return series.kamaInView ? Format("%.02f", value) : std::string(); };
    DrawBandGridRow(panel, top, caption(axisTop));
    DrawBandGridRow(panel, top + std::floor(height), caption(axisBottom));
    // Both ends equal would make range zero, and the positions below divide by it.
    if (axisTop == axisBottom)
        return;
    const float range = axisTop - axisBottom;
    // The middle of the band serves as the zero line, which holds only while the axis ends are
    // opposites, such as 2 and -2. Colours follow the value's sign but the fill is measured from
    // this line, so the two agree only on such an axis.
    const float zero = std::floor(height / 2);
    DrawBandGridRow(panel, top + zero, Format("%.02f", (axisBottom + axisTop) / 2));
    const float left = static_cast<float>(panel.GetLeft());
    const auto sideColour = [&](float y) -> const ColorF& { return y < zero ? kRiseColour : y > zero ? kFallColour : kEvenColour; };
    const auto& points = series.Points();
    const float step = series.pointStep;
    float room = static_cast<float>(LabelWidth(dateLabel));
    m_lines.clear();
    m_strip.clear();
    // The line starts at the first minute in view that holds a KAMA: the minutes before it have
    // none, and a line from the band's edge on the zero line would draw one for them.
    bool started = false;
    float prevX = 0;
    float prevY = zero;
    const auto at = [&](float x, float y, const ColorF& colour, std::uint8_t alpha) {
        ColorVertex v = ColorVertex::At(left + x, top + y, colour);
        v.a = alpha;
        return v;
    };
    for (int index = series.FirstVisible(); index < series.VisibleEnd(); ++index) {
        const int j = index - series.FirstVisible();
        const KamaPoint& p = points[static_cast<std::size_t>(index)];
        // A gap inside the series is bridged: prevX and prevY stay at the last minute with a
        // value, and the next segment starts there.
        if (p.kamaText.empty())
            continue;
        // On an axis from 2 to -2 with a height of 80, a KAMA of 1 gives y = 20. That is half the
        // way from the zero line at 40 to the edge, so alpha below becomes 20 * 127 / 40, cut to
        // 63.
        const float y = std::floor((axisTop - p.kama) * height / range);
        const float x = std::floor((static_cast<float>(j) + 0.5f) * step);
        const ColorF& colour = p.kama > 0 ? kRiseColour : kFallColour;
        // The fill fades from the zero line to half opacity at the band's edge.
        const float reach = p.kama > 0 ? zero : height - zero;
        const float depth = p.kama > 0 ? zero - y : y - zero;
        const int alpha = reach > 0 ? std::clamp(static_cast<int>(depth * 127 / reach), 0, 127) : 0;
        // The first value only opens the strip with its pair of vertices, one on the curve and one
        // on the zero line. A line segment needs a second value.
        if (!started) {
            started = true;
            prevX = x;
            prevY = y;
            m_strip.push_back(at(x, y, colour, static_cast<std::uint8_t>(alpha)));
            m_strip.push_back(at(x, zero, colour, 0));
            if (j > 0)
                DrawSeparatorIfMarked(panel, p, static_cast<float>(j) * step + step / 2, top, height, room);
            continue;
        }
        // Negative only when the two points lie strictly on opposite sides, so a point on the zero
        // line is no crossing and y - prevY below cannot be zero.
        if ((prevY - zero) * (y - zero) < 0) {
            // Where the segment meets the zero line: from (10, 20) to (20, 60) with zero at 40 it
            // is 10 * 20 / 40 + 10 = 15. Splitting there gives each half the colour of its side.
            const float cx = (x - prevX) * (zero - prevY) / (y - prevY) + prevX;
            const ColorF& before = sideColour(prevY);
            const ColorF& after = sideColour(y);
            m_lines.push_back(at(prevX, prevY, before, 255));
            m_lines.push_back(at(cx, zero, before, 255));
            m_lines.push_back(at(cx, zero, after, 255));
            m_lines.push_back(at(x, y, after, 255));
            // Two vertices at the same spot, one in each colour, close the old side's fill and
            // open the new one. The triangles between them have no area, so the colours do not
            // blend across the crossing.
            m_strip.push_back(at(cx, zero, before, 0));
            m_strip.push_back(at(cx, zero, after, 0));
        } else {
            // A value of exactly zero has no side of its own and keeps the colour of the side the
            // line comes from.
            const ColorF& segment = p.kama > 0 ? kRiseColour : p.kama < 0 ? kFallColour : sideColour(prevY);
            m_lines.push_back(at(prevX, prevY, segment, 255));
            m_lines.push_back(at(x, y, segment, 255));
        }
        m_strip.push_back(at(x, y, colour, static_cast<std::uint8_t>(alpha)));
        m_strip.push_back(at(x, zero, colour, 0));
        prevX = x;
        prevY = y;
        DrawSeparatorIfMarked(panel, p, static_cast<float>(j) * step + step / 2, top, height, room);
    }
    if (!m_lines.empty())
        painter.ColorVertices(m_lines, kLinesMode);
    // A single value in view leaves just two vertices, too few for a triangle.
    if (m_strip.size() >= 3)
        painter.ColorVertices(m_strip, kStripMode);
}
