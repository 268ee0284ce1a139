/*
 * Selects the analysis rules by passing false to CBChartTab, and makes new tabs on the same page
 * frame.
 */
#include "screens/convertible/AnalyseCBUI.h"

#include "data/ConvertibleBondRecords.h"

AnalyseCBUI::AnalyseCBUI(StockPageHost& host)
    : CBChartTab(host, false)
{
}

UI* AnalyseCBUI::CreateInstance() const
{
    return new AnalyseCBUI(*pageFrame);
}
