#pragma once
// The pointer on one list a dialog draws itself on a panel: the scroll control follows the pointer,
// a press on a row's handle drags the row, and a release either drops the dragged row inside the
// panel or clicks the row it was pressed on when the list did not scroll in between. Points are
// relative to the panel, as the panel's handlers get them; the rows are those of ListRowDrag.
//
//     m_groups.Bind(m_groupListPanel, m_groupMovePanel, m_scrollBar);
//     down: m_groups.Down(GetScrollCtrl(), m_rows, x, y);
//     move: m_groups.Move(GetScrollCtrl(), m_rows, x, y);
//     up:   m_groups.Up(GetScrollCtrl(), m_rows, x, y, drop(index, contentY), click(row));
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "ui/DropOrder.h"
#include "ui/GameContext.h"
#include "ui/ListPanelHandlers.h"
#include "ui/ListRowDrag.h"
#include "ui/ListRowHit.h"

#include <algorithm>
#include <cstddef>
#include <memory>

template <typename Row>
class ListRowPointer {
public:
    // The list's panel, its rows' drag handle template and its scroll bar; any may be null.
    void Bind(VC_Control* panel, VC_Control* handle, VC_Scrollbar* bar)
    {
        m_panel = panel;
        m_handle = handle;
        m_bar = bar;
    }

    ListRowDrag<Row>& Drag() { return m_drag; }
    int Scroll() const { return m_bar ? m_bar->GetPosition() : 0; }

    // The live row at a window point, or null.
    template <typename Rows>
    Row* RowAt(const Rows& rows, int x, int y) const
    {
        return LiveRowAt(m_panel, rows, Scroll(), x, y);
    }

    template <typename Rows>
    void Down(UI_ScrollCtrl& scroll, const Rows& rows, int x, int y)
    {
        scroll.OnPointerDown(x, y);
        Row* row = PanelRowAt(rows, x, y);
        m_drag.Press(row, row && InsideMoved(m_handle, m_panel, 0, row->y - Scroll(), x, y), x, y, Scroll());
    }

    template <typename Rows>
    void Move(UI_ScrollCtrl& scroll, Rows& rows, int x, int y)
    {
        if (m_drag.Follow(x, y))
            return;
        if (scroll.IsDragging())
            scroll.OnPointerMove(x, y);
        m_drag.Hover(rows, PanelRowAt(rows, x, y));
    }

    // drop(index of the dragged row, content y of the release); click(pressed row).
    template <typename Rows, typename Drop, typename Click>
    void Up(UI_ScrollCtrl& scroll, const Rows& rows, int x, int y, Drop&& drop, Click&& click)
    {
        scroll.OnPointerUp(x, y);
        const auto [pressed, dragged] = m_drag.Release();
        if (dragged) {
            if (x < 0 || y < 0 || x > m_panel->GetWidth() || y > m_panel->GetHeight())
                return;
            const auto at = std::find_if(std::begin(rows), std::end(rows),
                [dragged = dragged](const auto& row) { return std::to_address(row) == dragged; });
            drop(static_cast<std::size_t>(at - std::begin(rows)), y + Scroll());
            return;
        }
        if (scroll.GetMoved() > DragThresholdY || !pressed)
            return;
        if (PanelRowAt(rows, x, y) != pressed)
            return;
        click(pressed);
    }

    // While a row is dragged near an edge the list scrolls; false while none is dragged.
    bool AutoScroll()
    {
        if (!m_drag.Dragged())
            return false;
        AutoScrollWhileDragging(m_bar, m_panel, m_drag.PointerY());
        return true;
    }

    // Paints the rows within the panel (paint(row, dx, top)); see ListRowDrag::PaintRows.
    template <typename Rows, typename PaintRow>
    void Paint(const Rows& rows, PaintRow&& paint) const
    {
        if (m_panel)
            m_drag.PaintRows(rows, Scroll(), m_panel->GetHeight(), paint);
    }

private:
    template <typename Rows>
    Row* PanelRowAt(const Rows& rows, int x, int y) const
    {
        return RowAt(rows, m_panel->GetLeft() + x, m_panel->GetTop() + y);
    }

    VC_Control* m_panel { nullptr };
    VC_Control* m_handle { nullptr };
    VC_Scrollbar* m_bar { nullptr };
    ListRowDrag<Row> m_drag;
};
