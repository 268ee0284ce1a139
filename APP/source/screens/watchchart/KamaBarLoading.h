#pragma once
// The watch-list chart view's bars from the data hub's lists, period by period, and the live quote
// merged into the newest day, week or month bar. The view's names for the record's fields:
//
//   view           KBarRecord        view             KBarRecord
//   key            date              closeAverage     ma
//   shortLabel     label             volumeAverage    volumeMa
//   label          dateLabel         baseVolume       volumeCopy (the volume the bar was loaded with)
//   dateLabel      dateLabel2        netFlow          spareValue2
//   axisLabel      periodLabel       mainForceCost    chipsValue
//   rowValue8, 9   candleValue1, 2   foreign/credit/financingWeight  costWeight[0..2]
//   mainForceNet, foreignNet, investmentNet, dealerNet, dealerHedgeNet  chips[1..5]
//   bollingerUpper/Lower  bollUpper2/bollLower2   keltnerUpper/Middle/Lower/Ema  band*
//   foreignCost, creditCost, financingCost  cost[0..2]
//
// Modes: 0 to 4 the 1, 5, 15, 30 and 60-minute bars, 5 day, 6 week, 7 month (any other: 1 minute).
#include "data/GameCenter.h"
#include "shell/KBarRecord.h"

#include <string>

namespace kama {

constexpr int kDayMode = 5;
constexpr int kWeekMode = 6;
constexpr int kMonthMode = 7;

// The minutes of a minute mode (1 for any mode that is not one).
int MinuteOfMode(int mode);
// The index of the hub's minute list (1, 3, 5, 15, 30, 60 minutes) a mode reads.
int MinuteListOfMode(int mode);

// Rebuilds the bars from a day, week or month list; day bars take the institutional row of their
// date from `corporate` (null: none). A list (or institutional list) filled for another symbol, a
// reply that came late for the stock shown before, gives nothing.
void LoadPeriodBars(LockedRecordList<GameCenter::CandleChartData>& list,
    LockedRecordList<GameCenter::CorporateData>* corporate, int mode, const std::string& symbol, BarSeries& bars);

// Rebuilds the bars from a minute list when it was filled for the symbol and its newest row is not
// the newest bar already. False, the bars untouched, otherwise.
bool LoadMinuteBars(LockedRecordList<GameCenter::MinK>& list, int mode, const std::string& symbol, BarSeries& bars);

// What the merge reads of the stock's live record.
struct LiveQuote {
    double price { 0 };
    double open { 0 };
    double dayHigh { 0 };
    double dayLow { 0 };
    int totalVolume { 0 };
    int year { 0 };
    int month { 0 };
    int day { 0 };
};

// The live trade into the newest bar of a day, week or month series, or a new bar when the period
// moved on. False for an empty series, a quote without a date, or another mode.
bool MergeLiveQuote(BarSeries& bars, int mode, const LiveQuote& quote);

} // namespace kama
