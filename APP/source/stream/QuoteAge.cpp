#include "stream/QuoteAge.h"

#include "stream/DravelStockStomp.h"
#include "stream/TukStockStompClient.h"

namespace quoteage {

bool IsQuoteOld(const std::string& symbol)
{
    return !symbol.empty() && DravelStockStomp::AwaySeconds(symbol) > kAwaySeconds;
}

bool IsBookOld(const std::string& symbol)
{
    return !symbol.empty() && TukStockStompClient::AwaySeconds(symbol) > kAwaySeconds;
}

} // namespace quoteage
