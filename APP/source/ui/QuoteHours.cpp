#include "ui/QuoteHours.h"

#include "data/GameCenter.h"
#include "Plinth/base/DateTime.h"
#include "ui/ScreenHubs.h"

#include <ctime>

QuoteHours QuoteHoursAt(bool tradingDay)
{
    if (!tradingDay)
        return QuoteHours::Closed;
    std::tm now {};
    GetTaiwanLocalTime(now);
    const int minutes = now.tm_hour * 60 + now.tm_min;
    if (minutes < 8 * 60 + 25)
        return QuoteHours::Closed;
    if (minutes < 8 * 60 + 30)
        return QuoteHours::Reset;
    if (minutes < 9 * 60)
        return QuoteHours::PreOpen;
    if (minutes < 13 * 60 + 25)
        return QuoteHours::Continuous;
    if (minutes < 13 * 60 + 30)
        return QuoteHours::ClosingCall;
    return QuoteHours::Closed;
}

QuoteHours QuoteHoursNow()
{
    return QuoteHoursAt(TodayTrades());
}

bool TodayTrades()
{
    if (const GameCenter* hub = MainHub())
        return hub->isTradingDay.Get();
    std::tm now {};
    GetTaiwanLocalTime(now);
    return now.tm_wday != 0 && now.tm_wday != 6;
}

bool IsBeforeTheOpen(QuoteHours hours)
{
    return hours == QuoteHours::Reset || hours == QuoteHours::PreOpen;
}
