// The Ostrel service, the trading-discipline logic: a strategy's stocks, histories of a strategy or
// of a stock, and the high and low marks of one stock or of a watch list.
#include "GameCenter.h"

#include "Configuration.h"
#include "DataHubEvents.h"
#include "HTTPRequest.h"
#include "MarketListRecords.h"
#include "RecordFields.h"
#include "StockListRecords.h"
#include "StrategyListFill.h"
#include "StringPreset.h"
#include "UiMessagePost.h"

#include <JsonDocument.h>
#include <TreeNode.h>

namespace {

constexpr int kIntegerFormat = 16;
// The first two elements of "datas" are not marks.
constexpr int kSkippedMarks = 2;
// A match element carries its marks as its seventh and eighth members.
constexpr size_t kMatchMembers = 8;

void ReadBrief(GameCenter::StrategyHistory& row, TreeNode& element)
{
    row.ReadBriefJson(element);
}

// The "type", "high" and "low" texts of a mark; absent ones read as empty (so 0).
struct Mark {
    explicit Mark(TreeNode& node)
    {
        ReadMember(node, "type", type);
        ReadMember(node, "high", high);
        ReadMember(node, "low", low);
    }
    std::string type;
    float high { 0 };
    float low { 0 };
};

} // namespace

bool GameCenter::RequestOstrelStrategy(const std::string& code, bool showBusy, const std::string& tag)
{
    if (code.empty())
        return false;
    auto request
        = NewBearerRequest(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/strategy/" + PathSegment(code), tag);
    if (!request)
        return false;
    request->args = { code };
    return SendWithHandler(request, &GameCenter::OnOstrelStrategyReply, showBusy);
}

bool GameCenter::RequestOstrelHistory(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    auto request
        = NewBearerRequest(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/history/" + PathSegment(symbol), tag);
    if (!request)
        return false;
    request->args = { symbol };
    return SendWithHandler(request, &GameCenter::OnOstrelHistoryReply, showBusy);
}

bool GameCenter::RequestOstrelStrategyHistory(const std::string& code, int days, bool showBusy, const std::string& tag)
{
    if (code.empty())
        return false;
    std::string path = "api/logic/history/strategy/" + PathSegment(code);
    if (days > 0)
        path += "?days=" + GetString(kIntegerFormat, days);
    auto request = NewBearerRequest(ostrelToken, GetOstrelApiBaseUrl(), path, tag);
    if (!request)
        return false;
    request->args = { code };
    return SendWithHandler(request, &GameCenter::OnOstrelStrategyHistoryReply, showBusy);
}

bool GameCenter::RequestOstrelTodayStrategy(const std::string& code, bool showBusy, const std::string& tag)
{
    if (code.empty())
        return false;
    auto request = NewBearerRequest(ostrelToken, GetOstrelApiBaseUrl(),
        "api/logic/today/strategy/" + PathSegment(code), tag);
    if (!request)
        return false;
    request->args = { code };
    return SendWithHandler(request, &GameCenter::OnOstrelStrategyHistoryReply, showBusy);
}

bool GameCenter::RequestOstrelHighLow(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    auto request
        = NewBearerRequest(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/highLow/" + PathSegment(symbol), tag);
    if (!request)
        return false;
    request->args = { symbol };
    return SendWithHandler(request, &GameCenter::OnOstrelHighLowReply, showBusy);
}

bool GameCenter::RequestOstrelHighLowMatch(const std::vector<std::string>& symbols, bool showBusy,
    const std::string& tag)
{
    if (symbols.empty())
        return false;
    auto request = NewBearerRequest(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/highLow/match", tag);
    if (!request)
        return false;
    std::string body = "{\"symbols\":[";
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0)
            body += ',';
        body += '"' + JsonEscape(symbols[i]) + '"';
    }
    request->SetJsonBody(body + "]}");
    return SendWithHandler(request, &GameCenter::OnOstrelHighLowMatchReply, showBusy);
}

void GameCenter::OnOstrelStrategyReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        FillList(strategyStockList, reply, "data", ListFill::Refill,
            [](StrategyStock& stock, TreeNode& element) { stock.ReadLogicJson(element); });
    }
    BroadcastUiMessage(EventOstrelStrategyReady, error, 0, request->windowId);
}

void GameCenter::OnOstrelHistoryReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    // Appended: the screen empties the list before it asks for its stock.
    if (ParseDataReplyWithStatus(request, reply, error))
        FillList(symbolSignalHistoryList, reply, "data", ListFill::Append, ReadBrief);
    BroadcastUiMessage(EventOstrelHistoryReady, error, 0, request->windowId);
}

void GameCenter::OnOstrelStrategyHistoryReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error))
        FillList(signalHistoryList, reply, "data", ListFill::Refill, ReadBrief);
    BroadcastUiMessage(EventOstrelStrategyHistoryReady, error, 0, request->windowId);
}

void GameCenter::OnOstrelHighLowReply(HTTPRequest* request)
{
    if (DropStaleReply(request, ListKey(ostrelHighLowList), request->args.front()))
        return;
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        int position = 0;
        // The list keeps naming the stock, so that its next reply is not taken for a stale one.
        FillList(ostrelHighLowList, reply, "datas", ListFill::Refill,
            [&position](HighLow& mark, TreeNode& element) {
                if (position++ < kSkippedMarks)
                    return false;
                const Mark read(element);
                std::string date;
                ReadMember(element, "date", date);
                mark.key = read.type + date;
                mark.high = read.high;
                mark.low = read.low;
                return true;
            },
            true);
    }
    BroadcastUiMessage(EventOstrelHighLowReady, error, 0, request->windowId);
}

void GameCenter::OnOstrelHighLowMatchReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        bool ended = false;
        FillList(ostrelHighLowMatchList, reply, "data", ListFill::Refill,
            [&ended](HighLow& row, TreeNode& element) {
                // The rows end at the first element without both marks.
                ended = ended || element.children.size() < kMatchMembers;
                if (ended)
                    return false;
                ReadMember(element, "symbol", row.key);
                const Mark first(element.children[6]);
                const Mark second(element.children[7]);
                const bool firstIsHigh = first.type == "H";
                row.high = firstIsHigh ? first.high : second.high;
                row.low = firstIsHigh ? second.low : first.low;
                return true;
            });
    }
    BroadcastUiMessage(EventOstrelHighLowMatchReady, error, 0, request->windowId);
}
