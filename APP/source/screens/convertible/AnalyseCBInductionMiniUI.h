#pragma once
// The signal edition's convertible-bond tab of the industry page: over 30 bars, laid out for the
// narrower tab.
#include "screens/convertible/AnalyseCBInductionUI.h"

class AnalyseCBInductionMiniUI : public AnalyseCBInductionUI {
public:
    using AnalyseCBInductionUI::AnalyseCBInductionUI;

    std::string GetClassName() const override { return "AnalyseCBInductionMiniUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysecbinductionminiui.xml"; }
    int GetDefaultBarCount() const override { return 30; }
};
