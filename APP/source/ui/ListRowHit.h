#pragma once
// The row under a window point of a list that a dialog draws itself on a panel: rows reached
// through pointers (owning or not) with a content y, a height and a deleted mark, the list scrolled
// by `scroll` pixels. The point must lie strictly inside the panel's width and the row's height;
// deleted rows are never hit. Null when no row is there.
#include "Plinth/ui/VC_Control.h"

#include <iterator>
#include <memory>

template <typename Rows>
auto LiveRowAt(const VC_Control* panel, const Rows& rows, int scroll, int x, int y)
    -> decltype(std::to_address(*std::begin(rows)))
{
    if (!panel)
        return nullptr;
    const int left = panel->GetLeft();
    if (x <= left || x >= left + panel->GetWidth())
        return nullptr;
    for (const auto& row : rows) {
        if (row->deleted)
            continue;
        const int top = panel->GetTop() + row->y - scroll;
        if (y > top && y < top + row->height)
            return std::to_address(row);
    }
    return nullptr;
}
