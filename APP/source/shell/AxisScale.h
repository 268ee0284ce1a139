#pragma once
// Limits and grid steps of chart axes.

// A grid step for a span: the step of the first bound the value is below (5: 1, 10: 2, 20: 4, 30: 6,
// 50: 10, 100: 20, 200: 40, 300: 60, 500: 100, 1000: 200, 2000: 400, 3000: 600, 5000: 1000,
// 10000: 2000); from 10000 on, (leading digit + 1) x its power of ten / 5.
int NiceGridStep(float x);
// The axis top for a maximum: 110 % of it raised to five grid steps, or to 0.05, 0.1, 0.5, 1 or the
// next whole number below 5.
float NiceAxisLimit(float max);
// Axis top and bottom for integer data: 110 % (90 %) of the value rounded out to a multiple of the
// step at a scale that keeps two digits. A step below 1 counts as 1.
int NiceUpperBound(int max, int step);
int NiceLowerBound(int min, int step);
