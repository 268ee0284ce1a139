#include "screens/dashboard/ViewGroupUI.h"

#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/groups/HubGroups.h"
#include "ui/DropDownList.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>

void ViewGroupUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControl(*this, "BgPanel");
    if (bgPanel)
        context.anchor = GetLayout().FindObject("BgPanel");
    editButton = BindControl(*this, "EditButton");
    OnControlClick(editButton, [this](VC_Control*) { OpenGroupEditor(); });
    groupButton = BindControlAs<VC_Button>(*this, "GroupButton");
    OnControlClick(groupButton, [this](VC_Control*) { ToggleGroupList(); });
    groupOpenButton = BindControlAs<VC_Button>(*this, "GroupOpenButton");
    groupListBox = BindControlAs<VC_Listbox>(*this, "GroupListBox");
    ShowControl(groupListBox, false);
    if (groupListBox) {
        ControlHandlers handlers = groupListBox->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* sender, int button, int x, int y) { OnGroupPicked(sender, button, x, y); };
        groupListBox->SetHandlers(handlers);
    }
    CMessageBoxUI::CreateFor(*this, context);
}

void ViewGroupUI::OnClose()
{
    FreeGroupItems();
    CustomUI::OnClose();
}

void ViewGroupUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible() && !handled)
        CustomUI::OnEvent(message, handled);
}

void ViewGroupUI::FreeGroupItems()
{
    currentGroup = nullptr;
    groupItems.clear();
}

void ViewGroupUI::FitGroupList()
{
    if (groupListBox)
        FitDropDownHeight(groupListBox, static_cast<int>(groupListBox->GetItems().size()), bgPanel);
}

void ViewGroupUI::ReloadGroups()
{
    FreeGroupItems();
    for (RefPtr<GameCenter::StockGroup>& group : HubGroupsInOrder()) {
        if (!group->deleted)
            groupItems.push_back(std::make_unique<ViewGroupItem>(std::move(group)));
    }
    if (groupListBox) {
        std::vector<std::string> names;
        for (const auto& item : groupItems)
            names.push_back(item->name);
        groupListBox->SetItems(std::move(names));
        groupListBox->SetRowIndex(-1);
    }
    FitGroupList();
    if (groupItems.empty()) {
        SelectGroup(nullptr);
        return;
    }
    for (const auto& item : groupItems) {
        if (!currentGroupId.empty() && item->id == currentGroupId) {
            currentGroup = item.get();
            break;
        }
    }
    if (!currentGroup) {
        currentGroup = groupItems.front().get();
        currentGroupId = currentGroup->id;
    }
    SelectGroup(currentGroup);
}

void ViewGroupUI::SelectGroup(ViewGroupItem* item)
{
    ClearContent();
    if (!item)
        return;
    if (groupButton)
        groupButton->SetCaption(item->name);
    for (const std::string& code : item->stocks)
        CreateStockInfo(code);
    SortContent();
}

void ViewGroupUI::ToggleGroupList()
{
    ToggleDropDown(groupListBox, groupOpenButton);
}

void ViewGroupUI::OnGroupPicked(VC_Control* listBox, int, int, int)
{
    auto* list = dynamic_cast<VC_Listbox*>(listBox);
    if (!list)
        return;
    const int row = list->GetRowIndex();
    if (row < 0 || row >= static_cast<int>(groupItems.size()))
        return;
    ViewGroupItem* item = groupItems[static_cast<std::size_t>(row)].get();
    currentGroup = item;
    currentGroupId = item->id;
    SelectGroup(item);
    CloseDropDown(groupListBox, groupOpenButton);
}

void ViewGroupUI::SelectGroupByName(const std::string& groupId)
{
    GameCenter* hub = MainHub();
    RefPtr<GameCenter::StockGroup> group = hub ? hub->stockGroupList.FindByKey(groupId) : RefPtr<GameCenter::StockGroup>();
    if (!group)
        return;
    for (const auto& item : groupItems) {
        if (item->id != groupId)
            continue;
        item->stocks.clear();
        for (const std::string& code : group->stockList) {
            if (item->id == currentGroupId)
                CreateStockInfo(code);
            item->stocks.push_back(code);
        }
    }
}
