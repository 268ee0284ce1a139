#pragma once
// A vertical list of text items that highlights the item under the pointer and, on a click,
// selects it and hides itself; it also hides when the pointer leaves it or it loses the focus. By
// default it sizes itself to its items, with half an item of margin above the first.

#include "Plinth/ui/VC_BitPanel.h"

#include <vector>

class VC_PopupMenu : public VC_BitPanel {
public:
    // Brings the menu to the front and shows it up and to the left of the point (dx, dy) of the
    // anchor, unless that would put it off the top or left edge.
    void PopupAt(VC_Control& anchor, int dx, int dy);
    // The absolute rectangle of an item; false for one outside the items.
    bool GetItemRect(int index, Rect& rect) const;

    virtual void NotifyChange();
    virtual void DrawItem(int index, const Rect& cell);
    virtual void DrawHighlight();
    virtual void DrawItems();

    const std::vector<std::string>& GetItems() const { return m_items; }
    void SetItems(std::vector<std::string> items) { m_items = std::move(items); }
    int GetItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index) { m_itemIndex = index; }
    int GetHoverIndex() const { return m_hoverIndex; }
    int GetItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height) { m_itemHeight = height; }
    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on) { m_autoSize = on; }
    void SetHighlightColor(const ColorF& colour) { m_highlightColor = colour; }

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void Paint() override;
    void MouseMove(int x, int y) override;
    void Leave() override;
    void Click() override;

private:
    // Top of an item, control-local: half an item of margin above the first.
    int ItemTop(int index) const;

    ColorF m_highlightColor { 0.0f, 0.0f, 0.8f, 0.5f };
    std::vector<std::string> m_items;
    int m_itemIndex { -1 };
    int m_itemHeight { 10 };
    TextStyle m_font;
    bool m_autoSize { true };
    int m_hoverIndex { -1 };
};
