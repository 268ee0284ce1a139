/*
 * Turns a list number into its layout name and a value into its colour code.
 */
#include "screens/report/ReportContents.h"

namespace {

// Indexed by ReportList, so both must keep the same order: entry 2 is YearDividList.
constexpr const char* kListNames[kReportListCount] = { "IncomeListBox", "EpsListBox", "YearDividListBox",
    "SeasonDividListBox", "LossListBox", "ProfitListBox", "FinanceListBox", "ContractListBox", "ExpendListBox",
    "ManageListBox", "StockListBox", "CashListBox", "DebtsListBox", "NetvalueListBox", "PerListBox", "PbrListBox",
    "RewardListBox" };

} // namespace

const char* ReportListName(int list)
{
    return list >= 0 && list < kReportListCount ? kListNames[list] : "";
}

std::string SignColorPrefix(float value)
{
    if (value > 0)
        return "r";
    if (value < 0)
        return "g";
    return "n";
}
