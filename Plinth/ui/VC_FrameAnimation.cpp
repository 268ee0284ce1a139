/*
 * Runs a frame clock from Paint and hands its current frame to DrawFrame, which a derived class
 * supplies. Paint starts a play by itself, counts the plays as the clock expires and reports the
 * end. The frame range goes to the clock in Play, so a changed start, step or count waits for the
 * next call of Play, while a changed rate counts from the next paint.
 */
#include "Plinth/ui/VC_FrameAnimation.h"

#include "Plinth/ui/LayoutObject.h"

void VC_FrameAnimation::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::ReadProperties(object, prefix);
    object.Read(prefix + "FPS", m_fps);
    object.Read(prefix + "StartPosition", m_startPosition);
    object.Read(prefix + "Step", m_step);
    object.Read(prefix + "FrameCount", m_frameCount);
    object.Read(prefix + "Repeat", m_repeat);
    m_playing = false;
}

void VC_FrameAnimation::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "FPS", m_fps });
    object.AddProperty({ prefix + "StartPosition", m_startPosition });
    object.AddProperty({ prefix + "Step", m_step });
    object.AddProperty({ prefix + "FrameCount", m_frameCount });
    object.AddProperty({ prefix + "Repeat", m_repeat });
}

float VC_FrameAnimation::FrameInterval() const
{
    // No rate gives no interval: the clock then holds its frame.
    return m_fps > 0.0f ? 1.0f / m_fps : 0.0f;
}

void VC_FrameAnimation::Play()
{
    m_clock.SetInterval(FrameInterval());
    m_clock.SetMode(IntervalTimer::ModeRepeat);
    // Start 4, step 2 and 5 frames give the range 4 to 12, that is 4, 6, 8, 10, 12.
    m_clock.SetFrames(m_startPosition, m_startPosition + (m_frameCount - 1) * m_step, m_step, m_repeat == 0);
    m_clock.Stop();
    m_clock.Start();
    m_playsDone = 0;
    m_playing = true;
}

void VC_FrameAnimation::NotifyAnimationEnd()
{
    m_handlers.Call(m_handlers.OnAnimationEnd, this);
}

void VC_FrameAnimation::Paint()
{
    m_canvas.MoveTo(0, 0);
    if (m_frameCount == 0) {
        m_canvas.Draw(&m_glyph, false);
        VC_Control::Paint();
        return;
    }
    if (m_clock.IsExpired()) {
        // With m_repeat 3 the first two expiries restart the clock and the third ends the
        // animation. Play is not used for the restart because it would set m_playsDone back to
        // zero.
        ++m_playsDone;
        if (m_playsDone >= m_repeat) {
            m_playing = false;
            NotifyAnimationEnd();
        } else {
            m_clock.Stop();
            m_clock.Start();
        }
    } else if (!m_playing) {
        Play();
    }
    m_clock.Update();
    m_clock.SetInterval(FrameInterval());
    DrawFrame(m_clock.GetCurrentFrame());
    VC_Control::Paint();
}
