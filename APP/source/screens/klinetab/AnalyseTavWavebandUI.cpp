// The swing-band tab's object: binding, layout, showing, the request chain on the per-frame update,
// the replies and notices, the crosshair, scrolling and wheel zoom, and its buttons.
#include "screens/klinetab/AnalyseTavWavebandUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/TrailingStopUI.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/BarWindow.h"
#include "stream/StreamEvents.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

#include <algorithm>

namespace {

// Drives the tab from countdowns and flags: events, replies and user input set them, and the
// per-frame Update turns them into requests, a refilled tick list or a rebuilt info line. A
// countdown above zero is armed and one at zero or below is off, so each reply starts the next
// request by setting its countdown. History builds the bars, the EMA reply rebuilds them, and the
// long/short reply puts the marks on. The crosshair, wheel and scroll bar share the first visible
// bar, the bar width and the visible count, and a bar's index is the first visible bar plus its
// slot. The hold flag tells whether the user has moved the window away from the newest bars.
constexpr float kNextFrame = 0.001f;
// Seconds between the daily reset and the request for the marks; on that path they are asked for
// without a new history or EMA before them.
constexpr float kMarksAfterReset = 0.3f;
constexpr int kUnauthorised = 401;
constexpr int kHalfHour = 1800;
// String ids indexed by markFilter, which must therefore stay within 0 to 2.
constexpr int kFilterTexts[3] = { 40990, 40991, 40992 };
constexpr int kNoStockText = 88;
constexpr int kNoBarsText = 40993;
constexpr int kNoBookText = 88;

// Looks a control up by its layout name and can hide it at once. The result may be null when the
// layout has no such control, so users of the bound members test them first.
template <typename T>
T* BindNamed(UI& screen, const std::string& name, bool hidden)
{
    T* control = BindControlAs<T>(screen, name);
    if (control && hidden)
        control->Hide();
    return control;
}

// A missing control ends at 0, which lets the layout sums run without a null test at each use.
int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

// A missing control counts as zero height, so it takes no room when OnResize shares out the space.
int HeightOf(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

} // namespace

// The frame is kept as a plain pointer and not owned; it has to outlive the tab, which asks it for
// the current symbol at each update.
AnalyseTavWavebandUI::AnalyseTavWavebandUI(StockPageHost& frame)
    : pageFrame(&frame)
    , volumeCaptionDoc(std::make_unique<HtmlDocument>())
{
}

// Defined here rather than in the header because HtmlDocument is only forward declared there, and
// destroying the unique_ptr needs the complete type.
AnalyseTavWavebandUI::~AnalyseTavWavebandUI() = default;

// The lookup takes a non-const screen, hence the cast that lets const callers use it.
VC_Control* AnalyseTavWavebandUI::Control(const std::string& name) const
{
    return FindLayoutControl(const_cast<AnalyseTavWavebandUI&>(*this), name);
}

// Index into bars of the bar in slot 0. Without a scroll bar the window starts at the oldest bar.
int AnalyseTavWavebandUI::FirstVisibleBar() const
{
    return scrollBar0 ? std::max(0, scrollBar0->GetPosition()) : 0;
}

TrailingStopUI* AnalyseTavWavebandUI::TrailingStopDialog() const
{
    return trailingStopDialog.Peek();
}

ChartPainter& AnalyseTavWavebandUI::Painter() const
{
    return m_painter ? *m_painter : DefaultChartPainter();
}

// Binds the layout's controls to the members and installs their handlers. The base call comes
// first, before any control is looked up by name.
void AnalyseTavWavebandUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Shared by the price and the volume panel, so the crosshair can be opened and moved from
    // either one. Picking a bar uses only x, which is why the panels' different heights do not
    // matter.
    const auto chartHandlers = [this](ControlHandlers& h) {
        h.OnMouseMove = [this](VC_Control*, int x, int y) { OnChartPointerMove(x, y); };
        h.OnDoubleClick = [this](VC_Control*, int button, int x, int y) { OnChartDoubleClick(button, x, y); };
    };
    bgPanel = BindNamed<VC_Control>(*this, "BgPanel", false);
    chartPanel = BindNamed<VC_Control>(*this, "ChartPanel", false);
    InstallHandlers(chartPanel, chartHandlers);
    InstallHandlers(chartPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { PaintChartPanel(panel); }; });
    volumePanel = BindNamed<VC_Control>(*this, "VolumePanel", false);
    InstallHandlers(volumePanel, chartHandlers);
    InstallHandlers(volumePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { PaintVolumePanel(panel); }; });
    // The result is dropped: this control is bound only to be hidden, as HighLowButton is further
    // down.
    BindNamed<VC_Control>(*this, "TrianglePanel", true);
    seperatePanel = BindNamed<VC_Control>(*this, "SeperatePanel", false);
    seperatePanel1 = BindNamed<VC_Control>(*this, "SeperatePanel1", false);
    fStarButton = BindNamed<VC_Button>(*this, "FStarButton", true);
    hStarButton = BindNamed<VC_Button>(*this, "HStarButton", true);
    emaDotButton = BindNamed<VC_Button>(*this, "EmaDotButton", true);
    yellowDotButton = BindNamed<VC_Button>(*this, "YellowDotButton", true);
    switchButton = BindNamed<VC_Button>(*this, "SwitchButton", false);
    OnControlClick(switchButton, [this](VC_Control*) { OnSwitchButtonClick(); });
    summaryViewer = BindNamed<VC_HTMLViewer>(*this, "SummaryViewer", false);
    setupButton = BindNamed<VC_Button>(*this, "SetupButton", false);
    OnControlClick(setupButton, [this](VC_Control*) { OnSetupButtonClick(); });
    infoButton = BindNamed<VC_Button>(*this, "InfoButton", false);
    OnControlClick(infoButton, [this](VC_Control* sender) { OnInfoButtonClick(sender); });
    numLabel = BindNamed<VC_Label>(*this, "NumLabel", true);
    dateLabel = BindNamed<VC_Label>(*this, "DateLabel", true);
    markLabel = BindNamed<VC_Label>(*this, "MarkLabel", true);
    xPanel = BindNamed<VC_Control>(*this, "XPanel", true);
    yPanel = BindNamed<VC_Control>(*this, "YPanel", true);
    xLabel = BindNamed<VC_Label>(*this, "XLabel", true);
    yLabel = BindNamed<VC_Label>(*this, "YLabel", true);
    startEdit = BindNamed<VC_Control>(*this, "StartEdit", false);
    endEdit = BindNamed<VC_Control>(*this, "EndEdit", false);
    editLabel = BindNamed<VC_Control>(*this, "EditLabel", false);
    filterPanel = BindNamed<VC_Control>(*this, "FilterPanel", false);
    scrollBar0 = BindNamed<VC_Scrollbar>(*this, "ScrollBar0", false);
    InstallHandlers(scrollBar0, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { OnChartScrollChanged(); }; });
    subDescriptionViewers[0] = BindNamed<VC_HTMLViewer>(*this, "SubDescriptionViewer0", false);
    subDescriptionViewers[1] = BindNamed<VC_HTMLViewer>(*this, "SubDescriptionViewer1", true);
    fivePricePanel = BindNamed<VC_Control>(*this, "FivePricePanel", false);
    InstallHandlers(fivePricePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawFivePricePanel(panel); }; });
    bookStamps.Bind(*this);
    detailListBox = BindNamed<VC_Listbox>(*this, "DetailListBox", false);
    if (detailListBox) {
        InstallHandlers(detailListBox, [this](ControlHandlers& h) {
            h.OnDrawItem = [this](VC_Control* list, int item, const Rect& rect) { DrawTickCell(list, item, rect); };
        });
        BindTickListJumps(*detailListBox, *this, [this] { OnTickListScrollTop(); }, [this] { OnTickListScrollBottom(); });
    }
    // The layout counts these labels from 1 and the array from 0, so noDataLabels[1] is
    // NoDataLabel2.
    for (std::size_t i = 0; i < noDataLabels.size(); ++i)
        noDataLabels[i] = BindNamed<VC_Label>(*this, "NoDataLabel" + std::to_string(i + 1), true);
    // Has to follow the loop above: noDataLabels[1] is still null before it, and the book would
    // get no label.
    bookStamps.panel = fivePricePanel;
    bookStamps.noDataLabel = noDataLabels[1];
    BindNamed<VC_Control>(*this, "HighLowButton", true);
    // The anchor must be in the context before the message box is created from it.
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (detailListBox)
        AddWheelScroll(detailListBox, detailListBox);
    AddWheelHandler(chartPanel, scrollBar0);
    AddWheelHandler(volumePanel, scrollBar0);
}

// Bars and caption document are released before the base class closes the screen; volumeCaptionDoc
// is null from here on.
void AnalyseTavWavebandUI::OnClose()
{
    ClearBars();
    volumeCaptionDoc.reset();
    CustomUI::OnClose();
}

// Lays the tab out from the outside in: background, list and bottom strip first, then the chart
// and volume panels share the height that is left. Bar width and price range are worked out last
// because they depend on the chart's new size.
void AnalyseTavWavebandUI::OnResize(int width, int height)
{
    // Both panels are used without a test further down, so a layout lacking either, or an empty
    // size, gets only the base class's resize.
    if (!bgPanel || !chartPanel || width <= 0 || height <= 0) {
        CustomUI::OnResize(width, height);
        return;
    }
    // The layout is authored at the tab's size, which its background's hint gives.
    int designWidth = 0;
    // A hint that does not start with a number gives 0, the same as no hint.
    if (!bgPanel->GetHint().empty())
        designWidth = std::atoi(bgPanel->GetHint().c_str());
    RelayoutFromLayout(width, height, designWidth, 0);
    bgPanel->SetWidth(width);
    bgPanel->SetHeight(height);
    KeepAnchorAtOrigin(*this);
    // The layout gave the text viewers their design heights again, while their texts at this size
    // may stand taller: a viewer shorter than its text shows a scroll bar beside it, over the axis
    // figures right of the chart.
    FitTextViewers();
    if (detailListBox) {
        detailListBox->SetHeight(Bottom(bgPanel) - detailListBox->GetTop());
        SizeTickListColumns(*detailListBox);
    }
    // Pins the strip to the bottom and centres the scroll bar and edits in it by the height of
    // startEdit. With the bottom at 600, a strip of 40 and an edit of 24, the strip starts at 560
    // and the controls at 568.
    if (filterPanel) {
        filterPanel->SetTop(Bottom(bgPanel) - filterPanel->GetHeight());
        const int y = filterPanel->GetTop() + (filterPanel->GetHeight() - HeightOf(startEdit)) / 2;
        // The cast gives the list one element type; without it the mixed pointer types would not
        // compile.
        for (VC_Control* control : { static_cast<VC_Control*>(scrollBar0), editLabel, endEdit, startEdit }) {
            if (control)
                control->SetTop(y);
        }
    }
    // Height left for the two panels after the separator and the row of date labels. With the
    // strip at 560, the chart at 60, a separator of 10 and a label of 20, free is 470: the chart
    // gets 313 and the volumes 156, the odd pixel staying unused.
    const int free = (filterPanel ? filterPanel->GetTop() : Bottom(bgPanel)) - chartPanel->GetTop() - HeightOf(seperatePanel)
        - HeightOf(dateLabel);
    chartPanel->SetHeight(2 * free / 3);
    if (volumePanel)
        volumePanel->SetHeight(free / 3);
    // The order matters: the separator goes under the chart's new bottom plus the date row, and
    // the volume panel then reads the separator's new bottom.
    if (seperatePanel) {
        seperatePanel->SetTop(Bottom(chartPanel) + HeightOf(dateLabel));
        if (volumePanel)
            volumePanel->SetTop(Bottom(seperatePanel));
    }
    if (subDescriptionViewers[1] && volumePanel)
        subDescriptionViewers[1]->SetTop(volumePanel->GetTop());
    if (seperatePanel1)
        seperatePanel1->SetHeight(bgPanel->GetHeight());
    // The number of visible bars stays and only their width follows the chart. Before the first
    // window is set there is nothing to measure.
    if (visibleCount > 0)
        barWidth = BarSlotWidth(static_cast<float>(chartPanel->GetWidth()), windowSlots, visibleCount);
    RescaleVisibleRange();
    SetClientSize(bgPanel->GetWidth(), bgPanel->GetHeight());
}

// Returns the tab to the state of a newly opened stock. It only clears and arms; the requests and
// the new subscription are made by the next updates.
void AnalyseTavWavebandUI::ResetChart()
{
    ClearBars();
    for (VC_HTMLViewer* viewer : { summaryViewer, subDescriptionViewers[0], subDescriptionViewers[1] })
        ClearHtmlViewer(viewer);
    crosshairShown = false;
    // An index left from the old series would otherwise pick an unrelated bar of the new one.
    pendingInfoBar = -1;
    holdPosition = false;
    // Only the first link of the chain is armed. The EMA and the long/short list stay off until
    // the reply before each arms it.
    historyCountdown = kNextFrame;
    emaCountdown = 0;
    longShortCountdown = 0;
    historyHalfHour = -1;
    // Another stock, or the tab shown again, starts the pace of refusals over.
    for (RetryPause* pace : { &historyRetry, &emaRetry, &longShortRetry })
        pace->Answered();
    // An empty key means no book subscription is held, which makes Update take one for the current
    // stock.
    fivePriceKey.clear();
    book.Clear();
    tickListPending = true;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // The previous stock's streams go; the update takes this one's.
    Subscriptions().ChangeSymbol(symbol);
    if (noDataLabels[0])
        noDataLabels[0]->SetCaption(GetString(symbol.empty() ? kNoStockText : kNoBarsText));
    if (noDataLabels[1])
        noDataLabels[1]->SetCaption(GetString(kNoBookText));
}

// Messages are ignored while the tab is hidden, so its data may be stale when it returns and
// everything is asked for again.
void AnalyseTavWavebandUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (shown)
        ResetChart();
}

void AnalyseTavWavebandUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Copied, so that every request of this frame names the same stock even if the frame's own
    // string changes meanwhile.
    const std::string symbol = pageFrame->GetCurrentSymbol();
    if (!symbol.empty()) {
        // If the subscription returns an empty key, it is tried again on the next frame.
        if (fivePriceKey.empty()) {
            fivePriceKey = Subscriptions().BestFive(symbol);
            RefreshFivePrice();
        }
        // Fires once, on the frame that takes the countdown to zero or below, and then stays off
        // until armed again. From 0.3 with frames of 0.2 seconds, the first leaves 0.1 and the
        // second fires.
        const auto fires = [seconds](float& countdown) {
            if (countdown <= 0)
                return false;
            countdown -= seconds;
            return countdown <= 0;
        };
        const std::string tag = GetClassName();
        // Without a hub the countdowns do not run, so an armed request waits for one instead of
        // being lost.
        if (GameCenter* hub = CurrentHub()) {
            if (fires(historyCountdown))
                hub->RequestMinuteKLineHistory(kPeriod, symbol, true, false, tag);
            if (fires(emaCountdown))
                hub->RequestTavEma30mk(symbol, false, tag);
            if (fires(longShortCountdown))
                hub->RequestTavLongShort(symbol, false, tag);
        }
        // Several quote or tick notices between two frames cost only one refill of the list.
        if (tickListPending) {
            tickListPending = false;
            FillTickList();
        }
    }
    // Pointer moves only note the bar, and its HTML is built here at most once a frame. The index
    // is tested again because the series may have become shorter since; the oldest bar has no
    // previous one and passes null.
    if (pendingInfoBar >= 0) {
        const int i = pendingInfoBar;
        pendingInfoBar = -1;
        if (i < static_cast<int>(bars.size()))
            BuildInfoHtml(bars[static_cast<std::size_t>(i)], i > 0 ? &bars[static_cast<std::size_t>(i - 1)] : nullptr);
    }
}

// A hidden tab drops messages before the base class sees them. No case here sets handled, so a
// visible tab passes on to the base class what arrived unhandled.
void AnalyseTavWavebandUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // An error code only in the replies; other notices use the same field differently, as the
    // minute bars do for their time.
    const int error = static_cast<int>(message.param1);
    GameCenter* hub = CurrentHub();
    const std::string tag = GetClassName();
    // A reply of the product's own API: a refused token is renewed, then the chain goes on from the
    // EMA; any other refusal asks again at the pace, the first of a run told.
    const auto productReply = [&](RetryPause& pace, float& countdown, const auto& onSuccess) {
        // Success ends the run of refusals before the data is used, so the next refusal counts as
        // a first one again.
        if (error == 0) {
            pace.Answered();
            onSuccess();
        } else if (error == kUnauthorised) {
            if (hub)
                hub->RequestTavAuth(tag);
        } else {
            // Fresh is asked before Arm, so that the refusal in hand is judged by the ones before
            // it.
            if (pace.Fresh())
                ShowErrorCode(error);
            pace.Arm(countdown);
        }
    };
    switch (message.id) {
    case EventStockOpened:
        ResetChart();
        break;
    case EventQuoteRefreshed:
    case EventTicksLoaded:
        tickListPending = true;
        // The quote may have raised the newest bar past the axes or added a bar after the window.
        if (UpdateLiveBar())
            FitWindowToBars();
        RefreshLastBarInfo();
        break;
    // The time is in seconds from 09:00. At 5400, which is 10:30, the remainder by 1800 is 0 and
    // the history is asked for; a repeated 5400 is stopped by historyHalfHour, and 5460 by its
    // remainder of 60.
    case EventMinuteBarsRebuilt:
        // A new half hour began: the history again, once for the half hour however often its
        // minute is built.
        if (message.param2 > 0 && message.param1 % kHalfHour == 0 && message.param1 != historyHalfHour) {
            historyHalfHour = static_cast<int>(message.param1);
            historyCountdown = kNextFrame;
        }
        break;
    case EventBestFiveReady:
        // Every holder of the stream hears the notice: it is passed on.
        if (!fivePriceKey.empty() && message.text == fivePriceKey)
            RefreshFivePrice();
        break;
    // Clearing the key makes the next Update subscribe again.
    case EventBestFiveStreamError:
        fivePriceKey.clear();
        break;
    case EventAuthTokenReady:
        if (error == 0) {
            if (UIManager* manager = UIManager::GetCurrent())
                manager->PostMessage(EventBusyIndicator, 0, 0, nullptr);
            // The history that the expired token refused is asked for again at once.
            if (historyAwaitsToken) {
                historyAwaitsToken = false;
                historyCountdown = kNextFrame;
            }
        }
        break;
    // A refused token is handled for whatever period the reply names, while other refusals and
    // successes count only for the 30-minute period. A reply for another period leaves this chain
    // alone.
    case EventMinuteKLineHistoryReady:
        if (error == kUnauthorised) {
            historyAwaitsToken = true;
            if (hub)
                hub->RenewRefusedToken(true, tag);
        } else if (error != 0) {
            // The tab's bars, refused: asked again quietly at the pace of every refusal.
            if (message.param2 == kPeriod)
                historyRetry.Arm(historyCountdown);
        } else if (message.param2 == kPeriod) {
            historyRetry.Answered();
            BuildBars();
            emaCountdown = kNextFrame;
        }
        break;
    case EventTavTokenReady:
        if (error != 0)
            ShowErrorCode(error);
        else
            emaCountdown = kNextFrame;
        break;
    // The bars are built again to take the EMA in. With no bars yet that step is skipped, but the
    // long/short list is still asked for.
    case EventTavEma30mkReady:
        productReply(emaRetry, emaCountdown, [this] {
            if (!bars.empty())
                BuildBars();
            longShortCountdown = kNextFrame;
        });
        break;
    case EventTavLongShortReady:
        productReply(longShortRetry, longShortCountdown, [this] {
            if (!bars.empty())
                ApplyStrategyMarks();
        });
        break;
    case EventDailyReset:
        // The new day's half hours are its own.
        historyHalfHour = -1;
        // A chart with bars keeps them through the reset; one still without them (its history
        // refused and waiting for its next ask, or none held yet) asks as a chart shown now does.
        historyCountdown = bars.empty() && !historyAwaitsToken ? kNextFrame : 0;
        // Stops an EMA request still waiting from before the reset; if the history is asked for
        // again, its reply arms the EMA anew.
        emaCountdown = 0;
        longShortCountdown = kMarksAfterReset;
        fivePriceKey.clear();
        if (pageFrame->GetCurrentSymbol().empty())
            book.Clear();
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// Works as a switch: the first double click opens the crosshair on the bar under the pointer, the
// next closes it, whichever button was used.
void AnalyseTavWavebandUI::OnChartDoubleClick(int, int x, int y)
{
    if (crosshairShown) {
        // Cleared before RefreshLastBarInfo, which would otherwise return early and leave the info
        // line on the older bar the cursor stood on.
        crosshairShown = false;
        holdPosition = false;
        pendingInfoBar = -1;
        RefreshLastBarInfo();
        return;
    }
    pointerX = x;
    pointerY = y;
    PickCursorBar();
}

void AnalyseTavWavebandUI::OnChartPointerMove(int x, int y)
{
    if (!crosshairShown)
        return;
    pointerX = x;
    pointerY = y;
    PickCursorBar();
}

// Finds the slot under pointerX and puts the crosshair on it. When no slot fits, as to the right
// of the last bar, it returns with the cursor as it was.
void AnalyseTavWavebandUI::PickCursorBar()
{
    if (bars.empty() || visibleCount <= 0)
        return;
    const int p = FirstVisibleBar();
    const float w = barWidth;
    const float x = static_cast<float>(pointerX);
    int slot = -1;
    for (int i = 0; i < visibleCount && p + i < static_cast<int>(bars.size()); ++i) {
        const float c = (static_cast<float>(i) + 0.5f) * w;
        // Both comparisons are strict, so a pointer exactly on a border matches neither neighbour
        // and is settled by the test below. With slots 10 wide, x = 23 lies in slot 2 (20 to 30);
        // x = 20 matches none until slot 3, which starts at 30, sends it back to slot 2.
        if (c - w / 2 < x && x < c + w / 2) {
            slot = i;
            break;
        }
        if (x < c - w / 2) {
            // Left of the window's first slot this gives -1 and nothing is picked, unless that
            // slot holds the oldest bar, which is then taken.
            slot = p + i == 0 ? 0 : i - 1;
            break;
        }
    }
    if (slot < 0)
        return;
    // Must be set before the labels are updated, as they find their bar through it.
    cursorSlot = slot;
    UpdateCursorLabels();
    crosshairShown = true;
    holdPosition = true;
}

// Fills the axis labels for the cursor's bar and places the crosshair on the bar's centre and
// closing price, not on the pointer. The info line is left to the next Update.
void AnalyseTavWavebandUI::UpdateCursorLabels()
{
    const int i = FirstVisibleBar() + cursorSlot;
    if (i < 0 || i >= static_cast<int>(bars.size()))
        return;
    pendingInfoBar = i;
    const WavebandBarRecord& bar = bars[static_cast<std::size_t>(i)];
    if (yLabel)
        yLabel->SetCaption(GetString(9, static_cast<double>(bar.close)));
    if (xLabel)
        xLabel->SetCaption(bar.dateLabel);
    // The centre of the slot: slot 3 with bars 10 wide gives 35.
    crosshairX = static_cast<int>((static_cast<float>(cursorSlot) + 0.5f) * barWidth);
    // With a top of 120, a bottom of 100, a close of 115 and a panel 300 high, y is 5 * 300 / 20 =
    // 75. A flat or unset range gives 0 instead of a division by zero.
    const float range = priceTop - priceBottom;
    crosshairY = range > 0 && chartPanel
        ? static_cast<int>((priceTop - bar.close) * static_cast<float>(chartPanel->GetHeight()) / range)
        : 0;
}

// Shows the newest bar in the info line, but leaves the line alone while the crosshair stands on
// an older bar, so live quotes do not overwrite what the user is reading.
void AnalyseTavWavebandUI::RefreshLastBarInfo()
{
    if (bars.empty())
        return;
    const int newest = static_cast<int>(bars.size()) - 1;
    if (crosshairShown && FirstVisibleBar() + cursorSlot < newest)
        return;
    BuildInfoHtml(bars.back(), newest > 0 ? &bars[static_cast<std::size_t>(newest - 1)] : nullptr);
}

void AnalyseTavWavebandUI::OnChartScrollChanged()
{
    // Scrolling back to the right end lets the window follow new bars again; any other position
    // holds it.
    holdPosition = scrollBar0 && scrollBar0->GetPosition() < scrollBar0->GetMax();
    RescaleVisibleRange();
}

// Zooms around the right edge of the window: the number of bars hidden beyond it is kept while the
// visible count changes.
void AnalyseTavWavebandUI::OnWheel(VC_Control* region, int x, int y, float delta)
{
    const int n = static_cast<int>(bars.size());
    if (n == 0 || !scrollBar0)
        return;
    // With 200 bars, position 100 and 60 visible, 40 bars lie to the right. Zoomed to 50 slots,
    // the new position is 200 - 40 - 50 = 110, which still leaves 40.
    const int right = std::max(0, n - scrollBar0->GetPosition() - visibleCount);
    // Between 10 bars and all bars; a series shorter than the window keeps its bars' width or
    // widens them, never stretches them over the chart.
    windowSlots = ZoomedSlots(windowSlots, n, delta, 10);
    const int count = std::max(1, BarsInWindow(windowSlots, n));
    visibleCount = count;
    const VC_Control* measured = region ? region : chartPanel;
    barWidth = measured ? BarSlotWidth(static_cast<float>(measured->GetWidth()), windowSlots, count) : barWidth;
    // The maximum goes first because the position is clamped to it.
    scrollBar0->SetMax(std::max(0, n - count));
    scrollBar0->SetPosition(std::clamp(n - right - count, 0, scrollBar0->GetMax()));
    holdPosition = true;
    RescaleVisibleRange();
    // The bars have moved under the pointer, so the crosshair is picked again; without one shown
    // this does nothing.
    OnChartPointerMove(x, y);
}

void AnalyseTavWavebandUI::OnSwitchButtonClick()
{
    // Steps 0, 1, 2 and back to 0; a value above 2 would also return to 0.
    markFilter = markFilter >= 2 ? 0 : markFilter + 1;
    // The button names the marks it lets through: all, the first kind or the second.
    if (switchButton)
        switchButton->SetCaption(GetString(kFilterTexts[markFilter]));
}

void AnalyseTavWavebandUI::OnSetupButtonClick()
{
    if (TrailingStopUI* dialog = trailingStopDialog.Get())
        dialog->DoModal(true);
}

// Acts only when this tab's own trailing stop dialog was confirmed; other dialogs and a cancelled
// one change nothing here.
void AnalyseTavWavebandUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (!trailingStopDialog.Is(child) || result != ResultOk)
        return;
    // The product's strategy parameters, the trailing stop among them, come again from the profile.
    if (GameCenter* hub = CurrentHub())
        hub->SelectProduct(2);
    // Only the last link of the chain runs again, since the bars and the EMA already held are
    // kept.
    longShortCountdown = kNextFrame;
}

// Does nothing when the button is missing or its hint is empty.
void AnalyseTavWavebandUI::OnInfoButtonClick(VC_Control* button)
{
    // The help is a page of the product's file server, named in the layout by its path there.
    if (button && !button->GetHint().empty())
        OpenLinkOutside(ServicePageLink(GetFileServerBaseUrl(), button->GetHint()));
}

void AnalyseTavWavebandUI::OnTickListScrollTop()
{
    JumpTickList(detailListBox, true);
}

void AnalyseTavWavebandUI::OnTickListScrollBottom()
{
    JumpTickList(detailListBox, false);
}
