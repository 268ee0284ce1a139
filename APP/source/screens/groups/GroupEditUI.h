#pragma once
// Edits every watch-list group of the member at once. The left list holds the groups: a name typed
// above it adds one, a double click renames, the handle drags, the cross deletes, a click selects.
// The right list holds the selected group's stocks: the search box adds one, the handle drags, the
// cross deletes. OK saves the whole set in one save of the groups document; Cancel drops every edit.
//
//     editor->DoModal(true);   // loads the hub's groups, selects the page frame's current group
//     ... OnChildClosed(editor, 1): the groups were saved (the main frame reloads them)
#include "screens/groups/EditGroupUI.h"
#include "screens/groups/GroupDialogControls.h"
#include "screens/groups/GroupEditEntry.h"
#include "screens/groups/PendingGroupsSave.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/ListRowPointer.h"
#include "ui/StockSearchBox.h"

#include <memory>
#include <string>
#include <vector>

class UI_ScrollCtrl;
class VC_Button;
class VC_Edit;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class GroupEditUI : public CustomUI {
public:
    GroupEditUI();
    ~GroupEditUI() override;

    std::string GetClassName() const override { return "GroupEditUI"; }
    UI* CreateInstance() const override { return new GroupEditUI(); }
    std::string GetLayoutFileName() const override { return "ui/groupeditui.xml"; }

    const std::vector<std::unique_ptr<GroupEditEntry>>& GetEntries() const { return m_entries; }
    GroupEditEntry* GetSelected() const { return m_selected; }
    const std::vector<GroupEditStock*>& GetShownStocks() const { return m_shownStocks; }

    void OnAddGroup();
    void OnAddStock();
    void OnOk();
    void OnCancel();
    // What a click on an entry does: select it, or deselect the selected one.
    void ToggleSelection(GroupEditEntry* entry);
    void DeleteEntry(GroupEditEntry* entry);
    void DeleteStock(GroupEditStock* stock);
    void Rename(GroupEditEntry* entry);
    // Drops the dragged entry (or stock) at the content y of the release.
    void DropGroup(std::size_t dragged, int contentY);
    void DropStock(std::size_t dragged, int contentY);

    // Hit tests at a window point: the live entry or shown stock there, or null.
    GroupEditEntry* GroupAt(int x, int y) const;
    GroupEditStock* StockAt(int x, int y) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void LoadEntries();
    void LayoutEntries();
    void ShowStocksOf(GroupEditEntry* entry);
    void ResetStockScroll();
    UI_ScrollCtrl& StockScroll();
    bool HasChanges() const;

    void OnGroupUp(int x, int y);
    void OnStockUp(int x, int y);
    void PaintGroupRow(const GroupEditEntry& entry, int dx, int dy);
    void PaintStockRow(const GroupEditStock& stock, int dx, int dy);
    void OnSearchChanged();
    void OnSearchKeyDown(int key);
    void OnNameKeyDown(int key);


    GroupDialogControls m_c;
    VC_Control* m_groupDelPanel { nullptr };
    VC_Control* m_newButton { nullptr };
    VC_Edit* m_stockEdit { nullptr };
    VC_Listbox* m_searchListBox { nullptr };
    std::vector<std::unique_ptr<GroupEditEntry>> m_entries;
    std::unique_ptr<UI_ScrollCtrl> m_stockScroll;
    GroupEditEntry* m_renameTarget { nullptr };
    GroupEditEntry* m_selected { nullptr };
    std::vector<GroupEditStock*> m_shownStocks;
    ListRowPointer<GroupEditEntry> m_groups;
    ListRowPointer<GroupEditStock> m_stocks;
    StockSearchBox m_search;
    PendingGroupsSave m_save;
    DialogHolder<EditGroupUI> m_renameDialog { *this };
};
