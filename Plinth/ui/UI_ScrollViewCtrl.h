#pragma once
// Lets the pointer drag a content rectangle inside a view rectangle, one axis at a time (the
// first movement of a drag picks the axis), with the kinetic fling, the resisting pull beyond an
// end and the spring-back of the scroll controller. An axis that is not elastic is free: a drag
// past its end follows the pointer without resistance or limit and springs back after release.

#include "Plinth/base/Rect.h"
#include "Plinth/ui/UI_Ctrl.h"

class UI_ScrollViewCtrl : public UI_Ctrl {
public:
    struct Axis {
        float position { 0.0f };
        int min { 0 };
        int max { 0 };
        int overscroll { 0 };
        bool overscrolled { false };
        bool pulledFar { false };
        bool free { false };
        // Pixels per second, positive towards larger coordinates.
        float velocity { 0.0f };
    };

    explicit UI_ScrollViewCtrl(UI* owner)
        : UI_Ctrl(owner)
    {
    }

    void Update(float seconds) override;

    // Both reset the axes: the content may move between the view's near edge and its far edge
    // less the content's size.
    void SetViewRect(const Rect& view);
    void SetContentRect(const Rect& content);
    bool FitsInView() const;
    void SetFriction(float friction) { m_friction = friction; }
    void SetOverscroll(int x, int y);
    void SetElastic(bool x, bool y);

    void OnPointerDown(int x, int y);
    void OnPointerMove(int x, int y);
    void OnPointerUp(int x, int y);

    const Rect& GetViewRect() const { return m_view; }
    const Rect& GetContentRect() const { return m_content; }
    bool IsDragging() const { return m_dragging; }
    const Axis& GetAxisX() const { return m_x; }
    const Axis& GetAxisY() const { return m_y; }

private:
    void ResetAxes();
    void ScrollAxis(Axis& axis, float delta);
    void SpringOrGlide(Axis& axis, float seconds);
    void MoveContent();

    Rect m_view;
    Rect m_content;
    float m_pointerX { 0.0f };
    float m_pointerY { 0.0f };
    float m_previousX { 0.0f };
    float m_previousY { 0.0f };
    bool m_dragging { false };
    float m_friction { 1.0f };
    float m_dragTotalX { 0.0f };
    float m_dragTotalY { 0.0f };
    Axis m_x;
    Axis m_y;
};
