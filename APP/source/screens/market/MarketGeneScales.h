#pragma once
// The axes of the market gene chart, from all records of the series: the ranges of the three gene
// modes, the candles' price axis (about 120 % of the traded range, centred on it), the turnover
// axis, and the records that carry the highest high and the lowest low (-1 for none).
#include <cstdint>

struct MarketGeneScales {
    int32_t surpriseTop { 0 };
    float ratioTop { 0 };
    float ratioBottom { 0 };
    float biasTop { 0 };
    float biasBottom { 0 };
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t turnoverTop { 0 };
    int32_t highestHigh { -1 };
    int32_t lowestLow { -1 };
};
