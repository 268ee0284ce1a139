#pragma once
// The base of the screens that show one of the member's watch-list groups (the dashboard block, the
// watch-list chart view): the group selector of the top bar (the button with the group's name, its
// arrow, the drop-down list of every group, the edit button), the group items built from the main
// data hub's groups in their sort order, and the group picked, remembered by its id across reloads
// and closes. What a group's content looks like is the subclass's: it overrides the hooks.
//
//     Reload / OnShow of a subclass:  ReloadGroups();   // items rebuilt, a group selected
//     SelectGroup(item):  ClearContent(); CreateStockInfo(code) for each stock; SortContent();
#include "screens/dashboard/ViewGroupItem.h"
#include "ui/CustomUI.h"

#include <memory>
#include <string>
#include <vector>

class StockInfo;
class VC_Button;
class VC_Listbox;

class ViewGroupUI : public CustomUI {
public:
    virtual void SortContent() { }
    virtual void ClearContent() { }
    virtual void Reload() { }
    virtual void SelectGroup(ViewGroupItem* item);
    virtual StockInfo* CreateStockInfo(std::string code)
    {
        (void)code;
        return nullptr;
    }
    virtual void OpenGroupEditor() { }
    virtual void ToggleGroupList();
    virtual void OnGroupPicked(VC_Control* listBox, int button, int x, int y);

    // Rebuilds the items from the main data hub and selects the remembered group (else the first).
    void ReloadGroups();
    // The stocks of the items with this id taken afresh from the hub's record (its loaded list); the
    // current group's codes go through CreateStockInfo. Nothing is cleared or sorted here.
    void SelectGroupByName(const std::string& groupId);

    const std::vector<std::unique_ptr<ViewGroupItem>>& GetGroupItems() const { return groupItems; }
    ViewGroupItem* GetCurrentGroup() const { return currentGroup; }
    const std::string& GetCurrentGroupId() const { return currentGroupId; }
    VC_Button* GetGroupButton() const { return groupButton; }
    VC_Button* GetGroupOpenButton() const { return groupOpenButton; }
    VC_Listbox* GetGroupListBox() const { return groupListBox; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // The list's height: a row each, never reaching below the background panel.
    void FitGroupList();
    void FreeGroupItems();

    VC_Control* bgPanel { nullptr };
    VC_Button* groupButton { nullptr };
    VC_Button* groupOpenButton { nullptr };
    VC_Control* editButton { nullptr };
    VC_Listbox* groupListBox { nullptr };
    std::vector<std::unique_ptr<ViewGroupItem>> groupItems;
    ViewGroupItem* currentGroup { nullptr };
    std::string currentGroupId;
};
