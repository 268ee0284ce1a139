// The Tav service, the product's own strategy service: moving averages, strategy histories, the
// strategy match and the bull/bear ("cowbear") marks, matches and histories.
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
#include "shell/TradingTime.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"

#include <cstdio>

namespace {

// The text of the float format, and of the thresholds' value where none is set.
constexpr int kFloatFormat = 9;
// Also stands in for a threshold of zero or below, not only for one that the caller leaves out.
constexpr float kDefaultThreshold = 0.1f;

// The thresholds travel with a request as exact texts, so that its reply filters with the values
// in force when it was asked, whatever the main thread has set since.
std::string ExactFloatText(float value)
{
    char text[32];
    // Nine significant digits bring any float back to the same value: 0.1f is written as
    // 0.100000001 and reads back as 0.1f. A shorter format could shift a row that lies exactly on
    // the threshold. The longest such text fits easily in 32 characters.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

float FloatOfText(const std::string& text)
{
    // Starts from 0, which the attack filter takes as "no threshold".
    float value = 0;
    ExtractFloat(text, value);
    return value;
}

// "down_m" and "up_m" of the bull/bear history queries: a threshold that is set, else the default.
std::string ThresholdText(float threshold, bool useThreshold)
{
    // A set threshold of 0.25 is sent only if useThreshold is true; with it false, or with a
    // threshold of 0, the default 0.1 goes out. The digits follow the string table's format, not
    // the exact form above, since the server does the filtering here.
    const float value = useThreshold && threshold > 0 ? threshold : kDefaultThreshold;
    return GetString(kFloatFormat, static_cast<double>(value));
}

// A reply's body as the plain envelope reads it: a bare array or nothing becomes the "data" array.
std::string WrappedBody(std::string text)
{
    // Only the first character decides: an empty body becomes {"data":[]}, [1,2] becomes
    // {"data":[1,2]}, and a body that begins with a brace is passed on unchanged.
    if (text.empty())
        return "{\"data\":[]}";
    if (text.front() == '[')
        return "{\"data\":" + text + "}";
    return text;
}

// The strategy-history rows that the user's attack thresholds let through: with an up threshold
// set, a "901" row needs that multiplier, a "902" row the down threshold's, and any other row
// passes only while no down threshold is set.
bool PassesAttackFilter(const GameCenter::StrategyHistory& row, float up, float down)
{
    // The up threshold switches the whole filter on: without it each row passes, even if a down
    // threshold is set.
    if (up <= 0)
        return true;
    if (row.id == "901" && row.attack_m >= up)
        return true;
    // With up 0.5 and down 0.3, a "901" row at 0.6 has already passed; one at 0.4 comes this far
    // and fails below, while a "902" row at 0.3 passes. With no down threshold, each row that
    // comes this far passes, whatever its id.
    if (down <= 0)
        return true;
    return row.id == "902" && row.attack_m >= down;
}

void ReadWithMatch(GameCenter::StrategyHistory& row, TreeNode& element)
{
    row.ReadJsonWithMatch(element);
}

// The minute averages are keyed by their bar's date and time.
void ReadMinuteEma(GameCenter::EmaData& value, TreeNode& element)
{
    // The date is read straight into the key and the time is added behind it, so "20250106" and
    // "0905" give "202501060905". The date alone would give the bars of one day the same key.
    std::string hhmm;
    ReadMember(element, "date", value.key);
    ReadMember(element, "hhmm", hhmm);
    value.key += hhmm;
    ReadMember(element, "ema", value.value);
}

// The EMA lists name the stock their last reply was for; the charts use them only for that stock.
void KeyEmaList(LockedRecordList<GameCenter::EmaData>& list, const std::string& symbol)
{
    // The key is shared with the readers of the list, so it is changed under the list's own lock.
    CS_AutoLock guard(list.lock);
    list.key = symbol;
}

int IntOfText(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

} // namespace

bool GameCenter::RequestTavEma23(const std::string& symbol, bool showBusy, const std::string& tag)
{
    // False means that nothing was sent, so no event will follow. The other requests for a single
    // symbol refuse an empty one in the same way.
    if (symbol.empty())
        return false;
    // The symbol also goes along as the first argument, because the reply handler names the list
    // by args.front() and does not test whether there is one.
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/ema/23/" + PathSegment(symbol), &GameCenter::OnTavEma23Reply,
        showBusy, tag, { symbol });
}

bool GameCenter::RequestTavEma5mk(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/ema/5mk/" + PathSegment(symbol), &GameCenter::OnTavEma5mkReply,
        showBusy, tag, { symbol });
}

bool GameCenter::RequestTavEma30mk(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/ema/30mk/" + PathSegment(symbol),
        &GameCenter::OnTavEma30mkReply, showBusy, tag, { symbol });
}

bool GameCenter::RequestTavStrategyHistoryToday(const std::string& code, bool showBusy, const std::string& tag,
    int contextNumber)
{
    // An empty code is not refused here, unlike an empty symbol above. No argument goes along, as
    // the reply handler reads none.
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/strategy/historyToday/" + PathSegment(code),
        &GameCenter::OnTavStrategyHistoryTodayReply, showBusy, tag, {}, contextNumber);
}

bool GameCenter::RequestTavStrategyHistory(const std::string& symbol, const std::string& strategyId, bool showBusy,
    const std::string& tag)
{
    if (symbol.empty())
        return false;
    // The reply handler reads the arguments by position: 0 the strategy id, 1 the symbol, 2 the up
    // and 3 the down threshold. A change of this order must be made there too.
    return SendBearer(tavToken, GetTavApiBaseUrl(),
        "api/strategy/history/" + PathSegment(symbol) + "/" + PathSegment(strategyId),
        &GameCenter::OnTavStrategyHistoryReply, showBusy, tag,
        { strategyId, symbol, ExactFloatText(signalUpThreshold), ExactFloatText(signalDownThreshold) });
}

bool GameCenter::RequestTavStrategy0905Match(const std::string& symbols, bool showBusy, const std::string& tag)
{
    if (symbols.empty())
        return false;
    // The symbols are put between the brackets as they come, without quoting or escaping, so the
    // caller must pass them as JSON strings with commas: "2330","2317" gives
    // {"symbols":["2330","2317"]}.
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/strategy/strategy0905Match",
        &GameCenter::OnTavStrategy0905MatchReply, showBusy, tag, { symbols }, -1, "{\"symbols\":[" + symbols + "]}");
}

bool GameCenter::RequestTavCowbearMatch(const std::string& body, bool keepReply, bool showBusy, const std::string& tag)
{
    if (body.empty())
        return false;
    // The flag tells the reply handler whether to keep the reply's text; the body is sent as the
    // caller wrote it.
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/cowbear/match", &GameCenter::OnTavCowbearMatchReply, showBusy,
        tag, { keepReply ? "1" : "0" }, -1, body);
}

bool GameCenter::RequestTavCowbearKline(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/cowbear/kline/" + PathSegment(symbol),
        &GameCenter::OnTavCowbearKlineReply, showBusy, tag, { symbol });
}

bool GameCenter::RequestTavCowbearHistory(const std::string& symbol, bool today, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    // Both thresholds count here whenever they are above zero: a down threshold of 0 and an up
    // threshold of 0.2 ask for 0.1 and 0.2.
    const std::string query = "down_m=" + ThresholdText(signalDownThreshold, true) + "&today=" + (today ? "Y" : "N")
        + "&up_m=" + ThresholdText(signalUpThreshold, true);
    // Only the symbol is percent-encoded. The query is joined on afterwards, so that its "?", "&"
    // and "=" keep their meaning.
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/cowbear/history/" + PathSegment(symbol) + "?" + query,
        &GameCenter::OnTavCowbearHistoryReply, showBusy, tag, { symbol });
}

bool GameCenter::RequestTavCowbearHistoryByType(const std::string& type, bool useThresholds, bool showBusy,
    const std::string& tag)
{
    // With useThresholds false both values are the default, whatever the user has set.
    const std::string query = "down_m=" + ThresholdText(signalDownThreshold, useThresholds)
        + "&up_m=" + ThresholdText(signalUpThreshold, useThresholds);
    return SendBearer(tavToken, GetTavApiBaseUrl(), "api/cowbear/history/type/" + PathSegment(type) + "?" + query,
        &GameCenter::OnTavCowbearHistoryByTypeReply, showBusy, tag);
}

bool GameCenter::RequestTavCowbearTypeAndHistory(const std::string& type, bool useThresholds, bool showBusy,
    const std::string& tag, int contextNumber)
{
    // From 08:25 to 09:29 of a trading day the pre-opening list, at any other time the whole day's.
    const bool preOpening = TradesToday() && IsTaiwanTimeAtOrAfter(8, 25) && IsTaiwanTimeAtOrBefore(9, 29);
    // The folder is chosen when the request is made. Both kinds of reply go to the same handler,
    // so they must be readable in the same way.
    const std::string folder = preOpening ? "api/cowbear/typeAndHistory/" : "api/cowbear/typeAllDayAndHistory/";
    const std::string query = "down_m=" + ThresholdText(signalDownThreshold, useThresholds)
        + "&up_m=" + ThresholdText(signalUpThreshold, useThresholds);
    // The type goes along because the reply handler compares each row's icon with it.
    return SendBearer(tavToken, GetTavApiBaseUrl(), folder + PathSegment(type) + "?" + query,
        &GameCenter::OnTavCowbearTypeAndHistoryReply, showBusy, tag, { type }, contextNumber);
}

void GameCenter::OnTavEma23Reply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        // Slot 0 is keyed by the date alone; slots 1 and 2, for the 5mk and 30mk averages, are
        // keyed by date and time. The three handlers fix which slot is whose.
        FillList(emaLists[0], reply, "data", ListFill::Refill, [](EmaData& value, TreeNode& element) {
            ReadMember(element, "date", value.key);
            ReadMember(element, "ema23", value.value);
        });
        // The list is named only after a good reply has filled it, so a failed one leaves the
        // earlier rows under the symbol they belong to.
        KeyEmaList(emaLists[0], request->args.front());
    }
    BroadcastUiMessage(EventTavEma23Ready, error, 0, request->windowId);
}

void GameCenter::OnTavEma5mkReply(HTTPRequest* request)
{
    OnTavMinuteEmaReply(request, emaLists[1], EventTavEma5mkReady);
}

void GameCenter::OnTavEma30mkReply(HTTPRequest* request)
{
    OnTavMinuteEmaReply(request, emaLists[2], EventTavEma30mkReady);
}

// The common part of the 5mk and 30mk replies, which differ only in their list and their event.
// Any request that ends here must carry its symbol as the first argument.
void GameCenter::OnTavMinuteEmaReply(HTTPRequest* request, LockedRecordList<EmaData>& list, int event)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        FillList(list, reply, "data", ListFill::Refill, ReadMinuteEma);
        KeyEmaList(list, request->args.front());
    }
    BroadcastUiMessage(event, error, 0, request->windowId);
}

void GameCenter::OnTavStrategyHistoryTodayReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    std::string symbols;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        // This list is shared with the two bull/bear replies by type: each good reply replaces the
        // rows of the one before, whichever request it answers.
        FillList(signalHistoryList, reply, "data", ListFill::Refill,
            [&symbols](StrategyHistory& row, TreeNode& element) {
                row.ReadJsonWithMatch(element);
                AppendSymbol(symbols, row.symbol);
            });
        // The text is kept before the event takes it by move. On failure the kept text stays as it
        // was, while the event carries an empty one.
        listSymbolText.Set(symbols);
    }
    PostListReply(*request, EventTavStrategyHistoryTodayReady, error, std::move(symbols), request->userValue);
}

void GameCenter::OnTavStrategyHistoryReply(HTTPRequest* request)
{
    const std::vector<std::string>& context = request->args;
    // The list's key says which symbol it now stands for. A reply judged stale against it ends
    // here, with no rows added and no event posted by this handler.
    if (DropStaleReply(request, ListKey(symbolSignalHistoryList), context[1]))
        return;
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        const float up = FloatOfText(context[2]);
        const float down = FloatOfText(context[3]);
        // Appended, not refilled: this reply and the bull/bear history of a symbol gather in the
        // same list, so neither may clear the other's rows.
        FillListOf(symbolSignalHistoryList, context[1], reply, "data", ListFill::Append,
            [up, down](StrategyHistory& row, TreeNode& element) {
                // The row must be read before it is tested, since the filter looks at its id and
                // multiplier. The returned value says whether the row stays.
                row.ReadJsonWithMatch(element);
                return PassesAttackFilter(row, up, down);
            });
    }
    // The event carries the strategy id as a number, so that the window can tell which strategy's
    // history has come.
    BroadcastUiMessage(EventTavStrategyHistoryReady, error, IntOfText(context[0]), request->windowId);
}

void GameCenter::OnTavStrategy0905MatchReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        // The entries are gathered in a local deque and handed over in one call, so no reader
        // meets a half-read reply, and a failed one leaves the earlier entries in place.
        std::deque<StrategyMatchEntry> entries;
        for (TreeNode* element = reply.FindChild("data"); element; element = reply.FindNext())
            entries.emplace_back().ReadJson(*element);
        strategyMatchQueue.Set(std::move(entries));
    }
    BroadcastUiMessage(EventTavStrategy0905MatchReady, error, 0, request->windowId);
}

void GameCenter::OnTavCowbearMatchReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    // The screens parse the kept text themselves; the envelope only checks that it is JSON.
    if (ParseDataReply(request, reply, error) && request->args.front() == "1")
        cowbearMatchText.Set(WrappedBody(ReplyText(*request)));
    // Posted whether or not the text was kept, so that an asker who did not want it kept still
    // learns of the reply.
    PostReply(*request, EventTavCowbearMatchReady, error);
}

void GameCenter::OnTavCowbearKlineReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    if (ParseDataReply(request, reply, error)) {
        // The screens split the key into the mark's icon and its date.
        FillList(cowbearHighLowList, reply, "data", ListFill::Refill, [](HighLow& mark, TreeNode& element) {
            // The icon comes first and the date is added behind it: icon "1" and date "20250106"
            // give "120250106". The screens split the key by this order, so it must not change.
            std::string date;
            ReadMember(element, "icon", mark.key);
            ReadMember(element, "date", date);
            mark.key += date;
        });
        // The marks are the symbol's: a screen that shows another stock asks again.
        CS_AutoLock guard(cowbearHighLowList.lock);
        // The guard ends with this block, so the lock is free again before the event is posted.
        cowbearHighLowList.key = request->args.front();
    }
    BroadcastUiMessage(EventTavCowbearKlineReady, error, 0, request->windowId);
}

// Adds a symbol's history rows to the list that the strategy history also fills. The caller says
// which argument holds the symbol, and that position must exist, as it is not tested here.
void GameCenter::AppendSymbolHistory(HTTPRequest* request, size_t symbolArg, int event, intptr_t sub, bool brief)
{
    const std::string& symbol = request->args[symbolArg];
    if (DropStaleReply(request, ListKey(symbolSignalHistoryList), symbol))
        return;
    TreeNode reply;
    int error = 0;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        FillListOf(symbolSignalHistoryList, symbol, reply, "data", ListFill::Append,
            [brief](StrategyHistory& row, TreeNode& element) {
                // Both readers fill the same kind of row, so brief and full rows can stand
                // together in the list.
                if (brief)
                    row.ReadBriefJson(element);
                else
                    row.ReadJsonWithMatch(element);
            });
    }
    BroadcastUiMessage(event, error, sub, request->windowId);
}

void GameCenter::RefillCodeHistory(HTTPRequest* request, int event, intptr_t sub)
{
    TreeNode reply;
    int error = 0;
    // The outcome is kept because it is needed twice: the list is refilled only from a good reply,
    // and the event's sub value is 0 after a failed one.
    const bool read = ParseDataReplyWithStatus(request, reply, error);
    // The other two replies that fill this list use the plain Refill; here the rows go in at the
    // front.
    if (read)
        FillList(signalHistoryList, reply, "data", ListFill::RefillAtFront, ReadWithMatch);
    PostReply(*request, event, error, read ? sub : 0);
}

void GameCenter::OnTavCowbearHistoryReply(HTTPRequest* request)
{
    // The symbol is argument 0 here, while the strategy history request puts it at 1.
    AppendSymbolHistory(request, 0, EventTavCowbearHistoryReady, 0);
}

void GameCenter::OnTavCowbearHistoryByTypeReply(HTTPRequest* request)
{
    RefillCodeHistory(request, EventTavCowbearHistoryByTypeReady, 0);
}

void GameCenter::OnTavCowbearTypeAndHistoryReply(HTTPRequest* request)
{
    TreeNode reply;
    int error = 0;
    std::string symbols;
    if (ParseDataReplyWithStatus(request, reply, error)) {
        const std::string& type = request->args.front();
        // A row matches when its icon names the type asked for by its first character.
        const std::string first = type.substr(0, 1);
        // The lambda holds references to the two local texts, which works because the fill is over
        // before they are used again below.
        FillList(signalHistoryList, reply, "data", ListFill::Refill,
            [&first, &symbols](StrategyHistory& row, TreeNode& element) {
                row.ReadJson(element);
                // For type "12" the first character is "1": icon "1" matches, while "12" and "2"
                // do not. Icon "0" counts as no match, even for a type that begins with 0. A row
                // without an icon keeps what ReadJson left.
                if (const std::string* icon = MemberText(element, "icon"))
                    row.current_match = *icon != "0" && *icon == first;
                // The nested history is read into the same row after the outer fields, so the
                // order of the two reads matters. A row without one gets a zeroed time key
                // instead.
                if (TreeNode* history = ObjectMember(element, "historys"))
                    row.ReadJsonWithMatch(*history);
                else
                    ZeroTimeKey(row);
                // Taken last, once both reads have had their chance to set the symbol.
                AppendSymbol(symbols, row.symbol);
            });
        listSymbolText.Set(symbols);
    }
    PostListReply(*request, EventTavCowbearTypeAndHistoryReady, error, std::move(symbols), request->userValue);
}
