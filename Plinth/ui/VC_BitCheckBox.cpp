#include "Plinth/ui/VC_BitCheckBox.h"

#include "Plinth/ui/LayoutObject.h"

void VC_BitCheckBox::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_CheckBox::ReadProperties(object, prefix);
    object.Read(prefix + "Box", m_box);
    object.Read(prefix + "Mark", m_mark);
    object.Read(prefix + "ApplyColor", m_applyColor);
}

void VC_BitCheckBox::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_CheckBox::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Box", m_box });
    object.AddProperty({ prefix + "Mark", m_mark });
    object.AddProperty({ prefix + "ApplyColor", m_applyColor });
}

void VC_BitCheckBox::Paint()
{
    DrawBox();
    if (m_checked)
        DrawMark();
    DrawCaption();
}

void VC_BitCheckBox::DrawBox()
{
    if (!m_box.bitmap) {
        VC_Panel::Paint();
        return;
    }
    m_canvas.MoveTo(0, 0);
    m_canvas.penColor = m_color;
    m_canvas.Draw(&m_box, m_applyColor);
}

void VC_BitCheckBox::DrawMark()
{
    if (!m_mark.bitmap) {
        VC_CheckBox::DrawMark();
        return;
    }
    m_canvas.MoveTo(0, 0);
    m_canvas.penColor = m_markColor;
    m_canvas.Draw(&m_mark, m_applyColor);
}
