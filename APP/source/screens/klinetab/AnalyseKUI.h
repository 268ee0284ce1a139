#pragma once
// The K-line analysis tab of the stock page frame: the candle chart of the frame's open stock in one
// of nine periods (1, 3, 5, 15, 30 and 60-minute bars, day, week, month) with overlay lines switched
// by a strip of check boxes, one of sixteen indicator sub-panels (or the guide overview of every bar)
// chosen from a strip of function buttons, calendar marks, the price-volume profile, the highest and
// lowest price marks, a crosshair and two HTML info lines. AnalyseFullKUI is the same tab in its
// full-size layout; the quote-panel tabs derive from this class.
//
// The tab loads its own data: a chain of data-hub requests, one stage a countdown of the per-frame
// update, each armed by the previous stage's reply (a stage whose list the hub already holds for the
// shown stock skips to the next stage in the same frame). The last stage asks for a rebuild; the
// next update builds the bars from the hub's lists (each record read under its list's lock),
// computes their indicators (IndicatorVariant::KLineTab) and fits the view. The newest bar follows
// the stock's live quote.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/klinetab/AnalyseKBarRecord.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/AxisLabel.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"
#include "Plinth/display/ColorF.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ChartPainter;
class GameCenter;
class UI_ScrollCtrl;
class VC_Button;
class VC_CheckBox;
class VC_HTMLViewer;
class VC_Label;
class VC_Scrollbar;
class StockPageHost;

// A control of one of the tab's two strips at its place in the strip.
struct KStripEntry {
    int offset { 0 };
    int width { 0 };
    VC_Control* control { nullptr };
};

// One price level of the window's price-volume profile.
struct KProfileRow {
    float price { 0 };
    int volume { 0 };
    int height { 0 }; // in hundredths of a price unit
    bool highlighted { false };
};

template <typename T>
struct KRange {
    T top {};
    T bottom {};
};

class AnalyseKUI : public CustomUI {
public:
    static constexpr int kPeriodCount = 9;
    static constexpr int kFunctionCount = 17;
    static constexpr int kGuideFunction = 16;
    enum Period : int { Min1 = 0, Min3, Min5, Min15, Min30, Min60, Day, Week, Month };
    // The overlay check boxes, in the order a period selection hides them.
    enum Check : int {
        ShortCheck = 0, LongCheck, EmaCheck, SarCheck, Boll1Check, Boll2Check, KeltnerCheck, MainforceCheck,
        ForeignCheck, CreditCheck, FinancingCheck, ShortEmaCheck, LongEmaCheck, CloseCheck, CalendarCheck,
        VolumeCheck, kCheckCount
    };
    // The request chain's countdowns, in the order the update advances them.
    enum Stage : int {
        DayKStage = 0, MarketDayKStage, DayCandleStage, CorporateStage, IndicatorStage, DayPriceVolumeStage,
        Calendar10036Stage, Calendar10033Stage, Calendar10034Stage, WeekKStage, MarketWeekKStage, WeekCandleStage,
        MonthKStage, MarketMonthKStage, MonthCandleStage, Minute0Stage, kStageCount = Minute0Stage + 6
    };
    // The market index whose K-lines the tab shows beside the stock's.
    static constexpr const char* kIndexSymbol = "Y9999";

    explicit AnalyseKUI(StockPageHost& frame);
    ~AnalyseKUI() override;

    std::string GetClassName() const override { return "AnalyseKUI"; }
    UI* CreateInstance() const override { return new AnalyseKUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysekui.xml"; }
    void RefreshTitle() override { }

    // Live bar and the page frame's real-time items; the quote-panel tabs extend both.
    virtual void UpdateLiveBar();
    virtual void OnRealtimeItems();

    // Selection (a button of the period or function strip; other controls change nothing).
    void SelectPeriod(VC_Control* button);
    void SelectFunction(VC_Control* button);
    void OnOverlayToggled(VC_Control* box);
    void ApplyFullMode(VC_Control* button);
    void OpenTechWindow(VC_Control* button);
    void OnRestoreButtonClick(VC_Control* button);
    void OnStripLeftButtonClick(VC_Control* button);
    void OnStripRightButtonClick(VC_Control* button);

    // Bars.
    bool BuildDayBars();
    bool BuildWeekBars();
    bool BuildMonthBars();
    bool BuildMinuteBars();
    void UpdateLiveMinuteBar(int minutes, const std::string& today, int hour, int minute, int second, float price,
        int volume);
    void FillMinuteMoneyFlow();
    void RefreshLastBarInfo();
    void RebuildBars();
    // The window fitted to the bars as they are: its bars and their width, the scroll bars (at the
    // newest bars unless the user moved away: moved) and the ranges measured on it.
    void FitWindowToBars(bool moved);
    void AskAgainForEmptiedList();
    void ComputeAllBarIndicators();
    void ComputeLastBarIndicators();

    // View.
    void RescaleVisibleRange();
    bool IsCheckBoxShown(const VC_Control* control) const;
    bool IsSwitchOn(Check check) const;
    // The function strip's own scroll controller, and the check strip's. The check strip keeps a
    // controller of its own rather than the screen's list controller, which the screen's pointer
    // handling drives for its registered lists.
    UI_ScrollCtrl& GetScrollCtrl();
    UI_ScrollCtrl& GetCheckScrollCtrl();
    void UpdateFunctionArrows();
    void UpdateCheckArrows();
    void UpdateCursorLabels();
    void PickCursorBar();
    void ShowPriceVolumeTip(int x, int y);
    void OnChartPointerMove(VC_Control* control, int x, int y);
    void OnChartDoubleClick(VC_Control* control, int button, int x, int y);
    void OnChartScrollChanged(VC_Control* scrollBar);
    void OnGuideScrollChanged(VC_Control* scrollBar);
    void OnWheel(VC_Control* region, int x, int y, float delta) override;
    void OnStripDown(bool functionStrip, int x, int y);
    void OnStripMove(bool functionStrip, int x, int y);
    void OnStripUp(bool functionStrip, int x, int y);

    // Info lines.
    void BuildInfoHtml(const AnalyseKBarRecord& bar, const AnalyseKBarRecord* previous);
    std::string PriceLine(const AnalyseKBarRecord& bar, const AnalyseKBarRecord* previous) const;
    std::string SubPanelLine(const AnalyseKBarRecord& bar, const AnalyseKBarRecord* previous) const;

    // Drawing (public for the drawing tests, which hand the painter in).
    void PaintChartPanel(VC_Control* panel);
    void PaintGuideScrollBar(VC_Control* panel);
    void DrawSubPanel(VC_Control* panel);
    void DrawFullVolumePanel(VC_Control* panel);
    void DrawFunctionStrip(VC_Control* panel);
    void DrawCheckStrip(VC_Control* panel);
    void DrawSubPanelOf(int function, VC_Control& panel);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    // Controls and state read by the tests and the derived tabs.
    VC_Control* Control(const std::string& name) const;
    VC_Button* PeriodButton(int period) const { return periodButtons[static_cast<std::size_t>(period)]; }
    VC_Button* FunctionButton(int function) const { return functionButtons[static_cast<std::size_t>(function)]; }
    VC_CheckBox* CheckBox(Check check) const { return checkBoxes[static_cast<std::size_t>(check)]; }
    int FirstVisibleBar() const;
    float& Countdown(int stage) { return countdowns[static_cast<std::size_t>(stage)]; }
    // The minute period's history, asked on its choice and every 15 s of the session.
    SessionPoll& MinutePoll(int minutePeriod) { return minutePolls[static_cast<std::size_t>(minutePeriod)]; }
    GameCenter* Hub() const;

    StockPageHost* pageFrame;
    int period { Day };
    int selectedFunction { 0 };
    AnalyseKBars bars;
    int visibleCount { 60 };
    // The slots the window asks for: visibleCount is these, or the whole series when it is
    // shorter, and slotWidth gives each bar the width of one of these slots.
    int windowSlots { 60 };
    float slotWidth { 10.0f };
    bool viewMoved { false };
    bool crosshairShown { false };
    int cursorSlot { -1 };
    int pointerX { 0 };
    int pointerY { 0 };
    int crosshairX { 0 };
    int crosshairY { 0 };
    // The bar whose info lines the next update builds, as its index; -1 for none.
    int pendingCursorBar { -1 };
    float allBarsHigh { 0 };
    float allBarsLow { 0 };
    bool rebuildRequested { false };
    bool realtimeItemsRequested { false };
    // The shown period's bars are being fetched for the shown stock: its requests go or are out and
    // the chart has not been built from their replies yet. The no-data notice says so meanwhile.
    bool barsLoading { false };
    // The stages' countdowns; the minute stages' are the minute polls.
    std::array<float, kStageCount> countdowns {};
    std::array<SessionPoll, 6> minutePolls { SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 },
        SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 },
        SessionPoll { 15.0f, 13, 31 } };
    // A stage whose failure has been shown stays quiet while it keeps failing.
    std::array<bool, kStageCount> stageErrorShown {};
    // The pace at which a refused stage is asked again.
    RetryPause stageRetry;
    std::vector<KStripEntry> functionStrip;
    std::vector<KStripEntry> checkStrip;
    std::vector<ColorF> calendarColours;

    // The window's scales (RescaleVisibleRange).
    float priceTop { 0 };
    float priceBottom { 0 };
    int maxHighSlot { 0 };
    int minLowSlot { 0 };
    std::vector<AxisLabel> priceAxisLabels;
    std::vector<KProfileRow> profileRows;
    int profileMaxVolume { 0 };
    int volumeTop { 0 };
    KRange<int> mainforceRange, foreignRange, investmentRange, dealerRange, indicatorValueRange;
    KRange<float> macdRange, kdRange { 110.0f, -10.0f }, rsiRange { 100.0f, 0.0f }, dmiRange, moneyFlowRange,
        biasRange, atrRange;
    int equivalentTop { 0 };
    int equivalentRateTop { 0 };
    KRange<int> turnoverRange, indexRange;

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;
    // The tab's relayout; the reduced one (the emerging board's tab) lays out the first eight
    // functions, shares the chart's height without the full-height controls and leaves the
    // full-height mode alone.
    void Relayout(int width, int height, bool reduced);
    // The bar width from the chart's width, the visible range and the newest bar's lines again.
    void FitBarsToChart();

    void BindControls();
    void ResetForSymbol();
    // The no-data notice: no stock chosen (88), the bars being fetched (a loading text), or none
    // came (87).
    void ApplyNoDataCaption();
    // Whether the stage belongs to the request chain of the shown period, and whether a stage of
    // that chain (day, week or month) still waits to ask or for its answer.
    bool IsStageOfShownPeriod(int stage) const;
    bool ShownChainRunning() const;
    void RunStages(float elapsed);
    bool StageFires(Stage stage, float elapsed);
    void LayOutStrips(bool afterResize);
    void DropToken(bool requestNew);
    ChartPainter& Painter() const;
    const ColorF& PaletteEntry(int entry) const;
    void DrawVolumePanel(VC_Control& panel);
    void DrawIndexCandlePanel(VC_Control& panel);
    void DrawChipPanel(VC_Control& panel, int function);
    void DrawBreakoutPanel(VC_Control& panel);
    void DrawEquivalentPanel(VC_Control& panel);
    void DrawSingleLinePanel(VC_Control& panel, int function);
    void DrawKdPanel(VC_Control& panel);
    void DrawMacdPanel(VC_Control& panel);
    void DrawRsiPanel(VC_Control& panel);
    void DrawDmiPanel(VC_Control& panel);

    // Bound controls; each is optional.
    VC_Control* bgPanel { nullptr };
    VC_Scrollbar* scrollBar0 { nullptr };
    VC_Scrollbar* scrollBar2 { nullptr };
    VC_Scrollbar* scrollBar3 { nullptr };
    std::array<VC_HTMLViewer*, 2> subDescriptionViewers {};
    std::array<VC_Button*, kPeriodCount> periodButtons {};
    VC_Control* mousePanel { nullptr };
    VC_Control* chartPanel { nullptr };
    VC_Control* volumePanel { nullptr };
    VC_Control* trianglePanel { nullptr };
    VC_Control* dotPanel { nullptr };
    VC_Button* restoreButton { nullptr };
    VC_Button* techButton { nullptr };
    VC_Control* seperatePanel { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_HTMLViewer* priceViewer { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_Control* startEdit { nullptr };
    VC_Control* endEdit { nullptr };
    VC_Control* editLabel { nullptr };
    VC_Control* filterPanel { nullptr };
    VC_Control* bottomPanel { nullptr };
    VC_Scrollbar* guideScrollBar { nullptr };
    std::array<VC_Button*, kFunctionCount> functionButtons {};
    VC_Control* checkPanel { nullptr };
    std::array<VC_CheckBox*, kCheckCount> checkBoxes {};
    std::array<VC_Button*, 4> dialogButtons {};
    std::array<VC_Button*, 2> leftButtons {};
    std::array<VC_Button*, 2> rightButtons {};
    VC_Button* fullButton { nullptr };
    VC_Control* fullPanel { nullptr };
    VC_Control* fullChartPanel { nullptr };
    VC_Control* fullVolumePanel { nullptr };

private:
    std::unique_ptr<UI_ScrollCtrl> tabScroller;
    std::unique_ptr<UI_ScrollCtrl> checkScroller;
    ChartPainter* m_painter { nullptr };
    // The calendar kinds' names and mark buttons, read once from the string table.
    std::vector<std::string> m_calendarNames;
    std::vector<int> m_calendarMarks;
    // The frame time of the update that runs the stages: a skipped stage arms the next with it.
    float m_elapsed { 0 };
};
