/*
 * Checks plain chart arithmetic with fixed numbers: whether rectangles overlap, where axis labels
 * start, and the points of a radial wipe. The label tests build on each other: the first settles
 * where a single label lands, the second feeds labels from left to right while one running right
 * edge links the calls.
 */
#include "ui/ChartGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

TEST(ChartGeometry, RectsIntersectStrictly)
{
    // Touching along x = 10 or y = 10 does not count; sharing the strip from 9 to 10 does.
    EXPECT_FALSE(RectsIntersect({ 0, 0, 10, 10 }, { 10, 0, 20, 10 }));
    EXPECT_FALSE(RectsIntersect({ 0, 0, 10, 10 }, { 0, 10, 10, 20 }));
    EXPECT_TRUE(RectsIntersect({ 0, 0, 10, 10 }, { 9, 9, 20, 20 }));
    EXPECT_TRUE(RectsIntersect({ 0, 0, 10, 10 }, { 2, 2, 3, 3 }));
}

TEST(ChartGeometry, AxisLabelsStayOverTheChartAtBothEnds)
{
    struct Case {
        const char* name;
        float x;
        int width;
        float left, right;
        int expected;
    };
    // A label starts at x - width / 2, then is held inside the chart: 498 - 30 = 468 would end at
    // 528, so it becomes 500 - 60 = 440.
    const Case cases[] = {
        { "centred in the middle", 200, 60, 100, 500, 170 },
        { "the first bar's label at the left edge", 104, 60, 100, 500, 100 },
        { "the last bar's label at the right edge", 498, 60, 100, 500, 440 },
        { "exactly at the right end", 470, 60, 100, 500, 440 },
        { "a fractional edge rounds inwards", 101, 60, 100.5f, 500.5f, 101 },
        { "a chart narrower than the label keeps it centred", 130, 60, 100, 140, 100 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxisLabelLeft(c.x, c.width, c.left, c.right), c.expected) << c.name;
}

// Labels one label width apart from the chart's first bar to its last: the first, pushed right
// over the chart, and the last, pushed left, would cover their neighbours, which are left out.
TEST(ChartGeometry, AxisLabelsPushedInwardLeaveOutTheNeighbourTheyWouldCover)
{
    int previousRight = std::numeric_limits<int>::min();
    std::vector<int> placed;
    for (float x : { 104.0f, 164.0f, 224.0f, 284.0f, 438.0f, 498.0f }) {
        // Only this call can move previousRight. 164 gives 134, under the first label's end at
        // 160, so it is dropped; 284 gives 254, exactly where the previous label ends, and stays.
        if (const std::optional<int> left = NextAxisLabelLeft(x, 60, 100, 500, previousRight))
            placed.push_back(*left);
    }
    EXPECT_EQ(placed, (std::vector<int> { 100, 194, 254, 408 }));
    for (std::size_t k = 1; k < placed.size(); ++k)
        EXPECT_GE(placed[k], placed[k - 1] + 60) << k;
}

TEST(ChartGeometry, RadialWipeFan)
{
    auto expectPoints = [](float start, float end, std::vector<float> expected) {
        // Stale values show that the builder replaces the contents rather than appending.
        std::vector<float> fan { 9, 9 };
        BuildRadialWipeFan(start, end, fan);
        ASSERT_EQ(fan.size(), expected.size()) << start << " to " << end;
        for (size_t i = 0; i < fan.size(); ++i)
            EXPECT_NEAR(fan[i], expected[i], 1e-5) << start << " to " << end << " at " << i;
    };
    // Pairs of x and y in a unit square: the centre, the start on the border, each corner passed
    // clockwise, then the end. Zero degrees is the top middle.
    expectPoints(0, 360, { 0.5f, 0.5f, 0.5f, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0.5f, 0 });
    expectPoints(0, 90, { 0.5f, 0.5f, 0.5f, 0, 1, 0, 1, 0.5f });
    // 45 degrees ends on the corner itself, which is listed once.
    expectPoints(0, 45, { 0.5f, 0.5f, 0.5f, 0, 1, 0 });
    // Start after end wraps through the top.
    expectPoints(270, 90, { 0.5f, 0.5f, 0, 0.5f, 0, 0, 1, 0, 1, 0.5f });
    expectPoints(180, 180, { 0.5f, 0.5f, 0.5f, 1 });
}
