/*
 * Copies a candle into a chart row, cutting its date to eight characters; without averages, the
 * row's own average fields stay as they were.
 */
#include "screens/chips/ChipsRow.h"

#include "data/KLineRecords.h"

void ReadChipsCandle(ChipsRow& row, const GameCenter::CandleChartData& candle, bool averages)
{
    row.open = candle.open;
    row.high = candle.high;
    row.low = candle.low;
    row.close = candle.close;
    row.volume = row.loadedVolume = candle.volume;
    row.date = candle.date.substr(0, 8);
    if (!averages)
        return;
    row.ma5 = candle.value1;
    row.ma20 = candle.value3;
    row.ma60 = candle.value4;
}
