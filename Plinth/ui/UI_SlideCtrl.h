#pragma once
// Moves a screen from one point to another; the speed follows the square of the covered fraction
// from the start speed to the end speed. A slow frame never moves it by more than 0.05 s worth.
#include "Plinth/ui/UI_Ctrl.h"

class UI_SlideCtrl : public UI_Ctrl {
public:
    explicit UI_SlideCtrl(UI* owner)
        : UI_Ctrl(owner)
    {
    }

    void Update(float seconds) override;

    // Pixels per second at the start and at the end.
    void SetSpeed(float startSpeed, float endSpeed);
    void SetHideWhenDone(bool hide) { m_hideWhenDone = hide; }

    // The owner is not moved until the next update.
    void Start(int fromX, int fromY, int toX, int toY);
    void SlideTo(int x, int y);
    void SlideToX(int x);
    void SlideToY(int y);
    void SlideX(int fromX, int toX);
    void SlideY(int fromY, int toY);
    // Puts the owner at the end at once; the next update hides it when asked.
    void Finish();

    // 0 to 1 along the way.
    float GetProgress() const;
    void GetDelta(int& dx, int& dy) const;
    bool IsMoving() const { return m_speed != 0.0f; }
    bool IsFinished() const { return m_finished; }

private:
    int m_startX { 0 };
    int m_startY { 0 };
    int m_endX { 0 };
    int m_endY { 0 };
    float m_currentX { 0.0f };
    float m_currentY { 0.0f };
    float m_startSpeed { 0.0f };
    float m_endSpeed { 0.0f };
    // 0 while idle.
    float m_speed { 0.0f };
    bool m_hideWhenDone { false };
    bool m_justStarted { false };
    bool m_finished { false };
};
