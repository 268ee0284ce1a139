#include "VC_Scrollbar.h"

#include "LayoutObject.h"

#include <algorithm>

void VC_Scrollbar::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::ReadProperties(object, prefix);
    object.Read(prefix + "Position", m_position);
    object.Read(prefix + "Max", m_max);
    object.Read(prefix + "Min", m_min);
    object.Read(prefix + "PageSize", m_pageSize);
    object.Read(prefix + "AutoDragSize", m_autoDragSize);
    object.ReadChoice(prefix + "Orientation", m_orientation);
    object.ReadFileName(prefix + "DraggedSoundName", m_draggedSoundName);
}

void VC_Scrollbar::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Position", m_position });
    object.AddProperty({ prefix + "Max", m_max });
    object.AddProperty({ prefix + "Min", m_min });
    object.AddProperty({ prefix + "PageSize", m_pageSize });
    object.AddProperty({ prefix + "AutoDragSize", m_autoDragSize });
    object.AddProperty({ prefix + "DraggedSoundName", m_draggedSoundName, PropertyRecord::TypeFileName });
    object.AddChoice(prefix + "Orientation", m_orientation, { "VERTICAL", "HORIZONTAL" });
}

void VC_Scrollbar::Tick()
{
    m_position = std::clamp(m_position, m_min, std::max(m_min, m_max));
    VC_BitPanel::Tick();
}
