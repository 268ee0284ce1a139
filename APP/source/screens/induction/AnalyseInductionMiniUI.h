#pragma once
// The compact induction tab: the induction tab in a smaller layout. It opens at the same 60 bars
// as the full tab, so that both show the same stretch of the series.
#include "screens/induction/AnalyseInductionUI.h"

class AnalyseInductionMiniUI : public AnalyseInductionUI {
public:
    explicit AnalyseInductionMiniUI(std::unique_ptr<InductionHost> host);

    std::string GetClassName() const override { return "AnalyseInductionMiniUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analyseinductionminiui.xml"; }
    int GetDefaultBarCount() const override { return 30; }
};
