#pragma once
// The one-line titles of the Brix induction page's fifteen sub-chart functions for one bar: 0
// volume, 1 the weighted price change, 2 the band place, 3 the first comparison series (the value
// its option picks), 4 the second, 5 the financial indicator, 6 KD with J, 7 MACD, 8 RSI, 9 DMI,
// 10 foreign investors, 11 investment trusts, 12 dealers, 13 bias, 14 the trend.
#include "screens/brix/BrixTail.h"

#include <string>

// Which value of the first comparison series the title shows: none, or value 4, 5 or 6.
enum class CompareChoice { None, Value4, Value5, Value6 };

// Empty for a selector outside 0 to 14.
std::string BuildBrixFunctionCaption(int selector, const InductionBar& bar, const InductionBar* previous,
    const BrixTail& tail, CompareChoice choice);
