#pragma once
// The arithmetic of the market gene series: the moving average of the closes and the axes.
#include "screens/market/MarketGeneRecord.h"
#include "screens/market/MarketGeneScales.h"

#include <string>
#include <vector>

// The mean close of records last - count + 1 to last; 0 when there are not that many.
float AverageClose(const std::vector<MarketGeneRecord>& records, int last, int count);
// Every axis from all records (see MarketGeneScales).
MarketGeneScales ComputeGeneScales(const std::vector<MarketGeneRecord>& records);
// A day as the screen shows it: "20250312" as "2025/03/12"; other texts as they are.
std::string DisplayDate(const std::string& date);
