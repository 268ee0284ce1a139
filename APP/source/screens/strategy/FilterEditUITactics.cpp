// The filter editor's editing core: the tactic in the editor, its summary and condition text,
// leaving a changed tactic (the save question), saving, and the replies of save and delete.
#include "screens/strategy/FilterEditUI.h"

#include "data/GameCenter.h"
#include "data/GeneRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/strategy/FilterTacticText.h"
#include "shell/Countdown.h"
#include "shell/StringPreset.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr int kSaveQuestionText = 9101;
constexpr int kNothingCheckedText = 9102;
constexpr const char* kSaveTag = "save_tactics";

} // namespace

// Flattens the groups in their stored order, and each group's rows in theirs. The summary lines
// and the condition entries both follow this order, so the same checks and values give the same
// condition text whatever order they were clicked in. The pointers are borrowed from m_groups and
// last only until the groups are rebuilt.
std::vector<const FilterConditionItem*> FilterEditUI::RowsInOrder() const
{
    std::vector<const FilterConditionItem*> rows;
    for (const auto& group : m_groups) {
        for (const auto& row : group->rows)
            rows.push_back(row.get());
    }
    return rows;
}

// Composes the texts from the rows as they stand and stores them. With more than kMaxConditions
// checked it returns false before touching any member, so the count, the condition text and the
// viewer keep their last accepted state: 8 checked rows pass, a ninth is refused.
bool FilterEditUI::BuildSummary()
{
    const FilterTacticTexts texts = ComposeFilterTactic(RowsInOrder());
    if (texts.checked > kMaxConditions)
        return false;
    m_checkedCount = texts.checked;
    m_conditionText = texts.condition;
    if (m_filtersViewer) {
        m_filtersViewer->documentText = { "<b>" + texts.body + "</b>" };
        m_filtersViewer->ApplyDocument(false, 0);
    }
    return true;
}

// Takes its input from m_loadingTactic, which SelectTactic sets just before the call. With none
// set, as for a new tactic, it just unchecks every row, which makes the condition text "[]".
void FilterEditUI::LoadTactic()
{
    for (const auto& group : m_groups) {
        for (const auto& row : group->rows) {
            row->checked = false;
            row->inSavedTactic = false;
        }
    }
    // Id and caption change only here; for a new tactic SelectTactic has already set both.
    if (m_loadingTactic) {
        m_currentTacticId = m_loadingTactic->id;
        SetNameCaption(m_loadingTactic->title);
        LockedRecordList<GameCenter::GeneFilterCondition>& saved = m_loadingTactic->conditions;
        for (std::size_t i = 0; i < static_cast<std::size_t>(saved.Count()); ++i) {
            RefPtr<GameCenter::GeneFilterCondition> condition = saved.At(i);
            if (!condition)
                continue;
            // A saved condition the service no longer offers has no row.
            FilterConditionItem* row = FindRow(condition->id);
            if (!row)
                continue;
            row->checked = true;
            row->inSavedTactic = true;
            row->savedValue = condition->default_limit;
            row->SetValue(condition->default_limit);
        }
    }
    BuildSummary();
    m_loadingTactic = nullptr;
}

// Compares composed texts, not clicks: checking a row and unchecking it again gives the old text
// back and counts as no change. The name is compared only while a saved row is selected, so a new
// tactic's name alone is no change.
bool FilterEditUI::HasUnsavedChanges() const
{
    return m_conditionText != m_savedConditionText || (m_selectedRow && NameCaption() != m_selectedRow->title);
}

void FilterEditUI::SelectTactic(FilterTacticRow* row)
{
    // While changes are pending the switch stops here. The target is remembered by id, and
    // OnMessageBoxResult finishes the move once the user has answered. For a null row the pending
    // selection stays as OnAddClicked set it.
    if (HasUnsavedChanges()) {
        if (row && row != m_selectedRow)
            m_pendingSelection = row->id;
        ShowMessageBox(GetString(kSaveQuestionText), kSaveTag, MessageBoxRequest::ButtonsYesNoCancel, 0, true);
        return;
    }
    if (!row) {
        SetNameCaption(m_pendingNewName);
        m_currentTacticId.clear();
        m_pendingSelection.clear();
    }
    m_selectedRow = row;
    for (const auto& tacticRow : m_tacticRows)
        tacticRow->selected = tacticRow.get() == row;
    m_loadingTactic = row ? row->tactic : nullptr;
    LoadTactic();
    // The baseline is the text just composed from the rows, not the service's own record. Saved
    // conditions without a row are therefore missing on both sides and don't make a freshly loaded
    // tactic look changed.
    m_savedConditionText = m_conditionText;
}

// Copies ids and values instead of row pointers, because the rebuild replaces the rows.
FilterEditUI::KeptEditor FilterEditUI::KeepEditor() const
{
    KeptEditor kept;
    kept.tacticId = m_currentTacticId;
    kept.savedTactic = m_selectedRow != nullptr;
    kept.name = NameCaption();
    kept.savedConditionText = m_savedConditionText;
    for (const FilterConditionItem* row : RowsInOrder())
        kept.rows.push_back({ row->Id(), row->checked, row->inSavedTactic, row->savedValue, row->value });
    return kept;
}

bool FilterEditUI::RestoreEditor(const KeptEditor& kept)
{
    FilterTacticRow* target = nullptr;
    if (kept.savedTactic) {
        for (const auto& row : m_tacticRows) {
            if (row->id == kept.tacticId)
                target = row.get();
        }
        // This return comes before the first assignment, which is what leaves the editor untouched
        // on failure. A kept new tactic has no row to find and goes on with a null target.
        if (!target)
            return false;
    }
    m_selectedRow = target;
    for (const auto& tacticRow : m_tacticRows)
        tacticRow->selected = tacticRow.get() == target;
    m_currentTacticId = kept.tacticId;
    SetNameCaption(kept.name);
    for (const KeptEditor::Row& was : kept.rows) {
        FilterConditionItem* row = FindRow(was.id);
        if (!row)
            continue;
        row->checked = was.checked;
        row->inSavedTactic = was.inSavedTactic;
        row->savedValue = was.savedValue;
        row->SetValue(was.value);
    }
    // The old baseline comes back as it was, while BuildSummary recomposes the current text from
    // the restored rows; the difference between the two keeps the changes marked as unsaved.
    m_savedConditionText = kept.savedConditionText;
    BuildSummary();
    return true;
}

void FilterEditUI::OnMessageBoxResult(const MessageBoxRequest& request, int result)
{
    CustomUI::OnMessageBoxResult(request, result);
    if (request.tag != kSaveTag)
        return;
    if (result == ResultOk) {
        if (m_checkedCount > 0) {
            if (GameCenter* hub = CurrentHub())
                hub->SaveKestrinTactic(m_currentTacticId, NameCaption(), m_conditionText, true, GetClassName());
        } else {
            ShowError(kNothingCheckedText);
        }
        return;
    }
    if (result != ResultCancel)
        return;
    // Cancel drops the changes and goes where the user was heading.
    m_savedConditionText.clear();
    // With both texts empty and no selected row, HasUnsavedChanges returns false; otherwise the
    // SelectTactic call below would ask the same question again. A pending kNewTactic matches no
    // row id, so the target stays null and a new tactic starts under m_pendingNewName.
    m_conditionText.clear();
    m_selectedRow = nullptr;
    FilterTacticRow* target = nullptr;
    if (!m_pendingSelection.empty()) {
        for (const auto& row : m_tacticRows) {
            if (row->id == m_pendingSelection)
                target = row.get();
        }
    }
    SelectTactic(target);
}

void FilterEditUI::OnAddClicked()
{
    if (!m_nameEdit || m_nameEdit->GetText().empty())
        return;
    // Both pending values must be set before SelectTactic, which may put the save question first
    // and leave the new tactic to be started from its answer.
    m_pendingSelection = kNewTactic;
    m_pendingNewName = m_nameEdit->GetText();
    m_nameEdit->SetText({});
    SelectTactic(nullptr);
}

void FilterEditUI::OnOkClicked()
{
    if (!HasUnsavedChanges()) {
        Hide();
        return;
    }
    // The dialog stays open while the save is under way; the flag records that it is to close
    // afterwards. A new tactic is sent with an empty id.
    m_closeAfterSave = true;
    if (GameCenter* hub = CurrentHub())
        hub->SaveKestrinTactic(m_currentTacticId, NameCaption(), m_conditionText, true, GetClassName());
}

void FilterEditUI::OnCancelClicked()
{
    Hide();
}

void FilterEditUI::Hide()
{
    SetVisible(false);
}

void FilterEditUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (RunsOut(m_conditionsCountdown, seconds)) {
        if (GameCenter* hub = CurrentHub())
            hub->RequestKestrinFilterConditions(true, GetClassName());
    }
    if (RunsOut(m_tacticsCountdown, seconds))
        m_reloadTactics = true;
    // Reloads go through this flag, so several causes within one frame lead to a single request.
    if (!m_reloadTactics)
        return;
    m_reloadTactics = false;
    if (GameCenter* hub = CurrentHub())
        hub->RequestKestrinTactics(true, GetClassName());
}
