/*
 * Makes another mini tab around a clone of its host, or null without one.
 */
#include "screens/brix/AnalyseTavInductionMiniUI.h"

UI* AnalyseTavInductionMiniUI::CreateInstance() const
{
    return new AnalyseTavInductionMiniUI(host ? host->Clone() : nullptr);
}
