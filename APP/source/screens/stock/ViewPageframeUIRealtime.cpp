// The stock page frame's real-time items for its tabs: the opened stock's quote snapshot, the
// volume traded at each price, today's minute bars, the large-trade series, the two market indices
// and the estimated volume of the information line.
#include "screens/stock/ViewPageframeUI.h"

#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "screens/charts/IntradayValues.h"
#include "screens/stock/PageframeSeries.h"
#include "screens/stock/ViewStockUI.h"
#include "shell/PriceHundredths.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "stream/StreamText.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "ui/MainFrameHost.h"
#include "ui/OwnScreenMessage.h"
#include "ui/QuoteHours.h"
#include "ui/QuoteVolumeText.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

#include "Plinth/base/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kEstimatedVolumeLabel = 8228;

// The records of a list as counted references taken under its lock.
template <typename Record>
std::vector<RefPtr<Record>> Snapshot(LockedRecordList<Record>& list, std::string* key = nullptr)
{
    CS_AutoLock guard(list.lock);
    if (key)
        *key = list.key;
    return list.records;
}

} // namespace

DravelStock* ViewPageframeUI::StreamRecord() const
{
    return currentSymbol.empty() ? nullptr : const_cast<ViewPageframeUI*>(this)->Subscriptions().Stock(currentSymbol);
}

void ViewPageframeUI::RefreshQuote()
{
    DravelStock* record = StreamRecord();
    if (!record)
        return;
    if (record->IsEmpty()) {
        if (MainFrameAccess* frame = GetMainFrame())
            frame->GetDravelStock(currentSymbol);
        if (record->IsEmpty())
            return;
    }
    record->GetBullBearRefPx(limitUpPrice, limitDownPrice, refPrice);
    const bool dated = matchTime.size() >= 10;
    int tradeVolume = 0;
    double bid = 0;
    double ask = 0;
    double tradeReference = 0;
    record->GetMatch(lastPrice, tradeVolume, totalVolume, tradeReference, matchTime, bid, ask);
    // The trade text's fourth value is the reference, not the open: the day's opening value is its
    // first trade (the latest price until the day's trades are in).
    matchValue = record->GetDayOpen();
    record->GetDayHighLow(dayHigh, dayLow);
    if (std::string quoted; record->GetExchange(quoted) && !quoted.empty())
        exchange = std::move(quoted);
    if (record->GetSellBuyVolumes(buyVolume, sellVolume)) {
        const int64_t both = int64_t(buyVolume) + sellVolume;
        if (both > 0) {
            sellPercent = static_cast<float>(static_cast<double>(sellVolume) * 100.0 / static_cast<double>(both));
            sellPercentKnown = true;
        }
    }
    record->GetSellBuyAmounts(buyAmount, sellAmount);
    bool preOpen = false;
    bool closingCall = false;
    bool today = true;
    // An in-session state of a trade before today's is of a session that has ended since.
    tradingSession = record->SessionState();
    {
        CS_AutoLock guard(SubscriptionHub::Instance().Lock());
        preOpen = record->preOpenMatch;
        closingCall = record->closingCallMatch;
        today = record->todayMatch;
    }
    if (tradingSession == 1) {
        const QuoteHours hours = QuoteHoursNow();
        const bool invalid = hours == QuoteHours::Continuous ? (!today || preOpen || closingCall) : hours == QuoteHours::Reset;
        if (invalid) {
            matchTime.clear();
            if (hours == QuoteHours::Reset)
                ForgetFinishedSession();
            ShowBlankInfoLine();
            quoteInvalid = true;
            SendToOwnScreens(*this, EventQuoteInvalid, 0, 0);
        }
    }
    if (!quoteInvalid) {
        // The tabs that read the bars (the price-volume tab's information line) show the running
        // minute at the price of the header, not at the last minute-bar reply's, also when the quote
        // has begun a minute that no reply holds yet.
        FollowQuoteMinute(minuteBars, matchTime, static_cast<float>(lastPrice), totalVolume,
            exchange == "ES" ? kEmergingSessionSeconds : kSessionSeconds);
        SendToOwnScreens(*this, EventQuoteRefreshed, 0, 0);
    }
    // Minute bars that came before the stock's first trade time are built as soon as it is known.
    if (!dated && matchTime.size() >= 10 && !minuteBarsReady)
        BuildMinuteBars();
    FollowNewQuote(*record);
}

void ViewPageframeUI::ForgetFinishedSession()
{
    // From the reset to the open the reference is the new day's: no figure of the finished
    // session's trades stands beside it, in the header or in the tabs that read the page.
    lastPrice = 0;
    matchValue = 0;
    dayHigh = dayLow = 0;
    totalVolume = 0;
    buyVolume = sellVolume = 0;
    buyAmount = sellAmount = 0;
    sellPercent = 50.0f;
    sellPercentKnown = false;
    priceVolume.clear();
    // Nor do its minutes and large trades: the tabs drop theirs, as a page opened now has none.
    if (!minuteBars.empty()) {
        minuteBars.clear();
        SendToOwnScreens(*this, EventMinuteBarsRebuilt, 0, 0);
        BuildLargeTradeMinutes();
    }
}

void ViewPageframeUI::FollowNewQuote(const DravelStock& record)
{
    std::string match = record.CopyQuote().match;
    if (!openedStock || match == shownMatch)
        return;
    shownMatch = std::move(match);
    openedStock->UpdateFromStream();
    if (!quoteInvalid)
        UpdateInfoLine(openedStock.get());
    if (stockList)
        stockList->TakeQuoteOf(currentSymbol);
}

void ViewPageframeUI::ConsumeRealtimeItems()
{
    DravelStock* record = StreamRecord();
    if (matchTime.empty() || !record || record->IsEmpty() || !ticksLoaded)
        return;
    if (ticksConsumed < 0)
        return;
    // Only the trades after those counted are read.
    std::vector<MatchTick> added;
    const std::size_t total = SubscriptionHub::Instance().CopyTicksFrom(currentSymbol, static_cast<std::size_t>(ticksConsumed), added);
    if (static_cast<std::size_t>(ticksConsumed) >= total)
        return;
    for (const MatchTick& tick : added)
        AddTickToPriceVolume(tick);
    ticksConsumed = static_cast<int32_t>(total);
}

void ViewPageframeUI::AddTickToPriceVolume(const MatchTick& tick)
{
    const std::string_view day = tick.timeText.View();
    if (matchTime.size() < 10 || day.size() < 10 || day.substr(0, 10) != std::string_view(matchTime).substr(0, 10))
        return;
    // A price no key can hold is no price.
    if (!std::isfinite(tick.price) || std::fabs(tick.price) >= std::numeric_limits<int32_t>::max() / 100.0)
        return;
    // Its level in whole hundredths: 40.80 arrives as 40.7999..., which is the level 4080, not 4079.
    int32_t& volume = priceVolume[static_cast<int32_t>(HundredthsOf(tick.price))];
    volume = static_cast<int32_t>(std::clamp<int64_t>(int64_t(volume) + tick.volume, INT32_MIN, INT32_MAX));
}

void ViewPageframeUI::BuildMinuteBars()
{
    if (!openedStock)
        return;
    if (IsBeforeTheOpen(QuoteHoursNow())) {
        // Before the session today's bars are yesterday's: none are shown.
        minuteBarsReady = true;
        minuteBars.clear();
        return;
    }
    GameCenter* hub = Hub();
    if (!hub)
        return;
    std::string key;
    const std::vector<RefPtr<GameCenter::MinK>> records = Snapshot(hub->minuteKLineLists[0], &key);
    // The bars of the stock asked for before: dropped.
    if (key != openedStock->symbol || records.empty())
        return;
    // The day of the stock's latest trade; before its quote came, the day of the newest bar (its
    // latest trade's too), so that a quote stream that is away leaves the chart drawn.
    std::string day = matchTime.size() >= 10 ? matchTime.substr(0, 10) : std::string();
    if (day.empty() && records.back().Get())
        day = MinuteBarTimeText(records.back()->date).substr(0, 10);
    if (day.size() < 10)
        return;
    const int32_t previous = minuteBars.empty() ? 0 : minuteBars.back().seconds;
    const bool rebuilt = RebuildMinuteBars(records, day, minuteBars);
    if (!rebuilt && !minuteBars.empty())
        return;
    // The quote's minute as the quote counts it, also while no quote comes (its stream away).
    KeepQuoteMinuteToTotal(minuteBars, matchTime, totalVolume);
    minuteBarsReady = true;
    if (!minuteBars.empty()) {
        largeTradeCountdown = 0.1f;
        SendToOwnScreens(*this, EventMinuteBarsRebuilt, minuteBars.back().seconds, static_cast<std::intptr_t>(minuteBars.size()));
    } else {
        SendToOwnScreens(*this, EventMinuteBarsRebuilt, previous, 0);
    }
}

bool ViewPageframeUI::BarsAheadOfQuote() const
{
    GameCenter* hub = Hub();
    if (!hub || !openedStock || matchTime.size() < 16)
        return false;
    std::string key;
    const std::vector<RefPtr<GameCenter::MinK>> records = Snapshot(hub->minuteKLineLists[0], &key);
    if (key != openedStock->symbol || records.empty() || !records.back())
        return false;
    // The newest bar's "YYYY/MM/DD hh:mm", of the quote's day.
    const std::string bar = MinuteBarTimeText(records.back()->date);
    int hour = 0;
    int minute = 0;
    if (bar.size() < 16 || bar.compare(0, 10, matchTime, 0, 10) != 0 || std::sscanf(bar.c_str() + 11, "%d:%d", &hour, &minute) != 2)
        return false;
    // Both count to the end of their minute: a bar is labelled by the minute it ends, and a trade
    // at 10:30:40 belongs to the bar of 10:31.
    return (hour - 9) * 3600 + minute * 60 > QuoteMinuteMark(matchTime);
}

void ViewPageframeUI::TakeMinuteBars()
{
    if (GameCenter* hub = Hub()) {
        std::string key;
        const std::vector<RefPtr<GameCenter::MinK>> records = Snapshot(hub->minuteKLineLists[0], &key);
        if (openedStock && key == openedStock->symbol && records.empty())
            minuteBarsAnsweredEmpty = true;
    }
    const bool streamAway = openedStock && openedStock->streamSymbol.empty();
    if (!streamAway || !ticksLoaded || !BarsAheadOfQuote()) {
        BuildMinuteBars();
        return;
    }
    GameCenter* hub = Hub();
    if (!barsAwaitTrades && hub && hub->RequestMatchDetails(currentSymbol, exchange, false, GetClassName()))
        barsAwaitTrades = true;
    if (!barsAwaitTrades)
        BuildMinuteBars();
}

float ViewPageframeUI::AverageClose(int i, int n) const
{
    return ::AverageClose(minuteBars, i, n);
}

void ViewPageframeUI::BuildLargeTradeMinutes()
{
    largeTradeMinutes.clear();
    GameCenter* hub = Hub();
    int64_t base = 0;
    if (hub && !minuteBars.empty() && SessionStartOfDate(minuteBars.front().time, base)) {
        std::string key;
        const auto records = Snapshot(hub->largeTradingList, &key);
        // A late reply for the stock opened before is not this stock's.
        if (key == currentSymbol)
            largeTradeMinutes = BuildLargeTradeSeries(records, base, ProductMode() == 1);
    }
    SendToOwnScreens(*this, EventLargeTradesRebuilt, 0, 0);
}

void ViewPageframeUI::UpdateIndexSeries(IndexSeries& series)
{
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(series.destination);
    if (!record || record->IsEmpty())
        return;
    std::tm now {};
    GetTaiwanLocalTime(now);
    const int64_t today = TaiwanCalendarSeconds(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, 9, 0, 0);
    RebuildIndexSeries(series, *record, IndexSessionStart(*record, today));
}

void ViewPageframeUI::UpdateIndexSeries1()
{
    UpdateIndexSeries(marketIndex1);
}

void ViewPageframeUI::UpdateIndexSeries2()
{
    UpdateIndexSeries(marketIndex2);
}

void ViewPageframeUI::OnEstimatedVolumeReady()
{
    estimatedVolumeText.clear();
    GameCenter* hub = Hub();
    RefPtr<GameCenter::StockEstimateVolume> estimate
        = hub && !currentSymbol.empty() ? hub->estimatedVolumeList.FindByKey(currentSymbol) : RefPtr<GameCenter::StockEstimateVolume>();
    // The estimate comes in the unit of the quote's volume (shares on the emerging board): it is
    // written as the volume beside it is, in lots.
    if (estimate && IsTaiwanTimeBefore(13, 30) && std::isfinite(estimate->volume) && estimate->volume >= 0) {
        const double volume = std::min<double>(std::round(estimate->volume), std::numeric_limits<int32_t>::max());
        estimatedVolumeText = GetString(kEstimatedVolumeLabel) + QuoteVolumeText(static_cast<int32_t>(volume), exchange);
    }
    UpdateInfoLine(openedStock.get());
}
