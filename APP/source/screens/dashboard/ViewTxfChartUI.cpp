/*
 * Feeds a chart tile from two futures subscriptions, one for the quote and one for the bars.
 * Update sets the order: it subscribes the quote first and the bars in a later call, once
 * ShowQuote has stored a positive reference price. OnEvent compares the text of a message with the
 * two stored keys to decide whether the quote or the bars are refreshed. A stream error goes
 * through SetIndexKind, which drops the bars key so that Update can ask for the bars again.
 */
#include "screens/dashboard/ViewTxfChartUI.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "screens/dashboard/ChartUnitCaption.h"
#include "screens/dashboard/ChartUnitDrawing.h"
#include "screens/market/MiniChartSeries.h"
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedFuture.h"
#include "ui/MarketColours.h"

#include <cmath>

namespace {

constexpr const char* kQuoteKey = "100001";
constexpr const char* kBarsKey = "100002";

} // namespace

void ViewTxfChartUI::SetIndexKind(int kind)
{
    ViewExpChartUI::SetIndexKind(kind);
    barsStreamKey.clear();
    // The number of the preset string follows from the kind: kind 3007 reads string 3012.
    barsDestination = GetString(kind + 5);
}

void ViewTxfChartUI::Update(float seconds)
{
    // This calls CustomUI directly, so an Update of the parent chart class is passed over.
    CustomUI::Update(seconds);
    if (destination.empty())
        return;
    // An empty key means that the quote is not subscribed yet, so the attempt is repeated on the
    // next call.
    if (streamKey.empty()) {
        streamKey = Subscriptions().Future(kQuoteKey, destination);
        const SubscribedFuture* record = DravelFutureStomp::FindSubscription(destination);
        // A record that already holds data is shown at once instead of waiting for the next
        // message.
        if (record && !record->IsEmpty())
            RefreshQuote();
        return;
    }
    // The bars wait for the reference price that the first quote brings.
    if (barsStreamKey.empty() && referencePrice > 0 && !barsDestination.empty()) {
        barsStreamKey = Subscriptions().Future(kBarsKey, barsDestination);
        if (DravelFutureStomp::FindSubscription(barsDestination))
            Reload();
    }
}

void ViewTxfChartUI::RefreshQuote()
{
    if (indexKind <= 0)
        return;
    if (const SubscribedFuture* record = DravelFutureStomp::FindSubscription(destination))
        ShowQuote(*record);
}

void ViewTxfChartUI::ShowQuote(const SubscribedFuture& quote)
{
    const SubscribedFuture* record = &quote;
    if (indexKind <= 0 || record->IsEmpty())
        return;
    const bool old = Looks().Old(StreamSource::Future(destination));
    double limitUp = 0, limitDown = 0, reference = 0;
    record->GetBullBearRefPx(limitUp, limitDown, reference);
    double high = 0, low = 0;
    record->GetDayHighLow(high, low);
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, totalVolume = 0;
    std::string timeText;
    record->GetMatch(price, volume, totalVolume, value4, timeText, bid, ask);

    float change = static_cast<float>(price - reference);
    // With a price of 23100 and a reference of 23000 the change is 100 and the percentage about
    // 0.43. Without a positive reference it is 0, which avoids a division by zero.
    float percent = reference > 0 ? static_cast<float>(change / reference * 100.0) : 0.0f;
    // Written as a negation so that a NaN reference counts as no reference too.
    if (!(reference > 0))
        change = 0;
    std::tm now {};
    GetTaiwanLocalTime(now);
    // Cleared before the colour is chosen, so the caption's colour and its figures agree.
    if (chartunit::FuturePreOpen(now, TradingDay()))
        change = percent = 0;
    const char* colour = streamlook::Hex(old, chartunit::ChangeColour(change));
    std::string line = chartunit::FillCaptionTemplate(CaptionTemplate(), (nameViewer ? nameViewer->GetFont().size : 0) + 1,
        { GetString(indexKind), colour, GetString(9, price), colour, chartunit::IndexChangeText(change, percent) });
    line = chartunit::CutToBytes(line, chartunit::kCaptionMaxLength);
    ApplyCaption(line, " " + GetString(16, totalVolume) + GetString(50));

    const ChartPriceRange range = chartunit::WholePercentRange(reference, high, low);
    topPrice = range.top;
    bottomPrice = range.bottom;
    // A positive value here is what lets Update subscribe the bars.
    referencePrice = reference;
}

void ViewTxfChartUI::RefreshCaption()
{
    RefreshQuote();
}

void ViewTxfChartUI::LoadBars()
{
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(barsDestination);
    // Without a record the bars already held stay as they are.
    if (!record)
        return;
    bars = chartunit::FutureBars(record->kbarRows, MinuteChartFromDay());
}

ChartUnitAxis ViewTxfChartUI::Axis() const
{
    return ChartUnitAxis::Future;
}

void ViewTxfChartUI::OnEvent(const UiMessage& message, bool& handled)
{
    // While the tile is hidden, messages are dropped before the parent class sees them.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventFutureMessageReady:
        // The test for an empty key keeps a message without text from matching before the
        // subscription exists.
        if (!streamKey.empty() && message.text == streamKey)
            RefreshQuote();
        break;
    case EventFuture3012Ready:
        if (!barsStreamKey.empty() && message.text == barsStreamKey) {
            // Bars for this tile end here: the message is marked as handled and does not go on to
            // the parent class.
            Reload();
            handled = true;
            return;
        }
        break;
    case EventFutureStreamError:
        // Setting the same kind again empties the bars key. The message still goes on to the
        // parent class afterwards.
        SetIndexKind(indexKind);
        break;
    default:
        break;
    }
    ViewExpChartUI::OnEvent(message, handled);
}
