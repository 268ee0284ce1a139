#pragma once
// Which tick table a symbol's prices follow, from the stock table: an ETF's own, a stock's for every
// other code.
#include "shell/PriceHundredths.h"

#include <string>

TickTable TickTableOf(const std::string& symbol);
