#include "shell/SessionPoll.h"

#include "Plinth/base/TaiwanClock.h"
#include "shell/TradingTime.h"

#include <atomic>

namespace {

std::atomic<unsigned> g_rearmEpoch { 0 };

int64_t TaiwanDayNumber()
{
    constexpr int64_t kDaySeconds = 24 * 3600;
    const int64_t now = TaiwanClock::NowTaiwan();
    return now >= 0 ? now / kDaySeconds : (now - kDaySeconds + 1) / kDaySeconds;
}

} // namespace

void RearmAllSessionPolls()
{
    g_rearmEpoch.fetch_add(1, std::memory_order_relaxed);
}

unsigned SessionRearmCount()
{
    return g_rearmEpoch.load(std::memory_order_relaxed);
}

void SessionPoll::Start(float delay)
{
    m_state = State::Counting;
    m_countdown = delay;
    m_repeat = false;
}

void SessionPoll::Repeat(float delay)
{
    m_state = State::Counting;
    m_countdown = delay;
    m_repeat = true;
}

void SessionPoll::StartWithin(float delay)
{
    const bool sooner = m_state == State::Counting && m_countdown > 0 && m_countdown < delay;
    Start(sooner ? m_countdown : delay);
}

void SessionPoll::DelayNext(float delay)
{
    if (m_state == State::Counting)
        m_countdown = delay;
}

void SessionPoll::Stop()
{
    m_state = State::Stopped;
    m_countdown = 0;
}

bool SessionPoll::WokenSinceRest(bool tradingDay) const
{
    return TaiwanDayNumber() != m_restDay || g_rearmEpoch.load(std::memory_order_relaxed) != m_restEpoch
        || (tradingDay && !m_restTradingDay);
}

bool SessionPoll::Tick(float seconds, bool tradingDay, bool dayBeforeTrades)
{
    if (m_state == State::Resting && WokenSinceRest(tradingDay))
        Repeat(0);
    if (m_state != State::Counting)
        return false;
    if (m_countdown > 0) {
        m_countdown -= seconds;
        if (m_countdown > 0)
            return false;
    }
    const SessionPollRound round = Overnight()
        ? NextOvernightPollRound(
              m_repeat, tradingDay, dayBeforeTrades, m_openHour, m_openMinute, m_endHour, m_endMinute, m_period)
        : NextSessionPollRound(m_repeat, tradingDay, m_openHour, m_openMinute, m_endHour, m_endMinute, m_period);
    if (round.ask)
        m_askedAgain = m_repeat;
    m_repeat = true;
    if (round.next > 0) {
        m_countdown = round.next;
    } else {
        m_state = State::Resting;
        m_countdown = 0;
        m_restDay = TaiwanDayNumber();
        m_restEpoch = g_rearmEpoch.load(std::memory_order_relaxed);
        m_restTradingDay = tradingDay;
    }
    return round.ask;
}
