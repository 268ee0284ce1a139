#pragma once
// Prices of the Taiwan stock market by their tick bands (the tables of PriceHundredths.h). A stock's:
// below 10 the tick is 0.01, below 50 0.05, below 100 0.1, below 500 0.5, below 1000 1, from 1000 on
// 5; prices below 50 show two decimals, below 500 one, from 500 on none. An ETF's: 0.01 below 50, 0.05
// from 50 on, every price with two decimals. A price is written with the decimals of its own
// instrument's ticks (153.45 of an ETF is never "153.4").
#include "shell/PriceHundredths.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// {up tick, down tick} at the price, each plus 0.0000005; at a band's lower bound the down tick is the
// smaller tick of the band below.
std::pair<float, float> GetPriceTicks(float price, TickTable table = TickTable::Stock);

// Sets the printf format of the price's decimals and returns its band's tick in hundredths.
int GetPriceFormat(float price, std::string& format, TickTable table = TickTable::Stock);

// The price with the decimals of its band.
void FormatPrice(float price, std::string& out, TickTable table = TickTable::Stock);

// The decimals of the price's band: 2, 1 or 0.
int GetPriceDecimals(float price, TickTable table = TickTable::Stock);

// A price's text from its whole hundredths (HundredthsOf: the one rounding every price text and every
// comparison of a price with a level goes through), with the decimals given or those of its band,
// rounded half away from zero to them. A price a binary number cannot hold exactly (40.80 held as
// 40.7999...) reads as itself, never as its neighbour below.
std::string PriceLevelText(int64_t hundredths, int decimals);
std::string PriceLevelText(int64_t hundredths, TickTable table = TickTable::Stock);

// The prices from low to high (hundredths, both included) on the table's tick grid, each with the tick
// (hundredths) of its band; the last band's ticks go on up to high.
struct TickLevel {
    int hundredths { 0 };
    int tick { 0 };
};
std::vector<TickLevel> TickLadder(int low, int high, TickTable table = TickTable::Stock);

// Scales a price axis to whole steps of `steps` ticks (of the low price's band) above the low price.
// Fewer than one step counts as one, and so does a span of nothing (every price alike): the axis
// never collapses onto one price.
void RoundPriceRange(float high, float low, int steps, float& top, float& bottom, std::string& format,
    TickTable table = TickTable::Stock);

// The string id of the big-trade label of a trade of `units` trading units at the price (169 above
// the band's upper threshold, 161 above its lower one), or -1.
int BigTradeLabel(float price, int units);
// The same for a trade counted in shares (the emerging board), judged on the shares' own value.
int BigTradeLabelOfShares(float price, int shares);

// 169 when units exceed 8 x reference, 161 when they exceed 4 x reference, else 0; the fallback when
// the reference is not positive.
int BigTradeLabelByRatio(int ignored, int units, float reference, int fallback);
