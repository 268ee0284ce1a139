#pragma once
// The intraday chart tab of emerging-board stocks: the intraday chart with the emerging board's
// configuration (09:00 to 15:00, volumes in shares shown in thousands, a substitute limit band, no
// index, EMA or lower panels) and a layout of its own, where the volume bars share the lower half
// of the price chart.
#include "screens/charts/AnalyseRealtimeChartUI.h"

class AnalyseUnlistedChartUI : public AnalyseRealtimeChartUI {
public:
    explicit AnalyseUnlistedChartUI(StockPageHost& host);

    std::string GetClassName() const override { return "AnalyseUnlistedChartUI"; }
    UI* CreateInstance() const override { return new AnalyseUnlistedChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseunlistedchartui.xml"; }

protected:
    void ArrangePanels() override;
};
