// The Tav service's joker and long/short strategies: matches of watch lists, histories of a code or
// of one stock, and the long/short marks of one stock.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/RecordFields.h"
#include "data/StockListRecords.h"
#include "data/StrategyListFill.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

namespace {

constexpr int kIntegerFormat = 16;

int IntOfText(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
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
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/strategy/joker/match", &GameCenter::OnTavJokerMatchReply,
        showBusy, tag, {}, -1, "{\"symbols\":[" + symbols + "]}");
}

bool GameCenter::RequestTavJokerHistory(const std::string& code, bool showBusy, const std::string& tag)
{
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/strategy/joker/history/" + PathSegment(code),
        &GameCenter::OnTavJokerHistoryReply, showBusy, tag, { code });
}

bool GameCenter::RequestTavJokerHistoryOf(const std::string& symbol, const std::string& strategyId, bool showBusy,
    const std::string& tag)
{
    // Sent even without a symbol: the reply then fills nothing the screen still shows.
    return SendBearer(tavToken, GetTavApiBaseUrl(),
        "api/strategy/joker/history/" + PathSegment(symbol) + "/" + PathSegment(strategyId),
        &GameCenter::OnTavJokerHistoryOfReply, showBusy, tag, { strategyId, symbol });
}

bool GameCenter::RequestTavJokerList(const std::string& code, bool showBusy, const std::string& tag)
{
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/strategy/joker/list/" + PathSegment(code),
        &GameCenter::OnTavJokerListReply, showBusy, tag, { code });
}

bool GameCenter::RequestTavJokerHistoryToday(const std::string& code, bool showBusy, const std::string& tag)
{
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/strategy/joker/historyToday/" + PathSegment(code),
        &GameCenter::OnTavJokerHistoryTodayReply, showBusy, tag, { code });
}

bool GameCenter::RequestTavLongShort(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendBearer(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShort/" + PathSegment(symbol) + "/" + LongShortPeriodText(),
        &GameCenter::OnTavLongShortReply, showBusy, tag, { symbol });
}

bool GameCenter::RequestTavLongShortHistoryBySymbol(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendBearer(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShort/history/symbol/" + PathSegment(symbol),
        &GameCenter::OnTavLongShortHistoryBySymbolReply, showBusy, tag, { symbol });
}

bool GameCenter::RequestTavLongShortHistory(const std::string& code, bool showBusy, const std::string& tag)
{
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/strategy/strategyLongShort/history/" + PathSegment(code),
        &GameCenter::OnTavLongShortHistoryReply, showBusy, tag, { code });
}

bool GameCenter::RequestTavLongShortList(const std::string& code, bool showBusy, const std::string& tag,
    int contextNumber)
{
    return SendBearer(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShortList/" + PathSegment(code) + "/" + LongShortPeriodText(),
        &GameCenter::OnTavLongShortListReply, showBusy, tag, { code }, contextNumber);
}

bool GameCenter::RequestTavLongShortSymbolMatch(const std::string& symbols, bool showBusy, const std::string& tag)
{
    if (symbols.empty())
        return false;
    return SendBearer(tavToken, GetTavApiBaseUrl(),
        "api/strategy/strategyLongShortSymbolMatch/" + LongShortPeriodText(),
        &GameCenter::OnTavLongShortSymbolMatchReply, showBusy, tag, { symbols }, -1, "{\"symbols\":[" + symbols + "]}");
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
    RefillCodeHistory(request, EventTavJokerHistoryReady, IntOfText(request->args.front()));
}

void GameCenter::OnTavJokerHistoryOfReply(HTTPRequest* request)
{
    AppendSymbolHistory(request, 1, EventTavJokerHistoryOfReady, IntOfText(request->args.front()));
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
    PostReply(*request, EventTavJokerHistoryReady, error);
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
    PostReply(*request, EventTavJokerHistoryReady, error);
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
        // The marks are the symbol's: a screen that shows another stock waits for its own reply.
        for (auto* list : { &longMatchList, &shortMatchList }) {
            CS_AutoLock guard(list->lock);
            list->key = request->args.front();
        }
        CS_AutoLock guard(shortBuySellLogList.lock);
        shortBuySellLogList.key = request->args.front();
    }
    BroadcastUiMessage(EventTavLongShortReady, error, 0, request->windowId);
}

void GameCenter::OnTavLongShortHistoryBySymbolReply(HTTPRequest* request)
{
    AppendSymbolHistory(request, 0, EventTavLongShortHistoryBySymbolReady, 0);
}

void GameCenter::OnTavLongShortHistoryReply(HTTPRequest* request)
{
    RefillCodeHistory(request, EventTavLongShortHistoryReady, 0);
}

void GameCenter::OnTavLongShortListReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    std::string symbols;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        const std::string& code = request->args.front();
        // The long strategies keep their matches, the others their buy/sell logs.
        const char* marks = code == "903" || code == "904" ? "long_matchs" : "short_buysell_logs";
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
    PostListReply(*request, EventTavLongShortListReady, error, std::move(symbols), request->userValue);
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
