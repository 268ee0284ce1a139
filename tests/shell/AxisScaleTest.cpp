/*
 * Checks the chart's axis rounding and its rectangle and wipe geometry against fixed expected
 * values. The scale tests run tables of inputs through the functions and print the failing input,
 * and the geometry tests compare edge cases of overlap and the exact point order of the fan.
 */
#include "AxisScale.h"
#include "ChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AxisScale, GridStepsAndLimits)
{
    struct Step {
        float x;
        int step;
    };
    // A value past the top of the range, NaN and a negative value all expect the fallback step 1.
    const Step steps[] = {
        { 4.9f, 1 }, { 5, 2 }, { 9999, 2000 }, { 10000, 4000 }, { 25000, 6000 }, { 99999, 20000 },
        { 123456789.0f, 40000000 }, { 2e9f, 1 }, { std::numeric_limits<float>::quiet_NaN(), 1 }, { -3, 1 },
    };
    for (const Step& s : steps)
        EXPECT_EQ(NiceGridStep(s.x), s.step) << s.x;

    // Each limit lies strictly above its input, even a round one: 10 gives 20 and 0.5 gives 1.
    EXPECT_FLOAT_EQ(NiceAxisLimit(10), 20);
    EXPECT_FLOAT_EQ(NiceAxisLimit(0.03f), 0.05f);
    EXPECT_FLOAT_EQ(NiceAxisLimit(2), 3);
    EXPECT_FLOAT_EQ(NiceAxisLimit(0.5f), 1);
    EXPECT_FLOAT_EQ(NiceAxisLimit(0.08f), 0.1f);
    EXPECT_FLOAT_EQ(NiceAxisLimit(0.4f), 0.5f);
    EXPECT_FLOAT_EQ(NiceAxisLimit(1000), 2000);
}

TEST(AxisScale, IntegerBounds)
{
    struct Case {
        int value;
        int step;
        int upper;
        int lower;
    };
    // A value already on a step still moves both ways: 50 with step 10 gives 60 and 40. The upper
    // bound of the largest int stays there, since nothing larger fits.
    const Case cases[] = {
        { 12345, 5, 15000, 10000 }, { 0, 5, 5, 0 },   { -7, 5, 5, 0 }, { 5, 5, 10, 0 },
        { 9, 2, 10, 8 },            { 50, 10, 60, 40 }, { 99, 3, 120, 87 },
        { 2147483647, 5, 2147483647, 1500000000 }, { 100, 0, 110, 90 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NiceUpperBound(c.value, c.step), c.upper) << c.value;
        EXPECT_EQ(NiceLowerBound(c.value, c.step), c.lower) << c.value;
    }
}

TEST(ChartGeometry, RectsIntersectStrictly)
{
    EXPECT_FALSE(RectsIntersect({ 0, 0, 10, 10 }, { 10, 0, 20, 10 }));
    EXPECT_FALSE(RectsIntersect({ 0, 0, 10, 10 }, { 0, 10, 10, 20 }));
    EXPECT_TRUE(RectsIntersect({ 0, 0, 10, 10 }, { 9, 9, 20, 20 }));
    EXPECT_TRUE(RectsIntersect({ 0, 0, 10, 10 }, { 2, 2, 3, 3 }));
}

TEST(ChartGeometry, RadialWipeFan)
{
    auto expectPoints = [](float start, float end, std::vector<float> expected) {
        // The old contents must be replaced, not appended to.
        std::vector<float> fan { 9, 9 };
        BuildRadialWipeFan(start, end, fan);
        ASSERT_EQ(fan.size(), expected.size()) << start << " to " << end;
        for (size_t i = 0; i < fan.size(); ++i)
            EXPECT_NEAR(fan[i], expected[i], 1e-5) << start << " to " << end << " at " << i;
    };
    expectPoints(0, 360, { 0.5f, 0.5f, 0.5f, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0.5f, 0 });
    // Points are x, y pairs in a unit square with y downwards: the centre, the top middle at 0
    // degrees, the corner passed, then the right middle at 90.
    expectPoints(0, 90, { 0.5f, 0.5f, 0.5f, 0, 1, 0, 1, 0.5f });
    expectPoints(0, 45, { 0.5f, 0.5f, 0.5f, 0, 1, 0 });
    // Start after end wraps through the top.
    expectPoints(270, 90, { 0.5f, 0.5f, 0, 0.5f, 0, 0, 1, 0, 1, 0.5f });
    expectPoints(180, 180, { 0.5f, 0.5f, 0.5f, 1 });
}
