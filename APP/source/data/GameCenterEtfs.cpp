// The ETF pages and the holder tabs: the ETF list, an ETF's equity groups, an ETF's shareholding
// history and the fund holdings of a stock. The lists of one ETF or stock are labelled with it.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/HolderRecords.h"
#include "data/IndustryRecords.h"
#include "net/HTTPRequest.h"
#include "shell/UiMessagePost.h"

bool GameCenter::RequestEtfStocks(const std::string& tag, bool showBusy)
{
    return SendMarketData("api/sc/etf", {}, &GameCenter::OnEtfStocksReply, showBusy, tag);
}

void GameCenter::OnEtfStocksReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error))
        RefillRows(etfStockList, tree, "data", &EtfStock::ReadJson, RowOrder::Reply, nullptr);
    BroadcastUiMessage(EventEtfStocksReady, error, 0, request->windowId);
}

bool GameCenter::RequestEtfEquity(const std::string& symbol, const std::string& tag, bool showBusy)
{
    // An empty code is sent as it is: the path then ends with the slash.
    return SendMarketData(
        "api/sc/etf/equity/" + PathSegment(symbol), { symbol }, &GameCenter::OnEtfEquityReply, showBusy, tag);
}

void GameCenter::OnEtfEquityReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        // Labelled with the ETF, so that the page tells a late reply for the ETF it showed before.
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(etfEquityList, tree, "data", &EtfEquity::ReadJson, RowOrder::Reply, &symbol);
    }
    BroadcastUiMessage(EventEtfEquityReady, error, 0, request->windowId);
}

bool GameCenter::RequestEtfHoldings(const std::string& symbol, int count, const std::string& tag, bool showBusy)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        DataSetPath("BU1-10010a", symbol, count), { symbol }, &GameCenter::OnEtfHoldingsReply, showBusy, tag);
}

void GameCenter::OnEtfHoldingsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(etfHoldingList, tree, "Data", &ETF_ShareHolding::ReadJson, RowOrder::Reply, &symbol);
    }
    BroadcastUiMessage(EventEtfHoldingsReady, error, 0, request->windowId);
}

bool GameCenter::RequestFundHoldings(const std::string& symbol, int count, const std::string& tag, bool showBusy)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        DataSetPath("BU1-10032a", symbol, count), { symbol }, &GameCenter::OnFundHoldingsReply, showBusy, tag);
}

void GameCenter::OnFundHoldingsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        fundHoldingList.Clear();
        CS_AutoLock guard(fundHoldingList.lock);
        fundHoldingList.key = ArgAt(*request, 0);
        // The rows of the first date only (and any undated rows before it).
        std::string firstDate;
        for (TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
            auto* holding = new StockFundHoldings;
            holding->ReadJson(*row);
            if (firstDate.empty())
                firstDate = holding->column0;
            if (holding->column0 == firstDate)
                fundHoldingList.PushBack(holding);
            else
                holding->Release();
        }
    }
    BroadcastUiMessage(EventFundHoldingsReady, error, 0, request->windowId);
}
