// The unit's scales, its three panels and the pointer: a double click toggles the crosshair that
// follows the pointer, the wheel zooms about the newest visible bar and the scroll bar pans.
#include "screens/dashboard/ViewUnitUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/charts/IndicatorSubCharts.h"
#include "shell/BarWindow.h"
#include "ui/ChartPainter.h"
#include "ui/KLineChartShapes.h"
#include "ui/PanelBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCrosshairColour = 29;
constexpr int kMinimumSlots = 10;
// Indexed together with the bar's averages and the first four palette colours, so all three have
// to keep the same order.
constexpr int kAverageLengths[4] = { 5, 10, 20, 60 };

// The format has to take exactly one double. Text beyond 63 characters is cut, not written past
// the buffer.
std::string Fixed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void ViewUnitUI::StampValue(ChartPainter& painter, const std::string& text, float y) const
{
    if (!numLabel)
        return;
    const ColorF white = ChangeColour(0);
    // One label control is stamped for every value, in the column given by its own left edge. Half
    // its height is taken off to centre it: y 100 with a label 16 high puts its top at 92.
    painter.Stamp(*numLabel, numLabel->GetLeft(), static_cast<int>(y) - numLabel->GetHeight() / 2, &text, &white);
}

unitbars::UnitView ViewUnitUI::View() const
{
    unitbars::UnitView view;
    view.first = GetFirstVisible();
    view.visibleBars = visibleBars;
    view.chartHeight = chartPanel ? static_cast<float>(chartPanel->GetHeight()) : 0.0f;
    return view;
}

// The scales are computed from the visible window, so this has to follow a change of the first
// visible bar or of the bar count. With no bars the old scales stay, which is why the drawing
// methods test for an empty series themselves.
void ViewUnitUI::ComputeScales()
{
    if (!bars.empty())
        unitbars::ComputeStockScales(bars, View(), scales);
}

void ViewUnitUI::DrawChart(VC_Control* panel)
{
    if (!panel)
        return;
    ChartPainter& painter = Painter();
    // The viewer takes its document's height first, because the chart's offset below is measured
    // from it.
    if (priceViewer && priceViewer->GetDocument() && priceViewer->GetDocument()->height > 0)
        priceViewer->SetHeight(priceViewer->GetDocument()->height);
    const int numHeight = numLabel ? numLabel->GetHeight() : 0;
    const auto [left, top, width, height] = PanelBox::Of(*panel);
    // Where the price line lies over the chart (index and index-future units) the candles start
    // under it.
    const bool lineOverChart = priceViewer && priceViewer->GetTop() >= panel->GetTop();
    const float offset = static_cast<float>(numHeight / 2 + (lineOverChart ? priceViewer->GetHeight() : 0));
    const float y0 = top + offset;
    const float h = height - offset;
    // Value labels, the crosshair and its date box reach outside this panel, so clipping is turned
    // off.
    painter.ClipOff();
    if (lineOverChart && priceViewer->IsVisible())
        painter.Stamp(*priceViewer, priceViewer->GetLeft(), priceViewer->GetTop(), nullptr, nullptr);
    const float span = scales.priceTop - scales.priceBottom;
    if (bars.empty() || !(span > 0) || !(h > 0))
        return;
    const std::size_t labels = scales.priceLabels.size();
    // The grid lines split the height evenly, the first label at the top: five labels over 272
    // pixels fall at 0, 68, 136, 204 and 272. A single label gets step 0 instead of a division by
    // zero.
    const float step = labels > 1 ? span / static_cast<float>(labels - 1) : 0.0f;
    for (std::size_t k = 0; k < labels; ++k) {
        const int b = static_cast<int>(static_cast<float>(k) * step * h / span);
        painter.SetColor(GridColour(true));
        painter.Line(left, y0 + static_cast<float>(b), left + width, y0 + static_cast<float>(b), 1);
        StampValue(painter, scales.priceLabels[k].text, y0 + static_cast<float>(b));
    }
    // Gives the distance below y0, so callers add y0 themselves. With a scale from 100 to 110 over
    // 272 pixels, price 105 lies at 136.
    const auto y = [&](float price) { return (scales.priceTop - price) * h / span; };
    const float w = 0.75f * barSpacing;
    const int first = GetFirstVisible();
    const int count = static_cast<int>(bars.size());
    m_candles.clear();
    m_markers.clear();
    // The previous point of each average. A line starts only at the second bar that has a figure,
    // so none is drawn from zero; bars without one are skipped and the next point joins the last
    // known.
    std::array<PointF, 4> lastPoint {};
    std::array<bool, 4> hasPoint {};
    for (int i = 0; i < visibleBars && first + i < count; ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * barSpacing;
        // Tests the slot's left edge, with half a pixel of slack so that rounding in the spacing
        // does not drop the last bar.
        if (c - barSpacing / 2 > width + 0.5f)
            break;
        const KBarRecord& bar = bars[static_cast<std::size_t>(first + i)];
        const ColorF colour = ChangeColour(bar.close - bar.open);
        // A bar without an open uses its low as the body's other end.
        float yA = y(bar.close), yB = bar.open > 0 ? y(bar.open) : y(bar.low);
        // A close above the recorded high is drawn at the high, which keeps the body from rising
        // over its wick.
        if (bar.open > 0 && bar.high < bar.close)
            yA = y(bar.high);
        // Screen y grows downwards, so a rising bar's body starts at the close and any other at
        // the open. A bar with open 0 and a positive close counts as rising: its body runs from
        // the close down to the low.
        const bool rising = bar.open < bar.close;
        const float bodyTop = y0 + (rising ? yA : yB);
        // A body is at least one pixel high, so a bar that closes at its open still shows.
        AppendBox(m_candles, left + c - w / 2, bodyTop, left + c + w / 2, bodyTop + std::max(std::fabs(yB - yA), 1.0f), colour);
        AppendBox(m_candles, left + c - 0.5f, y0 + y(bar.high), left + c + 0.5f, y0 + y(bar.low), colour);
        for (std::size_t j = 0; j < 4; ++j) {
            const float average = bar.ma[j];
            if (!(average > 0))
                continue;
            const PointF point { c, y(average) };
            if (hasPoint[j]) {
                painter.SetColor(ChartPalette[j]);
                painter.Line(left + lastPoint[j].x, y0 + lastPoint[j].y, left + point.x, y0 + point.y, 1);
            }
            lastPoint[j] = point;
            hasPoint[j] = true;
            // The bar whose close the average drops next: a marker under it.
            if (trianglePanel && first + i == count - kAverageLengths[j]) {
                // With 100 bars the 20-bar average covers bars 80 to 99, and the next bar pushes
                // out bar 80, which is 100 - 20. The triangle panel lends only its size; the
                // marker points up, with its base on the chart panel's bottom edge.
                const float gw = static_cast<float>(trianglePanel->GetWidth());
                const float gh = static_cast<float>(trianglePanel->GetHeight());
                const float markerTop = top + height - gh;
                const ColorF& tint = ChartPalette[j];
                m_markers.push_back(ColorVertex::At(left + c, markerTop, tint));
                m_markers.push_back(ColorVertex::At(left + c - gw / 2, markerTop + gh, tint));
                m_markers.push_back(ColorVertex::At(left + c + gw / 2, markerTop + gh, tint));
            }
        }
    }
    // The candles go out in one call after the loop, and so after the averages' lines drawn within
    // it.
    painter.ColorVertices(m_candles, 4);
    if (!m_markers.empty())
        painter.ColorVertices(m_markers, 4);
    // The hover index counts from the first visible bar and can point past the end once the series
    // has become shorter, so it is checked again before use.
    if (!crosshairOn || hoverIndex < 0 || first + hoverIndex >= count)
        return;
    const float c = (static_cast<float>(hoverIndex) + 0.5f) * barSpacing;
    painter.SetColor(ChartPalette[kCrosshairColour]);
    // The vertical line runs on through the panels below to the foot of the volume panel; the
    // horizontal one lies at the bar's close, not at the pointer's height.
    const float bottom = volumePanel ? static_cast<float>(volumePanel->GetTop() + volumePanel->GetHeight()) : top + height;
    painter.Line(left + c, y0, left + c, bottom, 1);
    const KBarRecord& bar = bars[static_cast<std::size_t>(first + hoverIndex)];
    painter.Line(left, y0 + y(bar.close), left + width, y0 + y(bar.close), 1);
    if (xPanel && xLabel) {
        // The box is centred on the crosshair but kept within the chart: left 100, width 400, box
        // 60 and crossX 396 would give 466, held to 440. The inner maximum keeps the upper bound
        // from falling below the lower one, which std::clamp does not allow, when the box is wider
        // than the chart.
        const int boxLeft = std::clamp(static_cast<int>(left) + crossX - xPanel->GetWidth() / 2, static_cast<int>(left),
            std::max(static_cast<int>(left), static_cast<int>(left + width) - xPanel->GetWidth()));
        const int boxTop = static_cast<int>(bottom);
        painter.Stamp(*xPanel, boxLeft, boxTop, nullptr, nullptr);
        painter.Stamp(*xLabel, boxLeft, boxTop + xPanel->GetHeight() - xLabel->GetHeight(), &bar.label, nullptr);
    }
}

void ViewUnitUI::DrawFundsPanel(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    ChartPainter& painter = Painter();
    const auto [left, top, width, height] = PanelBox::Of(*panel);
    painter.ClipOff();
    const auto label = [&](float value, float at) { StampValue(painter, Fixed("%.0f", static_cast<double>(value)), top + at); };
    for (int k = 0; k < 2; ++k) {
        const float at = static_cast<float>(k) * height;
        painter.SetColor(GridColour(false));
        painter.Line(left, top + at, left + width, top + at, 1);
        label(k == 0 ? scales.flowMax : scales.flowMin, at);
    }
    // Equal extremes would divide by zero below. The edge lines and their labels are already drawn
    // by then.
    if (scales.flowMax == scales.flowMin)
        return;
    const float range = scales.flowMax - scales.flowMin;
    // Splits the height at the zero line: a maximum of 300 and a minimum of -100 over 80 pixels
    // give z = 60 above it and zn = 20 below.
    const float z = scales.flowMax * height / range;
    const float zn = -scales.flowMin * height / range;
    painter.SetColor(GridColour(false));
    painter.Line(left, top + z, left + width, top + z, 1);
    StampValue(painter, "0", top + z);
    const int w = static_cast<int>(0.75f * barSpacing);
    const int first = GetFirstVisible();
    for (int i = 0; i < visibleBars && first + i < static_cast<int>(bars.size()); ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * barSpacing;
        // Measured against the chart panel's width, so the flow bars stop at the same slot as the
        // candles.
        if (c - barSpacing / 2 > static_cast<float>(chartPanel ? chartPanel->GetWidth() : 0) + 0.5f)
            break;
        const float v = bars[static_cast<std::size_t>(first + i)].spareValue2;
        if (v == 0)
            continue;
        // Either sign gives a positive length: on that scale 150 becomes 30 pixels up from the
        // zero line, and -50 becomes 10 pixels down, as both the value and the minimum are
        // negative.
        const float t = v > 0 ? v * z / scales.flowMax : v * zn / scales.flowMin;
        painter.SetColor(ChangeColour(v));
        painter.FillRect(left + c - static_cast<float>(w / 2), top + (v > 0 ? z - t : z), static_cast<float>(w),
            static_cast<float>(static_cast<int>(t)));
    }
}

void ViewUnitUI::DrawVolumePanel(VC_Control* panel)
{
    if (!panel || bars.empty())
        return;
    const int first = GetFirstVisible();
    // The two zeros hold the place of the range, which is filled in once the type is chosen. The
    // bar count is kept from going negative when the first visible bar lies past the end.
    SubChartArgs args { Painter(), *panel, numLabel, dateLabel, static_cast<float>(panel->GetTop()),
        static_cast<float>(panel->GetHeight()), 0, 0, BarSpan(bars), first,
        std::max(0, std::min(visibleBars, static_cast<int>(bars.size()) - first)), barSpacing };
    // Each type's drawer and range.
    const struct {
        // The rows stand in the order of typeIndex: volume, KD, MACD, RSI, DMI. The lambda only
        // fits the volume drawer's extra arguments to the common signature.
        void (*draw)(const SubChartArgs&);
        float max, min;
    } types[] = {
        { [](const SubChartArgs& a) { DrawIndicatorSubChart15(a, false, false); }, static_cast<float>(scales.volumeMax), 0 },
        { &DrawIndicatorSubChart07, scales.kdTop, scales.kdBottom },
        { &DrawIndicatorSubChart08, scales.macdMax, scales.macdMin },
        { &DrawIndicatorSubChart10, scales.rsiTop, scales.rsiBottom },
        { &DrawIndicatorSubChart05, scales.dmiMax, scales.dmiMin },
    };
    if (typeIndex < 0 || typeIndex >= static_cast<int>(std::size(types)))
        return;
    const auto& type = types[typeIndex];
    args.max = type.max;
    args.min = type.min;
    type.draw(args);
}

void ViewUnitUI::OnPanelDoubleClick(int x, int y)
{
    if (crosshairOn) {
        // Has to be cleared before the latest bar is shown, since ShowLatestBarInfo leaves the
        // lines alone while the crosshair is on an older bar.
        crosshairOn = false;
        holdScroll = false;
        ShowLatestBarInfo();
        return;
    }
    cursorX = x;
    cursorY = y;
    // The crosshair is not switched on here: TrackPointer does so only when it finds a bar, so a
    // double click on empty space leaves it off.
    TrackPointer();
}

void ViewUnitUI::OnPanelMouseMove(int x, int y)
{
    if (!crosshairOn)
        return;
    cursorX = x;
    cursorY = y;
    TrackPointer();
}

void ViewUnitUI::TrackPointer()
{
    if (bars.empty() || !(barSpacing > 0))
        return;
    const float half = barSpacing / 2;
    const float width = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0.0f;
    const int available = std::min(visibleBars, static_cast<int>(bars.size()) - GetFirstVisible());
    int taken = -1;
    for (int i = 0; i < available; ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * barSpacing;
        if (c - half > width + 0.5f)
            break;
        const auto x = static_cast<float>(cursorX);
        // Both edges are excluded, so a pointer exactly on one is settled by a later slot: with
        // spacing 8 and x 16, slots 1 and 2 pass it over, and slot 3, starting at 24, steps back
        // to 2.
        if (c - half < x && x < c + half) {
            taken = i;
            break;
        }
        if (x < c - half) {
            taken = i - 1;
            break;
        }
    }
    // A pointer left of the first slot or beyond the last bar finds nothing, and the crosshair
    // stays as it was.
    if (taken < 0)
        return;
    hoverIndex = taken;
    UpdateCrosshair();
    crosshairOn = true;
    holdScroll = true;
}

void ViewUnitUI::UpdateCrosshair()
{
    // Turns the place in the window into an index in the whole series: first bar 40 and hover 10
    // give bar 50. Only the index is stored here, so several moves within a frame lead to one text
    // layout. The hover index has to be set before this call.
    pendingInfoBar = GetFirstVisible() + hoverIndex;
    crossX = static_cast<int>((static_cast<float>(hoverIndex) + 0.5f) * barSpacing);
}

void ViewUnitUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    (void)region;
    if (bars.empty())
        return;
    const int n = static_cast<int>(bars.size());
    // The old window is read before anything changes, because the new scroll position is worked
    // out from its right edge.
    const int oldFirst = GetFirstVisible();
    const int oldCount = visibleBars;
    // Between the fewest slots and all bars; a series shorter than the window keeps its bars' width
    // or widens them, never stretches them over the chart.
    windowSlots = ZoomedSlots(windowSlots > 0 ? windowSlots : oldCount, n, steps, kMinimumSlots);
    const int count = BarsInWindow(windowSlots, n);
    visibleBars = count;
    barSpacing = count > 0 && chartPanel ? BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, count) : 0.0f;
    const int maximum = std::max(0, n - count);
    if (scrollBar) {
        scrollBar->SetMax(maximum);
        // Keeps the newest visible bar in place: first 100 with 60 bars ends at 160, so 40 bars
        // start at 120, while 180 would start at -20 and are held to 0. The new maximum is set
        // first so that the position fits the range.
        scrollBar->SetPosition(std::clamp(oldFirst + oldCount - count, 0, maximum));
    }
    holdScroll = true;
    // Follows the scroll position, as the scales depend on the first visible bar.
    ComputeScales();
    // The slots have moved under the pointer, so a crosshair that is on picks its bar again; one
    // that is off stays off.
    OnPanelMouseMove(x, y);
}

void ViewUnitUI::OnScrollChanged()
{
    // The hold lasts while the newest bar is scrolled out of the window and ends at the right end
    // of the bar; without a scroll bar there is none.
    holdScroll = scrollBar && scrollBar->GetPosition() < scrollBar->GetMax();
    ComputeScales();
}
