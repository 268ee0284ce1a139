#pragma once
// How the dashboard's chart tiles turn their stream data into one-minute bars, pick the prices at
// the top and bottom of the chart and lay out the time axis. Times are Taiwan times read from the
// texts (fixed UTC+8), never the machine's zone.
#include "screens/dashboard/ChartUnitBar.h"
#include "ui/AxisLabel.h"

#include <ctime>
#include <string>
#include <vector>

struct FutureKBar;
struct KBar;

struct ChartPriceRange {
    float top { 0 };
    float bottom { 0 };
};

struct ChartTimeAxis {
    std::vector<AxisLabel> labels;
    float pixelsPerSecond { 0 };
};

namespace chartunit {

// Seconds from `fromDate` (YYYYMMDD) at hh:mm:00 to `toDate` at HH:MM:00; both dates as numbers.
long long SecondsBetween(int fromDate, int fromMinutes, int toDate, int toMinutes);

// The stock's bars from the items of its one-minute K-bar text, counted from 09:00 of the trade
// date (year, month, day of the last match).
ChartUnitBars StockBars(const std::vector<KBar>& items, int tradeDate);

// The index's bars from its history lines ("yyyymmddhhmmss,value,...") of the one day the tile draws
// (`DrawnDay` of the market's mini charts, with fromDay "YYYYMMDD" or empty), counted from its 09:00:
// a line's minute is its time rounded up to the next whole minute (13:30:20 counts for 13:31), the
// last line of a minute wins; lines of 13:31 to 13:59 replace the close of the last bar, later ones
// are ignored.
ChartUnitBars IndexBars(const std::vector<std::string>& lines, const std::string& fromDay = {});

// The index future's bars from its K-bar rows of the one day the tile draws (as for the index),
// counted from its 08:45.
ChartUnitBars FutureBars(const std::vector<FutureKBar>& rows, const std::string& fromDay = {});

// The index and index-future range: the larger deviation from the reference rounded up to the next
// whole percent of it (0.75 % gives 1 %, exactly 1 % gives 2 %), centred on the reference; equal
// deviations on its two sides give the high and low themselves, and a day that has not moved from it
// (no high and low yet, or both at it) one percent on each side. Without a reference (0 or less) the
// range is the day's high and low, as the quote header shows no change; flat at the reference while
// the day has no price either.
ChartPriceRange WholePercentRange(double reference, double high, double low);

// The stock range: the larger deviation of the highest close and of the lowest bar's low from the
// reference, centred on it; equal deviations on its two sides give the extremes themselves, and a
// day without bars or whose bars stay at the reference one percent on each side.
ChartPriceRange StockRange(const ChartUnitBars& bars, float reference);

// Hour labels of a stock tile's axis (text of id 10 with the hour) over a chart of the width: 09 to
// 13 and an empty end label for listed stocks (16200 seconds), 09 to 15 for the emerging board
// (21600 seconds).
ChartTimeAxis StockTimeAxis(float width, bool emergingBoard, const std::vector<AxisLabel>& previous);

// Before the open on a trading day the tiles show no change: 08:25 to 08:59 for the exchange
// indices (and the stock bars stay as they are), 08:25 to 08:44 for the index future.
bool IndexPreOpen(const std::tm& now, bool tradingDay);
bool FuturePreOpen(const std::tm& now, bool tradingDay);

} // namespace chartunit
