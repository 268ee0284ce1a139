/*
 * Resets the flag before handing over to the base timer, so a restart hides a showing hint first.
 */
#include "Plinth/ui/HintTimer.h"

HintTimer::HintTimer()
{
    SetMode(ModeOneShot);
    SetInterval(0.3f);
}

void HintTimer::Start()
{
    m_show = m_showInitial;
    IntervalTimer::Start();
}

void HintTimer::Stop()
{
    m_show = m_showInitial;
    IntervalTimer::Stop();
}

bool HintTimer::OnTimer()
{
    m_show = m_showWhenFired;
    return false;
}
