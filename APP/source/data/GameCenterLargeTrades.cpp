// A stock's large-trade power per minute, merged from the series of the reply, and the warrants
// issued on it.
#include "data/GameCenter.h"

#include <algorithm>

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/IndustryRecords.h"
#include "data/QuoteRecords.h"
#include "net/HTTPRequest.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

namespace {

// The arrays of the four series, by their string texts, and the array that adds to series 0.
constexpr int kSeriesTexts[] = { 161, 162, 163, 168 };
constexpr int kAddedToFirstSeriesText = 167;
// The edition whose large-trade power has an endpoint of its own.
constexpr int kLargeTradingEdition = 1;

} // namespace

bool GameCenter::RequestLargeTradingPower(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    const char* path
        = productType == kLargeTradingEdition ? "api/realtime/largeTradingPower/" : "api/realtime/tav/sellBuyGroup/";
    return SendMarketData(path + PathSegment(symbol), { symbol }, &GameCenter::OnLargeTradingPowerReply, showBusy, tag);
}

void GameCenter::OnLargeTradingPowerReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error)) {
        largeTradingList.Clear();
        CS_AutoLock guard(largeTradingList.lock);
        // Keyed by the symbol, so that a screen tells a late reply for another stock from its own.
        largeTradingList.key = ArgAt(*request, 0);
        for (size_t series = 0; series < std::size(kSeriesTexts); ++series) {
            const std::string array = GetString(kSeriesTexts[series]);
            for (TreeNode* element = tree.FindChildByString(array); element; element = tree.FindNext()) {
                auto* row = new LargeTradingData;
                row->ReadJson(*element);
                RefPtr<LargeTradingData> minute = largeTradingList.FindByKey(row->key);
                if (minute) {
                    row->Release();
                } else {
                    minute = RefPtr<LargeTradingData>(row);
                    largeTradingList.PushBack(row);
                }
                minute->ReadBuySellSeries(*element, static_cast<int>(series));
            }
        }
        const std::string added = GetString(kAddedToFirstSeriesText);
        for (TreeNode* element = tree.FindChildByString(added); element; element = tree.FindNext()) {
            LargeTradingData probe;
            probe.ReadJson(*element);
            if (RefPtr<LargeTradingData> minute = largeTradingList.FindByKey(probe.key))
                minute->ReadGroupBuySellSeries(*element, 0);
        }
        // Each series lists only the minutes it has trades in, so the minutes first seen in a later
        // series would follow the earlier series' last minute; the screens read the list in time order.
        std::stable_sort(largeTradingList.records.begin(), largeTradingList.records.end(),
            [](const RefPtr<LargeTradingData>& a, const RefPtr<LargeTradingData>& b) { return a->key < b->key; });
    }
    BroadcastUiMessage(EventLargeTradingPowerReady, error, 0, request->windowId);
}

bool GameCenter::RequestWarrants(const std::string& symbol, const std::string& tag, bool showBusy)
{
    if (symbol.empty())
        return false;
    return SendMarketData("api/warrant/iss/symbol/" + PathSegment(symbol), { symbol }, &GameCenter::OnWarrantsReply, showBusy, tag);
}

void GameCenter::OnWarrantsReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReplyWithStatus(request, tree, error)) {
        const std::string symbol = ArgAt(*request, 0);
        RefillRows(warrantList, tree, "data", &WarrantData::ReadJson, RowOrder::Reply, &symbol);
    }
    BroadcastUiMessage(EventWarrantsReady, error, 0, request->windowId);
}
