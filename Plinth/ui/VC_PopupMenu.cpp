#include "Plinth/ui/VC_PopupMenu.h"

#include "Plinth/ui/LayoutObject.h"

#include <algorithm>

void VC_PopupMenu::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::ReadProperties(object, prefix);
    object.Read(prefix + "HighlightColor", m_highlightColor);
    object.Read(prefix + "Items", m_items);
    object.Read(prefix + "ItemIndex", m_itemIndex);
    object.Read(prefix + "ItemHeight", m_itemHeight);
    object.Read(prefix + "Font", m_font);
    object.Read(prefix + "AutoSize", m_autoSize);
}

void VC_PopupMenu::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "HighlightColor", m_highlightColor });
    object.AddProperty({ prefix + "Items", m_items });
    object.AddProperty({ prefix + "ItemIndex", m_itemIndex });
    object.AddProperty({ prefix + "ItemHeight", m_itemHeight });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "AutoSize", m_autoSize });
}

int VC_PopupMenu::ItemTop(int index) const
{
    return static_cast<int>((static_cast<float>(index) + 0.5f) * static_cast<float>(m_itemHeight));
}

void VC_PopupMenu::PopupAt(VC_Control& anchor, int dx, int dy)
{
    BringToFront();
    Show();
    // Sized to its items before it is placed.
    Tick();
    const int x = anchor.GetLeft() + dx;
    const int y = anchor.GetTop() + dy;
    m_left = x - static_cast<int>(0.9f * static_cast<float>(m_width));
    m_top = y - static_cast<int>(0.9f * static_cast<float>(m_height));
    if (m_left < 0)
        m_left = x;
    if (m_top < 0)
        m_top = y;
}

bool VC_PopupMenu::GetItemRect(int index, Rect& rect) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return false;
    rect.left = m_left;
    rect.right = m_left + m_width;
    rect.top = m_top + index * m_itemHeight + m_itemHeight / 2;
    rect.bottom = rect.top + m_itemHeight;
    return true;
}

void VC_PopupMenu::Tick()
{
    if (m_autoSize) {
        m_canvas.SetTextStyle(m_font);
        int widest = 0;
        for (const std::string& item : m_items) {
            int width = 0, height = m_itemHeight;
            m_canvas.MeasureText(item, width, height);
            widest = std::max(widest, width);
            m_itemHeight = height;
        }
        const int count = static_cast<int>(m_items.size());
        m_width = count ? widest + m_itemHeight : m_itemHeight;
        m_height = count ? (count + 1) * m_itemHeight : m_itemHeight;
    }
    if (!IsPointerInside())
        m_hoverIndex = -1;
    VC_BitPanel::Tick();
}

void VC_PopupMenu::MouseMove(int x, int y)
{
    m_hoverIndex = m_itemHeight > 0 ? (y - m_itemHeight / 2) / m_itemHeight : -1;
    if (m_hoverIndex >= static_cast<int>(m_items.size()))
        m_hoverIndex = -1;
    VC_BitPanel::MouseMove(x, y);
}

void VC_PopupMenu::Click()
{
    if (m_hoverIndex != m_itemIndex) {
        m_itemIndex = m_hoverIndex;
        NotifyChange();
    }
    Hide();
    VC_BitPanel::Click();
}

void VC_PopupMenu::Leave()
{
    Hide();
    VC_BitPanel::Leave();
}

void VC_PopupMenu::NotifyChange()
{
    m_handlers.Call(m_handlers.OnChange, this);
}

void VC_PopupMenu::Paint()
{
    DrawBackground();
    DrawHighlight();
    DrawItems();
    DrawBevel();
    VC_Control::Paint();
}

void VC_PopupMenu::DrawHighlight()
{
    const int count = static_cast<int>(m_items.size());
    if (count == 0) {
        m_hoverIndex = -1;
        return;
    }
    if (m_hoverIndex >= count)
        m_hoverIndex = count - 1;
    if (m_hoverIndex < 0)
        return;
    m_canvas.penColor = m_highlightColor;
    m_canvas.MoveTo(0, ItemTop(m_hoverIndex));
    m_canvas.FillRect(m_width, m_itemHeight);
}

void VC_PopupMenu::DrawItems()
{
    m_canvas.SetTextStyle(m_font);
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        const int top = ItemTop(i);
        const Rect cell { m_itemHeight / 2, top, m_width + m_itemHeight / 2, top + m_itemHeight };
        m_canvas.MoveTo(cell.left, top);
        DrawItem(i, cell);
    }
}

void VC_PopupMenu::DrawItem(int index, const Rect& cell)
{
    if (m_handlers.userData && m_handlers.OnDrawItem) {
        m_handlers.OnDrawItem(this, index, cell);
        return;
    }
    m_canvas.TextOut(m_items[static_cast<std::size_t>(index)]);
}
