#include "Plinth/ui/VC_Memo.h"

#include "Plinth/base/Rect.h"
#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutObject.h"

VC_Memo::VC_Memo()
{
    AttachScrollBars(*this, *this, 2, m_vScrollBar, m_hScrollBar);
}

VC_Memo::~VC_Memo() = default;

void VC_Memo::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::ReadProperties(object, prefix);
    object.Read(prefix + "Lines", m_lines.Lines());
    object.Read(prefix + "Font", m_font);
    object.Read(prefix + "LineHeight", m_lineHeight);
    object.Read(prefix + "AutoLineHeight", m_autoLineHeight);
    object.Read(prefix + "AutoScroll", m_autoScroll);
    object.ReadChoice(prefix + "ScrollType", m_scrollType);
    m_vScrollBar->ReadProperties(object, prefix + "VScrollBar.");
    m_hScrollBar->ReadProperties(object, prefix + "HScrollBar.");
    m_lastWidth = m_width;
    Tick();
    WrapAll();
}

void VC_Memo::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Lines", m_lines.Lines() });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "LineHeight", m_lineHeight });
    object.AddProperty({ prefix + "AutoLineHeight", m_autoLineHeight });
    object.AddProperty({ prefix + "AutoScroll", m_autoScroll });
    object.AddChoice(prefix + "ScrollType", m_scrollType, { "SCROLL_NONE", "SCROLL_VERTICAL", "SCROLL_HORIZONTAL", "SCROLL_BOTH" });
    m_vScrollBar->WriteProperties(object, prefix + "VScrollBar.");
    m_hScrollBar->WriteProperties(object, prefix + "HScrollBar.");
}

int VC_Memo::WrapAll()
{
    for (int i = 0; i < m_lines.Count();)
        i += WrapLine(i) + 1;
    return m_lines.Count();
}

int VC_Memo::WrapLine(int i)
{
    if (i < 0 || i >= m_lines.Count())
        return 0;
    m_canvas.SetTextStyle(m_font);
    return m_lines.WrapLine(*this, i);
}

int VC_Memo::FirstVisibleLine() const
{
    return m_lineHeight > 0 ? m_vScrollBar->GetPosition() / m_lineHeight : 0;
}

void VC_Memo::MeasureLineHeight()
{
    m_canvas.SetTextStyle(m_font);
    int width = -1, height = -1;
    m_canvas.MeasureCharSize(width, height);
    if (height < 0)
        return;
    m_charWidth = width;
    m_lineHeight = static_cast<int>(static_cast<float>(height) * 1.2f + 0.5f);
}

void VC_Memo::Tick()
{
    VC_BitPanel::Tick();
    if (m_autoLineHeight)
        MeasureLineHeight();
    if (m_width != m_lastWidth) {
        // A new width re-flows every paragraph from its unwrapped text.
        m_lastWidth = m_width;
        std::string text;
        m_lines.Join(text, false);
        m_lines.Split(text, false);
        WrapAll();
    }
}

void VC_Memo::UpdateScrollRange(AttachedScrollBar& bar)
{
    if (&bar == m_vScrollBar) {
        const long long content = static_cast<long long>(m_lines.Count()) * m_lineHeight;
        bar.SetMax(content > m_height ? static_cast<int>(content - m_height) : 0);
        return;
    }
    // The text follows the bar as it stood before this tick.
    m_hScrollOffset = (bar.GetMin() - bar.GetPosition()) * m_charWidth;
    bar.SetMin(0);
    bar.SetMax(0);
    int widest = 0;
    m_canvas.SetTextStyle(m_font);
    for (const std::string& line : m_lines.Lines()) {
        int width = 0, height = 0;
        m_canvas.MeasureText(line, width, height);
        if (width > widest)
            widest = width;
    }
    const int step = m_charWidth > 0 ? m_charWidth : 1;
    if (widest > bar.GetWidth())
        bar.SetMax((widest - bar.GetWidth()) / step + 1);
}

void VC_Memo::Paint()
{
    DrawBackground();
    DrawLines();
    DrawBevel();
    VC_Control::Paint();
}

void VC_Memo::DrawLines()
{
    m_canvas.SetTextStyle(m_font);
    const int position = m_vScrollBar->GetPosition();
    for (int i = 0; i < m_lines.Count(); ++i) {
        const int x = m_hScrollOffset + 1;
        const int y = i * m_lineHeight - position + 1;
        const Rect rect { x, y, m_width + x, y + m_lineHeight };
        if (y <= m_height && y + m_lineHeight >= 0) {
            m_canvas.MoveTo(x, y + LineAnchorY());
            DrawLine(i, rect);
        }
    }
}

int VC_Memo::LineAnchorY() const
{
    return m_font.AnchorY(m_lineHeight);
}

void VC_Memo::DrawLine(int i, const Rect& rect)
{
    if (m_handlers.userData && m_handlers.OnDrawItem) {
        m_handlers.OnDrawItem(this, i, rect);
        return;
    }
    std::string line = m_lines.Lines()[static_cast<std::size_t>(i)];
    // The paragraph's line feed is not a glyph.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    m_canvas.TextOut(line);
}

void VC_Memo::MouseWheel(int delta)
{
    m_vScrollBar->SetPosition(m_vScrollBar->GetPosition() + delta);
}
