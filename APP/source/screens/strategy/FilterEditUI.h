#pragma once
// The Kestrin filter editor, a modal dialog of the tactic page: the conditions the service offers in
// category groups that open and close (a row: a check box, the title and, for a condition with a
// value, a value box whose popup lists the condition's choices), the user's saved tactics (a click
// loads one, a double click renames it, a click in a row's delete area deletes it at once) and the
// editor: the tactic's name, a summary of its checked conditions (at most eight), a name field with
// an add button that starts a new tactic, OK (saves a changed tactic, then closes) and Cancel.
// Leaving a changed tactic for another asks whether to save it first; deleting another tactic
// keeps the one in the editor with its changes.
//
// The dialog is laid out over the whole window (the design letter-boxed across the width, its board
// in the middle), whichever page below the main frame's bar opens it; its backdrop dims the window.
// Both lists are painted from hidden templates of "filtereditui.xml". The dialog reads the data
// hub's offered conditions and saved tactics one counted record at a time; its rows keep counted
// references, so a refill of the hub's lists frees nothing the dialog shows. Main thread only.
#include "screens/strategy/FilterConditionGroup.h"
#include "screens/strategy/FilterTacticRow.h"
#include "shell/RetryPause.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"

#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class EditGroupUI;
class VC_Button;
class VC_CheckBox;
class VC_Edit;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class FilterEditUI : public CustomUI {
public:
    static constexpr int kMaxConditions = 8;
    // The pending selection of a new tactic.
    static constexpr const char* kNewTactic = "------new------";

    FilterEditUI();
    ~FilterEditUI() override;

    std::string GetClassName() const override { return "FilterEditUI"; }
    UI* CreateInstance() const override { return new FilterEditUI(); }
    std::string GetLayoutFileName() const override { return "ui/filtereditui.xml"; }

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    // The lists.
    void RebuildLists();
    void ClearLists();
    // Lays the row's title out in the "HTMLViewer" template at its present size: the row's title
    // and extra heights.
    void MeasureRowTitle(FilterConditionItem& row);
    void LayoutConditionList();
    void LayoutTacticRows();
    FilterTacticRow* FindTacticRowAt(int y) const;
    void PaintConditionList();
    void PaintTacticList();
    void PaintTacticRow(const FilterTacticRow& row, int dx, int dy);

    // Pointer handlers; points relative to their panel.
    void OnConditionListReleased(int x, int y);
    void OnValuePicked();
    void CloseValuePopup();
    void OnTacticListPressed(int x, int y);
    void OnTacticListMoved(int x, int y);
    void OnTacticListReleased(int x, int y);
    void OnTacticDoubleClicked(int x, int y);

    // The editing core.
    bool BuildSummary();
    void LoadTactic();
    void SelectTactic(FilterTacticRow* row);
    void OnAddClicked();
    void OnOkClicked();
    void OnCancelClicked();

    const std::vector<std::unique_ptr<FilterConditionGroup>>& Groups() const { return m_groups; }
    const std::vector<std::unique_ptr<FilterTacticRow>>& TacticRows() const { return m_tacticRows; }
    FilterTacticRow* SelectedRow() const { return m_selectedRow; }
    const std::string& ConditionText() const { return m_conditionText; }
    const std::string& SavedConditionText() const { return m_savedConditionText; }
    const std::string& CurrentTacticId() const { return m_currentTacticId; }
    const std::string& PendingSelection() const { return m_pendingSelection; }
    int CheckedCount() const { return m_checkedCount; }
    bool HasUnsavedChanges() const;
    bool ValuePopupOpen() const;
    EditGroupUI* RenameDialog() const { return m_renameDialog.Peek(); }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;
    // The dialog covers the whole window: activated, it stays on the window's letter box instead of
    // going to the main frame's page area.
    void OnActivate(bool activated) override;

private:
    // The tactic in the editor with what was changed in it, taken over a rebuild of the lists.
    struct KeptEditor {
        struct Row {
            std::string id;
            bool checked { false };
            bool inSavedTactic { false };
            std::string savedValue;
            std::string value;
        };
        std::string tacticId;
        bool savedTactic { false };
        std::string name;
        std::string savedConditionText;
        std::vector<Row> rows;
    };
    KeptEditor KeepEditor() const;
    // The kept tactic and its changes in the rebuilt lists; false, changing nothing, when its row
    // is gone.
    bool RestoreEditor(const KeptEditor& kept);
    void BindControls();
    // Every row in display order.
    std::vector<const FilterConditionItem*> RowsInOrder() const;
    FilterConditionItem* FindRow(const std::string& conditionId) const;
    void OpenValuePopup(const FilterConditionItem& row);
    void ShowValuePopup(bool show);
    // Hides the dialog; being modal, it gives the owners back and tells the opener.
    void Hide();
    void ShowError(int text);
    std::string NameCaption() const;
    void SetNameCaption(const std::string& name);
    // Paints a template at its layout place moved by (dx, dy).
    void Stamp(VC_Control* control, int dx, int dy, const std::string* caption = nullptr);

    ChartPainter* m_painter { nullptr };
    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_itemListPanel { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Control* m_linePanel0 { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_HTMLViewer* m_htmlViewer { nullptr };
    VC_CheckBox* m_checkBox { nullptr };
    VC_Control* m_conditionPanel { nullptr };
    VC_Label* m_conditionLabel { nullptr };
    VC_Control* m_selectButton { nullptr };
    VC_Button* m_openButton { nullptr };
    VC_Listbox* m_selectListBox { nullptr };
    VC_Control* m_optionLabel { nullptr };
    VC_Scrollbar* m_conditionBar { nullptr };
    VC_Control* m_groupListPanel { nullptr };
    VC_Control* m_groupBasePanel { nullptr };
    VC_Control* m_groupLinePanel { nullptr };
    VC_Control* m_groupDelPanel { nullptr };
    VC_Button* m_detailButton { nullptr };
    VC_Edit* m_nameEdit { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_HTMLViewer* m_filtersViewer { nullptr };
    VC_Scrollbar* m_tacticBar { nullptr };

    std::vector<std::unique_ptr<FilterConditionGroup>> m_groups;
    std::vector<std::unique_ptr<FilterTacticRow>> m_tacticRows;
    FilterTacticRow* m_pressedRow { nullptr };
    FilterTacticRow* m_selectedRow { nullptr };
    std::string m_openConditionId;
    DialogHolder<EditGroupUI> m_renameDialog { *this };

    std::string m_currentTacticId;
    std::string m_conditionText;
    std::string m_savedConditionText;
    int m_checkedCount { 0 };
    std::string m_pendingSelection;
    std::string m_pendingNewName;
    bool m_reloadTactics { false };
    // A refused read of the conditions or the tactics, asked again at the refusals' pace.
    RetryPause m_listPause;
    float m_conditionsCountdown { 0 };
    float m_tacticsCountdown { 0 };
    bool m_closeAfterSave { false };
    // The tactics asked to be deleted whose replies have not come, oldest first.
    std::vector<std::string> m_deletingIds;
    // The next rebuild keeps the tactic in the editor: another tactic was deleted.
    bool m_keepEditor { false };
    RefPtr<GameCenter::GeneTactics> m_loadingTactic;
};
