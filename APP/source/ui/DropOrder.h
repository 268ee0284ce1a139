#pragma once
// Where a row dragged by its handle lands in a list the dialogs draw themselves. With c the content
// y of the release, the rows are walked in order: at the dragged row c grows by its height when the
// row lies wholly above c and shrinks by it when c lies above the row; any other live row goes before
// the dragged row when its bottom is not below c, else after it. Deleted rows keep their order at the
// end. The answer is always a permutation of the rows' indexes.
#include <cstddef>
#include <vector>

struct DropRow {
    int y { 0 };
    int height { 0 };
    bool deleted { false };
};

std::vector<std::size_t> DropOrder(const std::vector<DropRow>& rows, std::size_t dragged, int c);

// Reorders the owned rows by the permutation of DropOrder.
template <typename Row>
void ApplyOrder(std::vector<Row>& rows, const std::vector<std::size_t>& order)
{
    std::vector<Row> reordered;
    reordered.reserve(rows.size());
    for (std::size_t index : order)
        reordered.push_back(std::move(rows[index]));
    rows = std::move(reordered);
}

// The drop rows of a list of rows reached through pointers (owning or not) with y, height and
// deleted.
template <typename Rows>
std::vector<DropRow> DropRowsOf(const Rows& rows)
{
    std::vector<DropRow> out;
    for (const auto& row : rows)
        out.push_back({ row->y, row->height, row->deleted });
    return out;
}

// Drops the dragged one of the owned rows at the content y c; false (and nothing moved) when there
// is no such row.
template <typename Row>
bool DropInto(std::vector<Row>& rows, std::size_t dragged, int c)
{
    if (dragged >= rows.size())
        return false;
    ApplyOrder(rows, DropOrder(DropRowsOf(rows), dragged, c));
    return true;
}

// While a row is dragged, the rows it has passed make room for it: a row below the dragged one's
// slot moves up by its height once the dragged row's top (dragTop) is below the row's top, a row
// above the slot moves down once dragTop is above its top.
int DragShift(int rowY, int rowTop, int rowHeight, int draggedY, int dragTop);

class VC_Control;
class VC_Scrollbar;
// The list scrolls by 10 pixels a frame while the dragging pointer (y relative to the panel) is
// within 10 pixels of its top or bottom edge.
void AutoScrollWhileDragging(VC_Scrollbar* bar, const VC_Control* panel, int pointerY);
