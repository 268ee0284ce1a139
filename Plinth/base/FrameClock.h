#pragma once
// The clock of a frame animation: a repeating interval timer that steps a frame number from a
// start frame towards an end frame, once per interval, and either loops or stops at the end.

#include "Plinth/base/IntervalTimer.h"

class FrameClock : public IntervalTimer {
public:
    FrameClock();

    // Both put the current frame back on the start frame.
    void Start() override;
    void Stop() override;

    void SetFrames(int startFrame, int endFrame, int step, bool loop);
    int GetCurrentFrame() const { return m_currentFrame; }

protected:
    bool OnTimer() override;

private:
    int m_currentFrame { 0 };
    int m_startFrame { 0 };
    int m_endFrame { 0 };
    int m_step { 1 };
    bool m_loop { false };
};
