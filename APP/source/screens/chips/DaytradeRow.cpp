/*
 * Turns the day candles into rows with day-trade ratio, turnover and amplitude, and those rows
 * into text cells. Each candle is joined by date to the quarterly report that was the latest at
 * that time. Amplitude needs the previous row, so the candles must come oldest first; the cells
 * are then read from the back.
 */
#include "screens/chips/DaytradeRow.h"

#include "data/FundamentalsRecords.h"
#include "data/KLineRecords.h"
#include "screens/chips/ChipsDate.h"
#include "shell/ReportedQuarter.h"
#include "shell/StringPreset.h"

namespace {

// The share capital column of a quarter's report (thousands of dollars).
constexpr std::size_t kShareCapital = 33;

} // namespace

void BuildDaytradeRows(LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::PerformanceData>* performance, ChipsRowList<DaytradeRow>& rows)
{
    rows.Clear();
    KLineAxisLabeller labeller;
    for (int i = 0; i < candles.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> candle = candles.At(static_cast<std::size_t>(i));
        ChipsDate date;
        if (!candle || !date.Read(candle->date))
            continue;
        DaytradeRow row;
        SetRowDates(row, date, candle->date, labeller);
        ReadChipsCandle(row, *candle, true);
        // The day-trade lots come after the day's close: a day still trading has none.
        row.hasChips = candle->afterCloseOut;
        row.dayTradeVolume = candle->equivalent;
        // A day without volume gets no ratio, which also keeps the division below from dividing by
        // 0.
        row.hasRatio = row.hasChips && row.volume > 0;
        if (row.hasRatio)
            row.dayTradeRatio = static_cast<float>(row.dayTradeVolume) / static_cast<float>(row.volume) * 100.0f;
        if (performance && row.hasChips) {
            RefPtr<GameCenter::PerformanceData> report = performance->FindByKey(LatestReportedQuarter(date.Number()).Key());
            const double capital = report ? report->column[kShareCapital] : 0.0;
            // Lots per hundred of the shares: capital at a par of 10 is capital / 10 lots.
            if (capital > 0)
                row.turnoverRate = static_cast<float>(static_cast<double>(static_cast<long long>(row.dayTradeVolume) * 100) / capital * 10.0);
        }
        // The close before is that of the last row kept, so a skipped candle is passed over. A
        // high of 105 and a low of 100 after a close of 100 give 5.
        if (!rows.rows.empty()) {
            const float before = rows.rows.back().close;
            if (before != 0)
                row.amplitude = (row.high - row.low) / before * 100.0f;
        }
        rows.rows.push_back(std::move(row));
    }
}

std::vector<std::string> DaytradeDetailCells(const ChipsRowList<DaytradeRow>& rows)
{
    std::vector<std::string> cells;
    for (auto it = rows.rows.rbegin(); it != rows.rows.rend(); ++it) {
        cells.push_back(it->shortDate);
        // A dash stands in for a missing figure so that each row still fills five cells.
        cells.push_back(it->hasChips ? GetString(16, it->dayTradeVolume) : std::string("-"));
        cells.push_back(it->hasRatio ? GetString(9, static_cast<double>(it->dayTradeRatio)) : std::string("-"));
        cells.push_back(it->hasChips ? GetString(9, static_cast<double>(it->turnoverRate)) : std::string("-"));
        cells.push_back(GetString(9, static_cast<double>(it->amplitude)));
    }
    return cells;
}
