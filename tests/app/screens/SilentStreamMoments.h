#pragma once
// The moments of a Taiwan day at which a screen meets a stream that stays silent, and whether the
// session runs then: a silent stream is given back and taken again only in the session.
#include "Plinth/base/TaiwanClock.h"
#include "data/GameCenter.h"
#include "tests/support/TaiwanMoment.h"

namespace silent_stream {

struct Moment {
    const char* label;
    int hour, minute;
    bool tradingDay;
    bool inSession;
};

inline constexpr Moment kMoments[] = {
    { "in the session", 10, 0, true, true },
    { "before the open", 8, 40, true, false },
    { "after the close", 13, 40, true, false },
    { "at night", 22, 30, true, false },
    { "a day without trading", 10, 0, false, false },
};

// Both the clock and the hub's trading day at the moment.
inline void MoveTo(const Moment& moment, GameCenter& hub)
{
    TaiwanClock::Freeze(TaiwanMoment(moment.hour, moment.minute));
    hub.isTradingDay.Set(moment.tradingDay);
}

} // namespace silent_stream
