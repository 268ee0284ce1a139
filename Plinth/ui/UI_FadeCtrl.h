#pragma once
// Fades the alpha of every top-level control of a screen from one value to another at a steady
// speed, optionally hiding the screen at the end (its controls are then opaque again, so the next
// show starts opaque).
#include "Plinth/ui/UI_Ctrl.h"

#include <vector>

class VC_Control;

class UI_FadeCtrl : public UI_Ctrl {
public:
    explicit UI_FadeCtrl(UI* owner)
        : UI_Ctrl(owner)
    {
    }
    ~UI_FadeCtrl() override;

    void Update(float seconds) override;

    // Alpha units per second for the next fades.
    void SetSpeed(float speed) { m_speed = speed; }
    void SetHideWhenDone(bool hide) { m_hideWhenDone = hide; }
    void AddExclusion(VC_Control* control) { m_exclusions.push_back(control); }
    void ClearExclusions() { m_exclusions.clear(); }

    void Start(float from, float to);
    void FadeIn() { Start(0.0f, 1.0f); }
    void FadeOut() { Start(1.0f, 0.0f); }
    void Finish();
    void ApplyAlpha();

    bool IsRunning() const { return m_rate != 0.0f; }
    float GetCurrent() const { return m_current; }
    float GetSpeed() const { return m_speed; }
    bool GetHideWhenDone() const { return m_hideWhenDone; }

    // Fades under way in the program (the UI's thread), for the input trace that waits for a
    // window to settle.
    static int RunningCount();

private:
    void SetRate(float rate);

    float m_from { 0.0f };
    float m_to { 0.0f };
    float m_current { 0.0f };
    float m_speed { 0.0f };
    // The speed of the fade under way; 0 while idle.
    float m_rate { 0.0f };
    bool m_hideWhenDone { false };
    // The first update after a start advances by nothing.
    bool m_justStarted { false };
    std::vector<VC_Control*> m_exclusions;
};
