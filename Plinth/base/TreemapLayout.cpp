/*
 * Turns a list of weights into rectangles that tile an area. Layout filters and optionally scales
 * the weights, resets the free area to the whole area, and hands over to Squarify, which picks the
 * rows. Worst and LayoutRow both measure the free area as it stands, and LayoutRow shrinks it, so
 * a row must be judged and placed before the next one begins.
 */
#include "Plinth/base/TreemapLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::vector<TreemapRect> TreemapLayout::Layout(double x0, double y0, double x1, double y1,
                                               const std::vector<TreemapItem>& items, bool scale)
{
    // Items that cannot take a share of the area would stall the row search.
    m_items.clear();
    for (const TreemapItem& item : items) {
        if (item.weight > 0 && std::isfinite(item.weight))
            m_items.push_back(item);
    }
    if (scale) {
        double sum = 0;
        for (const TreemapItem& item : m_items)
            sum += item.weight;
        // A 6 by 4 area with weights summing to 12 gives a factor of 2. The sum is zero when no
        // item was kept.
        const double factor = sum > 0 ? (x1 - x0) * (y1 - y0) / sum : 0;
        for (TreemapItem& item : m_items)
            item.weight *= factor;
    }

    m_x0 = m_freeX0 = x0;
    m_y0 = m_freeY0 = y0;
    m_x1 = m_freeX1 = x1;
    m_y1 = m_freeY1 = y1;
    m_rects.clear();
    Squarify(m_items);
    return m_rects;
}

double TreemapLayout::Worst(const std::vector<TreemapItem>& row) const
{
    if (row.empty())
        return std::numeric_limits<double>::max();
    const double side = std::min(m_freeX1 - m_freeX0, m_freeY1 - m_freeY0);
    double sum = 0;
    for (const TreemapItem& item : row)
        sum += item.weight;
    const double side2 = side * side;
    const double sum2 = sum * sum;
    double worst = 0;
    // The row is sum / side thick and an item is weight * side / sum long, so these are that ratio
    // and its inverse. With side 4, weights 6 and 6 give 1.5; adding a 4 gives 4, so the row
    // closes before it.
    for (const TreemapItem& item : row)
        worst = std::max({ worst, side2 * item.weight / sum2, sum2 / (side2 * item.weight) });
    return worst;
}

void TreemapLayout::Squarify(const std::vector<TreemapItem>& items)
{
    // Grow the current row while the next item improves its worst aspect ratio, then lay the
    // row along the shorter side of the free area and start the next row.
    std::vector<TreemapItem> row;
    size_t next = 0;
    while (m_freeX1 - m_freeX0 > 0 && m_freeY1 - m_freeY0 > 0) {
        if (next == items.size()) {
            if (!row.empty())
                LayoutRow(row);
            return;
        }
        std::vector<TreemapItem> extended = row;
        extended.push_back(items[next]);
        // An empty row takes any item, so every pass either consumes an item or closes a filled
        // row. A tie closes the row.
        if (row.empty() || Worst(row) > Worst(extended)) {
            row = std::move(extended);
            ++next;
        } else {
            // The item that did not fit is not consumed; it is tried again against the smaller
            // free area.
            LayoutRow(row);
            row.clear();
        }
    }
}

void TreemapLayout::LayoutRow(const std::vector<TreemapItem>& row)
{
    const double width = m_freeX1 - m_freeX0;
    const double height = m_freeY1 - m_freeY0;
    double sum = 0;
    for (const TreemapItem& item : row)
        sum += item.weight;
    const double thickness = sum / std::min(width, height);

    double at = width > height ? m_freeY0 : m_freeX0;
    for (size_t i = 0; i < row.size(); ++i) {
        const bool last = i + 1 == row.size();
        TreemapRect rect;
        rect.value = row[i].value;
        if (width > height) {
            // A column along the left edge, items stacked downwards.
            rect.x0 = m_freeX0;
            rect.x1 = m_freeX0 + thickness;
            rect.y0 = at;
            // The last item ends on the edge itself, so rounding leaves no gap.
            rect.y1 = last ? m_freeY1 : at + row[i].weight / thickness;
            at = rect.y1;
        } else {
            // A strip along the top edge, items placed rightwards.
            rect.y0 = m_freeY0;
            rect.y1 = m_freeY0 + thickness;
            rect.x0 = at;
            rect.x1 = last ? m_freeX1 : at + row[i].weight / thickness;
            at = rect.x1;
        }
        m_rects.push_back(rect);
    }
    if (width > height)
        m_freeX0 += thickness;
    else
        m_freeY0 += thickness;
}
