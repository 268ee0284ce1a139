#pragma once
// The row sets and list-box cells of the financial report tab, as its row builders and its
// list-filling axis operations make them, and the numbers that name them.
#include "screens/report/ReportPeriod.h"

#include <array>
#include <string>
#include <vector>

// The tab's row sets by number. The displayed set of a chart with period buttons is a copy of one
// of the sets after it (quarters, four-quarter sums, years).
enum ReportRowSet : int {
    IncomeRows = 0,
    EpsRows = 1,
    DividendChartRows = 2,
    DistributionCashRows = 3,
    DistributionStockRows = 4,
    DividendYearRows = 5,
    LossRows = 6,
    LossQuarterRows = 7,
    LossFourQuarterRows = 8,
    LossYearRows = 9,
    StockRows = 11,
    CashRows = 12,
    CashQuarterRows = 13,
    CashFourQuarterRows = 14,
    CashYearRows = 15,
    ProfitRows = 16,
    ProfitQuarterRows = 17,
    ProfitFourQuarterRows = 18,
    ProfitYearRows = 19,
    DebtsRows = 20,
    ManageRows = 21,
    FinanceRows = 22,
    FinanceQuarterRows = 23,
    FinanceFourQuarterRows = 24,
    FinanceYearRows = 25,
    ContractRows = 26,
    ExpendRows = 27,
    NetvalueRows = 28,
    PerRows = 29,
    PbrRows = 30,
    RewardRows = 32,
    RewardQuarterRows = 33,
    RewardFourQuarterRows = 34,
    kReportRowSetCount = 35,
};

// The tab's seventeen list boxes, in the order of their layout names (ReportListName).
enum ReportList : int {
    IncomeList = 0,
    EpsList,
    YearDividList,
    SeasonDividList,
    LossList,
    ProfitList,
    FinanceList,
    ContractList,
    ExpendList,
    ManageList,
    StockList,
    CashList,
    DebtsList,
    NetvalueList,
    PerList,
    PbrList,
    RewardList,
    kReportListCount,
};

// "IncomeListBox" and so on.
const char* ReportListName(int list);

// What the row builders and the list-filling axis operations make: the row sets and the cell texts
// of the list boxes, one text per cell in row order, each beginning with its colour code ("r" red,
// "g" green, "n" the list's own colour).
struct ReportContents {
    std::array<ReportRows, kReportRowSetCount> rowSets;
    std::array<std::vector<std::string>, kReportListCount> cells;
    // Set by a builder whose data set is empty: the page's status label then says there is no data.
    bool dataMissing { false };

    ReportRows& Rows(int set) { return rowSets[static_cast<std::size_t>(set)]; }
    const ReportRows& Rows(int set) const { return rowSets[static_cast<std::size_t>(set)]; }
    std::vector<std::string>& Cells(int list) { return cells[static_cast<std::size_t>(list)]; }
    const std::vector<std::string>& Cells(int list) const { return cells[static_cast<std::size_t>(list)]; }
};

// The colour code of a signed value: "r" above 0, "g" below 0, else "n" (0 and not a number).
std::string SignColorPrefix(float value);
