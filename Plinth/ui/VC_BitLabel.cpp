#include "Plinth/ui/VC_BitLabel.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/ui/LayoutObject.h"

void VC_BitLabel::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Label::ReadProperties(object, prefix);
    object.Read(prefix + "IndexText", m_indexText);
    object.Read(prefix + "Glyph", m_glyph);
    object.ReadChoice(prefix + "Align", m_align);
    object.ReadChoice(prefix + "Orientation", m_orientation);
    object.Read(prefix + "IndexTextPadding", m_indexTextPadding);
}

void VC_BitLabel::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_Label::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "IndexText", m_indexText });
    object.AddProperty({ prefix + "Glyph", m_glyph });
    object.AddChoice(prefix + "Align", m_align, { "DA_LEFT/DA_TOP", "DA_RIGHT/DA_BOTTOM", "DA_CENTER" });
    object.AddChoice(prefix + "Orientation", m_orientation, { "HORIZONTAL", "VERTICAL" });
    object.AddProperty({ prefix + "IndexTextPadding", m_indexTextPadding });
}

void VC_BitLabel::Tick()
{
    if (m_glyph.bitmap) {
        m_captionAutoWrap = false;
        m_captionAutoScale = false;
    }
    VC_Label::Tick();
}

void VC_BitLabel::AutoSizeToCaption()
{
    Bitmap* bitmap = m_glyph.bitmap;
    if (!bitmap) {
        VC_Label::AutoSizeToCaption();
        return;
    }
    if (!m_autoSize || m_caption.empty() || m_indexText.empty())
        return;
    bitmap->GetTexture();
    const float L = static_cast<float>(m_caption.size());
    const float N = static_cast<float>(m_indexText.size());
    const float cellWidth = static_cast<float>(bitmap->GetWidth()) * m_glyph.width;
    const float cellHeight = static_cast<float>(bitmap->GetHeight()) * m_glyph.height;
    if (m_orientation == Horizontal) {
        m_width = static_cast<int>(cellWidth * L / N);
        m_height = static_cast<int>(cellHeight);
    } else {
        m_width = static_cast<int>(cellWidth);
        m_height = static_cast<int>(cellHeight * L / N);
    }
}

void VC_BitLabel::DrawCaption()
{
    Bitmap* bitmap = m_glyph.bitmap;
    if (!bitmap) {
        VC_Label::DrawCaption();
        return;
    }
    const int L = static_cast<int>(m_caption.size());
    const int N = static_cast<int>(m_indexText.size());
    if (L == 0 || N == 0)
        return;
    const bool stretch = m_glyph.stretch;
    const float Q = m_indexTextPadding;
    const bool horizontal = m_orientation == Horizontal;
    // Along the strip: the cell's share of the source, its size on screen and the step.
    const float c = (horizontal ? m_glyph.width : m_glyph.height) / static_cast<float>(N);
    const float length = static_cast<float>(horizontal ? m_width : m_height);
    const float breadth = static_cast<float>(horizontal ? m_height : m_width);
    const float pictureLength = static_cast<float>(horizontal ? bitmap->GetWidth() : bitmap->GetHeight());
    const float pictureBreadth = static_cast<float>(horizontal ? bitmap->GetHeight() : bitmap->GetWidth());
    // Across the strip the cells fill the label; unstretched, they keep the picture's proportions,
    // so a label laid out larger or smaller than the picture (a window of another size than the
    // design) scales its cells and their overlap with it.
    const float pictureAcross = pictureBreadth * (horizontal ? m_glyph.height : m_glyph.width);
    const float scale = pictureAcross > 0.0f ? breadth / pictureAcross : 1.0f;
    float cell, step, total;
    if (stretch) {
        cell = step = length / static_cast<float>(L);
        total = static_cast<float>(L) * cell;
    } else {
        cell = pictureLength * c * scale;
        step = cell - Q * scale;
        total = static_cast<float>(L) * cell - static_cast<float>(L - 1) * Q * scale;
    }
    float along = 0.0f;
    if (m_align == AlignEnd)
        along = length - total;
    else if (m_align == AlignCentre)
        along = (length - total) * 0.5f;
    for (unsigned char ch : m_caption) {
        const std::size_t j = m_indexText.find(static_cast<char>(ch));
        if (j != std::string::npos) {
            ImageProperty cellImage = m_glyph;
            if (horizontal) {
                cellImage.u = m_glyph.u + static_cast<float>(j) * c;
                cellImage.width = c;
                m_canvas.MoveTo(static_cast<int>(along + 0.5f), 0);
                cellImage.stretch = true;
                m_canvas.StretchDraw(static_cast<int>(cell), m_height, &cellImage, false);
            } else {
                cellImage.v = m_glyph.v + static_cast<float>(j) * c;
                cellImage.height = c;
                m_canvas.MoveTo(0, static_cast<int>(along + 0.5f));
                cellImage.stretch = true;
                m_canvas.StretchDraw(m_width, static_cast<int>(cell), &cellImage, false);
            }
        }
        along += step;
    }
}
