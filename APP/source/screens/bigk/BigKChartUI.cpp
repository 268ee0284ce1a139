// The screen's life: construction, showing, the relayout that fits the layout to the window, the
// three arrangements and the scale of the real-time panel.
#include "screens/bigk/BigKChartUI.h"

#include "screens/bigk/BigKPaintLists.h"
#include "screens/bigk/BigKQuoteMerge.h"
#include "screens/bigk/BigKSubPanelDrawer.h"
#include "ui/ControlGeometry.h"
#include "ui/PanelBox.h"

#include "data/GameCenter.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/BarWindow.h"
#include "shell/ChartIndicators.h"
#include "shell/StringPrintf.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// OnKLineAnswer answers this code by renewing the token, while other non-zero codes go to the
// paced retry.
constexpr int kUnauthorized = 401;

// The array's length is a template parameter, so one helper serves the rows of 4, 5 and 11
// buttons.
template <std::size_t N>
void ShowButtons(const std::array<VC_Button*, N>& buttons, bool show)
{
    for (VC_Button* button : buttons)
        ShowControl(button, show);
}

// The arrangements' shared steps: every row of buttons shown or hidden as the chart arrangements
// have them (periods and minutes shown, functions and arrows hidden, overlays hidden); the scroll
// bar under the right column; the chart's texts and first buttons from the chart's left, the
// descriptions reaching the right edge; the period buttons in a row from the first.
void ShowChartButtonRows(BigKChartUI::Controls& c, const std::array<VC_Control*, 7>& overlays)
{
    // Callers show their own arrow buttons after this call; shown before it, they would be hidden
    // again here.
    ShowButtons(c.TypeButtons, true);
    ShowButtons(c.MinuteButtons, true);
    ShowButtons(c.FuncButtons, false);
    ShowButtons(c.ArrawButtons, false);
    for (VC_Control* box : overlays)
        ShowControl(box, false);
}

// The full chart arrangement widens the bar again after this call, so this placement has to come
// first there.
void PlaceScrollBarUnderRight(BigKChartUI::Controls& c)
{
    if (c.ScrollBar && c.RightPanel) {
        c.ScrollBar->SetLeft(c.RightPanel->GetLeft());
        c.ScrollBar->SetWidth(c.RightPanel->GetWidth());
        ShowControl(c.ScrollBar, true);
    }
}

void AlignToChart(BigKChartUI::Controls& c, const VC_Control* chart, int rightEdge)
{
    if (!chart)
        return;
    // The casts are needed because a braced list must have one element type, and these members
    // point to different control classes.
    for (VC_Control* control : { static_cast<VC_Control*>(c.ShortCheckBox), static_cast<VC_Control*>(c.FuncButtons[0]),
             static_cast<VC_Control*>(c.TypeButtons[0]), static_cast<VC_Control*>(c.Description1),
             static_cast<VC_Control*>(c.Description0) })
        SetControlLeft(control, chart->GetLeft());
    SetControlWidth(c.Description1, rightEdge - chart->GetLeft());
    SetControlWidth(c.Description0, rightEdge - chart->GetLeft());
}

// Each button starts at the right edge of the one before it, so the first must already be in
// place: AlignToChart, which moves it, runs earlier. With the first at 400 and widths of 50, the
// others land at 450, 500 and 550.
void LineUpTypeButtons(BigKChartUI::Controls& c)
{
    for (std::size_t i = 1; i < c.TypeButtons.size(); ++i)
        SetControlLeft(c.TypeButtons[i], ControlRight(c.TypeButtons[i - 1]));
}

} // namespace

// The poll passed in is copied five times, so each minute button has a countdown of its own with
// the same hours. The painter is held by plain pointer and not owned; one given later through
// SetPainter must outlive its use here.
BigKChartUI::BigKChartUI(int kindArgument, const SessionPoll& minutePoll)
    : kind(kindArgument)
    , minutePolls { minutePoll, minutePoll, minutePoll, minutePoll, minutePoll }
    , painter_(&DefaultChartPainter())
    , subPanels_(std::make_unique<BigKSubPanelDrawer>())
    , paintLists_(std::make_unique<BigKPaintLists>())
{
}

// Defined here and not in the header because the two unique_ptr members need their complete types
// to be destroyed, and the header only declares those types.
BigKChartUI::~BigKChartUI() = default;

GameCenter* BigKChartUI::Hub() const
{
    return CurrentHub();
}

GameCenter* BigKChartUI::MainWindowHub() const
{
    return MainHub();
}

void BigKChartUI::Show(VC_Control* control, bool show)
{
    ShowControl(control, show);
}

std::array<VC_Control*, 7> BigKChartUI::OverlayCheckBoxes() const
{
    return { c.ShortCheckBox, c.LongCheckBox, c.EmaCheckBox, c.Boll1CheckBox, c.Boll2CheckBox, c.KeltnerCheckBox,
        c.SarCheckBox };
}

// Index 0 of each pair belongs to the normal arrangement and index 1 to the full-screen ones. The
// down state set here is also what ChartRelayout reads to learn which full-screen arrangement it
// has to apply again.
void BigKChartUI::ShowFullScreenToggles(bool realtimeShown)
{
    Show(c.FullRealButtons[0], false);
    Show(c.FullKButtons[0], false);
    // The button of the arrangement shown stays down and takes no press.
    const auto mark = [](VC_Button* button, bool shown) {
        if (!button)
            return;
        Show(button, true);
        button->SetDown(shown);
        button->SetPickable(!shown);
    };
    mark(c.FullRealButtons[1], realtimeShown);
    mark(c.FullKButtons[1], !realtimeShown);
}

int BigKChartUI::FirstVisibleBar() const
{
    return c.ScrollBar ? std::max(0, c.ScrollBar->GetPosition()) : 0;
}

// The pointer leads into the vector itself, so it must not be kept across anything that adds bars
// or reloads the series.
const KBarRecord* BigKChartUI::PointedBar() const
{
    if (pointedBar < 0 || pointedBar >= static_cast<int>(bars.size()))
        return nullptr;
    return &bars[static_cast<std::size_t>(pointedBar)];
}

const KBarRecord* BigKChartUI::PointedRealtimeBar() const
{
    if (pointedRealtimeBar < 0 || pointedRealtimeBar >= static_cast<int>(realtimeBars.size()))
        return nullptr;
    return &realtimeBars[static_cast<std::size_t>(pointedRealtimeBar)];
}

BigKQuote BigKChartUI::CurrentQuote() const
{
    BigKQuote quote;
    quote.timeText = quoteTimeText;
    quote.open = openPrice;
    quote.high = highPrice;
    quote.low = lowPrice;
    quote.last = lastPrice;
    quote.amount = quoteAmount;
    quote.count = quoteCount;
    return quote;
}

void BigKChartUI::StartMinutePolls(float delay)
{
    for (SessionPoll& poll : minutePolls)
        poll.Start(delay);
}

// With no valid minute button chosen nothing is asked, as the choice is used directly as an index
// into the polls.
void BigKChartUI::AskForMinuteBarsWithin(float wait)
{
    if (selectedMinuteButton >= 0 && selectedMinuteButton < kMinuteButtonCount)
        minutePolls[static_cast<std::size_t>(selectedMinuteButton)].StartWithin(wait);
}

// Just the chosen button's poll is advanced, and only while minute bars (period 0) are shown; the
// countdowns of the other buttons stand still meanwhile.
bool BigKChartUI::TickMinutePoll(float seconds, bool tradingDay, bool dayBeforeTrades)
{
    if (periodType != 0 || selectedMinuteButton < 0 || selectedMinuteButton >= kMinuteButtonCount)
        return false;
    return minutePolls[static_cast<std::size_t>(selectedMinuteButton)].Tick(seconds, tradingDay, dayBeforeTrades);
}

void BigKChartUI::TakeQuote()
{
    const std::size_t before = bars.size();
    MergeQuoteIntoBars();
    // A bar the quote added holds no indicator yet, and the index future's newest-bar update leaves
    // its averages, trend, bands and stops as they are (at 0, drawn as figures): the full pass gives
    // it every one.
    if (bars.size() > before)
        ComputeAllIndicators();
    else
        RecomputeLastBarIndicators();
    // The quote may have raised the newest bar past the axes or added a bar after the window.
    FitWindowToBars();
    ShowLatestInfo();
}

void BigKChartUI::ShowMinuteCharts()
{
    OnFunctionButton(c.FuncButtons[0]);
    for (VC_Button* minute : c.MinuteButtons)
        Show(minute, true);
    OnMinuteButton(c.MinuteButtons[0]);
    Show(c.ChartPanel, true);
    Show(c.VolumePanel, true);
    // Set last, so that function 0 stays chosen whatever the button handlers above have stored.
    selectedFunction = 0;
}

void BigKChartUI::OnKLineAnswer(int code)
{
    if (code == 0) {
        // An accepted answer ends the run of refusals before the bars are rebuilt, so a later
        // refusal counts as a first one and is told again.
        kLineRetry.Answered();
        RebuildBars();
    } else if (code == kUnauthorized) {
        if (GameCenter* hub = Hub())
            hub->RenewRefusedToken(true, GetClassName());
    } else {
        // One refusal would leave the chart without its bars: they are asked for again, the
        // refusal told once, not at every try.
        if (kLineRetry.Next() == RetryPause::kFirst)
            ShowErrorCode(code);
        // The countdown is the family's own variable, handed out by reference; arming it here is
        // what makes the request go out again.
        kLineRetry.Arm(KLineRetryCountdown());
    }
}

// A quote text shorter than 10 characters, such as the empty one ClearQuoteFigures leaves, gives
// an empty date and not a partial one.
std::string BigKChartUI::QuoteDate() const
{
    return quoteTimeText.size() >= 10 ? quoteTimeText.substr(0, 10) : std::string();
}

void BigKChartUI::SetTickItems(std::vector<std::string> items)
{
    // The first list gets a copy and the second takes the original by move; in the other order the
    // first would be given a moved-from vector.
    if (c.FullListBox)
        c.FullListBox->SetItems(items);
    if (c.MatchListBox)
        c.MatchListBox->SetItems(std::move(items));
}

void BigKChartUI::ClearDescriptions()
{
    for (VC_HTMLViewer* viewer : { c.RDescription0, c.RDescription1 }) {
        if (viewer) {
            viewer->documentText.clear();
            viewer->ApplyDocument(false, 0);
        }
    }
}

void BigKChartUI::ClearQuoteFigures()
{
    // A centre price of 0 also tells ComputeRealtimeScale to bound its axis by the plain high and
    // low until a real one arrives.
    realtimeCenterPrice = previousClose = openPrice = highPrice = lowPrice = lastPrice = 0;
    quoteCount = 0;
    quoteAmount = 0;
    estimatedAmount = 0;
    quoteTimeText.clear();
}

void BigKChartUI::PaintSubPanel(VC_Control& panel)
{
    if (bars.empty())
        return;
    subPanels_->Draw(*this, *painter_, PanelBox::Of(panel), selectedFunction);
}

void BigKChartUI::ComputeAllIndicators()
{
    ComputeChartIndicators(bars, Variant());
}

void BigKChartUI::RecomputeLastBarIndicators()
{
    RecomputeLastChartBar(bars, Variant());
}

// Hiding changes nothing; the whole state is reset on the next showing. The family's reset runs
// first, so the arrangement below selects its period on the new symbol and emptied data.
void BigKChartUI::OnShow(bool shown)
{
    if (!shown)
        return;
    ResetOnShow();
    crosshairY = -1;
    crosshairX = -1;
    Show(c.LockButton, false);
    if (c.BgPanel)
        SetClientSize(c.BgPanel->GetWidth(), c.BgPanel->GetHeight());
    barsReloadPending = true;
    ShowNormalArrangement();
    // Cleared after the arrangement has run, so nothing its button handlers leave in these fields
    // outlives the showing.
    realtimeCrosshairActive = false;
    crosshairActive = false;
    pointedBarOffset = -1;
    pointedRealtimeIndex = -1;
    pointedBar = -1;
    pointedRealtimeBar = -1;
    // The window follows the newest bars again, even if the user had scrolled away before the
    // screen was hidden.
    followLatestOff = false;
}

void BigKChartUI::OnResize(int width, int height)
{
    RelayoutFromLayout(width, height, 0, 0);
    // The legend's room has to be read while the controls still stand where the layout put them:
    // ChartRelayout ends up in FitPriceLegend, which changes the legend's size and the price
    // panels' tops.
    TakeLegendRoom();
    // An embedded screen calls ChartRelayout itself because FitToMainFrame returns at once for it.
    if (IsEmbedded()) {
        FitBackgroundToArea(*this, c.BgPanel, width, height);
        KeepAnchorAtOrigin(*this);
        ChartRelayout();
        if (c.BgPanel)
            SetClientSize(c.BgPanel->GetWidth(), c.BgPanel->GetHeight());
        return;
    }
    // The background gets the window's size before FitToMainFrame, since ChartRelayout derives all
    // its heights from it.
    if (c.BgPanel) {
        c.BgPanel->SetWidth(width);
        c.BgPanel->SetHeight(height);
    }
    MoveTo(0, 0);
    KeepAnchorAtOrigin(*this);
    FitToMainFrame();
}

void BigKChartUI::FitToMainFrame()
{
    if (IsEmbedded())
        return;
    ChartRelayout();
    if (c.BgPanel)
        SetClientSize(c.BgPanel->GetWidth(), c.BgPanel->GetHeight());
}

// Works from the outside in: base panels from the background, column panels from the base panels,
// then the controls within the columns. Later steps read positions that earlier ones have just
// set, so the order matters. If one of the seven controls tested first is missing, nothing is
// moved.
void BigKChartUI::ChartRelayout()
{
    if (!c.BgPanel || !c.LeftBasePanel || !c.LeftPanel || !c.RightPanel || !c.BottomPanel || !c.ScrollBar
        || !c.ChartPanel)
        return;
    // The margin above the base panel is repeated below it. With the background from 0 to 800 and
    // the base panel's top at 10, m is 10 and the height 800 - 10 - 10 = 780, which ends at 790.
    const int m = c.LeftBasePanel->GetTop() - c.BgPanel->GetTop();
    const int h1 = ControlBottom(c.BgPanel) - m - c.LeftBasePanel->GetTop();
    for (VC_Control* panel : { c.RightBasePanel, c.LeftBasePanel, c.FullBgBasePanel })
        SetControlHeight(panel, h1);
    // Uses the base panel's new bottom. Continuing the example, a column panel with its top at 15
    // gets 790 - 10 - 15 = 765 and ends at 780.
    const int h2 = ControlBottom(c.LeftBasePanel) - m - c.LeftPanel->GetTop();
    for (VC_Control* panel : { c.RightPanel, c.LeftPanel, c.FullBgPanel })
        SetControlHeight(panel, h2);
    // The half panel gets what remains of the left column after the info line, an arrow button and
    // the time-axis strip.
    SetControlHeight(c.HalfRealPanel,
        ControlBottom(c.LeftPanel) - ControlHeight(c.RDescription1) - ControlTop(c.HalfRealPanel)
            - ControlHeight(c.ArrawButtons[0]) - ControlHeight(c.XPanel));
    SetControlHeight(c.HalfChartPanel, ControlBottom(c.RightPanel) - c.BottomPanel->GetHeight() - c.ScrollBar->GetHeight()
            - ControlHeight(c.ArrawButtons[1]) - ControlTop(c.HalfChartPanel) - ControlHeight(c.XPanel));
    // Both tick lists get the height measured from the normal list's top, with the margin m kept
    // free below.
    const int listHeight = ControlBottom(c.LeftPanel) - ControlTop(c.MatchListBox) - m;
    SetControlHeight(c.MatchListBox, listHeight);
    SetControlHeight(c.FullListBox, listHeight);
    // From here the right column is stacked upwards from its bottom edge, each control on the top
    // of the one set before. With the column ending at 780, a scroll bar of 16 goes to 764, a
    // function strip of 30 to 734, a sub-panel of 120 to 614 and an info line of 20 to 594.
    c.ScrollBar->SetTop(ControlBottom(c.RightPanel) - c.ScrollBar->GetHeight());
    c.BottomPanel->SetTop(c.ScrollBar->GetTop() - c.BottomPanel->GetHeight());
    if (c.FuncButtons[0]) {
        // The space between buttons is half the first button's inset from the column's edge: an
        // inset of 12 gives 6.
        const int gap = (c.FuncButtons[0]->GetLeft() - c.RightPanel->GetLeft()) / 2;
        VC_Control* previous = c.FuncButtons[0];
        for (int i = 0; i < kFunctionCount; ++i) {
            VC_Button* button = c.FuncButtons[static_cast<std::size_t>(i)];
            if (!button)
                continue;
            button->SetTop(c.BottomPanel->GetTop() + (c.BottomPanel->GetHeight() - button->GetHeight()) / 2);
            // A hidden button does not become the previous one, so the visible buttons close up
            // without holes. The first button keeps its left edge and anchors the row.
            if (i >= 1 && button->IsVisible()) {
                button->SetLeft(ControlRight(previous) + gap);
                previous = button;
            }
        }
    }
    const int volumeTop = c.BottomPanel->GetTop() - ControlHeight(c.VolumePanel);
    SetControlTop(c.VolumePanel, volumeTop);
    SetControlTop(c.FullVolumePanel, volumeTop);
    SetControlTop(c.Description1, volumeTop - ControlHeight(c.Description1));
    SetControlTop(c.ArrawButtons[1], ControlTop(c.Description1) - ControlHeight(c.ArrawButtons[1]));
    // The overlay boxes stand in a strip above the arrow button, as high as the function strip,
    // and are centred by a function button's height. With the arrow at 570, a strip of 30 and a
    // button of 20, their top is 540 + 5 = 545.
    const int boxTop = ControlTop(c.ArrawButtons[1]) - c.BottomPanel->GetHeight()
        + (c.BottomPanel->GetHeight() - ControlHeight(c.FuncButtons[0])) / 2;
    for (VC_Control* box : OverlayCheckBoxes())
        SetControlTop(box, boxTop);
    // The price chart keeps its top and is stretched down to the overlay strip, less the time-axis
    // strip.
    c.ChartPanel->SetHeight(
        ControlTop(c.ArrawButtons[1]) - c.BottomPanel->GetHeight() - c.ChartPanel->GetTop() - ControlHeight(c.XPanel));
    // Runs after the heights are set, so the handler of an arrow button that is shown works on the
    // new sizes.
    for (VC_Button* arrow : c.ArrawButtons) {
        if (ControlShown(arrow))
            OnArrowButton(arrow);
    }
    if (visibleBarCount > 0)
        barSpacing = BarSlotWidth(static_cast<float>(c.ChartPanel->GetWidth()), windowSlots, visibleBarCount);
    // The resize leaves a full-screen arrangement by applying it again. Its own panel is normally
    // still visible then, so the slot count is not doubled a second time.
    if (ControlShown(c.FullKButtons[1]) && c.FullKButtons[1]->IsDown())
        ShowFullChartArrangement();
    if (ControlShown(c.FullRealButtons[1]) && c.FullRealButtons[1]->IsDown())
        ShowFullRealtimeArrangement();
    // The legend comes before the scales because it can move the price panels' tops.
    FitPriceLegend();
    ComputeRealtimeScale();
    ComputeVisibleRanges();
}

void BigKChartUI::ShowNormalArrangement(VC_Control*)
{
    // The full chart shows twice the slots, so leaving it halves them: 60 become 120 there and 60
    // again here. This must be read before the loop below hides the panel it tests.
    int n = windowSlots;
    if (ControlShown(c.FullChartPanel))
        n /= 2;
    for (VC_Control* control : { c.FullBgBasePanel, c.FullBgPanel, c.FullRealPanel, c.FullRealVolumePanel,
             static_cast<VC_Control*>(c.FullListBox), c.FullChartPanel, c.FullVolumePanel, c.HalfRealPanel,
             c.HalfChartPanel })
        Show(control, false);
    for (VC_Control* control : { static_cast<VC_Control*>(c.Description0), static_cast<VC_Control*>(c.Description1),
             static_cast<VC_Control*>(c.RDescription0), static_cast<VC_Control*>(c.RDescription1) })
        Show(control, true);
    ShowChartButtonRows(c, OverlayCheckBoxes());
    Show(c.NormalButton, false);
    Show(c.FullRealButtons[0], true);
    Show(c.FullKButtons[0], true);
    Show(c.FullRealButtons[1], false);
    Show(c.FullKButtons[1], false);
    PlaceScrollBarUnderRight(c);
    Show(c.ArrawButtons[0], true);
    Show(c.ArrawButtons[1], true);
    OnArrowButton(c.ArrawButtons[0]);
    AlignToChart(c, c.ChartPanel, ControlRight(c.RightPanel));
    // The new count is left pending and windowSlots is not touched here; it has to be set before
    // SelectPeriod runs.
    pendingVisibleBarCount = n;
    LineUpTypeButtons(c);
    // The clamp keeps a stored choice outside 0 to 3 from indexing past the four period buttons.
    SelectPeriod(c.TypeButtons[static_cast<std::size_t>(std::clamp(selectedTypeButton, 0, 3))]);
}

void BigKChartUI::ShowFullChartArrangement(VC_Control*)
{
    // Doubles the slots on entering from another arrangement, but keeps them when the full chart
    // is already shown, as when ChartRelayout applies it again. It is read before the panel is
    // hidden and shown again below.
    const int n = ControlShown(c.FullChartPanel) ? windowSlots : windowSlots * 2;
    Show(c.FullBgBasePanel, true);
    Show(c.FullBgPanel, true);
    for (VC_Control* control : { c.FullRealPanel, c.FullRealVolumePanel, static_cast<VC_Control*>(c.FullListBox),
             c.FullChartPanel, c.FullVolumePanel, c.HalfRealPanel, c.HalfChartPanel })
        Show(control, false);
    Show(c.Description0, true);
    Show(c.Description1, true);
    Show(c.RDescription0, false);
    Show(c.RDescription1, false);
    ShowChartButtonRows(c, OverlayCheckBoxes());
    Show(c.NormalButton, true);
    PlaceScrollBarUnderRight(c);
    ShowFullScreenToggles(false);
    Show(c.ArrawButtons[3], true);
    Show(c.FullChartPanel, true);
    Show(c.FullVolumePanel, true);
    AlignToChart(c, c.FullChartPanel, ControlRight(c.FullBgPanel));
    // Replaces the placement under the right column: the bar now spans both columns. From a left
    // edge of 10 to a right edge of 1190 it is 1180 wide.
    if (c.ScrollBar && c.LeftPanel) {
        c.ScrollBar->SetLeft(c.LeftPanel->GetLeft());
        c.ScrollBar->SetWidth(ControlRight(c.RightPanel) - c.LeftPanel->GetLeft());
    }
    pendingVisibleBarCount = n;
    LineUpTypeButtons(c);
    SelectPeriod(c.TypeButtons[static_cast<std::size_t>(std::clamp(selectedTypeButton, 0, 3))]);
}

void BigKChartUI::ShowFullRealtimeArrangement(VC_Control*)
{
    // Coming from the full chart, the doubled slots are halved at once and not left pending, since
    // this arrangement does not call SelectPeriod. 120 slots become 60, and a series of 40 bars
    // then shows 40. The test must precede the loop that hides the panel.
    if (ControlShown(c.FullChartPanel)) {
        windowSlots /= 2;
        visibleBarCount = BarsInWindow(windowSlots, static_cast<int>(bars.size()));
    }
    Show(c.FullBgBasePanel, true);
    Show(c.FullBgPanel, true);
    for (VC_Control* control : { c.FullRealPanel, c.FullRealVolumePanel, static_cast<VC_Control*>(c.FullListBox),
             c.FullChartPanel, c.FullVolumePanel, c.HalfRealPanel, c.HalfChartPanel })
        Show(control, false);
    for (VC_Button* button : c.TypeButtons)
        Show(button, false);
    for (VC_Button* button : c.MinuteButtons)
        Show(button, false);
    for (VC_Button* button : c.FuncButtons)
        Show(button, false);
    for (VC_Button* button : c.ArrawButtons)
        Show(button, false);
    Show(c.NormalButton, true);
    Show(c.RDescription0, true);
    Show(c.RDescription1, true);
    Show(c.Description0, false);
    Show(c.Description1, false);
    for (VC_Control* box : OverlayCheckBoxes())
        Show(box, false);
    Show(c.ScrollBar, false);
    // The function strip's panel goes with its buttons: the tick list runs under its place.
    Show(c.BottomPanel, false);
    ShowFullScreenToggles(true);
    Show(c.ArrawButtons[2], true);
    Show(c.FullRealPanel, true);
    Show(c.FullRealVolumePanel, true);
    Show(c.FullListBox, true);
    // Run last, when the full-screen panels and the tick list it arranges are already shown.
    OnArrowButton(c.ArrawButtons[2]);
}

void BigKChartUI::ComputeRealtimeScale()
{
    if (realtimeBars.empty())
        return;
    float highest = 0;
    // A start value far above the prices lets the first positive low replace it. If no minute has
    // one, it stays above the highest price and the function returns before changing the axis.
    float lowest = 9999999827968.0f;
    int highIndex = 0, lowIndex = 0;
    double maxVolume = 0;
    for (std::size_t i = 0; i < realtimeBars.size(); ++i) {
        const KBarRecord& bar = realtimeBars[i];
        // The comparison is strict, so among equal highs the earliest minute keeps the mark; the
        // lows work the same way.
        if (bar.high > highest) {
            highest = bar.high;
            highIndex = static_cast<int>(i);
        }
        // A minute without a trade (the index future's, all its prices 0) is no low of the day.
        if (bar.low > 0 && bar.low < lowest) {
            lowest = bar.low;
            lowIndex = static_cast<int>(i);
        }
        // An index's amounts are fractions of 100 millions: the tallest keeps its fraction.
        maxVolume = std::max(maxVolume, IsFutureFamily() ? static_cast<double>(bar.volume) : bar.amount);
    }
    // Minutes without a single price leave the axis as it was.
    if (highest <= 0 || lowest > highest)
        return;
    // The axis is made symmetric about the centre, reaching to the next whole percent beyond the
    // larger move. With centre 200, high 205 and low 198, the move is 2.5 percent, cut to 2 and
    // raised to 3, so half is 6 and the axis runs from 206 to 194. Equal moves are symmetric
    // already and keep the high and low as bounds.
    const float centre = realtimeCenterPrice;
    const float up = highest - centre;
    const float down = centre - lowest;
    float top = highest, bottom = lowest;
    // Without a centre price yet the plain high and low bound the axis.
    if (centre > 0 && up != down) {
        const int p = static_cast<int>((up > down ? up : down) / centre * 100);
        const float half = static_cast<float>((p % 100) + 1) * centre / 100;
        top = centre + half;
        bottom = centre - half;
    }
    // Stored only once the new range is known to be usable, so an early return leaves the former
    // axis, marks and tallest column together.
    realtimeAxisTop = top;
    realtimeAxisBottom = bottom;
    realtimeMaxVolume = maxVolume;
    realtimeHighIndex = highIndex;
    realtimeLowIndex = lowIndex;
    const int panelHeight = ControlHeight(c.RealTimePanel);
    // Five labels need four steps. An axis from 206 to 194 gives 206, 203, 200, 197 and 194, at 0,
    // 50, 100, 150 and 200 on a panel 200 high; on a symmetric axis the third label is the centre
    // price.
    const float step = (top - bottom) * 0.25f;
    realtimePriceLabels.resize(5);
    for (int j = 0; j < 5; ++j) {
        AxisLabel& label = realtimePriceLabels[static_cast<std::size_t>(j)];
        label.text = StringPrintf("%.02f", static_cast<double>(top - static_cast<float>(j) * step));
        // A flat axis spaces its labels evenly.
        label.position = top > bottom ? static_cast<int>(static_cast<float>(panelHeight) * (static_cast<float>(j) * step) / (top - bottom))
                                      : panelHeight * j / 4;
    }
    // The labels below assume a session that starts at 9 o'clock, which does not hold for the
    // index future's sessions, so its time labels are left alone.
    if (IsFutureFamily())
        return;
    const int panelWidth = c.RealTimePanel ? c.RealTimePanel->GetWidth() : 0;
    realtimeTimeLabels.resize(6);
    for (int j = 0; j < 5; ++j) {
        realtimeTimeLabels[static_cast<std::size_t>(j)].text = StringPrintf("%02d", 9 + j);
        // The panel's width stands for 4.5 hours, from 09:00 to 13:30. At a width of 450 the
        // labels 09 to 13 fall at 0, 100, 200, 300 and 400.
        realtimeTimeLabels[static_cast<std::size_t>(j)].position
            = static_cast<int>(static_cast<float>(j) * static_cast<float>(panelWidth) / 4.5f);
    }
    // The sixth mark has no text and closes the axis at the right edge, half an hour after the
    // last labelled hour.
    realtimeTimeLabels[5].text.clear();
    realtimeTimeLabels[5].position = panelWidth;
}
