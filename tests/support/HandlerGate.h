#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// A gate that handlers running on other threads wait at until the test opens it (a minute at
// most, so that a failed test still ends), counting those that arrived.
class HandlerGate {
public:
    void Pass()
    {
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::minutes(1), [this] { return m_open; });
    }
    // Whether `count` handlers arrived within the time given.
    bool WaitForArrivals(int count, std::chrono::seconds limit = std::chrono::seconds(90))
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_arrived >= count; });
    }
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived { 0 };
    bool m_open { false };
};
