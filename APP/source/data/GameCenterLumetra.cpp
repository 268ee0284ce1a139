// The Lumetra service: a strategy's stocks and one stock's signal history, over the plain
// data-transfer frame. Only the device identifies the user.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/StockListRecords.h"
#include "data/StrategyListFill.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

namespace {

constexpr const char* kEndpoint = "dataTransNoAes.do";

// The rows of the stock's history are the service's robots' signals.
void ReadRebot(GameCenter::StrategyHistory& row, TreeNode& element)
{
    row.ReadRebotJson(element);
}

} // namespace

bool GameCenter::RequestLumetraStocks(const std::string& code, const std::string& tag, bool showBusy)
{
    return SendDataTrans(GetLumetraApiBaseUrl(), kEndpoint, code, {}, &GameCenter::OnLumetraStocksReply, showBusy, tag);
}

bool GameCenter::RequestLumetraStockHistory(const std::string& stockNo, const std::string& tag, bool showBusy)
{
    return SendDataTrans(GetLumetraApiBaseUrl(), kEndpoint, "LM_O_10", { { "stockNo", stockNo, true } },
        &GameCenter::OnLumetraStockHistoryReply, showBusy, tag);
}

void GameCenter::OnLumetraStocksReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = -1;
    std::string symbols;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        FillList(strategyStockList, reply, "stocks", ListFill::Refill, [&symbols](StrategyStock& stock, TreeNode& item) {
            stock.ReadJson(item);
            AppendSymbol(symbols, stock.symbol);
        });
    }
    PostListReply(*request, EventLumetraStocksReady, error, std::move(symbols));
}

void GameCenter::OnLumetraStockHistoryReply(HTTPRequest* request)
{
    // Each reply replaces the list: a second reply does not list its signals twice, and the list the
    // strategy service's history shares never holds the two products' signals together. The list
    // is labelled with the stock. A list that names another stock awaits that stock's reply (the
    // screen names it before it asks): a late reply for the stock shown before is dropped, or it
    // would put its signals in the place of the shown stock's.
    TreeNode reply;
    int error = -1;
    if (ParseDataTransNoAesReply(request, reply, error)) {
        const std::string stock = DataParam(*request, "stockNo");
        CS_AutoLock guard(symbolSignalHistoryList.lock);
        if (!symbolSignalHistoryList.key.empty() && symbolSignalHistoryList.key != stock)
            return;
        FillList(symbolSignalHistoryList, reply, "stocks", ListFill::Refill, ReadRebot);
        symbolSignalHistoryList.key = stock;
    }
    BroadcastUiMessage(EventLumetraHistoryReady, error, 0, request->windowId);
}
