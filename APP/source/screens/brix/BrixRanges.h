#pragma once
// The value ranges of the Brix induction page beyond the induction chart's (InductionRanges.h):
// those of its own sub-charts over the visible window (the comparison values, the weighted price
// change, the band place and the financial indicator), and the two ranges of a small multi-period
// chart.
#include "screens/brix/BrixTail.h"
#include "screens/induction/InductionRanges.h"
#include "shell/KBarRecord.h"

#include <vector>

struct BrixTailRanges {
    ValueRange<float> compareValue4 { 999999.0f, -999999.0f };
    ValueRange<float> compareValue5 { 999999.0f, -999999.0f };
    ValueRange<float> compareValue6 { 999999.0f, -999999.0f };
    ValueRange<float> compareData { 999999.0f, -999999.0f };
    ValueRange<float> weightedChange { 999999.0f, -999999.0f };
    ValueRange<float> atrBand { 999999.0f, -999999.0f };
    ValueRange<int> indicatorValue { 2, 0 };
};

// Over the window's slots that take part; false, leaving the ranges, when none does. The
// comparison ranges count only bars whose row was found; the weighted change and the band place
// only values other than 0. Each is symmetric around 0 (the larger magnitude both ways); the
// indicator runs from 0 to the next even number above its maximum.
bool ComputeBrixTailRanges(const std::vector<BrixTail>& tails, const ChartWindow& window, BrixTailRanges& ranges);

// The indicator cells of a small chart.
enum class SmallChartKind { Macd = 0, Volume = 1, Kd = 2, Rsi = 3, Dmi = 4 };

// The price range (top, bottom) and the indicator cell's range (max, min) of `count` bars of the
// series from `first` on; false, writing nothing, for an empty series.
bool ComputeSmallChartRange(const std::vector<KBarRecord>& series, int first, int count, SmallChartKind kind,
    ValueRange<float>& price, ValueRange<float>& indicator);
