// The industry page's treemap: which sectors take part (the 4 % share of the running sum), the
// layout of a half against the classic squarified reference, the two colour ramps and the hit test.
#include "screens/industry/IndustryTreemap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<IndustryTile>> Tiles(const std::vector<float>& values)
{
    std::vector<std::unique_ptr<IndustryTile>> tiles;
    for (float v : values) {
        auto tile = std::make_unique<IndustryTile>();
        tile->value = v;
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

std::vector<double> WeightsOf(const std::vector<TreemapItem>& items)
{
    std::vector<double> weights;
    for (const TreemapItem& item : items)
        weights.push_back(item.weight);
    return weights;
}

TEST(IndustryTreemap, OnlySectorsOfAtLeastFourPercentOfTheRunningSumTakePart)
{
    struct Case {
        std::vector<float> values; // sorted largest first, as the page keeps its tiles
        int sort;
        bool rising;
        std::vector<double> expected;
    };
    const Case cases[] = {
        // 0.3 is under 4 % of 11.3.
        { { 10, 1, 0.3f }, 1, true, { 10, 1 } },
        // The amount is counted in units of 10,000.
        { { 2000000, 100000, 50000, -10000 }, 0, true, { 200, 10 } },
        // Falling sectors from the weakest; every magnitude adds to the sum, whatever its sign.
        { { 5, -1, -2, -8 }, 2, false, { 8, 2, 1 } },
        { { 5, -0.3f, -2, -8 }, 2, false, { 8, 2 } },
        { { 5, 0, -8 }, 1, true, { 5 } },
        // Zeros at the front give no share and no rectangle.
        { { 0, 0, -3 }, 1, true, {} },
        { { 0, 0, -3 }, 1, false, { 3 } },
        { {}, 1, true, {} },
    };
    for (const Case& c : cases) {
        const auto tiles = Tiles(c.values);
        const std::vector<double> weights = WeightsOf(industry_treemap::Weights(tiles, c.sort, c.rising));
        ASSERT_EQ(weights.size(), c.expected.size()) << c.values.size() << " sort " << c.sort;
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], c.expected[i], 1e-4);
    }
}

TEST(IndustryTreemap, AHalfIsLaidOutAsTheSquarifiedReference)
{
    // Areas 6, 6, 4, 3, 2, 2, 1 in a 6 by 4 rectangle, drawn twice as large: a column of the two 6s,
    // a row of 4 and 3 along the top of the rest, then 2, 2 and 1 side by side under it.
    const auto tiles = Tiles({ 6, 6, 4, 3, 2, 2, 1 });
    const std::vector<TreemapRect> rects = industry_treemap::LayoutHalf(industry_treemap::Weights(tiles, 1, true), 12, 8, true);
    const double expected[][4] = {
        { 0, 0, 6, 4 },
        { 0, 4, 6, 8 },
        { 6, 0, 6 + 24.0 / 7, 14.0 / 3 },
        { 6 + 24.0 / 7, 0, 12, 14.0 / 3 },
        { 6, 14.0 / 3, 8.4, 8 },
        { 8.4, 14.0 / 3, 10.8, 8 },
        { 10.8, 14.0 / 3, 12, 8 },
    };
    ASSERT_EQ(rects.size(), std::size(expected));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_NEAR(rects[i].x0, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(rects[i].y0, expected[i][1], 1e-6) << i;
        EXPECT_NEAR(rects[i].x1, expected[i][2], 1e-6) << i;
        EXPECT_NEAR(rects[i].y1, expected[i][3], 1e-6) << i;
    }
    // A single rising sector fills its half in the first shade; no weight or no area, nothing.
    const auto one = industry_treemap::LayoutHalf({ { 3.0, 0 } }, 301 / 2, 200, true);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].x1, 150);
    EXPECT_EQ(static_cast<uint32_t>(one[0].value), 181u + 256u * 18u + 65536u * 36u);
    EXPECT_TRUE(industry_treemap::LayoutHalf({}, 100, 100, true).empty());
    EXPECT_TRUE(industry_treemap::LayoutHalf({ { 1.0, 0 } }, 0, 100, true).empty());
}

TEST(IndustryTreemap, ShadesDarkenFromTheFirstRectangleWithoutReachingTheEnd)
{
    struct Case {
        int i, n;
        bool rising;
        int red, green, blue;
    };
    const Case cases[] = {
        { 0, 3, true, 181, 18, 36 },
        { 1, 3, true, 142, 12, 24 },
        { 2, 3, true, 103, 6, 12 },
        { 3, 4, true, 93, 4, 9 },
        { 0, 2, false, 10, 169, 10 },
        { 1, 2, false, 5, 116, 5 },
        { 4, 5, false, 2, 85, 2 },
    };
    for (const Case& c : cases) {
        const uint32_t packed = industry_treemap::Colour(c.i, c.n, c.rising);
        EXPECT_EQ(industry_treemap::Red(packed), c.red) << c.i << "/" << c.n;
        EXPECT_EQ(industry_treemap::Green(packed), c.green) << c.i << "/" << c.n;
        EXPECT_EQ(industry_treemap::Blue(packed), c.blue) << c.i << "/" << c.n;
    }
}

TEST(IndustryTreemap, AHitLiesStrictlyInsideARectangleShiftedToItsHalf)
{
    const std::vector<TreemapRect> rects = { { 0, 0, 0, 50.7, 40 }, { 0, 50.7, 0, 100, 40 } };
    struct Case {
        int dx, x, y, expected;
    };
    const Case cases[] = {
        { 0, 10, 10, 0 },
        { 0, 0, 10, -1 },  // on the left edge
        { 0, 50, 10, -1 }, // the edge cut to 50
        { 0, 51, 10, 1 },
        { 0, 60, 40, -1 },
        { 200, 210, 10, 0 },
        { 200, 10, 10, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(industry_treemap::HitRect(rects, c.dx, c.x, c.y), c.expected) << c.dx << "," << c.x << "," << c.y;
}

} // namespace
