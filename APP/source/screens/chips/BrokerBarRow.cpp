/*
 * Joins a stock's day candles with one branch's trades into rows counted in lots, and derives the
 * captions and axis tops of the two sub-charts from those rows. BrokerRequestRange gives the dates
 * to ask trades for, and BuildBrokerRows then matches the trades to candles by date text. The
 * captions and ComputeBrokerScales read just the finished rows, so the rows have to be built
 * first. No state is kept between calls.
 */
#include "screens/chips/BrokerBarRow.h"

#include "data/KLineRecords.h"
#include "screens/chips/ChipsDate.h"
#include "ui/KLineAxisLabeller.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kRequestBars = 120;
// Seeds the net search from both ends, so a smallest net still above the largest means that no row
// had a trade.
constexpr int32_t kNoNet = 99999999;

} // namespace

void BuildBrokerRows(LockedRecordList<GameCenter::CandleChartData>& candles, const std::vector<BrokerTradeRow>& trades,
    ChipsRowList<BrokerBarRow>& rows)
{
    rows.Clear();
    KLineAxisLabeller labeller;
    for (int i = 0; i < candles.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> candle = candles.At(static_cast<std::size_t>(i));
        ChipsDate date;
        // An unreadable candle is left out before the labeller sees it; the one labeller serves
        // all kept rows in date order.
        if (!candle || !date.Read(candle->date))
            continue;
        BrokerBarRow row;
        SetRowDates(row, date, candle->date, labeller);
        ReadChipsCandle(row, *candle, true);
        row.date = candle->date;
        const auto trade = std::find_if(trades.begin(), trades.end(), [&](const BrokerTradeRow& t) { return t.date == row.date; });
        if (trade != trades.end()) {
            // Shares become whole lots, each side cut on its own: 1,999 bought and 1,000 sold give
            // 1 and 1, hence a net of 0. A day without a trade keeps 0 for both.
            row.buyLots = static_cast<int32_t>(trade->buy_volume / 1000);
            row.sellLots = static_cast<int32_t>(trade->sell_volume / 1000);
        }
        row.hasChips = true;
        rows.rows.push_back(std::move(row));
    }
}

bool BrokerRequestRange(LockedRecordList<GameCenter::CandleChartData>& candles, std::string& start, std::string& end)
{
    const int count = candles.Count();
    RefPtr<GameCenter::CandleChartData> last = count > 0 ? candles.At(static_cast<std::size_t>(count - 1)) : nullptr;
    // Both ends count: of 300 candles the range starts at index 180 and spans 120 candles, while
    // 50 candles start at index 0.
    RefPtr<GameCenter::CandleChartData> first = count > 0 ? candles.At(static_cast<std::size_t>(std::max(0, count - kRequestBars))) : nullptr;
    if (!last || !first)
        return false;
    end = last->date;
    start = first->date;
    return true;
}

std::string BrokerVolumeCaption(const BrokerBarRow& row)
{
    return GetString(122, GetString(16, row.volume));
}

std::string BrokerNetCaption(const BrokerBarRow& row)
{
    const int net = row.buyLots - row.sellLots;
    if (net == 0)
        return {};
    const bool bought = net > 0;
    // The sign is dropped because text and colour tell the direction: 3 bought and 8 sold print 5
    // in green.
    return GetString(bought ? 52 : 53) + StringPrintf("<font color=\"%s\"> %d </font>", bought ? "#e13b3b" : "#31a931", std::abs(net))
        + GetString(50) + " " + GetString(8172, row.shortDate, row.buyLots, row.sellLots);
}

BrokerScales ComputeBrokerScales(const std::vector<const BrokerBarRow*>& shown)
{
    int32_t largestVolume = 0, largestNet = -kNoNet, smallestNet = kNoNet;
    for (const BrokerBarRow* row : shown) {
        largestVolume = std::max(largestVolume, row->volume);
        if (row->buyLots > 0 || row->sellLots > 0) {
            const int32_t net = row->buyLots - row->sellLots;
            largestNet = std::max(largestNet, net);
            smallestNet = std::min(smallestNet, net);
        }
    }
    BrokerScales scales;
    const int32_t unit = largestVolume >= 1000 ? 1000 : 100;
    // The top lies above the largest volume even at an exact multiple: 12,345 gives 13,000, 3,000
    // gives 4,000, 250 gives 300 and 0 gives 100.
    scales.volumeTop = largestVolume - largestVolume % unit + unit;
    // A branch that did not trade in the view has no net to scale: its axis reads 0 either way, as
    // on days it bought what it sold.
    if (smallestNet <= largestNet)
        scales.netTop = std::max(std::abs(largestNet), std::abs(smallestNet));
    return scales;
}
