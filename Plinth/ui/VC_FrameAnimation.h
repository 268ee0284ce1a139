#pragma once
// One picture, or frames cut out of one picture, shown at a frame rate. The frames advance only
// while the control is painted, so a hidden animation waits. A play runs from the start frame
// through the frame count; it repeats a given number of times (0: for ever), and each paint after
// the last play reports OnAnimationEnd. With a frame count of 0 the picture is simply drawn.

#include "Plinth/base/FrameClock.h"
#include "Plinth/ui/VC_Control.h"

class VC_FrameAnimation : public VC_Control {
public:
    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Paint() override;
    virtual void NotifyAnimationEnd();

    // Starts a new play from the start frame.
    void Play();

    const ImageProperty& GetGlyph() const { return m_glyph; }
    void SetGlyph(const ImageProperty& glyph) { m_glyph = glyph; }
    float GetFPS() const { return m_fps; }
    void SetFPS(float fps) { m_fps = fps; }
    int GetStartPosition() const { return m_startPosition; }
    void SetStartPosition(int frame) { m_startPosition = frame; }
    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }
    int GetFrameCount() const { return m_frameCount; }
    void SetFrameCount(int count) { m_frameCount = count; }
    int GetRepeat() const { return m_repeat; }
    void SetRepeat(int repeat) { m_repeat = repeat; }
    bool IsPlaying() const { return m_playing; }
    int GetCurrentFrame() const { return m_clock.GetCurrentFrame(); }

protected:
    // Draws the frame at the pen.
    virtual void DrawFrame(int frame) = 0;
    float FrameInterval() const;

    ImageProperty m_glyph;
    float m_fps { 30.0f };
    int m_startPosition { 0 };
    int m_step { 1 };
    int m_frameCount { 0 };
    int m_repeat { 0 };
    bool m_playing { false };
    FrameClock m_clock;
    int m_playsDone { 0 };
};
