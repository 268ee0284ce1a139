/*
 * Reads a stock's last tick, day range and open into one quote, giving nothing as soon as a check
 * fails, so a caller never gets a half-filled one.
 */
#include "screens/chips/ChipsLiveQuote.h"

#include "stream/DravelStock.h"

#include <cstdio>
#include <string>

std::optional<ChipsLiveQuote> ReadChipsLiveQuote(const DravelStock* stock)
{
    if (!stock || stock->IsEmpty() || !stock->todayMatch || stock->preOpenMatch)
        return std::nullopt;
    double price = 0, reference = 0, high = 0, low = 0, bid = 0, ask = 0;
    int tradeVolume = 0, totalVolume = 0;
    std::string time;
    if (!stock->GetLastTick(price, tradeVolume, totalVolume, reference, time, bid, ask))
        return std::nullopt;
    stock->GetDayHighLow(high, low);
    ChipsLiveQuote quote;
    int hour = 0, minute = 0, second = 0;
    // Three fields, the date, are enough. The time is parsed but not kept, and a text without it
    // still passes; an empty text yields EOF, which is below 3.
    if (std::sscanf(time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &quote.year, &quote.month, &quote.day, &hour,
            &minute, &second)
        < 3)
        return std::nullopt;
    quote.price = static_cast<float>(price);
    quote.open = static_cast<float>(stock->GetDayOpen());
    quote.dayHigh = static_cast<float>(high);
    quote.dayLow = static_cast<float>(low);
    quote.tradeVolume = tradeVolume;
    quote.totalVolume = totalVolume;
    return quote;
}
