#include "Plinth/ui/AttachedScrollBar.h"

#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedScrollHost.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"

#include <memory>

AttachedScrollBar::AttachedScrollBar(VC_Control& host, AttachedScrollHost& scrollHost, int orientation, std::vector<std::string> alignNames)
    : m_host(host)
    , m_scrollHost(scrollHost)
    , m_alignNames(std::move(alignNames))
{
    SetOrientation(orientation);
    SetBounds(host.GetLeft(), host.GetTop(), 16, 16);
}

void AttachedScrollBar::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Scrollbar::ReadProperties(object, prefix);
    object.ReadChoice(prefix + "ParentAlign", m_parentAlign);
}

void AttachedScrollBar::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    object.AddChoice(prefix + "ParentAlign", m_parentAlign, m_alignNames);
    VC_Scrollbar::WriteProperties(object, prefix);
}

void AttachedScrollBar::Tick()
{
    // Placed first, so that a range measured against the bar's length sees its current one.
    Align();
    m_scrollHost.UpdateScrollRange(*this);
    ClampPosition();
    m_scrollHost.ScrollPositionClamped(*this);
    const int type = m_scrollHost.GetScrollType();
    const bool asked = IsVertical() ? type == AttachedScrollHost::ScrollVertical || type == AttachedScrollHost::ScrollBoth
                                    : type == AttachedScrollHost::ScrollHorizontal || type == AttachedScrollHost::ScrollBoth;
    const bool visible = (m_scrollHost.GetAutoScroll() && GetMax() > GetMin()) || asked;
    if (visible != IsVisible()) {
        if (visible)
            Show();
        else
            Hide();
    }
    VC_Scrollbar::Tick();
}

void AttachedScrollBar::Align()
{
    if (m_parentAlign == AlignNone)
        return;
    if (IsVertical()) {
        if (m_parentAlign == AlignNear)
            m_left = m_host.GetLeft() + m_host.GetWidth();
        else if (m_parentAlign == AlignFar)
            m_left = m_host.GetLeft() - m_width;
        m_top = m_host.GetTop();
        m_height = m_host.GetHeight();
    } else {
        if (m_parentAlign == AlignNear)
            m_top = m_host.GetTop() + m_host.GetHeight();
        else if (m_parentAlign == AlignFar)
            m_top = m_host.GetTop() - m_height;
        m_left = m_host.GetLeft();
        m_width = m_host.GetWidth();
    }
}

void AttachScrollBars(VC_Control& host, AttachedScrollHost& scrollHost, int pageSize,
    AttachedVScrollBar*& vertical, AttachedHScrollBar*& horizontal)
{
    auto verticalBar = std::make_unique<AttachedVScrollBar>(host, scrollHost);
    auto horizontalBar = std::make_unique<AttachedHScrollBar>(host, scrollHost);
    verticalBar->SetPageSize(pageSize);
    horizontalBar->SetPageSize(pageSize);
    vertical = verticalBar.get();
    horizontal = horizontalBar.get();
    host.AddChild(std::move(verticalBar));
    host.AddChild(std::move(horizontalBar));
}
