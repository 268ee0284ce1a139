// Pages 4 and 6: receivables and inventory with their turnover and days, revenue with its growth and
// return on equity, and book value per share.
#include "screens/report/ReportRowBuilder.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "screens/report/ReportTexts.h"

namespace {

// Applied only to the amounts that are shown as amounts. The turnover formulas use the undivided
// figures, so flow and balance stay in the same unit.
constexpr double kAmountUnit = 100000.0;
// A quarter's turnover counts for a year; days are the year's over the turnover.
constexpr double kQuartersAYear = 4;
// Days follow from the annual turnover: a turnover of 12 gives 365 / 12, about 30.4 days.
constexpr double kDaysAYear = 365;

// The annual turnover of an amount on the average of its two quarter-ends, and its days; each
// flagged when it cannot be formed.
void Turnover(double flow, double sum, ReportPeriod& row, std::size_t times, std::size_t days)
{
    // The slot arrives holding the flow and is overwritten here. A flow of 300 on quarter-ends
    // summing to 200 gives 300 / 100 * 4 = 12 times a year.
    if (sum != 0)
        row.values[times] = flow / (sum * 0.5) * kQuartersAYear;
    else
        row.missing[times] = 1;
    // Both tests are needed. A zero flow gives a valid turnover of 0 that days cannot be divided
    // by, while a zero sum leaves the caller's flow in the slot, which only the flag marks as
    // unusable.
    if (row.values[times] != 0 && !row.missing[times])
        row.values[days] = kDaysAYear / row.values[times];
    else
        row.missing[days] = 1;
}

} // namespace

// Pairs each quarter with the next list entry, the older one, to average the two quarter-ends. The
// last entry has no partner and gives no row, so five records give at most four rows.
void ReportRowBuilder::BuildStockRows()
{
    ReportRows& rows = Rows(StockRows);
    if (!ResetStatementRows(StockRows, StockList))
        return;
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    for (int i = 0; i + 1 < count; ++i) {
        RefPtr<GameCenter::PerformanceData> u = list.At(static_cast<std::size_t>(i));
        RefPtr<GameCenter::PerformanceData> p = list.At(static_cast<std::size_t>(i + 1));
        // Keys under six characters have no quarter label, so the record is skipped instead of
        // giving an unnamed row.
        if (!u || !p || u->column0.size() < 6)
            continue;
        const auto& c = u->column;
        const auto& empty = u->columnEmpty;
        ReportPeriod row;
        row.label = QuarterLabel(u->column0);
        // Slots 1, 2, 4 and 5 are only seeded with the flow; Turnover then replaces or flags them.
        // Slot 7 is unused and gets no cell.
        row.values = { c[38] / kAmountUnit, c[13], c[13], c[39] / kAmountUnit, c[48], c[48], 0, 0 };
        row.missing[0] = empty[38];
        row.missing[3] = empty[39];
        Turnover(c[13], p->column[38] + c[38], row, 1, 2);
        Turnover(c[48], p->column[39] + c[39], row, 4, 5);
        // Inventory against the four quarters' revenue.
        RefPtr<GameCenter::PerformanceSumData> summary = m_hub.performanceSummaryList.FindByKey(u->column0);
        // A missing four-quarter record and revenue of zero or less both end as a flagged cell,
        // never as a ratio.
        if (summary && summary->column[2] > 0)
            row.values[6] = c[39] / summary->column[2];
        else
            row.missing[6] = 1;
        rows.push_back(row);
    }
    auto& cells = Cells(StockList);
    for (const ReportPeriod& row : rows) {
        cells.push_back("n" + row.label);
        for (std::size_t k = 0; k < 7; ++k)
            cells.push_back(FlaggedCell(row.values[k], row.missing[k]));
    }
}

// Works in two passes: the first fills each quarter's own figures, the second adds growth, which
// needs the neighbouring row to be built already.
void ReportRowBuilder::BuildManageRows()
{
    ReportRows& rows = Rows(ManageRows);
    if (!ResetStatementRows(ManageRows, ManageList))
        return;
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    for (int i = 0; i + 1 < count; ++i) {
        RefPtr<GameCenter::PerformanceData> u = list.At(static_cast<std::size_t>(i));
        RefPtr<GameCenter::PerformanceData> p = list.At(static_cast<std::size_t>(i + 1));
        if (!u || !p || u->column0.size() < 6)
            continue;
        const auto& c = u->column;
        const auto& empty = u->columnEmpty;
        // Sum of both quarter-ends; it is halved below to form the average.
        const double inventories = c[39] + p->column[39];
        ReportPeriod row;
        row.label = QuarterLabel(u->column0);
        row.values[0] = c[13] / kAmountUnit;
        row.missing[0] = empty[13];
        row.values[1] = c[41];
        row.missing[1] = empty[41];
        row.missing[2] = empty[38];
        row.values[3] = inventories > 0 ? c[48] / (inventories * 0.5) * kQuartersAYear : 0;
        row.missing[3] = !(inventories > 0) || empty[48];
        row.values[4] = c[38] / kAmountUnit;
        row.missing[4] = empty[38];
        rows.push_back(row);
    }
    // The next row is the older one. Revenue of 120 after 100 gives 20 percent; a base of zero or
    // less gives no growth. Writing the bound as k + 1 keeps an empty list from wrapping the
    // unsigned size.
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const double before = rows[k + 1].values[4];
        if (before > 0)
            rows[k].values[2] = (rows[k].values[4] - before) * 100 / before;
        else
            rows[k].missing[2] = 1;
    }
    auto& cells = Cells(ManageList);
    for (const ReportPeriod& row : rows) {
        cells.push_back("n" + row.label);
        // Cell order differs from slot order: slot 4, the amount, comes before its growth in slot
        // 2.
        for (std::size_t k : { 0, 1, 4, 2, 3 })
            cells.push_back(FlaggedCell(row.values[k], row.missing[k]));
    }
}

// Needs no neighbouring quarter, so each usable record gives a row, the last one included.
void ReportRowBuilder::BuildNetvalueRows()
{
    ReportRows& rows = Rows(NetvalueRows);
    if (!ResetStatementRows(NetvalueRows, NetvalueList))
        return;
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    RefPtr<GameCenter::BasicData> fallback = m_hub.basicDataList.At(static_cast<std::size_t>(m_hub.basicDataList.Count() - 1));
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        // Basic data is keyed by year: quarter 202304 looks up "2023". A year without an entry
        // uses the last entry of the list.
        RefPtr<GameCenter::BasicData> basic = m_hub.basicDataList.FindByKey(record->column0.substr(0, 4));
        if (!basic)
            basic = fallback;
        const auto& c = record->column;
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        // The cells below are chosen by the value and not by the flag, so both slots must start at
        // the sentinel for a skipped calculation to show as no value.
        row.values[0] = row.values[1] = kReportNoValue;
        row.missing[0] = record->columnEmpty[12];
        if (c[33] != 0) {
            row.values[0] = c[12];
            // The equity less what is not soon cash (receivables, inventory, prepayments, investments,
            // fixed and intangible assets) per share, the capital counted at the par value.
            const double shares = c[33] + c[92] + c[93];
            // The capital sum is divided by the par value to get a share count, hence the final
            // multiplication: 500 left over a capital of 50 at par 10 gives 100 per share.
            if (basic && shares != 0)
                row.values[1] = (c[45] - c[38] - c[54] - c[39] - c[40] - c[43] - c[44] - c[91]) / shares * basic->column24;
            else
                row.missing[1] = 1;
        }
        rows.push_back(row);
        auto& cells = Cells(NetvalueList);
        cells.push_back("n" + row.label);
        cells.push_back(SentinelCell(row.values[0]));
        cells.push_back(SentinelCell(row.values[1]));
    }
}
