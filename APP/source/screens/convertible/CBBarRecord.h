#pragma once
// One daily bar of the convertible-bond chart tabs: the stock's candle with its indicators (the
// record part) and the same day's prices of the chosen bond. The record's texts hold the candle's
// date ("date", year-month-day digits), the month or year label at a month change ("periodLabel"),
// the short date ("label") and the two long dates ("dateLabel", "dateLabel2").
#include "shell/KBarRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CBBarRecord : KBarRecord {
    // A value derived from the day's institutional-investor row (the analysis tab's function 14).
    int32_t derivedChipsValue { 0 };
    // The bond's day: open, close, high, low and volume; 0 on a date without a bond candle.
    float bondOpen { 0 };
    float bondClose { 0 };
    float bondHigh { 0 };
    float bondLow { 0 };
    int32_t bondVolume { 0 };
    // The day's close and volume are the bond's live quote, and its stream is away: they are drawn
    // in the look of an old quote.
    bool bondOld { false };
    // The bond's average lines: nothing computes them, so they stay 0 and the bond scale rests on
    // the bond's highs and lows.
    std::array<float, 4> bondMa {};
};

// The bond's candle of one day, as MergeBondCandles takes it.
struct CBBondCandle {
    std::string date;
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t volume { 0 };
};

// Sets each bar's period label from its date: the month's two digits on the first bar of a month
// (the first bar always), the year's four digits instead where the year changed too; empty on the
// other bars. Bars whose date is shorter than eight characters have no label and do not count.
void LabelMonthsAndYears(std::vector<CBBarRecord>& bars);

// Writes the bond's candle of each bar's date into its bond fields; a bar without one keeps them,
// a candle of a date without a bar is not used.
void MergeBondCandles(std::vector<CBBarRecord>& bars, const std::vector<CBBondCandle>& candles);

// Zeroes the bond fields of every bar (another bond was picked); the stock's values stay.
void ClearBondData(std::vector<CBBarRecord>& bars);
