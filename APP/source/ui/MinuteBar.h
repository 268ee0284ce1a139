#pragma once
// One bar of the opened stock's minutes today, as a stock page frame keeps them for its tabs.
#include <cstdint>
#include <string>

struct MinuteBar {
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    int32_t volume { 0 };
    // The lots of the reply's bar that the quote has not shown yet, held back from volume until it
    // does (KeepQuoteMinuteToTotal); 0 for every other bar.
    int32_t unshownVolume { 0 };
    // The data hub's key of the bar: its date and hhmm digits, "YYYYMMDDhhmm".
    std::string rawTime;
    // "YYYY/MM/DD hh:mm".
    std::string time;
    // From 09:00:00 of its day.
    int32_t seconds { 0 };
    float averagePrice { 0 };
    // Moving averages of the closes over 5, 10 and 20 bars; 0 until that many bars exist.
    float ma5 { 0 };
    float ma10 { 0 };
    float ma20 { 0 };
    // Made from the live quote between two minute-bar replies (the running minute, which the next
    // reply's own bar of that minute replaces).
    bool fromQuote { false };
};
