#pragma once
// Stock prices as whole hundredths, so that orders are read, stepped, compared and sent exactly:
// 35.5 is 3550, and a price typed as "35.50" is sent as "35.50", never as the nearest binary fraction.
// The ticks are the Taiwan exchange's bands, here in hundredths: each kind of instrument has its own
// table (stocks as in PriceFormat.h; ETFs 0.01 below 50.00 and 0.05 from there on).
#include <cstdint>
#include <string>
#include <string_view>

// Reads a price written as digits with at most one point ("35", "35.5", "35.50", ".5", "35."):
// false for an empty text, any other character, a sign, digits beyond the hundredths that are not
// zeros, or a price of more than ten digits before the point.
bool ParseHundredths(std::string_view text, int64_t& out);
// Two fixed decimals: 3550 gives "35.50", -5 gives "-0.05".
std::string FormatHundredths(int64_t price);
// A price read from a service as a binary number, rounded to the nearest hundredth.
int64_t HundredthsOf(double price);

// The tick table an instrument's prices move on.
enum class TickTable { Stock, Etf };

// The tick of the band the price lies in. Stocks: 1 below 10.00, 5 below 50.00, 10 below 100.00, 50
// below 500.00, 100 below 1000.00, 500 from there on. ETFs: 1 below 50.00, 5 from there on.
int64_t TickAbove(int64_t price, TickTable table);
// The step down from the price: the band's tick, or the tick of the band below at a band's lower
// bound (a stock's step down from 50.00 is 0.05, its step up 0.10).
int64_t TickBelow(int64_t price, TickTable table);
// Whether the price is a whole number of its band's ticks.
bool IsOnTick(int64_t price, TickTable table);
