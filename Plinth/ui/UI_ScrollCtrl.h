#pragma once
// Kinetic scrolling of one scroll bar (and the list or screen it drives) by dragging: the content
// follows the pointer, resists when pulled beyond an end (up to the overscroll distance), springs
// back after release and keeps moving after a fling, slowed by friction.
#include "Plinth/ui/UI_Ctrl.h"

class VC_Scrollbar;

class UI_ScrollCtrl : public UI_Ctrl {
public:
    explicit UI_ScrollCtrl(UI* owner)
        : UI_Ctrl(owner)
    {
    }

    void Update(float seconds) override;

    // A different bar gives the previous one its real range back; autoShowBar shows the bar while
    // scrolling and hides it when idle.
    void Attach(VC_Scrollbar* bar, bool autoShowBar);
    void SetDisabled(bool disabled) { m_disabled = disabled; }
    void SetFriction(float friction) { m_friction = friction; }
    void SetOverscroll(int pixels) { m_overscroll = pixels; }
    void SetWrap(bool wrap) { m_wrap = wrap; }

    // Pointer events in the screen's pointer space; ignored while disabled.
    void OnPointerDown(int x, int y);
    void OnPointerMove(int x, int y);
    void OnPointerUp(int x, int y);
    void ScrollBy(float delta);
    // Moves to the target at the speed (pixels per second); a speed of 0 or less moves nothing.
    void ScrollTo(int target, float speed);

    VC_Scrollbar* GetBar() const { return m_bar; }
    bool IsDragging() const { return m_dragging; }
    bool IsDisabled() const { return m_disabled; }
    bool IsOverscrolled() const { return m_overscrolled; }
    bool IsPulledFar() const { return m_pulledFar; }
    // Pixels moved during the current drag, for the owner's drag threshold.
    int GetMoved() const { return m_moved; }
    float GetOffset() const { return m_offset; }
    float GetVelocity() const { return m_velocity; }
    void SetVelocity(float velocity) { m_velocity = velocity; }
    int GetOverscroll() const { return m_overscroll; }

private:
    void Reset();
    void ReadRange();
    // The pointer coordinate along the bar's axis.
    float Along(float x, float y) const;

    VC_Scrollbar* m_bar { nullptr };
    float m_offset { 0.0f };
    int m_min { 0 };
    int m_max { 0 };
    int m_overscroll { 0 };
    float m_pointerX { 0.0f };
    float m_pointerY { 0.0f };
    float m_previousX { 0.0f };
    float m_previousY { 0.0f };
    bool m_dragging { false };
    bool m_autoShowBar { false };
    bool m_overscrolled { false };
    bool m_pulledFar { false };
    bool m_wrap { false };
    // Pixels per second, positive towards larger coordinates.
    float m_velocity { 0.0f };
    float m_friction { 1.0f };
    int m_moved { 0 };
    int m_scrollToStart { 0 };
    int m_scrollToTarget { 0 };
    float m_scrollToSpeed { 0.0f };
    bool m_disabled { false };
};
