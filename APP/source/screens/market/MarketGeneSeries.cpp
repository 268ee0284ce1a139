/*
 * Works out moving averages and chart axes from the gene records, and formats dates. The functions
 * keep no state and depend on the order of the records alone: an average runs back from a given
 * index. ComputeGeneScales makes one pass for the extremes and then rounds them outward to axis
 * ends.
 */
#include "screens/market/MarketGeneSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int RoundUpToFive(int value)
{
    // 12 becomes 15, while 10 stays 10.
    return value % 5 == 0 ? value : (value / 5 + 1) * 5;
}

} // namespace

float AverageClose(const std::vector<MarketGeneRecord>& records, int last, int count)
{
    // The third test also rejects a negative last. For 240 days the first index that has an
    // average is 239; at 238 the result is 0.
    if (records.empty() || count <= 0 || last + 1 < count || last >= static_cast<int>(records.size()))
        return 0;
    // Summed in double, since adding many index closes in float would lose digits.
    double sum = 0;
    for (int i = last - count + 1; i <= last; ++i)
        sum += records[static_cast<std::size_t>(i)].close;
    return static_cast<float>(sum / count);
}

MarketGeneScales ComputeGeneScales(const std::vector<MarketGeneRecord>& records)
{
    int32_t greatestEsi = 0;
    // Each start value lies beyond the data expected, so that the first record replaces it.
    float greatestRatio = 0.0f, leastRatio = 999999.0f;
    float greatestBias = -999.0f, leastBias = 999.0f;
    float greatestHigh = 0.0f, leastLow = 9999999.0f;
    double greatestTurnover = 0.0;
    MarketGeneScales scales;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const MarketGeneRecord& record = records[i];
        greatestEsi = std::max(greatestEsi, record.longESI);
        greatestRatio = std::max(greatestRatio, record.profitRatio);
        leastRatio = std::min(leastRatio, record.profitRatio);
        greatestBias = std::max(greatestBias, record.bias240);
        leastBias = std::min(leastBias, record.bias240);
        // The comparison is strict, so of several equal highs the earliest record carries the
        // mark; the lows work the same way.
        if (record.high > greatestHigh) {
            greatestHigh = record.high;
            scales.highestHigh = static_cast<int32_t>(i);
        }
        if (record.low < leastLow) {
            leastLow = record.low;
            scales.lowestLow = static_cast<int32_t>(i);
        }
        greatestTurnover = std::max(greatestTurnover, static_cast<double>(record.turnover));
    }
    scales.surpriseTop = RoundUpToFive(greatestEsi);
    // One is added even to a whole number, which keeps the top above the line: 3.4 and 3.0 both
    // give 4.
    scales.ratioTop = static_cast<float>(static_cast<int>(greatestRatio) + 1);
    scales.ratioBottom = static_cast<float>(static_cast<int>(leastRatio));
    // The larger deviation sets both ends, so zero stays in the middle: 4.2 and -7.6 give an axis
    // from 8 to -8.
    const float bias = std::fabs(greatestBias) > std::fabs(leastBias) ? greatestBias : leastBias;
    const int biasHalf = static_cast<int>(std::fabs(bias)) + 1;
    scales.biasTop = static_cast<float>(biasHalf);
    scales.biasBottom = static_cast<float>(-biasHalf);
    // A low of 21987 and a high of 23456 give low 21980, middle 22718 and a span of 1772 rounded
    // up to 1775. Half of that in whole numbers is 887, so the axis runs from 21831 to 23605.
    const int low = static_cast<int>(leastLow) / 10 * 10;
    const int high = static_cast<int>(greatestHigh);
    const int middle = static_cast<int>((high + 1 - low) * 0.5 + low);
    const int span = RoundUpToFive(((high - low + 1) * 6) / 5);
    scales.priceTop = static_cast<float>(middle + span / 2);
    scales.priceBottom = static_cast<float>(middle - span / 2);
    int turnoverTop = static_cast<int>(greatestTurnover) + 1;
    // Kept even so that half the axis is a whole number: 3210.7 gives 3211 and then 3212.
    if (turnoverTop % 2 != 0)
        ++turnoverTop;
    scales.turnoverTop = turnoverTop;
    return scales;
}

std::string DisplayDate(const std::string& date)
{
    // Eight digits are required, so the cuts below stay within the text; the calendar itself is
    // not checked.
    if (date.size() != 8 || !std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return date;
    return date.substr(0, 4) + "/" + date.substr(4, 2) + "/" + date.substr(6, 2);
}
