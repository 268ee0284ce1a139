#include "ui/KLineRowFields.h"

#include "data/KLineRecords.h"

void TakeWeekMonthFields(const GameCenter::CandleChartData& row, KBarRecord& bar)
{
    bar.chips[1] = row.mainForce;
    bar.chips[2] = row.foreign;
    bar.chips[3] = row.investment;
    bar.chips[4] = row.self;
    bar.chips[5] = row.selfHedge;
    bar.plusDi = row.value12;
    bar.minusDi = row.value13;
    bar.adx = row.value14;
}
