#pragma once
// The signal tab of the Brix edition in the stock page frame: the stock induction tab's day K-line
// chart (candles, the 5-, 10- and 20-day averages with the marks under the bars they drop next,
// the high and low turning points of the market-data centre's matches with their line, the nearest
// resistance and support, the extreme labels, the crosshair and the information line) with the
// edition's long and short signal marks under and over the bars, seven overlay switches (the first
// six kept in characters 3 to 8 of the profile's "JujiaSwitchs"), fifteen sub-chart functions and,
// on the right, either the stock's strategy signals (three tabs: all signals, a long or a short
// strategy picked from the string table's catalogues) or three small multi-period charts.
//
// Data: six request steps from the update, each armed by the reply before it and skipped, handing
// its frame on, when the data hub already holds the stock's list: the day candles, the
// institutional rows, the financial indicators, the two comparison series of the sibling service
// and the high/low matches, which rebuild the bars. In list mode the page subscribes the stock's
// eight topics of the sibling service's stream and asks once for its energy-surge log; the rows
// also take the main frame's signal feeds and warnings. In chart mode it asks for the series of its
// three small charts (a minute series again every 15 seconds while the market is open). A show, a
// stock change and the daily reset start everything over; a renewed market-data token restarts
// the chain at the step that failed.
//
// Under the chart two sub-charts show the functions chosen in the list (upper) and the strip (lower),
// fifteen of them (BrixCaptions.h names them); the small charts draw their candles and the
// indicator picked for each (SmallChartCells.h), each over its own window and ranges.
#include "screens/brix/BrixRanges.h"
#include "screens/brix/BrixTail.h"
#include "screens/brix/StrategyRow.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/MainFrameHost.h"

#include <array>
#include <string>
#include <vector>

class AnalyseBrixInductionUI : public AnalyseInductionUI {
public:
    static constexpr int kBrixFunctionCount = 15;
    static constexpr int kTopicCount = 8;
    static constexpr int kSmallCharts = 3;
    static constexpr int kSeriesKinds = 8;
    // The layout's switches 0 to 5 are the stock screen's switches from this one on; switch 6, the
    // signal marks, takes the place of the stock screen's turning-point marks.
    static constexpr int kFirstBrixSwitch = SwitchTurnLine;
    static constexpr int kSignalSwitch = SwitchTurnMarks;

    // The chain's countdowns, in chain order.
    struct Chain {
        float dayKLine { 0 };
        float corporate { 0 };
        float indicator { 0 };
        float compare129 { 0 };
        float compare130 { 0 };
        float highLow { 0 };
    };

    // One of the stock's topics of the sibling service's stream.
    struct TopicSlot {
        std::string destination;
        std::string id; // empty while not subscribed
        std::string message;
    };

    explicit AnalyseBrixInductionUI(std::unique_ptr<InductionHost> host);

    std::string GetClassName() const override { return "AnalyseBrixInductionUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysebrixinductionui.xml"; }
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;
    void OnWheel(VC_Control* region, int x, int y, float steps) override;
    void RebuildBars() override;
    bool UpdateLiveBar() override;
    void BuildInfoHtml(const InductionBar& bar, const InductionBar* previous) override;
    void ComputeChartRanges() override;
    // Bars in view after a rebuild: 60, the compact page 30.
    virtual int GetVisibleBarCount() const { return 60; }

    // The strategy list's rows from the topics, the feeds and the log, and the merged rows shown.
    // A topic's rows: from its latest message, else from the main frame's feed entry of the stock.
    std::vector<StrategyRow> FeedRows(std::size_t slot, MainFrameHost::SignalFeed feed, int nameText, const char* kind,
        int32_t category, const std::string& suffix) const;
    // A strategy's long topic's rows followed by its short topic's (the short one in the next slot).
    std::vector<StrategyRow> LongAndShortRows(std::size_t longSlot, MainFrameHost::SignalFeed longFeed,
        MainFrameHost::SignalFeed shortFeed, int longText, int shortText, int32_t category) const;
    void BuildTurnoverKamaRows();
    void BuildInfantryRows();
    void BuildPoolRows();
    void BuildVeRows();
    void BuildEnergySurgeRows();
    void RefreshDisplayRows();
    // The small charts' series from the data hub's lists, and their windows.
    void BuildMinuteSeries(int period);
    void BuildWeekSeries();
    void BuildMonthSeries();
    void RefreshPanelSeries();

    // State, for tests and the drawers.
    const Chain& GetChain() const { return chain; }
    const std::vector<BrixTail>& GetTails() const { return tails; }
    const std::array<TopicSlot, kTopicCount>& GetTopics() const { return topics; }
    bool AreTopicsReady() const { return topicsReady; }
    const std::vector<StrategyRow>& GetDisplayRows() const { return displayRows; }
    int GetStrategyCode() const { return strategyCode; }
    int GetFilterView() const { return filterView; }
    int GetLogTab() const { return logTab; }
    const std::vector<KBarRecord>& GetPanelSeries(int kind) const { return panelSeries[static_cast<std::size_t>(kind)]; }
    int GetPanelVisibleCount(int chart) const { return panelVisibleCount[static_cast<std::size_t>(chart)]; }
    const BrixTailRanges& GetTailRanges() const { return tailRanges; }
    const std::string& GetFunctionTitle(int selector) const;

    // Input of the right-hand column (the layout's handlers).
    void OnFilterButtonClick(VC_Control* button);
    void OnLogButtonUp(VC_Control* button);
    void OnStrategyListPick();
    void OnSelectMainButtonClick(VC_Control* button);
    void OnSelectSubButtonClick(VC_Control* button);
    void OnSmallChartListPick(VC_Control* list);
    void OnCompareCheckBoxClick(VC_Control* box);

protected:
    void OnCreate(UICreateContext& context) override;
    int OpeningBars() const override { return GetVisibleBarCount(); }
    IndicatorVariant BarVariant() const override { return IndicatorVariant::BrixInduction(); }
    void ComputeIndicators() override;
    void RecomputeLastBar() override;
    int FunctionCount() const override { return kBrixFunctionCount; }
    void SplitChartArea() override { SplitChartAreaOverDateBox(); }
    void ResetStages() override;
    void OnStockChanged() override;
    bool TimeLabelOnEveryRow() const override { return true; }
    std::string SwitchTextToStore(const std::string& stored) const override;
    int ExtremeLabelGap(int) const override { return 0; }
    float TurnPointOffset() const override { return 0.75f * barWidth * 0.5f; }
    void DrawAverageDropMarks(VC_Control* control, const ChartWindow& window) override;
    void DrawBarMarks(VC_Control* control, const ChartWindow& window, const std::function<float(float)>& priceY) override;
    // The lower area's two sub-charts (the functions chosen in the list and the strip), and the
    // small charts' two cells (the no-data label while a chart's series is empty).
    virtual void DrawIndicatorPanels(VC_Control* panel);
    virtual void DrawSmallChart(VC_Control* panel, int chart);
    virtual void DrawSmallIndicatorCell(VC_Control* panel, int chart);
    // The drawer of a sub-chart function 0 to 14; 1, 2, 4 and 5 draw over whole pixels.
    void DrawFunction(int function, VC_Control* panel, int top, float height) override;

    // The parts of the update: the chain, the topics of list mode, the small charts of chart mode.
    void RunChain(float seconds);
    void RunTopics();
    void RunSmallCharts(float seconds);
    // The day bars' Brix values from the data hub's lists for the bars from `first` on.
    void FillTails(std::size_t first);
    // The long and short marks of the bars from the shown rows.
    void MarkSignals();
    void ApplyListView();
    void PlaceSmallCharts();
    void ZoomSmallChart(int chart, int steps);
    void ComputeSmallChartRange(int chart);
    // A strategy catalogue of the string table: its names and codes.
    void LoadStrategyChoices(int countText);
    // A small chart's drawing area over its cell, with the chart's window of its series.
    induction::SubPanelArea CellArea(VC_Control* panel, int chart);
    // The name of a list's strategy (the first piece of its text).
    static std::string StrategyName(int textId);

    Chain chain;
    // The step a refused token stopped, started again when a new token arrives; null for none.
    float* failedStep { nullptr };
    // Set by the daily reset (also while hidden): the hub's lists may be the day before's, so each
    // step asks for its list instead of taking it as held, until its good reply.
    struct StaleChain {
        bool dayKLine { false };
        bool corporate { false };
        bool indicator { false };
        bool compare129 { false };
        bool compare130 { false };
        bool highLow { false };
        bool week { false };
        bool month { false };
    };
    StaleChain staleChain;
    void MarkChainStale() { staleChain = { true, true, true, true, true, true, true, true }; }
    void MarkListsStale() override { MarkChainStale(); }
    // The chain's step, from the hub's list it asks for, answered: a good reply goes on, a refusal
    // asks again at the pace (the first one told), a 401 waits for the new token.
    void AnswerStep(int error, float& askingStep, bool& stale);
    std::vector<BrixTail> tails;
    BrixTailRanges tailRanges;
    std::array<TopicSlot, kTopicCount> topics;
    bool topicsReady { false };
    bool energySurgePending { false };
    // A refused energy-surge log is asked again at the pace of refusals (the first one told).
    float energySurgeAgain { 0 };
    RetryPause energySurgePace;
    std::vector<StrategyRow> turnoverRows;
    std::vector<StrategyRow> infantryRows;
    std::vector<StrategyRow> poolRows;
    std::vector<StrategyRow> energySurgeRows;
    std::vector<StrategyRow> ve1Rows;
    std::vector<StrategyRow> ve2Rows;
    std::vector<StrategyRow> displayRows;
    struct StrategyChoice {
        std::string code;
        std::string name;
    };
    std::vector<StrategyChoice> strategyChoices;
    int filterView { 0 };
    int logTab { 0 };
    int strategyCode { 0 };
    std::array<std::string, kBrixFunctionCount> functionTitles;

    std::array<int, kSmallCharts> panelSeriesType { 1, 2, 4 };
    std::array<int, kSmallCharts> panelIndicatorMode { 0, 2, 4 };
    // Each small chart's poll: a minute chart's every 15 s of the session, another's once.
    std::array<SessionPoll, kSmallCharts> panelPolls { SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 },
        SessionPoll { 15.0f, 13, 31 } };
    // A small chart's refused series goes again at the pace of refusals, one refused for its token
    // once the new token is there.
    std::array<RetryPause, kSmallCharts> panelRetry {};
    std::array<bool, kSmallCharts> panelAwaitsToken {};
    // The reply for a series kind (0 to 7) answered for every small chart that shows it.
    void AnswerPanelSeries(int kind, int error);
    std::array<std::vector<KBarRecord>, kSeriesKinds> panelSeries;
    std::array<int, kSmallCharts> panelVisibleCount {};
    std::array<float, kSmallCharts> panelBarWidth {};
    std::array<ValueRange<float>, kSmallCharts> panelPriceRange {};
    std::array<ValueRange<float>, kSmallCharts> panelIndicatorRange {};
    int editedPanel { 0 };
    int editedModePanel { 0 };

    std::array<VC_Button*, 3> logButtons {};
    VC_Button* triggerButton { nullptr };
    std::array<VC_CheckBox*, 3> compareBoxes {};
    VC_Control* multiChartPanel { nullptr };
    VC_Control* seperatePanel2 { nullptr };
    std::array<VC_Button*, kSmallCharts> selectMainButtons {};
    std::array<VC_Button*, kSmallCharts> selectSubButtons {};
    std::array<VC_Listbox*, 2> listBoxes {};
    std::array<VC_Control*, kSmallCharts> mainPanels {};
    std::array<VC_Control*, kSmallCharts> subPanels {};
    std::array<VC_Scrollbar*, kSmallCharts> multiScrollBars {};
    VC_Label* mNumLabel { nullptr };
    VC_Label* mDateLabel { nullptr };
};
