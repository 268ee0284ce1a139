#pragma once
// The market-data service's answer to whether today has a session, with the Taiwan day it came on.
// An answer speaks of its own day only: a client left running past midnight, or one whose last ask
// failed, holds no answer for today, and the hub then goes by the clock and the calendar it holds
// (`GameCenter::TradesToday`). Written by the reply on the worker, read on the main thread, under
// the hub's lock.
#include "Plinth/base/cslock.h"
#include "Plinth/base/TaiwanClock.h"

#include <cstdint>
#include <optional>

class TradingDayFlag {
public:
    explicit TradingDayFlag(CS_Lock& lock) : m_lock(lock) { }
    TradingDayFlag(const TradingDayFlag&) = delete;
    TradingDayFlag& operator=(const TradingDayFlag&) = delete;

    // The last answer, whichever day it came on; false before any.
    bool Get() const
    {
        CS_AutoLock guard(m_lock);
        return m_trades;
    }

    // An answer that came now: it holds for the rest of today.
    void Set(bool trades) { SetFor(trades, Today()); }

    // An answer to an ask sent on `day` (a Taiwan day number, `Today()`'s count): it speaks of that day,
    // so one asked before midnight and come after holds nothing for the new day.
    void SetFor(bool trades, int64_t day)
    {
        CS_AutoLock guard(m_lock);
        m_trades = trades;
        m_day = day;
    }

    // Today's number, for an ask that carries the day it was sent on.
    static int64_t Today()
    {
        const int64_t now = TaiwanClock::NowTaiwan();
        return now / kDaySeconds - (now % kDaySeconds < 0 ? 1 : 0);
    }

    // The answer given today, if one was.
    std::optional<bool> OfToday() const
    {
        const int64_t today = Today();
        CS_AutoLock guard(m_lock);
        if (m_day != today)
            return std::nullopt;
        return m_trades;
    }

    // Another hub's answer, with the day it came on.
    void CopyFrom(const TradingDayFlag& other)
    {
        bool trades = false;
        int64_t day = kNoDay;
        {
            CS_AutoLock guard(other.m_lock);
            trades = other.m_trades;
            day = other.m_day;
        }
        CS_AutoLock guard(m_lock);
        m_trades = trades;
        m_day = day;
    }

private:
    static constexpr int64_t kNoDay = INT64_MIN;
    static constexpr int64_t kDaySeconds = 24 * 3600;

    CS_Lock& m_lock;
    bool m_trades { false };
    int64_t m_day { kNoDay };
};
