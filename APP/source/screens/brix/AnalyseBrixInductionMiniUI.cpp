/*
 * Builds the compact tab on a host it takes over, and makes further instances on a clone of it.
 */
#include "screens/brix/AnalyseBrixInductionMiniUI.h"

AnalyseBrixInductionMiniUI::AnalyseBrixInductionMiniUI(std::unique_ptr<InductionHost> inductionHost)
    : AnalyseBrixInductionUI(std::move(inductionHost))
{
}

UI* AnalyseBrixInductionMiniUI::CreateInstance() const
{
    return new AnalyseBrixInductionMiniUI(host ? host->Clone() : nullptr);
}
