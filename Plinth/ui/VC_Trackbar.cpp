/*
 * Holds an integer position, a thumb child and the page step taken when the track is clicked.
 * Loading and SetPosition store the position unclamped; MouseDown clamps it after its step and
 * then reports through NotifyChange.
 */
#include "Plinth/ui/VC_Trackbar.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_TrackbarTick.h"

VC_Trackbar::VC_Trackbar()
{
    auto thumb = std::make_unique<VC_TrackbarTick>(*this);
    // Taken before the move, which leaves thumb empty.
    m_thumb = thumb.get();
    AddChild(std::move(thumb));
}

VC_Trackbar::~VC_Trackbar() = default;

void VC_Trackbar::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::ReadProperties(object, prefix);
    object.Read(prefix + "Position", m_position);
    object.Read(prefix + "Max", m_max);
    object.Read(prefix + "Min", m_min);
    object.Read(prefix + "PageSize", m_pageSize);
    object.ReadChoice(prefix + "Orientation", m_orientation);
    m_thumb->ReadProperties(object, prefix + "Tick.");
}

void VC_Trackbar::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Position", m_position });
    object.AddProperty({ prefix + "Max", m_max });
    object.AddProperty({ prefix + "Min", m_min });
    object.AddProperty({ prefix + "PageSize", m_pageSize });
    object.AddChoice(prefix + "Orientation", m_orientation, { "VERTICAL", "HORIZONTAL" });
    m_thumb->WriteProperties(object, prefix + "Tick.");
}

// The minimum is applied last, so it wins if min exceeds max.
void VC_Trackbar::ClampPosition()
{
    if (m_position > m_max)
        m_position = m_max;
    if (m_position < m_min)
        m_position = m_min;
}

void VC_Trackbar::MouseDown(int button, int x, int y)
{
    if (button == 0) {
        // Subtracting the track's own offset makes the thumb's edge comparable with x or y. With
        // position 9, page size 5 and max 10, a click after the thumb gives 14, clamped to 10.
        const bool atOrAfter = IsVertical() ? y >= m_thumb->GetTop() - m_top : x >= m_thumb->GetLeft() - m_left;
        m_position += atOrAfter ? m_pageSize : -m_pageSize;
        ClampPosition();
        NotifyChange();
    }
    VC_BitPanel::MouseDown(button, x, y);
}

void VC_Trackbar::NotifyChange()
{
    m_handlers.Call(m_handlers.OnChange, this);
}
