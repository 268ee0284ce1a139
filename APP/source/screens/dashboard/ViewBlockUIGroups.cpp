// The dashboard block's edits of the current group: a stock added or removed is written into the
// whole set of groups and sent to the member service; the grid follows once the save is accepted.
#include "screens/dashboard/ViewBlockUI.h"

#include "data/StockGroupsDocument.h"
#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "shell/StringPreset.h"
#include "ui/StockInfo.h"

#include <algorithm>

namespace {

constexpr int kAlreadyInGroupText = 89;
constexpr int kNoStockText = 82;

} // namespace

void ViewBlockUI::AddStock(const std::string& code)
{
    // Nothing typed changes nothing; a typed code must be a stock of the table.
    if (code.empty())
        return;
    if (!GetStockTable().FindByKey(code)) {
        ShowMessageBox(GetString(kNoStockText), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    for (const auto& info : stockInfos) {
        if (info->symbol == code) {
            ShowMessageBox(GetString(kAlreadyInGroupText), "err", MessageBoxRequest::ButtonsOk, 0, true);
            return;
        }
    }
    removeCode.clear();
    addCode = code;
    SaveGroups();
}

void ViewBlockUI::RemoveStock(const std::string& code)
{
    const bool held = currentGroup
        && std::find(currentGroup->stocks.begin(), currentGroup->stocks.end(), code) != currentGroup->stocks.end();
    if (!held)
        return;
    removeCode = code;
    addCode.clear();
    SaveGroups();
}

StockGroupsDocument ViewBlockUI::EditedDocument(const std::vector<std::unique_ptr<ViewGroupItem>>& items,
    const std::string& currentId, const std::string& removeCode, const std::string& addCode)
{
    StockGroupsDocument document;
    for (const auto& item : items) {
        if (item->id != currentId) {
            document.AddGroup(item->name, item->id, item->stocks);
            continue;
        }
        std::vector<std::string> stocks;
        for (const std::string& code : item->stocks) {
            if (code != removeCode)
                stocks.push_back(code);
        }
        if (!addCode.empty())
            stocks.push_back(addCode);
        document.AddGroup(item->name, item->id, stocks);
    }
    return document;
}

void ViewBlockUI::SaveGroups()
{
    // The pool document reaches the profile only when the service accepts the groups.
    pendingSave.Send(EditedDocument(groupItems, currentGroupId, removeCode, addCode), GetClassName());
}
