#pragma once
// What a week or month K-line row of the data hub carries for its bar besides the prices: the
// institutional net figures (chips[1..5]: main force, foreign, investment trust, dealers' own and
// hedging) and the row's directional values (plusDi, minusDi, adx).
#include "data/GameCenter.h"
#include "shell/KBarRecord.h"

void TakeWeekMonthFields(const GameCenter::CandleChartData& row, KBarRecord& bar);
