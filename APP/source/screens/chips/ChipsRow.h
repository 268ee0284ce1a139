#pragma once
// One slot of a daily chips chart: a trading day, week or month of the stock, with its candle, its
// moving averages and the three values its sub-chart bands show. The tabs keep their rows oldest
// first in records of their own that extend this one (LegalRow, MarginRow, DaytradeRow).
#include "data/GameCenter.h"

#include <array>
#include <cstdint>
#include <string>

struct ChipsRow {
    std::string shortDate; // month and day (text 106): the info line's date
    std::string fullDate; // year, month and day (text 107, "YYYY/MM/DD"): the live quote's day is compared with it
    // Empty, or the month's two digits or the year's four printed under this slot.
    std::string axisMark;
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t volume { 0 };
    // The row as loaded: its date key ("YYYYMMDD", empty for a row the live quote appended) and its
    // volume, which a week or month row folds the live day into (shell/PeriodRows.h).
    std::string date;
    int32_t loadedVolume { 0 };
    // Moving averages of the close over 5, 20 and 60 rows; 0 or less where there is none.
    float ma5 { 0 };
    float ma20 { 0 };
    float ma60 { 0 };
    // The values of the three bands (lots).
    std::array<int32_t, 3> bands {};
    // The band values are known (false for a row the live quote appended).
    bool hasChips { false };
};

// The day's (week's, month's) candle: open, high, low, close and volume, and with `averages` the
// moving averages of the day rows (value1, value3 and value4).
void ReadChipsCandle(ChipsRow& row, const GameCenter::CandleChartData& candle, bool averages);
