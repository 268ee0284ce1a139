#include "Plinth/base/IntervalTimer.h"

#include "Plinth/base/PlatformTime.h"

IntervalTimer::IntervalTimer()
    : m_stamp(TimeGetTime())
{
}

void IntervalTimer::Tick()
{
    const std::uint32_t now = TimeGetTime();
    const std::uint32_t difference = now - m_stamp; // unsigned: a wrap of the clock still subtracts right
    m_stamp = now;
    if (difference != 0)
        m_rate = 1000.0f / static_cast<float>(difference);
    m_elapsed = static_cast<float>(difference) / 1000.0f;
}

void IntervalTimer::Update()
{
    if (!m_running || m_interval <= 0.0f)
        return;
    Tick();
    m_accumulated += m_elapsed;
    if (m_accumulated < m_interval)
        return;
    if (m_mode == ModeRepeat) {
        const int n = static_cast<int>(m_accumulated / m_interval);
        m_accumulated -= static_cast<float>(n) * m_interval;
        for (int i = 0; i < n; ++i) {
            if (!OnTimer()) {
                m_expired = true;
                m_running = false;
                return;
            }
        }
        return;
    }
    OnTimer();
    m_expired = false;
    m_running = false;
}

void IntervalTimer::Start()
{
    m_accumulated = 0.0f;
    m_expired = false;
    m_running = true;
    Tick();
}

void IntervalTimer::Stop()
{
    m_expired = false;
    m_running = false;
    m_accumulated = 0.0f;
}

void IntervalTimer::Resume()
{
    m_running = true;
    Tick();
}

void IntervalTimer::Pause()
{
    m_running = false;
}
