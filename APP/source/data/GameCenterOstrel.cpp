// The Ostrel service, the trading-discipline logic: a strategy's stocks, histories of a strategy or
// of a stock, and the high and low marks of one stock or of a watch list.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/StrategyListFill.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

namespace {

constexpr int kIntegerFormat = 16;
// The first two elements of "datas" are not marks.
constexpr int kSkippedMarks = 2;
// A match element carries its marks as its seventh and eighth members.
constexpr size_t kMatchMembers = 8;

void ReadLogicStock(GameCenter::StrategyStock& stock, TreeNode& element)
{
    stock.ReadLogicJson(element);
}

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
    return SendBearer(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/strategy/" + PathSegment(code),
        &GameCenter::OnOstrelStrategyReply, showBusy, tag, { code });
}

bool GameCenter::RequestOstrelHistory(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendBearer(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/history/" + PathSegment(symbol),
        &GameCenter::OnOstrelHistoryReply, showBusy, tag, { symbol });
}

bool GameCenter::RequestOstrelStrategyHistory(const std::string& code, int days, bool showBusy, const std::string& tag)
{
    if (code.empty())
        return false;
    std::string path = "api/logic/history/strategy/" + PathSegment(code);
    if (days > 0)
        path += "?days=" + GetString(kIntegerFormat, days);
    return SendBearer(ostrelToken, GetOstrelApiBaseUrl(), path, &GameCenter::OnOstrelStrategyHistoryReply, showBusy,
        tag, { code });
}

bool GameCenter::RequestOstrelTodayStrategy(const std::string& code, bool showBusy, const std::string& tag)
{
    if (code.empty())
        return false;
    return SendBearer(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/today/strategy/" + PathSegment(code),
        &GameCenter::OnOstrelStrategyHistoryReply, showBusy, tag, { code });
}

bool GameCenter::RequestOstrelHighLow(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendBearer(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/highLow/" + PathSegment(symbol),
        &GameCenter::OnOstrelHighLowReply, showBusy, tag, { symbol });
}

bool GameCenter::RequestOstrelHighLowMatch(const std::vector<std::string>& symbols, bool showBusy,
    const std::string& tag)
{
    if (symbols.empty())
        return false;
    std::string body = "{\"symbols\":[";
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0)
            body += ',';
        body += '"' + JsonEscape(symbols[i]) + '"';
    }
    return SendBearer(ostrelToken, GetOstrelApiBaseUrl(), "api/logic/highLow/match",
        &GameCenter::OnOstrelHighLowMatchReply, showBusy, tag, {}, -1, body + "]}");
}

void GameCenter::OnOstrelStrategyReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataReplyWithStatus, request, strategyStockList, "data", ListFill::Refill,
        ReadLogicStock, EventOstrelStrategyReady);
}

void GameCenter::OnOstrelHistoryReply(HTTPRequest* request)
{
    // The stock's history goes after what the list holds (the screen empties the list and names its
    // stock before it asks, so a repeated request lists no signal twice), and only while the list
    // still names the stock: a late reply for a stock no longer shown would put its signals among
    // the shown one's.
    AppendSymbolHistory(request, 0, EventOstrelHistoryReady, 0, true);
}

void GameCenter::OnOstrelStrategyHistoryReply(HTTPRequest* request)
{
    FillFromReply(*this, &GameCenter::ParseDataReplyWithStatus, request, signalHistoryList, "data", ListFill::Refill,
        ReadBrief, EventOstrelStrategyHistoryReady);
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
        FillListOf(
            ostrelHighLowList, request->args.front(), reply, "datas", ListFill::Refill,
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
        FillList(ostrelHighLowMatchList, reply, "data", ListFill::Refill, [&ended](HighLow& row, TreeNode& element) {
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
