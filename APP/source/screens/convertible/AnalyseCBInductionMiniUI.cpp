/*
 * Makes a new tab of its own class on this tab's page frame.
 */
#include "screens/convertible/AnalyseCBInductionMiniUI.h"

#include "data/ConvertibleBondRecords.h"

UI* AnalyseCBInductionMiniUI::CreateInstance() const
{
    return new AnalyseCBInductionMiniUI(*pageFrame);
}
