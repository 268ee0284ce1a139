#include "stream/QuoteAge.h"

#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/TukStockStompClient.h"

namespace quoteage {

bool IsQuoteOld(const std::string& symbol)
{
    if (symbol.empty())
        return false;
    const bool onQuotes = DravelStockStomp::HolderCount(symbol) > 0;
    const bool onBonds = DravelCBStockStomp::HolderCount(symbol) > 0;
    return (onQuotes || onBonds) && (!onQuotes || DravelStockStomp::AwaySeconds(symbol) > kAwaySeconds)
        && (!onBonds || DravelCBStockStomp::AwaySeconds(symbol) > kAwaySeconds);
}

bool IsBookOld(const std::string& symbol)
{
    return !symbol.empty() && TukStockStompClient::AwaySeconds(symbol) > kAwaySeconds;
}

bool IsFutureOld(const std::string& destination)
{
    return !destination.empty() && DravelFutureStomp::AwaySeconds(destination) > kAwaySeconds;
}

} // namespace quoteage
