/*
 * Copies a stock's prices, exchange text and volume split into the quote, in hundredths, and tests
 * an order's price against the day's limits.
 */
#include "screens/order/OrderQuote.h"

#include "shell/PriceHundredths.h"
#include "stream/DravelStock.h"

bool OrderQuote::Read(const DravelStock& stock, const std::string& forSymbol)
{
    if (stock.IsEmpty())
        return false;
    double up = 0;
    double down = 0;
    double ref = 0;
    stock.GetBullBearRefPx(up, down, ref);
    double match = 0;
    int volume = 0;
    int total = 0;
    double value = 0;
    std::string time;
    double bid = 0;
    double ask = 0;
    stock.GetMatch(match, volume, total, value, time, bid, ask);
    // Must run before symbol is overwritten: the old stock's ratio goes, while the same stock
    // keeps its own.
    if (symbol != forSymbol) {
        sellRatio = 0;
        sellRatioKnown = false;
    }
    symbol = forSymbol;
    limitUp = HundredthsOf(up);
    limitDown = HundredthsOf(down);
    reference = HundredthsOf(ref);
    last = HundredthsOf(match);
    stock.GetExchange(exchange);
    int bought = 0;
    int sold = 0;
    // 100 bought and 300 sold give 75; a sum of 0 would divide by zero.
    if (stock.GetSellBuyVolumes(bought, sold) && bought + sold > 0) {
        sellRatio = static_cast<float>(sold) * 100.0f / static_cast<float>(bought + sold);
        sellRatioKnown = true;
    }
    return true;
}

bool OrderQuote::WithinLimits(int64_t price) const
{
    if (limitUp > 0 && price > limitUp)
        return false;
    return !(limitDown > 0 && price < limitDown);
}
