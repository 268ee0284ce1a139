/*
 * Pairs each day candle with the indicator record of the same date and lists the results as text.
 * A row is made for every readable candle, with or without a record, so the chart keeps its days;
 * hasChips then tells the list which rows to print.
 */
#include "screens/chips/MainforceRow.h"

#include "data/FundamentalsRecords.h"
#include "data/KLineRecords.h"
#include "screens/chips/ChipsDate.h"
#include "screens/chips/ChipsRow.h"
#include "shell/StringPreset.h"

void BuildMainforceRows(LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::IndicatorData>* indicators, std::vector<MainforceRow>& rows)
{
    rows.clear();
    KLineAxisLabeller labeller;
    for (int i = 0; i < candles.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> candle = candles.At(static_cast<std::size_t>(i));
        ChipsDate date;
        if (!candle || !date.Read(candle->date))
            continue;
        // SetRowDates fills a ChipsRow, which MainforceRow does not extend, so a temporary one
        // takes the dates and its two needed strings are moved out.
        ChipsRow dates;
        SetRowDates(dates, date, candle->date, labeller);
        MainforceRow row;
        row.shortDate = std::move(dates.shortDate);
        row.axisMark = std::move(dates.axisMark);
        row.close = candle->close;
        // The lookup uses the candle's date text as it stands, so both lists must write their
        // dates alike.
        if (RefPtr<GameCenter::IndicatorData> day = indicators ? indicators->FindByKey(candle->date) : RefPtr<GameCenter::IndicatorData>()) {
            row.seriesA1 = day->column5;
            row.seriesC1 = day->column6;
            row.seriesB5 = day->column8;
            row.seriesB20 = day->column10;
            row.hasChips = true;
        }
        rows.push_back(std::move(row));
    }
}

std::vector<std::string> MainforceDetailCells(const std::vector<MainforceRow>& rows)
{
    std::vector<std::string> cells;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // Skipped because the zeros of such a day would read as real figures.
        if (!it->hasChips)
            continue;
        cells.push_back(it->shortDate);
        cells.push_back(GetString(16, it->seriesA1));
        cells.push_back(GetString(16, it->seriesC1));
        cells.push_back(GetString(9, static_cast<double>(it->seriesB5)));
        cells.push_back(GetString(9, static_cast<double>(it->seriesB20)));
    }
    return cells;
}
