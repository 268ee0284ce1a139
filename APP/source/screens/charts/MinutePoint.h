#pragma once
// One minute of an intraday chart: the minute's prices and volumes, its time and the average trade
// price up to it.
#include <cstdint>
#include <string>

struct MinutePoint {
    // The minute's key: date and time as twelve digits, YYYYMMDDhhmm.
    std::string key;
    // "YYYY/MM/DD hh:mm".
    std::string timeText;
    // From 09:00:00 Taiwan time to the minute's mark; -1 in a chart's live point means it has none.
    int32_t seconds { 0 };
    float open { 0 };
    // The price drawn.
    float close { 0 };
    float high { 0 };
    float low { 0 };
    // The day's volume up to and with this minute.
    int32_t totalVolume { 0 };
    int32_t volume { 0 };
    float averagePrice { 0 };
    // The page frame's averages of the last 5, 10 and 20 minute closes; 0 while fewer exist.
    float ma5 { 0 };
    float ma10 { 0 };
    float ma20 { 0 };
};
