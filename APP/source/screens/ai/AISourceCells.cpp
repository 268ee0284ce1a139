/*
 * Keeps the check cells of the source panel as a draft selection. Rebuild makes the cells from the
 * side's texts, Layout gives them their places, and Press followed by Release on the same cell
 * flips its tick. Layout has to follow each Rebuild: until then the cells have no size and no
 * point hits them.
 */
#include "screens/ai/AISourceCells.h"

#include "screens/ai/AISignalSources.h"
#include "shell/StringPreset.h"

#include <algorithm>

void AISourceCells::Rebuild(int side, const std::set<int>& selection)
{
    m_items.clear();
    // The pressed cell is an index into the old items and would point at another source after the
    // rebuild.
    m_pressed = -1;
    const int first = aisources::FirstTextId(side);
    const int count = aisources::OfferedCount(side);
    for (int i = 0; i < count; ++i) {
        AISourceItem item;
        item.textId = first + i;
        item.caption = GetString(item.textId);
        item.ticked = selection.count(item.textId) > 0;
        m_items.push_back(std::move(item));
    }
}

// Nine cells 20 high take five rows, 100 in all, so a panel 60 high scrolls by up to 40. The row
// moves down only after an odd item, which closes it.
int AISourceCells::Layout(int cellWidth, int cellHeight, int panelHeight)
{
    int rowTop = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        AISourceItem& item = m_items[i];
        const bool odd = i % 2 == 1;
        item.x = odd ? cellWidth : 0;
        item.width = cellWidth;
        item.y = rowTop;
        item.height = cellHeight;
        if (odd)
            rowTop += cellHeight;
    }
    const int rows = static_cast<int>((m_items.size() + 1) / 2);
    return std::max(0, cellHeight * rows - panelHeight);
}

int AISourceCells::HitTest(int x, int y, int scroll) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const AISourceItem& item = m_items[i];
        const int top = item.y - scroll;
        // A cell at x 0 with width 50 is hit from 1 to 49.
        if (item.x < x && x < item.x + item.width && top < y && y < top + item.height)
            return static_cast<int>(i);
    }
    return -1;
}

void AISourceCells::Press(int x, int y, int scroll)
{
    const int hit = HitTest(x, y, scroll);
    if (hit >= 0)
        m_pressed = hit;
}

bool AISourceCells::Release(int x, int y, int scroll)
{
    const int hit = HitTest(x, y, scroll);
    if (hit < 0 || hit != m_pressed)
        return false;
    m_items[static_cast<std::size_t>(hit)].ticked = !m_items[static_cast<std::size_t>(hit)].ticked;
    return true;
}

std::set<int> AISourceCells::Ticked() const
{
    std::set<int> ids;
    for (const AISourceItem& item : m_items) {
        if (item.ticked)
            ids.insert(item.textId);
    }
    return ids;
}
