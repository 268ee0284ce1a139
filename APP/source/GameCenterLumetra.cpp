// The Lumetra service: a strategy's stocks and one stock's signal history, over the plain
// data-transfer frame. Only the device identifies the user.
#include "GameCenter.h"

#include "Configuration.h"
#include "DataHubEvents.h"
#include "HTTPRequest.h"
#include "StockListRecords.h"
#include "StrategyListFill.h"
#include "UiMessagePost.h"

#include <TreeNode.h>

namespace {

constexpr const char* kEndpoint = "dataTransNoAes.do";

} // namespace

bool GameCenter::RequestLumetraStocks(const std::string& code, const std::string& tag, bool showBusy)
{
    auto request = NewDataTransRequest(GetLumetraApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    return SendDataTransRequest(request, code, &GameCenter::OnLumetraStocksReply, showBusy);
}

bool GameCenter::RequestLumetraStockHistory(const std::string& stockNo, const std::string& tag, bool showBusy)
{
    auto request = NewDataTransRequest(GetLumetraApiBaseUrl(), kEndpoint, tag);
    if (!request)
        return false;
    AddDeviceParams(*request, false);
    AddParam(*request, "stockNo", stockNo, true);
    return SendDataTransRequest(request, "LM_O_10", &GameCenter::OnLumetraStockHistoryReply, showBusy);
}

void GameCenter::OnLumetraStocksReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(strategyStockList, reply, "stocks", ListFill::Refill,
            [](StrategyStock& stock, TreeNode& item) { stock.ReadJson(item); });
    }
    BroadcastUiMessage(EventLumetraStocksReady, error, 0, request->windowId);
}

void GameCenter::OnLumetraStockHistoryReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    // Appended: the screen empties the list when it changes stock.
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(symbolSignalHistoryList, reply, "stocks", ListFill::Append,
            [](StrategyHistory& row, TreeNode& item) { row.ReadRebotJson(item); });
    }
    BroadcastUiMessage(EventLumetraHistoryReady, error, 0, request->windowId);
}
