// Pages 0 and 2: the monthly revenue beside the month's close, and the income statement's amounts and
// margins by quarter, by four quarters to each quarter and by year (the year so far first when the
// newest quarter is not a fourth).
#include "screens/report/ReportRowBuilder.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "screens/report/ReportRowSums.h"
#include "screens/report/ReportTexts.h"
#include "shell/ReportedQuarter.h"
#include "shell/StringPreset.h"

#include <cstdlib>

namespace {

// Builds the revenue, amount and margin rows from the hub's lists. BuildIncomeRows joins month
// candles to monthly revenue and, in the Kn edition, leaves a blank cell per row that
// AddRevenuePerShare fills afterwards. BuildLossRows hands its columns to BuildAmountRows.
// BuildProfitRows takes quarters from the performance list and four-quarter margins from the
// summary list, then puts the year so far ahead of the yearly rows. Values travel with a missing
// flag at the same index.
constexpr int kPercentText = 70;
// Divides the three revenue amounts, so 250000000 becomes 2500; the changes and the close stay as
// they are.
constexpr double kAmountUnit = 100000.0;

} // namespace

void ReportRowBuilder::BuildIncomeRows()
{
    Cells(IncomeList).clear();
    ReportRows& rows = Rows(IncomeRows);
    rows.clear();
    if (m_hub.monthlyRevenueList.Count() == 0) {
        DataMissing();
        return;
    }
    // Walks from the last candle back so the newest month comes first; the restated check below
    // looks for the year-earlier row further down.
    for (int i = m_hub.monthKLineList.Count() - 1; i >= 0; --i) {
        RefPtr<GameCenter::CandleChartData> candle = m_hub.monthKLineList.At(static_cast<std::size_t>(i));
        if (!candle)
            continue;
        // A candle dated "20240531" looks up "202405". A month without published revenue gets no
        // row.
        RefPtr<GameCenter::MonthlyRevenue> month = m_hub.monthlyRevenueList.FindByKey(candle->date.substr(0, 6));
        if (!month)
            continue;
        ReportPeriod row;
        row.label = month->column0;
        // Slots 0 and 5 use the same unit because they are compared with each other later. Slot 7
        // is left for AddRevenuePerShare.
        row.values = { month->column1 / kAmountUnit, month->column5, month->column2 / kAmountUnit, month->column4,
            month->column3, month->column6 / kAmountUnit, candle->close, 0 };
        row.missing = { month->column1Empty, month->column5Empty, month->column2Empty, month->column4Empty,
            month->column3Empty, month->column6Empty, false, false };
        rows.push_back(row);
    }
    auto& cells = Cells(IncomeList);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ReportPeriod& row = rows[k];
        // A year earlier's revenue as that month's own row tells it, against the figure this month's
        // row was given for it: a restated figure is marked.
        const bool restated = k + 12 < rows.size() && rows[k + 12].values[0] != row.values[5];
        cells.push_back("n" + row.label);
        cells.push_back(ValueCell(row.values[0]) + (restated ? "*" : ""));
        cells.push_back(SignColorPrefix(static_cast<float>(row.values[1])) + GetString(9, row.values[1]));
        cells.push_back(ValueCell(row.values[2]));
        cells.push_back(SignColorPrefix(static_cast<float>(row.values[3])) + GetString(kPercentText, row.values[3]));
        // Holds the sixth cell's place, so that AddRevenuePerShare can find it by position.
        if (m_edition == ReportEdition::Kn)
            cells.emplace_back();
    }
    // Has to follow the loop, as it writes into cells the loop has laid out.
    if (m_edition == ReportEdition::Kn)
        AddRevenuePerShare();
}

// Each month's revenue over the share count of the newest quarter published by the start of the month,
// at the par value of that quarter's year. A month without that quarter, or a quarter without a share
// count, shows no value ("-", never 0.00).
void ReportRowBuilder::AddRevenuePerShare()
{
    ReportRows& rows = Rows(IncomeRows);
    auto& cells = Cells(IncomeList);
    // Must equal the cells pushed per row in the Kn edition: five plus the placeholder.
    constexpr std::size_t kColumns = 6;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ReportPeriod& row = rows[k];
        // Starts as missing; the flag is cleared only when quarter, par value and revenue are all
        // found.
        row.values[7] = 0;
        row.missing[7] = 1;
        const int month = std::atoi(row.label.c_str());
        // Label "202405" becomes 202405 * 100 + 1 = 20240501, the first day of the month.
        const std::string key = LatestReportedQuarter(month * 100 + 1).Key();
        RefPtr<GameCenter::PerformanceData> quarter = m_hub.performanceList.FindByKey(key);
        std::string cell = kMissingCell;
        if (quarter) {
            RefPtr<GameCenter::BasicData> year = m_hub.basicDataList.FindByKey(quarter->column0.substr(0, 4));
            // When the quarter's year has no basic data, the last record of the list supplies the
            // par value.
            if (!year && m_hub.basicDataList.Count() > 0)
                year = m_hub.basicDataList.At(static_cast<std::size_t>(m_hub.basicDataList.Count() - 1));
            const auto& c = quarter->column;
            const double shares = c[33] + c[92] + c[93];
            RefPtr<GameCenter::MonthlyRevenue> revenue = m_hub.monthlyRevenueList.FindByKey(row.label);
            if (shares != 0 && year && revenue) {
                // The sum in shares is capital, not yet divided by par, so multiplying by the par
                // value gives revenue per share: 500 / 1000 * 10 = 5. The revenue is read afresh
                // from the list because the row's copy has been scaled down.
                row.values[7] = revenue->column1 / shares * year->column24;
                row.missing[7] = 0;
                cell = "n" + GetString(9, row.values[7]);
            }
        }
        // Row 2 has its last cell at 2 * 6 + 5 = 17.
        const std::size_t at = k * kColumns + kColumns - 1;
        if (at < cells.size())
            cells[at] = std::move(cell);
    }
}

void ReportRowBuilder::BuildLossRows()
{
    for (int set : { LossRows, LossQuarterRows, LossFourQuarterRows, LossYearRows })
        Rows(set).clear();
    // Column numbers in the performance record; BuildProfitRows divides columns 14 to 17 and 47 by
    // column 13 for its margins.
    static constexpr int kColumns[6] = { 13, 14, 15, 16, 17, 47 };
    BuildAmountRows(kColumns, false, LossQuarterRows, LossFourQuarterRows, LossYearRows);
}

void ReportRowBuilder::BuildProfitRows()
{
    for (int set : { ProfitRows, ProfitQuarterRows, ProfitFourQuarterRows, ProfitYearRows })
        Rows(set).clear();
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    // Only an empty performance list counts as missing data. Without summaries the quarter rows
    // are still built, but there are no four-quarter rows and no year so far.
    if (count == 0) {
        DataMissing();
        return;
    }
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        const auto& c = record->column;
        const auto& empty = record->columnEmpty;
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        // Columns 25 to 28 already hold margins, so they are copied without any division.
        for (int j = 0; j < 4; ++j) {
            row.values[static_cast<std::size_t>(j)] = c[25 + j];
            row.missing[static_cast<std::size_t>(j)] = empty[25 + j];
        }
        if (!empty[45] && !empty[13] && c[13] > 0)
            row.values[4] = static_cast<float>(c[47] / c[13] * 100);
        else
            row.missing[4] = 1;
        row.values[5] = c[10];
        row.missing[5] = empty[10];
        Rows(ProfitQuarterRows).push_back(row);
    }
    const int sums = m_hub.performanceSummaryList.Count();
    for (int i = 0; i < sums; ++i) {
        RefPtr<GameCenter::PerformanceSumData> record = m_hub.performanceSummaryList.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        const auto& c = record->column;
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        static constexpr int kShares[5] = { 3, 4, 5, 6, 14 };
        for (int j = 0; j < 5; ++j) {
            const auto k = static_cast<std::size_t>(j);
            // Column 2 is the four quarters' revenue: 30 on 200 gives 15 percent. Slot 5 below is
            // an amount per share and so is not multiplied by 100.
            row.values[k] = GuardedRatio(c[kShares[j]], c[2], row.missing[k]) * 100;
        }
        row.values[5] = GuardedRatio(c[14], c[12], row.missing[5]);
        Rows(ProfitFourQuarterRows).push_back(row);
    }
    const ReportRows& fourQuarters = Rows(ProfitFourQuarterRows);
    RefPtr<GameCenter::PerformanceData> newest = list.At(0);
    // The label starts with the quarter's digit. A '4' means the newest sum already covers a full
    // year, so no partial year is added.
    if (!fourQuarters.empty() && fourQuarters[0].label[0] != '4' && newest) {
        RefPtr<GameCenter::PerformanceSumData> summary = m_hub.performanceSummaryList.FindByKey(newest->column0);
        const std::string year = newest->column0.substr(0, 4);
        static constexpr int kColumns[5] = { 14, 15, 16, 17, 47 };
        // s[4] and s[5] both sum column 47; the first is divided by revenue for a margin, the
        // second by the share count.
        double s[6] = {};
        double revenue = 0;
        ReportPeriod row;
        row.label = YearToDateLabel(newest->column0);
        // A slot stays missing until one quarter of the year has a value for it; a single filled
        // quarter is enough.
        for (int j = 0; j < 5; ++j)
            row.missing[static_cast<std::size_t>(j)] = 1;
        for (int r = 0; r < count; ++r) {
            RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(r));
            // Stopping here relies on the newest quarter coming first: from "202403" it adds three
            // quarters and ends at "202304".
            if (!record || !KeyInYear(record->column0, year))
                break;
            for (int j = 0; j < 5; ++j) {
                s[j] += record->column[kColumns[j]];
                if (!record->columnEmpty[kColumns[j]])
                    row.missing[static_cast<std::size_t>(j)] = 0;
            }
            s[5] += record->column[47];
            revenue += record->column[13];
        }
        for (int j = 0; j < 5; ++j) {
            const auto k = static_cast<std::size_t>(j);
            // Sums are divided, not margins averaged: 10 on 100 and 30 on 200 give 40 / 300, about
            // 13.3 percent, where the average would be 12.5.
            row.values[k] = GuardedRatio(s[j], revenue, row.missing[k]) * 100;
        }
        // The year's earnings per share over the four-quarter sum's share count; without one the
        // summed net income is no figure per share (as in the four-quarter rows).
        if (summary)
            row.values[5] = GuardedRatio(s[5], summary->column[12], row.missing[5]);
        else
            row.missing[5] = 1;
        // Pushed before AppendYearRows so that the year so far stands ahead of the full years.
        Rows(ProfitYearRows).push_back(row);
    }
    AppendYearRows(fourQuarters, Rows(ProfitYearRows));
}
