/*
 * Adds up the institutions' day rows, then turns the sums into ring arcs and statistics cells.
 * SumInstitutional comes first, because both other functions take its result. The cells also need
 * the indicator row, whose columns are picked by the position of the period in kIndicatorPeriods.
 */
#include "screens/chips/ChipsInstitutional.h"

#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "shell/StringPreset.h"
#include "ui/ChartGeometry.h"

#include <cmath>

namespace {

constexpr int kNumberText = 9;
constexpr int kCountText = 10;
constexpr int kLotsText = 50;
constexpr int kPercentText = 8162;
constexpr int kBranchCountText = 8170;
// The position of a period here is the index into the three arrays of FiguresOf, so all four must
// keep the same order and length.
constexpr std::array<int, 9> kIndicatorPeriods { 1, 2, 3, 4, 5, 10, 20, 60, 100 };

struct PeriodFigures {
    int32_t mainForceNet { 0 };
    float mainForceShare { 0 };
    int32_t branchBalance { 0 };
};

// The indicator row holds each figure for the nine periods in columns of its own.
PeriodFigures FiguresOf(const GameCenter::IndicatorData& row, std::size_t k)
{
    // For 20 days k is 6, which picks column27, column10 and column20.
    const int32_t net[] = { row.column5, row.column22, row.column23, row.column24, row.column25, row.column26,
        row.column27, row.column28, row.column31 };
    const float share[] = { row.column7, row.column11, row.column12, row.column13, row.column8, row.column9,
        row.column10, row.column14, row.column29 };
    const int32_t branches[] = { row.column6, row.column15, row.column16, row.column17, row.column18, row.column19,
        row.column20, row.column21, row.column30 };
    return { net[k], share[k], branches[k] };
}

} // namespace

ChipsInstitutionalSums SumInstitutional(LockedRecordList<GameCenter::CorporateData>& rows, int days)
{
    ChipsInstitutionalSums sums;
    // A list shorter than days is summed as far as it goes. A null row is skipped but still uses
    // up one of the days.
    for (int i = 0; i < days && i < rows.Count(); ++i) {
        RefPtr<GameCenter::CorporateData> row = rows.At(static_cast<std::size_t>(i));
        if (!row)
            continue;
        // Widening the first operand makes the whole addition run in 64 bits.
        sums.volume += static_cast<int64_t>(row->foreign) + row->investment + row->selfEmploy;
        sums.balanceP += row->column32;
        sums.balanceQ += row->column37;
        sums.foreign += static_cast<double>(row->column8 * 1000.0f);
        sums.trust += static_cast<double>(row->column15 * 1000.0f);
        sums.dealer += static_cast<double>(row->column22 * 1000.0f);
    }
    return sums;
}

ChipsBoardArcs BuildBoardArcs(const ChipsInstitutionalSums& sums)
{
    ChipsBoardArcs arcs;
    // The order must match ChipsGauge: trust, foreign, dealer.
    const float amounts[3] = { static_cast<float>(std::fabs(sums.trust)), static_cast<float>(std::fabs(sums.foreign)),
        static_cast<float>(std::fabs(sums.dealer)) };
    const float total = amounts[0] + amounts[1] + amounts[2];
    // Each arc starts where the last ended. Amounts of 100, 200 and 100 give shares of 0.25, 0.5
    // and 0.25, and arcs of 180 to 270, 270 to 450 and 90 to 180.
    float start = 180.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        // When all amounts are 0 the shares are 0 too, and each rest arc is the full ring from 180
        // to 540.
        arcs.shares[i] = total > 0 ? amounts[i] / total : 0.0f;
        const float sweep = 360.0f * arcs.shares[i];
        arcs.shareAngles[i] = { start, start + sweep };
        float end = start + sweep;
        // Only the next start is wrapped; the coloured arc keeps its end above 360, so its end
        // never falls below its start. One subtraction is enough, as neither start nor sweep
        // exceeds 360.
        if (end > 360.0f)
            end -= 360.0f;
        arcs.restAngles[i] = { end, end + 360.0f - sweep };
        BuildRadialWipeFan(arcs.shareAngles[i].first, arcs.shareAngles[i].second, arcs.shareFans[i]);
        BuildRadialWipeFan(arcs.restAngles[i].first, arcs.restAngles[i].second, arcs.restFans[i]);
        start = end;
    }
    return arcs;
}

std::vector<std::string> BuildChipsStatistics(LockedRecordList<GameCenter::IndicatorData>& indicators, int days,
    const ChipsInstitutionalSums& sums)
{
    PeriodFigures figures;
    for (std::size_t k = 0; k < kIndicatorPeriods.size(); ++k) {
        if (kIndicatorPeriods[k] != days)
            continue;
        if (RefPtr<GameCenter::IndicatorData> row = indicators.At(0))
            figures = FiguresOf(*row, k);
    }
    const std::string lots = GetString(kLotsText);
    std::vector<std::string> cells;
    cells.push_back(GetString(kCountText, figures.mainForceNet) + lots);
    cells.push_back(GetString(kPercentText, static_cast<double>(figures.mainForceShare)));
    cells.push_back(GetString(kCountText, static_cast<long long>(sums.volume)) + lots);
    cells.push_back(GetString(kBranchCountText, figures.branchBalance));
    // Sums of 30 and 120 show 25; a zero divisor shows a dash instead.
    if (sums.balanceQ != 0)
        cells.push_back(GetString(kNumberText,
            static_cast<double>(static_cast<float>(sums.balanceP) * 100.0f / static_cast<float>(sums.balanceQ))));
    else
        cells.push_back("-");
    return cells;
}
