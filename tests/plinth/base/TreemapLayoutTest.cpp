/*
 * Checks how weighted items are laid out as rectangles that fill an area, row by row, each row
 * placed along the shorter side of the space still free. Items() numbers the weights, so a result
 * can be traced to its input even when some items get no rectangle. The last argument of Layout
 * chooses whether weights are scaled to fill the area or taken as areas directly.
 */
#include "Plinth/base/TreemapLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<TreemapItem> Items(std::initializer_list<double> weights)
{
    std::vector<TreemapItem> items;
    // The value is the item's position in the list: weights 3, 0, -2, 1 carry 0, 1, 2, 3.
    double value = 0;
    for (double w : weights)
        items.push_back({ w, value++ });
    return items;
}

double Area(const TreemapRect& r)
{
    return (r.x1 - r.x0) * (r.y1 - r.y0);
}

void ExpectRect(const TreemapRect& r, double x0, double y0, double x1, double y1)
{
    // The expected numbers are rounded to three decimals, such as 4.714 for 4.714286, so the
    // tolerance is half of the last digit.
    EXPECT_NEAR(r.x0, x0, 5e-4);
    EXPECT_NEAR(r.y0, y0, 5e-4);
    EXPECT_NEAR(r.x1, x1, 5e-4);
    EXPECT_NEAR(r.y1, y1, 5e-4);
}

TEST(TreemapLayoutTest, SquarifiesTheClassicExample)
{
    const auto items = Items({ 6, 6, 4, 3, 2, 2, 1 });
    // The weights add up to 24, the area of 6 x 4, so scaling changes nothing. The two sixes fill
    // a column 12 / 4 = 3 wide, each 2 high. In the 3 x 4 left over, 4 and 3 share a strip 7 / 3 =
    // 2.333 high, and the rest stand side by side below it.
    const auto rects = TreemapLayout().Layout(0, 0, 6, 4, items, true);
    ASSERT_EQ(rects.size(), 7u);
    ExpectRect(rects[0], 0, 0, 3, 2);
    ExpectRect(rects[1], 0, 2, 3, 4);
    ExpectRect(rects[2], 3, 0, 4.714, 2.333);
    ExpectRect(rects[3], 4.714, 0, 6, 2.333);
    ExpectRect(rects[4], 3, 2.333, 4.2, 4);
    ExpectRect(rects[5], 4.2, 2.333, 5.4, 4);
    ExpectRect(rects[6], 5.4, 2.333, 6, 4);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_NEAR(Area(rects[i]), items[i].weight, 1e-9);
        EXPECT_EQ(rects[i].value, items[i].value);
    }
}

TEST(TreemapLayoutTest, FirstRowFollowsTheShorterSide)
{
    // A square area starts with a strip along the top, a wide one with a column on the left.
    auto square = TreemapLayout().Layout(0, 0, 10, 10, Items({ 5, 3, 2 }), true);
    ASSERT_EQ(square.size(), 3u);
    EXPECT_EQ(square[0].x0, 0);
    EXPECT_EQ(square[0].y0, 0);
    EXPECT_EQ(square[0].x1, 10);

    auto wide = TreemapLayout().Layout(0, 0, 20, 10, Items({ 5, 3, 2 }), true);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0].y0, 0);
    EXPECT_EQ(wide[0].y1, 10);
    EXPECT_EQ(wide[0].x0, 0);

    auto one = TreemapLayout().Layout(2, 3, 7, 4, Items({ 42 }), true);
    ASSERT_EQ(one.size(), 1u);
    ExpectRect(one[0], 2, 3, 7, 4);
}

TEST(TreemapLayoutTest, ATiedRatioClosesTheRow)
{
    // In a 2 x 2 square a row of [2] and a row of [2, 2] both have a worst ratio of 2.
    const auto rects = TreemapLayout().Layout(0, 0, 2, 2, Items({ 2, 2 }), false);
    // Had a tie let the row grow, the two would stand side by side, each 1 wide and 2 high.
    ASSERT_EQ(rects.size(), 2u);
    ExpectRect(rects[0], 0, 0, 2, 1);
    ExpectRect(rects[1], 0, 1, 2, 2);
}

TEST(TreemapLayoutTest, TilesAnAreaWithoutGapsOrOverlaps)
{
    std::vector<TreemapItem> items;
    // The i % 3 term puts weights out of order: index 9 gives 10 and index 10 about 10.09. The
    // sort must come before the layout because rects[i] is compared with items[i].
    for (int i = 0; i < 30; ++i)
        items.push_back({ 100.0 / (i + 1) + (i % 3), double(i) });
    std::sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.weight > b.weight; });
    const auto rects = TreemapLayout().Layout(10, 20, 810, 620, items, true);
    ASSERT_EQ(rects.size(), items.size());

    double weightSum = 0;
    for (const auto& item : items)
        weightSum += item.weight;
    double total = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& r = rects[i];
        EXPECT_NEAR(Area(r), items[i].weight * 800 * 600 / weightSum, 1e-6);
        EXPECT_GE(r.x0, 10 - 1e-9);
        EXPECT_GE(r.y0, 20 - 1e-9);
        EXPECT_LE(r.x1, 810 + 1e-9);
        EXPECT_LE(r.y1, 620 + 1e-9);
        total += Area(r);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const auto& o = rects[j];
            // A negative extent means the two are apart, and neighbours that share an edge give
            // about 0, so an overlap needs both extents to be positive.
            const double w = std::min(r.x1, o.x1) - std::max(r.x0, o.x0);
            const double h = std::min(r.y1, o.y1) - std::max(r.y0, o.y0);
            EXPECT_FALSE(w > 1e-6 && h > 1e-6) << i << " overlaps " << j;
        }
    }
    EXPECT_NEAR(total, 800.0 * 600.0, 1e-6);
}

TEST(TreemapLayoutTest, DegenerateInputGivesFewerRectangles)
{
    TreemapLayout layout;
    EXPECT_TRUE(layout.Layout(0, 0, 10, 10, {}, true).empty());
    EXPECT_TRUE(layout.Layout(0, 0, 0, 10, Items({ 1, 2 }), true).empty());
    EXPECT_TRUE(layout.Layout(0, 0, 10, 10, Items({ 0, -1 }), true).empty());

    // Items without a positive weight get no rectangle and do not hold up the others.
    const auto rects = layout.Layout(0, 0, 10, 10, Items({ 3, 0, -2, 1 }), true);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].value, 0);
    // Only positive weights count towards the scale: 3 and 1 share the area of 100 as 75 and 25.
    EXPECT_EQ(rects[1].value, 3);
    EXPECT_NEAR(Area(rects[0]) + Area(rects[1]), 100, 1e-9);

    // Unscaled weights larger than the area run out of space.
    EXPECT_EQ(layout.Layout(0, 0, 2, 2, Items({ 8, 1 }), false).size(), 1u);
}

TEST(TreemapLayoutTest, EachLayoutStartsAfresh)
{
    TreemapLayout layout;
    layout.Layout(0, 0, 4, 4, Items({ 1, 1, 1 }), true);
    EXPECT_EQ(layout.Layout(0, 0, 4, 4, Items({ 1, 1 }), true).size(), 2u);
}

} // namespace
