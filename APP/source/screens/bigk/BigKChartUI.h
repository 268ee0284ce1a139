#pragma once
// What the big-K chart screens of the market page share: the index charts (MarketBigKUI) and the
// index-future charts of the day and after-hours sessions (MarketFutureBigKUI,
// MarketFutureAfterHoursBigKUI), each also in a detached window. One layout ("marketbigkui.xml")
// with a real-time column on the left (real-time panel and tick list) and a chart column on the
// right (price chart, indicator sub-panel, function buttons, scroll bar), in a normal and two
// full-screen arrangements. The screen record below is what every part of the charts reads and
// writes; the families add their data traffic, their loaders and their live merges.
//
// Bars are reached by index: the pointed bars are indices into the series, checked against it
// whenever they are used, since a stream message or a reply can grow or empty it in between.
// Main thread only.
#include "Plinth/display/ColorF.h"
#include "shell/KBarRecord.h"
#include "ui/AxisLabel.h"
#include "ui/CustomUI.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class IndicatorVariant;
class VC_Button;
class VC_CheckBox;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class BigKChartUI : public CustomUI {
public:
    static constexpr int kDefaultVisibleBars = 60;
    static constexpr int kFunctionCount = 11;
    static constexpr int kMinuteButtonCount = 5;

    explicit BigKChartUI(int kind);
    ~BigKChartUI() override;

    std::string GetLayoutFileName() const override { return "ui/marketbigkui.xml"; }
    void FitToMainFrame() override;

    // The arrangements (the clicked control is ignored).
    void ShowNormalArrangement(VC_Control* clicked = nullptr);
    void ShowFullChartArrangement(VC_Control* clicked = nullptr);
    void ShowFullRealtimeArrangement(VC_Control* clicked = nullptr);
    // The period buttons: the clicked one selects minute, day, week or month bars; another control
    // only releases them and re-applies the arrow arrangement.
    void SelectPeriod(VC_Control* button);
    void OnArrowButton(VC_Control* button);
    void ShowFunctionButtons();
    void OnFunctionButton(VC_Control* button);
    void OnMinuteButton(VC_Control* button);
    void OnCheckBoxClick(VC_Control* checkBox);
    void OnScrollBarChange(VC_Control* scrollBar);
    // The bar series reloaded from the data hub for the period, merged with the live quote, with
    // its indicators, and the window fitted to it.
    void RebuildBars();
    void ComputeRealtimeScale();
    void ComputeAllIndicators();
    void RecomputeLastBarIndicators();
    // The visible window's value ranges (the price range of the candles).
    virtual void ComputeVisibleRanges();
    // The info texts of the newest (or pointed) bar.
    virtual void ShowLatestInfo() { }

    // The drawing of the panels.
    virtual void PaintPriceChart(VC_Control& panel);
    virtual void PaintSubPanel(VC_Control& panel) { (void)panel; }
    virtual void PaintRealtimeChart(VC_Control& panel);
    virtual void PaintRealtimeVolume(VC_Control& panel) { (void)panel; }
    // Pointer handlers of the chart and real-time panels.
    virtual void OnChartPointerMove(VC_Control* panel, int x, int y) { (void)panel, (void)x, (void)y; }
    virtual void OnChartDoubleClick(VC_Control* panel, int button, int x, int y) { (void)panel, (void)button, (void)x, (void)y; }
    virtual void OnRealtimePointerMove(VC_Control* panel, int x, int y) { (void)panel, (void)x, (void)y; }
    virtual void OnRealtimeDoubleClick(VC_Control* panel, int button, int x, int y) { (void)panel, (void)button, (void)x, (void)y; }

    void SetPainter(ChartPainter& painter) { painter_ = &painter; }
    // The bar a pending info text describes, when it still exists; null otherwise.
    const KBarRecord* PointedBar() const;
    const KBarRecord* PointedRealtimeBar() const;
    // The first visible bar (the scroll bar's position, 0 without one).
    int FirstVisibleBar() const;

    // The controls bound from the layout (null when it lacks one).
    struct Controls {
        VC_Control* BgPanel { nullptr };
        VC_Control* LeftBasePanel { nullptr };
        VC_Control* LeftPanel { nullptr };
        VC_Control* RightBasePanel { nullptr };
        VC_Control* RightPanel { nullptr };
        VC_Control* BottomPanel { nullptr };
        VC_Control* XPanel { nullptr };
        VC_Control* YPanel { nullptr };
        std::array<VC_Button*, 4> ArrawButtons {};
        std::array<VC_Button*, 4> TypeButtons {};
        std::array<VC_Button*, kFunctionCount> FuncButtons {};
        std::array<VC_Button*, kMinuteButtonCount> MinuteButtons {};
        VC_HTMLViewer* Description0 { nullptr };
        VC_HTMLViewer* Description1 { nullptr };
        VC_HTMLViewer* RDescription0 { nullptr };
        VC_HTMLViewer* RDescription1 { nullptr };
        VC_CheckBox* LongCheckBox { nullptr };
        VC_CheckBox* EmaCheckBox { nullptr };
        VC_CheckBox* Boll2CheckBox { nullptr };
        VC_CheckBox* Boll1CheckBox { nullptr };
        VC_CheckBox* KeltnerCheckBox { nullptr };
        VC_CheckBox* SarCheckBox { nullptr };
        VC_Button* LockButton { nullptr };
        VC_CheckBox* ShortCheckBox { nullptr };
        VC_Control* ChartPanel { nullptr };
        VC_Control* RealTimePanel { nullptr };
        VC_Control* ShinePanel { nullptr };
        VC_Control* ShineCenterPanel { nullptr };
        VC_Control* TrianglePanel { nullptr };
        VC_Control* DotPanel { nullptr };
        VC_Label* MainLabel { nullptr };
        VC_Label* LeftLabel { nullptr };
        VC_Label* RightLabel { nullptr };
        VC_Label* NameLabel { nullptr };
        VC_Label* EmptyLabel { nullptr };
        VC_Label* EmptyMinuteLabel { nullptr };
        VC_Label* NumLabel { nullptr };
        VC_Label* DateLabel { nullptr };
        VC_Label* XLabel { nullptr };
        VC_Label* YLabel { nullptr };
        VC_Label* MarkLabel { nullptr };
        VC_Control* VolumePanel { nullptr };
        VC_Control* RealVolumePanel { nullptr };
        VC_Listbox* MatchListBox { nullptr };
        VC_Control* HalfRealPanel { nullptr };
        VC_Control* HalfChartPanel { nullptr };
        VC_Control* FullBgBasePanel { nullptr };
        VC_Control* FullBgPanel { nullptr };
        VC_Control* FullRealPanel { nullptr };
        VC_Control* FullRealVolumePanel { nullptr };
        VC_Listbox* FullListBox { nullptr };
        std::array<VC_Button*, 2> FullRealButtons {};
        std::array<VC_Button*, 2> FullKButtons {};
        VC_Button* NormalButton { nullptr };
        VC_Control* FullChartPanel { nullptr };
        VC_Control* FullVolumePanel { nullptr };
        VC_Scrollbar* ScrollBar { nullptr };
    };
    const Controls& GetControls() const { return c; }

    // The screen record.
    int kind;
    BarSeries bars;
    BarSeries realtimeBars;
    BarSeries liveBars;
    std::vector<AxisLabel> realtimePriceLabels;
    std::vector<AxisLabel> realtimeTimeLabels;
    std::string symbol;
    std::string streamDestination;
    std::string streamSubscriptionId;
    std::string quoteTimeText;
    std::string pointedDateText;
    std::string pointedRealtimeText;
    int visibleBarCount { kDefaultVisibleBars };
    int pendingVisibleBarCount { 0 };
    float barSpacing { 0 };
    float priceAxisTop { 0 };
    float priceAxisBottom { 0 };
    float realtimeAxisTop { 0 };
    float realtimeAxisBottom { 0 };
    float realtimeCenterPrice { 0 };
    float previousClose { 0 };
    float openPrice { 0 };
    float highPrice { 0 };
    float lowPrice { 0 };
    float lastPrice { 0 };
    int quoteCount { 0 };
    int realtimeMaxVolume { 0 };
    int realtimeHighIndex { 0 };
    int realtimeLowIndex { 0 };
    int pointerX { 0 };
    int pointerY { 0 };
    int crosshairX { 0 };
    int crosshairY { 0 };
    float crosshairPrice { 0 };
    float realtimeCrosshairPrice { 0 };
    int realtimeCrosshairX { 0 };
    int realtimeCrosshairY { 0 };
    // Index into bars (realtimeBars) of the bar whose info text the next update builds; -1 none.
    int pointedBar { -1 };
    int pointedRealtimeBar { -1 };
    int pointedBarOffset { -1 };
    int pointedRealtimeIndex { -1 };
    int selectedTypeButton { 0 };
    int periodType { 0 };
    int selectedMinuteButton { 0 };
    int minutePeriod { 0 };
    int selectedFunction { 0 };
    bool followLatestOff { false };
    bool barsReloadPending { false };
    bool crosshairActive { false };
    bool realtimeCrosshairActive { false };
    std::array<float, kMinuteButtonCount> minuteCountdowns {};

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;

    // What the families do differently.
    virtual bool IsFutureFamily() const = 0;
    // The show reset: titles, symbol, destinations, emptied hub lists and data, armed countdowns.
    virtual void ResetOnShow() = 0;
    // Step 8 of the period switch: the period's data (requests or a rebuild from the hub).
    virtual void SelectPeriodData(int period) = 0;
    virtual void LoadDayBars() = 0;
    virtual void LoadWeekBars() = 0;
    virtual void LoadMonthBars() = 0;
    virtual void LoadMinuteBars() = 0;
    virtual void MergeQuoteIntoBars() = 0;
    virtual IndicatorVariant Variant() const = 0;
    // The real-time panel's session: its start (seconds after midnight) and its length.
    virtual int SessionStartSeconds() const = 0;
    virtual int SessionLengthSeconds() const = 0;

    // The chart relayout that fits the two columns to the background panel.
    void ChartRelayout();
    // The function buttons a period shows, in their order.
    std::vector<int> FunctionButtonsOf(int period) const;
    // The data hub of the screen's window and the main window's.
    GameCenter* Hub() const;
    GameCenter* MainWindowHub() const;
    // The newest quote as the merges take it.
    std::string QuoteDate() const;
    // The tick lists' items replaced (both lists hold the same).
    void SetTickItems(std::vector<std::string> items);
    void ClearDescriptions();
    // Runs a countdown: true when it passes from above 0 to 0 or below.
    static bool RunOut(float& countdown, float seconds);
    static void Show(VC_Control* control, bool show);

    Controls c;
    ChartPainter* painter_ { nullptr };
};
