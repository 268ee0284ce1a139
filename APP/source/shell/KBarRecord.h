#pragma once
// One bar of a K-line (candlestick) series as the chart screens hold it: texts, prices and volume,
// values the screens copy from the data hub's records, and one field per technical indicator
// (filled by ComputeBarIndicators). A plain value: copying copies every field, lists and texts.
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
    int32_t volumeCopy { 0 };
    int32_t volume { 0 };          // trading units of 1000 shares, or shares when volumeInShares
    bool volumeInShares { false };
    int32_t screenValue1 { 0 };
    int32_t screenValue2 { 0 };
    double screenDouble { 0 };
    double amount { 0 };           // traded amount in dollars
    float turnoverRate { 0 };
    int32_t candleValue1 { 0 };
    int32_t candleValue2 { 0 };

    // Averages over 5, 10, 20, 60, 120 and 240 bars.
    std::array<float, 6> ma {};
    std::array<float, 6> ema {};
    std::array<float, 6> volumeMa {}; // in trading units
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
    int32_t chipsValue { 0 };
    // Three institutional quantities and the 22-bar average cost weighted by each.
    std::array<int32_t, 3> costWeight {};
    std::array<float, 3> cost {};
    int32_t spareValue2 { 0 };
    std::string extraText;
    std::array<int32_t, 8> chips {};

    int32_t trend { 0 };       // breakout state: +1, -1 or the previous bar's
    double sar { 0 };          // parabolic SAR
    int32_t sarDirection { 0 }; // +1 rising, -1 falling, 0 not yet set
    bool sarFlipped { false };
    float sarExtreme { 0 };
    float sarStep { 0 };
    float bias20 { 0 };        // distance of close from the 20-bar average, in percent
    int32_t screenValue3 { 0 };
    int32_t screenValue4 { 0 };
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::vector<int32_t> values;
    bool marked { false };
};

// A K-line series, oldest bar first.
using BarSeries = std::vector<KBarRecord>;
