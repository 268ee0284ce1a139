// Requests to the market-data centre and its numbered data sets: the bearer request, and the stock
// day K-line that every chart asks for.
#include "GameCenter.h"

#include "Configuration.h"
#include "DataHubEvents.h"
#include "HTTPRequest.h"
#include "KLineRecords.h"
#include "UiMessagePost.h"

#include <TreeNode.h>

RefPtr<HTTPRequest> GameCenter::NewMarketDataRequest(const std::string& path, const std::string& tag) const
{
    const std::string token = marketDataToken.Get();
    const std::string base = GetTukApiBaseUrl();
    if (token.empty() || base.empty())
        return {};
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(base + path, 1));
    request->headers = "Authorization:Bearer " + token;
    request->tag = tag;
    return request;
}

bool GameCenter::RequestDayKLine(const std::string& symbol, int count, bool showBusy, bool forward,
    const std::string& requesterName)
{
    if (symbol.empty())
        return false;
    auto request = NewMarketDataRequest("api/data/BU1-10001a/" + symbol + "/" + std::to_string(count), requesterName);
    if (!request)
        return false;
    request->args = { symbol, forward ? "1" : "0" };
    return SendWithHandler(request, &GameCenter::OnDayKLineReply, showBusy);
}

void GameCenter::OnDayKLineReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error) && request->args.size() >= 2) {
        const std::string& symbol = request->args[0];
        if (request->args[1] == "0") {
            dayKLineList.Clear();
            // One lock for the whole refill, so a reader sees the old bars, none, or all new ones.
            CS_AutoLock guard(dayKLineList.lock);
            dayKLineList.key = symbol;
            for (TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
                auto* bar = new CandleChartData;
                bar->ReadDayRow(*row);
                dayKLineList.PushFront(bar);
            }
        }
    }
    BroadcastUiMessage(EventKLineReady, error, 1, request->windowId);
}
