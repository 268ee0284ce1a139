#pragma once
// One day of the market gene series: the day's surprise index joined with the market's candle and
// turnover and its profit ratio, and the close's deviation from its 240-day average.
#include <cstdint>
#include <string>

struct MarketGeneRecord {
    std::string date;
    // The year, on the first record of each year only.
    std::string yearLabel;
    int32_t longESI { 0 };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float previousClose { 0 };
    float close { 0 };
    float turnover { 0 }; // in hundred millions
    float profitRatio { 0 };
    float bias240 { 0 }; // percent
};
