#include "screens/strategy/CombinedTacticsPage.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/strategy/ConditionTable.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

#include <algorithm>

namespace {

int HeightOf(const VC_Control* control)
{
    return control ? control->GetHeight() : 0;
}

} // namespace

void CombinedTacticsPage::LayoutBoards()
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

int CombinedTacticsPage::BoardTop(const StrategyBoard& board) const
{
    return board.y - ScrollPosition();
}

StrategyBoard* CombinedTacticsPage::BoardAt(int y)
{
    for (StrategyBoard& board : m_boards) {
        if (!board.deleted && BoardTop(board) < y && y < BoardTop(board) + board.height)
            return &board;
    }
    return nullptr;
}

void CombinedTacticsPage::DrawConditionRow(const SelectedCondition& condition, int dy)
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

void CombinedTacticsPage::DrawBoard(const StrategyBoard& board, int dx, int dy, bool highlight)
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

void CombinedTacticsPage::DrawBoards()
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

void CombinedTacticsPage::OnBoardsMouseDown(int x, int y)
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

void CombinedTacticsPage::OnBoardsMouseMove(int x, int y)
{
    if (!m_draggedBoard)
        return;
    m_pointerX = x;
    m_pointerY = y;
}

void CombinedTacticsPage::OnBoardsMouseUp(int x, int y)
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
            OnBoardDeleted(*board);
            board->deleted = true;
            LayoutBoards();
            return;
        }
    }
    OpenEditor(*board);
}

void CombinedTacticsPage::DropDraggedBoard(int pointerY)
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

void CombinedTacticsPage::OpenGroupEditor()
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
        DiscardPendingEdits();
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

void CombinedTacticsPage::OnConfirmClicked()
{
    ShowControl(m_newButton, false);
    ShowControl(m_confirmButton, false);
    if (auto* edit = dynamic_cast<VC_Button*>(editButton))
        edit->SetDown(false);
    m_editMode = false;
    SaveStrategies();
}
