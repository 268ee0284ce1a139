#pragma once
// The Brix product's intraday (minute) chart tab of the stock page frame: the listed intraday chart
// (AnalyseRealtimeChartUI: the price line and its fill, the volume bars, the book, the tick list,
// the large-trade and money-flow panels, the cross-hair and the information line) centred on the
// quote level, with the product's own pieces:
//   - the CDP levels AH, CDP and AL and the 5- and 30-minute EMA23 lines;
//   - the scout marks of the main frame's long/short warnings (a bean per warning of the day so
//     far) and the soldier and wolf marks of its infantry and turnover-KAMA feeds, each with the
//     stop level of its latest signal; a button per overlay, shown while it has marks;
//   - a third lower panel that sets today's volumes against the average day of the product's
//     service (cumulative volume, volume ratio or minute volume);
//   - beside the tick list, the large-trade view: the shares of the big and medium trades as bars
//     and their buy, sell and net volumes.
// The average day is used only while the data hub holds it for the shown stock. Main thread only.
#include "screens/brix/BrixChartOverlays.h"
#include "screens/charts/AnalyseRealtimeChartUI.h"
#include "shell/RetryPause.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AnalyseBrixRealtimeChartUI : public AnalyseRealtimeChartUI {
public:
    explicit AnalyseBrixRealtimeChartUI(StockPageHost& host);
    ~AnalyseBrixRealtimeChartUI() override;

    std::string GetClassName() const override { return "AnalyseBrixRealtimeChartUI"; }
    UI* CreateInstance() const override { return new AnalyseBrixRealtimeChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysebrixrealtimechartui.xml"; }

    // The overlays' data.
    void BuildScoutMarks();
    void BuildSoldierMarks();
    void BuildWolfMarks();
    void ComputeMarkLevels();
    void LoadVolumeAverages();

    // The switches.
    void SelectLowerPanel(VC_Control* button) override;
    void SelectVolumeChart(VC_Control* button);
    virtual void SelectList(VC_Control* button);

    // Paint handlers of the product's panels and cells.
    void DrawPriceChart(VC_Control* panel) override;
    void DrawMinRatioPanel(VC_Control* panel);
    void DrawBigRatioPanel(VC_Control* panel);
    void DrawBuySellCell(VC_Control* list, int cell, const Rect& rect);

    const std::vector<BrixSignalMark>& ScoutMarks() const { return scoutMarks; }
    const std::vector<BrixSignalMark>& SoldierMarks() const { return soldierMarks; }
    const std::vector<BrixSignalMark>& WolfMarks() const { return wolfMarks; }
    const std::vector<VolumeAverageEntry>& VolumeAverages() const { return volumeAverages; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void ArrangeLowerPanels(VC_Control* sender) override;
    void ArrangePanels() override;
    VC_Button* ChosenLowerPanelButton() const override;
    void ScaleVolumeAxes(int32_t largestVolume) override;
    // The shown stop levels are inside the value axis, as the CDP levels and the EMA lines are.
    void WidenValueRange(float& highest, float& lowest) const override;
    void DrawCdpLevels(VC_Control& panel, const ChartBox& box) override;
    void AppendInfoLevels(const MinutePoint& point, std::vector<std::string>& lines) const override;
    void RefreshDetailRows() override;
    void BuildInfoLine() override;

    // The three charts of the volume panel, over its plot below the margin.
    void DrawVolumeAgainstAverage(VC_Control& panel, int margin, float plotHeight, bool cumulative);
    void DrawVolumeRatioChart(VC_Control& panel, int margin, float plotHeight);
    void DrawVolumeLegend(VC_Control& panel, int margin, HtmlDocument* legend);
    void DrawSignalMarks(VC_Control& panel, const ChartBox& box);
    // A mark stands on the chart only on its own day, the day of the minutes drawn.
    bool OnChartAxis(const BrixSignalMark& mark) const;
    // A soldier or wolf mark's stop level is drawn (a level, on today's axis); its label's top on
    // the value axis. The shown stop levels' labels take the place of the axis figures they would
    // stand on.
    bool ShowsStopLevel(const BrixSignalMark& mark) const;
    int StopLevelLabelTop(const ChartBox& box, float level) const;
    // The tops of the shown stop levels' labels in drawing order (soldiers, then wolves), each moved
    // down off the labels before it where two levels lie closer than a label's height.
    std::vector<int> StopLevelLabelTops(const ChartBox& box) const;
    std::vector<std::pair<int, int>> ValueAxisKeepClear(const ChartBox& box) const override;
    void ResetBrixData();
    // The average day's texts when the data hub holds them for the shown stock.
    bool HeldVolumeAverages(std::vector<std::string>& texts) const;

    static constexpr std::size_t kVolumeDocuments = 3;

    struct BrixControls {
        VC_Control* beanPanel { nullptr };
        VC_Button* scoutButton { nullptr };
        VC_Button* soldierButton { nullptr };
        VC_Button* wolfButton { nullptr };
        VC_Button* ratioFuncButton { nullptr };
        VC_Control* minRatioPanel { nullptr };
        std::array<VC_Button*, 3> volFuncButtons {};
        std::array<VC_Button*, 2> menuButtons {};
        VC_Control* bigRatioPanel { nullptr };
        VC_Label* bigNameLabel { nullptr };
        VC_Listbox* buySellListBox { nullptr };
    };
    BrixControls b;

    std::vector<BrixSignalMark> scoutMarks;
    std::vector<BrixSignalMark> soldierMarks;
    std::vector<BrixSignalMark> wolfMarks;
    std::vector<VolumeAverageEntry> volumeAverages;
    int32_t avgVolumeAxisMax { 0 };
    int32_t avgCumVolumeAxisMax { 0 };
    int32_t cumVolumeAxisMax { 0 };
    float ratioAxisMax { 0 };
    float volumeAvgCountdown { 0 };
    // The pace at which a refused average day is asked for again.
    RetryPause volumeAvgPause;
    bool marksPending { false };
    // The legends of the minute-volume, cumulative-volume and ratio charts.
    std::array<std::unique_ptr<HtmlDocument>, kVolumeDocuments> volumeDocuments;
    bool volumeTitlesReady { false };

private:
    std::vector<PointF> m_today;
    std::vector<PointF> m_averageDay;
    std::vector<ColorVertex> m_segments;
};
