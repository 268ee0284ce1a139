#pragma once
// The intraday tab of the industry page's stock column (and of the editions without a product
// chart): the intraday chart tab in a narrow layout of its own, the chart and its lower panels on
// the left and the book over the tick list on the right. Only the EMA boxes follow the chart's
// right edge; the other day boxes keep their layout places. A resize lays the large-trade titles
// of the newest minute out again.
#include "screens/charts/AnalyseRealtimeChartUI.h"

class AnalyseChartUI : public AnalyseRealtimeChartUI {
public:
    using AnalyseRealtimeChartUI::AnalyseRealtimeChartUI;

    std::string GetClassName() const override { return "AnalyseChartUI"; }
    UI* CreateInstance() const override { return new AnalyseChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysechartui.xml"; }

protected:
    void OnResize(int width, int height) override;
    int RightAlignedDayBoxes() const override { return 2; }
};
