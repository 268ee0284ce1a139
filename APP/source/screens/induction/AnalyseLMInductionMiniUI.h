#pragma once
// The compact LM induction tab: the LM tab in a smaller layout, opening with 30 bars in view.
#include "screens/induction/AnalyseLMInductionUI.h"

class AnalyseLMInductionMiniUI : public AnalyseLMInductionUI {
public:
    explicit AnalyseLMInductionMiniUI(std::unique_ptr<InductionHost> host);

    std::string GetClassName() const override { return "AnalyseLMInductionMiniUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analyselminductionminiui.xml"; }
    int GetDefaultBarCount() const override { return 30; }
};
