/*
 * Joins the stock's day candles with the institutional rows of the same dates into the margin
 * tab's rows, then flattens those rows into text cells for the detail list. BuildMarginRows sets
 * hasChips only on days found in both lists, and MarginDetailCells relies on that flag to leave
 * the others out.
 */
#include "screens/chips/MarginRow.h"

#include "data/ChipsRecords.h"
#include "data/KLineRecords.h"
#include "screens/chips/ChipsDate.h"
#include "shell/StringPreset.h"

void BuildMarginRows(LockedRecordList<GameCenter::CandleChartData>& candles,
    LockedRecordList<GameCenter::CorporateData>* institutional, ChipsRowList<MarginRow>& rows)
{
    rows.Clear();
    KLineAxisLabeller labeller;
    for (int i = 0; i < candles.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> candle = candles.At(static_cast<std::size_t>(i));
        ChipsDate date;
        // A missing candle or an unreadable date gives no row, so row indices can differ from
        // candle indices.
        if (!candle || !date.Read(candle->date))
            continue;
        MarginRow row;
        SetRowDates(row, date, candle->date, labeller);
        ReadChipsCandle(row, *candle, true);
        // Taken from the candle, so this value is set even on a day whose hasChips stays false.
        row.listValues[1] = candle->equivalent;
        // A day's margin figures come after its close with its institutional row: a day without one
        // (still trading) has none, not zeros.
        if (RefPtr<GameCenter::CorporateData> day = institutional ? institutional->FindByKey(candle->date) : RefPtr<GameCenter::CorporateData>()) {
            row.listValues[0] = day->column27;
            row.listValues[2] = day->column29;
            row.listValues[3] = day->column30;
            row.bands = { day->column37, day->column32, day->column39 };
            row.hasChips = true;
        }
        rows.rows.push_back(std::move(row));
    }
}

std::vector<std::string> MarginDetailCells(const ChipsRowList<MarginRow>& rows)
{
    std::vector<std::string> cells;
    // Rows run oldest first, hence the reverse walk; each day adds five cells, the date and then
    // listValues in index order.
    for (auto it = rows.rows.rbegin(); it != rows.rows.rend(); ++it) {
        if (!it->hasChips)
            continue;
        cells.push_back(it->shortDate);
        for (int32_t value : it->listValues)
            cells.push_back(GetString(16, value));
    }
    return cells;
}
