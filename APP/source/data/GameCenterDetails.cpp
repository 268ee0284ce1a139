// Detail backlogs fetched over REST and handed to the records the streams fill: a stock's trades and
// its sell/buy volumes to the subscription hub, the index future's trades to the futures pool. Their
// replies are passed on as they are, so they are checked only for the transfer's outcome.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "net/HTTPRequest.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/DravelFutureStomp.h"
#include "stream/SubscriptionHub.h"

#include "Plinth/base/JsonDocument.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kFailed = 9038;
constexpr int kUnauthorized = 401;
// The string text of an error's console line is the error's own id plus this.
constexpr int kConsoleTextOffset = 1000;
constexpr int kMatchDetailsDestination = 4103;
constexpr int kSellBuyDestination = 4111;

// The part of a failed request's URL that names what was asked: after "api/data/", else from the
// ninth character on.
std::string FailedUrlTail(const std::string& url)
{
    constexpr std::string_view dataSets = "api/data/";
    const size_t found = url.find(dataSets);
    if (found != std::string::npos)
        return "->" + url.substr(found + dataSets.size());
    return "->" + (url.size() > 8 ? url.substr(8) : std::string());
}

// The bytes of the reply as they arrived.
std::string RawReply(const HTTPRequest& request) { return std::string(request.ResponseText()); }

} // namespace

int GameCenter::CheckForwardedReply(HTTPRequest* request)
{
    int status = 0;
    if (!FailedTransfer(request, kFailed, status))
        return 0;
    // Offline, any other failure and a refused token are told by their code alone.
    if (status < 400 || status > 500 || status == kUnauthorized)
        return status;
    const std::string tail = FailedUrlTail(request->url);
    std::printf("%s%s\n", GetString(status + kConsoleTextOffset).c_str(), tail.c_str());
    std::fflush(stdout);
    errorDetailText.Set(GetString(status) + tail);
    return status;
}

bool GameCenter::RequestMatchDetails(
    const std::string& symbol, const std::string& exchange, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        "api/stock/matchDetailsTag/" + PathSegment(symbol), { symbol, exchange }, &GameCenter::OnMatchDetailsReply, showBusy, tag);
}

void GameCenter::OnMatchDetailsReply(HTTPRequest* request)
{
    const int error = CheckForwardedReply(request);
    if (error != 0) {
        BroadcastUiMessage(EventMatchDetailsReady, error, 0, request->windowId);
        return;
    }
    // No blanks: the subscription hub finds the symbol by its member written without them.
    const std::string& symbol = ArgAt(*request, 0);
    std::string details = "{\"exchange\":\"" + JsonEscape(ArgAt(*request, 1)) + "\",\"symbol\":\""
        + JsonEscape(symbol) + "\",\"match\":" + RawReply(*request) + "}";
    SubscriptionHub::Instance().Dispatch(
        "sub-" + symbol, GetString(kMatchDetailsDestination), std::move(details), request->windowId);
}

void GameCenter::RefillStreamGaps(float elapsedSeconds)
{
    // A refill that cannot be sent now (no token yet) falls due again later.
    for (const SubscriptionHub::Refill& refill : SubscriptionHub::Instance().TakeDueRefills(elapsedSeconds))
        RequestMatchDetails(refill.symbol, refill.exchange, false, {});
}

bool GameCenter::RequestSellBuyDetails(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendMarketData("api/stock/sellBuy/" + PathSegment(symbol), { symbol }, &GameCenter::OnSellBuyDetailsReply, showBusy, tag);
}

void GameCenter::OnSellBuyDetailsReply(HTTPRequest* request)
{
    const int error = CheckForwardedReply(request);
    if (error != 0) {
        BroadcastUiMessage(EventSellBuyDetailsReady, error, 0, request->windowId);
        return;
    }
    SubscriptionHub::Instance().Dispatch(
        "sub-" + ArgAt(*request, 0), GetString(kSellBuyDestination), RawReply(*request), request->windowId);
}

bool GameCenter::RequestTxfDetails(bool showBusy, const std::string& tag)
{
    return SendMarketData(
        "api/futures/txf/details", { "100001", "3009" }, &GameCenter::OnTxfDetailsReply, showBusy, tag);
}

bool GameCenter::RequestTxfAfterHoursDetails(bool showBusy, const std::string& tag)
{
    return SendMarketData(
        "api/futures/txf/afterHoursDetails", { "100101", "3016" }, &GameCenter::OnTxfDetailsReply, showBusy, tag);
}

void GameCenter::OnTxfDetailsReply(HTTPRequest* request)
{
    const int error = CheckForwardedReply(request);
    if (error != 0) {
        BroadcastUiMessage(EventTxfDetailsReady, error, 0, request->windowId);
        return;
    }
    DravelFutureStomp::Dispatch("sub-" + ArgAt(*request, 0), GetString(std::atoi(ArgAt(*request, 1).c_str())),
        "{\"match\":" + RawReply(*request) + "}", request->windowId);
}

bool GameCenter::RequestMatchForSymbols(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag)
{
    return !symbols.empty()
        && PostMarketData(
            "api/stock/match", SymbolsBody(symbols), {}, &GameCenter::OnMatchForSymbolsReply, showBusy, tag);
}

void GameCenter::OnMatchForSymbolsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    ParseDataReply(request, tree, error);
    BroadcastUiMessage(EventMatchForSymbolsReady, error, 0, request->windowId);
}
