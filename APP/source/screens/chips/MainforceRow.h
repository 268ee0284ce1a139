#pragma once
// The main-force tab's rows: one a trading day of the stock with four values of its indicator row of
// the same date: the main force's net buying of the day (series A, lots), the buying less the selling
// branches of the day (series C), and the main force's net as a share of the volume over 5 and 20
// days (series B, percent); the detail list of those values.
#include "data/GameCenter.h"
#include "shell/LockedRecordList.h"

#include <cstdint>
#include <string>
#include <vector>

struct MainforceRow {
    std::string shortDate;
    std::string axisMark;
    float close { 0 };
    int32_t seriesA1 { 0 };
    int32_t seriesC1 { 0 };
    float seriesB5 { 0 };
    float seriesB20 { 0 };
    // The day's indicator row is out (after its close): without it the four values are no figures.
    bool hasChips { false };
};

// The rows from the hub's day candles, oldest first; a day without an indicator row (or without the
// list) keeps 0 in its four values and has no figures.
void BuildMainforceRows(LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::IndicatorData>* indicators, std::vector<MainforceRow>& rows);

// The data list, newest row first, of the days with their figures: the date, A, C, B over 5 and over
// 20 days.
std::vector<std::string> MainforceDetailCells(const std::vector<MainforceRow>& rows);
