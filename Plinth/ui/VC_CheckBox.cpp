/*
 * Flips a checked state on each click and draws a box, its mark and a caption. Tick measures the
 * caption, and HitTest, DrawCaption and GetTotalWidth work from that stored size, so the size of a
 * new caption counts only after the next Tick. Paint lets the panel draw first, then puts the mark
 * and the caption over it. Each override except HitTest also calls its VC_Panel version, so the
 * panel's own behaviour stays in force.
 */
#include "Plinth/ui/VC_CheckBox.h"

#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"

VC_CheckBox::VC_CheckBox()
{
    m_width = 10;
    m_height = 8;
}

void VC_CheckBox::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Panel::ReadProperties(object, prefix);
    object.Read(prefix + "Caption", m_caption);
    object.Read(prefix + "Font", m_font);
    object.Read(prefix + "MarkColor", m_markColor);
    object.Read(prefix + "Checked", m_checked);
    object.Read(prefix + "UseCheckedFont", m_useCheckedFont);
    object.Read(prefix + "CheckedFont", m_checkedFont);
    object.Read(prefix + "CaptionPadding", m_captionPadding);
    object.ReadFileName(prefix + "OnCheckedSound", m_onCheckedSound);
    object.ReadFileName(prefix + "OnUncheckedSound", m_onUncheckedSound);
}

void VC_CheckBox::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Panel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Caption", m_caption });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "MarkColor", m_markColor });
    object.AddProperty({ prefix + "Checked", m_checked });
    object.AddProperty({ prefix + "UseCheckedFont", m_useCheckedFont });
    object.AddProperty({ prefix + "CheckedFont", m_checkedFont });
    object.AddProperty({ prefix + "CaptionPadding", m_captionPadding });
    object.AddProperty({ prefix + "OnUncheckedSound", m_onUncheckedSound, PropertyRecord::TypeFileName });
    object.AddProperty({ prefix + "OnCheckedSound", m_onCheckedSound, PropertyRecord::TypeFileName });
}

void VC_CheckBox::Click()
{
    // The state flips before the sound and the base call, so whatever the base Click runs already
    // gets the new value from IsChecked. SetChecked changes the state without a sound.
    m_checked = !m_checked;
    if (Desktop* desktop = GetDesktop())
        desktop->PlaySound(m_checked ? m_onCheckedSound : m_onUncheckedSound);
    VC_Panel::Click();
}

void VC_CheckBox::Tick()
{
    // Cleared first, so an empty caption counts as zero and GetTotalWidth is then the box plus the
    // padding.
    m_captionWidth = 0;
    m_captionHeight = 0;
    if (!m_caption.empty()) {
        m_canvas.SetTextStyle(m_font);
        m_measuredCaption.Measure(m_canvas, m_caption, m_captionWidth, m_captionHeight);
    }
    VC_Panel::Tick();
}

VC_Control* VC_CheckBox::HitTest(int x, int y)
{
    const bool acrossBox = m_top <= y && y < m_top + m_height;
    // The caption is centred on the box and may be taller: at m_top 100, a box 8 high with a
    // caption 14 high answers for rows 97 to 110.
    const bool acrossCaption = m_top + (m_height - m_captionHeight) / 2 <= y && y < m_top + (m_height + m_captionHeight) / 2;
    if (m_left <= x && x < m_left + GetTotalWidth() && (acrossBox || acrossCaption))
        return this;
    return nullptr;
}

void VC_CheckBox::Paint()
{
    VC_Panel::Paint();
    if (m_checked)
        DrawMark();
    DrawCaption();
}

void VC_CheckBox::DrawMark()
{
    // Corners are fractions of the box, so the mark scales with it; a 10 by 8 box turns (0.3, 0.7)
    // into (3, 5), cut down to whole pixels. Both polygons share the edge from (0.3, 0.7) to (0.3,
    // 1.0), which joins the short and the long stroke.
    const auto at = [this](float fx, float fy) {
        return Point { static_cast<int>(fx * static_cast<float>(m_width)), static_cast<int>(fy * static_cast<float>(m_height)) };
    };
    const Point first[4] = { at(0.0f, 0.5f), at(0.0f, 0.56f), at(0.3f, 1.0f), at(0.3f, 0.7f) };
    const Point second[4] = { at(1.0f, 0.06f), at(1.0f, 0.0f), at(0.3f, 0.7f), at(0.3f, 1.0f) };
    m_canvas.penColor = m_markColor;
    m_canvas.FillPolygon(first, 4);
    m_canvas.FillPolygon(second, 4);
}

void VC_CheckBox::DrawCaption()
{
    if (m_caption.empty())
        return;
    m_font.hAlign = TextStyle::AlignLeft;
    m_font.vAlign = TextStyle::VAlignAuto;
    m_canvas.SetTextStyle(m_checked && m_useCheckedFont ? m_checkedFont : m_font);
    Rect saved;
    m_canvas.GetClipRect(saved);
    // Widened from the box to the caption only when the clip is the one the Desktop set.
    if (saved.right <= m_width + 1 && saved.bottom <= m_height + 1) {
        const Rect captionArea { m_width, (m_height - m_captionHeight) / 2, GetTotalWidth(), GetTotalHeight() };
        m_canvas.SetClipRect(&captionArea);
    }
    m_canvas.MoveTo(m_width + m_captionPadding, (m_height - m_captionHeight) / 2);
    m_canvas.TextOut(m_caption);
    m_canvas.SetClipRect(&saved);
}
