/*
 * Numbers orders from 1 upward and keeps the open ones in a sorted set under one mutex. Close
 * wakes the waiters, which then look at the set again.
 */
#include "net/OrderGate.h"

uint64_t OrderGate::Open()
{
    std::lock_guard lock(m_mutex);
    m_open.insert(++m_last);
    return m_last;
}

void OrderGate::Close(uint64_t order)
{
    {
        std::lock_guard lock(m_mutex);
        m_open.erase(order);
    }
    m_closed.notify_all();
}

uint64_t OrderGate::LastOpened() const
{
    std::lock_guard lock(m_mutex);
    return m_last;
}

bool OrderGate::HoldsLocked(uint64_t through) const
{
    // The smallest open number decides: with 3 and 5 open, a bound of 4 is held and a bound of 2
    // is not.
    return !m_open.empty() && *m_open.begin() <= through;
}

bool OrderGate::Holds(uint64_t through) const
{
    std::lock_guard lock(m_mutex);
    return HoldsLocked(through);
}

bool OrderGate::WaitThrough(uint64_t through, const std::function<bool()>& stop, std::chrono::milliseconds poll) const
{
    std::unique_lock lock(m_mutex);
    while (HoldsLocked(through)) {
        // Runs with the mutex held, so stop must not call back into this gate.
        if (stop && stop())
            return false;
        m_closed.wait_for(lock, poll);
    }
    return true;
}
