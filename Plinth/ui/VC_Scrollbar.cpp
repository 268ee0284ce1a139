#include "Plinth/ui/VC_Scrollbar.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"

VC_Scrollbar::VC_Scrollbar()
{
    auto minus = std::make_unique<VC_ScrollbarButton>(*this, false);
    auto plus = std::make_unique<VC_ScrollbarButton>(*this, true);
    auto dragBar = std::make_unique<VC_ScrollbarDragBar>(*this);
    m_minusButton = minus.get();
    m_plusButton = plus.get();
    m_dragBar = dragBar.get();
    // The drag bar comes last so that it paints over the track and is hit first.
    AddChild(std::move(minus));
    AddChild(std::move(plus));
    AddChild(std::move(dragBar));
}

VC_Scrollbar::~VC_Scrollbar() = default;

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
    m_minusButton->ReadProperties(object, prefix + "MinusButton.");
    m_plusButton->ReadProperties(object, prefix + "PlusButton.");
    m_dragBar->ReadProperties(object, prefix + "DragBar.");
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
    m_minusButton->WriteProperties(object, prefix + "MinusButton.");
    m_plusButton->WriteProperties(object, prefix + "PlusButton.");
    m_dragBar->WriteProperties(object, prefix + "DragBar.");
}

void VC_Scrollbar::ClampPosition()
{
    if (m_position > m_max)
        m_position = m_max;
    if (m_position < m_min)
        m_position = m_min;
}

void VC_Scrollbar::Tick()
{
    const int minusWidth = m_minusButton->GetWidth();
    const int minusHeight = m_minusButton->GetHeight();
    if (IsVertical()) {
        m_trackX = m_left;
        m_trackY = m_top + minusHeight;
        m_trackWidth = m_width;
        m_trackHeight = m_height - m_plusButton->GetHeight() - minusHeight;
    } else {
        m_trackX = m_left + minusWidth;
        m_trackY = m_top;
        m_trackWidth = m_width - m_plusButton->GetWidth() - minusWidth;
        m_trackHeight = m_height;
    }
    // An empty or inverted range gives no length to divide the track by: the bar keeps its size.
    const long long steps = static_cast<long long>(m_max) - m_min + 1;
    if (m_autoDragSize && steps > 0) {
        if (IsVertical()) {
            const int length = static_cast<int>(m_trackHeight / steps);
            m_dragBar->SetHeight(length < m_dragBar->MinHeight() ? m_dragBar->MinHeight() : length);
        } else {
            const int length = static_cast<int>(m_trackWidth / steps);
            m_dragBar->SetWidth(length < m_dragBar->MinWidth() ? m_dragBar->MinWidth() : length);
        }
    }
    ClampPosition();
    VC_BitPanel::Tick();
}

void VC_Scrollbar::MouseDown(int button, int x, int y)
{
    if (button == 0) {
        const bool before = IsVertical() ? y < m_dragBar->GetTop() - m_top : x < m_dragBar->GetLeft() - m_left;
        m_position += before ? -m_pageSize : m_pageSize;
        ClampPosition();
        NotifyChange();
    }
    VC_BitPanel::MouseDown(button, x, y);
}

void VC_Scrollbar::NotifyChange()
{
    m_handlers.Call(m_handlers.OnChange, this);
}
