/*
 * Lays equal cards out in a grid from a template control's place in its panel, and tells which
 * card a point hits and how far the grid scrolls.
 */
#include "screens/marketlists/CardGrid.h"

#include "Plinth/ui/VC_Control.h"

#include <algorithm>

CardGrid CardGrid::Of(const VC_Control* cardTemplate, const VC_Control* panel, int scroll)
{
    if (!cardTemplate || !panel)
        return {};
    return { cardTemplate->GetLeft() - panel->GetLeft(), cardTemplate->GetTop() - panel->GetTop(),
        cardTemplate->GetWidth(), cardTemplate->GetHeight(), scroll };
}

int CardGrid::Hit(int count, int x, int y) const
{
    for (int i = 0; i < count; ++i) {
        const int cardLeft = left + OffsetX(i);
        const int cardTop = top + OffsetY(i);
        if (x > cardLeft && x < cardLeft + width && y > cardTop && y < cardTop + height)
            return i;
    }
    return -1;
}

int CardGrid::ScrollRange(int count, int panelHeight) const
{
    // Rounds up to whole rows: with three columns, 7 cards take 3 rows; at 40 each they scroll by
    // 20 in a panel of 100.
    const int rows = (std::max(count, 0) + kColumns - 1) / kColumns;
    return std::max(0, rows * height - panelHeight);
}
