/*
 * Wraps TradeRow::ReadLiveTrade, ignoring its result: a short text gives an empty row.
 */
#include "stream/FutureTick.h"

FutureTick FutureTick::FromMatchText(std::string_view text)
{
    FutureTick tick;
    tick.ReadLiveTrade(text);
    return tick;
}
