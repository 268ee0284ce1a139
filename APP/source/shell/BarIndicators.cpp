/*
 * Holds the smoothing formulas and periods that the indicator passes share, and runs those passes
 * with the program-wide variant.
 */
#include "shell/BarIndicators.h"

#include "shell/ChartIndicators.h"

float EmaStep(float value, float previous, float alpha)
{
    return previous + (value - previous) * alpha;
}

// n must not be 0. At n = 1 the previous value drops out, so a running mean needs no seed.
float WilderStep(float value, float previous, float n)
{
    return (n - 1.0f) * previous / n + value / n;
}

int GetKdPeriod() { return 5; }
int GetMacdFastPeriod() { return 10; }
int GetMacdSlowPeriod() { return 20; }
int GetMacdSignalPeriod() { return 10; }
int GetRsiShortPeriod() { return 3; }
int GetRsiLongPeriod() { return 6; }
int GetTrendLookback() { return 2; }

int ComputeBarIndicators(BarSeries& series)
{
    ComputeChartIndicators(series, IndicatorVariant::ProgramWide());
    // The count is returned even when the series was too short to compute.
    return static_cast<int>(series.size());
}

void UpdateLastBarIndicators(BarSeries& series)
{
    RecomputeLastChartBar(series, IndicatorVariant::ProgramWide());
}
