#pragma once
// The signal edition's convertible-bond tab (訊號K): the signal rules of CBChartTab, with the bond's
// trigger rows and the full-width chart for a stock opened without a bond.
#include "screens/convertible/CBChartTab.h"

class AnalyseCBInductionUI : public CBChartTab {
public:
    explicit AnalyseCBInductionUI(StockPageHost& host);

    std::string GetClassName() const override { return "AnalyseCBInductionUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysecbinductionui.xml"; }
    int GetDefaultBarCount() const override { return 60; }
};
