#pragma once
// The intraday chart tab of emerging-board stocks: the intraday chart with the emerging board's
// configuration (09:00 to 15:00, volumes in shares shown in thousands, a substitute limit band, no
// index, EMA or lower panels) and a layout of its own, where the volume bars share the lower half
// of the price chart.
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "shell/KeyFrameSet.h"

class AnalyseUnlistedChartUI : public AnalyseRealtimeChartUI {
public:
    explicit AnalyseUnlistedChartUI(StockPageHost& host);

    std::string GetClassName() const override { return "AnalyseUnlistedChartUI"; }
    UI* CreateInstance() const override { return new AnalyseUnlistedChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseunlistedchartui.xml"; }

    void OnShow(bool shown) override;

    // The pulse of the last point over a 2-second cycle, scaled by the width of "DotPanel": filled
    // with its 13 keys on the first showing and kept after. Nothing draws it yet.
    KeyFrameSet<Vector2<float>> pulseTrack;

protected:
    void ArrangePanels() override;
    // The volume bars over the lower half of the price chart as it stands.
    void LayVolumeBarsOverChart();
};
