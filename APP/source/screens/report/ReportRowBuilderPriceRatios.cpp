// Page 7: each month's close over the four quarters' earnings per share and over the book value per
// share, both of the newest quarter whose report was due by the month's candle.
#include "screens/report/ReportRowBuilder.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "Plinth/base/TextConvert.h"
#include "screens/report/ReportTexts.h"
#include "shell/ReportedQuarter.h"

namespace {

int KeyNumber(const std::string& key)
{
    int number = 0;
    ExtractInt(key, number);
    return number;
}

ReportPeriod MonthRow(const GameCenter::CandleChartData& candle, double ratio)
{
    ReportPeriod row;
    row.label = candle.date.substr(0, 6);
    row.values = { ratio, candle.close, candle.open, candle.high, candle.low, 0, 0, 0 };
    return row;
}

void AppendMonthCells(std::vector<std::string>& cells, const ReportPeriod& row)
{
    cells.push_back("n" + row.label);
    cells.push_back(FlaggedCell(row.values[0], row.missing[0]));
    cells.push_back(ValueCell(row.values[1]));
}

} // namespace

void ReportRowBuilder::BuildPerRows()
{
    ReportRows& rows = Rows(PerRows);
    if (!ResetStatementRows(PerRows, PerList))
        return;
    auto& performance = m_hub.performanceList;
    const int count = performance.Count();
    if (count < 4)
        return;
    // The oldest quarter whose four-quarter figures exist.
    RefPtr<GameCenter::PerformanceData> oldest = performance.At(static_cast<std::size_t>(count - 4));
    if (!oldest)
        return;
    const int limit = KeyNumber(oldest->column0);
    for (int i = m_hub.monthKLineList.Count() - 1; i >= 0; --i) {
        RefPtr<GameCenter::CandleChartData> candle = m_hub.monthKLineList.At(static_cast<std::size_t>(i));
        if (!candle)
            continue;
        const ReportedQuarter quarter = LatestReportedQuarter(KeyNumber(candle->date));
        if (quarter.Number() < limit)
            continue;
        RefPtr<GameCenter::PerformanceSumData> summary = m_hub.performanceSummaryList.FindByKey(quarter.Key());
        if (!summary || summary->column[12] == 0)
            continue;
        const float eps = static_cast<float>(summary->column[14] / summary->column[12]);
        rows.push_back(MonthRow(*candle, eps != 0 ? candle->close / eps : 0.0f));
        // No earnings give no price-earnings ratio.
        if (eps == 0)
            rows.back().missing[0] = 1;
        AppendMonthCells(Cells(PerList), rows.back());
    }
}

void ReportRowBuilder::BuildPbrRows()
{
    ReportRows& rows = Rows(PbrRows);
    if (!ResetStatementRows(PbrRows, PbrList))
        return;
    auto& performance = m_hub.performanceList;
    const int count = performance.Count();
    RefPtr<GameCenter::PerformanceData> oldest = performance.At(static_cast<std::size_t>(count - 1));
    if (!oldest)
        return;
    const int limit = KeyNumber(oldest->column0);
    for (int i = m_hub.monthKLineList.Count() - 1; i >= 0; --i) {
        RefPtr<GameCenter::CandleChartData> candle = m_hub.monthKLineList.At(static_cast<std::size_t>(i));
        if (!candle)
            continue;
        const ReportedQuarter quarter = LatestReportedQuarter(KeyNumber(candle->date));
        if (quarter.Number() < limit)
            continue;
        RefPtr<GameCenter::PerformanceData> record = performance.FindByKey(quarter.Key());
        const float book = record ? static_cast<float>(record->column[12]) : 0.0f;
        rows.push_back(MonthRow(*candle, book != 0 ? candle->close / book : 0.0f));
        // A month whose quarter is not in yet (or has no book value) is listed with its candle but
        // no ratio, not a ratio of 0.
        if (book == 0)
            rows.back().missing[0] = 1;
        AppendMonthCells(Cells(PbrList), rows.back());
    }
}
