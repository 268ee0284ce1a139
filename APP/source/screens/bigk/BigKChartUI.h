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
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/AxisLabel.h"
#include "ui/CustomUI.h"
#include "ui/ValueExtremes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct BigKQuote;
class BigKSubPanelDrawer;
struct BigKPaintLists;
class ChartPainter;
struct PanelBox;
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

    // The minute poll gives the hours through which the shown minute bars are asked for again.
    BigKChartUI(int kind, const SessionPoll& minutePoll);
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
    // The visible window's value ranges: the price axis, the volume axis, the high and low marks and
    // the range of every sub-panel function (minute bars of an index: price and functions 0 to 4).
    void ComputeVisibleRanges();
    void ComputeVisibleRangesMinute();
    // The wheel zooms the window about its right edge (steps: lines, positive away from the user).
    void OnWheel(VC_Control* region, int x, int y, float steps) override;
    // The cross-hair of the price chart: a double click shows it on the bar under the pointer (or
    // ends it), pointer moves follow while it is shown.
    void OnChartPointerMove(VC_Control* panel, int x, int y);
    void OnChartDoubleClick(VC_Control* panel, int button, int x, int y);
    void HitTestChart();
    // The info texts of the newest bar, unless the cross-hair points at an older one.
    void ShowLatestInfo();
    // The price legend and the sub-panel's info line of a bar of the series (and the bar before it).
    void RebuildInfoTexts(int barIndex);
    // The real-time info line of a one-minute bar.
    void BuildRealtimeInfo(const KBarRecord& bar);
    // Today's one-minute bars of the real-time panel from the live records, with its description;
    // the default axis labels while there are none.
    virtual void BuildRealtimeBars();

    // The drawing of the panels.
    void PaintPriceChart(VC_Control& panel);
    void PaintSubPanel(VC_Control& panel);
    void PaintRealtimeChart(VC_Control& panel);
    void PaintRealtimeVolume(VC_Control& panel);
    // The cross-hair of the real-time panel.
    void OnRealtimePointerMove(VC_Control* panel, int x, int y);
    void OnRealtimeDoubleClick(VC_Control* panel, int button, int x, int y);
    void HitTestRealtime();
    void SetRealtimeCrosshair();

    void SetPainter(ChartPainter& painter) { painter_ = &painter; }
    // The index-future charts (the sub-panel drawer asks).
    bool IsFutureFamilyChart() const { return IsFutureFamily(); }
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
    // The slots the window asks for: visibleBarCount is these, or the whole series when it is
    // shorter, and barSpacing gives each bar the width of one of these slots.
    int windowSlots { kDefaultVisibleBars };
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
    // Index charts: the day's amount so far (in 100 millions) and the estimate of the whole day.
    double quoteAmount { 0 };
    double estimatedAmount { 0 };
    int volumeAxisMax { 0 };
    int highestBarOffset { -1 };
    int lowestBarOffset { -1 };
    // The value range of each sub-panel function (0 volume ... 10 the price-scaled trend boxes).
    struct ValueRange {
        float top { 0 };
        float bottom { 0 };
    };
    std::array<ValueRange, kFunctionCount> functionRanges {};
    // The tallest minute column: contracts for the index future, 100 millions of money for an index.
    double realtimeMaxVolume { 0 };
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
    // Each minute period's bars, asked on a choice and again through the session's hours.
    std::array<SessionPoll, kMinuteButtonCount> minutePolls;
    // The pace at which a refused request (or one the hub could not send) is asked again.
    RetryPause refusedRetry;
    void StartMinutePolls(float delay);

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
    // What the real-time panel says while it has no minute to draw.
    virtual std::string EmptyRealtimeText() const;
    // The stream of the chart's live price (the index's or the future's); none: never old.
    virtual StreamSource LiveSource() const { return {}; }
    // The real-time info line of the newest minute again when its price turns old or live.
    void OnStreamLookTurned() override;

    // The shown minute bars are asked for again within `wait` seconds (a running countdown that
    // runs out sooner stays): a live quote found minutes missing between the last bar and its own.
    void AskForMinuteBarsWithin(float wait);
    // The shown minute period's poll by the frame's seconds: true when its bars are to be asked now.
    bool TickMinutePoll(float seconds, bool tradingDay, bool dayBeforeTrades = false);
    // The chart relayout that fits the two columns to the background panel.
    void ChartRelayout();
    // The function buttons a period shows, in their order.
    std::vector<int> FunctionButtonsOf(int period) const;
    // The data hub of the screen's window and the main window's.
    GameCenter* Hub() const;
    GameCenter* MainWindowHub() const;
    // The newest quote as the merges take it.
    std::string QuoteDate() const;
    BigKQuote CurrentQuote() const;
    // A new quote: merged into the bars, then the newest bar's indicators, the window over the
    // bars as they now are (it follows a bar the quote added) and the info texts.
    void TakeQuote();
    // The window fitted to the series: the bars of its slots, their width, the scroll bar (at the
    // newest bars unless the user moved away from them) and the ranges measured on it.
    void FitWindowToBars();
    // The minute period's charts: function 0, the minute buttons with the first one pressed, the
    // price and volume panels.
    void ShowMinuteCharts();
    // The answer to a day, week or month K-line request: accepted, the bars rebuilt; refused for
    // the token (401), a new token asked for; else asked again at the refusals' pace, the first
    // refusal's code told.
    void OnKLineAnswer(int code);
    // The countdown that asks the shown period's K-line again.
    virtual float& KLineRetryCountdown() = 0;
    RetryPause kLineRetry;
    // The tick lists' items replaced (both lists hold the same).
    void SetTickItems(std::vector<std::string> items);
    void ClearDescriptions();
    // The live quote's figures let go (the header's trade, change, open, high, low, count and
    // amounts, and the time that dates them), as a page opened before any quote has them.
    void ClearQuoteFigures();
    // The cross-hair's two lines (the vertical one down to lineBottom) and its two value boxes.
    void StampCrosshair(const PanelBox& box, int x, int y, float lineBottom, const ColorF& colour, const std::string& text,
        float price);
    // Whether each overlay counts: short and long averages, EMA, the two Bollinger bands, the
    // Keltner channel and the SAR (shown and ticked).
    std::array<bool, 7> OverlaysOn() const;
    void StorePriceAndOscillatorRanges(const ValueExtremes& price, const ValueExtremes& macd, bool dmiSeen,
        const ValueExtremes& dmi);
    // The info texts of the bars the pointer handlers recorded, once per frame.
    void ServePointedBars();
    // The price legend as wide as the price panel shown and as tall as its lines need (the layout's
    // height at least); the price panels' tops give way below it, their bottoms stay.
    void FitPriceLegend();
    // The legend's height and its gap to the price panel as the layout places them.
    void TakeLegendRoom();
    // The price panel of the arrangement shown and the real-time panel's width and height.
    VC_Control* ShownChartPanel() const;
    VC_Control* ShownRealtimePanel() const;
    // Pixels per second of the session on the real-time panel the cross-hair measures on.
    float RealtimeScale(float& width) const;
    bool SessionCrossesMidnight() const { return SessionStartSeconds() + SessionLengthSeconds() > 86400; }
    static void Show(VC_Control* control, bool show);
    // The overlay check boxes (averages, EMA, the two Bollinger bands, Keltner, SAR).
    std::array<VC_Control*, 7> OverlayCheckBoxes() const;
    // The full-screen arrangements' toggle pair, the shown arrangement's button down and unpickable.
    void ShowFullScreenToggles(bool realtimeShown);

    Controls c;
    ChartPainter* painter_ { nullptr };
    std::unique_ptr<BigKSubPanelDrawer> subPanels_;
    std::unique_ptr<BigKPaintLists> paintLists_;
    int legendRoom_ { 0 };
    int legendGap_ { 0 };
};
