#include "Plinth/ui/UI_ScrollViewCtrl.h"

#include <algorithm>
#include <cmath>

void UI_ScrollViewCtrl::SetViewRect(const Rect& view)
{
    m_view = view;
    ResetAxes();
}

void UI_ScrollViewCtrl::SetContentRect(const Rect& content)
{
    m_content = content;
    ResetAxes();
}

void UI_ScrollViewCtrl::ResetAxes()
{
    m_dragTotalX = 0.0f;
    m_dragTotalY = 0.0f;
    for (Axis* axis : { &m_x, &m_y }) {
        axis->overscrolled = false;
        axis->pulledFar = false;
        axis->velocity = 0.0f;
    }
    m_x.position = static_cast<float>(m_content.left);
    m_x.min = m_view.left;
    m_x.max = std::max(m_view.right - m_content.Width(), m_x.min);
    m_y.position = static_cast<float>(m_content.top);
    m_y.min = m_view.top;
    m_y.max = std::max(m_view.bottom - m_content.Height(), m_y.min);
}

bool UI_ScrollViewCtrl::FitsInView() const
{
    return m_content.Width() <= m_view.Width() && m_content.Height() <= m_view.Height();
}

void UI_ScrollViewCtrl::SetOverscroll(int x, int y)
{
    m_x.overscroll = x;
    m_y.overscroll = y;
}

void UI_ScrollViewCtrl::SetElastic(bool x, bool y)
{
    m_x.free = !x;
    m_y.free = !y;
}

void UI_ScrollViewCtrl::OnPointerDown(int x, int y)
{
    m_dragging = true;
    m_dragTotalX = 0.0f;
    m_dragTotalY = 0.0f;
    m_pointerX = m_previousX = static_cast<float>(x);
    m_pointerY = m_previousY = static_cast<float>(y);
}

void UI_ScrollViewCtrl::OnPointerMove(int x, int y)
{
    if (!m_dragging)
        return;
    m_previousX = m_pointerX;
    m_previousY = m_pointerY;
    m_pointerX = static_cast<float>(x);
    m_pointerY = static_cast<float>(y);
    float dx = m_pointerX - m_previousX;
    float dy = m_pointerY - m_previousY;
    // The first movement of a drag picks its axis.
    if (m_dragTotalX == 0.0f && m_dragTotalY == 0.0f) {
        if (std::fabs(dx) > std::fabs(dy))
            dy = 0.0f;
        else
            dx = 0.0f;
    } else if (m_dragTotalX != 0.0f) {
        dy = 0.0f;
    } else {
        dx = 0.0f;
    }
    // The content follows the pointer.
    ScrollAxis(m_x, dx);
    ScrollAxis(m_y, dy);
    MoveContent();
    m_dragTotalX += dx;
    m_dragTotalY += dy;
}

void UI_ScrollViewCtrl::OnPointerUp(int x, int y)
{
    if (!m_dragging)
        return;
    m_previousX = m_pointerX;
    m_previousY = m_pointerY;
    m_dragging = false;
    m_pointerX = static_cast<float>(x);
    m_pointerY = static_cast<float>(y);
}

void UI_ScrollViewCtrl::ScrollAxis(Axis& axis, float delta)
{
    float next = axis.position + delta;
    axis.overscrolled = false;
    axis.pulledFar = false;
    const float min = static_cast<float>(axis.min);
    const float max = static_cast<float>(axis.max);
    const float overscroll = static_cast<float>(axis.overscroll);
    if (next > max || next < min) {
        const float beyond = next > max ? next - max : min - next;
        // Beyond an end the pull weakens the further it goes; a free axis just follows.
        if (m_dragging && axis.overscroll > 0) {
            const float f = 1.0f - beyond / overscroll;
            if (axis.free) {
                axis.pulledFar = f < 0.0f;
            } else {
                axis.pulledFar = f < 0.4f;
                next = std::max(0.0f, f) * delta + axis.position;
            }
        }
        if (!axis.free)
            next = next > max ? std::min(next, max + overscroll) : std::max(next, min - overscroll);
        axis.overscrolled = true;
        axis.velocity = 0.0f;
    }
    axis.position = next;
}

void UI_ScrollViewCtrl::SpringOrGlide(Axis& axis, float seconds)
{
    const float min = static_cast<float>(axis.min);
    const float max = static_cast<float>(axis.max);
    const float overscroll = static_cast<float>(axis.overscroll);
    const float friction = m_friction > 0.0f ? m_friction : 1.0f;
    if (axis.position > max || axis.position < min) {
        const bool high = axis.position > max;
        // Without an overscroll distance there is no spring to run: the content goes straight back.
        if (axis.overscroll <= 0) {
            axis.position = high ? max : min;
            ScrollAxis(axis, 0.0f);
            return;
        }
        const float frac = (high ? axis.position - max : min - axis.position) / overscroll;
        const float speed = 4.0f * overscroll * frac * frac / friction + overscroll;
        ScrollAxis(axis, (high ? -speed : speed) * seconds);
        if (high ? axis.position < max : axis.position > min) {
            axis.position = high ? max : min;
            ScrollAxis(axis, 0.0f);
        }
        return;
    }
    if (axis.velocity != 0.0f) {
        const float v = axis.velocity;
        const float slowed = v - v * m_friction * seconds;
        axis.velocity = v * slowed <= 1.0f ? 0.0f : slowed;
        ScrollAxis(axis, axis.velocity * seconds);
    }
}

void UI_ScrollViewCtrl::Update(float seconds)
{
    const float dx = m_pointerX - m_previousX;
    const float dy = m_pointerY - m_previousY;
    m_previousX = m_pointerX;
    m_previousY = m_pointerY;
    if (m_dragging) {
        if (seconds > 0.0f) {
            m_x.velocity = (dx / seconds + m_x.velocity) * 0.5f;
            m_y.velocity = (dy / seconds + m_y.velocity) * 0.5f;
        }
        return;
    }
    SpringOrGlide(m_x, seconds);
    SpringOrGlide(m_y, seconds);
    MoveContent();
}

void UI_ScrollViewCtrl::MoveContent()
{
    const int width = m_content.Width();
    const int height = m_content.Height();
    m_content.left = static_cast<int>(m_x.position);
    m_content.top = static_cast<int>(m_y.position);
    m_content.right = m_content.left + width;
    m_content.bottom = m_content.top + height;
}
