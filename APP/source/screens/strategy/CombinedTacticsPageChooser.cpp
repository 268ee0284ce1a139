#include "screens/strategy/CombinedTacticsPage.h"

#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "shell/StringPreset.h"
#include "shell/TacticsListText.h"
#include "ui/ChartPainter.h"
#include "ui/GameContext.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTooManyText = 8203;
constexpr int kNoNameText = 8204;
constexpr int kTooFewText = 8205;
constexpr int kColumns = 3;

} // namespace

bool CombinedTacticsPage::IsEditorOpen() const
{
    return m_okButton && m_okButton->IsVisible();
}

void CombinedTacticsPage::ClearCells()
{
    m_cells.clear();
    m_pressedCell = nullptr;
}

void CombinedTacticsPage::LayoutChooser()
{
    if (!m_longButton || !m_chooserPanel || !m_tabButtons[0])
        return;
    const int width = m_longButton->GetLeft() + m_longButton->GetWidth() - m_chooserPanel->GetLeft();
    const int height = m_longButton->GetTop() + m_longButton->GetHeight() - (m_tabButtons[0]->GetTop() + m_tabButtons[0]->GetHeight());
    std::array<int, 2> counts {};
    std::array<int, 2> running {};
    for (ConditionCell& cell : m_cells) {
        const std::size_t tab = static_cast<std::size_t>(cell.kind % 2);
        cell.x = width * (counts[tab] % kColumns);
        cell.width = width;
        cell.y = running[tab];
        cell.height = height;
        ++counts[tab];
        if (counts[tab] % kColumns == 0)
            running[tab] += height;
    }
    for (std::size_t tab = 0; tab < 2; ++tab) {
        if (counts[tab] % kColumns != 0)
            running[tab] += height;
    }
    m_longHeight = running[0];
    m_shortHeight = running[1];
    if (!m_scrollBar)
        return;
    m_scrollBar->SetPageSize(height / 10);
    const auto* longTab = dynamic_cast<VC_Button*>(m_tabButtons[0]);
    const int content = longTab && longTab->IsDown() ? m_longHeight : m_shortHeight;
    m_scrollBar->SetMax(std::max(0, m_longButton->GetTop() + content - m_chooserPanel->GetHeight() - m_chooserPanel->GetTop()));
}

void CombinedTacticsPage::MarkSelectedCells()
{
    for (ConditionCell& cell : m_cells) {
        cell.ticked = std::any_of(m_selected.begin(), m_selected.end(),
            [&cell](const SelectedCondition& selected) { return selected.code == cell.code; });
    }
}

void CombinedTacticsPage::CollectSelectedConditions()
{
    m_selected.clear();
    for (const ConditionCell& cell : m_cells) {
        if (!cell.ticked)
            continue;
        const bool listed = std::any_of(m_selected.begin(), m_selected.end(),
            [&cell](const SelectedCondition& selected) { return selected.conditionId == cell.conditionId; });
        if (!listed)
            m_selected.push_back({ cell.kind, cell.conditionId, cell.code });
    }
}

void CombinedTacticsPage::SelectChooserTab(VC_Control* tabButton)
{
    for (std::size_t i = 0; i < m_tabButtons.size(); ++i) {
        if (auto* button = dynamic_cast<VC_Button*>(m_tabButtons[i]))
            button->SetDown(m_tabButtons[i] == tabButton);
        if (m_tabButtons[i] == tabButton)
            m_tab = static_cast<int>(i);
    }
    if (!m_scrollBar || !m_longButton || !m_chooserPanel)
        return;
    const int content = m_tab == 0 ? m_longHeight : m_shortHeight;
    m_scrollBar->SetMax(std::max(0, m_longButton->GetTop() + content - m_chooserPanel->GetHeight() - m_chooserPanel->GetTop()));
}

Rect CombinedTacticsPage::CellBox(const ConditionCell& cell) const
{
    if (!m_longButton || !m_chooserPanel)
        return {};
    const int left = m_longButton->GetLeft() - m_chooserPanel->GetLeft() + cell.x;
    const int top = cell.y - ScrollPosition() + m_longButton->GetTop() - m_chooserPanel->GetTop();
    return { left, top, left + m_longButton->GetWidth(), top + m_longButton->GetHeight() };
}

ConditionCell* CombinedTacticsPage::CellAt(int x, int y)
{
    for (ConditionCell& cell : m_cells) {
        if (cell.kind % 2 != m_tab)
            continue;
        const Rect box = CellBox(cell);
        if (box.left < x && x < box.right && box.top < y && y < box.bottom)
            return &cell;
    }
    return nullptr;
}

void CombinedTacticsPage::OnChooserMouseDown(int x, int y)
{
    if (!IsEditorOpen())
        return;
    UI_ScrollCtrl& scroll = GetScrollCtrl();
    scroll.Attach(m_scrollBar, false);
    scroll.OnPointerDown(x, y);
    m_chooserDragging = true;
    if (ConditionCell* cell = CellAt(x, y))
        m_pressedCell = cell;
}

void CombinedTacticsPage::OnChooserMouseMove(int x, int y)
{
    if (m_chooserDragging)
        GetScrollCtrl().OnPointerMove(x, y);
}

void CombinedTacticsPage::OnChooserMouseUp(int x, int y)
{
    if (m_chooserDragging) {
        m_chooserDragging = false;
        UI_ScrollCtrl& scroll = GetScrollCtrl();
        scroll.OnPointerUp(x, y);
        if (scroll.GetMoved() > DragThresholdY)
            return;
    }
    ConditionCell* cell = CellAt(x, y);
    if (!cell || cell != m_pressedCell)
        return;
    cell->ticked = !cell->ticked;
    if (cell->ticked) {
        if (static_cast<int>(m_selected.size()) >= kMaxConditions) {
            ShowError(kTooManyText);
            cell->ticked = false;
            return;
        }
        const bool already = std::any_of(m_selected.begin(), m_selected.end(),
            [cell](const SelectedCondition& selected) { return selected.conditionId == cell->conditionId; });
        if (already) {
            cell->ticked = false;
            return;
        }
    }
    for (ConditionCell& other : m_cells) {
        if (other.conditionId == cell->conditionId)
            other.ticked = cell->ticked;
    }
    CollectSelectedConditions();
}

void CombinedTacticsPage::DrawChooser()
{
    if (!m_chooserPanel || !m_painter)
        return;
    for (VC_Control* panel : m_boardPanels) {
        if (panel)
            m_painter->Stamp(*panel, panel->GetLeft(), panel->GetTop(), nullptr, nullptr);
    }
    const int rowHeight = m_conditionLabel ? m_conditionLabel->GetHeight() : 0;
    for (std::size_t i = 0; i < m_selected.size(); ++i)
        DrawConditionRow(m_selected[i], static_cast<int>(i) * rowHeight);
    VC_Control* cellTemplate = m_tab == 0 ? m_longButton : m_shortButton;
    auto* button = dynamic_cast<VC_Button*>(cellTemplate);
    if (!button || !m_longButton)
        return;
    const int clipTop = m_longButton->GetTop();
    const int panelBottom = m_chooserPanel->GetTop() + m_chooserPanel->GetHeight();
    m_painter->ClipTo(m_chooserPanel->GetLeft(), clipTop, m_chooserPanel->GetWidth(), panelBottom - clipTop);
    const bool down = button->IsDown();
    for (const ConditionCell& cell : m_cells) {
        if (cell.kind % 2 != m_tab)
            continue;
        const Rect box = CellBox(cell);
        if (box.top >= m_chooserPanel->GetHeight() || box.bottom < 0)
            continue;
        button->SetDown(cell.ticked);
        m_painter->Stamp(*button, m_chooserPanel->GetLeft() + box.left, m_chooserPanel->GetTop() + box.top, &cell.label, nullptr);
    }
    button->SetDown(down);
    m_painter->ClipTo(m_chooserPanel->GetLeft(), m_chooserPanel->GetTop(), m_chooserPanel->GetWidth(), m_chooserPanel->GetHeight());
}

void CombinedTacticsPage::SetEditControls()
{
    ShowControl(m_okButton, false);
    ShowControl(m_cancelButton, false);
    ShowControl(m_hintLabel, false);
    ShowControl(editButton, true);
    ShowControl(m_newButton, true);
    ShowControl(m_boardListPanel, true);
    ShowControl(m_confirmButton, true);
    if (auto* edit = dynamic_cast<VC_Button*>(editButton))
        edit->SetDown(true);
}

void CombinedTacticsPage::OnNewClicked()
{
    m_editingUid.clear();
    for (VC_Control* hidden : { editButton, m_newButton, m_boardListPanel, m_confirmButton })
        ShowControl(hidden, false);
    ShowEmptyState(false);
    if (m_nameEdit)
        m_nameEdit->SetText({});
    for (VC_Control* shown : { m_okButton, m_hintLabel, m_cancelButton })
        ShowControl(shown, true);
    m_selected.clear();
    ReloadGroups();
    std::printf("combined: editor open\n");
}

void CombinedTacticsPage::OpenEditor(const StrategyBoard& board)
{
    m_editingUid = board.uid;
    m_selected = board.conditions;
    if (m_nameEdit)
        m_nameEdit->SetText(board.name);
    for (VC_Control* hidden : { m_boardListPanel, m_confirmButton, editButton, m_newButton })
        ShowControl(hidden, false);
    ShowEmptyState(false);
    for (VC_Control* shown : { m_hintLabel, m_okButton, m_cancelButton })
        ShowControl(shown, true);
    ReloadGroups();
}

std::string CombinedTacticsPage::SelectedCodesText() const
{
    std::vector<int> codes;
    for (const SelectedCondition& condition : m_selected)
        codes.push_back(condition.code);
    return TacticsCodesText(codes);
}

void CombinedTacticsPage::OnOkClicked()
{
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    if (name.empty()) {
        ShowError(kNoNameText);
        return;
    }
    if (static_cast<int>(m_selected.size()) < kMinConditions) {
        ShowError(kTooFewText);
        return;
    }
    SetEditControls();
    const std::string tactics = SelectedCodesText();
    if (RefPtr<TacticsRecord> record = FindRecordOfBoard(m_editingUid)) {
        record->pendingUid = m_editingUid;
        record->pendingName = name;
        record->pendingTactics = tactics;
    } else if (m_editingUid.empty()) {
        if (LockedRecordList<TacticsRecord>* records = StrategyRecords()) {
            auto* created = new TacticsRecord;
            created->pendingUid = NewStrategyUid();
            created->pendingName = name;
            created->pendingTactics = tactics;
            records->PushBack(created);
        }
    }
    ReloadStrategies();
    for (StrategyBoard& board : m_boards)
        board.editable = true;
    m_editMode = true;
}

void CombinedTacticsPage::OnCancelClicked()
{
    SetEditControls();
    LayoutBoards();
    ShowEmptyState(m_boards.empty());
}

void CombinedTacticsPage::OnFilterClicked()
{
    if (IsEditorOpen()) {
        SelectChooserTab(m_tabButtons[static_cast<std::size_t>(m_tab)]);
        ShowControl(m_okButton, false);
    } else {
        ShowControl(m_okButton, true);
    }
}
