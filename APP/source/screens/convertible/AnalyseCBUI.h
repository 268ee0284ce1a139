#pragma once
// The convertible-bond tab of the stock page frame in every edition but the signal one (shown for a
// stock with bonds): the analysis rules of CBChartTab.
#include "screens/convertible/CBChartTab.h"

class AnalyseCBUI : public CBChartTab {
public:
    explicit AnalyseCBUI(StockPageHost& host);

    std::string GetClassName() const override { return "AnalyseCBUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysecbui.xml"; }
    int GetDefaultBarCount() const override { return 60; }
};
