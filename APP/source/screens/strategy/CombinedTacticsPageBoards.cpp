#include "screens/strategy/ConbineTAVPageframeUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/stock/ViewStockUI.h"
#include "screens/strategy/ConditionTable.h"
#include "shell/TacticsListText.h"
#include "shell/UserProfile.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

#include <algorithm>

namespace {

constexpr const char* kProfileMember = "tactics";

int HeightOf(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

} // namespace

StrategyBoard ConbineTAVPageframeUI::MakeBoard(const TacticsRecord& record) const
{
    StrategyBoard board;
    const bool pending = !record.pendingUid.empty();
    board.uid = pending ? record.pendingUid : record.uid;
    board.name = pending ? record.pendingName : record.name;
    board.tactics = pending ? record.pendingTactics : record.tactics;
    board.conditions = ConditionsFromCodes(board.tactics);
    return board;
}

void ConbineTAVPageframeUI::ReloadStrategies()
{
    m_boards.clear();
    m_pressedBoard = nullptr;
    m_draggedBoard = nullptr;
    UserProfile* profile = UserProfile::Current();
    if (m_strategies.Count() == 0 && profile && !profile->TAV_Conditioins.empty())
        ReadTacticsListText(profile->TAV_Conditioins, kProfileMember, m_strategies);
    for (int i = 0; i < m_strategies.Count(); ++i) {
        if (const RefPtr<TacticsRecord> record = m_strategies.At(static_cast<std::size_t>(i)))
            m_boards.push_back(MakeBoard(*record));
    }
    LayoutBoards();
    ShowControl(m_noDataPanel, false);
    if (m_boards.empty()) {
        ShowControl(m_noDataPanel, true);
        if (ViewStockUI* list = GetStockList())
            list->SetStockList({});
        return;
    }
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
    StartStrategy(chosen->conditions);
}

void ConbineTAVPageframeUI::SaveStrategies()
{
    std::vector<TacticsItem> items;
    for (const StrategyBoard& board : m_boards) {
        if (!board.deleted)
            items.push_back({ board.uid, board.name, board.tactics });
    }
    const std::string text = TacticsListText(items);
    if (UserProfile* profile = UserProfile::Current())
        profile->SaveWith([&text](UserProfile& changed) { changed.TAV_Conditioins = text; });
    m_strategies.Clear();
    ReloadStrategies();
}

void ConbineTAVPageframeUI::LayoutBoards()
{
    const int top = HeightOf(m_boardButtons[0]);
    const int bottom = HeightOf(m_boardButtons[2]);
    const int row = HeightOf(m_conditionLabel);
    int total = 0;
    for (StrategyBoard& board : m_boards) {
        if (board.deleted)
            continue;
        board.y = total;
        board.height = static_cast<int>(board.conditions.size()) * row + 2 * bottom + top;
        total += board.height;
    }
    if (!m_scrollBar)
        return;
    m_scrollBar->SetMax(std::max(0, HeightOf(m_confirmButton) + total - HeightOf(m_boardListPanel)));
    m_scrollBar->SetPageSize(HeightOf(m_longButton) / 2);
    m_scrollBar->SetPosition(std::clamp(m_scrollBar->GetPosition(), 0, m_scrollBar->GetMax()));
}

int ConbineTAVPageframeUI::BoardTop(const StrategyBoard& board) const
{
    return board.y - ScrollPosition();
}

StrategyBoard* ConbineTAVPageframeUI::BoardAt(int y)
{
    for (StrategyBoard& board : m_boards) {
        if (!board.deleted && BoardTop(board) < y && y < BoardTop(board) + board.height)
            return &board;
    }
    return nullptr;
}

void ConbineTAVPageframeUI::DrawConditionRow(const SelectedCondition& condition, int dy)
{
    if (!m_dotPanel || !m_conditionLabel)
        return;
    const ColorF colour = condition.kind == 0 ? ColorF { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 }
        : condition.kind == 1                 ? ColorF { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 }
                                              : ColorF { 1, 1, 1, 1 };
    const std::string label = conditiontable::LabelOf(condition.conditionId);
    m_painter->Stamp(*m_dotPanel, m_dotPanel->GetLeft(), m_dotPanel->GetTop() + dy, nullptr, &colour);
    m_painter->Stamp(*m_conditionLabel, m_conditionLabel->GetLeft(), m_conditionLabel->GetTop() + dy, &label, &colour);
}

void ConbineTAVPageframeUI::DrawBoard(const StrategyBoard& board, int dx, int dy, bool highlight)
{
    VC_Control* top = m_boardButtons[0];
    VC_Control* middle = m_boardButtons[1];
    VC_Control* bottom = m_boardButtons[2];
    if (!top || !middle || !bottom || !m_painter)
        return;
    const int rowHeight = HeightOf(m_conditionLabel);
    const int middleHeight = static_cast<int>(board.conditions.size()) * rowHeight;
    const int savedMiddle = middle->GetHeight();
    auto press = [highlight](VC_Control* control) {
        if (auto* button = dynamic_cast<VC_Button*>(control))
            button->SetDown(highlight);
    };
    press(top);
    press(middle);
    press(bottom);
    const int left = top->GetLeft() + dx;
    const int topY = top->GetTop() + dy;
    m_painter->Stamp(*top, left, topY, nullptr, nullptr);
    middle->SetHeight(middleHeight);
    if (middleHeight > 0)
        m_painter->Stamp(*middle, left, topY + top->GetHeight(), nullptr, nullptr);
    middle->SetHeight(savedMiddle);
    m_painter->Stamp(*bottom, left, topY + top->GetHeight() + middleHeight, nullptr, nullptr);
    if (m_nameLabel)
        m_painter->Stamp(*m_nameLabel, m_nameLabel->GetLeft() + dx, m_nameLabel->GetTop() + dy, &board.name, nullptr);
    for (std::size_t i = 0; i < board.conditions.size(); ++i)
        DrawConditionRow(board.conditions[i], dy + static_cast<int>(i) * rowHeight);
}

void ConbineTAVPageframeUI::DrawBoards()
{
    if (!m_boardListPanel || !m_painter)
        return;
    const int panelHeight = m_boardListPanel->GetHeight();
    const int draggedTop = m_draggedBoard ? m_pointerY - m_grabOffset : 0;
    for (const StrategyBoard& board : m_boards) {
        if (board.deleted || &board == m_draggedBoard)
            continue;
        const int top = BoardTop(board);
        if (top >= panelHeight || top + board.height <= 0)
            continue;
        int shift = 0;
        if (m_draggedBoard) {
            if (board.y < m_draggedBoard->y && draggedTop < top)
                shift = m_draggedBoard->height;
            else if (board.y > m_draggedBoard->y && draggedTop > top)
                shift = -m_draggedBoard->height;
        }
        DrawBoard(board, 0, top + shift, board.selected);
        VC_Control* marks[] = { board.editable ? m_delPanel : m_startButton, board.editable ? m_editableButton : nullptr };
        for (VC_Control* mark : marks) {
            if (mark)
                m_painter->Stamp(*mark, mark->GetLeft(), mark->GetTop() + top + shift, nullptr, nullptr);
        }
    }
    if (m_draggedBoard)
        DrawBoard(*m_draggedBoard, 0, draggedTop, false);
}

void ConbineTAVPageframeUI::OnBoardsMouseDown(int x, int y)
{
    m_pressedBoard = BoardAt(y);
    if (!m_pressedBoard || !m_editMode)
        return;
    m_dragDelay = kDragDelay;
    m_pointerX = x;
    m_pointerY = y;
    m_grabOffset = ScrollPosition() + y - m_pressedBoard->y;
    m_draggedBoard = nullptr;
}

void ConbineTAVPageframeUI::OnBoardsMouseMove(int x, int y)
{
    if (!m_draggedBoard)
        return;
    m_pointerX = x;
    m_pointerY = y;
}

void ConbineTAVPageframeUI::OnBoardsMouseUp(int x, int y)
{
    if (m_draggedBoard) {
        DropDraggedBoard(y);
        return;
    }
    StrategyBoard* board = BoardAt(y);
    StrategyBoard* pressed = m_pressedBoard;
    m_pressedBoard = nullptr;
    if (!board || board != pressed)
        return;
    if (!board->editable) {
        for (StrategyBoard& other : m_boards)
            other.selected = false;
        board->selected = true;
        rememberedGroupId = board->uid;
        StartStrategy(board->conditions);
        return;
    }
    if (m_delPanel && m_boardListPanel) {
        const int panelLeft = m_boardListPanel->GetLeft();
        const int markBottom = BoardTop(*board) + m_delPanel->GetTop() - m_boardListPanel->GetTop() + m_delPanel->GetHeight();
        if (x > m_delPanel->GetLeft() - panelLeft && y < markBottom) {
            board->deleted = true;
            LayoutBoards();
            return;
        }
    }
    OpenEditor(*board);
}

void ConbineTAVPageframeUI::DropDraggedBoard(int pointerY)
{
    StrategyBoard* dragged = m_draggedBoard;
    m_pressedBoard = nullptr;
    m_draggedBoard = nullptr;
    if (!dragged)
        return;
    int drop = ScrollPosition() + pointerY;
    std::deque<StrategyBoard> before;
    std::deque<StrategyBoard> after;
    std::deque<StrategyBoard> deleted;
    for (const StrategyBoard& board : m_boards) {
        if (board.deleted) {
            deleted.push_back(board);
        } else if (&board == dragged) {
            if (board.y + board.height < drop)
                drop += board.height;
            else if (board.y > drop)
                drop -= board.height;
        } else if (board.y + board.height > drop) {
            after.push_back(board);
        } else {
            before.push_back(board);
        }
    }
    std::deque<StrategyBoard> order = std::move(before);
    order.push_back(*dragged);
    order.insert(order.end(), after.begin(), after.end());
    order.insert(order.end(), deleted.begin(), deleted.end());
    m_boards = std::move(order);
    LayoutBoards();
}

void ConbineTAVPageframeUI::OpenGroupEditor()
{
    auto* edit = dynamic_cast<VC_Button*>(editButton);
    if (m_newButton && m_newButton->IsVisible()) {
        for (StrategyBoard& board : m_boards)
            board.editable = false;
        ShowControl(m_newButton, false);
        ShowControl(m_confirmButton, false);
        if (edit)
            edit->SetDown(false);
        m_editMode = false;
        ReloadStrategies();
        return;
    }
    for (StrategyBoard& board : m_boards)
        board.editable = true;
    ShowControl(m_newButton, true);
    ShowControl(m_confirmButton, true);
    if (edit)
        edit->SetDown(true);
    m_editMode = true;
}

void ConbineTAVPageframeUI::OnConfirmClicked()
{
    ShowControl(m_newButton, false);
    ShowControl(m_confirmButton, false);
    if (auto* edit = dynamic_cast<VC_Button*>(editButton))
        edit->SetDown(false);
    m_editMode = false;
    SaveStrategies();
}
