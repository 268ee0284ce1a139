#pragma once
// The bold quote line above each index mini chart: the last value coloured by its change, the
// change and change percentage with an up or down mark, and the day's traded amount (indices) or
// volume (the index future). The line's layout is the viewer's "Hint": a format of five texts (the
// colour, the price, the colour again, the change and the amount or volume).
#include <string>
#include <vector>

struct QuoteChange {
    std::string color; // "#e13b3b" up, "#31a931" down, "#ffffff" unchanged
    std::string text;  // mark, signed change and signed percentage
};

QuoteChange DescribeQuoteChange(double change, double changePercent);

// Before the open of a trading day the change of the previous session is not shown: the indices
// from 08:25 to 08:59, the index future (which opens at 08:45) from 08:25 to 08:44.
bool IndexChangeHidden(bool tradingDay);
bool FutureChangeHidden(bool tradingDay);

// The viewer's document lines ("<b>", the line, "</b>"). While the change is hidden before the
// open the quote stands at the new reference: no change, and no amount of the finished session.
// With old (its stream away) the price and change stand in the grey of an old quote.
std::vector<std::string> IndexQuoteDocument(const std::string& format, double price, double change, double changePercent,
    double tradedAmount, bool changeHidden = false, bool old = false);
// The index future's change is its price's from the reference: none while hidden or without a
// reference (as the index bar shows such a quote, " 0.00(0.00%)" in white); while hidden no volume
// of the finished session either. With old (its stream away) the price and change stand in the
// grey of an old quote.
std::vector<std::string> FutureQuoteDocument(const std::string& format, double price, double reference, bool changeHidden,
    int totalVolume, bool old = false);
