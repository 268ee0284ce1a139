#pragma once
// The moments of Taiwan days at which a screen meets a stream that stays silent or a poll of the
// session, and whether the session runs then: a silent stream is given back and taken again, and a
// poll asks, only in the session. Walked in order, the rows keep one screen open from a session
// through its close, the night and a day without trading into the next trading day's session.
#include "Plinth/base/TaiwanClock.h"
#include "data/GameCenter.h"
#include "tests/support/TaiwanMoment.h"

namespace silent_stream {

struct Moment {
    const char* label;
    int hour, minute;
    bool tradingDay;
    bool inSession;
    int day = 12; // of March 2025; the 12th is a Wednesday
};

inline constexpr Moment kMoments[] = {
    { "in the session", 10, 0, true, true },
    { "before the open", 8, 40, true, false },
    { "after the close", 13, 40, true, false },
    { "at night", 22, 30, true, false },
    { "a day without trading", 10, 0, false, false },
    { "kept open into the next trading day", 10, 0, true, true, 13 },
};

// Both the clock and the hub's trading day at the moment.
inline void MoveTo(const Moment& moment, GameCenter& hub)
{
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, moment.day, moment.hour, moment.minute));
    hub.isTradingDay.Set(moment.tradingDay);
}

} // namespace silent_stream
