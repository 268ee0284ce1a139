#pragma once
// The bars of a dashboard K-line unit (ViewUnitUI and its index and index-future variants), built
// from the rows that reach it and kept live from its latest trade. The unit keeps its bars as
// KBarRecord under these names:
//
//   unit            KBarRecord      minute bars                 day, week and month bars
//   key             date            YYYYMMDDhhmm                the row's date (YYYYMMDD)
//   shortLabel      label           hh:mm                       month/day (text 106)
//   label           dateLabel2      month/day hh:mm             year/month/day (text 107)
//   dateLabel       dateLabel       YYYY/MM/DD hh:mm            year/month/day (text 107)
//   axisLabel       periodLabel     a day or an hour begins     a month, quarter or year begins
//   baseVolume      volumeCopy      the day's volume so far     the row's volume
//   baseAmount      totalAmount     the day's amount so far     the row's amount (index units)
//   closeAverage    ma[0..3]        averages of 5, 10, 20 and 60 bars
//   netFlow         spareValue2     the minute's net money flow (stock units, 1-minute bars)
//
// Index amounts are in units of 100 million. Nothing here reads a clock or a stream: the screens
// hand in what they read.
#include "shell/KBarRecord.h"
#include "stream/KBar.h"

#include <map>
#include <string>
#include <vector>

namespace unitbars {

enum class UnitKind { Stock, Index, Future };

// Periods: 0 to 4 are 1, 5, 15, 30 and 60 minutes, 5 day, 6 week, 7 month.
constexpr int kPeriodDay = 5;
constexpr int kPeriodWeek = 6;
constexpr int kPeriodMonth = 7;
int PeriodMinutes(int period);

// Minute bars from the rows of a K text, oldest first. False, the bars untouched, when there is no
// row or when the newest row is already the newest bar (the stock unit passes over the bars the
// live update appended, which have no key; the others compare with the last bar).
bool BuildMinuteBars(const std::vector<KBar>& rows, int period, UnitKind kind, BarSeries& bars);

// Day, week or month bars from the rows of a K text (stock and index units), replacing the bars.
// inShares marks every bar's volume as shares (an emerging-board stock's day bars).
void BuildCandleBars(const std::vector<KBar>& rows, int period, UnitKind kind, bool inShares, BarSeries& bars);

// One row of the index future's day, week or month list.
struct FutureCandle {
    std::string date; // YYYYMMDD
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    int volume { 0 };
};
// The index future's day, week or month bars, replacing the bars: months and years labelled by the
// texts 10 and 11, and the first month bar without its year.
void BuildFutureCandleBars(const std::vector<FutureCandle>& rows, int period, BarSeries& bars);

// The latest trade or index quote folded into the newest bar.
struct LiveTrade {
    int year { 0 }, month { 0 }, day { 0 }, hour { 0 }, minute { 0 }, second { 0 };
    float price { 0 };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    int volume { 0 };   // the day's total volume (index units: the quote's integer item)
    double amount { 0 }; // index units: the day's traded value in 100 millions
    bool inShares { false }; // a stock on the emerging board: its new day bars count shares
};

// Reads year, month, day, hour, minute and second from the first fourteen digits of a time text
// ("YYYY/MM/DD hh:mm:ss" or "YYYYMMDDhhmmss..."). False when it has fewer.
bool ReadTradeTime(const std::string& text, LiveTrade& trade);

// The values a quote reader gives, with its time text, into the trade (an open of 0 is the price);
// false when the time cannot be read.
bool TakeTrade(const std::string& timeText, double price, double open, double high, double low, int volume, LiveTrade& trade);

// Updates the newest bar from the trade or appends the bar the trade opens. Nothing without bars,
// or for a minute trade from 14:00 on.
void UpdateLastBar(BarSeries& bars, int period, UnitKind kind, const LiveTrade& trade);

// The per-minute net flow rows of a funds-flow text ({"data":[...]} or the bare array) by the key
// of the one-minute bar each belongs to; a later row of the same minute wins. Empty when the text
// does not parse.
std::map<std::string, float> ReadNetFlow(const std::string& text);
// Sets netFlow of the bars whose key has a row; the others keep theirs.
void JoinNetFlow(BarSeries& bars, const std::map<std::string, float>& flows);

// The ranges and the price labels of the bars in view.
struct UnitScales {
    float priceTop { 0 };
    float priceBottom { 0 };
    std::string priceFormat;
    int volumeMax { 0 };
    float macdMax { 0 };
    float macdMin { 0 };
    float kdTop { 110 };
    float kdBottom { -10 };
    float rsiTop { 100 };
    float rsiBottom { 0 };
    float dmiMax { 0 };
    float dmiMin { 0 };
    float flowMax { 0 };
    float flowMin { 0 };
    struct Label {
        std::string text;
        int offset { 0 };
    };
    std::vector<Label> priceLabels;
};

// The bars in view: count slots from first on (never past the last bar).
struct UnitView {
    int first { 0 };
    int visibleBars { 0 };
    float chartHeight { 0 };
};

// The stock and index-future units' scales (volumes in lots, the funds range from netFlow); the
// index units' scales (volumes from the amount, an index price axis, the funds range untouched).
// False, the scales untouched, when no bar is in view.
bool ComputeStockScales(const BarSeries& bars, const UnitView& view, UnitScales& scales);
bool ComputeIndexScales(const BarSeries& bars, const UnitView& view, UnitScales& scales);

} // namespace unitbars
