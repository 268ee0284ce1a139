#pragma once
// What the analysis tabs of a stock page frame read of it: the opened stock and its number, the
// stock's quote snapshot, its real-time items of the day (volume by price, minute bars, large trades
// by minute) and the two market index series. The host fills the fields below and tells its tabs of
// changes by the messages 20 to 26 and 281 (ScreenEvents.h); a tab asks it for the detail page with
// EventOpenDetailPage. The stock page frame (ViewPageframeUI) is the host and outlives the tabs it
// makes; each tab takes it as its constructor's argument.
//
// Main thread only.
#include "ui/IndexSeries.h"
#include "ui/LargeTradeMinute.h"
#include "ui/MinuteBar.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class StockInfo;

class StockPageHost {
public:
    virtual ~StockPageHost() = default;

    // Empty while no stock is open.
    virtual const std::string& GetCurrentSymbol() const = 0;
    // Null while no stock is open.
    virtual StockInfo* GetOpenedStock() const = 0;
    // Adds the opened stock's trades that came since the last call to the volume by price.
    virtual void ConsumeRealtimeItems() = 0;
    // The convertible bond the opened stock was opened with (its code); empty for a stock opened
    // without one.
    virtual std::string GetOpenedBondCode() const { return {}; }
    // The broker branch the host shows (code, blank, name) for the broker tab; empty on the pages
    // that show none.
    virtual std::string GetBrokerId() const { return {}; }
    // The opened stock's strategy state of the Tav edition from its cow-bear topic (stars, gold in
    // halves, the attack text); false while no message of the topic was read.
    virtual bool GetTavState(int& stars, int& gold, std::string& attack) const
    {
        (void)stars;
        (void)gold;
        (void)attack;
        return false;
    }

    // The opened stock's quote snapshot.
    double refPrice { 0 };
    double limitUpPrice { 0 };
    double limitDownPrice { 0 };
    double dayHigh { 0 };
    double dayLow { 0 };
    // Today's opening value: the day's first trade.
    double matchValue { 0 };
    double lastPrice { 0 };
    int32_t totalVolume { 0 };
    int32_t buyVolume { 0 };
    int32_t sellVolume { 0 };
    double buyAmount { 0 };
    double sellAmount { 0 };
    float sellPercent { 50.0f };
    // The opened stock's buy and sell volumes came: sellPercent tells their split.
    bool sellPercentKnown { false };
    bool quoteInvalid { false };
    // "YYYY/MM/DD hh:mm:ss" of the current match; its first 10 characters are the trading date.
    std::string matchTime;
    int32_t tradingSession { 0 };
    // "ES" is the emerging board.
    std::string exchange;
    // The opened stock's real-time items: the volume traded at each price (in whole hundredths, the
    // price rounded to the nearest: HundredthsOf) today, the day's minute bars and its large trades by
    // minute.
    std::map<int32_t, int32_t> priceVolume;
    std::vector<MinuteBar> minuteBars;
    std::vector<LargeTradeMinute> largeTradeMinutes;
    IndexSeries marketIndex1;
    IndexSeries marketIndex2;
};
