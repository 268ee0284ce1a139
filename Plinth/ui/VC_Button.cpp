#include "Plinth/ui/VC_Button.h"

#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"

VC_Button::VC_Button()
{
    m_font.hAlign = TextStyle::AlignCentre;
    m_downFont.hAlign = TextStyle::AlignCentre;
    m_autoSize = false;
}

void VC_Button::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Label::ReadProperties(object, prefix);
    object.Read(prefix + "Color", m_color);
    object.ReadChoice(prefix + "BevelStyle", m_bevelStyle);
    object.Read(prefix + "Flat", m_flat);
    object.Read(prefix + "Selectable", m_selectable);
    object.Read(prefix + "Down", m_down);
    object.Read(prefix + "UseDownFont", m_useDownFont);
    object.Read(prefix + "DownFont", m_downFont);
    object.Read(prefix + "SoundName", m_soundName);
    object.ReadFileName(prefix + "OnSoundName", m_onSoundName);
    object.ReadFileName(prefix + "DownSoundName", m_downSoundName);
    object.ReadFileName(prefix + "UpSoundName", m_upSoundName);
    if (m_fitCaptionPadding < 0) {
        m_fitCaptionPadding = 0;
        m_font.hAlign = TextStyle::AlignCentre;
        m_downFont.hAlign = TextStyle::AlignCentre;
    }
}

void VC_Button::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Label::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Color", m_color });
    object.AddProperty({ prefix + "Flat", m_flat });
    object.AddProperty({ prefix + "Selectable", m_selectable });
    object.AddProperty({ prefix + "Down", m_down });
    object.AddProperty({ prefix + "UseDownFont", m_useDownFont });
    object.AddProperty({ prefix + "DownFont", m_downFont });
    object.AddProperty({ prefix + "SoundName", m_soundName });
    object.AddProperty({ prefix + "OnSoundName", m_onSoundName, PropertyRecord::TypeFileName });
    object.AddProperty({ prefix + "DownSoundName", m_downSoundName, PropertyRecord::TypeFileName });
    object.AddProperty({ prefix + "UpSoundName", m_upSoundName, PropertyRecord::TypeFileName });
    object.AddChoice(prefix + "BevelStyle", m_bevelStyle, { "BEVEL_NONE", "BEVEL_RAISED", "BEVEL_FLAT" });
}

void VC_Button::PlaySound(const std::string& name) const
{
    if (Desktop* desktop = GetDesktop())
        desktop->PlaySound(name);
}

void VC_Button::MouseDown(int button, int x, int y)
{
    if (button == 0 && !m_selectable)
        m_down = true;
    PlaySound(m_downSoundName);
    VC_Label::MouseDown(button, x, y);
}

void VC_Button::MouseUp(int button, int x, int y, bool cancelled)
{
    if (cancelled) {
        if (!m_selectable)
            m_down = false;
    } else {
        if (button == 0)
            m_down = m_selectable ? !m_down : false;
        PlaySound(m_upSoundName);
    }
    VC_Label::MouseUp(button, x, y, cancelled);
}

void VC_Button::MouseEnter()
{
    PlaySound(m_onSoundName);
    VC_Label::MouseEnter();
}

void VC_Button::Leave()
{
    if (!m_selectable)
        m_down = false;
    VC_Label::Leave();
}

void VC_Button::Click()
{
    PlaySound(m_soundName);
    VC_Label::Click();
}

void VC_Button::OnDetached()
{
    if (!m_selectable)
        m_down = false;
}

void VC_Button::Paint()
{
    DrawFace();
    DrawFrame();
    VC_Label::Paint();
}

void VC_Button::DrawFace()
{
    m_canvas.MoveTo(0, 0);
    m_canvas.penColor = m_color;
    m_canvas.FillRect(m_width, m_height);
}

void VC_Button::DrawFrame()
{
    if (m_flat || m_color.a <= 0.0f)
        return;
    if (m_bevelStyle == BevelRaised) {
        m_canvas.penColor = m_color;
        m_canvas.DrawBevel(m_width, m_height, m_down);
    } else if (m_bevelStyle == BevelFlat) {
        m_canvas.penColor = { 0.0f, 0.0f, 0.0f, m_color.a * 0.9f };
        m_canvas.MoveTo(0, 0);
        m_canvas.FrameRect(m_width, m_height);
    }
}

void VC_Button::DrawCaption()
{
    const float alpha = m_canvas.alpha;
    const TextStyle font = m_font;
    if (!IsEnabled())
        m_canvas.alpha *= 0.5f;
    if (m_down && m_useDownFont)
        m_font = m_downFont;
    if (m_down && !m_flat) {
        ++m_left;
        ++m_top;
        VC_Label::DrawCaption();
        --m_left;
        --m_top;
    } else {
        VC_Label::DrawCaption();
    }
    m_font = font;
    m_canvas.alpha = alpha;
}
