/*
 * Fills a quote browser row from one of three sources: a stock record, a futures record or a match
 * reply text. Each update copies the figures and then calls RefreshRowTexts, which derives the
 * shown texts from price, reference price and volume, so that call must follow the copying.
 */
#include "screens/browse/BrowseStockInfo.h"

#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"
#include "stream/DravelStock.h"
#include "stream/MatchReply.h"
#include "stream/SubscribedFuture.h"
#include "ui/QuoteVolumeText.h"

#include <cmath>

namespace {

constexpr int kPercentText = 70;

} // namespace

void BrowseStockInfo::Reset(bool)
{
    // The base gets false whatever the caller passed.
    StockInfo::Reset(false);
    rowPosition = 0;
    bondCode.clear();
    futuresKey.clear();
    futuresSubscriptionId.clear();
    futuresDestination.clear();
    warrantCode.clear();
    streamTaken = false;
}

void BrowseStockInfo::RefreshRowTexts()
{
    // The negated test also catches a NaN price.
    if (!(price > 0)) {
        priceText = changeText = volumeText = "-";
        return;
    }
    priceText = StringPrintf("%.02f", price);
    volumeText = QuoteVolumeText(totalVolume, exchange);
    // Without a reference price there is no change to speak of, as the quote header says ("--").
    if (!HasReference(referencePrice)) {
        changePercent = 0;
        changeText = kNoChangeText;
        return;
    }
    const float change = RoundToDecimals(static_cast<float>(price - referencePrice), 2);
    // Taken from the change already rounded to two places. A price of 30.5 against 30 gives 0.5
    // and then 1.67.
    changePercent = RoundToDecimals(static_cast<float>(change / referencePrice * 100.0), 2);
    changeText = GetString(kPercentText, static_cast<double>(changePercent));
}

void BrowseStockInfo::UpdateFromStock(const DravelStock* record)
{
    if (!record || record->IsEmpty())
        return;
    record->GetBullBearRefPx(limitUpPrice, limitDownPrice, referencePrice);
    int volume = 0;
    double value4 = 0, bid = 0, ask = 0;
    record->GetMatch(price, volume, totalVolume, value4, matchTime, bid, ask);
    record->GetDayHighLow(dayHigh, dayLow);
    record->GetExchange(exchange);
    RefreshRowTexts();
    // While this is set UpdateFromMatch leaves the row alone, so a match reply cannot overwrite
    // the record's figures.
    updated = true;
}

void BrowseStockInfo::UpdateFromFuture(const SubscribedFuture* record)
{
    if (!record)
        return;
    double first = 0, second = 0;
    record->GetBullBearRefPx(first, second, referencePrice);
    int volume = 0;
    double value4 = 0, bid = 0, ask = 0;
    record->GetMatch(price, volume, totalVolume, value4, matchTime, bid, ask);
    record->GetSpreadRatio(changePercent);
    RefreshRowTexts();
}

void BrowseStockInfo::UpdateFromMatch(const std::string& text)
{
    DravelStock record;
    if (updated || !ReadMatchReply(text, record))
        return;
    double first = 0, second = 0;
    record.GetBullBearRefPx(first, second, referencePrice);
    int volume = 0;
    double value4 = 0, bid = 0, ask = 0;
    // Kept local, so matchTime stays as it was; the limit prices read above are dropped likewise.
    std::string time;
    record.GetMatch(price, volume, totalVolume, value4, time, bid, ask);
    record.GetDayHighLow(dayHigh, dayLow);
    RefreshRowTexts();
}
