#pragma once
// The compact intraday tab of narrow columns (the industry page's stock column): the intraday tab in a
// layout of its own, the chart and volume over the full width, the five best prices and the trades
// side by side below them, without the large-trade and money-flow panels.
#include "screens/charts/AnalyseRealtimeChartUI.h"

class AnalyseRealtimeChartMiniUI : public AnalyseRealtimeChartUI {
public:
    using AnalyseRealtimeChartUI::AnalyseRealtimeChartUI;

    std::string GetClassName() const override { return "AnalyseRealtimeChartMiniUI"; }
    UI* CreateInstance() const override { return new AnalyseRealtimeChartMiniUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyserealtimechartminiui.xml"; }
};
