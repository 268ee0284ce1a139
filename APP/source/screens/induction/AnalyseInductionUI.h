#pragma once
// The induction tab of the stock page frame: a daily K-line chart of the opened stock with the
// strategy service's marks on it (high and low turning points and their polyline, the nearest
// resistance and support, the 8- and 22-day and the 5-, 10- and 20-day averages, each switched by
// one of eight overlay switches kept in the profile as "JujiaSwitchs"), two indicator sub-panels
// under it (the upper chosen from the function list, the lower by the function buttons), an HTML
// information line for the newest bar or the one under the crosshair, and the list of strategy
// signals that fired on the stock, with three filter tabs.
//
// Data: four request stages run from the update, each armed by the previous reply or skipped when
// the data hub already holds that stock's list: the day candles, the institutional rows, the
// high/low turning points (which rebuild the bars) and, independently, the strategy history (again
// every minute while the market is open on a trading day). A stock change, a show and the daily
// reset start them over; a renewed market-data token re-arms the chain. Live quotes of the page
// frame update the newest bar.
//
// Built for reuse by the other induction screens: the market index, index-future and compact
// screens derive from it and replace the symbol, the stages, RebuildBars, UpdateLiveBar, the
// information line and some drawers (all virtual). The logic without controls lives in free
// functions beside it: the series and turning points (InductionSeries.h), the range pass
// (InductionRanges.h), the sub-panel drawers (InductionPanels.h), the information line
// (InductionInfoLine.h) and the trigger rows (TriggerRows.h).
//
// Everything runs on the main thread; the data hub's lists are read one counted record at a time
// under their locks.
#include "screens/induction/InductionBar.h"
#include "screens/induction/InductionHost.h"
#include "screens/induction/InductionInfoLine.h"
#include "screens/induction/InductionRanges.h"
#include "screens/induction/InductionSeries.h"
#include "screens/induction/SignalType.h"
#include "screens/induction/TriggerRecord.h"
#include "screens/induction/TriggerRows.h"
#include "screens/induction/TurnPoint.h"
#include "shell/IndicatorVariant.h"
#include "shell/RetryPause.h"
#include "shell/SessionMark.h"
#include "shell/SessionPoll.h"
#include "ui/CustomUI.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class HtmlDocument;
class UI_ScrollCtrl;
class VC_Button;
class VC_CheckBox;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

namespace induction {
struct SubPanelArea;
}

class AnalyseInductionUI : public CustomUI {
public:
    static constexpr int kSwitchCount = 8;
    static constexpr int kFunctionCount = 9;
    static constexpr int kFilterTabCount = 3;
    // Bars in view after a rebuild (fewer when the series is shorter).
    static constexpr int kOpeningBars = 60;

    // The overlay switches.
    enum Switch : int {
        SwitchAverages822 = 0,
        SwitchTurnMarks = 1,
        SwitchTurnLine = 2,
        SwitchResistance = 3,
        SwitchSupport = 4,
        SwitchSma5 = 5,
        SwitchSma10 = 6,
        SwitchSma20 = 7,
    };

    // The request stages' countdowns in seconds; a stage is armed while its countdown is above 0.
    struct Stages {
        float dayKLine { 0 };
        float corporate { 0 };
        float highLow { 0 };
        float history { 0 };
    };

    // One control of a horizontally scrolled strip: offset from the strip's start and width.
    struct StripEntry {
        int offset { 0 };
        int extent { 0 };
        VC_Control* control { nullptr };
    };

    // The host may be null (the market screens have none).
    explicit AnalyseInductionUI(std::unique_ptr<InductionHost> host);
    ~AnalyseInductionUI() override;

    std::string GetClassName() const override { return "AnalyseInductionUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analyseinductionui.xml"; }
    // The data hub's stages, the page frame's messages (only while shown) and the information line
    // of a hovered bar.
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // The symbol every request names: the host's current stock.
    virtual std::string Symbol() const;
    // The bars from the data hub's lists, the turning points, resistance and support, indicators,
    // window, ranges and the newest bar's information line.
    virtual void RebuildBars();
    virtual int GetDefaultBarCount() const { return 60; }
    // Merges the latest trade into the newest bar (or opens today's bar); true when it ran.
    virtual bool UpdateLiveBar();
    // The information line and the nine function captions of the bar, with the bar before it.
    virtual void BuildInfoHtml(const InductionBar& bar, const InductionBar* previous);
    // The information line, and a function's caption, laid out only when its text is another than
    // the one laid out last: a pointer moving over one bar, or a quote that moves no figure of it,
    // lays nothing out again.
    void ShowInfoLine(const std::string& line);
    void ShowFunctionCaption(std::size_t function, const std::string& caption);
    // Takes the function list's selected row as the upper sub-panel's function.
    virtual void SelectFunction();
    // The sub-panel drawers, each over the panel's area `top` pixels below its top.
    virtual void DrawVolumePanel(VC_Control* panel, int top, float height);
    virtual void DrawMacdPanel(VC_Control* panel, int top, float height);
    virtual void DrawKdPanel(VC_Control* panel, int top, float height);
    virtual void DrawRsiPanel(VC_Control* panel, int top, float height);
    virtual void DrawDmiPanel(VC_Control* panel, int top, float height);
    virtual void DrawMainforcePanel(VC_Control* panel, int top, float height);
    virtual void DrawForeignPanel(VC_Control* panel, int top, float height);
    virtual void DrawInvestmentPanel(VC_Control* panel, int top, float height);
    virtual void DrawDealerPanel(VC_Control* panel, int top, float height);
    virtual void DrawBiasPanel(VC_Control* panel, int top, float height);
    virtual void DrawAtrPanel(VC_Control* panel, int top, float height);
    virtual void DrawTrendPanel(VC_Control* panel, int top, float height);
    virtual void DrawIndicatorValuePanel(VC_Control* panel, int top, float height);

    // Where the charts draw; the program's painter unless a test puts another in.
    void SetChartPainter(ChartPainter& painter) { m_painter = &painter; }

    // State, for the page frame's tests and the screens built on this one.
    const std::vector<InductionBar>& GetBars() const { return bars; }
    const std::vector<TurnPoint>& GetTurnPoints() const { return turnPoints; }
    float GetResistancePrice() const { return resistancePrice; }
    float GetSupportPrice() const { return supportPrice; }
    const InductionRanges& GetRanges() const { return ranges; }
    const Stages& GetStages() const { return stages; }
    const SessionPoll& GetHistoryPoll() const { return historyPoll; }
    const std::vector<TriggerRecord>& GetTriggerRows() const { return triggerRows; }
    const std::vector<SignalType>& GetSignalTypes() const { return signalTypes; }
    int GetFirstVisibleBar() const;
    int GetVisibleBars() const { return visibleBars; }
    float GetBarWidth() const { return barWidth; }
    bool IsViewPinned() const { return viewPinned; }
    bool IsCrosshairOn() const { return crosshairOn; }
    int GetHoverIndex() const { return hoverIndex; }
    int GetLowerFunction() const { return lowerFunction; }
    int GetUpperFunction() const { return upperFunction; }
    int GetFilterTab() const { return filterTab; }
    // The switches as the profile keeps them: "1" on, "0" off, in switch order.
    std::string SwitchText() const;
    bool IsSwitchOn(int index) const;

    // Input of the chart panels, in control coordinates (the handlers the layout's panels call).
    void OnChartPointerMove(VC_Control* control, int x, int y);
    void OnChartDoubleClick(VC_Control* control, int button, int x, int y);
    // The hover pick at pointerX; the crosshair captions of hoverIndex; the newest bar's line.
    void PickBarUnderPointer();
    void SetHoverBar();
    void ShowLatestInfo();
    // Recomputes the ranges over the visible window.
    virtual void ComputeChartRanges();

protected:
    // For layouts that number seven switches from 0 (the Brix and Tav pages): switches 0 to 5 become
    // this screen's switches from the turning line on, switch 6 takes the turning marks' place (the
    // page's own marks or line), and no box stands at 0.
    void ShiftSevenLayoutSwitches();
    // The strategy picker (its button, the open button, the group list) shown for a filter tab that
    // picks strategies or hidden for the tab of all rows, the item list placed under it.
    void ShowStrategyPicker(bool shown);
    // The layout's control of that name bound to this screen, hidden when asked (null without one).
    VC_Control* BindHidden(const std::string& name, bool hidden);
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    // How the function captions read: the stock screens' form here.
    virtual induction::CaptionStyle CaptionStyle() const { return induction::CaptionStyle::Stock; }

    // Handlers of the layout's controls.
    virtual void OnFullButton();
    void SelectFuncButton(VC_Control* button);
    void OnFuncPanelDown(int x, int y);
    void OnFuncPanelMove(int x, int y);
    void OnFuncPanelUp(int x, int y);
    void DrawFuncPanel(VC_Control* panel);
    void OnFuncSelectButton();
    void OnLeftButton(VC_Control* button);
    void OnRightButton(VC_Control* button);
    void OnChartScroll();
    void DrawSubPanels(VC_Control* panel);
    void UpdateCheckArrows();
    void UpdateFuncArrows();
    void DrawMainChart(VC_Control* control);
    void OnSwitchClicked(VC_Control* checkBox);
    void OnSwitchStripPointerDown(int x, int y);
    void OnSwitchStripPointerMove(int x, int y);
    void OnSwitchStripPointerUp(int x, int y);
    void DrawSwitchStrip(VC_Control* control);

    // The trigger list.
    virtual void FillTriggerRows();
    // The rows of the stock's signal history named by the titles, each made by `make`; sorted, laid
    // out and filtered by the current tab.
    using TriggerRowMaker = bool (*)(const GameCenter::StrategyHistory&, const std::vector<StrategyTitle>&, TriggerRecord&);
    void FillTriggerRowsFrom(const std::vector<StrategyTitle>& titles, TriggerRowMaker make);
    void LayoutTriggerRows();
    void SelectFilterTab(VC_Control* button);
    void SelectSignalType(VC_Control* list);
    // The types filter tab 1 or 2 lists; the rows a type shows; whether a tab's list starts again
    // from its first type each time it is filled.
    virtual std::vector<SignalType> SignalTypesOf(int tab) const;
    virtual void ShowRowsOfType(const SignalType& type);
    virtual bool RestartsTypeList() const { return false; }
    // Whether every drawn row stamps its time label, even with no time to show.
    virtual bool TimeLabelOnEveryRow() const { return false; }
    // Whether the trigger list's wheel step (its scroll bar's page) is a tenth of the list's
    // height, set at each relayout and layout of the rows; otherwise the layout's page stays.
    virtual bool TriggerPageIsTenthOfList() const { return false; }
    void FitTriggerPage();
    // The switches' text to keep in the profile, given the stored one.
    virtual std::string SwitchTextToStore(const std::string& stored) const;
    // The switches from `first` on after the stored text's first characters (padded with "0"),
    // which belong to other screens.
    std::string SwitchTextKeeping(const std::string& stored, std::size_t first) const;
    // The caption of a function over the sub-panel, for the bar and the one before it.
    virtual std::string FunctionCaption(int function, const InductionBar& bar, const InductionBar* previous) const;
    void OnStrategyButton();
    void DrawTriggerRows(VC_Control* panel);

    // The stages: one pass of the update, the stock change (message 20) and the shared resets.
    void RunStages(float seconds);
    // The turning-point stage of the strategy service's list: the bars are rebuilt when it holds the
    // symbol's marks, else they are asked for.
    void RunOstrelHighLowStage(GameCenter& hub);
    // A request of the strategy service the hub refused for want of its token (an edition that signs
    // in to another service at start): the token is asked for once, and the stage runs again once the
    // hub holds it.
    void AskForStrategyToken(GameCenter& hub, bool& stageWaits);
    // The day candles' reply: the next stage on success; a 401 asks for a new market-data token;
    // another error asks for the candles again at the refusals' pace, the first of a run told in its
    // box (the busy indicator hidden first when `hideBusy`).
    void AnswerDayKLineReply(int error, float& nextStage, bool hideBusy);
    // A later stage's reply: `next` on success; a 401 drops the market-data token; another error
    // arms `askingStage` (the stage that asked) again at the refusals' pace, the first told.
    void AnswerStageReply(int error, const std::function<void()>& next, float& askingStage);
    void AskAgainAfterRefusal(int error, RetryPause& pace, float& askingStage);
    // A live trade of the day: opens a bar at `open` when the newest bar is of another day (which
    // drops the pending information line); true when it did. The trade then goes into bars.back().
    bool OpenLiveBar(int year, int month, int day, float open);
    // After the newest bar took a trade: its indicators again and the crosshair over it.
    void FinishLiveBar();
    virtual void ResetStages();
    virtual void OnStockChanged();
    // The page frame's messages every stock tab answers: the daily reset and a stock change start
    // the stages over, a refreshed quote moves the newest bar. False for any other message.
    bool AnswerPageFrameMessage(int id);
    // Every tab's show and hide, first in its OnShow: hidden through a daily reset (whose message
    // a hidden tab does not hear), the tab asks for every list afresh at its show.
    void NoteShown(bool shown);
    // Every list the hub holds for the tab taken as the day before's: each asked again before use.
    virtual void MarkListsStale();
    // The HighLow list of the data hub names the shown symbol (emptied first when it held another's).
    void KeepHighLowForSymbol();
    void ClearTexts();
    void ClearBars();
    // The no-data captions: no bars of the stock, or no stock at all.
    void ApplyNoDataTexts();
    // The entries of the two scrolled strips and their ranges.
    void RebuildStripSlots();
    // The relayout's split of the height between the chart, the rows under it and the lower panel.
    virtual void SplitChartArea();
    // The split that leaves room under the chart for the crosshair's date box and the switch row
    // (as high as the full-chart button) before the lower panel.
    void SplitChartAreaOverDateBox();
    // The relayout from the layout for a host of width: by the width alone in the design's own
    // host, else by the narrow host's fit (InductionColumns.h).
    void RelayoutForWidth(int width, int height, int designWidth, int designHeight);
    // After a narrow host's relayout: the chart column's stretching areas give up `shift` pixels,
    // the controls right of its middle and the signal list move left by them; the switches keep
    // their places in their strip.
    void FitNarrowColumns(int shift);
    // After it, the captions the narrower boxes no longer hold: the full-chart button, the
    // function buttons and the date header grow to their texts; a signal row's static caption ("signal price", "change") that
    // does not fit gives its room to the value beside it.
    void FitNarrowCaptions();
    // Whether a strip's entry at `position` is drawn and takes pointer picks: wholly inside the
    // strip and clear of the strip's arrow buttons while they show.
    bool StripEntryShown(const StripEntry& entry, int position, const VC_Control* strip, std::size_t arrows) const;
    // The switch strip's length from its start (its scroll range is what passes the strip's width),
    // and the step from one function button of the strip to the next.
    virtual int CheckStripLength() const;
    virtual int FuncSlotAdvance(int buttonWidth) const;
    static void CentreVertically(VC_Control* control, const VC_Control* in);
    static int Bottom(const VC_Control* control);
    static void SetBottom(VC_Control* control, int bottom);
    // The drawer of a function index of the sub-panels.
    virtual void DrawFunction(int function, VC_Control* panel, int top, float height);
    induction::InfoAverages InfoAverageSwitches() const;
    static bool IsShownPanel(const VC_Control* control);
    // The series' window after a rebuild, a live bar or a zoom: width of a slot, scroll range.
    void PlaceWindow();
    // The window over the series as it stands, keeping its slots: the scroll range, and the newest
    // bars in view unless the view is pinned.
    void FitWindowToSeries();
    // Bars in view after a rebuild, before the series' length lowers it.
    virtual int OpeningBars() const { return kOpeningBars; }
    // The indicator passes of the screen's bars.
    virtual IndicatorVariant BarVariant() const;
    // Every bar's indicators after a rebuild, and the newest bar's after a live trade moved it.
    virtual void ComputeIndicators();
    virtual void RecomputeLastBar();
    // The function buttons the layout numbers ("FuncButton0" on), each with its caption document.
    virtual int FunctionCount() const { return kFunctionCount; }
    // The data hub's HighLow lists the screens read: the strategy service's turning points of one
    // symbol, and the market-data centre's matches for a list of symbols.
    enum class HighLowSource { Ostrel, Match };
    // The turning points of the list, read one record at a time; the strategy service's only while
    // its key names the symbol.
    static std::vector<HighLowMark> ReadHighLowMarks(HighLowSource source, const std::string& symbol);
    // The stock's day bars from the data hub's candles and institutional rows (with the screen values
    // of the stock tab: the third cost weight and the indicator rows), appended to bars.
    void ReadStockDayBars(bool screenValues);
    // The end of every rebuild: resistance and support around the price, the turning points, the
    // indicators, the window, the ranges and the newest bar's information line.
    void FinishRebuild(const std::vector<HighLowMark>& marks, double price);
    // The information line of the bar the crosshair picked, built once per frame at most.
    void ConsumePendingInfo();
    // The overlay switches as the profile keeps them ("JujiaSwitchs"), from `first` on.
    void ApplySwitchesFromProfile(std::size_t first);
    // The function strip's scroller, made on first use.
    UI_ScrollCtrl& GetFuncScroller();
    // The window of bars in view over the chart's width.
    ChartWindow VisibleWindow() const;
    // A drawing area of the lower panel for the sub-panel drawers.
    induction::SubPanelArea PanelArea(VC_Control* panel, int top, float height) const;
    ChartPainter& Painter() const;
    // The data hub of the screen's window.
    static GameCenter* Hub();

    std::unique_ptr<InductionHost> host;

    // The layout's controls; each is null when the layout lacks it.
    VC_Control* bgPanel { nullptr };
    VC_Control* chartPanel { nullptr };
    VC_Control* volumePanel { nullptr };
    VC_Control* trianglePanel { nullptr };
    VC_Control* seperatePanel { nullptr };
    VC_Control* seperatePanel1 { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Control* supportPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Label* supportLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_Button* fullButton { nullptr };
    VC_Control* fullBasePanel { nullptr };
    VC_Control* fullChartPanel { nullptr };
    VC_Control* filterPanel { nullptr };
    VC_Scrollbar* chartScrollBar { nullptr };
    VC_HTMLViewer* infoViewer { nullptr };
    VC_HTMLViewer* captionViewer { nullptr };
    std::array<VC_CheckBox*, kSwitchCount> checkBoxes {};
    VC_Control* checkPanel { nullptr };
    VC_Scrollbar* checkScrollBar { nullptr };
    // FunctionCount() of them, bound by number.
    std::vector<VC_Button*> funcButtons;
    VC_Control* funcPanel { nullptr };
    VC_Scrollbar* funcScrollBar { nullptr };
    std::array<VC_Control*, 2> leftButtons {};
    std::array<VC_Control*, 2> rightButtons {};
    VC_Button* funcSelectButton { nullptr };
    VC_Button* funcOpenButton { nullptr };
    VC_Listbox* funcListBox { nullptr };
    VC_Control* itemListPanel { nullptr };
    VC_Control* boardPanel { nullptr };
    VC_Control* triggerPanel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Label* triggerLabel { nullptr };
    VC_Label* nameLabel { nullptr };
    VC_Label* scoutLabel { nullptr };
    VC_Label* timeLabel { nullptr };
    VC_Label* messageLabel { nullptr };
    VC_Label* priceLabel { nullptr };
    VC_Label* stateLabel { nullptr };
    VC_Label* decLabel { nullptr };
    VC_Control* noneLabel { nullptr };
    VC_Scrollbar* itemScrollBar { nullptr };
    std::array<VC_Button*, kFilterTabCount> filterButtons {};
    VC_Button* highLowButton { nullptr };
    VC_Button* strategyButton { nullptr };
    VC_Button* openButton { nullptr };
    VC_Listbox* groupListBox { nullptr };

    std::vector<std::unique_ptr<HtmlDocument>> funcCaptions;
    // The texts laid out last in the information line and in each function caption.
    std::string shownInfoLine;
    std::vector<std::string> shownCaptions;
    std::unique_ptr<UI_ScrollCtrl> listScroller;
    std::vector<StripEntry> funcSlots;
    std::vector<StripEntry> checkSlots;

    std::vector<InductionBar> bars;
    std::vector<TurnPoint> turnPoints;
    float resistancePrice { 0 };
    float supportPrice { 0 };
    float barWidth { 0 };
    int visibleBars { 0 };
    // The slots the window asks for: visibleBars is these, or the whole series when it is shorter,
    // and barWidth gives each bar the width of one of these slots.
    int windowSlots { 0 };
    bool viewPinned { false };
    int pointerX { 0 };
    int pointerY { 0 };
    int crosshairX { 0 };
    int crosshairY { 0 };
    bool crosshairOn { false };
    int hoverIndex { 0 };
    // The bar whose information line the next update builds, as an index into bars; -1 for none.
    // Any change of bars drops it.
    int pendingInfoBar { -1 };
    // A live trade opened a bar since the window was last fitted to the series.
    bool liveBarOpened { false };
    InductionRanges ranges;
    Stages stages;
    // The strategy history of this screen's own stages, every minute of the session.
    SessionPoll historyPoll { 60.0f, 13, 35 };
    // The turning-point and history stages wait for the strategy service's token.
    bool highLowAwaitsToken { false };
    bool historyAwaitsToken { false };
    // Set by the daily reset: the hub's lists may hold the day before's candles, institutional rows
    // and turning points, and the LM tab's weekly holdings (a list filled during a session lacks that
    // session's close and the rows that come after it), so the chain asks for each instead of taking
    // it as held, until its good reply.
    struct StaleLists {
        bool dayKLine { false };
        bool corporate { false };
        bool highLow { false };
        bool holdings { false };
    };
    StaleLists staleLists;
    // What the tab held as it hid, of the session then running.
    SessionMark heldAtHide;
    // A stage of the chain refused for its market-data token: the token's reply starts it over.
    bool chainAwaitsToken { false };
    // The turning points refused for the strategy service's token: its renewal asks them again.
    bool highLowAwaitsNewToken { false };
    // The pace of the chain's refused stages (one asks at a time) and of the refused history.
    RetryPause chainRetry;
    RetryPause historyRetry;
    int lowerFunction { 1 };
    int upperFunction { 0 };
    int filterTab { 0 };
    std::vector<TriggerRecord> triggerRows;
    std::vector<SignalType> signalTypes;
    // The host is narrower than the design at the window's scale (InductionColumns.h).
    bool narrowHost { false };
    // The rows' static captions stamped beside the price and the change (a narrow host drops them).
    bool messageCaptionShown { true };
    bool stateCaptionShown { true };

    // The main chart's marks: the room between a bar and its extreme price label (the turning-point
    // mark's size here), the turning-point line's distance from a turning price (to the mark's
    // middle, towards the side of the mark), and the marks under the bars the averages drop next.
    virtual int ExtremeLabelGap(int markSize) const;
    virtual float TurnPointOffset() const;
    virtual void DrawAverageDropMarks(VC_Control* control, const ChartWindow& window);
    // The template "TrianglePanel" tinted in an average's colour under the bar each shown 5-, 10- and
    // 20-bar average drops next, at the chart's bottom.
    void StampAverageDropMarks(VC_Control* control, const ChartWindow& window);
    // Marks of the screen's own over the candles, after the averages; `priceY` maps a price to its y.
    virtual void DrawBarMarks(VC_Control* control, const ChartWindow& window, const std::function<float(float)>& priceY);

private:
    void BindControls();
    void DrawCrosshair(VC_Control* control, float chartTop, float chartHeight);

    ChartPainter* m_painter { nullptr };
};
