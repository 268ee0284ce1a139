/*
 * Makes a new tab of its own class on this tab's page frame.
 */
#include "screens/convertible/AnalyseCBMiniUI.h"

#include "data/ConvertibleBondRecords.h"

UI* AnalyseCBMiniUI::CreateInstance() const
{
    return new AnalyseCBMiniUI(*pageFrame);
}
