/*
 * Turns rows of market-data replies into quote, volume and money-flow records. Most fields are
 * found by member name, but price levels are split by position. Minute records build their key
 * from the date and a label one minute after the row's time, and the large-trade readers share
 * ReadSeries, which either replaces or adds to a series.
 */
#include "data/QuoteRecords.h"

#include "data/RecordFields.h"
#include "shell/StringPreset.h"

#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <cstdint>

namespace {

// The label of the minute after the row's "hhmm" (0 when absent): 0959 gives 1000, 1200 gives
// 1201, formatted with string-table text 11. Wide arithmetic: an "hhmm" at the int limit still
// gives a label.
std::string MinuteLabel(TreeNode& row)
{
    int32_t hhmm = 0;
    ReadMember(row, "hhmm", hhmm);
    const long long t = hhmm;
    // Minute 59 rolls over to the next full hour and other minutes just gain one: 0958 gives 959,
    // while 2359 gives 2400, not 0.
    const long long next = t % 100 > 58 ? ((t + 100) / 100) * 100 : t + 1;
    return GetString(11, next);
}

} // namespace

void GameCenter::PriceVolume::SplitLevels(const TreeNode& node, LockedRecordList<PriceVolume>& levels)
{
    // With six children half is 3, so child 0 pairs with 3, 1 with 4 and 2 with 5.
    const size_t half = node.children.size() / 2;
    // Held over the whole loop, so a reader that takes this lock does not find a half-filled run
    // of levels.
    CS_AutoLock guard(levels.lock);
    for (size_t i = 0; i < half; ++i) {
        auto* level = new PriceVolume;
        // The same column is read twice: as text for the key, exactly as written, and as a number.
        ReadColumn(node, i, level->priceText);
        ReadColumn(node, i, level->price);
        ReadColumn(node, half + i, level->volume);
        levels.PushBack(level);
    }
}

void GameCenter::DayPriceVolume::ReadJson(TreeNode& row)
{
    ReadMember(row, "date", date);
    // Levels are appended, so reading a second row into the same record would keep the first row's
    // levels. Two prices, two volumes and a trailing date make five children; half is 2 and the
    // date is left out.
    PriceVolume::SplitLevels(row, levels);
}

void GameCenter::LargeTradingData::ReadJson(TreeNode& row)
{
    ReadMember(row, "date", date);
    time = MinuteLabel(row);
    key = date + time;
}

void GameCenter::LargeTradingData::ReadBuySellSeries(TreeNode& row, int series)
{
    ReadSeries(row, series, false);
}

void GameCenter::LargeTradingData::ReadGroupBuySellSeries(TreeNode& row, int series)
{
    ReadSeries(row, series, true);
}

void GameCenter::LargeTradingData::ReadSeries(TreeNode& row, int series, bool add)
{
    // Date, time and key are set even when the series index is then refused.
    ReadJson(row);
    if (series < 0 || series >= static_cast<int>(buy.size()))
        return;
    // An absent "buy" or "sell" counts as 0: it adds nothing when summing, but sets the series to
    // 0 when replacing.
    int32_t b = 0;
    int32_t s = 0;
    ReadMember(row, "buy", b);
    ReadMember(row, "sell", s);
    const auto k = static_cast<size_t>(series);
    // Sums in wide arithmetic, kept at the int limits, so extreme volumes never overflow.
    const auto clamp = [](long long v) {
        return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    };
    buy[k] = add ? clamp(static_cast<long long>(buy[k]) + b) : b;
    sell[k] = add ? clamp(static_cast<long long>(sell[k]) + s) : s;
    // Net comes from the stored totals, not from this row alone: buy 300 plus 50 and sell 120 plus
    // 80 give 350 - 200 = 150.
    net[k] = clamp(static_cast<long long>(buy[k]) - sell[k]);
}

void GameCenter::FundsNetFlowData::ReadJson(TreeNode& row)
{
    std::string date;
    ReadMember(row, "date", date);
    key = date + MinuteLabel(row);
    ReadMemberById(row, 68, value2);
    ReadMemberById(row, 69, value1);
}

void GameCenter::StockBest5::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "depthBuy", depthBuy);
    ReadMember(row, "depthSell", depthSell);
}

void GameCenter::StockEstimateVolume::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "datetime", datetime);
    ReadMember(row, "volume", volume);
}

void GameCenter::StockSellBuy::ReadJson(TreeNode& row)
{
    ReadMember(row, "symbol", symbol);
    ReadMember(row, "sell", sell);
    ReadMember(row, "buy", buy);
}
