/*
 * Paints one lower panel of the chart: grid lines with their figures, then columns, lines or both.
 * Draw stores the painter, the view and the frame in members and picks the panel by type; the
 * other methods read those members, so they work only within a Draw call. The value ranges come
 * ready-made from the scales and must belong to the same window and bars. Points gathered slot by
 * slot are stroked after the loop, which lays the lines over the columns.
 */
#include "screens/watchchart/KamaSubChartDrawer.h"

#include "Plinth/ui/VC_Control.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"

#include <cmath>

namespace kama {

namespace {

const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
// Red stands for a rise or a positive value, green for a fall or a negative one.
const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1, 1, 1, 1 };

// Tells DrawLines which fields of a bar to read and how to recognise a value that is not there
// yet.
enum LineKind { Kd, Rsi, Dmi };

} // namespace

// Applies the same test as the pass in ComputeScales, so a bar that gets drawn has also been
// counted in the ranges. The pointer leads into the series itself and holds until the series
// changes.
const KBarRecord* SubChartDrawer::BarAt(int slot) const
{
    const BarSeries& bars = *m_view->bars;
    const int index = m_view->window.first + slot;
    if (index < 0 || index >= static_cast<int>(bars.size()) || !m_view->window.Drawn(slot))
        return nullptr;
    return &bars[static_cast<std::size_t>(index)];
}

// Centre of the slot in the painter's coordinates: with the frame at 10 and bars 8 wide, slot 2
// lies at 10 + 2.5 x 8 = 30.
float SubChartDrawer::SlotX(int slot) const
{
    return m_frame.left + (static_cast<float>(slot) + 0.5f) * m_view->window.barWidth;
}

// `y` counts from the top of the panel. The figure is stamped with its middle on the line, at the
// label control's own left edge; without that control the line is drawn alone.
void SubChartDrawer::GridLine(float y, const std::string& label)
{
    m_painter->SetColor(kGrid);
    m_painter->Line(m_frame.left, m_frame.top + y, m_frame.left + m_frame.width, m_frame.top + y, 1);
    if (VC_Control* numLabel = m_view->numLabel) {
        const int top = static_cast<int>(m_frame.top + y) - numLabel->GetHeight() / 2;
        m_painter->Stamp(*numLabel, numLabel->GetLeft(), top, &label, &kGrid);
    }
}

// One point makes no line. Neighbouring points are joined whatever slots lie between them, so a
// bar left out in the middle is bridged.
void SubChartDrawer::Strip(const std::vector<PointF>& points, const ColorF& colour)
{
    if (points.size() < 2)
        return;
    m_painter->SetColor(colour);
    m_painter->LineStrip(points, 1);
}

// `y0` is the distance of the zero line from the panel's top; positive values are scaled to the
// part above it, negative ones to the part below. With a range of 200 to -200, a height of 100 and
// y0 at 50, the value 100 fills 25 to 50 and -100 fills 50 to 75. The two negative factors cancel,
// so the height stays positive. Zero draws nothing.
void SubChartDrawer::Column(float x, float value, float y0, const Range& range, bool round)
{
    const float w = 0.75f * m_view->window.barWidth;
    float height = 0;
    float top = 0;
    if (value > 0 && range.top != 0) {
        height = value * y0 / range.top;
        top = y0 - height;
        m_painter->SetColor(kRise);
    } else if (value < 0 && range.bottom != 0) {
        height = value * (m_frame.height - y0) / range.bottom;
        top = y0;
        m_painter->SetColor(kFall);
    } else {
        return;
    }
    if (round) {
        height = std::trunc(height);
        top = std::trunc(top);
    }
    m_painter->FillRect(x - w / 2, m_frame.top + top, w, height);
}

void SubChartDrawer::Draw(int type, ChartPainter& painter, const SubChartView& view, const PanelBox& frame)
{
    if (!view.bars || view.bars->empty() || !view.scales)
        return;
    // These have to be set before the switch, since the panel methods take no painter, view or
    // frame of their own.
    m_painter = &painter;
    m_view = &view;
    m_frame = frame;
    painter.ClipOff();
    painter.SetColor(kGrid);
    const Scales& s = *view.scales;
    switch (type) {
    case 0:
        DrawVolume();
        break;
    case 1:
        // With a count of 2 the third colour index is just a filler and is not read.
        DrawLines(s.kdRange, { 17, 18, 0 }, 2, Kd);
        break;
    case 2:
        DrawMacd();
        break;
    case 3:
        DrawLines(s.rsiRange, { 23, 24, 0 }, 2, Rsi);
        break;
    case 4:
        DrawLines(s.dmiRange, { 25, 26, 27 }, 3, Dmi);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        // Types 5 to 8 read chips[1] to chips[4] and ranges 0 to 3: type 6 takes chips[2] with
        // range 1. Type 8, the dealers, adds the hedging line.
        DrawNetBuy(type - 4, s.netBuyRanges[static_cast<std::size_t>(type - 5)], type == 8);
        break;
    default:
        break;
    }
}

void SubChartDrawer::DrawVolume()
{
    const int top = m_view->scales->volumeTop;
    const int h = static_cast<int>(m_frame.height);
    GridLine(0, StringPrintf("%d", top));
    GridLine(static_cast<float>(h / 2), StringPrintf("%d", static_cast<int>(static_cast<float>(top) - static_cast<float>(top) * 0.5f)));
    GridLine(static_cast<float>(h), "0");
    // The columns and averages below divide by the top.
    if (top <= 0)
        return;
    const float H = m_frame.height;
    const float w = 0.75f * m_view->window.barWidth;
    // The point lists are members shared by the panels and still hold the points of the last one
    // drawn.
    for (auto& line : m_lines)
        line.clear();
    const bool averages[2] = { m_view->overlays.shortAverages, m_view->overlays.longAverages };
    bool firstSlot = true;
    for (int slot = 0; slot < m_view->window.visibleBars; ++slot) {
        const KBarRecord* bar = BarAt(slot);
        if (!bar)
            continue;
        const float x = SlotX(slot);
        // Comes down to volume x H / top: 1500 lots under a top of 3000 fill half the panel.
        const float height = H - static_cast<float>(top - bar->volume) * H / static_cast<float>(top);
        ColorF colour = kWhite;
        const int index = m_view->window.first + slot;
        // The close is compared with the bar before in the series. The first bar drawn stays white
        // whatever its close, as does a bar that closes unchanged.
        if (!firstSlot && index > 0) {
            const float before = (*m_view->bars)[static_cast<std::size_t>(index - 1)].close;
            colour = bar->close > before ? kRise : (bar->close < before ? kFall : kWhite);
        }
        firstSlot = false;
        m_painter->SetColor(colour);
        m_painter->FillRect(x - w / 2, m_frame.top + H - height, w, height);
        // Averages 0 to 2 follow the short switch, 3 to 5 the long one. An average of 0 has no
        // value yet, so its line starts at the first bar that has one.
        for (int k = 0; k < 6; ++k) {
            const float average = bar->volumeMa[static_cast<std::size_t>(k)];
            if (averages[k / 3] && average > 0)
                m_lines[static_cast<std::size_t>(k)].push_back(
                    { x, m_frame.top + (static_cast<float>(top) - average) * H / static_cast<float>(top) });
        }
    }
    for (int k = 0; k < 6; ++k)
        Strip(m_lines[static_cast<std::size_t>(k)], ChartPalette[static_cast<std::size_t>(k)]);
}

void SubChartDrawer::DrawLines(const Range& range, std::array<int, 3> colours, int count, int kind)
{
    // Only positive values make the DMI range: none visible leaves the bound lines without figures.
    if (kind == Dmi && !(range.top > 0)) {
        // Drawn directly, because GridLine would stamp a figure as well.
        for (float y : { 0.0f, m_frame.height }) {
            m_painter->SetColor(kGrid);
            m_painter->Line(m_frame.left, m_frame.top + y, m_frame.left + m_frame.width, m_frame.top + y, 1);
        }
        return;
    }
    GridLine(0, StringPrintf("%.02f", ShownValue(range.top, 2)));
    GridLine(m_frame.height, StringPrintf("%.02f", ShownValue(range.bottom, 2)));
    // Equal bounds would make the span zero, and the mapping below divides by it.
    if (range.top == range.bottom)
        return;
    GridLine(static_cast<float>(static_cast<int>(m_frame.height) / 2),
        StringPrintf("%.02f", ShownValue(range.bottom + (range.top - range.bottom) * 0.5f, 2)));
    for (auto& line : m_lines)
        line.clear();
    const float span = range.top - range.bottom;
    for (int slot = 0; slot < m_view->window.visibleBars; ++slot) {
        const KBarRecord* bar = BarAt(slot);
        if (!bar)
            continue;
        float values[3] = { 0, 0, 0 };
        // The start of a series has no K and D or RSI yet: each line begins at its first value.
        bool has[3] = { true, true, true };
        if (kind == Kd) {
            values[0] = bar->kValue;
            values[1] = bar->dValue;
            has[0] = has[1] = HasStochastic(*bar);
        } else if (kind == Rsi) {
            values[0] = bar->rsiShort[0];
            values[1] = bar->rsiLong[0];
            has[0] = HasRsi(bar->rsiShort);
            has[1] = HasRsi(bar->rsiLong);
        } else {
            values[0] = bar->plusDi;
            values[1] = bar->minusDi;
            values[2] = bar->adx;
            // A bar is left out when all three values are missing; if one is positive, all three
            // lines get a point.
            if (values[0] <= 0 && values[1] <= 0 && values[2] <= 0)
                continue;
        }
        const float x = SlotX(slot);
        for (int k = 0; k < count; ++k) {
            // The top of the range maps to the panel's top edge: in the range of 110 to -10, a K
            // of 80 lies (80 + 10) / 120 = 0.75 of the way up, a quarter of the height below the
            // top.
            if (has[k])
                m_lines[static_cast<std::size_t>(k)].push_back({ x, m_frame.top + (1.0f - (values[k] - range.bottom) / span) * m_frame.height });
        }
    }
    for (int k = 0; k < count; ++k)
        Strip(m_lines[static_cast<std::size_t>(k)], ChartPalette[static_cast<std::size_t>(colours[static_cast<std::size_t>(k)])]);
}

void SubChartDrawer::DrawMacd()
{
    const Range& range = m_view->scales->macdRange;
    GridLine(0, StringPrintf("%.02f", ShownValue(range.top, 2)));
    GridLine(m_frame.height, StringPrintf("%.02f", ShownValue(range.bottom, 2)));
    // The zero line and both lines below divide by the span or by the top, so a range of zero ends
    // here with its bounds drawn.
    if (range.top == range.bottom || range.top == 0)
        return;
    const float y0 = range.top * m_frame.height / (range.top - range.bottom);
    GridLine(y0, "0");
    for (auto& line : m_lines)
        line.clear();
    for (int slot = 0; slot < m_view->window.visibleBars; ++slot) {
        const KBarRecord* bar = BarAt(slot);
        if (!bar)
            continue;
        const float x = SlotX(slot);
        Column(x, bar->macdHistogram, y0, range, false);
        // The histogram is the DIF less its signal line, so adding the two gives the DIF back: a
        // signal of 0.3 and a histogram of -0.1 make 0.2.
        const float dif = bar->macdSignal + bar->macdHistogram;
        // Scaled by the top alone, which also fits values below zero because the range is
        // symmetric: with a top of 2 and y0 at 50, a signal of -1 lies at 75 in a panel 100 high.
        m_lines[0].push_back({ x, m_frame.top + (1.0f - bar->macdSignal / range.top) * y0 });
        m_lines[1].push_back({ x, m_frame.top + (1.0f - dif / range.top) * y0 });
    }
    Strip(m_lines[0], ChartPalette[21]);
    Strip(m_lines[1], ChartPalette[20]);
}

// `chip` is the index into the bar's chips. The range was cut to whole numbers when it was
// computed, so the bound figures printed here lose nothing in the cast.
void SubChartDrawer::DrawNetBuy(int chip, const Range& range, bool hedge)
{
    GridLine(0, StringPrintf("%d", static_cast<int>(range.top)));
    GridLine(m_frame.height, StringPrintf("%d", static_cast<int>(range.bottom)));
    // Reached when the figures in view are all zero; the zero line's position would divide by
    // zero.
    if (range.top == range.bottom)
        return;
    const float y0 = range.top * m_frame.height / (range.top - range.bottom);
    GridLine(y0, "0");
    m_lines[0].clear();
    for (int slot = 0; slot < m_view->window.visibleBars; ++slot) {
        const KBarRecord* bar = BarAt(slot);
        if (!bar)
            continue;
        const float x = SlotX(slot);
        Column(x, static_cast<float>(bar->chips[static_cast<std::size_t>(chip)]), y0, range, false);
        // A day without its figures (still trading) ends the hedging line at the day before.
        if (hedge && bar->hasChips) {
            const float v = static_cast<float>(bar->chips[5]);
            // Uses the same scale as the columns: in a range of 400 to -400 and a panel 80 high,
            // -200 lies at 600 x 80 / 800 = 60, midway between the zero line and the bottom.
            m_lines[0].push_back({ x, m_frame.top + (range.top - v) * m_frame.height / (range.top - range.bottom) });
        }
    }
    if (hedge)
        Strip(m_lines[0], ChartPalette[28]);
}

} // namespace kama
