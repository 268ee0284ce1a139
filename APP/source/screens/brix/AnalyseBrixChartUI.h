#pragma once
// The Brix intraday tab of the industry page's stock column: the Brix chart tab in a narrow layout
// of its own (the chart and its lower panels on the left; the overlay buttons, the book and the
// lists on the right). Only the EMA boxes follow the chart's right edge; the other day boxes keep
// their layout places. A resize lays the large-trade titles of the newest minute out again.
#include "screens/brix/AnalyseBrixRealtimeChartUI.h"

class AnalyseBrixChartUI : public AnalyseBrixRealtimeChartUI {
public:
    using AnalyseBrixRealtimeChartUI::AnalyseBrixRealtimeChartUI;

    std::string GetClassName() const override { return "AnalyseBrixChartUI"; }
    UI* CreateInstance() const override { return new AnalyseBrixChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysebrixchartui.xml"; }

protected:
    void OnResize(int width, int height) override;
    int RightAlignedDayBoxes() const override { return 2; }
};
