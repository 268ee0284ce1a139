#pragma once
// Rows of the data hub's K-line lists as their replies store them, and the quote stream's record
// of a trade of today, for the K-line screens' tests.
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"

#include <string>

template <typename T>
void SetKey(LockedRecordList<T>& list, const std::string& key)
{
    CS_AutoLock guard(list.lock);
    list.key = key;
}

// A day, week or month bar.
inline GameCenter::CandleChartData* Candle(const std::string& date, float open, float high, float low, float close,
    int volume)
{
    auto* bar = new GameCenter::CandleChartData();
    bar->date = date;
    bar->open = open;
    bar->high = high;
    bar->low = low;
    bar->close = close;
    bar->volume = volume;
    return bar;
}

// A flat minute bar keyed YYYYMMDDhhmm.
inline GameCenter::MinK* Minute(const std::string& date, float close, int volume)
{
    auto* bar = new GameCenter::MinK();
    bar->date = date;
    bar->open = bar->high = bar->low = bar->close = close;
    bar->volume = volume;
    return bar;
}

// Two 1-minute bars of 2330 (09:01 and 09:02 of 2025-03-12) and the money flow 77 of the second
// minute, as the flow reply for the stock `of` leaves it.
inline void PutMinutesWithFlow(GameCenter& hub, const std::string& of)
{
    auto& minutes = hub.minuteKLineLists[0];
    for (const char* key : { "202503120901", "202503120902" })
        minutes.PushBack(Minute(key, 100, 10));
    SetKey(minutes, "2330");
    auto* flow = new GameCenter::FundsNetFlowData();
    flow->key = "202503120902";
    flow->value2 = 77;
    hub.sellBuyMinuteList.PushBack(flow);
    SetKey(hub.sellBuyMinuteList, of);
}

// The quote stream's record of the symbol with a trade of today after the opening; the trade
// carries the day's opening value 100.
inline void PutTrade(const std::string& symbol, const std::string& price, const std::string& time, int total)
{
    SubscriptionHub& hubs = SubscriptionHub::Instance();
    DravelStock& record = hubs.GetOrCreateStock(symbol);
    CS_AutoLock lock(hubs.Lock());
    record.bullBearRefPx = "110,90,100";
    record.match = price + ",3," + std::to_string(total) + ",100," + time + "," + price + "," + price + ",7";
    record.dayHighLow = "130,90";
    record.exchange = "TSE";
    record.tradingSession = 0;
    record.todayMatch = true;
    record.preOpenMatch = false;
}
