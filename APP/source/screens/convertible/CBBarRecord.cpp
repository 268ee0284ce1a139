/*
 * Fills the derived parts of the chart's bars in place: the month and year labels, and the bond
 * prices joined by date. MergeBondCandles leaves bars without a candle as they are, so
 * ClearBondData must run first when another bond is picked, or the former bond's prices would
 * remain on those days.
 */
#include "screens/convertible/CBBarRecord.h"

#include <cstdlib>
#include <unordered_map>

namespace {

constexpr std::size_t kDateLength = 8;

int NumberAt(const std::string& text, std::size_t from, std::size_t length)
{
    return std::atoi(text.substr(from, length).c_str());
}

} // namespace

void LabelMonthsAndYears(std::vector<CBBarRecord>& bars)
{
    int previousMonth = 0;
    int previousYear = 0;
    for (CBBarRecord& bar : bars) {
        bar.periodLabel.clear();
        if (bar.date.size() < kDateLength)
            continue;
        const int year = NumberAt(bar.date, 0, 4);
        const int month = NumberAt(bar.date, 4, 2);
        // A previousYear of 0 means no bar yet, so the first bar gets its month. 20231229 followed
        // by 20240102 gives "2024", and 20240201 after it gives "02".
        if (month != previousMonth)
            bar.periodLabel = previousYear > 0 && year != previousYear ? bar.date.substr(0, 4) : bar.date.substr(4, 2);
        previousMonth = month;
        previousYear = year;
    }
}

void MergeBondCandles(std::vector<CBBarRecord>& bars, const std::vector<CBBondCandle>& candles)
{
    std::unordered_map<std::string, const CBBondCandle*> byDate;
    // emplace keeps the first candle of a repeated date. The map points into candles, which must
    // stay unchanged until the loop below ends.
    for (const CBBondCandle& candle : candles)
        byDate.emplace(candle.date, &candle);
    for (CBBarRecord& bar : bars) {
        const auto found = byDate.find(bar.date);
        if (found == byDate.end())
            continue;
        const CBBondCandle& candle = *found->second;
        bar.bondOpen = candle.open;
        bar.bondClose = candle.close;
        bar.bondHigh = candle.high;
        bar.bondLow = candle.low;
        bar.bondVolume = candle.volume;
    }
}

void ClearBondData(std::vector<CBBarRecord>& bars)
{
    for (CBBarRecord& bar : bars) {
        bar.bondOpen = bar.bondClose = bar.bondHigh = bar.bondLow = 0;
        bar.bondVolume = 0;
        bar.bondMa = {};
    }
}
