#include "Plinth/ui/VC_ScrollbarButton.h"

#include "Plinth/ui/VC_Scrollbar.h"

VC_ScrollbarButton::VC_ScrollbarButton(VC_Scrollbar& owner, bool plus)
    : m_owner(owner)
    , m_plus(plus)
{
    SetBounds(0, 0, 16, 15);
}

void VC_ScrollbarButton::Tick()
{
    if (m_owner.IsVertical()) {
        m_left = m_owner.GetLeft();
        m_width = m_owner.GetWidth();
        m_top = m_plus ? m_owner.GetTop() + m_owner.GetHeight() - m_height : m_owner.GetTop();
    } else {
        m_top = m_owner.GetTop();
        m_height = m_owner.GetHeight();
        m_left = m_plus ? m_owner.GetLeft() + m_owner.GetWidth() - m_width : m_owner.GetLeft();
    }
}

void VC_ScrollbarButton::MouseDown(int button, int x, int y)
{
    const int position = m_owner.GetPosition();
    bool stepped = false;
    if (m_plus && position < m_owner.GetMax()) {
        const long long next = static_cast<long long>(position) + m_owner.GetPageSize();
        m_owner.SetPosition(next > m_owner.GetMax() ? m_owner.GetMax() : static_cast<int>(next));
        stepped = true;
    } else if (!m_plus && position > m_owner.GetMin()) {
        const long long next = static_cast<long long>(position) - m_owner.GetPageSize();
        m_owner.SetPosition(next < m_owner.GetMin() ? m_owner.GetMin() : static_cast<int>(next));
        stepped = true;
    }
    if (stepped)
        m_owner.NotifyChange();
    VC_BitButton::MouseDown(button, x, y);
}
