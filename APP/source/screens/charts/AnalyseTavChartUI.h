#pragma once
// The Tav intraday tab of the industry page's stock column: the Tav chart tab in a narrow layout of
// its own (the chart, its signal strip and lower panels on the left; the book over the tick list
// and the signal list on the right). It adds nothing to the Tav chart but its name and layout.
#include "screens/charts/AnalyseTavRealtimeChartUI.h"

class AnalyseTavChartUI : public AnalyseTavRealtimeChartUI {
public:
    using AnalyseTavRealtimeChartUI::AnalyseTavRealtimeChartUI;

    std::string GetClassName() const override { return "AnalyseTavChartUI"; }
    UI* CreateInstance() const override { return new AnalyseTavChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysetavchartui.xml"; }
};
