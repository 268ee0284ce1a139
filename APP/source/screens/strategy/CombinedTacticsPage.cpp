/*
 * Drives the part of the combined-tactics pages that turns stored records into boards, runs the
 * chosen one and keeps its results in the stock list. ShowRecordBoards rebuilds the boards, picks
 * one and calls the page's StartStrategy. BeginRun marks a new run, TakesStepReply then filters
 * the replies, and ShowRunStocks loads what they list. Press and drag pointers refer into
 * m_boards, so a rebuild has to reset them. The chooser and the board list share a single scroll
 * bar, and FitToMainFrame lays out just one of the two.
 */
#include "screens/strategy/CombinedTacticsPage.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/StringPreset.h"
#include "shell/TacticsListText.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <utility>

// The painter is held by plain pointer and not deleted here, so one given through SetPainter must
// outlive its use by the page.
CombinedTacticsPage::CombinedTacticsPage()
    : m_painter(&DefaultChartPainter())
{
    strategyFeedEnabled = false;
}

CombinedTacticsPage::~CombinedTacticsPage() = default;

void CombinedTacticsPage::ShowListKeepingBoard()
{
    ViewStockUI* list = GetStockList();
    // A copy is taken because the remembered uid is written back after ShowListPage, whatever that
    // call leaves in it.
    const std::string selectedUid = rememberedGroupId;
    ShowListPage(list ? list->GetFilterIndex() : 0);
    rememberedGroupId = selectedUid;
}

void CombinedTacticsPage::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_topLabel = BindControlAs<VC_Label>(*this, "TopLabel");
    m_chooserPanel = BindControl(*this, "BrokerListPanel");
    // The handlers capture this, so they must not be called once the page is gone.
    InstallHandlers(m_chooserPanel, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnChooserMouseDown(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnChooserMouseMove(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnChooserMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawChooser(); };
    });
    m_longButton = BindControl(*this, "LongButton");
    m_shortButton = BindControl(*this, "ShortButton");
    m_nameEdit = BindControlAs<VC_Edit>(*this, "NameEdit");
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    AddWheelScroll(m_chooserPanel, m_scrollBar);
    m_filterButton = BindControl(*this, "FilterButton");
    OnControlClick(m_filterButton, [this](VC_Control*) { OnFilterClicked(); });
    // The number in the control's name is the tab's index; ShowBrowseState picks the button from
    // this array by m_tab.
    for (int i = 0; i < 2; ++i) {
        m_tabButtons[static_cast<std::size_t>(i)] = BindControl(*this, "FuncButton" + std::to_string(i));
        OnControlClick(m_tabButtons[static_cast<std::size_t>(i)], [this](VC_Control* sender) { SelectChooserTab(sender); });
    }
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOkClicked(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancelClicked(); });
    m_confirmButton = BindControl(*this, "ConfirmButton");
    OnControlClick(m_confirmButton, [this](VC_Control*) { OnConfirmClicked(); });
    m_newButton = BindControl(*this, "NewButton");
    OnControlClick(m_newButton, [this](VC_Control*) { OnNewClicked(); });
    m_refreshButton = BindControl(*this, "RefreshButton");
    m_boardListPanel = BindControl(*this, "ConditionListPanel");
    InstallHandlers(m_boardListPanel, [this](ControlHandlers& handlers) {
        handlers.OnMouseDown = [this](VC_Control*, int, int x, int y) { OnBoardsMouseDown(x, y); };
        handlers.OnMouseMove = [this](VC_Control*, int x, int y) { OnBoardsMouseMove(x, y); };
        handlers.OnMouseUp = [this](VC_Control*, int, int x, int y) { OnBoardsMouseUp(x, y); };
        handlers.OnPaint = [this](VC_Control*) { DrawBoards(); };
    });
    AddWheelScroll(m_boardListPanel, m_scrollBar);
    for (int i = 0; i < 3; ++i) {
        m_boardButtons[static_cast<std::size_t>(i)] = BindControl(*this, "BoardButton" + std::to_string(i));
        m_boardPanels[static_cast<std::size_t>(i)] = BindControl(*this, "BoardPanel" + std::to_string(i));
    }
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_dotPanel = BindControl(*this, "DotPanel");
    m_conditionLabel = BindControlAs<VC_Label>(*this, "ConditionLabel");
    m_delPanel = BindControl(*this, "DelPanel");
    m_editableButton = BindControl(*this, "EditableButton");
    m_startButton = BindControl(*this, "StartButton");
    m_hintLabel = BindControl(*this, "HintLabel");
    m_noDataPanel = BindControl(*this, "NoDataPanel");
    m_noDataLabel = BindControl(*this, "NoDataLabel");
    // The casts are needed because a braced list in a range-for must hold one type, and the labels
    // are VC_Label pointers. The empty-state controls hidden here come back through
    // ShowEmptyState.
    for (VC_Control* hidden : { m_longButton, m_shortButton, m_okButton, m_cancelButton, m_confirmButton, m_newButton,
             m_boardButtons[0], m_boardButtons[1], m_boardButtons[2], m_boardPanels[0], m_boardPanels[1], m_boardPanels[2],
             static_cast<VC_Control*>(m_nameLabel), m_dotPanel, static_cast<VC_Control*>(m_conditionLabel), m_delPanel,
             m_editableButton, m_startButton, m_hintLabel, m_noDataPanel, m_noDataLabel })
        ShowControl(hidden, false);
}

void CombinedTacticsPage::ShowBrowseState()
{
    // Both heights are cleared before the tab is selected, so none from an earlier show is carried
    // into that call.
    m_longHeight = 0;
    m_shortHeight = 0;
    SelectChooserTab(m_tabButtons[static_cast<std::size_t>(m_tab == 1 ? 1 : 0)]);
    ShowControl(m_boardListPanel, true);
    for (VC_Control* hidden : { m_okButton, m_cancelButton, m_newButton, m_hintLabel, m_confirmButton })
        ShowControl(hidden, false);
    ShowControl(addButton, true);
    ShowControl(editButton, true);
    // The button's down state is reset together with m_editMode below; changing one alone would
    // leave the button showing the wrong mode.
    if (auto* edit = dynamic_cast<VC_Button*>(editButton))
        edit->SetDown(false);
    m_editMode = false;
    m_pressedBoard = nullptr;
    m_draggedBoard = nullptr;
}

void CombinedTacticsPage::FitToMainFrame()
{
    // The list page is fitted first, because the positions below are worked out from bgPanel as it
    // stands afterwards.
    FitListPage();
    if (!bgPanel)
        return;
    // With bgPanel at top 40 and height 600, bottom is 640. Buttons 30 high then go to 610, a
    // board list starting at 100 gets height 540, and a chooser starting at 100 gets 510 so that
    // it ends above the buttons.
    const int bottom = bgPanel->GetTop() + bgPanel->GetHeight();
    const int buttonHeight = m_okButton ? m_okButton->GetHeight() : 0;
    for (VC_Control* button : { m_okButton, m_cancelButton, m_confirmButton }) {
        if (button)
            button->SetTop(bottom - buttonHeight);
    }
    if (m_boardListPanel)
        m_boardListPanel->SetHeight(bottom - m_boardListPanel->GetTop());
    for (VC_Control* reaching : { m_chooserPanel, static_cast<VC_Control*>(m_scrollBar) }) {
        if (reaching)
            reaching->SetHeight(bottom - buttonHeight - reaching->GetTop());
    }
    // Only the list on show is laid out, the board list taking precedence when it is visible.
    if (m_boardListPanel && m_boardListPanel->IsVisible())
        LayoutBoards();
    else
        LayoutChooser();
}

int CombinedTacticsPage::ScrollPosition() const
{
    return m_scrollBar ? m_scrollBar->GetPosition() : 0;
}

void CombinedTacticsPage::ShowError(int textId)
{
    ShowMessageBox(GetString(textId), "err", 0, 0, true);
}

// Call this before the run's step requests are sent: replies tagged under the earlier selection
// stop being current here. m_runStocks is left alone, since m_newRun makes ShowRunStocks load the
// first result even if it equals the last run's, which is needed once the loading display is up.
void CombinedTacticsPage::BeginRun()
{
    m_newRun = true;
    m_replies.NewSelection();
    if (ViewStockUI* list = GetStockList())
        list->ShowLoading();
}

ViewStockUI* CombinedTacticsPage::ShowRunStocks(const std::vector<std::string>& stocks)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return nullptr;
    // The flag is read and cleared in one step, and only once a list exists, so a result arriving
    // without a list does not use up the run's first load.
    const bool first = std::exchange(m_newRun, false);
    // The same run's list unchanged (a stream's message, a refresh) leaves the rows and their
    // quotes as they stand.
    if (!first && stocks == m_runStocks)
        return nullptr;
    m_runStocks = stocks;
    // The same run's newer list (a refresh, a stream's message) stands where the trader scrolled
    // it; a run started anew begins at its top.
    if (first)
        list->SetCurrentSymbol({});
    else
        list->KeepPlaceThroughNextLoad();
    list->SetStockList(stocks);
    return list;
}

bool CombinedTacticsPage::TakesStepReply(const UiMessage& message, bool& handled) const
{
    // There are three outcomes: another page's reply gives false with handled untouched, an
    // outdated one gives false with handled set, and a current one gives true with handled set.
    if (!m_replies.IsOwn(message))
        return false;
    handled = true;
    return m_replies.IsCurrent(message);
}

void CombinedTacticsPage::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    // The press turns into a drag when the delay runs out. From 0.25 with frames of 0.1 seconds it
    // goes to 0.15, 0.05 and then below zero, so the third frame starts the drag. The board moves
    // from one pointer to the other, so it is never both pressed and dragged.
    if (m_editMode && m_dragDelay > 0 && m_pressedBoard && !m_draggedBoard) {
        m_dragDelay -= seconds;
        if (m_dragDelay <= 0) {
            m_draggedBoard = m_pressedBoard;
            m_pressedBoard = nullptr;
        }
    }
    // While a board is held within 10 of the list's top or bottom edge, the list scrolls by 10 on
    // each update. The clamp stops it at the ends: from 4, a step up gives -6 and is set to 0.
    if (m_draggedBoard && m_scrollBar && m_boardListPanel) {
        constexpr int kEdge = 10;
        int position = m_scrollBar->GetPosition();
        if (m_pointerY <= kEdge)
            position -= kEdge;
        else if (m_pointerY >= m_boardListPanel->GetHeight() - kEdge)
            position += kEdge;
        m_scrollBar->SetPosition(std::clamp(position, 0, m_scrollBar->GetMax()));
    }
}

// --- records ---

StrategyBoard CombinedTacticsPage::MakeBoard(const TacticsRecord& record) const
{
    StrategyBoard board;
    // The pending uid alone decides, so uid, name and tactics come from the same set and an edit
    // is never mixed with stored values.
    const bool pending = !record.pendingUid.empty();
    board.uid = pending ? record.pendingUid : record.uid;
    board.name = pending ? record.pendingName : record.name;
    board.tactics = pending ? record.pendingTactics : record.tactics;
    board.conditions = ConditionsFromCodes(board.tactics);
    return board;
}

void CombinedTacticsPage::ShowEmptyState(bool show)
{
    ShowControl(m_noDataPanel, show);
    ShowControl(m_noDataLabel, show);
}

void CombinedTacticsPage::ShowRecordBoards()
{
    // The order the boards were dragged into lives only in the boards until the list is stored: a
    // rebuild in edit mode (an accepted edit) keeps it, and a board new to the list goes last.
    std::vector<std::string> draggedOrder;
    if (m_editMode) {
        for (const StrategyBoard& board : m_boards)
            draggedOrder.push_back(board.uid);
    }
    m_boards.clear();
    // Clearing the deque destroyed the boards these pointers referred to.
    m_pressedBoard = nullptr;
    m_draggedBoard = nullptr;
    if (LockedRecordList<TacticsRecord>* records = StrategyRecords()) {
        for (int i = 0; i < records->Count(); ++i) {
            const RefPtr<TacticsRecord> record = records->At(static_cast<std::size_t>(i));
            if (record && !record->deleted)
                m_boards.push_back(MakeBoard(*record));
        }
    }
    if (!draggedOrder.empty()) {
        // A uid missing from the old order gets the position past its end, and the stable sort
        // keeps such boards in record order. With B, A dragged and records A, B, C, the places are
        // 1, 0 and 2, which gives B, A, C.
        const auto place = [&draggedOrder](const StrategyBoard& board) {
            return std::find(draggedOrder.begin(), draggedOrder.end(), board.uid) - draggedOrder.begin();
        };
        std::stable_sort(m_boards.begin(), m_boards.end(),
            [&place](const StrategyBoard& a, const StrategyBoard& b) { return place(a) < place(b); });
    }
    LayoutBoards();
    ShowEmptyState(false);
    // With no boards nothing is run, and the remembered uid stays as it was.
    if (m_boards.empty()) {
        ShowEmptyState(true);
        if (ViewStockUI* list = GetStockList())
            list->SetStockList({});
        return;
    }
    // The pointer is taken only after filling and sorting are done, since sorting moves boards
    // between slots.
    StrategyBoard* chosen = nullptr;
    if (!rememberedGroupId.empty()) {
        const auto found = std::find_if(m_boards.begin(), m_boards.end(), [this](const StrategyBoard& b) { return b.uid == rememberedGroupId; });
        if (found != m_boards.end())
            chosen = &*found;
    }
    if (!chosen)
        chosen = &m_boards.front();
    chosen->selected = true;
    rememberedGroupId = chosen->uid;
    // The conditions are passed by reference from inside m_boards, so StartStrategy must not go on
    // using them after a rebuild of the boards.
    StartStrategy(chosen->conditions);
}

RefPtr<TacticsRecord> CombinedTacticsPage::FindRecordOfBoard(const std::string& uid)
{
    // An empty uid is refused up front; otherwise it would match a record that has neither uid
    // set. The match follows the same rule as MakeBoard, so a record with a pending uid is no
    // longer found by its stored one.
    LockedRecordList<TacticsRecord>* records = StrategyRecords();
    if (!records || uid.empty())
        return {};
    // A strategy made since the last store has no uid of its own yet: its board shows the pending one.
    for (int i = 0; i < records->Count(); ++i) {
        RefPtr<TacticsRecord> record = records->At(static_cast<std::size_t>(i));
        if (record && (record->pendingUid.empty() ? record->uid : record->pendingUid) == uid)
            return record;
    }
    return {};
}

std::string CombinedTacticsPage::BoardsListText() const
{
    // The text is built from the boards, not the records, so it carries both the dragged order and
    // the pending values that MakeBoard chose.
    std::vector<TacticsItem> items;
    for (const StrategyBoard& board : m_boards) {
        if (!board.deleted)
            items.push_back({ board.uid, board.name, board.tactics });
    }
    return TacticsListText(items);
}

std::string CombinedTacticsPage::NewStrategyUid() const
{
    // Two strategies made within one second take the next free second, so that uids stay unique
    // within the list.
    int64_t stamp = TaiwanClock::NowTaiwan();
    // Boards marked deleted count as taken too. If 1000 and 1001 are in use, a stamp of 1000 ends
    // at 1002. Only m_boards is searched, so a new strategy must have its board before the next
    // uid is drawn, or the same second can be handed out twice.
    while (std::any_of(m_boards.begin(), m_boards.end(), [stamp](const StrategyBoard& b) { return b.uid == std::to_string(stamp); }))
        ++stamp;
    return std::to_string(stamp);
}
