/*
 * Turns a stored match reply into the price text of a bond's cell. The price is written first and
 * then replaced by "-" when the trading hours make it stale; a reply that cannot be read leaves
 * the value as it was.
 */
#include "screens/stock/StockCell.h"

#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/MatchReply.h"
#include "ui/QuoteHours.h"

namespace {

constexpr int kPriceFormat = 9;

} // namespace

void StockCell::SetPriceFromMatch(const std::string& matchText)
{
    DravelStock record;
    if (!ReadMatchReply(matchText, record))
        return;
    double price = 0;
    int volume = 0;
    int totalVolume = 0;
    double value4 = 0;
    std::string time;
    double bid = 0;
    double ask = 0;
    record.GetMatch(price, volume, totalVolume, value4, time, bid, ask);
    value = price > 0 ? GetString(kPriceFormat, price) : std::string("-");
    // Only session 1 is held to the hours below; another session's price stands.
    if (record.tradingSession != 1)
        return;
    const bool regularMatch = record.todayMatch && !record.preOpenMatch && !record.closingCallMatch;
    const QuoteHours hours = QuoteHoursNow();
    if ((hours == QuoteHours::Continuous && !regularMatch) || hours == QuoteHours::Reset)
        value = "-";
}
