#include "stream/QuoteAge.h"

#include "net/StreamSession.h"
#include "Plinth/base/TaiwanClock.h"
#include "shell/Settings.h"
#include "shell/StringPreset.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"

#include <cstdio>

namespace quoteage {

namespace {

// The Taiwan clock's moment of the quote service's last message; unset outside the session.
struct ServiceSilence {
    bool counting { false };
    long long since { 0 };
};

ServiceSilence& QuoteService()
{
    static ServiceSilence silence;
    return silence;
}

ServiceSilence& FuturesService()
{
    static ServiceSilence silence;
    return silence;
}

long long AllowedSilence()
{
    const std::string text = Settings::Instance().Get("stream.quiet_service_s");
    long long seconds = 0;
    char rest = 0;
    if (text.empty() || std::sscanf(text.c_str(), " %lld %c", &seconds, &rest) != 1 || seconds < 0)
        return kSilentSeconds;
    return seconds;
}

// Whether the service has been silent longer than allowed, counted from its last message or from
// the first moment judged while it should speak; a moment it need not speak ends the count.
bool SilentLongerThanAllowed(ServiceSilence& silence, bool shouldSpeak)
{
    if (!shouldSpeak) {
        silence.counting = false;
        return false;
    }
    const long long now = TaiwanClock::NowTaiwan();
    if (!silence.counting)
        silence = { true, now };
    const long long allowed = AllowedSilence();
    return allowed > 0 && now - silence.since > allowed;
}

} // namespace

void HeardFromQuoteService()
{
    QuoteService() = { true, static_cast<long long>(TaiwanClock::NowTaiwan()) };
}

bool IsQuoteServiceSilent()
{
    // Outside the session a quiet service has nothing to tell: the count starts in the session.
    return SilentLongerThanAllowed(QuoteService(), StreamStockSessionTrades());
}

void HeardFromFuturesService()
{
    FuturesService() = { true, static_cast<long long>(TaiwanClock::NowTaiwan()) };
}

bool IsFuturesServiceSilent()
{
    return SilentLongerThanAllowed(
        FuturesService(), StreamFuturesSessionTrades() && DravelFutureStomp::HolderCount(GetString(3009)) > 0);
}

bool IsQuoteOld(const std::string& symbol)
{
    if (symbol.empty())
        return false;
    const bool onQuotes = DravelStockStomp::HolderCount(symbol) > 0;
    const bool onBonds = DravelCBStockStomp::HolderCount(symbol) > 0;
    if (!onQuotes && !onBonds)
        return false;
    return IsQuoteServiceSilent()
        || ((!onQuotes || DravelStockStomp::AwaySeconds(symbol) > kAwaySeconds)
            && (!onBonds || DravelCBStockStomp::AwaySeconds(symbol) > kAwaySeconds));
}

bool IsBookOld(const std::string& symbol)
{
    if (symbol.empty() || TukStockStompClient::HolderCount(symbol) == 0)
        return false;
    return IsQuoteServiceSilent() || TukStockStompClient::AwaySeconds(symbol) > kAwaySeconds;
}

bool IsFutureOld(const std::string& destination)
{
    return !destination.empty()
        && (IsFuturesServiceSilent() || DravelFutureStomp::AwaySeconds(destination) > kAwaySeconds);
}

bool IsIndexOld(const std::string& destination)
{
    if (destination.empty() || TukExponentStompClient::HolderCount(destination) == 0)
        return false;
    return IsQuoteServiceSilent() || TukExponentStompClient::AwaySeconds(destination) > kAwaySeconds;
}

} // namespace quoteage
