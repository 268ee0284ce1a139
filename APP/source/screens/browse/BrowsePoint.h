#pragma once
// One minute of the quote browser's intraday chart, or the minute being formed from the live quote.
#include <cstdint>
#include <string>

struct BrowsePoint {
    // The bar's first text, kept as it came.
    std::string barText;
    // "hh:mm" of the minute.
    std::string timeLabel;
    // Seconds from 09:00 to the minute's mark; -1 in the live point means there is none.
    int32_t second { 0 };
    float open { 0 };
    // The price drawn.
    float close { 0 };
    float high { 0 };
    float low { 0 };
    // This minute's volume and every earlier one's.
    int32_t cumulativeVolume { 0 };
    int32_t volume { 0 };
    float averagePrice { 0 };
};
