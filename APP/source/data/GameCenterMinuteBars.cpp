// Minute bars of a stock and of the index future, stored in the hub's lists by period or handed to
// the stock's stream record as if a stream had brought them.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/KLineRecords.h"
#include "data/QuickLanePaths.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/SubscriptionHub.h"

#include "Plinth/base/TextConvert.h"

#include <iterator>

namespace {

// Minutes per bar of each list of minuteKLineLists.
constexpr int kPeriods[] = { 1, 3, 5, 15, 30, 60 };
constexpr int kNumberText = 16;
constexpr int kKBarsDestination = 3201;
constexpr const char* kTodayBarsDestination = "/topic/mk";

const char* ForwardFlag(bool forward) { return forward ? "1" : "0"; }

// What a minute-bar reply replaces: the period's list, or the stock's stream of the period.
std::string BarsSlot(int period, const std::string& symbol, bool forward)
{
    return forward ? "stream " + std::to_string(period) + " " + symbol : "list " + std::to_string(period);
}

} // namespace

bool GameCenter::SendNewestBars(const std::string& slot, const std::string& path, std::vector<std::string> args,
    ReplyHandler handler, bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest(path, tag);
    if (!request)
        return false;
    // The stock is the request's first argument; the address and the arguments say what it asks.
    const std::string stock = args.empty() ? std::string() : args.front();
    std::string what = path;
    for (const std::string& arg : args)
        what += "\n" + arg;
    request->args = std::move(args);
    // The same bars already on their way: their reply, announced to the window, answers this asker.
    if (!minuteBarSlots.Claim(slot, request.Get(), stock, what))
        return true;
    if (!SendWithHandler(request, handler, showBusy)) {
        minuteBarSlots.Withdraw(slot, request.Get());
        return false;
    }
    if (connection)
        minuteBarSlots.CancelReplaced(slot, request.Get(), [this](HTTPRequest* old) { connection->Cancel(old); });
    return true;
}

bool GameCenter::TakeNewestBars(HTTPRequest* request)
{
    if (minuteBarSlots.Settle(request))
        return true;
    BroadcastUiMessage(EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request), request->windowId);
    return false;
}

void GameCenter::StoreMinuteBars(int period, const std::string& key, TreeNode& tree)
{
    static_assert(std::size(kPeriods) == std::tuple_size_v<decltype(minuteKLineLists)>);
    for (size_t i = 0; i < std::size(kPeriods); ++i) {
        if (kPeriods[i] == period)
            RefillRows(minuteKLineLists[i], tree, "data", &MinK::ReadJson, RowOrder::Reply, &key);
    }
}

void GameCenter::OnPeriodBarsReply(HTTPRequest* request, int event)
{
    if (!TakeNewestBars(request))
        return;
    int period = 0;
    ExtractInt(ArgAt(*request, 1), period);
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        if (ArgAt(*request, 2) == "0") {
            StoreMinuteBars(period, ArgAt(*request, 0), tree);
        } else {
            SubscriptionHub::Instance().Dispatch("sub-" + ArgAt(*request, 0),
                GetString(kKBarsDestination) + ArgAt(*request, 1), ReplyText(*request), request->windowId);
        }
    }
    BroadcastUiMessage(event, error, period, request->windowId);
}

bool GameCenter::RequestMinuteKLine(const std::string& symbol, bool forward, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    // Stored, today's bars fill the one-minute list; handed on, the stock's stream of today's bars.
    return SendNewestBars(forward ? "today " + symbol : BarsSlot(1, symbol, false), std::string(kMinuteBarsPath) + PathSegment(symbol),
        { symbol, ForwardFlag(forward) }, &GameCenter::OnMinuteKLineReply, showBusy, tag);
}

void GameCenter::OnMinuteKLineReply(HTTPRequest* request)
{
    if (!TakeNewestBars(request))
        return;
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        const std::string& symbol = ArgAt(*request, 0);
        if (ArgAt(*request, 1) == "0") {
            StoreMinuteBars(1, symbol, tree);
        } else {
            std::string bars = ReplyText(*request);
            if (bars.empty())
                bars = "[]"; // an empty reply is no bars, as the envelope reads it
            SubscriptionHub::Instance().Dispatch(
                "sub-" + symbol, kTodayBarsDestination, "{\"kbars\":" + bars + "}", request->windowId);
        }
    }
    BroadcastUiMessage(EventMinuteKLineReady, error, 0, request->windowId);
}

bool GameCenter::RequestMinuteKLineHistory(
    int period, const std::string& symbol, bool showBusy, bool forward, const std::string& tag)
{
    if (symbol.empty())
        return false;
    const std::string periodText = std::to_string(period);
    return SendNewestBars(BarsSlot(period, symbol, forward), std::string(kMinuteBarHistoryPath) + periodText + "/" + PathSegment(symbol),
        { symbol, periodText, ForwardFlag(forward) }, &GameCenter::OnMinuteKLineHistoryReply, showBusy, tag);
}

void GameCenter::OnMinuteKLineHistoryReply(HTTPRequest* request)
{
    OnPeriodBarsReply(request, EventMinuteKLineHistoryReady);
}

bool GameCenter::RequestRecentMinuteKLine(
    int period, const std::string& symbol, int count, bool showBusy, bool forward, const std::string& tag)
{
    if (symbol.empty())
        return false;
    const std::string periodText = std::to_string(period);
    return SendNewestBars(BarsSlot(period, symbol, forward),
        std::string(kRecentMinuteBarsPath) + periodText + "/" + PathSegment(symbol) + "/" + std::to_string(count),
        { symbol, periodText, ForwardFlag(forward) }, &GameCenter::OnRecentMinuteKLineReply, showBusy, tag);
}

void GameCenter::OnRecentMinuteKLineReply(HTTPRequest* request)
{
    // The recent bars are stored as the history's are.
    OnPeriodBarsReply(request, EventMinuteKLineHistoryReady);
}

bool GameCenter::RequestTxfMinuteKLine(int period, bool showBusy, bool forward, const std::string& tag)
{
    const std::string periodText = GetString(kNumberText, period);
    return SendMarketData("api/futures/txfMkHistory/" + PathSegment(periodText), { "TXF", periodText, ForwardFlag(forward) },
        &GameCenter::OnTxfMinuteKLineReply, showBusy, tag);
}

bool GameCenter::RequestTxfAfterHoursMinuteKLine(int period, bool showBusy, bool forward, const std::string& tag)
{
    const std::string periodText = GetString(kNumberText, period);
    return SendMarketData("api/futures/txfMkAfterHoursHistory/" + PathSegment(periodText),
        { "AfterHours", periodText, ForwardFlag(forward) }, &GameCenter::OnTxfMinuteKLineReply, showBusy, tag);
}

void GameCenter::OnTxfMinuteKLineReply(HTTPRequest* request) { OnPeriodBarsReply(request, EventTxfMinuteKLineReady); }
