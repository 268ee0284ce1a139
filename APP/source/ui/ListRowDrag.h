#pragma once
// The press, hover and handle drag on one list a dialog draws itself. Rows have a content y, a
// height, a deleted mark and a hover mark; points are relative to the list's panel, `scroll` is the
// list's scroll position.
//
//     Row* row = RowAt(...);                                    // pointer down
//     m_drag.Press(row, row && InsideMoved(handle, panel, 0, row->y - scroll, x, y), x, y, scroll);
//     if (m_drag.Follow(x, y)) return; ... m_drag.Hover(rows, RowAt(...));      // pointer move
//     auto [pressed, dragged] = m_drag.Release();                // pointer up
//     m_drag.PaintRows(rows, scroll, panelHeight, paintRow);     // paint
#include "ui/DropOrder.h"

#include <memory>

template <typename Row>
class ListRowDrag {
public:
    struct Released {
        Row* pressed { nullptr };
        Row* dragged { nullptr };
    };

    Row* Dragged() const { return m_dragged; }
    int PointerY() const { return m_pointerY; }

    // The press on `row` (or none); a press on the row's handle starts dragging it.
    void Press(Row* row, bool onHandle, int x, int y, int scroll)
    {
        m_pressed = row;
        if (!row || !onHandle)
            return;
        m_dragged = row;
        m_grabX = x;
        m_grabY = y + scroll - row->y;
        m_pointerX = x;
        m_pointerY = y;
    }

    // While a row is dragged, the pointer is followed and true returned.
    bool Follow(int x, int y)
    {
        if (!m_dragged)
            return false;
        m_pointerX = x;
        m_pointerY = y;
        return true;
    }

    // Marks the hovered row (or none) among the rows.
    template <typename Rows>
    static void Hover(Rows& rows, const Row* hovered)
    {
        for (auto& row : rows)
            row->hover = std::to_address(row) == hovered;
    }

    // Ends a drag without a drop; a press stays.
    void EndDrag() { m_dragged = nullptr; }

    // Ends the press and the drag, answering the rows they held.
    Released Release()
    {
        Released released { m_pressed, m_dragged };
        m_pressed = nullptr;
        m_dragged = nullptr;
        return released;
    }

    // Paints the live rows within the panel's height at their tops (paint(row, dx, top)); while a
    // row is dragged the others make room for it and it is painted last, under the pointer.
    template <typename Rows, typename Paint>
    void PaintRows(const Rows& rows, int scroll, int height, Paint&& paint) const
    {
        const int dragTop = m_pointerY - m_grabY;
        for (const auto& row : rows) {
            if (row->deleted || std::to_address(row) == m_dragged)
                continue;
            const int top = row->y - scroll;
            if (top + row->height < 0 || top > height)
                continue;
            const int shift = m_dragged ? DragShift(row->y, top, row->height, m_dragged->y, dragTop) : 0;
            paint(*row, 0, top + shift);
        }
        if (m_dragged)
            paint(*m_dragged, m_pointerX - m_grabX, dragTop);
    }

private:
    Row* m_pressed { nullptr };
    Row* m_dragged { nullptr };
    int m_grabX { 0 };
    int m_grabY { 0 };
    int m_pointerX { 0 };
    int m_pointerY { 0 };
};
