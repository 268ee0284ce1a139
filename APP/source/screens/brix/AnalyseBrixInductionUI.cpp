// The Brix induction tab's controls: binding, show, relayout, the right-hand column's two views
// (the strategy list with its three tabs and the small multi-period charts) and the marks it adds
// to the stock induction tab's main chart.
#include "screens/brix/AnalyseBrixInductionUI.h"

#include "screens/brix/BrixPanels.h"
#include "screens/brix/SmallChartCells.h"
#include "screens/induction/InductionPanels.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "shell/UserProfile.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A catalogue is a run of texts: the first id holds the count of strategies, then come a name and
// a code for each. The long one starts 20001 count, 20002 name, 20003 code; the 20 ids up to the
// short one leave room for nine whole pairs.
constexpr int kLongCatalogue = 20001;
constexpr int kShortCatalogue = 20021;
constexpr int kCompareFunction = 3;
// A wait shorter than a frame, given to the day K-line step and to the small charts' polls when
// they must start at once.
constexpr float kNextStep = 0.001f;

// Finds a control by its address. Slots the layout left unbound are skipped, so a null control
// gives -1 and is not taken for an unbound slot.
template <typename Control, std::size_t N>
int IndexIn(const std::array<Control*, N>& family, const VC_Control* control)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (family[i] && family[i] == control)
            return static_cast<int>(i);
    }
    return -1;
}

// A control the layout lacks is passed over, so the relayout code needs no test of its own for it.
void PlaceTop(VC_Control* control, int top)
{
    if (control)
        control->SetTop(top);
}

// A missing control counts as zero pixels high, which takes its share out of the sums in
// PlaceSmallCharts.
int HeightOf(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

} // namespace

AnalyseBrixInductionUI::AnalyseBrixInductionUI(std::unique_ptr<InductionHost> inductionHost)
    : AnalyseInductionUI(std::move(inductionHost))
{
    // The lower sub-chart starts on function 6, which DrawFunction draws as the KDJ panel.
    lowerFunction = 6;
    // One caption document a sub-chart function.
    while (static_cast<int>(funcCaptions.size()) < kBrixFunctionCount)
        funcCaptions.push_back(std::make_unique<HtmlDocument>());
}

// The host has a single owner, so the new tab gets a clone; without a host it gets none.
UI* AnalyseBrixInductionUI::CreateInstance() const
{
    return new AnalyseBrixInductionUI(host ? host->Clone() : nullptr);
}

// Binds the controls this tab adds and installs their handlers. The base goes first, because the
// filter buttons and the volume panel used below are not bound here.
void AnalyseBrixInductionUI::OnCreate(UICreateContext& context)
{
    AnalyseInductionUI::OnCreate(context);
    // The layout's switch 6 (the signal marks) takes the turning marks' place.
    ShiftSevenLayoutSwitches();

    // This button serves as the picture of the signal marks: DrawBarMarks stamps it over the
    // chart, down for a long signal and up for a short one.
    triggerButton = dynamic_cast<VC_Button*>(BindHidden("TriggerButton", true));
    for (std::size_t i = 0; i < filterButtons.size(); ++i)
        OnControlClick(filterButtons[i], [this](VC_Control* c) { OnFilterButtonClick(c); });
    for (std::size_t i = 0; i < logButtons.size(); ++i) {
        logButtons[i] = dynamic_cast<VC_Button*>(BindHidden("LogButton" + std::to_string(i), false));
        InstallHandlers(logButtons[i], [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* c, int, int, int) { OnLogButtonUp(c); };
        });
    }
    groupListBox = dynamic_cast<VC_Listbox*>(BindHidden("StrategyListBox", true));
    InstallHandlers(groupListBox, [this](ControlHandlers& h) {
        h.OnMouseDown = [this](VC_Control*, int, int, int) { OnStrategyListPick(); };
    });
    for (std::size_t i = 0; i < compareBoxes.size(); ++i) {
        compareBoxes[i] = dynamic_cast<VC_CheckBox*>(BindHidden("CheckBox" + std::to_string(i), true));
        OnControlClick(compareBoxes[i], [this](VC_Control* c) { OnCompareCheckBoxClick(c); });
    }
    InstallHandlers(volumePanel, [this](ControlHandlers& h) {
        h.OnPaint = [this](VC_Control* c) { DrawIndicatorPanels(c); };
    });
    multiChartPanel = BindHidden("MultiChartPanel", false);
    seperatePanel2 = BindHidden("SeperatePanel2", false);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSmallCharts); ++i) {
        const std::string n = std::to_string(i);
        selectMainButtons[i] = dynamic_cast<VC_Button*>(BindHidden("SelectMainButton" + n, false));
        OnControlClick(selectMainButtons[i], [this](VC_Control* c) { OnSelectMainButtonClick(c); });
        selectSubButtons[i] = dynamic_cast<VC_Button*>(BindHidden("SelectSubButton" + n, false));
        OnControlClick(selectSubButtons[i], [this](VC_Control* c) { OnSelectSubButtonClick(c); });
        mainPanels[i] = BindHidden("MainPanel" + n, false);
        // The handlers outlive the loop, so they capture the cell's number by value.
        const int chart = static_cast<int>(i);
        InstallHandlers(mainPanels[i], [this, chart](ControlHandlers& h) {
            h.OnPaint = [this, chart](VC_Control* c) { DrawSmallChart(c, chart); };
        });
        subPanels[i] = BindHidden("SubPanel" + n, false);
        InstallHandlers(subPanels[i], [this, chart](ControlHandlers& h) {
            h.OnPaint = [this, chart](VC_Control* c) { DrawSmallIndicatorCell(c, chart); };
        });
        multiScrollBars[i] = dynamic_cast<VC_Scrollbar*>(BindHidden("MultiScrollBar" + n, false));
        InstallHandlers(multiScrollBars[i], [this, chart](ControlHandlers& h) {
            // Scrolling changes which bars are in view, so the cell's range is worked out again.
            h.OnChange = [this, chart](VC_Control*) { ComputeSmallChartRange(chart); };
        });
        // The candles and the indicator of a cell share one scroll bar, which keeps both on the
        // same bars.
        AddWheelHandler(mainPanels[i], multiScrollBars[i]);
        AddWheelHandler(subPanels[i], multiScrollBars[i]);
    }
    // Both lists, series kinds and indicator modes, have the same handler; OnSmallChartListPick
    // tells them apart by address.
    for (std::size_t i = 0; i < listBoxes.size(); ++i) {
        listBoxes[i] = dynamic_cast<VC_Listbox*>(BindHidden("ListBox" + std::to_string(i), true));
        InstallHandlers(listBoxes[i], [this](ControlHandlers& h) {
            h.OnMouseDown = [this](VC_Control* c, int, int, int) { OnSmallChartListPick(c); };
        });
    }
    // These two labels are shared by the three small charts: they are handed to the cell drawers,
    // and the date label's height also sets the spacing in PlaceSmallCharts.
    mNumLabel = dynamic_cast<VC_Label*>(BindHidden("MNumLabel", true));
    mDateLabel = dynamic_cast<VC_Label*>(BindHidden("MDateLabel", true));
}

// Starts the tab afresh whenever it comes into view. It calls CustomUI's OnShow and not that of
// the stock induction tab, so whatever has to be reset on showing is reset here. Hiding is just
// noted.
void AnalyseBrixInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    NoteShown(shown);
    if (!shown)
        return;
    crosshairOn = false;
    pendingInfoBar = -1;
    // The tails are matched to the bars by index, so the two are emptied together; DrawBarMarks
    // would otherwise put old signals on new bars.
    ClearBars();
    tails.clear();
    ResetStages();
    topicsReady = false;
    viewPinned = false;
    // A stock opened on another tab meanwhile: its topics replace those of the one before.
    Subscriptions().ChangeSymbol(Symbol());
    // The captions are taken from the lists' own rows, so they name the series and the mode the
    // cell holds, including a choice made before the tab was hidden.
    for (int i = 0; i < kSmallCharts; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (selectMainButtons[k] && listBoxes[0])
            selectMainButtons[k]->SetCaption(ListRowText(listBoxes[0], panelSeriesType[k]));
        if (selectSubButtons[k] && listBoxes[1])
            selectSubButtons[k]->SetCaption(ListRowText(listBoxes[1], panelIndicatorMode[k]));
        panelPolls[k].Start(kNextStep);
    }
    // The six switches from characters 3 to 8 of the profile's text, a character it lacks read as
    // "0"; the signal marks' switch is not kept there and keeps its state.
    if (const UserProfile* profile = UserProfile::Current()) {
        std::string text = profile->JujiaSwitchs;
        text.resize(std::max<std::size_t>(text.size(), checkBoxes.size()), '0');
        // The loop starts at the first switch this tab owns; the padding above makes every index
        // up to the last check box readable.
        for (std::size_t i = kFirstBrixSwitch; i < checkBoxes.size(); ++i) {
            if (checkBoxes[i])
                checkBoxes[i]->SetChecked(text[i] == '1');
        }
    }
    // The sub-chart function chosen earlier is selected again, held within the buttons there are.
    SelectFuncButton(funcButtons[static_cast<std::size_t>(std::clamp(lowerFunction, 0, static_cast<int>(funcButtons.size()) - 1))]);
    // Showing the tab returns to the strategy view. The log tab is kept, but its click handler
    // runs again and so starts at that tab's first strategy.
    OnFilterButtonClick(filterButtons[0]);
    ApplyNoDataTexts();
}

// Drops what belongs to the old stock and starts loading again. Unlike OnShow it leaves the view,
// the log tab, the picked strategy and the switches as the trader set them.
void AnalyseBrixInductionUI::OnStockChanged()
{
    ClearBars();
    tails.clear();
    crosshairOn = false;
    ResetStages();
    viewPinned = false;
    topicsReady = false;
    // Both prices are the old stock's and would stand against the new one's bars.
    resistancePrice = 0;
    supportPrice = 0;
    if (itemScrollBar)
        itemScrollBar->SetPosition(0);
    for (SessionPoll& poll : panelPolls)
        poll.Start(kNextStep);
    // The new stock's topics replace the old one's (Update takes them).
    Subscriptions().ChangeSymbol(Symbol());
    ClearTexts();
    ApplyNoDataTexts();
}

// Puts loading back to its first step, with the day K-line alone armed. OnShow and OnStockChanged
// both use it, so a new piece of loading state should be reset here.
void AnalyseBrixInductionUI::ResetStages()
{
    // The whole chain is cleared before its first step is armed; the other way round the clearing
    // would disarm it.
    chain = {};
    chain.dayKLine = kNextStep;
    failedStep = nullptr;
    stages = {};
    // The retry pauses count as answered, so refusals met before do not slow the new requests.
    chainRetry.Answered();
    for (RetryPause& pace : panelRetry)
        pace.Answered();
    panelAwaitsToken = {};
}

// The order matters: the base places the background and volume panels, the multi-chart panel is
// stretched down to the background's bottom, and only then can the cells be cut from its height.
// The view is applied last.
void AnalyseBrixInductionUI::OnResize(int width, int height)
{
    AnalyseInductionUI::OnResize(width, height);
    const int bgBottom = bgPanel ? bgPanel->GetTop() + bgPanel->GetHeight() : 0;
    if (multiChartPanel)
        multiChartPanel->SetHeight(std::max(0, bgBottom - multiChartPanel->GetTop()));
    if (volumePanel) {
        // The comparison boxes start at the volume panel's middle: with its top at 400 and a
        // height of 200 they go to 500.
        for (VC_CheckBox* box : compareBoxes)
            PlaceTop(box, volumePanel->GetTop() + volumePanel->GetHeight() / 2);
    }
    PlaceSmallCharts();
    ApplyListView();
}

// Cuts the multi-chart panel into equal bands, one a chart, and stacks in each the candles, the
// indicator and the scroll bar. With a band of 200, a date row of 16, a gap of 4 and a scroll bar
// of 10, s is 200 - 2 * 30 = 140, so the candles get 84 and the indicator 56. From the band's top
// the candles take 4 to 88, the indicator 124 to 180 and the scroll bar 185 to 195.
void AnalyseBrixInductionUI::PlaceSmallCharts()
{
    if (!multiChartPanel)
        return;
    const int third = multiChartPanel->GetHeight() / kSmallCharts;
    const int dateHeight = HeightOf(mDateLabel);
    const int gap = HeightOf(seperatePanel2);
    for (int i = 0; i < kSmallCharts; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int scroll = HeightOf(multiScrollBars[k]);
        const int s = std::max(0, third - 2 * (dateHeight + gap + scroll));
        const int top = multiChartPanel->GetTop() + i * third;
        PlaceTop(selectMainButtons[k], top);
        if (mainPanels[k]) {
            mainPanels[k]->SetTop(top + gap);
            // At least one pixel remains when the band is too low for its fixed parts and s is 0.
            mainPanels[k]->SetHeight(std::max(1, 3 * s / 5));
        }
        // Two date heights are left free between the candles and the indicator's button. Without a
        // candle panel the button falls back to the band's top.
        const int subTop = mainPanels[k] ? mainPanels[k]->GetTop() + mainPanels[k]->GetHeight() + 2 * dateHeight : top;
        PlaceTop(selectSubButtons[k], subTop);
        if (subPanels[k]) {
            subPanels[k]->SetTop(subTop + gap);
            subPanels[k]->SetHeight(std::max(1, 2 * s / 5));
        }
        if (multiScrollBars[k] && subPanels[k])
            multiScrollBars[k]->SetTop(subPanels[k]->GetTop() + subPanels[k]->GetHeight() + scroll / 2);
        // No step of zoom, but the bar width is derived again from the panel's present width, and
        // the range with it.
        ZoomSmallChart(i, 0);
    }
}

void AnalyseBrixInductionUI::ApplyListView()
{
    // A relayout keeps the strategy the trader picked on the tab shown (the tab's own click starts
    // at its first strategy).
    const int pickedTab = logTab;
    // Read before the click below, which fills the list again and puts its row back to 0.
    const int pickedRow = groupListBox ? groupListBox->GetRowIndex() : -1;
    // Replaying the click sets the visibility of both views' controls again after the relayout.
    OnFilterButtonClick(filterButtons[static_cast<std::size_t>(std::clamp(filterView, 0, 1))]);
    // Tab 0 has no strategies, and row 0 is what the replayed click has already picked, so there
    // is something to restore only from row 1 on, and only while the refilled list still has that
    // row.
    if (filterView == 0 && logTab == pickedTab && logTab != 0 && groupListBox && pickedRow > 0
        && pickedRow < static_cast<int>(strategyChoices.size()) && groupListBox->GetRowIndex() != pickedRow) {
        groupListBox->SetRowIndex(pickedRow);
        // The pick is run by hand, so that the caption, the code and the rows follow the restored
        // row.
        OnStrategyListPick();
    }
}

// Switches the right-hand column between the strategy view (0) and the small charts (1). The
// controls of both are hidden first and those of the chosen view shown after, so nothing of the
// other view lingers whichever was up before. A button beyond these two is ignored.
void AnalyseBrixInductionUI::OnFilterButtonClick(VC_Control* button)
{
    const int chosen = IndexIn(filterButtons, button);
    if (chosen < 0 || chosen > 1)
        return;
    for (VC_Button* each : filterButtons) {
        if (each)
            each->SetDown(each == button);
    }
    filterView = chosen;
    for (VC_Control* control : { static_cast<VC_Control*>(strategyButton), static_cast<VC_Control*>(openButton),
             static_cast<VC_Control*>(groupListBox), itemListPanel, multiChartPanel,
             static_cast<VC_Control*>(itemScrollBar), static_cast<VC_Control*>(listBoxes[0]),
             static_cast<VC_Control*>(listBoxes[1]) })
        ShowControl(control, false);
    for (VC_Button* log : logButtons)
        ShowControl(log, false);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kSmallCharts); ++k) {
        // The cells' controls are shown or hidden one by one, apart from the multi-chart panel.
        for (VC_Control* control : { static_cast<VC_Control*>(selectMainButtons[k]), static_cast<VC_Control*>(selectSubButtons[k]),
                 mainPanels[k], subPanels[k], static_cast<VC_Control*>(multiScrollBars[k]) })
            ShowControl(control, chosen == 1);
    }
    ShowControl(noneLabel, false);
    if (chosen == 1) {
        ShowControl(multiChartPanel, true);
        return;
    }
    for (VC_Button* log : logButtons)
        ShowControl(log, true);
    ShowControl(itemListPanel, true);
    ShowControl(itemScrollBar, true);
    // The log tab's own handler finishes the strategy view: it decides whether the picker shows
    // and refreshes the rows.
    OnLogButtonUp(logButtons[static_cast<std::size_t>(std::clamp(logTab, 0, 2))]);
}

// Tab 0 lists without a strategy; tabs 1 and 2 load the long and the short catalogue and pick its
// first entry. Any call, also one that replays the current tab, therefore loses the row picked
// before, which is why ApplyListView saves it.
void AnalyseBrixInductionUI::OnLogButtonUp(VC_Control* button)
{
    const int chosen = IndexIn(logButtons, button);
    if (chosen < 0)
        return;
    for (VC_Button* each : logButtons) {
        if (each)
            each->SetDown(each == button);
    }
    logTab = chosen;
    if (chosen == 0) {
        ShowStrategyPicker(false);
        // Code 0 stands for no choice of strategy, as against -1, which OnStrategyListPick sets
        // when there is nothing to pick.
        strategyCode = 0;
        RefreshDisplayRows();
        return;
    }
    ShowStrategyPicker(true);
    LoadStrategyChoices(chosen == 1 ? kLongCatalogue : kShortCatalogue);
    if (groupListBox) {
        std::vector<std::string> names;
        for (const StrategyChoice& choice : strategyChoices)
            names.push_back(choice.name);
        groupListBox->SetItems(names);
        // The list is made as high as its rows, so it opens without scrolling: 5 names of 20
        // pixels give 100. An empty catalogue gives height 0 and row -1.
        groupListBox->SetHeight(static_cast<int>(names.size()) * groupListBox->GetItemHeight());
        groupListBox->SetRowIndex(names.empty() ? -1 : 0);
    }
    OnStrategyListPick();
}

// Reads a catalogue from the text table, with countText the id of its count; the previous choices
// are dropped first.
void AnalyseBrixInductionUI::LoadStrategyChoices(int countText)
{
    strategyChoices.clear();
    // A missing count or a catalogue without rows gives an empty list; a count beyond the table's
    // rows stops at the first name the table lacks.
    const int count = std::clamp(std::atoi(GetString(countText).c_str()), 0, 100);
    // Entry k has its name at countText + 1 + 2k and its code right after. For the short catalogue
    // entry 0 is 20022 and 20023, entry 1 is 20024 and 20025.
    for (int k = 0; k < count; ++k) {
        StrategyChoice choice;
        choice.name = GetString(countText + 1 + 2 * k);
        choice.code = GetString(countText + 2 + 2 * k);
        if (choice.name.empty())
            break;
        strategyChoices.push_back(std::move(choice));
    }
}

// Takes over the list's current row. It is the list's mouse handler but is also called from code
// after a row is set, so it reads the row from the list and expects strategyChoices to be in the
// same order as the list's items.
void AnalyseBrixInductionUI::OnStrategyListPick()
{
    const int row = groupListBox ? groupListBox->GetRowIndex() : -1;
    if (row >= 0 && row < static_cast<int>(strategyChoices.size())) {
        const StrategyChoice& choice = strategyChoices[static_cast<std::size_t>(row)];
        if (strategyButton)
            strategyButton->SetCaption(choice.name);
        // A code text that does not begin with a number becomes 0, the same value tab 0 uses.
        strategyCode = std::atoi(choice.code.c_str());
    } else {
        // An empty catalogue picks nothing: the list stays empty under an empty caption.
        if (strategyButton)
            strategyButton->SetCaption("");
        strategyCode = -1;
    }
    // A pick closes the list and releases the button that opens it.
    ShowControl(groupListBox, false);
    if (openButton)
        openButton->SetDown(false);
    RefreshDisplayRows();
}

// Makes the boxes act as radio buttons: the clicked one ends up checked even if it was checked
// already, so a click cannot leave them all clear. DrawFunction reads the choice when it draws
// function 3.
void AnalyseBrixInductionUI::OnCompareCheckBoxClick(VC_Control* box)
{
    for (VC_CheckBox* each : compareBoxes) {
        if (each)
            each->SetChecked(each == box);
    }
    ShowLatestInfo();
}

// One list of series kinds serves the three charts, and editedPanel remembers whose choice it
// takes. A second click on the same button closes the open list; a click on another chart's button
// keeps it open and turns it to that chart.
void AnalyseBrixInductionUI::OnSelectMainButtonClick(VC_Control* button)
{
    const int chart = IndexIn(selectMainButtons, button);
    if (chart < 0 || !listBoxes[0])
        return;
    // Compared before editedPanel is overwritten, or the second click could not be told from the
    // first.
    const bool changed = chart != editedPanel;
    editedPanel = chart;
    if (!listBoxes[0]->IsVisible()) {
        listBoxes[0]->SetTop(button->GetTop() + button->GetHeight());
        ShowControl(listBoxes[0], true);
    } else if (!changed) {
        ShowControl(listBoxes[0], false);
    }
}

// Works as OnSelectMainButtonClick does, for the indicator modes. It keeps its own
// editedModePanel, because both lists can be open at once for different charts.
void AnalyseBrixInductionUI::OnSelectSubButtonClick(VC_Control* button)
{
    const int chart = IndexIn(selectSubButtons, button);
    if (chart < 0 || !listBoxes[1])
        return;
    const bool changed = chart != editedModePanel;
    editedModePanel = chart;
    if (!listBoxes[1]->IsVisible()) {
        listBoxes[1]->SetTop(button->GetTop() + button->GetHeight());
        ShowControl(listBoxes[1], true);
    } else if (!changed) {
        ShowControl(listBoxes[1], false);
    }
}

// Applies a row to the chart whose button opened the list. A row out of range changes nothing, but
// the list still closes.
void AnalyseBrixInductionUI::OnSmallChartListPick(VC_Control* list)
{
    auto* box = dynamic_cast<VC_Listbox*>(list);
    if (!box)
        return;
    const int row = box->GetRowIndex();
    if (box == listBoxes[0] && row >= 0 && row < kSeriesKinds) {
        const std::size_t k = static_cast<std::size_t>(editedPanel);
        panelSeriesType[k] = row;
        if (selectMainButtons[k])
            selectMainButtons[k]->SetCaption(ListRowText(box, row));
        // Another series kind needs other bars, so the cell's poll starts at once. A new indicator
        // mode below is drawn from the series the cell already has and starts no poll.
        panelPolls[k].Start(kNextStep);
    } else if (box == listBoxes[1] && row >= 0 && row < 5) {
        const std::size_t k = static_cast<std::size_t>(editedModePanel);
        panelIndicatorMode[k] = row;
        if (selectSubButtons[k])
            selectSubButtons[k]->SetCaption(ListRowText(box, row));
    }
    ShowControl(box, false);
    RefreshPanelSeries();
}

// Shows fewer bars for positive steps and more for negative ones, holding the right edge still.
// With 200 bars, position 120 and 60 visible, 20 bars lie to the right; 10 steps leave 50 visible
// at position 200 - 50 - 20 = 130, so bar 179 stays the last one shown. With no series or no
// scroll bar the zoom is left as it was.
void AnalyseBrixInductionUI::ZoomSmallChart(int chart, int steps)
{
    const std::size_t k = static_cast<std::size_t>(chart);
    const std::vector<KBarRecord>& series = panelSeries[static_cast<std::size_t>(panelSeriesType[k])];
    VC_Scrollbar* bar = multiScrollBars[k];
    if (series.empty() || !bar)
        return;
    const int count = static_cast<int>(series.size());
    // The bars hidden on the right, taken while the old position and the old count still belong
    // together.
    const int right = count - bar->GetPosition() - panelVisibleCount[k];
    int n = panelVisibleCount[k] - steps;
    // A window wider than the series is cut to it (60 over 45 bars becomes 45); otherwise ten bars
    // is the closest zoom.
    n = n > count ? count : std::max(n, 10);
    panelVisibleCount[k] = n;
    if (mainPanels[k])
        panelBarWidth[k] = static_cast<float>(mainPanels[k]->GetWidth()) / static_cast<float>(n);
    // With a series of fewer than ten bars n can be the larger, so the scroll range is floored at
    // 0.
    const int maximum = std::max(0, count - n);
    bar->SetMin(0);
    bar->SetMax(maximum);
    // Zooming out near the oldest bars would ask for a position below 0; the clamp lets the right
    // edge move there instead.
    bar->SetPosition(std::clamp(count - n - right, 0, maximum));
    ComputeSmallChartRange(chart);
}

void AnalyseBrixInductionUI::OnWheel(VC_Control* region, int x, int y, float steps)
{
    for (int i = 0; i < kSmallCharts; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // A cell's panel may be unbound and so null, hence the test of region first: a null region
        // must not match it.
        if (region && (region == mainPanels[k] || region == subPanels[k])) {
            // The fraction of a step is cut off, so less than one whole step leaves the count
            // unchanged.
            ZoomSmallChart(i, static_cast<int>(steps));
            return;
        }
    }
    AnalyseInductionUI::OnWheel(region, x, y, steps);
}

// The counterpart of the reading in OnShow: both begin at kFirstBrixSwitch and have to change
// together.
std::string AnalyseBrixInductionUI::SwitchTextToStore(const std::string& stored) const
{
    return SwitchTextKeeping(stored, kFirstBrixSwitch);
}

void AnalyseBrixInductionUI::DrawAverageDropMarks(VC_Control* control, const ChartWindow& window)
{
    StampAverageDropMarks(control, window);
}

// Draws the long and short signal marks over the main chart's visible bars, when the signal switch
// is on and the layout has the button that pictures them.
void AnalyseBrixInductionUI::DrawBarMarks(VC_Control* control, const ChartWindow& window,
    const std::function<float(float)>& priceY)
{
    if (!triggerButton || !IsSwitchOn(kSignalSwitch))
        return;
    const int height = triggerButton->GetHeight();
    // A mark stays inside the price area (under the information line, over the date row): a long
    // one one mark under its bar's low, a short one a mark over its high, moved in at the edges.
    const int areaTop = static_cast<int>(priceY(ranges.priceMax));
    const int areaBottom = static_cast<int>(priceY(ranges.priceMin));
    // With a mark 10 high, a low at y 200 puts the long mark's top at 210 and a high at y 100 puts
    // the short one's at 80. If the area is lower than a mark, the outer max decides and the mark
    // keeps to the top edge.
    const auto inside = [&](int top) { return std::max(areaTop, std::min(top, areaBottom - height)); };
    for (int i = 0; i < visibleBars; ++i) {
        if (!window.TakesPart(i, bars.size()))
            continue;
        const std::size_t index = static_cast<std::size_t>(window.first + i);
        // There can be fewer tails than bars; a bar without one gets no mark.
        if (index >= tails.size())
            continue;
        // Half the button's width is taken off, so the mark is centred on its bar.
        const int left = control->GetLeft() + static_cast<int>(window.Centre(i)) - triggerButton->GetWidth() / 2;
        if (tails[index].longSignalMark) {
            // The one button is shared by both kinds of mark, so its state is set before each
            // stamp. A bar with both signals gets both marks.
            triggerButton->SetDown(true);
            Painter().Stamp(*triggerButton, left, inside(static_cast<int>(priceY(bars[index].low)) + height), nullptr, nullptr);
        }
        if (tails[index].shortSignalMark) {
            triggerButton->SetDown(false);
            Painter().Stamp(*triggerButton, left, inside(static_cast<int>(priceY(bars[index].high)) - 2 * height), nullptr, nullptr);
        }
    }
}

void AnalyseBrixInductionUI::DrawIndicatorPanels(VC_Control* panel)
{
    DrawSubPanels(panel);
}

// Draws one sub-chart function into a strip of the panel. The numbers are the selectors that
// lowerFunction holds and GetFunctionTitle takes, so a renumbering has to reach those too. 0, like
// any number without a case, draws the volume.
void AnalyseBrixInductionUI::DrawFunction(int function, VC_Control* panel, int top, float height)
{
    // Some of the drawers get the height cut to whole pixels, 80.6 as 80; the others take it as it
    // comes.
    const float whole = std::trunc(height);
    switch (function) {
    case 1: brix::DrawWeightedChangePanel(PanelArea(panel, top, whole), tails, tailRanges.weightedChange); break;
    case 2: brix::DrawTailColumnsPanel(PanelArea(panel, top, whole), tails, &BrixTail::atrBandPosition, tailRanges.atrBand); break;
    case 3: {
        // The first comparison value checked picks the series; none checked draws an empty range.
        float BrixTail::*fields[] = { &BrixTail::compare129Value4, &BrixTail::compare129Value5, &BrixTail::compare129Value6 };
        // Fields, ranges and check boxes go by the same index, so a series is scaled by its own
        // range.
        const ValueRange<float>* rangesOf[] = { &tailRanges.compareValue4, &tailRanges.compareValue5, &tailRanges.compareValue6 };
        float BrixTail::*field = &BrixTail::compare129Value4;
        ValueRange<float> range { 0, 0 };
        for (std::size_t k = 0; k < compareBoxes.size(); ++k) {
            if (compareBoxes[k] && compareBoxes[k]->IsChecked()) {
                field = fields[k];
                range = *rangesOf[k];
                // Leaves the loop over the boxes, not the switch; the drawing follows.
                break;
            }
        }
        brix::DrawTailColumnsPanel(PanelArea(panel, top, height), tails, field, range);
        break;
    }
    case 4: brix::DrawCompareLinePanel(PanelArea(panel, top, whole), tails, tailRanges.compareData); break;
    case 5: brix::DrawIndicatorValuePanel(PanelArea(panel, top, whole), tails, tailRanges.indicatorValue); break;
    case 6: brix::DrawKdjPanel(PanelArea(panel, top, height)); break;
    case 7: DrawMacdPanel(panel, top, height); break;
    case 8: DrawRsiPanel(panel, top, height); break;
    case 9: DrawDmiPanel(panel, top, height); break;
    case 10: DrawForeignPanel(panel, top, height); break;
    case 11: DrawInvestmentPanel(panel, top, height); break;
    case 12: DrawDealerPanel(panel, top, height); break;
    case 13: DrawBiasPanel(panel, top, height); break;
    case 14: DrawTrendPanel(panel, top, height); break;
    default: DrawVolumePanel(panel, top, height); break;
    }
}

// Gathers what a cell's drawer needs: the series, the window of bars and the panel's rectangle.
// The panel must not be null; both callers test it first.
induction::SubPanelArea AnalyseBrixInductionUI::CellArea(VC_Control* panel, int chart)
{
    const std::size_t k = static_cast<std::size_t>(chart);
    // Cells set to the same series kind read the same bars, while the scroll position, the zoom
    // and the bar width are the cell's own.
    std::vector<KBarRecord>& series = panelSeries[static_cast<std::size_t>(panelSeriesType[k])];
    ChartWindow window;
    window.first = multiScrollBars[k] ? multiScrollBars[k]->GetPosition() : 0;
    // The window ends with the series: with 40 bars, position 10 and a zoom of 60, the 30 that
    // remain are drawn.
    window.visibleBars = std::min(panelVisibleCount[k], static_cast<int>(series.size()) - window.first);
    window.barWidth = panelBarWidth[k];
    window.chartWidth = static_cast<float>(panel->GetWidth());
    induction::SubPanelArea area { Painter(), BarSpan(series), window };
    area.numLabel = mNumLabel;
    area.left = static_cast<float>(panel->GetLeft());
    area.width = static_cast<float>(panel->GetWidth());
    area.top = static_cast<float>(panel->GetTop());
    area.height = static_cast<float>(panel->GetHeight());
    area.cell = true;
    return area;
}

void AnalyseBrixInductionUI::DrawSmallChart(VC_Control* panel, int chart)
{
    // A cell whose series has not come yet stays empty (its drawer draws nothing).
    const std::size_t k = static_cast<std::size_t>(chart);
    if (!panel)
        return;
    brix::DrawCellCandles(CellArea(panel, chart), panelPriceRange[k], mDateLabel);
}

void AnalyseBrixInductionUI::DrawSmallIndicatorCell(VC_Control* panel, int chart)
{
    const std::size_t k = static_cast<std::size_t>(chart);
    if (!panel)
        return;
    // The list's row is used directly as the SmallChartKind, so the rows of the mode list must
    // stay in the order of that enum.
    brix::DrawIndicatorCell(CellArea(panel, chart), static_cast<SmallChartKind>(panelIndicatorMode[k]), panelIndicatorRange[k]);
}

const std::string& AnalyseBrixInductionUI::GetFunctionTitle(int selector) const
{
    // The result is a reference, so the empty title for a selector out of range has to outlive the
    // call.
    static const std::string none;
    if (selector < 0 || selector >= kBrixFunctionCount)
        return none;
    return functionTitles[static_cast<std::size_t>(selector)];
}

// Takes the part of the text before its first comma, so "Name,12" gives "Name"; a text without
// pieces gives an empty name.
std::string AnalyseBrixInductionUI::StrategyName(int textId)
{
    const TextSplitter pieces(GetString(textId), ',');
    return pieces.Count() > 0 ? *pieces.Piece(0) : std::string();
}
