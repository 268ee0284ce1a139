// The row builders' dispatch (all nine pages at once, whatever page is shown) and the statement
// amount rows that several pages share.
#include "screens/report/ReportRowBuilder.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "screens/report/ReportRowSums.h"
#include "screens/report/ReportTexts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr double kAmountUnit = 100000.0;

} // namespace

// The hub and the contents are kept by reference and must outlive the builder; the symbol is the
// builder's own copy.
ReportRowBuilder::ReportRowBuilder(GameCenter& hub, std::string symbol, ReportContents& contents,
    ReportEdition edition)
    : m_hub(hub)
    , m_symbol(std::move(symbol))
    , m_contents(contents)
    , m_edition(edition)
{
}

void ReportRowBuilder::RebuildAllRows()
{
    BuildIncomeRows();
    BuildEpsRows();
    BuildDividendRows();
    BuildLossRows();
    BuildProfitRows();
    BuildExpendRows();
    BuildContractRows();
    BuildStockRows();
    BuildManageRows();
    BuildFinanceRows();
    BuildCashRows();
    BuildDebtsRows();
    BuildNetvalueRows();
    BuildPerRows();
    BuildPbrRows();
    BuildRewardRows();
}

bool ReportRowBuilder::IsFund() const
{
    return !m_symbol.empty() && m_symbol[0] == '0';
}

// Appends to the three sets without emptying them, so the caller clears them first, as
// BuildCashRows does. Value k of a row comes from the column named by columns[k].
void ReportRowBuilder::BuildAmountRows(std::span<const int> columns, bool flagIncompleteSums, int quarterSet,
    int fourQuarterSet, int yearSet)
{
    // A row has eight values, so further columns are ignored; with fewer, the remaining values
    // stay 0 and are not flagged as missing.
    const std::size_t width = std::min(columns.size(), ReportPeriod {}.values.size());
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    if (count == 0) {
        DataMissing();
        return;
    }
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(i));
        // The key is a four-digit year and a two-digit quarter, such as 202403; a shorter one
        // could not be labelled.
        if (!record || record->column0.size() < 6)
            continue;
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        for (std::size_t j = 0; j < width; ++j) {
            row.values[j] = record->column[columns[j]] / kAmountUnit;
            row.missing[j] = record->columnEmpty[columns[j]];
        }
        Rows(quarterSet).push_back(row);
    }
    // Each row sums the records i to i + 3, the newest first. Five records give two rows, 0 to 3
    // and 1 to 4; fewer than four give none.
    for (int i = 0; i < count - 3; ++i) {
        RefPtr<GameCenter::PerformanceData> first = list.At(static_cast<std::size_t>(i));
        if (!first || first->column0.size() < 6)
            continue;
        std::array<float, 8> sums {};
        ReportPeriod row;
        row.label = QuarterLabel(first->column0);
        for (int r = i; r < i + 4; ++r) {
            RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(r));
            if (!record)
                continue;
            for (std::size_t j = 0; j < width; ++j) {
                AddSingle(sums[j], record->column[columns[j]]);
                // One quarter without the figure flags the whole sum when asked for; otherwise the
                // sum stands unflagged.
                if (flagIncompleteSums && record->columnEmpty[columns[j]])
                    row.missing[j] = 1;
            }
        }
        for (std::size_t j = 0; j < width; ++j)
            row.values[j] = sums[j] / static_cast<float>(kAmountUnit);
        Rows(fourQuarterSet).push_back(row);
    }
    const ReportRows& fourQuarters = Rows(fourQuarterSet);
    RefPtr<GameCenter::PerformanceData> newest = list.At(0);
    // A label that starts with 4 is a fourth quarter, whose sum already is the full year. With
    // fewer than four quarters there is no four-quarter row and so no year-to-date row either.
    if (!fourQuarters.empty() && fourQuarters[0].label[0] != '4' && newest) {
        const std::string year = newest->column0.substr(0, 4);
        ReportPeriod row;
        row.label = YearToDateLabel(newest->column0);
        std::array<double, 8> sums {};
        // Starts as missing and is cleared by the first quarter that has the figure, the reverse
        // of the four-quarter rows, where one gap is enough to flag.
        for (std::size_t j = 0; j < width; ++j)
            row.missing[j] = 1;
        for (int r = 0; r < count; ++r) {
            RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(r));
            // Newest first, so the first key of another year ends the sum: from 202402 it adds
            // 202402 and 202401 and stops at 202304.
            if (!record || !KeyInYear(record->column0, year))
                break;
            for (std::size_t j = 0; j < width; ++j) {
                sums[j] += record->column[columns[j]];
                if (!record->columnEmpty[columns[j]])
                    row.missing[j] = 0;
            }
        }
        for (std::size_t j = 0; j < width; ++j)
            row.values[j] = sums[j] / kAmountUnit;
        Rows(yearSet).push_back(row);
    }
    // Comes after the year-to-date row so that the year set stays newest first.
    AppendYearRows(fourQuarters, Rows(yearSet));
}

// Empties before it checks, so a stock without statements does not keep the rows of an earlier
// build. On false the caller should return at once.
bool ReportRowBuilder::ResetStatementRows(int rowSet, int cellList)
{
    Rows(rowSet).clear();
    Cells(cellList).clear();
    if (m_hub.performanceList.Count() != 0)
        return true;
    DataMissing();
    return false;
}
