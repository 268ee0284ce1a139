#include "Plinth/ui/VC_Picture.h"

#include "Plinth/ui/LayoutObject.h"

void VC_Picture::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_FrameAnimation::ReadProperties(object, prefix);
    object.Read(prefix + "Glyph", m_glyph);
    object.Read(prefix + "Columns", m_columns);
    object.Read(prefix + "Rows", m_rows);
    if (m_columns < 1)
        m_columns = 1;
    if (m_rows < 1)
        m_rows = 1;
    if (m_startPosition < 0)
        m_startPosition = 0;
    if (m_frameCount < 0)
        m_frameCount = 0;
    if (m_step <= 0)
        m_step = 1;
    const int cells = m_columns * m_rows;
    if (m_startPosition > cells)
        m_startPosition = cells;
    if (static_cast<long long>(m_frameCount - 1) * m_step > cells - m_startPosition)
        m_frameCount = (cells - m_startPosition) / m_step + 1;
}

void VC_Picture::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_FrameAnimation::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Glyph", m_glyph });
    object.AddProperty({ prefix + "Columns", m_columns });
    object.AddProperty({ prefix + "Rows", m_rows });
}

ImageProperty VC_Picture::FrameImage(int frame) const
{
    ImageProperty image = m_glyph;
    if (m_frameCount > 0 && m_columns > 0 && m_rows > 0 && frame >= 0) {
        const float cellWidth = m_glyph.width / static_cast<float>(m_columns);
        const float cellHeight = m_glyph.height / static_cast<float>(m_rows);
        image.u += static_cast<float>(frame % m_columns) * cellWidth;
        image.v += static_cast<float>(frame / m_columns) * cellHeight;
        image.width = cellWidth;
        image.height = cellHeight;
    }
    return image;
}

void VC_Picture::DrawFrame(int frame)
{
    const ImageProperty image = FrameImage(frame);
    m_canvas.MoveTo(0, 0);
    m_canvas.Draw(&image, false);
}
