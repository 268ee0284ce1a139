// The stock page frame's watch-list groups: the items rebuilt from the data hub, the group picked
// and its stocks fed to the stock list by edition, one group's stocks refreshed, the group buttons
// and dialogs, and deleting the opened stock from the current group.
#include "screens/stock/ViewPageframeUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockGroupRecord.h"
#include "data/StockGroupsDocument.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/groups/AddStockBatchUI.h"
#include "screens/groups/AddStockUI.h"
#include "screens/groups/GroupEditUI.h"
#include "screens/groups/HubGroups.h"
#include "screens/stock/ViewStockUI.h"
#include "ui/DropDownList.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kDeleteStockTag = "DELETE_STOCK";

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

void ViewPageframeUI::ClearGroupItems()
{
    currentGroup = nullptr;
    groupItems.clear();
}

void ViewPageframeUI::ReloadGroups()
{
    ClearGroupItems();
    for (RefPtr<GameCenter::StockGroup>& group : HubGroupsInOrder()) {
        if (!group->deleted)
            groupItems.push_back(std::make_unique<PageframeGroupItem>(std::move(group)));
    }
    if (groupListBox) {
        std::vector<std::string> names;
        for (const auto& item : groupItems)
            names.push_back(item->displayName);
        groupListBox->SetItems(std::move(names));
        FitDropDownHeight(groupListBox, static_cast<int>(groupItems.size()), bgPanel);
    }
    if (groupItems.empty()) {
        SelectGroup(nullptr);
        OpenSymbol({}, {});
        return;
    }
    PageframeGroupItem* chosen = nullptr;
    if (!rememberedGroupId.empty()) {
        for (const auto& item : groupItems) {
            if (item->id == rememberedGroupId) {
                chosen = item.get();
                break;
            }
        }
    }
    if (!chosen) {
        chosen = groupItems.front().get();
        rememberedGroupId = chosen->id;
    }
    chosen->selected = true;
    currentGroup = chosen;
    SelectGroup(chosen);
}

void ViewPageframeUI::SelectGroup(PageframeGroupItem* item)
{
    ViewStockUI* list = GetStockList();
    if (list)
        list->SetCurrentSymbol(keptSymbol);
    if (groupButton)
        groupButton->SetCaption({});
    if (!item)
        return;
    if (groupButton)
        groupButton->SetCaption(item->displayName);
    if (MainFrameHost* frame = Frame())
        frame->SetSelectedGroupId(item->id);
    std::string stocks;
    for (const std::string& stock : item->stockNumbers)
        stocks += (stocks.empty() ? "" : ",") + stock;
    std::printf("%s: group %s with %s\n", GetClassName().c_str(), item->id.c_str(), stocks.empty() ? "no stocks" : stocks.c_str());
    std::fflush(stdout);
    if (!list)
        return;
    list->SetStockList(item->stockNumbers, keptOffList);
    switch (ProductMode()) {
    case 0:
        list->RequestHighLowMatch();
        break;
    case 1:
        list->StartWarningTopics();
        break;
    case 2:
        list->SubscribeCowBearTopics();
        break;
    case 3:
    case 5:
        list->PrepareSymbolsRequest();
        break;
    default:
        break;
    }
}

void ViewPageframeUI::Refresh()
{
    currentGroup = nullptr;
    OpenSymbol({}, {});
    ReloadGroups();
}

void ViewPageframeUI::ShowSavedGroups()
{
    // The list is loaded again in the group's order and selects the opened stock's row, which opens
    // it unchanged. A stock opened by search, which the group did not list, stays open all the same,
    // with no row selected while the group does not list it; one opened from the list that the group
    // no longer lists (deleted from it) gives way to the group's first stock.
    keptSymbol = currentSymbol;
    keptOffList = !currentSymbol.empty() && !openedFromList;
    currentGroup = nullptr;
    ReloadGroups();
    keptSymbol.clear();
    keptOffList = false;
}

void ViewPageframeUI::OnGroupButtonClick()
{
    ToggleDropDown(groupListBox, groupOpenButton);
}

void ViewPageframeUI::OnGroupPicked()
{
    if (!groupListBox)
        return;
    const int row = groupListBox->GetRowIndex();
    if (row < 0 || row >= static_cast<int>(groupItems.size()))
        return;
    PageframeGroupItem* item = groupItems[static_cast<std::size_t>(row)].get();
    currentGroup = item;
    item->selected = true;
    rememberedGroupId = item->id;
    // The stock goes without the reset of a new opening: the group's first stock follows at once.
    rememberedSymbol.clear();
    openedStock.reset();
    SelectGroup(item);
    CloseDropDown(groupListBox, groupOpenButton);
}

void ViewPageframeUI::SelectGroupByName(const std::string& groupId)
{
    UpdateGroupStocks(groupId);
    if (groupId != rememberedGroupId)
        return;
    PageframeGroupItem* last = nullptr;
    for (const auto& item : groupItems) {
        item->selected = false;
        if (item->id == groupId)
            last = item.get();
    }
    if (!last)
        return;
    currentGroup = last;
    last->selected = true;
    RefreshHook();
}

void ViewPageframeUI::UpdateGroupStocks(const std::string& groupId)
{
    GameCenter* hub = MainHub();
    RefPtr<GameCenter::StockGroup> group = hub ? hub->stockGroupList.FindByKey(groupId) : RefPtr<GameCenter::StockGroup>();
    if (!group)
        return;
    for (const auto& item : groupItems) {
        if (item->id == groupId && item->id == rememberedGroupId)
            item->stockNumbers = group->stockList;
    }
}

void ViewPageframeUI::OpenGroupEditor()
{
    if (GroupEditUI* editor = groupEditorDialog.Get())
        editor->DoModal(true);
}

void ViewPageframeUI::OpenAddStock()
{
    AddStockUI* dialog = addStockDialog.Get();
    if (dialog && dialog->SetStock(currentSymbol))
        dialog->DoModal(true);
}

void ViewPageframeUI::OnAddButtonClick()
{
    AddStockBatchUI* dialog = addStockBatchDialog.Get();
    if (!dialog)
        return;
    std::vector<std::string> symbols;
    if (ViewStockUI* list = GetStockList())
        list->CollectSymbols(symbols);
    dialog->SetStocks(symbols);
    dialog->DoModal(true);
}

void ViewPageframeUI::RemoveOpenedStockFromGroup()
{
    StockGroupsDocument document;
    for (const auto& item : groupItems) {
        if (item->excluded)
            continue;
        std::vector<std::string> stocks = item->stockNumbers;
        if (item->id == rememberedGroupId)
            std::erase(stocks, rememberedSymbol);
        document.AddGroup(item->displayName, item->id, stocks);
    }
    groupsSave.Send(document, GetClassName());
}

void ViewPageframeUI::OnMessageBoxResult(const MessageBoxRequest& request, int result)
{
    if (request.tag == kDeleteStockTag && result == ResultOk)
        RemoveOpenedStockFromGroup();
}
