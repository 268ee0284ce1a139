// The K-line tab's layout and input: placing the controls for the window size, the two button
// strips (drag, tap, paint, arrows), the wheel zoom, the scroll bars, the crosshair and the
// price-volume tip, and the sub-panel's draw handler.
#include "screens/klinetab/AnalyseKUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/BarWindow.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"
#include "ui/StockInfo.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// The stretch of a strip's panel, in the panel's own x, that its arrows leave open.
struct StripSpan {
    int from { 0 };
    int to { 0 };
};

// The arrows' lefts share the panel's coordinates, so the panel's left is taken off. With a panel
// at 100 of width 400, a left arrow at 100 of width 30 and a right arrow at 470, the span is 30 to
// 370. A missing or hidden arrow leaves its end open. The second clamp starts at span.from, so the
// span never turns inside out.
StripSpan OpenSpan(const VC_Control& panel, const VC_Control* left, const VC_Control* right)
{
    StripSpan span { 0, panel.GetWidth() };
    if (left && left->IsVisible())
        span.from = std::clamp(left->GetLeft() + left->GetWidth() - panel.GetLeft(), 0, span.to);
    if (right && right->IsVisible())
        span.to = std::clamp(right->GetLeft() - panel.GetLeft(), span.from, span.to);
    return span;
}

// A strip shows a control only whole: one that an arrow or the panel's end would cut waits for the
// strip to scroll to it.
bool ShownWhole(const KStripEntry& entry, int position, StripSpan span)
{
    // The entry's left in the panel's x once the strip has scrolled. In a span of 30 to 370, an
    // entry at offset 300 of width 60 shows at position 250 (50 to 110) but not at 280, where it
    // would start at 20.
    const int d = entry.offset - position;
    return d >= span.from && d + entry.width <= span.to;
}

int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

int HeightOf(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

// The height comes from `by`, not from the control itself, so controls that pass the same `by` end
// up with the same top even when their heights differ. Any missing argument leaves the control
// where it is.
void CentreIn(VC_Control* control, const VC_Control* panel, const VC_Control* by)
{
    if (control && panel && by)
        control->SetTop(panel->GetTop() + (panel->GetHeight() - by->GetHeight()) / 2);
}

} // namespace

void AnalyseKUI::OnResize(int width, int height)
{
    Relayout(width, height, false);
}

// The scaling gives each control its first place; the steps after it then stack the panels from
// the bottom edge upwards and split what is left between the chart and the sub-panel. Each step
// reads tops and heights set by an earlier one, so their order matters.
void AnalyseKUI::Relayout(int width, int height, bool reduced)
{
    // The whole and the reduced layout alike are authored at the tab's own design size, which their
    // background's hint gives, and scale from it with the tab.
    int designWidth = 0, designHeight = 0;
    if (bgPanel) {
        std::istringstream hint(bgPanel->GetHint());
        hint >> designWidth >> designHeight;
    }
    // Past this point the background is known to exist and the size to be positive, which is why
    // the later lines use bgPanel without asking again.
    if (!bgPanel || width <= 0 || height <= 0) {
        CustomUI::OnResize(width, height);
        return;
    }
    RelayoutFromLayout(width, height, designWidth, designHeight);
    bgPanel->SetWidth(width);
    bgPanel->SetHeight(height);
    KeepAnchorAtOrigin(*this);
    // The filter panel rests on the background's lower edge, the function strip rests on the
    // filter panel, and the full panel reaches down to it. For a background ending at 600, a
    // filter panel of 40 and a strip of 30, the tops are 560 and 530.
    if (filterPanel) {
        filterPanel->SetTop(Bottom(bgPanel) - filterPanel->GetHeight());
        for (VC_Control* control : { startEdit, endEdit, editLabel, static_cast<VC_Control*>(scrollBar0) })
            CentreIn(control, filterPanel, startEdit ? startEdit : control);
        if (bottomPanel)
            bottomPanel->SetTop(filterPanel->GetTop() - bottomPanel->GetHeight());
        if (fullPanel && !reduced)
            fullPanel->SetHeight(filterPanel->GetTop() - fullPanel->GetTop());
    }
    CentreIn(leftButtons[1], bottomPanel, leftButtons[1]);
    // Centred by the left arrow's height, so that both arrows of the pair get the same top.
    CentreIn(rightButtons[1], bottomPanel, leftButtons[1]);
    VC_Button* firstFunction = FunctionButton(0);
    // The reduced layout (the emerging board's tab) has the first eight functions only.
    const std::size_t functions = reduced ? 8 : functionButtons.size();
    for (std::size_t i = 0; i < functions && i < functionButtons.size(); ++i) {
        VC_Button* button = functionButtons[i];
        if (!button)
            continue;
        // All buttons get the first one's left because PaintStrip adds an entry's scrolled offset
        // to the control's own left: the common left is the strip's zero point. They are hidden
        // since the strip paints them itself and OnStripUp finds the tapped one.
        if (firstFunction)
            button->SetLeft(firstFunction->GetLeft());
        CentreIn(button, bottomPanel, button);
        button->Hide();
    }
    if (mousePanel && firstFunction && chartPanel) {
        // Reads the first button's top, so it has to follow the loop that centres the buttons in
        // the strip.
        mousePanel->SetHeight(firstFunction->GetTop() - mousePanel->GetTop());
        // What remains after the rows of fixed height is shared two to one between the chart and
        // the sub-panel: 300 gives 200 and 100. Integer division may leave a pixel or two unused.
        const int avail = reduced
            ? mousePanel->GetHeight() - 3 * HeightOf(seperatePanel) - HeightOf(dateLabel) - HeightOf(bottomPanel)
            : mousePanel->GetHeight() - 3 * HeightOf(seperatePanel) - HeightOf(xPanel) - HeightOf(fullButton)
                - HeightOf(checkPanel);
        chartPanel->SetHeight(2 * avail / 3);
        for (VC_Control* panel : { volumePanel, static_cast<VC_Control*>(guideScrollBar) }) {
            if (panel)
                panel->SetHeight(avail / 3);
        }
        if (seperatePanel) {
            seperatePanel->SetTop(Bottom(chartPanel) + seperatePanel->GetHeight());
            if (checkPanel)
                checkPanel->SetTop(Bottom(seperatePanel));
        }
    }
    CentreIn(leftButtons[0], checkPanel, leftButtons[0]);
    CentreIn(rightButtons[0], checkPanel, leftButtons[0]);
    if (reduced) {
        LayOutStrips(true);
        // The legend viewer gets the same top as the sub-panel and lies over its upper edge;
        // Begin() keeps the legend's height free as a margin. In this form the sub-panel starts
        // below the function strip's height, in the whole form below the check panel and the full
        // button.
        const int below = Bottom(seperatePanel) + HeightOf(bottomPanel);
        for (VC_Control* control : { static_cast<VC_Control*>(subDescriptionViewers[1]), volumePanel,
                 static_cast<VC_Control*>(guideScrollBar) }) {
            if (control)
                control->SetTop(below);
        }
        FitBarsToChart();
        SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
        return;
    }
    if (fullButton && checkPanel)
        fullButton->SetTop(Bottom(checkPanel));
    if (fullChartPanel) {
        fullChartPanel->SetHeight(
            (bottomPanel ? bottomPanel->GetTop() : 0) - HeightOf(dateLabel) - fullChartPanel->GetTop() - HeightOf(fullButton));
        if (fullVolumePanel) {
            // The volume strip lies inside the full chart, over its lowest third: a chart of 300
            // has a strip of 100 that ends at the chart's bottom.
            fullVolumePanel->SetHeight(fullChartPanel->GetHeight() / 3);
            fullVolumePanel->SetTop(Bottom(fullChartPanel) - fullVolumePanel->GetHeight());
        }
    }
    LayOutStrips(true);
    const int below = Bottom(checkPanel) + HeightOf(fullButton);
    for (VC_Control* control : { static_cast<VC_Control*>(subDescriptionViewers[1]), volumePanel,
             static_cast<VC_Control*>(guideScrollBar) }) {
        if (control)
            control->SetTop(below);
    }
    FitBarsToChart();
    ApplyFullMode(fullButton);
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
}

// A new size keeps the number of bars in view and changes how wide each one is. The chart must
// have its final width before this runs, as the slot width is worked out from it.
void AnalyseKUI::FitBarsToChart()
{
    if (chartPanel && visibleCount > 0)
        slotWidth = BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, visibleCount);
    RescaleVisibleRange();
    RefreshLastBarInfo();
}

// The down, move and up handlers pick the scroller by the same flag, so one gesture has to carry
// the same flag throughout or its movement is counted on the other strip.
void AnalyseKUI::OnStripDown(bool functionStrip, int x, int y)
{
    UI_ScrollCtrl& scroller = functionStrip ? GetScrollCtrl() : GetCheckScrollCtrl();
    scroller.OnPointerDown(x, y);
}

void AnalyseKUI::OnStripMove(bool functionStrip, int x, int y)
{
    UI_ScrollCtrl& scroller = functionStrip ? GetScrollCtrl() : GetCheckScrollCtrl();
    scroller.OnPointerMove(x, y);
}

void AnalyseKUI::OnStripUp(bool functionStrip, int x, int y)
{
    UI_ScrollCtrl& scroller = functionStrip ? GetScrollCtrl() : GetCheckScrollCtrl();
    // The distance is read before the release is passed on, so the decision between tap and drag
    // does not depend on what the scroller does with its count when the pointer goes up.
    const bool tap = std::abs(scroller.GetMoved()) <= DragThresholdY;
    scroller.OnPointerUp(x, y);
    if (!tap)
        return;
    const VC_Scrollbar* bar = functionStrip ? scrollBar2 : scrollBar3;
    const int position = bar ? bar->GetPosition() : 0;
    VC_Control* panel = functionStrip ? bottomPanel : checkPanel;
    const int side = functionStrip ? 1 : 0;
    // Without a panel the span is 0 to 0, where no entry can be hit, so the tap does nothing.
    const StripSpan span = panel ? OpenSpan(*panel, leftButtons[side], rightButtons[side]) : StripSpan {};
    // The panel hands its handlers points of its own.
    const int localX = x;
    // The parameter hides the member of the same name, hence `this->`. The casts below rely on the
    // function strip holding buttons and the check strip holding check boxes; whoever fills the
    // two lists has to keep to that.
    for (const KStripEntry& entry : functionStrip ? this->functionStrip : checkStrip) {
        // Only the controls the strip shows whole take a tap.
        if (!ShownWhole(entry, position, span))
            continue;
        // Both ends are exclusive: an entry at offset 100 of width 60, scrolled by 40, takes x
        // from 61 to 119. The control's state is flipped before its handler runs, so the handler
        // meets the new state.
        if (entry.offset - position < localX && localX < entry.offset + entry.width - position) {
            if (functionStrip) {
                auto* button = static_cast<VC_Button*>(entry.control);
                button->SetDown(!button->IsDown());
                SelectFunction(button);
            } else {
                auto* box = static_cast<VC_CheckBox*>(entry.control);
                box->SetChecked(!box->IsChecked());
                OnOverlayToggled(box);
            }
            return;
        }
    }
}

namespace {

void PaintStrip(const std::vector<KStripEntry>& strip, const VC_Control& panel, const VC_Scrollbar* bar, StripSpan span)
{
    const int position = bar ? bar->GetPosition() : 0;
    for (const KStripEntry& entry : strip) {
        if (!ShownWhole(entry, position, span))
            continue;
        const int d = entry.offset - position;
        VC_Control& control = *entry.control;
        // The control is moved for the length of one Paint call and then put back. Without the
        // restore each repaint would add the offset again and the entries would drift along the
        // strip.
        const int left = control.GetLeft();
        control.SetTop(panel.GetTop() + (panel.GetHeight() - control.GetHeight()) / 2);
        control.SetLeft(left + d);
        control.Paint();
        control.SetLeft(left);
    }
}


} // namespace

// Arrow pair 1 and scrollBar2 belong to the function strip, pair 0 and scrollBar3 to the check
// strip. OnStripUp uses the same pairing, so an entry is tapped where it was painted.
void AnalyseKUI::DrawFunctionStrip(VC_Control* panel)
{
    if (panel)
        PaintStrip(functionStrip, *panel, scrollBar2, OpenSpan(*panel, leftButtons[1], rightButtons[1]));
}

void AnalyseKUI::DrawCheckStrip(VC_Control* panel)
{
    if (panel)
        PaintStrip(checkStrip, *panel, scrollBar3, OpenSpan(*panel, leftButtons[0], rightButtons[0]));
}

void AnalyseKUI::UpdateFunctionArrows()
{
    UpdateStripArrows(scrollBar2, leftButtons[1], rightButtons[1]);
}

void AnalyseKUI::UpdateCheckArrows()
{
    UpdateStripArrows(scrollBar3, leftButtons[0], rightButtons[0]);
}

// A double click toggles the crosshair. Turning it off gives the info lines back to the newest
// bar; turning it on goes through PickCursorBar, which leaves it off when there is no bar to pick.
void AnalyseKUI::OnChartDoubleClick(VC_Control*, int, int x, int y)
{
    if (crosshairShown) {
        crosshairShown = false;
        viewMoved = false;
        pendingCursorBar = -1;
        RefreshLastBarInfo();
        return;
    }
    pointerX = x;
    pointerY = y;
    PickCursorBar();
}

void AnalyseKUI::OnChartPointerMove(VC_Control*, int x, int y)
{
    if (crosshairShown) {
        pointerX = x;
        pointerY = y;
        PickCursorBar();
    }
    if (!profileRows.empty())
        ShowPriceVolumeTip(x, y);
    else
        ShowControl(priceViewer, false);
}

// Walks the visible slots from the left until one holds the pointer or starts beyond it. Both
// edges are exclusive, so a pointer on a border is settled by the next slot: with slots 10 wide, x
// = 30 is in neither slot 2 nor slot 3, and slot 4, starting at 40, gives it to 3. Right of the
// last bar nothing is picked and the crosshair stays as it was.
void AnalyseKUI::PickCursorBar()
{
    if (bars.empty())
        return;
    const int n = static_cast<int>(bars.size());
    const int first = FirstVisibleBar();
    const float width = chartPanel ? static_cast<float>(chartPanel->GetWidth()) : 0.0f;
    const float x = static_cast<float>(pointerX);
    int picked = -1;
    for (int s = 0; s < visibleCount && first + s < n; ++s) {
        const float c = (static_cast<float>(s) + 0.5f) * slotWidth;
        if (c + slotWidth / 2 < 0 || c - slotWidth / 2 > width)
            continue;
        const float left = c - slotWidth / 2, right = c + slotWidth / 2;
        if (left < x && x < right) {
            picked = s;
            break;
        }
        if (x < left) {
            picked = first + s == 0 ? 0 : s - 1;
            break;
        }
    }
    if (picked < 0)
        return;
    // The slot must be stored first, since UpdateCursorLabels works out the bar from it.
    cursorSlot = picked;
    UpdateCursorLabels();
    crosshairShown = true;
    viewMoved = true;
}

// The crosshair is kept as a slot on the screen, not as a bar; the bar is found anew from the
// first visible one. A slot with no bar under it leaves the labels and the lines' position
// untouched.
void AnalyseKUI::UpdateCursorLabels()
{
    const int i = FirstVisibleBar() + cursorSlot;
    if (cursorSlot < 0 || i >= static_cast<int>(bars.size()))
        return;
    pendingCursorBar = i;
    const AnalyseKBarRecord& bar = bars[static_cast<std::size_t>(i)];
    if (yLabel)
        yLabel->SetCaption(GetString(9, static_cast<double>(bar.close)));
    // A label longer than 10 characters loses its first five: one of 16 keeps the last 11.
    if (xLabel)
        xLabel->SetCaption(bar.dateLabel2.size() > 10 ? bar.dateLabel2.substr(5) : bar.dateLabel2);
    crosshairX = static_cast<int>((static_cast<float>(cursorSlot) + 0.5f) * slotWidth);
    const float range = priceTop - priceBottom;
    // The horizontal line sits at the bar's close, not at the pointer. With prices from 110 down
    // to 100 on a chart 200 high, a close of 105 gives 100. An empty price range gives 0.
    crosshairY = range > 0 && chartPanel
        ? static_cast<int>((priceTop - bar.close) * static_cast<float>(chartPanel->GetHeight()) / range)
        : 0;
}

void AnalyseKUI::ShowPriceVolumeTip(int x, int y)
{
    (void)x;
    if (!chartPanel || !priceViewer)
        return;
    const int top = HeightOf(subDescriptionViewers[0]) + HeightOf(numLabel) / 2;
    const float h = static_cast<float>(chartPanel->GetHeight() - top);
    const float range = priceTop - priceBottom;
    priceViewer->Hide();
    if (range <= 0)
        return;
    const float pointer = static_cast<float>(y - top);
    const bool inShares = pageFrame->GetOpenedStock() && pageFrame->GetOpenedStock()->isEmerging;
    for (KProfileRow& row : profileRows) {
        // The loop goes on after a match so that the rows behind it lose their old highlight too.
        // Should two rows hold the pointer, the later one's text stays in the tip.
        row.highlighted = false;
        const float base = (priceTop - row.price) * h / range;
        // A row's height is in hundredths of a price unit, and the row grows upwards from its
        // price. With priceTop 110, a range of 10 and h of 200, a row at 105 with height 50 covers
        // 90 to 100, both ends excluded.
        const float thickness = static_cast<float>(row.height) * 0.01f * h / range;
        if (!(base - thickness < pointer && pointer < base) || row.volume <= 0)
            continue;
        row.highlighted = true;
        std::string volume;
        if (inShares)
            FormatThousandths(row.volume, volume);
        else
            volume = GetString(16, row.volume);
        char text[128];
        // The viewer's hint serves as the printf format, so it has to take a double and then a
        // string, in this order.
        std::snprintf(text, sizeof text, priceViewer->GetHint().c_str(), static_cast<double>(row.price), volume.c_str());
        priceViewer->documentText = { text };
        priceViewer->ApplyDocument(false, 0);
        priceViewer->SetHeight(priceViewer->contentHeight);
        // The tip goes to the half of the chart the pointer is not in, so it does not cover the
        // rows being pointed at. Its height must already be set from the new content, because the
        // lower place is measured from it.
        priceViewer->SetTop(y < chartPanel->GetHeight() / 2 ? Bottom(chartPanel) - priceViewer->GetHeight()
                                                            : chartPanel->GetTop() + top);
        priceViewer->Show();
    }
}

void AnalyseKUI::OnChartScrollChanged(VC_Control*)
{
    // The view counts as moved unless the bar stands at its right end; without a scroll bar it
    // counts as moved.
    viewMoved = !(scrollBar0 && scrollBar0->GetPosition() >= scrollBar0->GetMax());
    if (guideScrollBar && scrollBar0)
        guideScrollBar->SetPosition(scrollBar0->GetPosition());
    RescaleVisibleRange();
    // The crosshair keeps its slot: its labels and the info lines take the bar the scroll brought
    // under it.
    if (crosshairShown)
        UpdateCursorLabels();
}

void AnalyseKUI::OnGuideScrollChanged(VC_Control*)
{
    if (guideScrollBar && scrollBar0)
        scrollBar0->SetPosition(std::clamp(guideScrollBar->GetPosition(), 0, std::max(0, scrollBar0->GetMax())));
    RescaleVisibleRange();
    if (crosshairShown)
        UpdateCursorLabels();
}

void AnalyseKUI::OnWheel(VC_Control* region, int x, int y, float delta)
{
    const int n = static_cast<int>(bars.size());
    if (n == 0 || !scrollBar0)
        return;
    // The number of bars right of the window is kept, so zooming holds the right edge and moves
    // the left one. With 200 bars, position 100 and 60 in view, 40 remain to the right; widening
    // to 80 bars gives position 200 - 40 - 80 = 80, and the window still ends at 160.
    const int after = std::max(0, n - scrollBar0->GetPosition() - visibleCount);
    // Between 10 bars and all bars; a series shorter than the window keeps its bars' width or
    // widens them, never stretches them over the chart.
    windowSlots = ZoomedSlots(windowSlots, n, delta, 10);
    const int count = BarsInWindow(windowSlots, n);
    visibleCount = count;
    slotWidth = chartPanel ? BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, count) : 10.0f;
    // The maximum is set before the position, which is clamped to it: zooming out near the oldest
    // bars would otherwise ask for a negative position.
    scrollBar0->SetMax(std::max(0, n - count));
    scrollBar0->SetPosition(std::clamp(n - after - count, 0, scrollBar0->GetMax()));
    if (guideScrollBar) {
        guideScrollBar->SetMax(n - count);
        guideScrollBar->SetPosition(scrollBar0->GetPosition());
        // The drag part covers the share of bars in view: a guide 300 wide with 80 of 200 bars
        // gets 120. The early return on an empty series keeps the divisor above zero.
        guideScrollBar->GetDragBar().SetWidth(static_cast<int>(
            static_cast<unsigned>(guideScrollBar->GetWidth()) * static_cast<unsigned>(count) / static_cast<unsigned>(n)));
        // With every bar in view the whole guide strip reads as the drag part.
        guideScrollBar->SetColor(guideScrollBar->GetMax() <= 0 ? guideScrollBar->GetDragBar().GetColor()
                                                               : ColorF { 0.0f, 0.0f, 0.0f, 0.0f });
    }
    viewMoved = true;
    RescaleVisibleRange();
    // The pointer has not moved but the bars under it have, so the move handler runs again to pick
    // the crosshair's bar and the price-volume tip anew.
    OnChartPointerMove(region, x, y);
}

void AnalyseKUI::DrawSubPanel(VC_Control* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        if (noDataLabel) {
            noDataLabel->SetLeft(panel->GetLeft());
            noDataLabel->SetTop(panel->GetTop());
            noDataLabel->SetWidth(panel->GetWidth());
            noDataLabel->SetHeight(panel->GetHeight());
            noDataLabel->Paint();
        }
        return;
    }
    if (VC_HTMLViewer* legend = subDescriptionViewers[1]) {
        // The legend takes its height from its content before the panel is drawn, because Begin()
        // reads that height to place the plot below it.
        legend->SetHeight(legend->contentHeight);
        legend->Paint();
    }
    DrawSubPanelOf(selectedFunction, *panel);
}
