/*
 * Picks round limits and grid steps for chart axes. From 5 up, NiceAxisLimit multiplies the step
 * from NiceGridStep by five, so limit and grid agree. The two integer bounds share
 * RoundAtTwoDigits and work in 64 bits, so the added tenth cannot overflow before the final clamp.
 */
#include "shell/AxisScale.h"

#include <algorithm>
#include <cstdint>

namespace {

struct StepRow {
    float below;
    int step;
};

constexpr StepRow kSteps[] = {
    { 5, 1 }, { 10, 2 }, { 20, 4 }, { 30, 6 }, { 50, 10 }, { 100, 20 }, { 200, 40 }, { 300, 60 },
    { 500, 100 }, { 1000, 200 }, { 2000, 400 }, { 3000, 600 }, { 5000, 1000 }, { 10000, 2000 },
};

int64_t RoundUpTo(int64_t value, int64_t step)
{
    // Holds for values from 0 up and steps from 1 up: 13 with step 5 gives 17 / 5 * 5 = 15.
    return (value + step - 1) / step * step;
}

int64_t RoundDownTo(int64_t value, int64_t step)
{
    return value / step * step;
}

// Rounds to a multiple of the step, below 100 as it is, above at the power of ten that leaves two
// digits.
int RoundAtTwoDigits(int64_t value, int step, bool up)
{
    int64_t scale = 1;
    if (value >= 100) {
        scale = 10;
        while (value / scale >= 100)
            scale *= 10;
    }
    const int64_t digits = value / scale;
    const int64_t rounded = scale * (up ? RoundUpTo(digits, step) : RoundDownTo(digits, step));
    return static_cast<int>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}

} // namespace

int NiceGridStep(float x)
{
    for (const StepRow& row : kSteps) {
        if (x < row.below)
            return row.step;
    }
    // NaN fails every comparison in the table, so the negated test catches it here, before a cast
    // to int that would be undefined.
    if (!(x < 2147483520.0f)) // beyond int, or not a number
        return 1;
    // From 10000 on: 34567 has leading digit 3 at p = 10000, which gives 4 * 10000 / 5 = 8000.
    const int a = static_cast<int>(x);
    for (int p = 10; p <= 100000000; p *= 10) {
        if (a / p < 10)
            return (a / p + 1) * p / 5;
    }
    return 1;
}

float NiceAxisLimit(float max)
{
    // A maximum of 42 gives 46.2, whose grid step is 10, so the axis ends at 50.
    const float x = max * 1.1f;
    if (x >= 5)
        return 5.0f * static_cast<float>(NiceGridStep(x));
    if (x < 0.05f)
        return 0.05f;
    if (x < 0.1f)
        return 0.1f;
    if (x < 0.5f)
        return 0.5f;
    if (x < 1)
        return 1;
    return static_cast<float>(static_cast<int>(x) + 1);
}

int NiceUpperBound(int max, int step)
{
    step = std::max(1, step);
    if (max <= 0)
        return step;
    int64_t c = static_cast<int64_t>(max) * 11 / 10;
    // Integer division loses the tenth below 10: 9 * 11 / 10 is 9 again, so it is raised to 10.
    if (c < 100 && c == max)
        ++c;
    // For 1234 and step 5, c is 1357, its two digits 13 go up to 15 and the bound is 1500.
    return RoundAtTwoDigits(c, step, true);
}

int NiceLowerBound(int min, int step)
{
    step = std::max(1, step);
    if (min <= 0)
        return 0;
    int64_t c = static_cast<int64_t>(min) * 9 / 10;
    if (c < 100 && c == min)
        ++c;
    return RoundAtTwoDigits(c, step, false);
}
