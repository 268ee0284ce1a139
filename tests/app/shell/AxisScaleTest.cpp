/*
 * Pins the axis rounding functions to exact results, chiefly on boundaries and for inputs no scale
 * fits.
 */
#include "shell/AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AxisScale, GridStepsAndLimits)
{
    struct Step {
        float x;
        int step;
    };
    // The last three inputs, 2e9, NaN and a negative, fall back to the step 1.
    const Step steps[] = {
        { 4.9f, 1 }, { 5, 2 }, { 9999, 2000 }, { 10000, 4000 }, { 25000, 6000 }, { 99999, 20000 },
        { 123456789.0f, 40000000 }, { 2e9f, 1 }, { std::numeric_limits<float>::quiet_NaN(), 1 }, { -3, 1 },
    };
    for (const Step& s : steps)
        EXPECT_EQ(NiceGridStep(s.x), s.step) << s.x;

    // A value already on a limit moves to the next one: 2 gives 3, 0.5 gives 1.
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
    // 50 lies on its step and still gets 60 and 40 around it; the largest int is its own upper
    // bound, and a step of 0 gives 110 and 90 around 100.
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
