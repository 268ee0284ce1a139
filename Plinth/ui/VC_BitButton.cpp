#include "Plinth/ui/VC_BitButton.h"

#include "Plinth/ui/LayoutObject.h"

void VC_BitButton::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Button::ReadProperties(object, prefix);
    object.Read(prefix + "Glyph", m_glyph);
    object.Read(prefix + "DownGlyph", m_downGlyph);
    object.Read(prefix + "DisableGlyph", m_disableGlyph);
    object.Read(prefix + "EnterGlyph", m_enterGlyph);
}

void VC_BitButton::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Button::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Glyph", m_glyph });
    object.AddProperty({ prefix + "DownGlyph", m_downGlyph });
    object.AddProperty({ prefix + "DisableGlyph", m_disableGlyph });
    object.AddProperty({ prefix + "EnterGlyph", m_enterGlyph });
}

void VC_BitButton::DrawFace()
{
    VC_Button::DrawFace();
    const ImageProperty* state = IsPointerInside() ? (IsEnabled() ? &m_enterGlyph : &m_disableGlyph)
                                                   : (IsEnabled() ? &m_glyph : &m_disableGlyph);
    if (!state->bitmap)
        state = &m_glyph;
    const ImageProperty* image = state;
    if (m_down) {
        if (m_downGlyph.bitmap)
            image = &m_downGlyph;
        if (!m_downGlyph.bitmap && !m_flat)
            m_canvas.MoveTo(1, 1);
        else
            m_canvas.MoveTo(0, 0);
    } else {
        m_canvas.MoveTo(0, 0);
    }
    m_canvas.Draw(image, false);
}
