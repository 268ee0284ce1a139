#pragma once
// The values of one trade that a live trade text carries (price, volumes, value4, time, best
// prices, extras and sequence number): the common part of a stock's and a future's tick rows.
#include "stream/TickTimeText.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TradeRow {
    // Reads a live trade text: "price,volume,total,value4,YYYYMMDDhhmmss,bid,ask" with two extras
    // and/or a sequence number after it (8, 9 or 10 values). Empty values are skipped, moving the
    // later ones forward. False, leaving the row as it was, for fewer than 7 values. The date-time
    // value as sent goes to timeDigits when asked.
    bool ReadLiveTrade(std::string_view text, std::string* timeDigits = nullptr);

    TickTimeText timeText;   // YYYY/MM/DD hh:mm:ss
    int64_t timeValue { 0 }; // seconds since 1970 of the trade's Taiwan time; 0 unless set
    double price { 0 };
    int32_t volume { 0 };
    int32_t totalVolume { 0 };
    double value4 { 0 };     // a price the screens compare the trade with
    double bidPrice { 0 };
    double askPrice { 0 };
    int32_t extraValue1 { 0 };
    int32_t extraValue2 { 0 };
    int32_t seq { 0 };

    bool operator==(const TradeRow&) const = default;
};
