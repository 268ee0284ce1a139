#pragma once
// The cells of the AI page's source panel: one per source the current side offers, two to a row
// (even items left, odd items right), each a cell pitch wide and high; the panel scrolls them
// vertically. Hit tests are strict: a point on a cell's edge hits nothing.
#include "screens/ai/AISourceItem.h"

#include <set>
#include <vector>

class AISourceCells {
public:
    // The side's offered sources, ticked where the selection holds their id; the pressed cell is
    // forgotten.
    void Rebuild(int side, const std::set<int>& selection);
    // Places the cells at the pitch; returns the scroll maximum for a panel of that height.
    int Layout(int cellWidth, int cellHeight, int panelHeight);
    // The index of the first cell under the panel point at the scroll value, or -1.
    int HitTest(int x, int y, int scroll) const;
    // A press remembers the cell under it (a press beside every cell keeps the one remembered).
    void Press(int x, int y, int scroll);
    // A release on the remembered cell toggles it; true when it did.
    bool Release(int x, int y, int scroll);
    // The ids of the ticked cells.
    std::set<int> Ticked() const;

    const std::vector<AISourceItem>& Items() const { return m_items; }
    int Pressed() const { return m_pressed; }

private:
    std::vector<AISourceItem> m_items;
    int m_pressed { -1 };
};
