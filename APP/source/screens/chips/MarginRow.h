#pragma once
// The margin tab's rows: one a trading day of the stock, joined by date with its institutional row,
// whose margin figures fill the three bands (the short balance, the margin balance, the lending-sale
// balance; lots) and three of the detail list's four values (the change of the margin balance, the
// change of the short balance, the buying offset against short sales; the fourth, second in the list,
// is the day's day-trade lots from the candle).
#include "data/GameCenter.h"
#include "screens/chips/ChipsRows.h"
#include "shell/LockedRecordList.h"

#include <array>
#include <string>
#include <vector>

struct MarginRow : ChipsRow {
    std::array<int32_t, 4> listValues {};
};

// The rows from the hub's day candles, oldest first; a day without an institutional row (or without
// the list) has no margin figures (hasChips false, its values 0).
void BuildMarginRows(LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::CorporateData>* institutional, ChipsRowList<MarginRow>& rows);

// The detail list, newest row first, of the days with their figures: the date and the four values.
std::vector<std::string> MarginDetailCells(const ChipsRowList<MarginRow>& rows);
