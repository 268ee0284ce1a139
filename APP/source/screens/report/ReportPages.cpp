/*
 * A constant table describes what the report's pages show, and two bounds-checked lookups read it.
 * A page number picks an entry, and the panel number in that entry can then be turned into the
 * panel's layout name. Both arrays are subscripted directly, so the names must keep the order of
 * ReportPanel and the entries the order of the page numbers.
 */
#include "screens/report/ReportPages.h"

namespace {

constexpr const char* kPanelNames[kReportPanelCount] = { "ChartPanel0", "ChartLPanel0", "RChartPanel0",
    "RChartLPanel0", "ChartPanel1", "ChartLPanel1", "RChartPanel1", "RChartLPanel1" };

constexpr ReportChartSide None {};

// With panel and row set -1 a side has no chart, yet its list can still name a list box, as on
// page 1.
constexpr ReportChartSide Side(int panel, int rowSet, int list, std::array<int, 3> periods = { -1, -1, -1 })
{
    return ReportChartSide { panel, rowSet, list, periods };
}

// On page 2, period button 1 copies LossFourQuarterRows into LossRows, which the left chart draws.
const ReportPage kPages[kReportPageCount] = {
    { { Side(ChartPanel0, IncomeRows, IncomeList), Side(RChartPanel1, EpsRows, EpsList) }, { ChartPanel0, RChartPanel1 } },
    // The dividend page's second list box stands where the right chart would be.
    { { Side(RChartPanel0, DividendChartRows, YearDividList), Side(-1, -1, SeasonDividList) },
        { RChartPanel0, RChartPanel1 } },
    { { Side(RChartLPanel0, LossRows, LossList, { LossQuarterRows, LossFourQuarterRows, LossYearRows }),
          Side(ChartLPanel1, ProfitRows, ProfitList, { ProfitQuarterRows, ProfitFourQuarterRows, ProfitYearRows }) },
        { RChartPanel0, ChartPanel1 } },
    { { Side(ChartLPanel0, ExpendRows, ExpendList), Side(ChartLPanel1, ContractRows, ContractList) },
        { ChartPanel0, ChartPanel1 } },
    { { Side(ChartLPanel0, StockRows, StockList), Side(ChartLPanel1, ManageRows, ManageList) }, { ChartPanel0, ChartPanel1 } },
    { { Side(ChartLPanel0, FinanceRows, FinanceList, { FinanceQuarterRows, FinanceFourQuarterRows, FinanceYearRows }),
          Side(RChartLPanel1, CashRows, CashList, { CashQuarterRows, CashFourQuarterRows, CashYearRows }) },
        { ChartPanel0, RChartPanel1 } },
    { { Side(RChartLPanel0, DebtsRows, DebtsList), Side(RChartLPanel1, NetvalueRows, NetvalueList) },
        { RChartPanel0, RChartPanel1 } },
    { { Side(ChartLPanel0, PerRows, PerList), Side(ChartLPanel1, PbrRows, PbrList) }, { ChartPanel0, ChartPanel1 } },
    { { Side(ChartLPanel0, RewardRows, RewardList, { RewardQuarterRows, RewardFourQuarterRows, -1 }), None },
        { ChartPanel0, ChartPanel1 } },
};

} // namespace

// A side without a chart passes -1 and gets an empty name.
const char* ReportPanelName(int panel)
{
    return panel >= 0 && panel < kReportPanelCount ? kPanelNames[panel] : "";
}

const ReportPage& ReportPageOf(int page)
{
    return kPages[page >= 0 && page < kReportPageCount ? page : 0];
}
