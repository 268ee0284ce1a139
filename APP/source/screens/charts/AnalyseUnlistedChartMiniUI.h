#pragma once
// The emerging board's intraday tab in narrow columns (the industry and combined-strategy pages'
// stock column, the compact tab of the list pages): the board's own chart in a layout of its own,
// the chart with its volume bars over the column's width, the five best prices and the trades side
// by side below them.
#include "screens/charts/AnalyseUnlistedChartUI.h"

class AnalyseUnlistedChartMiniUI : public AnalyseUnlistedChartUI {
public:
    using AnalyseUnlistedChartUI::AnalyseUnlistedChartUI;

    std::string GetClassName() const override { return "AnalyseUnlistedChartMiniUI"; }
    UI* CreateInstance() const override { return new AnalyseUnlistedChartMiniUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseunlistedchartminiui.xml"; }

protected:
    void ArrangePanels() override;
};
