#include "Plinth/ui/UI_ScrollCtrl.h"

#include "Plinth/ui/VC_Scrollbar.h"

#include <algorithm>
#include <cmath>

float UI_ScrollCtrl::Along(float x, float y) const
{
    return m_bar && m_bar->GetOrientation() == VC_Scrollbar::Vertical ? y : x;
}

void UI_ScrollCtrl::Reset()
{
    m_velocity = 0.0f;
    m_offset = m_bar ? static_cast<float>(m_bar->GetPosition()) : 0.0f;
    m_moved = 0;
    m_overscrolled = false;
    m_pulledFar = false;
}

void UI_ScrollCtrl::ReadRange()
{
    m_min = m_bar->GetMin();
    m_max = m_bar->GetMax();
}

void UI_ScrollCtrl::Attach(VC_Scrollbar* bar, bool autoShowBar)
{
    if (bar != m_bar) {
        if (m_bar) {
            m_bar->SetMin(m_min);
            m_bar->SetMax(m_max);
        }
        m_overscrolled = false;
        m_pulledFar = false;
        m_dragging = false;
        m_bar = bar;
        m_autoShowBar = autoShowBar;
        Reset();
    } else {
        m_autoShowBar = autoShowBar;
        if (!m_dragging)
            Reset();
    }
    if (!m_bar)
        return;
    ReadRange();
    if (m_dragging && m_overscrolled) {
        const int position = m_bar->GetPosition();
        if (m_bar->GetMax() < position)
            m_bar->SetMax(position);
        if (m_bar->GetMin() > position)
            m_bar->SetMin(position);
    }
}

void UI_ScrollCtrl::OnPointerDown(int x, int y)
{
    if (m_disabled)
        return;
    m_dragging = true;
    m_pointerX = static_cast<float>(x);
    m_pointerY = static_cast<float>(y);
    if (!m_bar)
        return;
    m_previousX = m_pointerX;
    m_previousY = m_pointerY;
    m_offset = static_cast<float>(m_bar->GetPosition());
    m_velocity = 0.0f;
    m_moved = 0;
    if (m_autoShowBar && m_max > m_min)
        m_bar->Show();
    if (!m_overscrolled)
        ReadRange();
}

void UI_ScrollCtrl::OnPointerMove(int x, int y)
{
    if (m_disabled || !m_dragging)
        return;
    m_previousX = m_pointerX;
    m_previousY = m_pointerY;
    m_pointerX = static_cast<float>(x);
    m_pointerY = static_cast<float>(y);
    if (!m_bar)
        return;
    const int delta = static_cast<int>(Along(m_pointerX, m_pointerY) - Along(m_previousX, m_previousY));
    ScrollBy(static_cast<float>(-delta));
    m_moved += std::abs(delta);
}

void UI_ScrollCtrl::OnPointerUp(int x, int y)
{
    if (m_disabled || !m_dragging)
        return;
    m_previousX = m_pointerX;
    m_previousY = m_pointerY;
    m_dragging = false;
    m_pointerX = static_cast<float>(x);
    m_pointerY = static_cast<float>(y);
    if (m_bar) {
        m_bar->SetMin(m_min);
        m_bar->SetMax(m_max);
    }
}

void UI_ScrollCtrl::ScrollBy(float delta)
{
    if (!m_bar)
        return;
    const float min = static_cast<float>(m_min);
    const float max = static_cast<float>(m_max);
    const float overscroll = static_cast<float>(m_overscroll);
    float next = m_offset + delta;
    m_overscrolled = false;
    m_pulledFar = false;
    // Beyond an end the pull weakens the further it goes, up to the overscroll distance.
    if (next > max) {
        if (m_wrap) {
            next = next - max + min;
        } else {
            if (m_dragging && m_overscroll > 0) {
                const float f = 1.0f - (next - max) / overscroll;
                if (f < 0.4f)
                    m_pulledFar = true;
                next = std::max(0.0f, f) * delta + m_offset;
            }
            if (next > max + overscroll) {
                next = max + overscroll;
                m_bar->SetMax(m_max + m_overscroll);
            } else {
                m_bar->SetMax(static_cast<int>(next));
            }
            m_overscrolled = true;
            m_velocity = 0.0f;
        }
    } else {
        m_bar->SetMax(m_max);
    }
    if (next < min) {
        if (m_wrap) {
            next = max - (min - next);
        } else {
            if (m_dragging && m_overscroll > 0) {
                const float f = 1.0f - (min - next) / overscroll;
                if (f < 0.4f)
                    m_pulledFar = true;
                next = std::max(0.0f, f) * delta + m_offset;
            }
            if (next < min - overscroll) {
                next = min - overscroll;
                m_bar->SetMin(m_min - m_overscroll);
            } else {
                m_bar->SetMin(static_cast<int>(next));
            }
            m_overscrolled = true;
            m_velocity = 0.0f;
        }
    } else {
        m_bar->SetMin(m_min);
    }
    m_offset = next;
    m_bar->SetPosition(static_cast<int>(next));
}

void UI_ScrollCtrl::ScrollTo(int target, float speed)
{
    if (!m_bar || m_disabled)
        return;
    ReadRange();
    target = std::clamp(target, m_min, std::max(m_min, m_max));
    m_offset = static_cast<float>(m_bar->GetPosition());
    m_scrollToStart = m_bar->GetPosition();
    m_scrollToTarget = target;
    m_scrollToSpeed = speed;
    if (speed > 0.0f) {
        m_velocity = 0.0f;
        m_dragging = false;
    }
}

void UI_ScrollCtrl::Update(float seconds)
{
    if (!m_bar || m_disabled)
        return;
    const float pointerDelta = Along(m_pointerX, m_pointerY) - Along(m_previousX, m_previousY);
    m_previousX = m_pointerX;
    m_previousY = m_pointerY;
    if (m_scrollToSpeed > 0.0f) {
        const float direction = m_scrollToTarget >= m_scrollToStart ? 1.0f : -1.0f;
        m_offset += direction * m_scrollToSpeed * seconds;
        if (std::fabs(m_offset - static_cast<float>(m_scrollToStart)) >= std::abs(m_scrollToTarget - m_scrollToStart)) {
            m_offset = static_cast<float>(m_scrollToTarget);
            m_velocity = 0.0f;
            m_scrollToSpeed = 0.0f;
        }
        m_bar->SetPosition(static_cast<int>(m_offset));
        return;
    }
    if (m_dragging) {
        if (seconds > 0.0f)
            m_velocity = (pointerDelta / seconds + m_velocity) * 0.5f;
        return;
    }
    const float overscroll = static_cast<float>(m_overscroll);
    // Released beyond an end: springs back, faster the further out.
    if (m_offset > static_cast<float>(m_max)) {
        const float frac = m_overscroll > 0 ? (m_offset - static_cast<float>(m_max)) / overscroll : 0.0f;
        ScrollBy(-(4.0f * overscroll * frac * frac + overscroll) * seconds);
        if (m_offset < static_cast<float>(m_max)) {
            m_offset = static_cast<float>(m_max);
            ScrollBy(0.0f);
        }
        return;
    }
    if (m_offset < static_cast<float>(m_min)) {
        const float frac = m_overscroll > 0 ? (static_cast<float>(m_min) - m_offset) / overscroll : 0.0f;
        ScrollBy((4.0f * overscroll * frac * frac + overscroll) * seconds);
        if (m_offset > static_cast<float>(m_min)) {
            m_offset = static_cast<float>(m_min);
            ScrollBy(0.0f);
        }
        return;
    }
    if (m_velocity != 0.0f) {
        const float slowed = m_velocity - m_velocity * m_friction * seconds;
        m_velocity = m_velocity * slowed <= 1.0f ? 0.0f : slowed;
        ScrollBy(-m_velocity * seconds);
    } else if (m_autoShowBar) {
        m_bar->Hide();
    }
}
