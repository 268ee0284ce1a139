// The shareholding tab: binding, the request stages, the replies, the rows and the window of weeks,
// the crosshair's week and hints, the class buttons and pages, the holder and pledge lists, the layout.
#include "screens/holders/AnalyseShareholderUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/chips/ChipsTabSupport.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/ControlGeometry.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"

#include <algorithm>
#include <cstdio>

namespace {

// Shorter than a frame, so the countdown runs out the next time Update reaches it. It cannot be 0,
// which stands for a stage that is not armed.
constexpr float kNextFrame = 0.001f;
constexpr float kPledgeDelay = 0.01f;
constexpr int kRequestCount = 999;
constexpr int kWaitingText = 87;
constexpr int kNoDataText = 88;
constexpr int kNewHolderText = 1808;
constexpr int kNewPledgeText = 1906;
constexpr int kNoPledgeNames = 1768;
constexpr int kNoNames = 8107;
constexpr int kLotsText = 10;
constexpr int kPercentText = 9;
constexpr int kCountText = 16;
constexpr int kPledgeMonthHeader = 1936;
// Two characters, a backslash and an n, and not a line feed. It parts the lines of the cell texts
// that go to DrawTwoLineCell.
const char kLineBreak[] = "\\n";

// Guards both ends of a stage: RunStage asks for a list only when this fails, and the builders use
// one only when it holds.
template <typename T>
bool ShownStock(LockedRecordList<T>& list, const std::string& symbol)
{
    return HeldFor(list, symbol, 1);
}

} // namespace

AnalyseShareholderUI::AnalyseShareholderUI(StockPageHost& frame)
    : pageFrame(&frame)
{
}

AnalyseShareholderUI::~AnalyseShareholderUI() = default;

// Binds the controls by name, numbered ones as TitleLabel0, TitleLabel1 and so on, then wires
// their handlers. The other methods mostly test a control before using it, so one the layout lacks
// leaves its part of the page out.
void AnalyseShareholderUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    funcPanel = BindControl(*this, "FuncPanel");
    for (size_t i = 0; i < 3; ++i) {
        titleLabels[i] = BindControl(*this, "TitleLabel" + std::to_string(i));
        if (i < 2)
            linePanels[i] = BindControl(*this, "LinePanel" + std::to_string(i));
    }
    for (size_t j = 0; j < kHolderClasses; ++j) {
        majorButtons[j] = BindControl(*this, "MajorButton" + std::to_string(j));
        minorButtons[j] = BindControl(*this, "MinorButton" + std::to_string(j));
        // The handlers hand on the clicked control itself; the On...Button methods find its class
        // by looking it up in the array.
        OnControlClick(majorButtons[j], [this](VC_Control* button) { OnMajorButton(button); });
        OnControlClick(minorButtons[j], [this](VC_Control* button) { OnMinorButton(button); });
    }
    numLabel = BindControlAs<VC_Label>(*this, "NumLabel");
    dateLabel = BindControlAs<VC_Label>(*this, "DateLabel");
    xPanel = BindControl(*this, "XPanel");
    xLabel = BindControlAs<VC_Label>(*this, "XLabel");
    noDataLabel = BindControlAs<VC_Label>(*this, "NoDataLabel");
    lNumLabel = BindControlAs<VC_Label>(*this, "LNumLabel");
    rNumLabel = BindControlAs<VC_Label>(*this, "RNumLabel");
    for (size_t i = 0; i < 3; ++i) {
        chartBasePanels[i] = BindControl(*this, "ChartBasePanel" + std::to_string(i));
        pieceBasePanels[i] = BindControl(*this, "PieceBasePanel" + std::to_string(i));
        rightBasePanels[i] = BindControl(*this, "RightBasePanel" + std::to_string(i));
        descriptions[i] = BindControlAs<VC_HTMLViewer>(*this, "Description" + std::to_string(i));
        pageButtons[i] = BindControl(*this, "PageButton" + std::to_string(i));
        OnControlClick(pageButtons[i], [this](VC_Control* button) { SelectPage(button); });
    }
    static const char* const kChartNames[kCharts] = { "RatioPanel", "DistributionPanel", "InnerPanel", "PiecePanel",
        "HolderPanel" };
    for (int c = 0; c < kCharts; ++c) {
        charts[static_cast<size_t>(c)] = BindControl(*this, kChartNames[c]);
        // All charts share the pointer handlers, so the crosshair's week is common to them. Only
        // painting needs to know which chart it is, and c is captured by value because the loop
        // moves on.
        InstallHandlers(charts[static_cast<size_t>(c)], [this, c](ControlHandlers& h) {
            h.OnMouseMove = [this](VC_Control* panel, int x, int) { OnChartMouseMove(panel, x); };
            h.OnDoubleClick = [this](VC_Control* panel, int, int x, int) { OnChartDoubleClick(panel, x); };
            h.OnPaint = [this, c](VC_Control* panel) { DrawChart(c, panel); };
        });
    }
    top10Viewer = BindControlAs<VC_HTMLViewer>(*this, "Top10Viewer");
    for (size_t i = 0; i < 5; ++i) {
        htmlViewers[i] = BindControlAs<VC_HTMLViewer>(*this, "HTMLViewer" + std::to_string(i));
        hintViewers[i] = BindControlAs<VC_HTMLViewer>(*this, "HintViewer" + std::to_string(i));
        itemLabels[i] = BindControlAs<VC_Label>(*this, "ItemLabel" + std::to_string(i));
    }
    distribListBox = BindControlAs<VC_Listbox>(*this, "DistribListBox");
    listPanel = BindControl(*this, "ListPanel");
    listLinePanel = BindControl(*this, "ListLinePanel");
    listTitle = BindControlAs<VC_Listbox>(*this, "ListTitle");
    nameViewer = BindControlAs<VC_HTMLViewer>(*this, "NameViewer");
    scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    supervisorListBox = BindControlAs<VC_Listbox>(*this, "SupervisorListBox");
    supervisorViewer = BindControlAs<VC_HTMLViewer>(*this, "SupervisorViewer");
    supervisorTitleViewer = BindControlAs<VC_HTMLViewer>(*this, "SupervisorTitleViewer");

    // These stay hidden as controls of their own. Two of them serve as layout tools: nameViewer
    // for LayOutName and supervisorTitleViewer for WrapToWidth.
    for (VC_Control* stamp : { static_cast<VC_Control*>(numLabel), static_cast<VC_Control*>(dateLabel), xPanel,
             static_cast<VC_Control*>(xLabel), static_cast<VC_Control*>(noDataLabel), static_cast<VC_Control*>(lNumLabel),
             static_cast<VC_Control*>(rNumLabel), listLinePanel, static_cast<VC_Control*>(nameViewer),
             static_cast<VC_Control*>(supervisorTitleViewer) })
        ShowControl(stamp, false);
    for (VC_HTMLViewer* hint : hintViewers)
        ShowControl(hint, false);
    for (VC_Label* item : itemLabels)
        ShowControl(item, false);

    // Replaces the header drawing of a list. The list pointer is captured by value, since the
    // handler outlives this function.
    const auto twoLineHeader = [this](VC_Listbox* list) {
        InstallHandlers(list, [this, list](ControlHandlers& h) {
            h.OnDrawHeader = [this, list](VC_Control*, int column, const Rect* cell, const char*) {
                const auto& headers = list->GetHeaders();
                // The column is tested against the headers held at that moment, as
                // BuildSupervisorList replaces them later.
                if (cell && column >= 0 && column < static_cast<int>(headers.size()))
                    DrawTwoLineCell(*list, headers[static_cast<size_t>(column)], *cell, false);
            };
        });
    };
    twoLineHeader(distribListBox);
    twoLineHeader(supervisorListBox);
    InstallHandlers(distribListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int item, const Rect& rect) { DrawWeeklyCell(item, rect); };
    });
    InstallHandlers(listTitle, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int item, const Rect& rect) {
            if (item >= 0 && item < static_cast<int>(listTitle->CellCount()))
                DrawTwoLineCell(*listTitle, listTitle->CellText(static_cast<size_t>(item)), rect, false);
        };
    });
    InstallHandlers(supervisorListBox, [this](ControlHandlers& h) {
        h.OnDrawItem = [this](VC_Control*, int item, const Rect& rect) {
            // The pledge list has five cells a row; the last of them, made of column7 and column8,
            // is drawn with the flag set.
            if (item >= 0 && item < static_cast<int>(supervisorListBox->CellCount()))
                DrawTwoLineCell(*supervisorListBox, supervisorListBox->CellText(static_cast<size_t>(item)), rect, item % 5 == 4);
        };
    });
    InstallHandlers(listPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawHolderList(panel); }; });
    // Scrolling changes which weeks are in the window, and the axes are scaled to those weeks.
    InstallHandlers(scrollBar, [this](ControlHandlers& h) { h.OnChange = [this](VC_Control*) { ScaleChartAxes(); }; });

    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (distribListBox)
        AddWheelScroll(distribListBox, distribListBox);
    if (supervisorListBox)
        AddWheelScroll(supervisorListBox, supervisorListBox);
}

// Stops whatever stage was waiting, so that two runs of the chain do not overlap, and begins at
// the week bars. Going through again costs little: a stage whose list is already held for the
// stock moves on without asking.
void AnalyseShareholderUI::RestartChain()
{
    countdowns.fill(0);
    countdowns[WeekBars] = kNextFrame;
}

void AnalyseShareholderUI::ShowWaitingText()
{
    if (noDataLabel)
        noDataLabel->SetCaption(GetString(pageFrame->GetCurrentSymbol().empty() ? kNoDataText : kWaitingText));
}

void AnalyseShareholderUI::ResetForShow()
{
    // SetWindow can only narrow this. After a stock with 30 weeks it would stay at 30 for one with
    // 200 if it were not put back here.
    visibleColumns = kFullWindow;
    crosshairShown = false;
    pendingHintRow = -1;
    cursorColumn = -1;
    // Ends the run of refusals, so the first refusal after this counts as fresh and is told again.
    refusalPause.Answered();
    // Nothing of what was built stays: shown again, or on another stock, every page is rebuilt from
    // the lists of the stock shown now (at once where the hub holds them), never showing the weeks,
    // holders or pledges of the stock before under the new one while its replies are awaited.
    rows.clear();
    if (distribListBox)
        distribListBox->SetItems({});
    for (VC_HTMLViewer* description : descriptions)
        ClearHtmlViewer(description);
    ClearHolderItems();
    ClearHtmlViewer(top10Viewer);
    if (supervisorListBox)
        supervisorListBox->SetItems({});
    ClearHtmlViewer(supervisorViewer);
    RestartChain();
}

// The reset has to come before SelectPage: on page 0 that builds the rows at once if the hub holds
// the lists, and a reset after it would empty them again.
void AnalyseShareholderUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    ResetForShow();
    SelectPage(pageButtons[static_cast<size_t>(currentPage)]);
    ShowWaitingText();
}

// Counts down the armed stages and then builds the hints asked for since the last frame. Both wait
// for this point, so several pointer moves in one frame cost one build, for the last week picked.
void AnalyseShareholderUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    for (int stage = 0; stage < kStages; ++stage) {
        float& countdown = countdowns[static_cast<size_t>(stage)];
        if (countdown <= 0)
            continue;
        countdown -= seconds;
        if (countdown <= 0) {
            countdown = 0;
            // RunStage may arm another stage. One with a higher index is reached later in this
            // same loop and has the frame's seconds taken off at once, so stages with nothing to
            // ask for can run through in one update.
            RunStage(stage, seconds);
        }
    }
    // The rows may have been cleared or rebuilt since the week was picked, so the index is tested
    // again.
    if (pendingHintRow >= 0 && pendingHintRow < static_cast<int>(rows.size()))
        BuildHints(rows[static_cast<size_t>(pendingHintRow)]);
    pendingHintRow = -1;
}

// Each stage either asks the hub for its list, and the chain then waits until OnEvent gets the
// reply, or, with the list held or no stock open, goes straight on. Without a hub the chain stops
// here, as the stage's countdown is already cleared.
void AnalyseShareholderUI::RunStage(int stage, float seconds)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    const std::string tag = GetClassName();
    const bool open = !symbol.empty();
    const auto next = [&](Stage following) { ArmWithin(countdowns[following], seconds); };
    switch (stage) {
    case WeekBars:
        if (open && !ShownStock(hub->weekKLineList, symbol))
            hub->RequestWeekKLine(symbol, kRequestCount, true, false, tag);
        else
            next(Supervisors);
        break;
    case Supervisors:
        if (open && !ShownStock(hub->supervisorHoldingList, symbol))
            hub->RequestSupervisorHoldings(symbol, kRequestCount, true, tag);
        else
            next(Distribution);
        break;
    case Distribution:
        if (open && !ShownStock(hub->shareHoldingDistributionList, symbol)) {
            hub->RequestShareHoldingDistribution(symbol, kRequestCount, true, tag);
        } else {
            // No reply will come for lists already held, so the rows are built here, as OnEvent
            // does after a reply.
            BuildDistributionRows();
            countdowns[HoldersNow] = kNextFrame;
        }
        break;
    case HoldersNow:
        if (open && !ShownStock(hub->shareHolderList, symbol))
            hub->RequestShareHolders10016(symbol, true, tag);
        else
            next(HoldersBefore);
        break;
    case HoldersBefore: {
        // The holder list is filled by two requests. An empty column4B in the first record is
        // taken to mean that the second has not been answered yet.
        RefPtr<GameCenter::ShareHolder> first = hub->shareHolderList.At(0);
        if (open && (!ShownStock(hub->shareHolderList, symbol) || !first || first->column4B.empty())) {
            hub->RequestShareHolders10020(symbol, true, tag);
        } else {
            BuildHolderList();
            next(Pledges);
        }
        break;
    }
    case Pledges:
        if (open && !ShownStock(hub->shareHoldingStakingList, symbol))
            hub->RequestShareHoldingStaking(symbol, true, tag);
        else
            BuildSupervisorList();
        break;
    default:
        break;
    }
}

// Moves the chain on as replies arrive. While the tab is hidden it takes no events at all, and
// makes up for them in OnShow, which resets the tab and starts the chain from the beginning.
void AnalyseShareholderUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    constexpr int kUnauthorised = 401;
    const int error = static_cast<int>(message.param1);
    // A reply of a stage: on success the next one; a refused token is asked for again (its reply
    // starts the chain again); another refusal starts the chain again at the pace, the first of a
    // run told.
    const auto reply = [&](auto onSuccess) {
        handled = true;
        if (error == 0) {
            refusalPause.Answered();
            onSuccess();
        } else if (error == kUnauthorised) {
            // No countdown is armed for a refused token; EventAuthTokenReady restarts the chain.
            ChipsStageSucceeded(*this, error);
        } else {
            if (refusalPause.Fresh())
                ShowErrorCode(error);
            // All stages are stopped and the first one armed with the pause. When it runs, the
            // stages already answered are passed over, so in effect the refused one is asked
            // again.
            countdowns.fill(0);
            refusalPause.Arm(countdowns[WeekBars]);
        }
    };
    switch (message.id) {
    // Same order as in OnShow, for the same reason. The event is not marked as handled, so the
    // base class gets it as well.
    case EventStockOpened:
        ResetForShow();
        SelectPage(pageButtons[static_cast<size_t>(currentPage)]);
        ShowWaitingText();
        break;
    case EventKLineReady:
        reply([&] {
            // A bar reply with another param2 is marked as handled but does not move the chain.
            if (message.param2 != 2)
                return;
            GameCenter* hub = CurrentHub();
            // With fewer than two weeks the text changes to no data, yet the chain goes on,
            // because the holder and pledge pages do not depend on the bars.
            if (hub && hub->weekKLineList.Count() < 2 && noDataLabel)
                noDataLabel->SetCaption(GetString(kNoDataText));
            countdowns[Supervisors] = kNextFrame;
        });
        break;
    case EventSupervisorHoldingsReady:
        reply([this] { countdowns[Distribution] = kNextFrame; });
        break;
    case EventShareHoldingDistributionReady:
        reply([this] {
            BuildDistributionRows();
            countdowns[HoldersNow] = kNextFrame;
        });
        break;
    case EventShareHoldersReady:
        reply([&] {
            // param2 tells which of the two holder requests was answered. After the first the
            // earlier figures are still to be asked for; after the second the list can be built.
            if (message.param2 == 1) {
                countdowns[HoldersBefore] = kNextFrame;
            } else if (message.param2 == 2) {
                BuildHolderList();
                countdowns[Pledges] = kPledgeDelay;
            }
        });
        break;
    case EventShareHoldingStakingReady:
        reply([this] { BuildSupervisorList(); });
        break;
    case EventAuthTokenReady:
        if (error == 0)
            RestartChain();
        break;
    case EventDailyReset:
        RestartChain();
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

// Builds the rows and everything drawn from them: the weekly list, the window, the axes and the
// descriptions. It runs from the chain and again on each press of a class button, and leaves what
// is shown alone when the lists are not those of the stock.
void AnalyseShareholderUI::BuildDistributionRows()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    // Lists of another stock (a late reply for the one shown before) build nothing.
    if (!ShownStock(hub->weekKLineList, symbol) || !ShownStock(hub->shareHoldingDistributionList, symbol))
        return;
    // The supervisors' list is optional: without it the rows are built against this empty one.
    // Both sides of the choice are lists of one type, so the reference binds to the hub's own list
    // without a copy, and none has to live as long as it.
    LockedRecordList<GameCenter::SupervisorData> none;
    auto& supervisors = ShownStock(hub->supervisorHoldingList, symbol) ? hub->supervisorHoldingList : none;
    if (!BuildShareholderRows(hub->weekKLineList, hub->shareHoldingDistributionList, supervisors, rows))
        return;
    if (distribListBox)
        distribListBox->SetItems(WeeklyListCells(rows, majorClass, minorClass));
    // The window comes first, since the axes are scaled from its first column, its number of
    // columns and the column width.
    SetWindow();
    ScaleChartAxes();
    const auto texts = ShareholderDescriptions(rows, majorClass, minorClass);
    for (size_t i = 0; i < descriptions.size(); ++i) {
        if (!descriptions[i])
            continue;
        descriptions[i]->documentText.assign(1, texts[i]);
        descriptions[i]->ApplyDocument(false, 0);
    }
    std::printf("%s: %s with %zu weeks\n", GetClassName().c_str(), symbol.c_str(), rows.size());
    std::fflush(stdout);
}

// Fits the window to the rows and moves it to the latest weeks, so any scrolling is lost on each
// call. With 200 rows, 60 of them visible on a chart 600 wide, columns are 10 wide and the bar
// runs to 140; with 30 rows they are 20 wide and there is nothing to scroll.
void AnalyseShareholderUI::SetWindow()
{
    const int count = static_cast<int>(rows.size());
    // Without rows the number stays as it was, since 0 columns would be kept for the rows that
    // come later.
    if (count > 0)
        visibleColumns = std::min(visibleColumns, count);
    columnWidth = static_cast<float>(ControlWidth(charts[ChartA])) / static_cast<float>(std::max(visibleColumns, 1));
    if (scrollBar) {
        scrollBar->SetMax(std::max(0, count - visibleColumns));
        scrollBar->SetPosition(scrollBar->GetMax());
    }
}

// The scroll bar's position is the index of the window's first week, and no other copy of it is
// kept. Without a bar the window begins at the oldest row.
int AnalyseShareholderUI::FirstColumn() const
{
    return scrollBar ? scrollBar->GetPosition() : 0;
}

void AnalyseShareholderUI::ScaleChartAxes()
{
    if (rows.empty())
        return;
    axes = ScaleShareholderAxes(rows, FirstColumn(), visibleColumns, columnWidth,
        static_cast<float>(ControlWidth(charts[ChartA])), majorClass, minorClass);
}

// Turns the pointer's x into a column of the window. With columns 10 wide, 25 lies in column 2.
// Exactly 30 is inside neither neighbour by the strict comparisons; column 4 then finds it to its
// left and gives column 3.
void AnalyseShareholderUI::PickColumnAtCursor()
{
    if (rows.empty())
        return;
    const float w = columnWidth;
    const float width = static_cast<float>(ControlWidth(charts[ChartA]));
    const float cursor = static_cast<float>(cursorX);
    bool picked = false;
    int column = -1;
    for (int i = 0; i < visibleColumns; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * w;
        const float half = w / 2;
        if (centre + half < 0 || centre - half > width)
            continue;
        if (centre - half < cursor && cursor < centre + half) {
            column = i;
            picked = true;
            break;
        }
        if (cursor < centre - half) {
            // Left of the window: the week before it, when there is one.
            column = i > 0 ? i - 1 : (FirstColumn() > 0 ? -1 : 0);
            picked = true;
            break;
        }
    }
    // Right of the last column nothing is picked, and the crosshair stays where it was.
    if (!picked)
        return;
    cursorColumn = column;
    MoveCursorToColumn();
    crosshairShown = true;
}

// Finds the row from the window's start and the column: column 2 of a window starting at 140 is
// row 142, and column -1 is row 139, just outside the window. The hints are left to the next
// Update.
void AnalyseShareholderUI::MoveCursorToColumn()
{
    const int row = FirstColumn() + cursorColumn;
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    pendingHintRow = row;
    crosshairX = static_cast<int>((static_cast<float>(cursorColumn) + 0.5f) * columnWidth);
    if (xLabel)
        xLabel->SetCaption(rows[static_cast<size_t>(row)].shortDate);
}

void AnalyseShareholderUI::BuildHints(const ShareholderRow& row)
{
    const auto texts = ShareholderHints(row, majorClass, minorClass);
    for (size_t i = 0; i < hintViewers.size(); ++i) {
        if (!hintViewers[i])
            continue;
        hintViewers[i]->documentText.assign(1, texts[i]);
        hintViewers[i]->ApplyDocument(false, 0);
    }
}

void AnalyseShareholderUI::ShowLatestHints()
{
    // A crosshair on an earlier week keeps its own hints; one on the last week, or none, gives way
    // to the latest row.
    if (crosshairShown && FirstColumn() + cursorColumn < static_cast<int>(rows.size()) - 1)
        return;
    if (!rows.empty())
        BuildHints(rows.back());
}

// Works as a group of which one button is down. The class is kept for later builds, and the rows
// are rebuilt because their cells and descriptions depend on it. An unknown control leaves the
// class as it was, with all the buttons up.
void AnalyseShareholderUI::OnMajorButton(VC_Control* button)
{
    int pressed = -1;
    for (size_t j = 0; j < kHolderClasses; ++j) {
        if (auto* candidate = dynamic_cast<VC_Button*>(majorButtons[j]))
            candidate->SetDown(majorButtons[j] == button);
        // A button that was not bound is null too, and a null argument must not match it.
        if (button && majorButtons[j] == button)
            pressed = static_cast<int>(j);
    }
    if (pressed < 0)
        return;
    majorClass = pressed;
    BuildDistributionRows();
    // The rebuild has moved the window to the latest weeks, so the same column may now stand for
    // another week; its date and hints are fetched again.
    if (crosshairShown)
        MoveCursorToColumn();
}

void AnalyseShareholderUI::OnMinorButton(VC_Control* button)
{
    int pressed = -1;
    for (size_t j = 0; j < kHolderClasses; ++j) {
        if (auto* candidate = dynamic_cast<VC_Button*>(minorButtons[j]))
            candidate->SetDown(minorButtons[j] == button);
        if (button && minorButtons[j] == button)
            pressed = static_cast<int>(j);
    }
    if (pressed < 0)
        return;
    minorClass = pressed;
    // Both classes go into every build, so a change of either one needs the rows built again with
    // the other kept.
    BuildDistributionRows();
    if (crosshairShown)
        MoveCursorToColumn();
}

// Hides the controls of all pages and then shows those of the chosen one, so a control shared by
// two pages needs no special care. An unknown or null button returns before anything is hidden.
void AnalyseShareholderUI::SelectPage(VC_Control* button)
{
    int page = -1;
    for (size_t i = 0; i < pageButtons.size(); ++i) {
        if (auto* candidate = dynamic_cast<VC_Button*>(pageButtons[i]))
            candidate->SetDown(pageButtons[i] == button);
        if (button && pageButtons[i] == button)
            page = static_cast<int>(i);
    }
    if (page < 0)
        return;
    const auto show = [](std::initializer_list<VC_Control*> controls, bool on) {
        for (VC_Control* control : controls)
            ShowControl(control, on);
    };
    show({ funcPanel, listPanel, listTitle, supervisorListBox, distribListBox, top10Viewer, supervisorViewer }, false);
    for (size_t j = 0; j < kHolderClasses; ++j)
        show({ majorButtons[j], minorButtons[j] }, false);
    for (size_t i = 0; i < 3; ++i)
        show({ titleLabels[i], chartBasePanels[i], pieceBasePanels[i], rightBasePanels[i], descriptions[i] }, false);
    for (VC_Control* line : linePanels)
        ShowControl(line, false);
    for (VC_HTMLViewer* viewer : htmlViewers)
        ShowControl(viewer, false);
    for (VC_Control* chart : charts)
        ShowControl(chart, false);
    // Shown here for the pages with charts; the last page, which has none, hides it again.
    ShowControl(scrollBar, true);
    currentPage = page;
    switch (page) {
    case 0:
        show({ distribListBox, funcPanel, linePanels[0], linePanels[1] }, true);
        for (size_t j = 0; j < kHolderClasses; ++j)
            show({ majorButtons[j], minorButtons[j] }, true);
        // Pressing the stored classes again brings the buttons' state in line with them and builds
        // the rows if the hub holds the lists. Otherwise the build returns early and the chain
        // does it later.
        OnMajorButton(majorButtons[static_cast<size_t>(majorClass)]);
        OnMinorButton(minorButtons[static_cast<size_t>(minorClass)]);
        for (size_t i = 0; i < 3; ++i)
            show({ titleLabels[i], chartBasePanels[i], htmlViewers[i], descriptions[i] }, true);
        show({ rightBasePanels[0], rightBasePanels[1], charts[ChartA], charts[ChartB], charts[ChartC] }, true);
        break;
    case 1:
        show({ pieceBasePanels[0], pieceBasePanels[1], pieceBasePanels[2], rightBasePanels[2], htmlViewers[3],
                 htmlViewers[4], top10Viewer, charts[ChartD], charts[ChartE], listPanel, listTitle },
            true);
        break;
    default:
        show({ pieceBasePanels[0], supervisorViewer, supervisorListBox }, true);
        ShowControl(scrollBar, false);
        break;
    }
}

// Borrows nameViewer to lay a name out in the holder's own document, then gives the viewer back
// its document and text. The result is the height at the viewer's present width, which is why
// OnResize builds the list again.
int AnalyseShareholderUI::LayOutName(HtmlDocument& document, const std::string& name)
{
    if (!nameViewer)
        return 0;
    HtmlDocument* own = nameViewer->GetDocument();
    std::vector<std::string> ownText = std::move(nameViewer->documentText);
    nameViewer->SetDocument(&document, true);
    // Escaped, so that characters with a meaning in HTML are laid out as part of the name.
    nameViewer->documentText.assign(1, HtmlEscaped(name));
    nameViewer->ApplyDocument(false, 0);
    // Read while the name's document is still in the viewer, before its own is put back.
    const int height = nameViewer->contentHeight;
    nameViewer->SetDocument(own, true);
    nameViewer->documentText = std::move(ownText);
    return height;
}

// Makes one item a holder, stacked from the top, and a summary of the changes. ChangeWalk is shown
// each record in list order and ends with the indexes of the records that the summary names.
void AnalyseShareholderUI::BuildHolderList()
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    auto& list = hub->shareHolderList;
    if (!ShownStock(list, pageFrame->GetCurrentSymbol())) {
        if (noDataLabel)
            noDataLabel->SetCaption(GetString(kNoDataText));
        return;
    }
    ClearHolderItems();
    ChangeWalk walk(GetString(kNewHolderText));
    int y = 0;
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::ShareHolder> holder = list.At(static_cast<size_t>(i));
        if (!holder)
            continue;
        // A date such as 2024/03/15 is noted as 202403, so later months compare as larger numbers.
        // A text that does not match leaves 0.
        int year = 0, month = 0;
        std::sscanf(holder->column0.c_str(), "%04d/%02d", &year, &month);
        walk.Note(i, holder->column4B, holder->column1, year * 100 + month);
        auto item = std::make_unique<HolderListItem>();
        item->texts = { GetString(kLotsText, holder->column3), GetString(kPercentText, static_cast<double>(holder->column5)),
            holder->column4, holder->column4B };
        item->nameHeight = LayOutName(*item->nameDocument, holder->column1);
        // A long name may take several lines while the values take one. A name 48 high beside
        // labels of 20 makes the item 48 high, and the next one starts 48 lower.
        item->height = std::max(item->nameHeight, ControlHeight(itemLabels[0]));
        item->top = y;
        y += item->height;
        holderItems.push_back(std::move(item));
    }
    const auto recordOf = [&list](int index) { return index >= 0 ? list.At(static_cast<size_t>(index)) : RefPtr<GameCenter::ShareHolder>(); };
    RefPtr<GameCenter::ShareHolder> rise = recordOf(walk.increase), fall = recordOf(walk.decrease);
    // An index without a record is dropped, so the summary does not speak of a change with an
    // empty name.
    if (!rise)
        walk.increase = -1;
    if (!fall)
        walk.decrease = -1;
    const std::string summary = ChangeSummaryHtml(walk, { 1901, 1902, 1903, 1904, 1905 }, rise ? rise->column1 : "",
        rise ? rise->column4B : "", fall ? fall->column1 : "", fall ? fall->column4B : "", GetString(kNoNames));
    if (top10Viewer) {
        top10Viewer->documentText = { "<b>", summary, "</b>" };
        top10Viewer->ApplyDocument(false, 0);
    }
}

// Lets the hidden viewer break the text at the column's width and reads the lines back from the
// laid-out items. Items at y 0, 0 and 18 give the first two joined, the separator, then the third.
// The viewer gets its text back but keeps this width, so each call sets its own.
std::string AnalyseShareholderUI::WrapToWidth(const std::string& text, int width)
{
    if (!supervisorTitleViewer || width <= 0)
        return text;
    std::vector<std::string> ownText = std::move(supervisorTitleViewer->documentText);
    supervisorTitleViewer->SetWidth(width);
    supervisorTitleViewer->documentText.assign(1, HtmlEscaped(text));
    supervisorTitleViewer->ApplyDocument(false, 0);
    std::string wrapped;
    if (HtmlDocument* document = supervisorTitleViewer->GetDocument()) {
        // Starts below any line's place, so that no separator is put before the first item.
        int lineY = -1;
        for (const HtmlItem* item : document->CollectItems()) {
            // Items of one line are joined; a new line starts after the separator.
            if (lineY >= 0 && item->y != lineY)
                wrapped += kLineBreak;
            wrapped += item->text;
            lineY = item->y;
        }
    }
    supervisorTitleViewer->documentText = std::move(ownText);
    // If the layout gave no items, the text is shown unbroken rather than lost.
    return wrapped.empty() ? text : wrapped;
}

void AnalyseShareholderUI::BuildSupervisorList()
{
    // Emptied before the tests below, so that an early return leaves no pledges of another stock
    // on the page.
    if (supervisorListBox)
        supervisorListBox->SetItems({});
    ClearHtmlViewer(supervisorViewer);
    GameCenter* hub = CurrentHub();
    if (!hub || !supervisorListBox)
        return;
    auto& list = hub->shareHoldingStakingList;
    if (!ShownStock(list, pageFrame->GetCurrentSymbol()))
        return;
    ChangeWalk walk(GetString(kNewPledgeText));
    std::vector<std::string> cells;
    const auto percent = [](float value) { return GetString(kPercentText, static_cast<double>(value)) + "%"; };
    for (int i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::ShareHoldingStaking> pledge = list.At(static_cast<size_t>(i));
        if (!pledge)
            continue;
        int year = 0, month = 0;
        // The pledge records write the month without a slash, unlike the holders' dates: 202403 is
        // read as 2024 and 3.
        std::sscanf(pledge->column0.c_str(), "%04d%02d", &year, &month);
        walk.Note(i, pledge->column7, pledge->column2, year * 100 + month);
        // Five cells a record, in the order of the columns. The list is flat and its drawing
        // counts on item % 5, so a record must add all five or, as for a missing one above, none.
        cells.push_back(WrapToWidth(pledge->column1, supervisorListBox->GetColumnWidth(0)));
        cells.push_back(WrapToWidth(pledge->column2, supervisorListBox->GetColumnWidth(1)));
        cells.push_back(GetString(kCountText, pledge->column3) + kLineBreak + percent(pledge->column4));
        cells.push_back(GetString(kCountText, pledge->column5) + kLineBreak + percent(pledge->column6));
        cells.push_back(pledge->column7 + kLineBreak + pledge->column8);
    }
    supervisorListBox->SetItems(std::move(cells));
    // Set after the walk and before the summary, which is made from the same walk.
    if (walk.names.empty())
        walk.names = GetString(kNoPledgeNames);
    // The month is the last two digits, so 202403 gives 3. The header text takes it twice.
    const int month = walk.latestMonth % 100;
    std::vector<std::string> headers = supervisorListBox->GetHeaders();
    if (!headers.empty()) {
        headers[0] = GetString(kPledgeMonthHeader, month, month);
        supervisorListBox->SetHeaders(std::move(headers));
    }
    const auto recordOf = [&list](int index) {
        return index >= 0 ? list.At(static_cast<size_t>(index)) : RefPtr<GameCenter::ShareHoldingStaking>();
    };
    RefPtr<GameCenter::ShareHoldingStaking> rise = recordOf(walk.increase), fall = recordOf(walk.decrease);
    if (!rise)
        walk.increase = -1;
    if (!fall)
        walk.decrease = -1;
    const std::string summary = ChangeSummaryHtml(walk, { 1931, 1932, 1933, 1934, 1935 }, rise ? rise->column2 : "",
        rise ? rise->column7 : "", fall ? fall->column2 : "", fall ? fall->column7 : "", GetString(kNoNames));
    if (supervisorViewer) {
        supervisorViewer->documentText.assign(1, summary);
        supervisorViewer->ApplyDocument(false, 0);
    }
}

// Moves the pages' parts to the new size and then recomputes what depends on it: the window, the
// axes and the holder list. If RelayoutTab declines, the base class does the layout alone.
void AnalyseShareholderUI::OnResize(int width, int height)
{
    if (!RelayoutTab(*this, bgPanel, width, height)) {
        CustomUI::OnResize(width, height);
        return;
    }
    const int bottom = ControlBottom(bgPanel);
    if (scrollBar)
        scrollBar->SetTop(bottom - scrollBar->GetHeight());
    const int scrollTop = scrollBar ? scrollBar->GetTop() : bottom;
    // The gap is measured between the panels as they stand, so it has to be read before the loop
    // below moves them.
    const int gap = ControlTop(chartBasePanels[1]) - ControlBottom(chartBasePanels[0]);
    // Page 0: three charts of one height under their heading strips.
    const int chartHeight = (scrollTop - 2 * gap - ControlTop(chartBasePanels[0])) / 3;
    int y = ControlTop(chartBasePanels[0]);
    for (size_t i = 0; i < 3; ++i) {
        SetControlTop(chartBasePanels[i], y);
        SetControlHeight(chartBasePanels[i], chartHeight);
        SetControlTop(htmlViewers[i], y);
        SetControlTop(charts[i], y + ControlHeight(htmlViewers[i]));
        // A chart gives up its heading above and the strip of the crosshair's date below, so the
        // date box stays inside the base panel.
        SetControlHeight(charts[i], chartHeight - ControlHeight(htmlViewers[0]) - ControlHeight(xPanel));
        y += chartHeight + gap;
    }
    // Page 1: three pieces, the two charts in the lower two.
    const int pieceHeight = (scrollTop - ControlTop(funcPanel) - 2 * gap) / 3;
    y = ControlTop(funcPanel);
    for (size_t i = 0; i < 3; ++i) {
        SetControlTop(pieceBasePanels[i], y);
        SetControlHeight(pieceBasePanels[i], pieceHeight);
        if (i > 0) {
            // The lower two pieces take headings and charts 3 and 4, which follow the three of
            // page 0 in the same arrays.
            VC_HTMLViewer* heading = htmlViewers[i + 2];
            SetControlTop(heading, y);
            SetControlTop(charts[i + 2], y + ControlHeight(heading));
            SetControlHeight(charts[i + 2], pieceHeight - ControlHeight(xPanel) - ControlHeight(htmlViewers[3]));
        }
        // The pledge list begins at the second piece, under the summary that page 2 shows in the
        // first.
        if (i == 1)
            SetControlTop(supervisorListBox, y);
        y += pieceHeight + gap;
    }
    // Comes after the loop, since the pledge list has only there been given its top.
    StretchDownTo({ supervisorListBox, rightBasePanels[1], rightBasePanels[2], distribListBox, listPanel }, bottom);
    ShareListColumns(distribListBox, { 1, 1, 1, 1, 1, 1 });
    ShareListColumns(supervisorListBox, { 1, 1.2f, 1.3f, 1.3f, 1.2f });
    // The title row over the holder list has the columns of its name viewer and value labels.
    ShareListColumns(listTitle, { 120, 74, 56, 66, 90 });
    // The column width follows from the charts' new width, and the axes from the column width.
    SetWindow();
    ScaleChartAxes();
    // The names are laid out again at the new width. Without holders there is nothing to lay out:
    // the charts keep their waiting or no-data text.
    if (!holderItems.empty())
        BuildHolderList();
    for (VC_HTMLViewer* viewer : descriptions) {
        if (viewer)
            viewer->Tick();
    }
}
