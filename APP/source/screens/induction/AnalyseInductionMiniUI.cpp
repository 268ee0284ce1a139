#include "screens/induction/AnalyseInductionMiniUI.h"

AnalyseInductionMiniUI::AnalyseInductionMiniUI(std::unique_ptr<InductionHost> host)
    : AnalyseInductionUI(std::move(host))
{
}

UI* AnalyseInductionMiniUI::CreateInstance() const
{
    return new AnalyseInductionMiniUI(host ? host->Clone() : nullptr);
}
