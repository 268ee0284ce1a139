#pragma once
// One minute of the opened stock's large-trade series. The four values depend on the product:
// running sums of the nets of the large-trade series, or (product 1) the nets themselves with the
// minute's change of the first. Filler minutes repeat the minute before them with an empty time.
#include <cstdint>
#include <string>

struct LargeTradeMinute {
    // The record's date digits followed by its hhmm digits; empty in filler minutes.
    std::string time;
    // From 09:00:00 of the day.
    int32_t seconds { 0 };
    int32_t a { 0 };
    int32_t b { 0 };
    int32_t c { 0 };
    int32_t d { 0 };
};
