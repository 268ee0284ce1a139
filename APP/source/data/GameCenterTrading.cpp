// The trading service: the member's pool of stocks, the account's holdings, the day's order requests
// and the placing of orders. Its requests speak the member service's dataTrans protocol.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/RecordListFill.h"
#include "data/TaggedReply.h"
#include "data/TradingRecords.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/PriceHundredths.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

namespace {

// Error of an order that could not be handed to the connection: the transport failure of a
// dataTrans service.
constexpr int kNotSent = 9038;
// Error of a reply body that is not the dataTrans envelope.
constexpr int kUnreadableReply = 9037;

// Whether a reply that the transport counts as failed was in fact a success other than 200: the
// service accepted the request (201 Created, 202 Accepted, 204 No Content, ...).
bool IsOtherSuccessStatus(const HTTPRequest& request)
{
    return request.status == HTTPRequest::Failed && request.code > 200 && request.code < 300;
}

} // namespace

RefPtr<HTTPRequest> GameCenter::NewTradingRequest(const std::string& requesterName)
{
    auto request = NewDataTransRequest(GetPalvickDataTransUrl(), "", requesterName);
    if (request) {
        AddMemberTokenParam(*request, true);
        // Orders and the readings of the account they need go on the trading lane.
        request->trading = true;
    }
    return request;
}

bool GameCenter::RequestPoolList(bool showBusy, const std::string& requesterName)
{
    auto request = NewTradingRequest(requesterName);
    return request && SendDataTransRequest(request, "ZQV_O_07", &GameCenter::OnPoolListReply, showBusy);
}

bool GameCenter::RequestInventory(bool showBusy, const std::string& requesterName)
{
    auto request = NewTradingRequest(requesterName);
    return request && SendDataTransRequest(request, "ZQV_O_08", &GameCenter::OnInventoryReply, showBusy);
}

bool GameCenter::RequestTransactions(bool showBusy, const std::string& requesterName)
{
    auto request = NewTradingRequest(requesterName);
    return request && SendDataTransRequest(request, "ZQV_O_10", &GameCenter::OnTransactionsReply, showBusy);
}

bool GameCenter::RequestPlaceOrder(const std::string& fn, const std::string& bs, const std::string& ex,
    const std::string& ot, const std::string& stock_code, int64_t priceHundredths, int qty, const std::string& tif,
    int tot, const std::string& oid, bool showBusy, const std::string& requesterName)
{
    // Sent once: an order is never repeated on its own, whatever becomes of this request.
    if (auto request = NewTradingRequest(requesterName)) {
        request->sendOnce = true;
        // The trader confirmed it: it goes ahead of the account's readings.
        request->confirmed = true;
        request->transferStarted = std::make_shared<std::atomic<bool>>(false);
        placedOrderStarted = request->transferStarted;
        AddParam(*request, "fn", fn, true);
        AddParam(*request, "bs", bs, true);
        AddParam(*request, "ex", ex, true);
        AddParam(*request, "ot", ot, true);
        AddParam(*request, "stock_code", stock_code, true);
        AddParam(*request, "px", FormatHundredths(priceHundredths), true);
        AddIntParam(*request, "qty", qty, true);
        AddParam(*request, "tif", tif, true);
        AddIntParam(*request, "tot", tot, true);
        AddParam(*request, "oid", oid, true);
        if (SendDataTransRequest(request, "ZQV_O_09", &GameCenter::OnPlaceOrderReply, showBusy))
            return true;
        placedOrderStarted.reset();
    }
    // The order screen waits for the outcome before it goes on: it learns that nothing was sent.
    BroadcastUiReply(EventPlaceOrderResult, kNotSent, 0, CurrentUiWindowId(), requesterName);
    return false;
}

void GameCenter::OnPoolListReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransList(request, data, error, "poolList"))
        RebuildFromChildren(inventoryList, data, "poolList", [](InventoryData& row, TreeNode& node) { row.ReadPoolJson(node); });
    PostReply(*request, EventPoolListReady, error);
}

void GameCenter::OnInventoryReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    if (ParseDataTransList(request, data, error, "inventoryList")) {
        // One hold of the lock for the whole merge: a row found is also updated under it.
        CS_AutoLock guard(inventoryList.lock);
        for (TreeNode* node = data.FindChild("inventoryList"); node; node = data.FindNext()) {
            const TreeNode* code = node->FindChild("stock_code");
            // A holding without a stock number cannot be merged with anything: it is left out.
            if (!code || code->value.empty())
                continue;
            if (RefPtr<InventoryData> row = inventoryList.FindByKey(code->value)) {
                row->ReadJson(*node);
                continue;
            }
            auto* row = new InventoryData;
            row->ReadJson(*node);
            inventoryList.PushBack(row); // the list adopts the construction reference
        }
    }
    PostReply(*request, EventInventoryReady, error);
}

void GameCenter::OnTransactionsReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    // On success the screen hears of the outcome through the account state that follows.
    if (!ParseDataTransList(request, data, error, "transList")) {
        PostReply(*request, EventTransactionsFailed, error);
        return;
    }
    requestList.Clear();
    for (TreeNode* node = data.FindChild("transList"); node; node = data.FindNext()) {
        const TreeNode* err = node->FindChild("err");
        if (err && !err->value.empty())
            continue;
        auto* row = new Requests;
        row->ReadJson(*node);
        requestList.PushBack(row); // the list adopts the construction reference
    }
    SendAccountState(false, request->tag, request->windowId);
}

void GameCenter::OnPlaceOrderReply(HTTPRequest* request)
{
    TreeNode data;
    int error = 0;
    bool accepted = false;
    if (IsOtherSuccessStatus(*request)) {
        // The service took the order (201, 202, ...): the envelope is read like a 200's when there
        // is one, so a refusal inside it still counts; without a readable one the order stands.
        request->status = HTTPRequest::Succeeded;
        accepted = ParseDataTransReply(request, data, error);
        if (!accepted && error == kUnreadableReply) {
            data = TreeNode();
            accepted = true;
            error = 0;
        }
    } else {
        accepted = ParseDataTransReply(request, data, error);
    }
    if (accepted) {
        auto* check = new RequestCheck;
        if (const TreeNode* req = data.FindChild("req"))
            check->req = req->value;
        ExtractDouble(DataParam(*request, "px"), check->px);
        ExtractInt(DataParam(*request, "qty"), check->qty);
        requestCheckList.PushBack(check); // the list adopts the construction reference
    }
    PostReply(*request, EventPlaceOrderResult, error);
}
