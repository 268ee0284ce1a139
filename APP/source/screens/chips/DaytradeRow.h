#pragma once
// The day-trade tab's rows: one a trading day of the stock with the lots bought and sold again within
// the day, their share of the volume, the turnover they make of the company's shares (from the share
// capital of the newest quarterly report published by that day) and the day's amplitude against the
// close before; the detail list of those values.
#include "data/GameCenter.h"
#include "screens/chips/ChipsRows.h"
#include "shell/LockedRecordList.h"

#include <string>
#include <vector>

struct DaytradeRow : ChipsRow {
    // The day's day-trade figures (hasChips: out after its close, none while it trades).
    int32_t dayTradeVolume { 0 };
    // Day-trade lots per hundred lots traded; only for a day that traded, once out (hasRatio).
    float dayTradeRatio { 0 };
    bool hasRatio { false };
    // Day-trade lots per hundred lots of the company's shares; 0 without that quarter's report.
    float turnoverRate { 0 };
    // The day's range per hundred of the close before; 0 on the first row.
    float amplitude { 0 };
};

// The rows from the hub's day candles, oldest first, the reports found by their quarter's key in the
// performance list (none: no turnover).
void BuildDaytradeRows(LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::PerformanceData>* performance, ChipsRowList<DaytradeRow>& rows);

// The detail list, newest row first: the date, the day-trade lots, ratio ("-" on a day without
// volume), turnover ("-" for the three while the day's figures are not out) and amplitude.
std::vector<std::string> DaytradeDetailCells(const ChipsRowList<DaytradeRow>& rows);
