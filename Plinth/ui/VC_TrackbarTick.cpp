/*
 * Converts between the owner's value range and pixels, in both directions. Tick places the thumb
 * from the owner's position unless a drag is on, then clamps its centre to the track; MouseMove
 * turns that centre back into a position during a drag. The value itself lives only in the owner.
 */
#include "Plinth/ui/VC_TrackbarTick.h"

#include "Plinth/ui/VC_Trackbar.h"

VC_TrackbarTick::VC_TrackbarTick(VC_Trackbar& owner)
    : m_owner(owner)
{
    SetBounds(0, 0, 16, 15);
    m_bevelStyle = BevelRaised;
    SetDraggable(true);
}

void VC_TrackbarTick::Tick()
{
    const int min = m_owner.GetMin();
    const int max = m_owner.GetMax();
    const bool vertical = m_owner.IsVertical();
    // An empty range (max <= min) leaves the coordinate along the track alone and avoids dividing
    // by zero.
    if (!IsDragging() && max > min) {
        // Widened before subtracting so that extreme limits cannot overflow. For 0 to 200,
        // position 50 and a 400-pixel track starting at 100, the centre is 100 + 50 * 400 / 200 =
        // 200.
        const long long offset = static_cast<long long>(m_owner.GetPosition()) - min;
        const long long range = static_cast<long long>(max) - min;
        if (vertical)
            m_top = m_owner.GetTop() + static_cast<int>(offset * m_owner.GetHeight() / range) - m_height / 2;
        else
            m_left = m_owner.GetLeft() + static_cast<int>(offset * m_owner.GetWidth() / range) - m_width / 2;
    }
    // Dragged or not, the thumb stays across the track with its centre on it.
    if (vertical) {
        m_left = m_owner.GetLeft() + (m_owner.GetWidth() - m_width) / 2;
        const int centre = m_top + m_height / 2;
        if (centre < m_owner.GetTop())
            m_top = m_owner.GetTop() - m_height / 2;
        else if (centre > m_owner.GetTop() + m_owner.GetHeight())
            m_top = m_owner.GetTop() + m_owner.GetHeight() - m_height / 2;
    } else {
        m_top = m_owner.GetTop() + (m_owner.GetHeight() - m_height) / 2;
        const int centre = m_left + m_width / 2;
        if (centre < m_owner.GetLeft())
            m_left = m_owner.GetLeft() - m_width / 2;
        else if (centre > m_owner.GetLeft() + m_owner.GetWidth())
            m_left = m_owner.GetLeft() + m_owner.GetWidth() - m_width / 2;
    }
    VC_BitPanel::Tick();
}

void VC_TrackbarTick::MouseMove(int x, int y)
{
    const long long range = static_cast<long long>(m_owner.GetMax()) - m_owner.GetMin();
    const bool vertical = m_owner.IsVertical();
    const int length = vertical ? m_owner.GetHeight() : m_owner.GetWidth();
    if (IsDragging() && range > 0 && length > 0) {
        const int centre = vertical ? m_top + m_height / 2 - m_owner.GetTop() : m_left + m_width / 2 - m_owner.GetLeft();
        m_owner.SetPosition(static_cast<int>(centre * range / length + m_owner.GetMin()));
        // Between ticks the centre may lie beyond the track, so the position is clamped before
        // NotifyChange.
        m_owner.ClampPosition();
        m_owner.NotifyChange();
    }
    VC_BitPanel::MouseMove(x, y);
}
