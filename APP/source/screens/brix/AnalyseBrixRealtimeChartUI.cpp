// The Brix intraday chart tab: construction, the binding of its own controls over the intraday
// chart's, show, the average day's countdown, the messages of the main frame's feeds, the switches
// of the lower panel, the volume chart and the list beside the ticks, and the overlays' data.
#include "screens/brix/AnalyseBrixRealtimeChartUI.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/GameCenter.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves the tab's data from the hub and the main frame into the state the paint handlers read.
// Showing the tab, opening a stock and the daily reset clear that state and arm a short countdown;
// when it runs out, Update loads the average day from the hub or requests it, and OnEvent takes
// the reply. Signal marks are rebuilt after a reset or when their feed reports, and
// ComputeMarkLevels then sets the stop levels, for which minute points must exist. New averages or
// levels change the chart's scales, so they end in rebuildPending or ComputeValueRange.
constexpr float kArm = 0.001f;
constexpr int kUnauthorised = 401;
constexpr int kBigTitle = 161;
constexpr int kMediumTitle = 162;
// Takes the number to print as an argument of GetString, while the title and word presets around
// it are fetched without one.
constexpr int kCount = 16;
constexpr int kTotalWord = 164;
constexpr int kVolumeWord = 270;
constexpr int kAverageWord = 271;
constexpr int kRatioWord = 272;

// Looks a layout control up by name and casts it, so a control that is absent or of another type
// gives null instead of a wrong pointer. The rest of the class relies on this and tests its
// controls before use.
template <typename Control>
Control* BindAs(UI& screen, const std::string& name, bool hide)
{
    auto* control = dynamic_cast<Control*>(BindControl(screen, name));
    if (control && hide)
        control->Hide();
    return control;
}

// Presses the button equal to chosen and releases the others of the group. A null chosen, or one
// outside the group, releases them all; null entries are skipped.
void SetRadio(const auto& buttons, const VC_Control* chosen)
{
    for (VC_Button* each : buttons) {
        if (each)
            each->SetDown(each == chosen);
    }
}

} // namespace

AnalyseBrixRealtimeChartUI::AnalyseBrixRealtimeChartUI(StockPageHost& host)
    : AnalyseRealtimeChartUI(host, IntradayChartConfig::Brix())
{
    // The documents live from here to OnClose, which is why ResetBrixData and DrawVolumeLegend
    // test for null before using one.
    for (auto& document : volumeDocuments)
        document = std::make_unique<HtmlDocument>();
}

AnalyseBrixRealtimeChartUI::~AnalyseBrixRealtimeChartUI() = default;

void AnalyseBrixRealtimeChartUI::OnCreate(UICreateContext& context)
{
    AnalyseRealtimeChartUI::OnCreate(context);
    // Hidden because it serves as a stamp: DrawSignalMarks paints it at each mark in that mark's
    // colour.
    b.beanPanel = BindAs<VC_Control>(*this, "BeanPanel", true);
    // The three overlay buttons start hidden, and the Build methods show each one once it has
    // marks. The scout button gets no click handler here because its beans carry no level into
    // WidenValueRange, so switching them leaves the axis alone.
    b.scoutButton = BindAs<VC_Button>(*this, "ScoutButton", true);
    b.soldierButton = BindAs<VC_Button>(*this, "SoldierButton", true);
    b.wolfButton = BindAs<VC_Button>(*this, "WolfButton", true);
    // A stop level switched on or off takes its place in the value axis or leaves it.
    for (VC_Button* levels : { b.soldierButton, b.wolfButton })
        OnControlClick(levels, [this](VC_Control*) { ComputeValueRange(); });
    b.ratioFuncButton = BindAs<VC_Button>(*this, "FuncButton2", false);
    OnControlClick(b.ratioFuncButton, [this](VC_Control* sender) { SelectLowerPanel(sender); });
    b.minRatioPanel = BindAs<VC_Control>(*this, "MinRatioPanel", false);
    InstallHandlers(b.minRatioPanel, [this](ControlHandlers& h) {
        // Pointer moves and double clicks go to the inherited chart handlers, so the cross-hair
        // can be led from this panel as well; DrawMinRatioPanel draws its line here.
        h.OnMouseMove = [this](VC_Control* sender, int x, int y) { OnChartPointerMove(sender, x, y); };
        h.OnDoubleClick = [this](VC_Control* sender, int button, int x, int y) { OnChartDoubleClick(sender, button, x, y); };
        h.OnPaint = [this](VC_Control* panel) { DrawMinRatioPanel(panel); };
    });
    // The index decides the chart in DrawMinRatioPanel: 0 is cumulative volume, 1 the ratio, 2
    // minute volume. The legends in volumeDocuments have another order (0 minute, 1 cumulative, 2
    // ratio), so one index must not be used for the other.
    for (std::size_t k = 0; k < b.volFuncButtons.size(); ++k) {
        b.volFuncButtons[k] = BindAs<VC_Button>(*this, "VolFuncButton" + std::to_string(k), false);
        OnControlClick(b.volFuncButtons[k], [this](VC_Control* sender) { SelectVolumeChart(sender); });
    }
    // Index 0 is the tick list and index 1 the large-trade view, as SelectList reads them.
    for (std::size_t k = 0; k < b.menuButtons.size(); ++k) {
        b.menuButtons[k] = BindAs<VC_Button>(*this, "MenuButton" + std::to_string(k), false);
        OnControlClick(b.menuButtons[k], [this](VC_Control* sender) { SelectList(sender); });
    }
    b.bigRatioPanel = BindAs<VC_Control>(*this, "BigRatioPanel", false);
    InstallHandlers(b.bigRatioPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawBigRatioPanel(panel); }; });
    // Another hidden stamp, painted once per row title by DrawBigRatioPanel.
    b.bigNameLabel = BindAs<VC_Label>(*this, "BigNameLabel", true);
    b.buySellListBox = BindAs<VC_Listbox>(*this, "BuySellListBox", false);
    InstallHandlers(b.buySellListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control* list, int cell, const Rect& rect) { DrawBuySellCell(list, cell, rect); };
    });
}

void AnalyseBrixRealtimeChartUI::OnClose()
{
    // The shared viewer borrows one of these only while DrawVolumeLegend runs and gets its own
    // document back there, so dropping them does not touch what the viewer holds.
    for (auto& document : volumeDocuments)
        document.reset();
    AnalyseRealtimeChartUI::OnClose();
}

// Empties what belongs to one stock and one day. It requests nothing itself: callers arm
// volumeAvgCountdown afterwards, and the marks come back through marksPending.
void AnalyseBrixRealtimeChartUI::ResetBrixData()
{
    volumeAverages.clear();
    avgVolumeAxisMax = avgCumVolumeAxisMax = 0;
    cumVolumeAxisMax = 0;
    // At zero DrawVolumeRatioChart leaves out its grid and line, until ScaleVolumeAxes sets a new
    // axis.
    ratioAxisMax = 0;
    scoutMarks.clear();
    soldierMarks.clear();
    wolfMarks.clear();
    // Left to the next Update, which also settles whether each overlay button is visible for the
    // new stock.
    marksPending = true;
    // Keeps the old legends from being painted until BuildInfoLine has typeset new ones.
    volumeTitlesReady = false;
    for (auto& document : volumeDocuments) {
        if (document)
            document->ClearLines();
    }
    if (b.buySellListBox)
        b.buySellListBox->SetItems({});
}

void AnalyseBrixRealtimeChartUI::OnShow(bool shown)
{
    AnalyseRealtimeChartUI::OnShow(shown);
    if (!shown)
        return;
    ResetBrixData();
    // The average day belongs to the stock, not to today's trades: a tab shown before the first
    // trade, or while the frame sets the finished session's quote aside (the reset to 09:00), takes
    // it as one shown later does.
    volumeAvgCountdown = pageFrame->GetCurrentSymbol().empty() ? 0 : kArm;
    // Each show starts on the tick list, whatever list was chosen before.
    SelectList(b.menuButtons[0]);
}

void AnalyseBrixRealtimeChartUI::Update(float seconds)
{
    // Built before the base Update, so that a rebuild in this same frame already has the new marks
    // when ComputeMarkLevels runs below.
    if (marksPending) {
        BuildScoutMarks();
        BuildSoldierMarks();
        BuildWolfMarks();
        marksPending = false;
    }
    // Copied before the base Update, so the levels follow a rebuild that was pending on entry
    // whatever the flag holds afterwards.
    const bool rebuilding = rebuildPending;
    AnalyseRealtimeChartUI::Update(seconds);
    if (rebuilding)
        ComputeMarkLevels();
    const std::string& code = pageFrame->GetCurrentSymbol();
    GameCenter* hub = CurrentHub();
    // Without a stock or a hub the countdown is not advanced, so an armed request waits until both
    // are there.
    if (code.empty() || !hub)
        return;
    if (CountdownExpired(volumeAvgCountdown, seconds)) {
        std::vector<std::string> texts;
        // Texts the hub already holds for this stock save a request; otherwise the answer is taken
        // up in OnEvent as EventBrixwoldVolumeAvgReady.
        if (HeldVolumeAverages(texts))
            LoadVolumeAverages();
        else
            hub->RequestBrixwoldVolumeAvg(code, true, GetClassName());
    }
}

// True only when the hub's average day is for the shown stock and is not empty. On a missing hub
// or another stock the texts are left as they were, so callers must go by the result and not by
// the vector.
bool AnalyseBrixRealtimeChartUI::HeldVolumeAverages(std::vector<std::string>& texts) const
{
    const GameCenter* hub = CurrentHub();
    if (!hub || hub->volumeAverageStock.Get() != pageFrame->GetCurrentSymbol())
        return false;
    texts = hub->volumeAverageSymbols.Get();
    return !texts.empty();
}

void AnalyseBrixRealtimeChartUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden tab drops the message, the base class's part included. Nothing of the Brix data is
    // lost by it, since OnShow clears that data and starts again.
    if (!IsVisible())
        return;
    // Read for every message, but it has the meaning of an error code only in the average day's
    // reply.
    const int error = static_cast<int>(message.param1);
    switch (message.id) {
    case EventStockOpened:
        // Cleared before the message goes on to the base class below; breaking out, instead of
        // returning, is what lets the base see the new stock too.
        ResetBrixData();
        // A new stock ends the run of refusals of the one before, so its own first failure is told
        // again.
        volumeAvgPause.Answered();
        volumeAvgCountdown = pageFrame->GetCurrentSymbol().empty() ? 0 : kArm;
        break;
    case EventDailyReset:
        // The day gone takes its volume legends, its large-trade summary and its marks with it, as
        // a tab shown now starts; the reset emptied the hub's average day: the tab kept over it asks
        // for it again.
        ResetBrixData();
        volumeAvgCountdown = pageFrame->GetCurrentSymbol().empty() ? 0 : kArm;
        break;
    case EventBrixwoldVolumeAvgReady:
        // A refused reply (the member token refused, or a failure) is asked for again at the
        // refusals' pace, so that the panel does not stay empty until another stock or tab; only
        // the first failure of a run is told.
        if (error == 0) {
            volumeAvgPause.Answered();
            LoadVolumeAverages();
        } else {
            // A 401 is not told at all, yet the line below arms the next try for it as for other
            // failures.
            if (error != kUnauthorised && volumeAvgPause.Fresh())
                ShowErrorCode(error);
            volumeAvgPause.Arm(volumeAvgCountdown);
        }
        handled = true;
        return;
    case EventLongShortWarningFeed:
        // Rebuilt at once rather than through marksPending, since only this one feed has changed.
        BuildScoutMarks();
        handled = true;
        return;
    case EventInfantryFeed:
        BuildSoldierMarks();
        handled = true;
        return;
    case EventTurnoverKamaFeed:
        BuildWolfMarks();
        handled = true;
        return;
    default:
        break;
    }
    AnalyseRealtimeChartUI::OnEvent(message, handled);
}

void AnalyseBrixRealtimeChartUI::ArrangePanels()
{
    AnalyseRealtimeChartUI::ArrangePanels();
    // The two panels take turns as the lower panel, so they are kept at one height.
    if (b.minRatioPanel && c.bigPanel)
        b.minRatioPanel->SetHeight(c.bigPanel->GetHeight());
    if (c.bgPanel && b.buySellListBox) {
        const int bottom = c.bgPanel->GetTop() + c.bgPanel->GetHeight();
        // Reaches from the list's own top to the background's bottom, and stays at zero if the
        // list begins below that.
        b.buySellListBox->SetHeight(std::max(0, bottom - b.buySellListBox->GetTop()));
        // The title, buy, sell and net columns share the list's width at every size, so that the
        // net column is never pushed past the window's edge.
        const int columns = static_cast<int>(b.buySellListBox->GetHeaders().size());
        const int width = b.buySellListBox->GetWidth();
        // Each width is the difference of two rounded edges, so the rounding never adds up: 203
        // pixels over four columns give edges 50, 101, 152 and 203, thus widths 50, 51, 51 and 51.
        // A list without headers skips the loop and its division.
        for (int column = 0; column < columns; ++column)
            b.buySellListBox->SetColumnWidth(column, width * (column + 1) / columns - width * column / columns);
    }
}

void AnalyseBrixRealtimeChartUI::ArrangeLowerPanels(VC_Control* sender)
{
    AnalyseRealtimeChartUI::ArrangeLowerPanels(sender);
    // In a narrow chart the day's boxes take a row of their own under the index boxes: the volume
    // bars then start below that row instead of under the boxes.
    if (VC_Control* volume = c.realTimeVolumePanel) {
        int rowBottom = 0;
        for (const VC_CheckBox* box : c.todayCheckBoxes) {
            if (box && box->IsVisible())
                rowBottom = std::max(rowBottom, box->GetTop() + box->GetHeight() + 2);
        }
        const int volumeBottom = volume->GetTop() + volume->GetHeight();
        // Only the top moves and the bottom stays: a volume panel from 300 to 400 with boxes
        // ending at 312 becomes one from 312 to 400. A row ending above the panel changes nothing,
        // and one reaching its bottom is ignored, so the height stays positive.
        if (rowBottom > volume->GetTop() && rowBottom < volumeBottom) {
            volume->SetTop(rowBottom);
            volume->SetHeight(volumeBottom - rowBottom);
        }
    }
    // In the full view the third panel and its buttons give way. lowerPanelIndex is not changed,
    // so the choice is still known when the view is left.
    if (IsDown(c.fullButton) && c.fullRealPanel) {
        ShowControl(b.minRatioPanel, false);
        for (VC_Button* button : b.volFuncButtons)
            ShowControl(button, false);
    }
}

VC_Button* AnalyseBrixRealtimeChartUI::ChosenLowerPanelButton() const
{
    // Index 2 exists only in this class; the other choices are answered by the base.
    if (lowerPanelIndex == 2 && b.ratioFuncButton)
        return b.ratioFuncButton;
    return AnalyseRealtimeChartUI::ChosenLowerPanelButton();
}

void AnalyseBrixRealtimeChartUI::SelectLowerPanel(VC_Control* button)
{
    // The null test matters when the layout has no ratio button: a null sender would otherwise
    // equal it and be dereferenced below.
    if (button && button == b.ratioFuncButton) {
        // The ratio button is not in the base's group, so the two groups have to release each
        // other by hand, here and in the other branch.
        SetRadio(c.funcButtons, nullptr);
        b.ratioFuncButton->SetDown(true);
        lowerPanelIndex = 2;
    } else {
        AnalyseRealtimeChartUI::SelectLowerPanel(button);
        // Only the two base panel buttons release the ratio button; another sender leaves it as it
        // is.
        if (b.ratioFuncButton && button && (button == c.funcButtons[0] || button == c.funcButtons[1]))
            b.ratioFuncButton->SetDown(false);
    }
    // Visibility is derived from lowerPanelIndex after both branches, so it agrees with the index
    // whichever of them set it.
    ShowControl(c.bigPanel, lowerPanelIndex == 0);
    ShowControl(c.netFundsPanel, lowerPanelIndex == 1);
    ShowControl(b.minRatioPanel, lowerPanelIndex == 2);
    for (VC_Button* each : b.volFuncButtons)
        ShowControl(each, lowerPanelIndex == 2);
    // Opening the third panel starts it on the cumulative chart.
    if (lowerPanelIndex == 2)
        SelectVolumeChart(b.volFuncButtons[0]);
}

void AnalyseBrixRealtimeChartUI::SelectVolumeChart(VC_Control* button)
{
    // The pressed button is the only record of the choice; DrawMinRatioPanel reads it at each
    // paint.
    SetRadio(b.volFuncButtons, button);
}

void AnalyseBrixRealtimeChartUI::SelectList(VC_Control* button)
{
    SetRadio(b.menuButtons, button);
    // A null button counts as the tick list, so a layout without menu buttons still shows the
    // ticks when OnShow passes its null entry.
    const bool ticks = !button || button == b.menuButtons[0];
    ShowControl(c.detailListBox, ticks);
    ShowControl(b.bigRatioPanel, !ticks);
    ShowControl(b.buySellListBox, !ticks);
}

void AnalyseBrixRealtimeChartUI::BuildScoutMarks()
{
    const MainFrameHost* frame = GetMainFrameHost();
    const WarningRecord* warnings = frame ? frame->FindLongShortWarning(pageFrame->GetCurrentSymbol()) : nullptr;
    // The leading colons reach the free function of the same name, which the member would
    // otherwise hide.
    scoutMarks = warnings ? ::BuildScoutMarks(*warnings) : std::vector<BrixSignalMark> {};
    ShowControl(b.scoutButton, !scoutMarks.empty());
    std::printf("%s: %s scout marks %zu\n", GetClassName().c_str(), pageFrame->GetCurrentSymbol().c_str(), scoutMarks.size());
    // Levels are computed from the minutes; if there are none yet, Update does it after the
    // rebuild that brings them.
    if (!minutePoints.empty())
        ComputeMarkLevels();
}

void AnalyseBrixRealtimeChartUI::BuildSoldierMarks()
{
    const MainFrameHost* frame = GetMainFrameHost();
    const std::string& code = pageFrame->GetCurrentSymbol();
    // The long and the short feed end in one list. The list is replaced whole, so levels set
    // earlier by ComputeMarkLevels go with it and have to be computed again below.
    soldierMarks = frame ? BuildEntryMarks(frame->FindSignalStock(MainFrameHost::SignalFeed::Infantry, code),
                               frame->FindSignalStock(MainFrameHost::SignalFeed::InfantryShort, code))
                         : std::vector<BrixSignalMark> {};
    ShowControl(b.soldierButton, !soldierMarks.empty());
    if (!minutePoints.empty())
        ComputeMarkLevels();
}

void AnalyseBrixRealtimeChartUI::BuildWolfMarks()
{
    const MainFrameHost* frame = GetMainFrameHost();
    const std::string& code = pageFrame->GetCurrentSymbol();
    // Same path as the soldier marks, from the turnover-KAMA pair of feeds.
    wolfMarks = frame ? BuildEntryMarks(frame->FindSignalStock(MainFrameHost::SignalFeed::TurnoverKama, code),
                            frame->FindSignalStock(MainFrameHost::SignalFeed::TurnoverKamaShort, code))
                      : std::vector<BrixSignalMark> {};
    ShowControl(b.wolfButton, !wolfMarks.empty());
    if (!minutePoints.empty())
        ComputeMarkLevels();
}

void AnalyseBrixRealtimeChartUI::ComputeMarkLevels()
{
    bool changed = false;
    for (std::vector<BrixSignalMark>* marks : { &soldierMarks, &wolfMarks }) {
        // The day before's signal, repeated by its feed until the day's first, stops nothing today.
        if (marks->empty() || !OnChartAxis(marks->back()))
            continue;
        // Only the latest mark of each list is given a level here; earlier marks keep what they
        // were built with.
        const float level = MarkStopLevel(minutePoints, marks->back(), quoteLevel);
        // A result of zero or less keeps the old level, and an unchanged one does not count as a
        // change, which spares the axis a needless recomputation.
        if (level > 0 && level != marks->back().level) {
            marks->back().level = level;
            changed = true;
        }
    }
    // A level beyond the day's prices (1.5 % under an early long signal) widens the axis, so that
    // its line and flag stand on the price chart rather than over the volume bars under it.
    if (changed)
        ComputeValueRange();
}

void AnalyseBrixRealtimeChartUI::WidenValueRange(float& highest, float& lowest) const
{
    AnalyseRealtimeChartUI::WidenValueRange(highest, lowest);
    for (const auto& [button, marks] : { std::pair { b.soldierButton, &soldierMarks }, std::pair { b.wolfButton, &wolfMarks } }) {
        // An overlay that is hidden or switched off must not stretch the axis, which is why the
        // button clicks recompute the range.
        if (!button || !button->IsVisible() || !button->IsDown())
            continue;
        for (const BrixSignalMark& mark : *marks) {
            // Marks without a level hold no price: taking a level of zero into the minimum would
            // pull the axis down to zero and flatten the price line.
            if (!ShowsStopLevel(mark))
                continue;
            highest = std::max(highest, mark.level);
            lowest = std::min(lowest, mark.level);
        }
    }
}

void AnalyseBrixRealtimeChartUI::LoadVolumeAverages()
{
    std::vector<std::string> texts;
    // An average day of another stock is not this one's.
    if (!HeldVolumeAverages(texts))
        return;
    volumeAverages = ParseVolumeAverages(texts);
    float largest = 0;
    float largestTotal = 0;
    for (const VolumeAverageEntry& entry : volumeAverages) {
        largest = std::max(largest, entry.average);
        largestTotal = std::max(largestTotal, entry.total);
    }
    // The clamp keeps the cast and the added one inside 32 bits, and the one keeps the axis above
    // zero for a day without volume. An average of 812.6 is cut to 812 and goes into RoundUpToFour
    // as 813.
    const auto axisOf = [](float value) {
        return RoundUpToFour(static_cast<int32_t>(std::clamp(value, 0.0f, 1.0e9f)) + 1);
    };
    avgVolumeAxisMax = axisOf(largest);
    avgCumVolumeAxisMax = axisOf(largestTotal);
    std::printf("%s: %s average day of %zu minutes\n", GetClassName().c_str(), pageFrame->GetCurrentSymbol().c_str(),
        volumeAverages.size());
    std::fflush(stdout);
    // The axes and legends depend on the averages, so a chart rebuild is asked for instead of
    // scaling here.
    rebuildPending = true;
}

void AnalyseBrixRealtimeChartUI::ScaleVolumeAxes(int32_t largestVolume)
{
    int32_t largestTotal = 0;
    float largestRatio = 0;
    const int count = PointCount();
    for (int i = 0; i < count; ++i) {
        const MinutePoint& point = PointAt(i);
        largestTotal = std::max(largestTotal, point.totalVolume);
        largestRatio = std::max(largestRatio, VolumeRatio(point, volumeAverages));
    }
    // Today's and the average day's lines share one scale, so the axis takes the larger of the two
    // and neither line is cut off.
    volumeAxisMax = std::max(RoundUpToFour(largestVolume), avgVolumeAxisMax);
    cumVolumeAxisMax = std::max(RoundUpToFour(largestTotal), avgCumVolumeAxisMax);
    // Largest ratios of 0.6 and 2.3 give axes of 2 and 3. The floor of 2 leaves room above the
    // 1.00 line on a day that stays below the average.
    ratioAxisMax = largestRatio < 1 ? 2.0f : std::ceil(largestRatio);
}

void AnalyseBrixRealtimeChartUI::RefreshDetailRows()
{
    AnalyseRealtimeChartUI::RefreshDetailRows();
    if (!b.buySellListBox)
        return;
    std::vector<std::string> items;
    if (!detailRows.empty()) {
        // The page frame's large-trade list may still hold the stock shown before.
        if (GameCenter* hub = CurrentHub(); hub && HeldFor(hub->largeTradingList, pageFrame->GetCurrentSymbol(), 1)) {
            // Only the list's last record is shown, the one DrawBigRatioPanel draws its bars from.
            RefPtr<GameCenter::LargeTradingData> last = hub->largeTradingList.At(static_cast<std::size_t>(hub->largeTradingList.Count() - 1));
            if (last) {
                for (const auto& [title, group] : { std::pair { kBigTitle, 0 }, std::pair { kMediumTitle, 1 } }) {
                    const auto g = static_cast<std::size_t>(group);
                    // Four cells make a row: title, buy, sell, net. DrawBuySellCell picks its
                    // colours by the cell number modulo four, so the order and the count must
                    // change together there. A buy of 120 and a sell of 150 give a net of -30.
                    items.push_back(GetString(title));
                    items.push_back(GetString(kCount, last->buy[g]));
                    items.push_back(GetString(kCount, last->sell[g]));
                    items.push_back(GetString(kCount, last->buy[g] - last->sell[g]));
                }
            }
        }
    }
    // Set even when nothing was collected, so figures of an earlier stock do not stay in the list.
    b.buySellListBox->SetItems(items);
}

void AnalyseBrixRealtimeChartUI::BuildInfoLine()
{
    AnalyseRealtimeChartUI::BuildInfoLine();
    // The volume legends are the cursor minute's and the average day's: a stock without large-trade
    // rows (none yet, or their reading refused) has them as well.
    if (minutePoints.empty() || volumeAverages.empty())
        return;
    // Without a cursor the live point is used if it has a time. Otherwise the index is clamped
    // into the list: cursor 400 over 266 minutes reads minute 265, and -1 without a live point
    // reads minute 0.
    const MinutePoint& p = cursorMinute < 0 && livePoint.seconds >= 0
        ? livePoint
        : minutePoints[static_cast<std::size_t>(std::clamp<int32_t>(cursorMinute, 0, static_cast<int32_t>(minutePoints.size()) - 1))];
    // A minute without its own entry (before 09:01) takes the last one.
    const VolumeAverageEntry* entry = AverageAt(volumeAverages, p.seconds);
    if (!entry)
        entry = &volumeAverages.back();
    const std::string volume = GetString(kVolumeWord);
    const std::string average = GetString(kAverageWord);
    const std::string total = GetString(kTotalWord);
    // The legends are written in the order the drawing fetches them: minute volume, cumulative
    // volume, ratio.
    TypesetTitle(volumeDocuments[0].get(),
        StringPrintf("<font color=\"#00b7fc\">%s:%d</font> ", volume.c_str(), p.volume)
            + StringPrintf("<font color=\"#f8c91c\">%s:%.01f", average.c_str(), static_cast<double>(entry->average)));
    TypesetTitle(volumeDocuments[1].get(),
        StringPrintf("<font color=\"#00b7fc\">%s%s:%d</font> ", total.c_str(), volume.c_str(), p.totalVolume)
            + StringPrintf("<font color=\"#f8c91c\">%s%s:%.01f</font>", total.c_str(), average.c_str(), static_cast<double>(entry->total)));
    TypesetTitle(volumeDocuments[2].get(),
        StringPrintf("<font color=\"#00b7fc\">%s:%.02f", GetString(kRatioWord).c_str(), static_cast<double>(VolumeRatio(p, volumeAverages))));
    // Raised only after all three are typeset, as this one flag releases them all to
    // DrawVolumeLegend.
    volumeTitlesReady = true;
}

void AnalyseBrixRealtimeChartUI::AppendInfoLevels(const MinutePoint& p, std::vector<std::string>& lines) const
{
    if (IsDown(c.cdpButton)) {
        const std::pair<const char*, float> levels[] = { { "<font color=\"#FF8080\">AH:&#xA0;%.02f ", cdpAH },
            { "<font color=\"#80FF80\">CDP:&#xA0;%.02f ", cdpCDP }, { "<font color=\"#C0C0C0\">AL:&#xA0;%.02f ", cdpAL } };
        for (const auto& [format, level] : levels) {
            // A level that is not positive is left out, as DrawCdpLevels leaves out its line.
            if (level > 0)
                lines.push_back(FormatTemplate(format, { static_cast<double>(level) }));
        }
        lines.emplace_back("<br>");
    }
    const auto emaItem = [&](const std::vector<EmaPoint>& line, const char* format) {
        // A time for which EmaAt finds no point adds no item, so the line holds no empty figure.
        if (const EmaPoint* at = EmaAt(line, p.seconds))
            lines.push_back(FormatTemplate(format, { static_cast<double>(at->value) }));
    };
    // Boxes 3 and 4 of the day's row stand for the 5- and 30-minute lines; reordering that array
    // would swap the figures.
    if (IsChecked(c.todayCheckBoxes[3]))
        emaItem(ema5Points, "<font color=\"#FF8E2B\">5EMA:&#xA0;%.02f ");
    if (IsChecked(c.todayCheckBoxes[4]))
        emaItem(ema30Points, "<font color=\"#FF8E2B\">30EMA:&#xA0;%.02f ");
}
