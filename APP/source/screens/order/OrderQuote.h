#pragma once
// The quote an order is checked against: the reference, limit and last match prices of one symbol in
// hundredths, its exchange text and the selling share of its day's volume. Empty until the symbol's
// first quote; a new symbol starts from an empty one, so no price of another stock can pass.
#include <cstdint>
#include <string>

class DravelStock;

struct OrderQuote {
    // Copies the stock's quote for the symbol; false, nothing changed, while the record holds none.
    bool Read(const DravelStock& stock, const std::string& forSymbol);
    // Whether it is a quote of that symbol.
    bool IsFor(const std::string& forSymbol) const { return !symbol.empty() && symbol == forSymbol && reference > 0; }
    // Whether the price lies within the day's limits (a stock without limits has none to keep).
    bool WithinLimits(int64_t price) const;

    std::string symbol;
    std::string exchange;
    int64_t reference { 0 };
    int64_t limitUp { 0 };
    int64_t limitDown { 0 };
    int64_t last { 0 };
    float sellRatio { 0 }; // percent; kept while a quote has no buy or sell volume
    // The symbol's buy and sell volumes came: sellRatio tells their split (until then there is none).
    bool sellRatioKnown { false };
};
