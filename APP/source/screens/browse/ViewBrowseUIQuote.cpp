// The quote browser's texts of the stock shown: the header, the five-level ladder with its totals
// and the tick list.
#include "screens/browse/ViewBrowseUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/browse/QuoteHeader.h"
#include "shell/StringPreset.h"
#include "stream/MatchTick.h"
#include "stream/SubscribedFivePrice.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukStockStompClient.h"
#include "ui/TickListCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kNoDataText = 41201;
// The list takes a tick only when its time text holds the date and the time of day.
constexpr std::size_t kTickTimeLength = 11;

} // namespace

void ViewBrowseUI::BuildHeader()
{
    if (mainViewer)
        ShowQuoteHeader(BuildQuoteHeader(stock), *mainViewer, limitPanel);
}

void ViewBrowseUI::PlaceLimitPanel()
{
    if (mainViewer && limitPanel)
        PlaceQuoteHeaderMarker(*mainViewer, *limitPanel);
}

void ViewBrowseUI::UpdateFiveLevels()
{
    const SubscribedFivePrice* book = TukStockStompClient::FindSubscription(currentSymbol);
    if (!book)
        return;
    SubscribedFivePrice::DepthLevels depth;
    const auto copy = [&](std::vector<PriceLevel>& levels) {
        levels.clear();
        for (const auto& [price, volume] : depth)
            levels.push_back({ price, volume });
    };
    book->GetDepthBuy(depth);
    copy(bidLevels);
    book->GetDepthSell(depth);
    copy(askLevels);
    const auto whole = [](float volume) { return static_cast<int64_t>(std::trunc(std::clamp(volume, -2.0e9f, 2.0e9f) + 0.5f)); };
    levelVolumeMax = 0;
    for (const PriceLevel& level : bidLevels) {
        if (level.volume > static_cast<float>(levelVolumeMax))
            levelVolumeMax = static_cast<int32_t>(std::min(level.volume, 2.0e9f));
    }
    for (const PriceLevel& level : askLevels) {
        if (level.volume > static_cast<float>(levelVolumeMax))
            levelVolumeMax = static_cast<int32_t>(whole(level.volume));
    }
    int64_t bids = 0, asks = 0;
    for (const PriceLevel& level : bidLevels)
        bids += whole(level.volume);
    for (const PriceLevel& level : askLevels)
        asks += whole(level.volume);
    bidVolumeTotal = static_cast<int32_t>(std::clamp<int64_t>(bids, 0, INT32_MAX));
    askVolumeTotal = static_cast<int32_t>(std::clamp<int64_t>(asks, 0, INT32_MAX));
    if (noDataLabel2)
        noDataLabel2->SetCaption(GetString(kNoDataText));
}

void ViewBrowseUI::BuildTickList()
{
    if (!detailListBox)
        return;
    std::vector<MatchTick> ticks;
    SubscriptionHub::Instance().CopyTicks(currentSymbol, ticks);
    TickCellRules rules;
    rules.reference = stock.referencePrice;
    rules.limitUp = stock.limitUpPrice;
    rules.limitDown = stock.limitDownPrice;
    rules.volumesInShares = stock.isEmerging;
    rules.minTimeLength = kTickTimeLength;
    std::vector<std::string> items;
    BuildTickCells(ticks, rules, items);
    detailListBox->SetItems(std::move(items));
    GetScrollCtrl().Attach(&detailListBox->GetVScrollBar(), false);
}
