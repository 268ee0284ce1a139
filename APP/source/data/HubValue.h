#pragma once
// A member of the data hub that reply handlers write on the worker thread while screens and request
// methods read it on the main thread. Every access holds the hub's lock, so a read never overlaps a
// write; a reader gets a copy that stays as it was when the next reply writes the member.
#include "Plinth/base/cslock.h"

#include <utility>

template <typename T>
class HubValue {
public:
    explicit HubValue(CS_Lock& lock) : m_lock(lock) { }
    HubValue(CS_Lock& lock, T initial) : m_lock(lock), m_value(std::move(initial)) { }
    HubValue(const HubValue&) = delete;
    HubValue& operator=(const HubValue&) = delete;

    T Get() const
    {
        CS_AutoLock guard(m_lock);
        return m_value;
    }

    void Set(T value)
    {
        CS_AutoLock guard(m_lock);
        m_value = std::move(value);
    }

    // Runs the reading on the value under the lock and returns its result, for a reading that needs
    // no copy of it. The same rule as for a change: it must not wait for another hub.
    template <typename Reading>
    auto Read(Reading&& reading) const
    {
        CS_AutoLock guard(m_lock);
        return reading(std::as_const(m_value));
    }

    // Runs the change on the value under the lock (for changes that read it first) and returns its
    // result. The change runs with the hub's lock held, so it must not wait for another hub.
    template <typename Change>
    auto Update(Change&& change)
    {
        CS_AutoLock guard(m_lock);
        return change(m_value);
    }

private:
    CS_Lock& m_lock;
    T m_value {};
};
