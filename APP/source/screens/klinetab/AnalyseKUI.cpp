// The K-line tab's object: binding its layout, showing, the period and function selection with the
// two strips they fill, the overlay switches, the full-height mode and the detached window.
#include "screens/klinetab/AnalyseKUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/StockPageHost.h"
#include "shell/ColorText.h"
#include "shell/IntSplitter.h"
#include "shell/MainWindow.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

namespace {

// The position in this table is the check's number: BindControls uses one index for both the name
// and the box. A new check needs its name at the matching place.
constexpr const char* kCheckNames[AnalyseKUI::kCheckCount] = { "ShortCheckBox", "LongCheckBox", "EmaCheckBox",
    "SarCheckBox", "Boll1CheckBox", "Boll2CheckBox", "KeltnerCheckBox", "MainforceCheckBox", "ForeignCheckBox",
    "CreditCheckBox", "FinancingCheckBox", "ShortEmaCheckBox", "LongEmaCheckBox", "CloseCheckBox",
    "CalendarCheckBox", "VolumeCheckBox" };

using K = AnalyseKUI;
// The order here is the order on the strip from left to right, and it differs from the numbering
// of the checks. A check in neither list, such as CloseCheck, is never put on the strip.
const std::vector<K::Check> kDayChecks = { K::ShortCheck, K::LongCheck, K::EmaCheck, K::Boll1Check, K::Boll2Check,
    K::KeltnerCheck, K::SarCheck, K::MainforceCheck, K::ForeignCheck, K::CreditCheck, K::FinancingCheck,
    K::ShortEmaCheck, K::LongEmaCheck, K::CalendarCheck, K::VolumeCheck };
// Week, month and minute bars leave out the institutional, credit, calendar and volume switches
// that the day list has.
const std::vector<K::Check> kOtherChecks = { K::ShortCheck, K::LongCheck, K::EmaCheck, K::Boll1Check, K::Boll2Check,
    K::KeltnerCheck, K::SarCheck, K::ShortEmaCheck, K::LongEmaCheck };

const std::vector<K::Check>& ChecksOf(int period)
{
    return period == K::Day ? kDayChecks : kOtherChecks;
}

// The functions a period offers, in strip order. No list may be empty, because SelectPeriod falls
// back to the first entry.
std::vector<int> FunctionsOf(int period)
{
    if (period == K::Day) {
        std::vector<int> all(K::kFunctionCount);
        for (int i = 0; i < K::kFunctionCount; ++i)
            all[static_cast<std::size_t>(i)] = i;
        return all;
    }
    if (period == K::Week || period == K::Month)
        return { 0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16 };
    return { 0, 2, 3, 4, 5, 12, 16 };
}

// The height to centre by comes from a third control, so several controls of different heights can
// share one top. With a panel at 100 that is 30 high and a reference of 20, the top is 105.
void CentreIn(VC_Control* control, const VC_Control* panel, const VC_Control* by)
{
    if (control && panel && by)
        control->SetTop(panel->GetTop() + (panel->GetHeight() - by->GetHeight()) / 2);
}

} // namespace

// The tab keeps only a pointer to the frame and uses it without a null test, so the frame must
// outlive the tab.
AnalyseKUI::AnalyseKUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseKUI::~AnalyseKUI() = default;

VC_Control* AnalyseKUI::Control(const std::string& name) const
{
    return FindLayoutControl(const_cast<AnalyseKUI&>(*this), name);
}

GameCenter* AnalyseKUI::Hub() const
{
    return CurrentHub();
}

ChartPainter& AnalyseKUI::Painter() const
{
    // A painter set on the tab takes precedence, and the default one serves otherwise.
    return m_painter ? *m_painter : DefaultChartPainter();
}

namespace {

std::unique_ptr<UI_ScrollCtrl> MakeStripScroller(UI* owner)
{
    auto scroller = std::make_unique<UI_ScrollCtrl>(owner);
    // The client height stays 0 without a current UI manager, and the overscroll is then 0 too.
    // Otherwise it is a fifth of that height: 200 for 1000 pixels.
    int width = 0, height = 0;
    if (UIManager* manager = UIManager::GetCurrent())
        manager->GetClientSize(width, height);
    scroller->SetFriction(2.0f);
    scroller->SetOverscroll(static_cast<int>(0.2f * static_cast<float>(height)));
    return scroller;
}

} // namespace

UI_ScrollCtrl& AnalyseKUI::GetScrollCtrl()
{
    // The scroller is made at first use and then kept, so a later layout attaches the same object
    // again.
    if (!tabScroller)
        tabScroller = MakeStripScroller(this);
    return *tabScroller;
}

UI_ScrollCtrl& AnalyseKUI::GetCheckScrollCtrl()
{
    if (!checkScroller)
        checkScroller = MakeStripScroller(this);
    return *checkScroller;
}

int AnalyseKUI::FirstVisibleBar() const
{
    // A missing scroll bar or a negative position gives 0. The result has no upper limit here, so
    // it must still be compared with the number of bars before it is used as an index.
    return scrollBar0 ? std::max(0, scrollBar0->GetPosition()) : 0;
}

void AnalyseKUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    // The list is filled by appending, so it is emptied first and a second creation doesn't double
    // the colours.
    calendarColours.clear();
    const TextSplitter colours(GetString(176), ',');
    for (const std::string& piece : colours.Pieces())
        calendarColours.push_back(ParseColorText(piece));
    m_calendarNames = TextSplitter(GetString(175), ',').Pieces();
    m_calendarMarks = IntSplitter(GetString(177), ',').Values();
    // The wheel acts on the chart's scroll bar from the guide bar as well, which stands in for the
    // sub-panel when the guide function is selected.
    AddWheelHandler(mousePanel, scrollBar0);
    AddWheelHandler(guideScrollBar, scrollBar0);
    // The box the tab's request errors are shown in.
    CMessageBoxUI::CreateFor(*this, context);
}

void AnalyseKUI::BindControls()
{
    // Looks a control up by name and stores it only if it has the slot's type. A missing control
    // and one of another type both leave null, so the layout may omit parts and the code tests the
    // pointers.
    const auto bind = [this]<typename T>(T*& slot, const std::string& name, bool hidden) {
        slot = dynamic_cast<T*>(BindControl(*this, name));
        if (slot && hidden)
            slot->Hide();
        return slot;
    };
    // Changes a copy of the handlers and sets it back, so handlers not mentioned by the caller
    // survive. A null control is passed over.
    const auto withHandlers = [](VC_Control* control, auto fill) {
        if (!control)
            return;
        ControlHandlers h = control->GetHandlers();
        fill(h);
        control->SetHandlers(h);
    };
    bind(bgPanel, "BgPanel", false);
    withHandlers(bind(scrollBar0, "ScrollBar0", false),
        [this](ControlHandlers& h) { h.OnChange = [this](VC_Control* sender) { OnChartScrollChanged(sender); }; });
    bind(scrollBar2, "ScrollBar2", true);
    bind(scrollBar3, "ScrollBar3", true);
    for (int i = 0; i < 2; ++i)
        bind(subDescriptionViewers[static_cast<std::size_t>(i)], "SubDescriptionViewer" + std::to_string(i), true);
    // These controls are only hidden and never used again, so they share one throwaway slot.
    VC_Control* unused = nullptr;
    for (const char* name : { "NamedPanel0", "NamedPanel1", "NamedButton0", "NamedButton1" })
        bind(unused, name, true);
    for (int i = 0; i < kPeriodCount; ++i) {
        // All period buttons share one handler, and SelectPeriod finds the period by comparing the
        // sender with the stored pointers.
        if (VC_Button* button = bind(periodButtons[static_cast<std::size_t>(i)], "DateTimeButton" + std::to_string(i), false))
            OnControlClick(button, [this](VC_Control* sender) { SelectPeriod(sender); });
    }
    // Pointer events come from this panel, while the chart and the sub-panel below only paint.
    withHandlers(bind(mousePanel, "MousePanel", false), [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnChartPointerMove(sender, x, y); };
        h.OnDoubleClick = [this](VC_Control* sender, int button, int x, int y) {
            OnChartDoubleClick(sender, button, x, y);
        };
    });
    withHandlers(bind(chartPanel, "ChartPanel", false),
        [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* sender) { PaintChartPanel(sender); }; });
    withHandlers(bind(volumePanel, "VolumePanel", false),
        [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* sender) { DrawSubPanel(sender); }; });
    bind(trianglePanel, "TrianglePanel", true);
    bind(dotPanel, "DotPanel", true);
    if (bind(restoreButton, "RestoreButton", false))
        OnControlClick(restoreButton, [this](VC_Control* sender) { OnRestoreButtonClick(sender); });
    if (bind(techButton, "TechButton", false))
        OnControlClick(techButton, [this](VC_Control* sender) { OpenTechWindow(sender); });
    bind(seperatePanel, "SeperatePanel", false);
    bind(numLabel, "NumLabel", true);
    bind(dateLabel, "DateLabel", true);
    bind(markLabel, "MarkLabel", true);
    bind(priceViewer, "PriceViewer", true);
    bind(xPanel, "XPanel", true);
    bind(yPanel, "YPanel", true);
    bind(xLabel, "XLabel", true);
    bind(yLabel, "YLabel", true);
    bind(noDataLabel, "NoDataLabel", true);
    bind(startEdit, "StartEdit", false);
    bind(endEdit, "EndEdit", false);
    bind(editLabel, "EditLabel", false);
    bind(filterPanel, "FilterPanel", false);
    // The first argument of the strip handlers tells the two strips apart: true is the function
    // strip here, false the check strip further down.
    withHandlers(bind(bottomPanel, "BottomPanel", false), [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnStripDown(true, x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnStripMove(true, x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnStripUp(true, x, y); };
        h.OnPaint = [this](VC_Control* sender) { DrawFunctionStrip(sender); };
    });
    withHandlers(bind(guideScrollBar, "GuideScrollBar", true), [this](ControlHandlers& h) {
        h.OnChange = [this](VC_Control* sender) { OnGuideScrollChanged(sender); };
        h.OnPaint = [this](VC_Control* sender) { PaintGuideScrollBar(sender); };
    });
    for (int i = 0; i < kFunctionCount; ++i) {
        // The buttons start hidden, and SelectPeriod hides them again at each switch. Their places
        // along the strip are kept in functionStrip.
        if (VC_Button* button = bind(functionButtons[static_cast<std::size_t>(i)], "FuncButton" + std::to_string(i), true))
            OnControlClick(button, [this](VC_Control* sender) { SelectFunction(sender); });
    }
    withHandlers(bind(checkPanel, "CheckPanel", false), [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnStripDown(false, x, y); };
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnStripMove(false, x, y); };
        h.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnStripUp(false, x, y); };
        h.OnPaint = [this](VC_Control* sender) { DrawCheckStrip(sender); };
    });
    for (int i = 0; i < kCheckCount; ++i) {
        // The day-only switches start hidden; the strips paint the others.
        const bool hidden = i >= MainforceCheck && i != ShortEmaCheck && i != LongEmaCheck;
        if (VC_CheckBox* box = bind(checkBoxes[static_cast<std::size_t>(i)], kCheckNames[i], hidden))
            OnControlClick(box, [this](VC_Control* sender) { OnOverlayToggled(sender); });
    }
    for (int i = 0; i < 4; ++i)
        bind(dialogButtons[static_cast<std::size_t>(i)], "DialogButton" + std::to_string(i), true);
    // Index 0 is the arrow pair of the check strip and index 1 that of the function strip. The
    // arrow click handlers and ApplyFullMode depend on this order.
    for (int i = 0; i < 2; ++i) {
        if (VC_Button* left = bind(leftButtons[static_cast<std::size_t>(i)], "LeftButton" + std::to_string(i), true))
            OnControlClick(left, [this](VC_Control* sender) { OnStripLeftButtonClick(sender); });
        if (VC_Button* right = bind(rightButtons[static_cast<std::size_t>(i)], "RightButton" + std::to_string(i), true))
            OnControlClick(right, [this](VC_Control* sender) { OnStripRightButtonClick(sender); });
    }
    if (bind(fullButton, "FullButton", false))
        OnControlClick(fullButton, [this](VC_Control* sender) { ApplyFullMode(sender); });
    bind(fullPanel, "FullPanel", true);
    // The full-height chart is painted by the same method as the normal one, which learns from its
    // sender which panel to fill.
    withHandlers(bind(fullChartPanel, "FullChartPanel", true),
        [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* sender) { PaintChartPanel(sender); }; });
    withHandlers(bind(fullVolumePanel, "FullVolumePanel", true),
        [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* sender) { DrawFullVolumePanel(sender); }; });
}

void AnalyseKUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // The scroll position counts bars, so the page size does too: the width divided by 10, the
    // slot width SelectPeriod starts with. A chart of 800 pixels has a page of 80.
    if (scrollBar0 && chartPanel)
        scrollBar0->SetPageSize(chartPanel->GetWidth() / 10);
    // Each show starts from scratch, even for the same stock, so bars and captions from before the
    // tab was hidden don't linger.
    ResetForSymbol();
}

// Clears what belongs to the previous stock and then starts the current period again. The clearing
// comes first because SelectPeriod arms the new requests.
void AnalyseKUI::ResetForSymbol()
{
    bars.clear();
    // The previous stock's quote goes; the live bar takes the new one's.
    Subscriptions().ChangeSymbol(pageFrame->GetCurrentSymbol());
    for (VC_HTMLViewer* viewer : subDescriptionViewers)
        ClearHtmlViewer(viewer);
    rebuildRequested = false;
    realtimeItemsRequested = true;
    // An error already reported for the previous stock may be reported again for this one.
    stageErrorShown.fill(false);
    crosshairShown = false;
    // The value -1 stands for no bar and no slot, so a pointer position from the old bars isn't
    // applied to the new ones.
    pendingCursorBar = -1;
    cursorSlot = -1;
    SelectPeriod(PeriodButton(period));
    // SelectPeriod sets this caption too, but it returns early if the layout has no button for the
    // period, so the caption is also set here.
    ApplyNoDataCaption();
}

void AnalyseKUI::ApplyNoDataCaption()
{
    if (!noDataLabel)
        return;
    constexpr int kNoStockText = 88;
    constexpr int kNoBarsText = 87;
    constexpr int kLoadingText = 86;
    // A missing stock outranks loading, and loading outranks having no bars. The caller must
    // therefore set barsLoading before it asks for the caption.
    noDataLabel->SetCaption(GetString(pageFrame->GetCurrentSymbol().empty() ? kNoStockText : barsLoading ? kLoadingText : kNoBarsText));
}

// Switches the tab to a period: it empties the chart, rebuilds both strips, arms the first request
// and selects a function the period offers. ResetForSymbol also calls it with the current period's
// button to reload.
void AnalyseKUI::SelectPeriod(VC_Control* button)
{
    int chosen = -1;
    for (int i = 0; i < kPeriodCount; ++i) {
        VC_Button* candidate = PeriodButton(i);
        if (!candidate)
            continue;
        // Every button is raised first and only the sender is pressed, so the row behaves as a
        // radio group.
        candidate->SetDown(false);
        if (button && candidate == button) {
            candidate->SetDown(true);
            chosen = i;
        }
    }
    // A null or unknown sender leaves the period and its bars alone, though by then all the
    // buttons are up.
    if (chosen < 0)
        return;
    period = chosen;
    slotWidth = 10.0f;
    // The old volume scale and axis labels go together with the bars they were computed from.
    volumeTop = 0;
    priceAxisLabels.clear();
    bars.clear();
    pendingCursorBar = -1;
    for (VC_HTMLViewer* viewer : subDescriptionViewers)
        ClearHtmlViewer(viewer);
    // The price-volume tip belongs to the bars that go.
    ShowControl(priceViewer, false);
    for (VC_Button* arrow : leftButtons)
        ShowControl(arrow, false);
    for (VC_Button* arrow : rightButtons)
        ShowControl(arrow, false);
    VC_Button* firstFunction = FunctionButton(0);
    for (VC_Button* function : functionButtons) {
        if (!function)
            continue;
        // All buttons return to the first one's left edge and are hidden. The strip's entries hold
        // the offsets from there, so leftovers from the previous period's order don't matter.
        if (firstFunction)
            function->SetLeft(firstFunction->GetLeft());
        CentreIn(function, bottomPanel, function);
        function->Hide();
    }
    VC_CheckBox* shortBox = CheckBox(ShortCheck);
    for (VC_CheckBox* box : checkBoxes) {
        if (!box)
            continue;
        if (shortBox) {
            box->SetLeft(shortBox->GetLeft());
            // The boxes are centred by the first box's height, not by their own, so they all get
            // the same top.
            CentreIn(box, checkPanel, shortBox);
        }
        box->Hide();
    }
    // Requests scheduled for the previous period are stopped, since 0 is the idle state. The
    // minute stages are outside this range and are started separately below.
    for (int stage = DayKStage; stage < Minute0Stage; ++stage)
        Countdown(stage) = 0;
    // The chain starts again: its first request goes even while one of the chain before is out.
    stageAwaited.fill(false);
    ShowControl(restoreButton, true);
    // LayOutStrips appends to both strips when it builds them, so they must be empty before that
    // call.
    functionStrip.clear();
    checkStrip.clear();
    rebuildRequested = false;
    viewMoved = false;
    crosshairShown = false;
    visibleCount = 60;
    windowSlots = 60;
    LayOutStrips(false);
    const std::vector<int> offered = FunctionsOf(period);
    // The selected function survives the switch if the new period offers it. Function 9, chosen on
    // day bars, isn't in the week's list, so the first one, 0, takes its place.
    if (std::find(offered.begin(), offered.end(), selectedFunction) == offered.end())
        selectedFunction = offered.front();
    // The period's first request goes on the next frame, the minute bars' too: the chart does not
    // wait for another screen's request of the same bars.
    if (period == Day) {
        // The countdown needs a value just above zero, as 0 means that nothing is scheduled.
        Countdown(DayKStage) = 0.001f;
    } else if (period == Week) {
        Countdown(WeekKStage) = 0.001f;
    } else if (period == Month) {
        Countdown(MonthKStage) = 0.001f;
    } else {
        ShowControl(restoreButton, false);
        // The six minute periods are numbered 0 to 5, so the period doubles as the index of its
        // poll. All six start, the chosen one with the shortest delay so that its bars come first.
        for (int k = 0; k < 6; ++k)
            MinutePoll(k).Start(k == period ? 0.001f : 0.1f);
    }
    // Without a stock nothing is loading. The flag is set before the caption, which reads it.
    barsLoading = !pageFrame->GetCurrentSymbol().empty();
    ApplyNoDataCaption();
    // This comes last because the strips are laid out and selectedFunction is certain to be one
    // the period offers.
    SelectFunction(FunctionButton(selectedFunction));
}

// Works in two ways. A fresh layout fills both strips from the period's lists and needs them
// empty. After a resize the entries stay and are only measured and placed again.
void AnalyseKUI::LayOutStrips(bool afterResize)
{
    const VC_CheckBox* shortBox = CheckBox(ShortCheck);
    // The spacing derives from the layout itself: half the distance from the background's left
    // edge to the first box. With edges at 10 and 30 it is 10.
    const int half = shortBox && bgPanel ? (shortBox->GetLeft() - bgPanel->GetLeft()) / 2 : 0;
    if (!afterResize) {
        for (Check check : ChecksOf(period)) {
            // A box the layout lacks gets no entry, so the code below can use the entries'
            // controls without a null test.
            if (VC_CheckBox* box = CheckBox(check))
                checkStrip.push_back({ 0, 0, box });
        }
        for (int function : FunctionsOf(period)) {
            if (VC_Button* button = FunctionButton(function))
                functionStrip.push_back({ 0, 0, button });
        }
    }
    int offset = 0;
    for (KStripEntry& entry : checkStrip) {
        // The cast holds because this strip is filled above with check boxes only.
        auto* box = static_cast<VC_CheckBox*>(entry.control);
        if (afterResize && shortBox) {
            CentreIn(box, checkPanel, shortBox);
            box->SetLeft(shortBox->GetLeft());
        }
        box->Tick(); // measures the caption
        const int total = box->GetTotalWidth();
        entry.offset = offset;
        entry.width = afterResize ? total + 2 * half : total;
        // Each box takes its width plus the spacing on both sides: with a spacing of 10, a box of
        // 80 moves the next one by 100.
        offset += total + 2 * half;
    }
    if (scrollBar3) {
        // The scroll range is what sticks out of the panel: 900 pixels of boxes in a panel of 700
        // give 200, and a strip that fits gives 0.
        scrollBar3->SetMax(std::max(0, offset - (checkPanel ? checkPanel->GetWidth() : 0)));
        // A resize keeps the check strip where the user scrolled it, while a fresh layout starts
        // at its left end.
        if (!afterResize) {
            scrollBar3->SetMin(0);
            scrollBar3->SetPosition(0);
        }
        // On a fresh layout, dragging is attached only if there is something to scroll. A null bar
        // detaches the strip that fits.
        GetCheckScrollCtrl().Attach(afterResize || scrollBar3->GetMax() > 0 ? scrollBar3 : nullptr, true);
    }
    offset = 0;
    for (KStripEntry& entry : functionStrip) {
        entry.offset = offset;
        entry.width = entry.control->GetWidth();
        // The function buttons have a single spacing between them, where the check boxes have two.
        offset += entry.width + half;
    }
    if (scrollBar2) {
        scrollBar2->SetMax(std::max(0, offset - (bottomPanel ? bottomPanel->GetWidth() : 0)));
        scrollBar2->SetMin(0);
        scrollBar2->SetPosition(0);
        GetScrollCtrl().Attach(afterResize || scrollBar2->GetMax() > 0 ? scrollBar2 : nullptr, true);
    }
}

void AnalyseKUI::SelectFunction(VC_Control* button)
{
    // Tells a real choice from a null or unknown sender. In the latter case selectedFunction stays
    // and no texts are refreshed.
    bool matched = false;
    for (int i = 0; i < kFunctionCount; ++i) {
        VC_Button* candidate = FunctionButton(i);
        if (!candidate)
            continue;
        candidate->SetDown(false);
        if (button && candidate == button) {
            candidate->SetDown(true);
            selectedFunction = i;
            matched = true;
        }
    }
    // The normal state is restored first, so leaving the guide function brings the sub-panel back
    // without a special case.
    ShowControl(volumePanel, true);
    ShowControl(guideScrollBar, false);
    // The test reads the stored selection and not the sender, so it also holds when the layout has
    // no button for the function. The guide has its own bar in place of the sub-panel and returns
    // before the texts are refreshed.
    if (selectedFunction == kGuideFunction) {
        ShowControl(volumePanel, false);
        ShowControl(guideScrollBar, true);
        return;
    }
    if (matched)
        RefreshLastBarInfo();
}

void AnalyseKUI::OnOverlayToggled(VC_Control*)
{
    // Whichever box was clicked, the visible range is worked out again before the last bar's texts
    // are refreshed.
    RescaleVisibleRange();
    RefreshLastBarInfo();
}

void AnalyseKUI::ApplyFullMode(VC_Control*)
{
    // The button's own state decides, not the sender, so the method can be called again at any
    // time to reapply the mode. Without the button the normal layout applies.
    const bool full = fullButton && fullButton->IsDown();
    for (VC_Control* control : { fullPanel, fullChartPanel, fullVolumePanel })
        ShowControl(control, full);
    for (VC_Control* control : { chartPanel, bottomPanel })
        ShowControl(control, !full);
    // The sub-panel comes back as the selected function has it: the guide bar or the panel.
    const bool guide = selectedFunction == kGuideFunction;
    ShowControl(volumePanel, !full && !guide);
    ShowControl(guideScrollBar, !full && guide);
    VC_Control* reference = full ? fullChartPanel : checkPanel;
    // In full mode the check strip moves to the place of the hidden function strip. Afterwards it
    // returns to just below the separator.
    if (checkPanel) {
        if (full && bottomPanel)
            checkPanel->SetTop(bottomPanel->GetTop());
        else if (!full && seperatePanel)
            checkPanel->SetTop(seperatePanel->GetTop() + seperatePanel->GetHeight());
    }
    // This must follow the move above, because in normal mode the button hangs under the check
    // strip and reads its new position.
    if (fullButton && reference)
        fullButton->SetTop(reference->GetTop() + reference->GetHeight());
    // Only the check strip's arrows follow, as the function strip stays where it is. Both are
    // centred by the left one's height, so their tops are equal.
    CentreIn(leftButtons[0], checkPanel, leftButtons[0]);
    CentreIn(rightButtons[0], checkPanel, leftButtons[0]);
}

void AnalyseKUI::OpenTechWindow(VC_Control*)
{
    // Kind 10 is the detached technical-chart window, whose page is ViewIndependentTechUI.
    OpenDetachedWindow(10, pageFrame->GetCurrentSymbol(), "");
}

void AnalyseKUI::OnRestoreButtonClick(VC_Control*)
{
    RebuildBars();
}

void AnalyseKUI::OnStripLeftButtonClick(VC_Control* button)
{
    // The second arrow belongs to the function strip, and any other sender is taken for the check
    // strip's.
    VC_Scrollbar* bar = button == leftButtons[1] ? scrollBar2 : scrollBar3;
    if (bar)
        bar->SetPosition(0);
    // The strip now stands at its start, so there is nothing more to reach on this side and the
    // arrow goes.
    ShowControl(button, false);
}

void AnalyseKUI::OnStripRightButtonClick(VC_Control* button)
{
    VC_Scrollbar* bar = button == rightButtons[1] ? scrollBar2 : scrollBar3;
    // The jump goes to the maximum that LayOutStrips computed, which brings the last entry into
    // view.
    if (bar)
        bar->SetPosition(bar->GetMax());
    ShowControl(button, false);
}
