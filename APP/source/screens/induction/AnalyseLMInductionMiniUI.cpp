/*
 * Builds the compact LM tab and new instances of it, each on a clone of its host.
 */
#include "screens/induction/AnalyseLMInductionMiniUI.h"

AnalyseLMInductionMiniUI::AnalyseLMInductionMiniUI(std::unique_ptr<InductionHost> host)
    : AnalyseLMInductionUI(std::move(host))
{
}

UI* AnalyseLMInductionMiniUI::CreateInstance() const
{
    return new AnalyseLMInductionMiniUI(host ? host->Clone() : nullptr);
}
