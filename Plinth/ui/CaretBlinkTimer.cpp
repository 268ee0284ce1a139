#include "Plinth/ui/CaretBlinkTimer.h"

CaretBlinkTimer::CaretBlinkTimer()
{
    SetMode(ModeRepeat);
    SetInterval(0.5f);
    IntervalTimer::Start();
}

void CaretBlinkTimer::Start()
{
    m_visible = m_initialState;
    IntervalTimer::Start();
}

void CaretBlinkTimer::Stop()
{
    m_visible = m_initialState;
    IntervalTimer::Stop();
}

bool CaretBlinkTimer::OnTimer()
{
    m_visible = m_visible == m_alternateState ? m_initialState : m_alternateState;
    return true;
}
