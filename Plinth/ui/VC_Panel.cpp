#include "Plinth/ui/VC_Panel.h"

#include "Plinth/ui/LayoutObject.h"

void VC_Panel::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::ReadProperties(object, prefix);
    object.Read(prefix + "Color", m_color);
    object.ReadChoice(prefix + "BevelStyle", m_bevelStyle);
}

void VC_Panel::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Control::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Color", m_color });
    object.AddChoice(prefix + "BevelStyle", m_bevelStyle, { "BEVEL_NONE", "BEVEL_RAISED", "BEVEL_LOWERED", "BEVEL_FLAT" });
}

void VC_Panel::Paint()
{
    DrawBackground();
    DrawBevel();
    VC_Control::Paint();
}

void VC_Panel::DrawBackground()
{
    if (m_color.a <= 0.0f)
        return;
    m_canvas.MoveTo(0, 0);
    m_canvas.penColor = m_color;
    m_canvas.FillRect(m_width, m_height);
}

void VC_Panel::DrawBevel()
{
    if (m_color.a <= 0.0f || m_bevelStyle == BevelNone)
        return;
    m_canvas.penColor = m_color;
    switch (m_bevelStyle) {
    case BevelRaised:
        m_canvas.DrawBevel(m_width, m_height, false);
        break;
    case BevelLowered:
        m_canvas.DrawBevel(m_width, m_height, true);
        break;
    case BevelFlat:
        m_canvas.penColor = { 0.0f, 0.0f, 0.0f, m_color.a * 0.8f };
        m_canvas.MoveTo(0, 0);
        m_canvas.FrameRect(m_width, m_height);
        break;
    default:
        break;
    }
}
