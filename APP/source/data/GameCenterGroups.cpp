// The member's watch-list groups: the loader from the groups text of the user profile and the
// member-service operations on groups.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/RecordListFill.h"
#include "data/StockGroupRecord.h"
#include "data/StockListRecords.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

namespace {

// Error of a save that could not be handed to the connection: the transport failure of the
// member service.
constexpr int kNotSent = 9038;

void RebuildGroups(LockedRecordList<GameCenter::StockGroup>& list, TreeNode& parent, const char* childName)
{
    RebuildFromChildren(list, parent, childName, [](GameCenter::StockGroup& group, TreeNode& node) { group.ReadJson(node); });
}

} // namespace

void GameCenter::LoadStockGroupsFromPoolJson(const std::string& text)
{
    // Only an object is a groups text: the parser also takes a bare array.
    const size_t start = text.find_first_not_of(" \t\r\n");
    TreeNode root;
    if (start == std::string::npos || text[start] != '{' || !JsonDocument(&root).ParseObject(text))
        return;
    RebuildGroups(stockGroupList, root, "pool");
    FetchStockTableForGroups();
}

bool GameCenter::RequestGroupList(const std::string& tag, bool busy)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "memberId", "", true);
    AddParam(*request, "productId", productId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_23", &GameCenter::OnGroupListReply, busy);
}

bool GameCenter::RequestGroupStocks(const std::string& groupId, bool busy, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "groupId", groupId, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_24", &GameCenter::OnGroupStocksReply, busy);
}

bool GameCenter::RequestStockGroups(const std::string& tag, bool busy)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddParam(*request, "isGzip", "", true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_25", &GameCenter::OnStockGroupsReply, busy);
}

bool GameCenter::RequestMemberStockGroups(const std::string& memberId, const std::string& tag, bool busy)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "memberId", memberId, true);
    AddParam(*request, "productId", productId, true);
    AddParam(*request, "isGzip", "", true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_25", &GameCenter::OnMemberStockGroupsReply, busy);
}

bool GameCenter::RequestStockGroupById(const std::string& groupId, const std::string& name, bool busy,
    const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddParam(*request, "groupId", groupId, true);
    AddParam(*request, "name", name, true);
    AddDeviceParams(*request, true);
    return SendMemberRequest(request, "NRV_O_26", &GameCenter::OnStockGroupByIdReply, busy);
}

bool GameCenter::RequestSaveStockGroups(const std::string& jsonData, bool busy, const std::string& tag)
{
    auto request = NewMemberRequest(tag);
    AddMemberTokenParam(*request, true);
    AddParam(*request, "productId", productId, true);
    AddParam(*request, "jsonData", jsonData, true);
    AddDeviceParams(*request, true);
    if (SendMemberRequest(request, "NRV_O_27", &GameCenter::OnSaveStockGroupsReply, busy))
        return true;
    // The editor waits for the outcome with the user's groups still in hand: tell it the save failed.
    BroadcastUiMessage(EventStockGroupsSaved, kNotSent, 0, CurrentUiWindowId());
    return false;
}

void GameCenter::ReplaceStockGroups(HTTPRequest* request, int event)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransReply(request, data, error)) {
        RebuildGroups(stockGroupList, data, "groupList");
        FetchStockTableForGroups();
    }
    BroadcastUiMessage(event, error, 0, request->windowId);
}

void GameCenter::OnGroupListReply(HTTPRequest* request)
{
    ReplaceStockGroups(request, EventGroupListReady);
}

void GameCenter::OnStockGroupsReply(HTTPRequest* request)
{
    ReplaceStockGroups(request, EventStockGroupsReady);
}

void GameCenter::OnGroupStocksReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransReply(request, data, error)) {
        // The lock stays held until the stocks are replaced: screens read them under it.
        CS_AutoLock guard(stockGroupList.lock);
        if (RefPtr<StockGroup> group = stockGroupList.FindByKey(DataParam(*request, "groupId"))) {
            group->stockList.clear();
            for (TreeNode* entry = data.FindChild("stockList"); entry; entry = data.FindNext()) {
                Stock stock;
                stock.ReadJson(*entry);
                group->stockList.push_back(stock.symbol);
            }
            group->stocksLoaded = true;
        }
    }
    if (error == 0)
        FetchStockTableForGroups();
    BroadcastUiMessage(EventGroupStocksReady, error, 0, request->windowId);
}

void GameCenter::OnMemberStockGroupsReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    BroadcastUiMessage(EventStockGroupsReady, error, 0, request->windowId);
}

void GameCenter::OnStockGroupByIdReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    ParseDataTransReply(request, data, error);
    BroadcastUiMessage(EventStockGroupReady, error, 0, request->windowId);
}

void GameCenter::OnSaveStockGroupsReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    // On a failure the editor keeps its groups and the profile keeps the groups text it wrote, so
    // the user can save again; the event carries the service's code.
    ParseDataTransReply(request, data, error);
    BroadcastUiMessage(EventStockGroupsSaved, error, 0, request->windowId);
}
