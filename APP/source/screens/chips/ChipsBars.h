#pragma once
// The daily bars of the chips tab's charts without the controls: the newest 120 day candles with
// their dates, month and year marks and moving averages, the chosen period's range and a branch's
// daily trades merged into them, and the scales the charts draw them on.
#include "data/BrokerTables.h"
#include "data/GameCenter.h"
#include "screens/chips/ChipsLiveQuote.h"
#include "shell/LockedRecordList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ChipsBar {
    std::string date;      // eight digits: year, month, day
    std::string shortDate; // month and day
    std::string axisLabel; // the month at a month's first bar, the year at a year's first, else empty
    std::string longDate;
    std::string fullDate;
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t volume { 0 };
    // Averages of the close over 5, 10, 20 and 60 bars; 0 before a bar has that many.
    std::array<float, 4> averages {};
    // The chosen branch's trades of the day, in shares.
    int32_t branchNet { 0 };
    int32_t branchBuy { 0 };
    int32_t branchSell { 0 };
    bool inRange { false };
};

constexpr int kChipsBarCount = 120;

// The newest 120 candles with a date of eight characters or more, oldest first, each flagged when
// its date lies in the range (start and end inclusive, compared as texts).
std::vector<ChipsBar> BuildChipsBars(LockedRecordList<GameCenter::CandleChartData>& candles, const std::string& rangeStart,
    const std::string& rangeEnd);
// The bars end at the live quote of today: the bar of the quote's day takes its price as the close,
// the day's high, low and lots; a quote of a later day adds that day's bar. Nothing without bars or a
// quote.
void FoldLiveQuote(std::vector<ChipsBar>& bars, const std::optional<ChipsLiveQuote>& quote);
// The average close of bars i - m + 1 to i; 0 when there are fewer.
float ChipsMovingAverage(const std::vector<ChipsBar>& bars, std::size_t i, std::size_t m);

// A preset period's range: from the candle `days` back (or the oldest) to the newest candle; false,
// leaving the range, without candles.
bool PeriodRange(LockedRecordList<GameCenter::CandleChartData>& candles, int days, std::string& start, std::string& end);

// Flags the bars of the range and puts the branch's daily trades on the bars of their dates (the
// earlier branch fields cleared); the cells of the branch's detail list, four a row in the rows'
// order: the date, the buying and the selling (lots and average price), the net in lots.
std::vector<std::string> ApplyBranchRows(std::vector<ChipsBar>& bars, const std::vector<BrokerTradeRow>& daily,
    const std::string& rangeStart, const std::string& rangeEnd);

struct ChipsScales {
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t volumeMax { 0 };
    // 0 when no bar of the window carries a branch net.
    int32_t netMax { 0 };
    int highestBar { 0 };
    int lowestBar { 0 };
};
ChipsScales ComputeChipsScales(const std::vector<ChipsBar>& bars);

// "MM/DD - MM/DD" of two eight-digit dates (a shorter date shows as it is).
std::string RangeCaption(const std::string& start, const std::string& end);
