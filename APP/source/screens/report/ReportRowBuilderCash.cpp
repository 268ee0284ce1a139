// Pages 3, 5, 6 and 8: cash flows (quarters, four-quarter sums, years), capital expenditure by year
// with its growth and its share of the capital, contract liabilities with their growth and shares,
// debt ratios, and the returns on enterprise value.
#include "screens/report/ReportRowBuilder.h"

#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/KLineRecords.h"
#include "screens/report/ReportRowSums.h"
#include "screens/report/ReportTexts.h"
#include "shell/StringPreset.h"

namespace {

constexpr double kAmountUnit = 100000.0;
// Number of the text appended to the newest year's label, whose figures are not yet a full year's.
constexpr int kSoFarText = 8100;
// Stands in when the basic data is absent or gives 0, which would otherwise be a divisor in the
// market value.
constexpr float kDefaultPar = 10.0f;

} // namespace

// Fills the three period sets and leaves the displayed set, CashRows, and the list cells empty;
// the displayed set is a copy of whichever period is picked.
void ReportRowBuilder::BuildCashRows()
{
    Cells(CashList).clear();
    for (int set : { CashRows, CashQuarterRows, CashFourQuarterRows, CashYearRows })
        Rows(set).clear();
    // The order here fixes the order of the values: value 0 is column 21, then come 18, 19 and 20.
    static constexpr int kColumns[4] = { 21, 18, 19, 20 };
    BuildAmountRows(kColumns, true, CashQuarterRows, CashFourQuarterRows, CashYearRows);
}

void ReportRowBuilder::BuildExpendRows()
{
    ReportRows& rows = Rows(ExpendRows);
    if (!ResetStatementRows(ExpendRows, ExpendList))
        return;
    auto& performance = m_hub.performanceList;
    auto& list = m_hub.capitalExpenditureList;
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::CapitalExpenditure> record = list.At(static_cast<std::size_t>(i));
        if (!record)
            continue;
        // The list runs newest first, so the next record is the year before; the oldest year has
        // none and keeps its growth marked as no value.
        RefPtr<GameCenter::CapitalExpenditure> next = list.At(static_cast<std::size_t>(i + 1));
        // The year's capital from its annual report; the current year has none yet and takes the
        // newest quarter's.
        RefPtr<GameCenter::PerformanceData> report = performance.FindByKey(record->column0 + "04");
        if (i == 0 && !report)
            report = performance.At(0);
        ReportPeriod row;
        // Spending is reported as a negative amount and turned positive here: -500000 becomes 5.
        // The growth below needs no such turn, since the signs cancel in the ratio, while the
        // share of the capital gets its sign from the -100.
        row.values[0] = static_cast<float>(record->column1 * -1.0f / static_cast<float>(kAmountUnit));
        row.values[1] = kReportNoValue;
        if (next && next->column1 != 0)
            row.values[1] = static_cast<float>((record->column1 / next->column1 - 1) * 100);
        row.values[2] = kReportNoValue;
        if (report && report->column[33] != 0)
            row.values[2] = record->column1 / report->column[33] * -100;
        row.label = record->column0 + (i == 0 ? GetString(kSoFarText) : std::string());
        rows.push_back(row);
        // Four cells a row, in the order label, amount, growth, share; the two ratios go through
        // SentinelCell because they may hold kReportNoValue.
        auto& cells = Cells(ExpendList);
        cells.push_back("n" + row.label);
        cells.push_back(ValueCell(row.values[0]));
        cells.push_back(SentinelCell(row.values[1]));
        cells.push_back(SentinelCell(row.values[2]));
    }
}

void ReportRowBuilder::BuildContractRows()
{
    ReportRows& rows = Rows(ContractRows);
    if (!ResetStatementRows(ContractRows, ContractList))
        return;
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        const double x = record->column[8];
        // Four places further down is the same quarter a year earlier, so the four oldest quarters
        // have no growth.
        RefPtr<GameCenter::PerformanceData> yearEarlier = list.At(static_cast<std::size_t>(i + 4));
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        row.values[0] = x / kAmountUnit;
        row.missing[0] = record->columnEmpty[8];
        // Set before the ratios are tried, so one with no usable divisor stays absent. Its missing
        // flag can still be 0 then, so a reader of these rows has to test the value with
        // IsReportValue as well as the flag.
        row.values[1] = row.values[2] = row.values[3] = kReportNoValue;
        // With 120000 now, 100000 a year earlier and a capital of 600000, the amount is 1.2, the
        // growth 20 and the share of the capital 20.
        if (!record->columnEmpty[8] && !record->columnEmpty[33]) {
            if (yearEarlier && yearEarlier->column[8] != 0)
                row.values[1] = (x / yearEarlier->column[8] - 1) * 100;
            if (record->column[33] > 0)
                row.values[2] = x / record->column[33] * 100;
        } else {
            // Without the amount or the capital there are no ratios; the amount stands as reported.
            row.missing[1] = row.missing[2] = 1;
        }
        // Looked up by the quarter's key, not by position, as the two lists need not line up. This
        // ratio does not depend on the capital, so it can be present where the two above are
        // flagged.
        RefPtr<GameCenter::PerformanceSumData> summary = m_hub.performanceSummaryList.FindByKey(record->column0);
        if (summary && summary->column[2] > 0)
            row.values[3] = x / summary->column[2] * 100;
        else
            row.missing[3] = 1;
        rows.push_back(row);
        auto& cells = Cells(ContractList);
        cells.push_back("n" + row.label);
        cells.push_back(ValueCell(row.values[0]));
        for (int k = 1; k <= 3; ++k)
            cells.push_back(SentinelCell(row.values[static_cast<std::size_t>(k)]));
    }
}

void ReportRowBuilder::BuildDebtsRows()
{
    ReportRows& rows = Rows(DebtsRows);
    if (!ResetStatementRows(DebtsRows, DebtsList))
        return;
    auto& list = m_hub.performanceList;
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        RefPtr<GameCenter::PerformanceData> record = list.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        for (int j = 0; j < 3; ++j) {
            // Columns 29 to 31 are already ratios and are stored as they come, without the amount
            // unit; absence is told by the flag alone, hence FlaggedCell below.
            row.values[static_cast<std::size_t>(j)] = record->column[29 + j];
            row.missing[static_cast<std::size_t>(j)] = record->columnEmpty[29 + j];
        }
        rows.push_back(row);
        auto& cells = Cells(DebtsList);
        cells.push_back("n" + row.label);
        for (std::size_t k = 0; k < 3; ++k)
            cells.push_back(FlaggedCell(row.values[k], row.missing[k]));
    }
}

// Builds the quarter and four-quarter sets; RewardRows, the displayed set, is just emptied. There
// are no year rows, which matches the -1 for the third button in the page table.
void ReportRowBuilder::BuildRewardRows()
{
    for (int set : { RewardRows, RewardQuarterRows, RewardFourQuarterRows })
        Rows(set).clear();
    auto& performance = m_hub.performanceList;
    auto& summaries = m_hub.performanceSummaryList;
    if (performance.Count() == 0 || summaries.Count() == 0)
        return; // the empty chart says so
    // The one latest close values every row, so an old quarter's enterprise value combines that
    // quarter's capital, debt and cash with the present price. Without a day candle the price
    // stays 0 and the value is debt less cash.
    float price = 0;
    if (RefPtr<GameCenter::CandleChartData> last = m_hub.dayKLineList.At(static_cast<std::size_t>(m_hub.dayKLineList.Count() - 1)))
        price = last->close;
    float par = kDefaultPar;
    if (RefPtr<GameCenter::BasicData> basic = m_hub.basicDataList.At(0); basic && basic->column24 != 0)
        par = basic->column24;

    // The returns (interest and tax added back to the cash flows' operating part plus capital
    // expenditure) on the enterprise value: market value plus debt less cash.
    const auto reward = [](double returns, double addBack, double ev) {
        // The returns and ev arrive already divided by the unit, while addBack is still a raw
        // amount. With returns of 30, an addBack of 2000000 and an ev of 1000, the result is (20 +
        // 30) * 100 / 1000 = 5. An ev of 0 gives 0 instead of a division by zero.
        return ev == 0 ? 0.0 : ((addBack / kAmountUnit) + returns) * 100 / ev;
    };
    const int count = performance.Count();
    // Stops one short of the end, so the oldest statement gets no row and a single statement gives
    // none.
    for (int i = 0; i + 1 < count; ++i) {
        RefPtr<GameCenter::PerformanceData> record = performance.At(static_cast<std::size_t>(i));
        if (!record || record->column0.size() < 6)
            continue;
        const auto& c = record->column;
        const double a = (c[90] + c[18]) / kAmountUnit;
        // Capital over par value is the number of shares. A price of 50, a capital of 1000000 and
        // a par of 10 make a market value of 5000000; with a debt of 1000000 and cash of 500000
        // the stored value is 55.
        const double ev = (static_cast<double>(price) * c[33] / par + c[34] - c[35]) / kAmountUnit;
        ReportPeriod row;
        row.label = QuarterLabel(record->column0);
        row.values[0] = a;
        row.values[1] = ev;
        row.values[2] = reward(a, c[127] + c[125], ev);
        Rows(RewardQuarterRows).push_back(row);
    }
    const int sums = summaries.Count();
    for (int i = 0; i + 1 < sums; ++i) {
        RefPtr<GameCenter::PerformanceSumData> summary = summaries.At(static_cast<std::size_t>(i));
        if (!summary || summary->column0.size() < 6)
            continue;
        // The debt and cash come from the quarter's statement; a sum without one gives no row.
        RefPtr<GameCenter::PerformanceData> record = performance.FindByKey(summary->column0);
        if (!record)
            continue;
        const auto& s = summary->column;
        const double a = (s[31] + s[7]) / kAmountUnit;
        // The debt and cash are the balance at the quarter's end, so they are taken from the one
        // statement and not summed over four quarters.
        const double ev = (static_cast<double>(price) * s[11] / par + record->column[34] - record->column[35]) / kAmountUnit;
        ReportPeriod row;
        row.label = QuarterLabel(summary->column0);
        row.values[0] = a;
        row.values[1] = ev;
        row.values[2] = reward(a, s[67] + s[65], ev);
        Rows(RewardFourQuarterRows).push_back(row);
    }
}
