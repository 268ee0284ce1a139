/*
 * Works out the order of rows after a drop, and the shifts and scrolling shown while the drag
 * lasts.
 */
#include "ui/DropOrder.h"

#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_Scrollbar.h"

#include <algorithm>

std::vector<std::size_t> DropOrder(const std::vector<DropRow>& rows, std::size_t dragged, int c)
{
    std::vector<std::size_t> before, after, deleted;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DropRow& row = rows[i];
        if (i == dragged) {
            // Only rows walked after the dragged one meet the adjusted c. With rows of 20 at 0, 20
            // and 40, dropping row 0 at 45 makes c 65, so both others go before it: 1, 2, 0.
            // Unadjusted, row 2 would stay behind it.
            if (row.y + row.height < c)
                c += row.height;
            else if (c < row.y)
                c -= row.height;
            continue;
        }
        if (row.deleted)
            deleted.push_back(i);
        else if (c < row.y + row.height)
            after.push_back(i);
        else
            before.push_back(i);
    }
    std::vector<std::size_t> order = std::move(before);
    // An index past the end adds nothing, so the order stays a permutation.
    if (dragged < rows.size())
        order.push_back(dragged);
    order.insert(order.end(), after.begin(), after.end());
    order.insert(order.end(), deleted.begin(), deleted.end());
    return order;
}

int DragShift(int rowY, int rowTop, int rowHeight, int draggedY, int dragTop)
{
    if (rowY > draggedY && rowTop < dragTop)
        return -rowHeight;
    if (rowY < draggedY && dragTop < rowTop)
        return rowHeight;
    return 0;
}

void AutoScrollWhileDragging(VC_Scrollbar* bar, const VC_Control* panel, int pointerY)
{
    constexpr int kBand = 10;
    if (!bar || !panel)
        return;
    // The clamp keeps the last step inside the bar's range.
    if (pointerY <= kBand)
        bar->SetPosition(std::max(bar->GetPosition() - kBand, bar->GetMin()));
    else if (pointerY >= panel->GetHeight() - kBand)
        bar->SetPosition(std::min(bar->GetPosition() + kBand, bar->GetMax()));
}
