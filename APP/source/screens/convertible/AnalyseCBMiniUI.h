#pragma once
// The convertible-bond tab of the industry page: the analysis tab over 30 bars, laid out for the
// narrower tab.
#include "screens/convertible/AnalyseCBUI.h"

class AnalyseCBMiniUI : public AnalyseCBUI {
public:
    using AnalyseCBUI::AnalyseCBUI;

    std::string GetClassName() const override { return "AnalyseCBMiniUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysecbminiui.xml"; }
    int GetDefaultBarCount() const override { return 30; }
};
