// The Tav service's joker and long/short strategies: matches of watch lists, histories of a code or
// of one stock, and the long/short marks of one stock.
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

#include <TextConvert.h>
#include <TreeNode.h>

namespace {

constexpr int kIntegerFormat = 16;

int IntOfText(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

void ReadWithMatch(GameCenter::StrategyHistory& row, TreeNode& element)
{
    row.ReadJsonWithMatch(element);
}

// The key of a long/short mark: its date followed by its time; a missing member adds nothing.
std::string MarkKey(TreeNode& element)
{
    std::string date;
    std::string hhmm;
    ReadMember(element, "date", date);
    ReadMember(element, "hhmm", hhmm);
    return date + hhmm;
}

// A long or short match of one stock: its time is the record's key, its strategy the record's text.
void ReadMatch(GameCenter::MatchLongShort& match, TreeNode& element)
{
    match.symbol = MarkKey(element);
    ReadMember(element, "strategy_id", match.strategy_ids);
}

std::deque<StrategyMatchEntry> MatchEntries(TreeNode& reply)
{
    std::deque<StrategyMatchEntry> entries;
    for (TreeNode* element = reply.FindChild("data"); element; element = reply.FindNext())
        entries.emplace_back().ReadJson(*element);
    return entries;
}

} // namespace

std::string GameCenter::LongShortPeriodText() const
{
    return GetString(kIntegerFormat, longShortCount);
}

bool GameCenter::RequestTavJokerMatch(const std::string& symbols, bool showBusy, const std::string& tag)
{
    if (symbols.empty())
        return false;
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(), "api/strategy/joker/match", tag);
    if (!request)
        return false;
    request->SetJsonBody("{\"symbols\":[" + symbols + "]}");
    return SendWithHandler(request, &GameCenter::OnTavJokerMatchReply, showBusy);
}

bool GameCenter::RequestTavJokerHistory(const std::string& code, bool showBusy, const std::string& tag)
{
    auto request
        = NewBearerRequest(tavToken, GetTavApiBaseUrl(), "api/strategy/joker/history/" + PathSegment(code), tag);
    if (!request)
        return false;
    request->args = { code };
    return SendWithHandler(request, &GameCenter::OnTavJokerHistoryReply, showBusy);
}

bool GameCenter::RequestTavJokerHistoryOf(const std::string& symbol, const std::string& strategyId, bool showBusy,
    const std::string& tag)
{
    // Sent even without a symbol: the reply then fills nothing the screen still shows.
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(),
        "api/strategy/joker/history/" + PathSegment(symbol) + "/" + PathSegment(strategyId), tag);
    if (!request)
        return false;
    request->args = { strategyId, symbol };
    return SendWithHandler(request, &GameCenter::OnTavJokerHistoryOfReply, showBusy);
}

bool GameCenter::RequestTavJokerList(const std::string& code, bool showBusy, const std::string& tag)
{
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(), "api/strategy/joker/list/" + PathSegment(code), tag);
    if (!request)
        return false;
    request->args = { code };
    return SendWithHandler(request, &GameCenter::OnTavJokerListReply, showBusy);
}

bool GameCenter::RequestTavJokerHistoryToday(const std::string& code, bool showBusy, const std::string& tag)
{
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(),
        "api/strategy/joker/historyToday/" + PathSegment(code), tag);
    if (!request)
        return false;
    request->args = { code };
    return SendWithHandler(request, &GameCenter::OnTavJokerHistoryTodayReply, showBusy);
}

bool GameCenter::RequestTavLongShort(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShort/" + PathSegment(symbol) + "/" + LongShortPeriodText(), tag);
    return request && SendWithHandler(request, &GameCenter::OnTavLongShortReply, showBusy);
}

bool GameCenter::RequestTavLongShortHistoryBySymbol(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShort/history/symbol/" + PathSegment(symbol), tag);
    if (!request)
        return false;
    request->args = { symbol };
    return SendWithHandler(request, &GameCenter::OnTavLongShortHistoryBySymbolReply, showBusy);
}

bool GameCenter::RequestTavLongShortHistory(const std::string& code, bool showBusy, const std::string& tag)
{
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShort/history/" + PathSegment(code), tag);
    if (!request)
        return false;
    request->args = { code };
    return SendWithHandler(request, &GameCenter::OnTavLongShortHistoryReply, showBusy);
}

bool GameCenter::RequestTavLongShortList(const std::string& code, bool showBusy, const std::string& tag,
    int contextNumber)
{
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShortList/" + PathSegment(code) + "/" + LongShortPeriodText(), tag);
    if (!request)
        return false;
    request->args = { code };
    request->userValue = contextNumber;
    return SendWithHandler(request, &GameCenter::OnTavLongShortListReply, showBusy);
}

bool GameCenter::RequestTavLongShortSymbolMatch(const std::string& symbols, bool showBusy, const std::string& tag)
{
    if (symbols.empty())
        return false;
    auto request = NewBearerRequest(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShortSymbolMatch/" + LongShortPeriodText(), tag);
    if (!request)
        return false;
    request->SetJsonBody("{\"symbols\":[" + symbols + "]}");
    request->args = { symbols };
    return SendWithHandler(request, &GameCenter::OnTavLongShortSymbolMatchReply, showBusy);
}

void GameCenter::OnTavJokerMatchReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReply(request, reply, error))
        jokerMatchQueue.Set(MatchEntries(reply));
    BroadcastUiMessage(EventTavJokerMatchReady, error, 0, request->windowId);
}

void GameCenter::OnTavJokerHistoryReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    int code = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        FillList(signalHistoryList, reply, "data", ListFill::RefillAtFront, ReadWithMatch);
        code = IntOfText(request->args.front());
    }
    BroadcastUiMessage(EventTavJokerHistoryReady, error, code, request->windowId);
}

void GameCenter::OnTavJokerHistoryOfReply(HTTPRequest* request)
{
    if (DropStaleReply(request, ListKey(symbolSignalHistoryList), request->args[1]))
        return;
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error))
        FillList(symbolSignalHistoryList, reply, "data", ListFill::Append, ReadWithMatch);
    BroadcastUiMessage(EventTavJokerHistoryOfReady, error, IntOfText(request->args.front()), request->windowId);
}

void GameCenter::OnTavJokerListReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        FillList(signalHistoryList, reply, "data", ListFill::Refill, [](StrategyHistory& row, TreeNode& element) {
            row.ReadJson(element);
            row.current_match = true;
            if (TreeNode* history = ObjectMember(element, "historys"))
                row.ReadJsonWithMatch(*history);
            else
                ZeroTimeKey(row);
        });
    }
    BroadcastUiMessage(EventTavJokerHistoryReady, error, 0, request->windowId);
}

void GameCenter::OnTavJokerHistoryTodayReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        FillList(signalHistoryList, reply, "data", ListFill::Refill, [](StrategyHistory& row, TreeNode& element) {
            row.ReadJson(element);
            row.ReadJsonWithMatch(element);
            if (const std::string* icon = MemberText(element, "icon"))
                row.current_match = *icon != "0";
        });
    }
    BroadcastUiMessage(EventTavJokerHistoryReady, error, 0, request->windowId);
}

void GameCenter::OnTavLongShortReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        FillList(longMatchList, reply, "long_matchs", ListFill::Refill, ReadMatch);
        FillList(shortMatchList, reply, "short_matchs", ListFill::Refill, ReadMatch);
        FillList(shortBuySellLogList, reply, "short_buysell_logs", ListFill::Refill,
            [](ShortSellBuyLog& log, TreeNode& element) {
                int status = 0;
                log.key = MarkKey(element);
                ReadMember(element, "strategy_id", log.strategyId);
                ReadMember(element, "status", status);
                log.status = static_cast<uint8_t>(status & 0xFF);
            });
    }
    BroadcastUiMessage(EventTavLongShortReady, error, 0, request->windowId);
}

void GameCenter::OnTavLongShortHistoryBySymbolReply(HTTPRequest* request)
{
    if (DropStaleReply(request, ListKey(symbolSignalHistoryList), request->args.front()))
        return;
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error))
        FillList(symbolSignalHistoryList, reply, "data", ListFill::Append, ReadWithMatch);
    BroadcastUiMessage(EventTavLongShortHistoryBySymbolReady, error, 0, request->windowId);
}

void GameCenter::OnTavLongShortHistoryReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error))
        FillList(signalHistoryList, reply, "data", ListFill::RefillAtFront, ReadWithMatch);
    BroadcastUiMessage(EventTavLongShortHistoryReady, error, 0, request->windowId);
}

void GameCenter::OnTavLongShortListReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        const std::string& code = request->args.front();
        // The long strategies keep their matches, the others their buy/sell logs.
        const char* marks = code == "903" || code == "904" ? "long_matchs" : "short_buysell_logs";
        std::string symbols;
        FillList(signalHistoryList, reply, "data", ListFill::Refill,
            [&code, marks, &symbols](StrategyHistory& row, TreeNode& element) {
                if (element.children.size() <= 1) {
                    row.ReadJsonWithMatch(element);
                    row.key = "000000000000" + row.key;
                    row.id = code;
                } else {
                    // Each mark overwrites what it carries: the last one of the stock wins.
                    for (TreeNode* mark = element.FindChild(marks); mark; mark = element.FindNext()) {
                        row.ReadJsonWithMatch(*mark);
                    }
                    if (row.id != code)
                        return false;
                }
                row.current_match = true;
                AppendSymbol(symbols, row.symbol);
                return true;
            });
        listSymbolText.Set(symbols);
    }
    BroadcastUiMessage(EventTavLongShortListReady, error, request->userValue, request->windowId);
}

void GameCenter::OnTavLongShortSymbolMatchReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        std::deque<RefPtr<MatchLongShort>> matches;
        for (TreeNode* element = reply.FindChild("data"); element; element = reply.FindNext()) {
            auto match = RefPtr<MatchLongShort>::Adopt(new MatchLongShort);
            match->ReadJson(*element);
            matches.push_back(std::move(match));
        }
        longShortMatchQueue.Set(std::move(matches));
    }
    BroadcastUiMessage(EventTavLongShortSymbolMatchReady, error, 0, request->windowId);
}
