// The row builders' dispatch: all nine pages at once, whatever page is shown.
#include "screens/report/ReportRowBuilder.h"

#include <utility>

ReportRowBuilder::ReportRowBuilder(GameCenter& hub, std::string symbol, ReportContents& contents)
    : m_hub(hub)
    , m_symbol(std::move(symbol))
    , m_contents(contents)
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
