#include "ui/QuoteHours.h"

#include "data/AfterCloseRelease.h"
#include "data/GameCenter.h"
#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "ui/ScreenHubs.h"

#include <ctime>
#include <string>

namespace {

constexpr int64_t kDaySeconds = 24 * 3600;
constexpr int64_t kReleaseSeconds = kAfterCloseReleaseSeconds;

// Whether the day of the Taiwan moment `now` (today) has its after-close figures out by then.
bool ReleasedBy(int64_t now)
{
    return TodayTrades() && now % kDaySeconds >= kReleaseSeconds;
}

} // namespace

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
        return hub->TradesToday();
    std::tm now {};
    GetTaiwanLocalTime(now);
    return now.tm_wday != 0 && now.tm_wday != 6;
}

bool IsBeforeTheOpen(QuoteHours hours)
{
    return hours == QuoteHours::Reset || hours == QuoteHours::PreOpen;
}

bool IsFinishedSessionsTrade(std::string_view timeText)
{
    std::string day;
    for (char c : timeText) {
        if (c >= '0' && c <= '9')
            day += c;
        if (day.size() == 8)
            break;
    }
    return day.size() == 8 && IsBeforeTheOpen(QuoteHoursNow()) && day < GetTaiwanDateString();
}

bool TodaysAfterCloseFiguresOut()
{
    return ReleasedBy(TaiwanClock::NowTaiwan());
}

int64_t LastAfterCloseRelease()
{
    const int64_t now = TaiwanClock::NowTaiwan();
    int64_t day = now / kDaySeconds;
    if (ReleasedBy(now))
        return day * kDaySeconds + kReleaseSeconds;
    // Day 0 of the count (1970-01-01) was a Thursday.
    const auto weekday = [](int64_t d) { return (d + 4) % 7; };
    do
        --day;
    while (weekday(day) == 0 || weekday(day) == 6);
    return day * kDaySeconds + kReleaseSeconds;
}
