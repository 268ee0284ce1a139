#pragma once
// One minute of the intraday chart's lower panels: the page frame's large-trade values of the minute
// with the money flow of that minute merged in.
#include <cstdint>
#include <string>

struct DetailRow {
    // The minute's key: the date and the "hhmm" of the minute's end; empty in filler minutes.
    std::string key;
    // From 09:00:00 Taiwan time.
    int32_t seconds { 0 };
    int32_t category1 { 0 };
    int32_t category2 { 0 };
    int32_t category3 { 0 };
    // The money flow of the minute: its rate and its amount, and the running sum of the amounts.
    float flowRate { 0 };
    double flowAmount { 0 };
    double flowAmountSum { 0 };

    bool operator==(const DetailRow&) const = default;
};
