#include "ui/KLineRowFields.h"

#include "data/ChipsRecords.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "Plinth/base/TextConvert.h"
#include "shell/StringPreset.h"
#include "ui/KLineAxisLabeller.h"

void TakeWeekMonthFields(const GameCenter::CandleChartData& row, KBarRecord& bar)
{
    bar.chips[1] = row.mainForce;
    bar.chips[2] = row.foreign;
    bar.chips[3] = row.investment;
    bar.chips[4] = row.self;
    bar.chips[5] = row.selfHedge;
    bar.hasChips = row.afterCloseOut;
    bar.plusDi = row.value12;
    bar.minusDi = row.value13;
    bar.adx = row.value14;
}

bool StartDatedBar(const std::string& date, KLineAxisLabeller& labeller, KBarRecord& bar)
{
    if (date.size() < 8)
        return false;
    int year = 0, month = 0, day = 0;
    ExtractInt(std::string_view(date).substr(0, 4), year);
    ExtractInt(std::string_view(date).substr(4, 2), month);
    ExtractInt(std::string_view(date).substr(6, 2), day);
    bar.date = date;
    bar.label = GetString(106, month, day);
    bar.dateLabel2 = bar.dateLabel = GetString(107, year, month, day);
    bar.periodLabel = labeller.Label(year, month, date.substr(0, 4), date.substr(4, 2));
    return true;
}

bool StartCandleBar(const GameCenter::CandleChartData& row, KLineAxisLabeller& labeller, KBarRecord& bar)
{
    if (!StartDatedBar(row.date, labeller, bar))
        return false;
    bar.open = row.open;
    bar.high = row.high;
    bar.low = row.low;
    bar.close = row.close;
    bar.volume = bar.volumeCopy = row.volume;
    bar.candleValue1 = row.value5;
    bar.candleValue2 = row.value6;
    bar.amount = row.amount * 1000000.0;
    return true;
}

void TakeCorporateRow(const GameCenter::CorporateData& row, KBarRecord& bar)
{
    bar.chipsValue = static_cast<float>(row.column37);
    bar.costWeight[0] = row.column3;
    bar.costWeight[1] = row.column10;
    bar.chips[1] = row.mainforceTotal;
    bar.chips[2] = row.foreign;
    bar.chips[3] = row.investment;
    bar.chips[4] = row.selfEmploy;
    bar.chips[5] = row.selfHedging;
    bar.hasChips = true;
}

void TakePriceVolumes(GameCenter::DayPriceVolume& day, KBarRecord& bar)
{
    CS_AutoLock guard(day.levels.lock);
    for (int j = 0; j < day.levels.Count(); ++j) {
        if (RefPtr<GameCenter::PriceVolume> level = day.levels.At(static_cast<std::size_t>(j)))
            bar.pairs.emplace_back(level->price, static_cast<float>(level->volume));
    }
}
