#pragma once
// The compact Brix induction tab of the industry page: the Brix induction tab in its compact
// layout, opening at 30 bars.
#include "screens/brix/AnalyseBrixInductionUI.h"

class AnalyseBrixInductionMiniUI : public AnalyseBrixInductionUI {
public:
    explicit AnalyseBrixInductionMiniUI(std::unique_ptr<InductionHost> host);

    std::string GetClassName() const override { return "AnalyseBrixInductionMiniUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysebrixinductionminiui.xml"; }
    int GetVisibleBarCount() const override { return 30; }
};
