// Requests to the market-data centre and its numbered data sets: the bearer request, and the stock
// day K-line that every chart asks for.
#include "GameCenter.h"

#include "Configuration.h"
#include "DataHubEvents.h"
#include "HTTPRequest.h"
#include "KLineRecords.h"
#include "StringPreset.h"
#include "SubscriptionHub.h"
#include "UiMessagePost.h"

#include <JsonDocument.h>
#include <TreeNode.h>

#include <sstream>

namespace {

// The subscription hub's destination for a symbol's day bars.
constexpr int kDayKLineDestination = 3202;

// One record per "Data" row, each inserted at the front: the list holds the rows in reverse.
template <typename T>
void FillFromRows(LockedRecordList<T>& list, TreeNode& tree, void (T::*read)(TreeNode&))
{
    CS_AutoLock guard(list.lock);
    for (TreeNode* row = tree.FindChild("Data"); row; row = tree.FindNext()) {
        auto* record = new T;
        (record->*read)(*row);
        list.PushFront(record);
    }
}

} // namespace

RefPtr<HTTPRequest> GameCenter::NewMarketDataRequest(const std::string& path, const std::string& tag, bool isGet) const
{
    const std::string token = marketDataToken.Get();
    const std::string base = GetTukApiBaseUrl();
    if (token.empty() || base.empty())
        return {};
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(base + path, isGet ? 1 : 0));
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
            FillFromRows(dayKLineList, tree, &CandleChartData::ReadDayRow);
        } else {
            LockedRecordList<CandleChartData> bars;
            FillFromRows(bars, tree, &CandleChartData::ReadDayRow);
            TreeNode root;
            CandleListToJson(bars, root);
            std::ostringstream body;
            JsonDocument(&root).Write(body, 0);
            SubscriptionHub::Instance().Dispatch("sub-" + symbol, GetString(kDayKLineDestination), body.str(),
                request->windowId);
        }
    }
    BroadcastUiMessage(EventKLineReady, error, 1, request->windowId);
}
