#pragma once
// The technical indicators of a bar series, kept in the bars themselves: every smoothing state lives
// in the bar it belongs to, so the newest bar can be recomputed alone from the bar before it. The
// steps and periods here are shared by every chart family; ComputeBarIndicators is the program-wide
// variant of the indicator pass (the chart families' own variants are in ChartIndicators.h).
#include "shell/KBarRecord.h"

float EmaStep(float value, float previous, float alpha);   // previous + (value - previous) * alpha
float WilderStep(float value, float previous, float n);    // ((n - 1) * previous + value) / n

int GetKdPeriod();
int GetMacdFastPeriod();
int GetMacdSlowPeriod();
int GetMacdSignalPeriod();
int GetRsiShortPeriod();
int GetRsiLongPeriod();
int GetTrendLookback();

// Computes every indicator of every bar, oldest first; returns the number of bars. A series of
// fewer than two bars is left unchanged.
int ComputeBarIndicators(BarSeries& series);

// Recomputes the indicators of the newest bar from the state of the bar before it (a live update of
// the newest bar's prices); the earlier bars must hold computed values. Nothing below two bars; with
// two, the first bar (which a one-bar series never computes) is computed too.
void UpdateLastBarIndicators(BarSeries& series);
