#include "ui/StockInfo.h"

#include "Plinth/base/TreeNode.h"
#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "stream/DravelKBars.h"
#include "stream/DravelStock.h"
#include "stream/KBar.h"
#include "stream/StreamText.h"
#include "stream/SubscriptionHub.h"
#include "ui/MainFrameAccess.h"
#include "ui/QuoteHours.h"
#include "ui/QuoteVolumeText.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kNetAmountCaption = 69;
constexpr int kPreOpenText = 71;
constexpr int kInSessionText = 72;
constexpr int kMinuteLabel = 109;
constexpr float kPriceTolerance = 0.0001f;
// What the price shows before the day's first trade.
constexpr char kNoPriceText[] = "- -";

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The symbol's record, or null when the hub holds none with a trade.
DravelStock* TradedRecord(const std::string& symbol)
{
    DravelStock& record = SubscriptionHub::Instance().GetOrCreateStock(symbol);
    return record.IsEmpty() ? nullptr : &record;
}

} // namespace

std::string StockInfo::NetAmountCaption()
{
    return GetString(kNetAmountCaption);
}

void StockInfo::Reset(bool keepPriceDash)
{
    matchChangePercent = 0;
    screenDoubles = {};
    netAmount = 0;
    limitUpPrice = 0;
    limitDownPrice = 0;
    changePercent = 0;
    price = 0;
    buyAmount = 0;
    sellAmount = 0;
    dayHigh = 0;
    dayLow = 0;
    totalVolume = 0;
    matchValue = 0;
    sellRatio = 50.0f;
    sellRatioKnown = false;
    bars.clear();
    volumeText.clear();
    changeText.clear();
    priceText.clear();
    screenText8.clear();
    netAmountText.clear();
    netAmountLabel.clear();
    quoteColour = kWhite;
    priceState = "3";
    if (keepPriceDash) {
        priceText = kNoPriceText;
        return;
    }
    updated = false;
    barsRebuilt = false;
    streamSymbol.clear();
    liveQuote = false;
    exchange.clear();
    sellBuyCountdown = 0.1f;
    minuteKCountdown = 0.1f;
    minuteKQueued = false;
    refreshCountdown = 0.1f;
}

void StockInfo::UpdateFromStream()
{
    DravelStock& record = SubscriptionHub::Instance().GetOrCreateStock(symbol);
    if (record.IsEmpty()) {
        if (MainFrameAccess* frame = GetMainFrame())
            frame->GetDravelStock(symbol);
    }
    RefreshQuoteTexts(0);
    updated = true;
}

void StockInfo::RefreshQuoteTexts(int)
{
    DravelStock* record = TradedRecord(symbol);
    if (!record)
        return;
    record->GetBullBearRefPx(limitUpPrice, limitDownPrice, referencePrice);
    int tradeVolume = 0;
    double bid = 0;
    double ask = 0;
    record->GetMatch(price, tradeVolume, totalVolume, matchValue, matchTime, bid, ask);
    record->GetDayHighLow(dayHigh, dayLow);
    record->GetExchange(exchange);

    // Before the day's first trade there is no price to show: the dash, never "0.00".
    priceText = price > 0 ? Format("%.02f ", price) : std::string(kNoPriceText);
    volumeText = QuoteVolumeText(totalVolume, exchange);

    matchChangePercent = matchValue > 0 ? static_cast<float>((price - matchValue) / matchValue * 100.0) : 0.0f;
    // Without a reference price there is no change to tell (a price against 0 read "+22.65(+inf%)").
    if (referencePrice <= 0) {
        changePercent = 0;
        changeText = kNoChangeText;
        quoteColour = kWhite;
        priceState = "3";
    } else {
        RefreshChangeTexts();
    }

    // A record made again (the stock left sight and came back) holds no sell/buy figures until the
    // next reply brings them: the day's amounts shown stay, never a made-up 0.00.
    int buyVolume = 0;
    int sellVolume = 0;
    if (record->GetSellBuyVolumes(buyVolume, sellVolume)) {
        if (buyVolume + sellVolume > 0) {
            sellRatio = static_cast<float>(sellVolume) * 100.0f / static_cast<float>(buyVolume + sellVolume);
            sellRatioKnown = true;
        }
        record->GetSellBuyAmounts(buyAmount, sellAmount);
        netAmount = static_cast<float>(buyAmount - sellAmount);
        netAmountText.clear();
        FormatAmountWithUnit(std::fabs(netAmount), netAmountText, 2, false);
        // The sign follows the amount as it shows: one that shows as 0.00 has none.
        const int sign = ShownSign(netAmount, 2);
        netAmountLabel = NetAmountCaption() + (sign > 0 ? "+" : sign < 0 ? "-" : "");
    }

    statusText.clear();
    if (record->SessionState() != 1)
        return;
    switch (QuoteHoursNow()) {
    case QuoteHours::Continuous:
        if (record->todayMatch && !record->preOpenMatch && !record->closingCallMatch)
            statusText = GetString(kInSessionText);
        else
            Reset(true);
        break;
    case QuoteHours::PreOpen:
    case QuoteHours::ClosingCall:
        statusText = GetString(kPreOpenText);
        break;
    case QuoteHours::Reset:
        Reset(true);
        break;
    case QuoteHours::Closed:
        // From the close to the next trading day's reset, and all day on a day without a session,
        // the last session's trade stands with its change and the day's volume. A stock that has
        // not traded stands at its reference unchanged; without a reference there is no change to
        // tell, and without a price either only the dash.
        if (price <= 0) {
            Reset(true);
            price = referencePrice;
            if (price > 0)
                priceText = Format("%.02f ", price);
            changeText = HasReference(referencePrice) ? "0.00(0.00%)" : kNoChangeText;
        }
        break;
    }
}

void StockInfo::RefreshChangeTexts()
{
    const float change = RoundToDecimals(static_cast<float>(price - referencePrice), 2);
    changePercent = RoundToDecimals(static_cast<float>(change / referencePrice * 100.0), 2);
    quoteColour = kWhite;
    const char* format = "%.02f(%.02f%%)%s";
    std::string mark;
    if (change > 0) {
        mark = GetString(kRiseMark);
        format = "+%.02f(+%.02f%%)%s";
        quoteColour = kRed;
    } else if (change < 0) {
        mark = GetString(kFallMark);
        quoteColour = kGreen;
    }
    priceState = "3";
    if (price > referencePrice) {
        priceState = "4";
        if (std::fabs(price - limitUpPrice) < kPriceTolerance) {
            priceState = "5";
            quoteColour = kWhite;
        }
    } else if (price < referencePrice) {
        priceState = "2";
        if (std::fabs(price - limitDownPrice) < kPriceTolerance) {
            priceState = "1";
            quoteColour = kWhite;
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<double>(change), static_cast<double>(changePercent), mark.c_str());
    changeText = text;
}

ColorF StockInfo::GetPriceColor(float value) const
{
    const float reference = static_cast<float>(referencePrice);
    if (value > reference)
        return { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
    if (value < reference)
        return { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
    return { 1.0f, 1.0f, 1.0f, 1.0f };
}

bool StockInfo::SetMarket(const std::string& text)
{
    market = text;
    isEmerging = market == "ROTC";
    return isEmerging;
}

std::string StockInfo::MarketExchange() const
{
    if (market.empty())
        return {};
    if (isEmerging)
        return "ES";
    return market == "OTC" ? market : "TSE";
}

void StockInfo::ParseKBarReply(TreeNode& reply)
{
    std::vector<KBar> elements;
    for (TreeNode& child : reply.children) {
        if (child.name == "mks")
            elements.push_back(KBar::FromJson(child));
    }
    BuildBars(elements);
}

void StockInfo::BuildBarsFromStream()
{
    bars.clear();
    barsRebuilt = true;
    DravelStock& record = SubscriptionHub::Instance().GetOrCreateStock(symbol);
    // Before the open the record's bars are the last session's.
    if (IsBeforeTheOpen(QuoteHoursNow()))
        return;
    const std::string text = record.GetKBarsText(1);
    if (text.empty())
        return;
    DravelKBars series;
    series.ParseContent(text);
    BuildBars(series.bars);
}

double StockInfo::OpenPrice() const
{
    if (!bars.empty() && bars.front().open > 0)
        return bars.front().open;
    return price > 0 ? price : referencePrice;
}

void StockInfo::BuildBars(std::vector<KBar>& elements)
{
    bars.clear();
    barsRebuilt = true;
    // A time text too short to hold a date gives no day to draw.
    if (matchTime.size() < 10)
        return;
    const std::string dayKey = matchTime.substr(0, 4) + matchTime.substr(5, 2) + matchTime.substr(8, 2);
    int year = 0, month = 0, day = 0;
    if (std::sscanf(matchTime.c_str(), "%04d/%02d/%02d", &year, &month, &day) != 3)
        return;
    const int64_t base = TaiwanCalendarSeconds(year, month, day, 9, 0, 0);
    int64_t latest = 0;
    for (const KBar& element : elements) {
        if (element.date != dayKey)
            continue;
        const int64_t offset = element.timeValue - base;
        if (offset <= latest)
            continue;
        latest = offset;
        KBarRecord bar;
        int hour = 0, minute = 0;
        std::sscanf(element.hhmm.c_str(), "%02d%02d", &hour, &minute);
        bar.label = GetString(kMinuteLabel, hour, minute);
        bar.open = static_cast<float>(element.open);
        bar.high = static_cast<float>(element.high);
        bar.low = static_cast<float>(element.low);
        bar.close = static_cast<float>(element.close);
        bar.averagePrice = static_cast<float>(element.avgPrice);
        bar.volume = element.volume;
        bars.push_back(std::move(bar));
    }
}
