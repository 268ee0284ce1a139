#pragma once

#include <vector>

struct TreemapItem {
    double weight { 0 };  // the item's share of the area; items without a positive weight get no space
    double value { 0 };   // carried unchanged into the item's rectangle
};

struct TreemapRect {
    double value { 0 };
    double x0 { 0 };
    double y0 { 0 };
    double x1 { 0 };
    double y1 { 0 };
};

// Squarified treemap: one rectangle per weighted item, with areas proportional to the weights
// and shapes as close to squares as rows of items in the given order allow (items sorted by
// falling weight give the best shapes).
class TreemapLayout {
public:
    // Lays the items out in the area (x0, y0) to (x1, y1). With `scale` the weights are scaled
    // to fill the area exactly; without it they are taken as areas. The result holds one
    // rectangle per item that received space, in item order.
    std::vector<TreemapRect> Layout(double x0, double y0, double x1, double y1,
                                    const std::vector<TreemapItem>& items, bool scale);

private:
    void Squarify(const std::vector<TreemapItem>& items);
    double Worst(const std::vector<TreemapItem>& row) const;
    void LayoutRow(const std::vector<TreemapItem>& row);

    double m_x0 { 0 };
    double m_y0 { 0 };
    double m_x1 { 0 };
    double m_y1 { 0 };
    std::vector<TreemapItem> m_items;
    double m_freeX0 { 0 };
    double m_freeY0 { 0 };
    double m_freeX1 { 0 };
    double m_freeY1 { 0 };
    std::vector<TreemapRect> m_rects;
};
