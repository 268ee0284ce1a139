#include "Plinth/ui/VC_BitPanel.h"

#include "Plinth/ui/LayoutObject.h"

void VC_BitPanel::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Panel::ReadProperties(object, prefix);
    object.Read(prefix + "Glyph", m_glyph);
}

void VC_BitPanel::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Panel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Glyph", m_glyph });
}

void VC_BitPanel::DrawBackground()
{
    VC_Panel::DrawBackground();
    m_canvas.MoveTo(0, 0);
    m_canvas.Draw(&m_glyph, false);
}
