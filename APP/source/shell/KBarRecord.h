#pragma once
// One bar of a K-line (candlestick) series as the chart screens hold it: texts, prices and volume,
// values the screens copy from the data hub's records, and one field per technical indicator
// (filled by the indicator passes of ChartIndicators.h). A plain value: copying copies every field,
// lists and texts; moving takes the texts and lists over and copies the numbers.
//
// Every chart family keeps its bars in this one record (a screen whose bar carries members of its
// own derives from it and passes its series as a BarSpan). The families' own names for the fields:
//
//   KBarRecord         big-K (BigKBar)        K-line tab             induction
//   date               dateKey                dateText               date
//   label              shortDateText          shortDateText          shortLabel
//   periodLabel        axisLabel              axisLabel              boundaryLabel
//   dateLabel          dateText               longDateText           fullLabel
//   dateLabel2         timeText               dayKeyText             sameDayLabel
//   volumeCopy         totalVolume (futures)  totalVolume            volume
//   volume             volume                 volume                 totalVolume
//   amount             amount (index)         amount                 amount
//   turnoverRate       -                      turnoverRate           auxValue
//   candleValue1, 2    -                      change, changeRate     candleValue8, candleValue9
//   ma[0..5]           ma5 ... ma240          closeAverage[6]        sma5 ... sma240
//   ema[0..5]          -                      closeEma[6]            the EMAs 5 ... 240
//   volumeMa[0..5]     volumeMa5 ... 240      volumeAverage[6]       avgVolume5 ... 240
//   ema23              ema23                  closeEma23             ema23
//   macdFast           macdFastEma            macdFastEma            macdFastEma
//   macdSlow           macdSlowEma            macdSlowEma            macdSlowEma
//   macdSignalState    macdSignal             macdSignalEma          macdSignalState
//   macdSignal         macdSignalLine         macdSignal             macdSignal
//   macdHistogram      macdHistogram          macdHistogram          macdOsc
//   rsiShort[0,1,2]    rsiShort, rsiShortGain, rsiShortLoss (all three families)
//   rsiLong[0,1,2]     rsiLong, rsiLongGain, rsiLongLoss (all three families)
//   kValue, dValue     k, d                   kdK, kdD               kdK, kdD
//   bollUpper1 ...     bollUpper1 ...         boll1Upper ...         boll1Upper ...
//   atr10              (Keltner width)        atr10                  atr10
//   bandUpper/Middle/Lower  keltnerUpper/Middle/Lower (big-K, K-line)  bandUpper/Middle/Lower
//   bandMiddleState    keltnerEma             keltnerEma             bandEmaState
//   plusDm14, minusDm14  plusDm14, minusDm14  plusDm, minusDm        plusDm14, minusDm14
//   chipsValue         -                      mainforceCost          corporateValue36
//   costWeight[0..2]   -                      foreign/credit/financingCostWeight  costWeightA/B/C
//   cost[0..2]         -                      foreign/credit/financingCost        costLineA/B/C
//   spareValue2        -                      minuteMoneyFlow        -
//   chips[1..5]        -                      mainforceTotal, foreign, investment, selfEmploy,
//                                             selfHedging (K-line tab and induction)
//   trend              trend                  breakoutState          trendState
//   sarDirection       sarDirection           sarDirection           sarTrend
//   sarFlipped         sarReversal            sarTurned              sarFlipped
//   sarStep            sarAcceleration        sarAcceleration        sarStep
//   bias20             bias20                 bias5                  bias
//   screenValue3       -                      indicatorValue         indicatorValue6
//   screenValue4       -                      equivalent             auxCount
//   pairs              -                      priceVolumes           -
//   values             -                      calendarKinds          -
//   sma8 and sma22 are the induction bars' own; timeKey, totalAmount, foreignNet, investmentNet,
//   selfEmployNet, tickCount, tickPriceSum and averagePrice the big-K bars'.
// Fields not listed (open, close, high, low, atr14, plusDi, minusDi, adx, sar, sarExtreme, ...) have
// one name everywhere.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct KBarRecord {
    std::string date;        // date key as the data source gives it
    std::string label;       // short axis label (month and day, or hour and minute)
    std::string periodLabel; // set on the first bar of a new month or period
    std::string dateLabel;
    std::string dateLabel2;
    int32_t spareValue { 0 };

    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    float averagePrice { 0 };
    int32_t volumeCopy { 0 };      // a second volume figure: the running volume, or the amount / 100
    int32_t volume { 0 };          // trading units of 1000 shares, or shares when volumeInShares
    bool volumeInShares { false };
    int32_t screenValue1 { 0 };
    int32_t screenValue2 { 0 };
    double screenDouble { 0 };
    double amount { 0 };           // traded amount in dollars (big-K index bars: in 100 millions)
    float turnoverRate { 0 };
    float candleValue1 { 0 };
    float candleValue2 { 0 };

    // Averages over 5, 10, 20, 60, 120 and 240 bars.
    std::array<float, 6> ma {};
    std::array<float, 6> ema {};
    std::array<float, 6> volumeMa {}; // in trading units (big-K index bars: of the amount)
    float ema23 { 0 };

    float macdFast { 0 };
    float macdSlow { 0 };
    float macdSignalState { 0 };
    float macdSignal { 0 };
    float macdHistogram { 0 };
    std::array<float, 3> rsiShort {}; // RSI, averaged up move, averaged down move
    std::array<float, 3> rsiLong {};
    float kValue { 0 };
    float dValue { 0 };
    float bollUpper1 { 0 };
    float bollLower1 { 0 };
    float bollUpper2 { 0 };
    float bollLower2 { 0 };
    float atr10 { 0 };
    float bandUpper { 0 };
    float bandMiddle { 0 };
    float bandLower { 0 };
    float bandMiddleState { 0 };
    float atr14 { 0 };
    float plusDm14 { 0 };
    float minusDm14 { 0 };
    float plusDi { 0 };
    float minusDi { 0 };
    float adx { 0 };
    float chipsValue { 0 };
    // Three institutional quantities and the 22-bar average cost weighted by each.
    std::array<int32_t, 3> costWeight {};
    std::array<float, 3> cost {};
    float spareValue2 { 0 };
    std::string extraText;
    std::array<int32_t, 8> chips {};
    // The bar's institutional figures are out (a day's institutional row was joined to it, a week's or
    // month's net buying came with it): false for a day still trading, whose figures come after its
    // close, so its zeros are no figures (its dealers' hedging line ends at the bar before).
    bool hasChips { true };

    int32_t trend { 0 };       // breakout state: +1, -1 or the previous bar's
    double sar { 0 };          // parabolic SAR
    int32_t sarDirection { 0 }; // +1 rising, -1 falling, 0 not yet set
    bool sarFlipped { false };
    float sarExtreme { 0 };
    float sarStep { 0 };
    // Distance of close from an average, in percent: the 20-bar average program-wide and on the big-K
    // charts, the 5-bar average on the K-line tab and the induction screens.
    float bias20 { 0 };
    int32_t screenValue3 { 0 };
    int32_t screenValue4 { 0 };
    std::vector<std::pair<float, float>> pairs;
    std::vector<int32_t> values;
    bool marked { false };

    // The induction screens' 8- and 22-bar averages of close.
    float sma8 { 0 };
    float sma22 { 0 };
    // Big-K bars: the real-time panel's seconds from the session start to the end of the bar's
    // minute, the day's running amount, the institutional investors' net amounts (in thousands), and
    // the ticks folded into a one-minute bar.
    int32_t timeKey { 0 };
    double totalAmount { 0 };
    double foreignNet { 0 };
    double investmentNet { 0 };
    double selfEmployNet { 0 };
    int32_t tickCount { 0 };
    float tickPriceSum { 0 };
};

// A K-line series, oldest bar first.
using BarSeries = std::vector<KBarRecord>;

// The big-K chart screens' bars: the index family's and the index future's (whose totalVolume is
// volumeCopy; they leave amount, totalAmount and the institutional amounts at 0).
using BigKBar = KBarRecord;
using FutureBigKBar = KBarRecord;

// The first bar of the series whose timeKey is the given one, or null.
KBarRecord* FindBarByTimeKey(BarSeries& bars, int32_t timeKey);
