#pragma once
// What a week or month K-line row of the data hub carries for its bar besides the prices: the
// institutional net figures (chips[1..5]: main force, foreign, investment trust, dealers' own and
// hedging) and the row's directional values (plusDi, minusDi, adx).
#include "data/GameCenter.h"
#include "shell/KBarRecord.h"

#include <string>

struct KLineAxisLabeller;

void TakeWeekMonthFields(const GameCenter::CandleChartData& row, KBarRecord& bar);

// The date texts of a fresh bar from a row's date ("YYYYMMDD..."): date, label (text 106 of month
// and day), dateLabel2 and dateLabel (text 107 of the date) and the axis label. False, the bar
// untouched, for a date shorter than eight digits.
bool StartDatedBar(const std::string& date, KLineAxisLabeller& labeller, KBarRecord& bar);
// A fresh bar of a day, week or month row: date, label (text 106 of month and day), dateLabel2 and
// dateLabel (text 107 of the date), the axis label, the prices, volume and volumeCopy, the change
// and its rate (candleValue1, candleValue2) and the amount (the row's millions). False, the bar
// untouched, for a row whose date is shorter than eight digits.
bool StartCandleBar(const GameCenter::CandleChartData& row, KLineAxisLabeller& labeller, KBarRecord& bar);

// A day's institutional row: chips[1..5] (main force, foreign, investment trust, dealers' own and
// hedging), the foreign and investment-trust buy volumes as cost weights 0 and 1, and the main-force
// cost (column 37) as chipsValue; the bar has its institutional figures (a builder that joins rows
// clears hasChips first, so that a day without its row, one still trading, has none).
void TakeCorporateRow(const GameCenter::CorporateData& row, KBarRecord& bar);

// The day's volume at each price, appended to the bar's pairs in the record's order (its own row
// list read under its lock).
void TakePriceVolumes(GameCenter::DayPriceVolume& day, KBarRecord& bar);
