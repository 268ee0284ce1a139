// The K-line detail screen's view over the series: the wheel zoom, the crosshair under the pointer,
// the zoom to a picked date range, and the relayout into the main frame's content area with the
// split of the chart column.
#include "screens/kline/ViewDetailUI.h"

#include "Plinth/base/Rect.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/FormatTemplate.h"
#include "shell/StringPreset.h"
#include "shell/BarWindow.h"
#include "ui/ControlGeometry.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/StockInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The digits of a date text: "2026/03/05" and "20260305" both give "20260305".
std::string DayDigits(const std::string& text)
{
    std::string digits;
    for (char c : text.substr(0, std::min<std::size_t>(text.size(), 10))) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

} // namespace

void ViewDetailUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    const int n = static_cast<int>(bars.size());
    if (n == 0 || !m_scrollBar0)
        return;
    const int right = std::max(0, n - m_scrollBar0->GetPosition() - visibleBars);
    // Between 10 bars and all bars; a series shorter than the window keeps its bars' width or
    // widens them, never stretches them over the chart.
    windowSlots = ZoomedSlots(windowSlots, n, steps, 10);
    const int v = BarsInWindow(windowSlots, n);
    visibleBars = v;
    if (m_chartPanel)
        barStep = BarSlotWidth(static_cast<float>(m_chartPanel->GetWidth()), windowSlots, v);
    const int max = std::max(0, n - v);
    m_scrollBar0->SetMax(max);
    m_scrollBar0->SetPosition(std::clamp(n - right - v, 0, max));
    if (m_guideScrollBar)
        m_guideScrollBar->SetMax(n - v), m_guideScrollBar->SetPosition(m_scrollBar0->GetPosition());
    scrolledBack = true;
    ComputeScales();
    // Over the charts the crosshair follows the zoom.
    if (region && region != m_guideScrollBar)
        OnChartPointerMove(region, x, y);
}

void ViewDetailUI::OnChartPointerMove(VC_Control* control, int x, int y)
{
    if (cursorShown) {
        pointerX = x;
        pointerY = y;
        PlaceCursorAtPointer();
    }
    if (!priceProfile.empty() && HoversPriceProfile(control))
        HoverPriceProfile(x, y);
}

bool ViewDetailUI::HoversPriceProfile(const VC_Control*) const
{
    return true;
}

void ViewDetailUI::OnChartDoubleClick(VC_Control*, int, int x, int y)
{
    if (cursorShown) {
        cursorShown = false;
        scrolledBack = false;
        pendingCaptionBar = -1;
        RefreshLastBarCaptions();
        return;
    }
    pointerX = x;
    pointerY = y;
    PlaceCursorAtPointer();
}

int ViewDetailUI::PriceViewerTop() const
{
    return m_chartPanel ? m_chartPanel->GetTop() : 0;
}

void ViewDetailUI::HoverPriceProfile(int, int y)
{
    if (!m_priceViewer || !m_chartPanel)
        return;
    ShowControl(m_priceViewer, false);
    const float range = priceTop - priceBottom;
    const int height = m_chartPanel->GetHeight();
    const float H = static_cast<float>(height);
    const float py = static_cast<float>(y);
    const std::string format = m_priceViewer->GetHint();
    for (PriceProfileLevel& level : priceProfile) {
        level.highlighted = false;
        if (!(range > 0))
            continue;
        const float yl = (priceTop - level.price) * H / range;
        const float h = static_cast<float>(level.tick) * 0.01f * H / range;
        if (!(yl - h < py && py < yl) || level.volume <= 0)
            continue;
        ShowControl(m_priceViewer, true);
        level.highlighted = true;
        const std::string volume = IndicatorCaptions::VolumeText(level.volume, quote && quote->isEmerging);
        std::string line = FormatTemplate(format, { static_cast<double>(level.price), volume });
        if (line.size() > 63) {
            std::size_t cut = 63;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            line.resize(cut);
        }
        m_priceViewer->documentText = { std::move(line) };
        m_priceViewer->ApplyDocument(false, 0);
        // The box shows in the half away from the pointer.
        int top = PriceViewerTop();
        if (y < height / 2)
            top = m_chartPanel->GetTop() + height - m_priceViewer->GetHeight();
        m_priceViewer->SetTop(top);
    }
}

void ViewDetailUI::PlaceCursorAtPointer()
{
    const int n = static_cast<int>(bars.size());
    if (n == 0 || visibleBars <= 0)
        return;
    const int position = FirstVisibleBar();
    const float half = barStep * 0.5f;
    const float width = m_chartPanel ? static_cast<float>(m_chartPanel->GetWidth()) : 0.0f;
    const float px = static_cast<float>(pointerX);
    int slot = -1;
    float centre = 0;
    for (int i = 0; i < visibleBars && position + i < n; ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * barStep;
        const float left = c - half, right = c + half;
        if (right < 0 || left > width)
            continue;
        if (left < px && px < right) {
            slot = i;
            centre = c;
            break;
        }
        if (px < left) {
            // The bar before the gap the pointer is in; the date box sits on that bar.
            slot = position + i == 0 ? 0 : std::max(0, i - 1);
            centre = (static_cast<float>(slot) + 0.5f) * barStep;
            break;
        }
    }
    if (slot < 0)
        return;
    cursorSlot = slot;
    cursorX = static_cast<int>(centre);
    const int index = position + cursorSlot;
    pendingCaptionBar = index;
    cursorShown = true;
    scrolledBack = true;
    const KBarRecord& bar = bars[static_cast<std::size_t>(index)];
    const float range = priceTop - priceBottom;
    const float height = m_chartPanel ? static_cast<float>(m_chartPanel->GetHeight()) : 0.0f;
    cursorY = range > 0 ? static_cast<int>((priceTop - bar.close) * height / range) : 0;
    if (m_xLabel)
        m_xLabel->SetCaption(bar.label);
    if (m_yLabel)
        m_yLabel->SetCaption(GetString(9, bar.close));
}

void ViewDetailUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (!datePicker.Is(child) || result != UI::ResultOk)
        return;
    TimePickUI* picker = datePicker.Peek();
    if (!picker || !m_startEdit || !m_endEdit)
        return;
    m_startEdit->SetText(picker->GetStartDate());
    m_endEdit->SetText(picker->GetEndDate());
    ZoomToDates(m_startEdit->GetText(), m_endEdit->GetText());
}

void ViewDetailUI::ZoomToDates(const std::string& startText, const std::string& endText)
{
    // The picker writes dates as eight digits; the bars' keys read "YYYY/MM/DD": compare digits.
    const std::string start = DayDigits(startText);
    const std::string end = DayDigits(endText);
    const int n = static_cast<int>(bars.size());
    if (n == 0)
        return;
    // From the first bar of the start day (the oldest bar when none) to the last bar of the end
    // day: one bar each for day bars, whole days of minute bars.
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        const std::string day = DayDigits(bars[static_cast<std::size_t>(i)].dateLabel2);
        if (day == start && first < 0)
            first = i;
        if (day == end)
            last = i;
    }
    first = std::max(first, 0);
    // An end that matches no bar, or lies before the start, shows the bars from the start to the
    // newest (at least one).
    if (last < first)
        last = n - 1;
    visibleBars = std::max(1, last - first + 1);
    windowSlots = visibleBars;
    if (m_chartPanel)
        barStep = static_cast<float>(m_chartPanel->GetWidth()) / static_cast<float>(visibleBars);
    if (m_scrollBar0) {
        m_scrollBar0->SetMax(std::max(0, n - visibleBars));
        m_scrollBar0->SetPosition(first);
    }
    if (m_guideScrollBar)
        m_guideScrollBar->SetPosition(first);
    scrolledBack = true;
    ComputeScales();
}

void ViewDetailUI::FitToMainFrame()
{
    if (!m_bgPanel)
        return;
    if (IsEmbedded()) {
        if (MainFrameAccess* frame = GetMainFrame()) {
            Rect rect;
            frame->GetContentRect(rect, 1);
            m_bgPanel->SetHeight(rect.bottom - rect.top);
        }
    }
    const int bgBottom = ControlBottom(m_bgPanel);
    if (m_bgBasePanel)
        m_bgBasePanel->SetHeight(bgBottom - m_bgBasePanel->GetTop());
    if (m_filterPanel) {
        m_filterPanel->SetTop(bgBottom - m_filterPanel->GetHeight());
        const int a = m_filterPanel->GetTop() + (m_filterPanel->GetHeight() - ControlHeight(m_startEdit)) / 2;
        for (VC_Control* control : { static_cast<VC_Control*>(m_scrollBar0), static_cast<VC_Control*>(m_editLabel),
                 static_cast<VC_Control*>(m_endEdit), static_cast<VC_Control*>(m_startEdit) }) {
            if (control)
                control->SetTop(a);
        }
    }
    if (m_nonePanel) {
        m_nonePanel->SetTop(m_bgPanel->GetTop() + (m_bgPanel->GetHeight() - m_nonePanel->GetHeight() - ControlHeight(m_noneLabel)) / 2);
        if (m_noneLabel)
            m_noneLabel->SetTop(ControlBottom(m_nonePanel));
    }
    if (m_bottomPanel && m_filterPanel) {
        m_bottomPanel->SetTop(m_filterPanel->GetTop() - m_bottomPanel->GetHeight());
        for (VC_Button* button : m_typeButtons) {
            if (button)
                button->SetTop(m_bottomPanel->GetTop());
        }
        LayoutTypeStrip();
    }
    if (m_checkPanel && m_bottomPanel) {
        m_checkPanel->SetTop(m_bottomPanel->GetTop() - m_checkPanel->GetHeight());
        LayoutCheckStrip();
    }
    if (m_mousePanel && m_chartPanel && m_checkPanel)
        m_mousePanel->SetHeight(ControlHeight(m_separators[0]) + m_checkPanel->GetTop() - m_chartPanel->GetTop());
    LayoutChartColumn();
    if (m_scrollBar0 && m_chartPanel)
        m_scrollBar0->SetPageSize(m_chartPanel->GetWidth());
    rebuildPending = true;
    pendingCaptionBar = -1;
}

void ViewDetailUI::LayoutChartColumn()
{
    if (!m_mousePanel || !m_chartPanel || !m_volumePanel || !m_separators[0])
        return;
    VC_Control* sep0 = m_separators[0];
    VC_Control* sep1 = m_separators[1];
    VC_Control* last = sep0;
    const bool netFlow = m_netFlowPanel && m_netFlowPanel->IsVisible() && sep1;
    if (netFlow) {
        const int free = m_mousePanel->GetHeight() - 2 * (ControlHeight(sep1) + ControlHeight(sep0)) - ControlHeight(m_xPanel)
            - ControlHeight(m_subDescriptions[2]) - ControlHeight(m_subDescriptions[1]);
        m_chartPanel->SetHeight(free / 2);
        m_volumePanel->SetHeight(free / 4);
        m_netFlowPanel->SetHeight(free / 4);
        sep0->SetTop(ControlBottom(m_chartPanel) + ControlHeight(sep0));
        if (m_subDescriptions[1])
            m_subDescriptions[1]->SetTop(ControlBottom(sep0));
        m_netFlowPanel->SetTop(m_subDescriptions[1] ? ControlBottom(m_subDescriptions[1]) : ControlBottom(sep0));
        sep1->SetTop(ControlBottom(m_netFlowPanel) + ControlHeight(sep1));
        last = sep1;
    } else {
        const int free = m_mousePanel->GetHeight() - 2 * ControlHeight(sep0) - ControlHeight(m_subDescriptions[1]) - ControlHeight(m_xPanel);
        m_chartPanel->SetHeight(2 * free / 3);
        m_volumePanel->SetHeight(free / 3);
        if (m_guideScrollBar)
            m_guideScrollBar->SetHeight(free / 3);
        sep0->SetTop(ControlBottom(m_chartPanel) + ControlHeight(sep0));
    }
    if (m_subDescriptions[2]) {
        m_subDescriptions[2]->SetTop(ControlBottom(last));
        m_volumePanel->SetTop(ControlBottom(m_subDescriptions[2]));
        if (m_guideScrollBar) {
            m_guideScrollBar->SetTop(m_subDescriptions[2]->GetTop());
            m_guideScrollBar->SetHeight(ControlHeight(m_subDescriptions[2]) + m_volumePanel->GetHeight());
        }
    } else {
        m_volumePanel->SetTop(ControlBottom(last));
    }
}

void ViewDetailUI::FitDetachedWindow(int width, int height)
{
    KeepAnchorAtOrigin(*this);
    if (m_bgPanel) {
        m_bgPanel->SetWidth(width);
        m_bgPanel->SetHeight(height - m_bgPanel->GetTop());
    }
    FitToMainFrame();
}
