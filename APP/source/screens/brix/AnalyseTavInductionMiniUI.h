#pragma once
// The Tav induction tab of the industry page: the same page over a window of 30 bars, laid out for
// the narrower tab.
#include "screens/brix/AnalyseTavInductionUI.h"

class AnalyseTavInductionMiniUI : public AnalyseTavInductionUI {
public:
    using AnalyseTavInductionUI::AnalyseTavInductionUI;

    std::string GetClassName() const override { return "AnalyseTavInductionMiniUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysetavinductionminiui.xml"; }
    int GetVisibleBarCount() const override { return 30; }
};
