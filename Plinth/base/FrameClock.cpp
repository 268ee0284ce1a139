#include "Plinth/base/FrameClock.h"

FrameClock::FrameClock()
{
    SetMode(ModeRepeat);
}

void FrameClock::SetFrames(int startFrame, int endFrame, int step, bool loop)
{
    m_startFrame = startFrame;
    m_endFrame = endFrame;
    m_step = step;
    m_loop = loop;
}

void FrameClock::Start()
{
    m_currentFrame = m_startFrame;
    IntervalTimer::Start();
}

void FrameClock::Stop()
{
    m_currentFrame = m_startFrame;
    IntervalTimer::Stop();
}

bool FrameClock::OnTimer()
{
    if (m_startFrame < m_endFrame) {
        m_currentFrame += m_step;
        if (m_currentFrame <= m_endFrame)
            return true;
    } else {
        m_currentFrame -= m_step;
        if (m_currentFrame >= m_endFrame)
            return true;
    }
    if (m_loop) {
        m_currentFrame = m_startFrame;
        return true;
    }
    m_currentFrame = m_endFrame;
    return false;
}
