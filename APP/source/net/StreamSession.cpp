/*
 * Keeps one process-wide set of callbacks and answers each query by calling the matching one. A
 * callback that is not set gives a neutral answer instead: an empty string, -1 or false.
 */
#include "net/StreamSession.h"

namespace {

StreamSession& Session()
{
    // Built at the first call, so callers do not depend on the order in which static objects are
    // set up.
    static StreamSession session;
    return session;
}

} // namespace

void SetStreamSession(StreamSession session)
{
    // Replaces all callbacks together; one left empty in the new session is not kept from the old.
    Session() = std::move(session);
}

std::string StreamMarketDataToken()
{
    return Session().marketDataToken ? Session().marketDataToken() : std::string();
}

int StreamProductNumber()
{
    return Session().productNumber ? Session().productNumber() : -1;
}

std::string StreamProductString()
{
    return Session().productString ? Session().productString() : std::string();
}

bool StreamStockSessionTrades()
{
    return Session().stockSessionTrades && Session().stockSessionTrades();
}

bool StreamFuturesSessionTrades()
{
    return Session().futuresSessionTrades && Session().futuresSessionTrades();
}
