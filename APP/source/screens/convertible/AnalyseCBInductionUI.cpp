/*
 * Selects the signal rules by passing true to CBChartTab, and makes new tabs on the same page
 * frame.
 */
#include "screens/convertible/AnalyseCBInductionUI.h"

#include "data/ConvertibleBondRecords.h"

AnalyseCBInductionUI::AnalyseCBInductionUI(StockPageHost& host)
    : CBChartTab(host, true)
{
}

UI* AnalyseCBInductionUI::CreateInstance() const
{
    return new AnalyseCBInductionUI(*pageFrame);
}
