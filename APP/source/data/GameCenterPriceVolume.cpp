// How a stock's volume spreads over prices, accumulated over seven look-back windows and day by day,
// and its last average volume, which goes to the stock's stream record.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/QuoteRecords.h"
#include "net/HTTPRequest.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "stream/SubscriptionHub.h"

#include <iterator>

namespace {

// The reply members of the seven windows, in the order of priceVolumeLists.
constexpr const char* kWindowMembers[]
    = { "pre2Sum", "pre4Sum", "pre9Sum", "pre19Sum", "pre59Sum", "pre119Sum", "pre239Sum" };
constexpr int kLatestValueDestination = 4104;
constexpr int kOffline = 9039;
constexpr int kFailed = 9038;
constexpr int kUnauthorized = 401;
constexpr int kTryAgainLater = 9042;

} // namespace

bool GameCenter::RequestPriceVolume(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        "api/realtime/priceVolumeSum/" + PathSegment(symbol), { symbol }, &GameCenter::OnPriceVolumeReply, showBusy, tag);
}

void GameCenter::OnPriceVolumeReply(HTTPRequest* request)
{
    static_assert(std::size(kWindowMembers) == std::tuple_size_v<decltype(priceVolumeLists)>);
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        for (size_t i = 0; i < priceVolumeLists.size(); ++i) {
            LockedRecordList<PriceVolume>& levels = priceVolumeLists[i];
            levels.Clear();
            CS_AutoLock guard(levels.lock);
            levels.key = ArgAt(*request, 0);
            if (const TreeNode* window = tree.FindChild(kWindowMembers[i]))
                PriceVolume::SplitLevels(*window, levels);
        }
    }
    BroadcastUiMessage(EventPriceVolumeReady, error, 0, request->windowId);
}

bool GameCenter::RequestDayPriceVolume(
    const std::string& symbol, const std::string& date, int days, const std::string&, bool showBusy)
{
    return SendMarketData("api/realtime/priceVolumeSum/" + PathSegment(symbol) + "/" + PathSegment(date) + "/" + std::to_string(days), { symbol },
        &GameCenter::OnDayPriceVolumeReply, showBusy, {});
}

void GameCenter::OnDayPriceVolumeReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // Labelled with its stock, so that a screen never takes another stock's days for its own.
    if (ParseDataReply(request, tree, error))
        RefillRows(dayPriceVolumeList, tree, "data", &DayPriceVolume::ReadJson, RowOrder::Reply, &request->args.front());
    BroadcastUiMessage(EventDayPriceVolumeReady, error, 0, request->windowId);
}

bool GameCenter::RequestLastAverageVolume(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendMarketData(
        "api/stock/lastAverageVolume/" + PathSegment(symbol), { symbol }, &GameCenter::OnLastAverageVolumeReply, showBusy, tag);
}

void GameCenter::OnLastAverageVolumeReply(HTTPRequest* request)
{
    const int error = CheckForwardedReply(request);
    if (error == 0) {
        // The stream record keeps the body and announces it.
        SubscriptionHub::Instance().Dispatch(
            "sub-" + ArgAt(*request, 0), GetString(kLatestValueDestination), ReplyText(*request), request->windowId);
        return;
    }
    if (error == kUnauthorized)
        return; // the screen asks for a new token; there is nothing to show
    if (error == kOffline || error == kFailed)
        errorDetailText.Set(GetString(error) + GetString(kTryAgainLater));
    BroadcastUiTextMessage(EventShowMessage, errorDetailText.Get(), 0, request->windowId);
}
