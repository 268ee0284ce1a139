#pragma once
// The K-line detail screen: one stock's K-line chart for one of nine periods (1, 3, 5, 15, 30 and
// 60-minute bars, day, week, month) with switchable overlays, the volume-by-price profile, calendar
// tags, the lower panel (volume, or the guide overview of every bar), the one-minute net money flow,
// a crosshair, the wheel zoom and a date-range zoom. A hidden page of the main frame
// (MainFrameHost::OpenDetailPage); ViewIndependentDetailUI is the same screen in a detached block
// window. It fetches its own data: each frame runs a chain of data-hub requests, one at a time,
// each started by a countdown that the previous reply arms, and it follows the stock's quote stream
// for the newest bar.
//
// The bars are the program's KBarRecord; the fields this screen fills, under their names here:
//   dateText = date, shortDateText = label, axisLabel = periodLabel, longDateText = dateLabel,
//   barKey = dateLabel2 ("YYYY/MM/DD", minute bars "YYYY/MM/DD hh:mm"; the merges compare it),
//   baseVolume = volumeCopy, emergingBoard = volumeInShares, turnoverPercent = turnoverRate,
//   rowExtra1/2 = candleValue1/2, mainforceLine = chipsValue, the foreign, credit and financing
//   cost weights = costWeight[0..2], netFlow = spareValue2, mainforceTotal, foreign, investment,
//   selfEmploy, selfHedging = chips[1..5], indicatorValue = screenValue3, equivalent = screenValue4,
//   priceVolumes = pairs, calendarEvents = values, dmiPlus/dmiMinus = plusDi/minusDi.
//
// Main thread only.
#include "screens/dialogs/TimePickUI.h"
#include "screens/kline/IndicatorCaptions.h"
#include "screens/kline/SubChartDrawer.h"
#include "shell/KBarRecord.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/CandleMarks.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/DrawPrimitives.h"
#include "ui/PeriodChartPage.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class StockInfo;
class UI_ScrollCtrl;
class VC_Button;
class VC_CheckBox;
class VC_Control;
class VC_Edit;
class VC_HTMLViewer;
class VC_Label;
class VC_Panel;
class VC_Scrollbar;

// A kind button of the lower-panel strip at its place in the strip.
struct TypeStripEntry {
    int x { 0 };
    int width { 0 };
    VC_Button* button { nullptr };
};

// A check box of the overlay strip at its place in the strip.
struct CheckStripEntry {
    int x { 0 };
    int width { 0 };
    VC_CheckBox* box { nullptr };
};

// One price tick of the visible range with the volume traded at it over the visible bars.
struct PriceProfileLevel {
    float price { 0 };
    int volume { 0 };
    int tick { 0 }; // in hundredths
    bool highlighted { false };
};

struct PriceLabel {
    std::string text;
    int y { 0 };
};

class ViewDetailUI : public CustomUI, public PeriodChartPage {
public:
    static constexpr int kPeriodCount = 9;
    static constexpr int kTypeCount = 16;
    static constexpr int kCheckCount = 15;
    static constexpr int kGuideType = 15;
    enum Period : int { Min1 = 0, Min3, Min5, Min15, Min30, Min60, Day, Week, Month };
    // The overlay check boxes, in binding order.
    enum Check : int {
        LongCheck = 0, ShortCheck, EmaCheck, Boll1Check, Boll2Check, KeltnerCheck, SarCheck, MainforceCheck,
        ForeignCheck, CreditCheck, FinancingCheck, LongEmaCheck, ShortEmaCheck, CalendarCheck, VolumeCheck
    };
    // The eleven countdowns of the request chain, in the order they are advanced.
    enum Chain : int {
        NetFlowStep = 0, DayKStep, DayCandleStep, CorporateStep, IndicatorStep, MatchAndPriceVolumeStep,
        CalendarStep, WeekKStep, WeekCandleStep, MonthKStep, MonthCandleStep, kChainSteps
    };

    ViewDetailUI();
    ~ViewDetailUI() override;

    std::string GetClassName() const override { return "ViewDetailUI"; }
    UI* CreateInstance() const override { return new ViewDetailUI(); }
    std::string GetLayoutFileName() const override { return "ui/viewdetailui.xml"; }

    // Switches the screen to another stock; showing the screen then selects the period.
    void OpenStock(const std::string& symbol, int period) override;
    virtual bool BuildMinuteBars();
    virtual bool BuildDayBars();
    virtual bool BuildWeekBars();
    virtual bool BuildMonthBars();
    virtual bool MergeLiveQuote();
    virtual void GoBack(VC_Control* control);
    virtual void OnLinkClicked(VC_Control* control, const std::string& link);
    virtual void DrawVolumeChart(VC_Control* panel);

    void FitToMainFrame() override;
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // Folds a trade into the newest minute bar or appends the bar of its interval.
    void MergeLiveMinuteBar(int minutes, const std::string& dayKey, int hour, int minute, int second, float price,
        int cumulativeVolume);
    void RebuildSeries();
    // The window fitted to the bars as they are: its bars and their width, the scroll bars (at the
    // newest bars unless the user moved away) and the scales measured on it.
    void FitWindowToBars();
    // The captions of the newest bar, unless the crosshair holds an older one.
    void RefreshLastBarCaptions();
    // The captions of the bar, compared with the bar before it.
    virtual void BuildCaptions(int barIndex);
    void CountStreamTicks();
    void ApplyNetFlow();
    int ComputeScales();
    virtual void SelectPeriod(VC_Control* control);
    void SelectLowerType(VC_Control* button);
    void PlaceCursorAtPointer();
    // Narrows the view to the bars from the start day to the end day (texts of day digits).
    void ZoomToDates(const std::string& start, const std::string& end);
    void LayoutChartColumn();
    void LayoutTypeStrip();
    void ClearTypeStrip();
    bool IsInCheckStrip(const VC_CheckBox* box) const;
    bool OverlayOn(Check check) const;
    virtual void OnCheckBoxClick(VC_Control* box);
    // The overlay switches that are on (ticked and placed in the check strip), by check order.
    IndicatorCaptions::Overlays OverlayStates() const;
    // Paint handlers (public for the drawing tests, which hand the painter in).
    void PaintPriceChart(VC_Control* panel);
    void DrawGuide(VC_Control* panel);
    void DrawNetFlow(VC_Control* panel);
    void PaintSubChart(VC_Control* panel);
    virtual void OnChartPointerMove(VC_Control* control, int x, int y);
    // A double click shows the crosshair on the bar under the pointer, or hides it.
    void OnChartDoubleClick(VC_Control* control, int button, int x, int y);
    // Highlights the profile level under the pointer (y below the chart's top) with its figures.
    void HoverPriceProfile(int x, int y);
    void OnDateFieldPressed();
    // Drawing goes through this painter (the program's by default).
    void SetPainter(ChartPainter* painter);

    VC_Control* Control(const std::string& name) const;
    VC_Button* PeriodButton(int period) const { return m_periodButtons[static_cast<std::size_t>(period)]; }
    VC_Button* TypeButton(int type) const { return m_typeButtons[static_cast<std::size_t>(type)]; }
    VC_CheckBox* CheckBox(Check check) const { return m_checks[static_cast<std::size_t>(check)]; }
    VC_Scrollbar* MainScrollBar() const { return m_scrollBar0; }
    int FirstVisibleBar() const;
    const StockInfo* Quote() const { return quote.get(); }
    float& ChainCountdown(Chain step) { return chain[static_cast<std::size_t>(step)]; }

    // Members named as the screen's design names them.
    std::unique_ptr<StockInfo> quote;
    std::vector<std::unique_ptr<TypeStripEntry>> typeStrip;
    std::vector<CheckStripEntry> checkStrip;
    std::string streamId;
    // Each minute period's history, every 15 s of the session.
    std::array<SessionPoll, 6> minutePolls { SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 },
        SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 },
        SessionPoll { 15.0f, 13, 31 } };
    // The pace at which refused minute bars are asked again.
    RetryPause minuteRetry;
    int periodIndex { Day };
    bool rebuildPending { false };
    BarSeries bars;
    float barStep { 8 };
    int visibleBars { 120 };
    // The slots the window asks for: visibleBars is these, or the whole series when it is shorter,
    // and barStep gives each bar the width of one of these slots.
    int windowSlots { 120 };
    bool scrolledBack { false };
    int pointerX { 0 };
    int pointerY { 0 };
    int cursorX { 0 };
    int cursorY { 0 };
    bool cursorShown { false };
    int cursorSlot { 0 };
    // The bar whose captions the next Update builds, as its index; -1 when none.
    int pendingCaptionBar { -1 };
    std::map<int, int> tickVolumeByPrice;
    std::vector<PriceProfileLevel> priceProfile;
    int priceProfileMax { 0 };
    int ticksConsumed { 0 };
    bool detailsPending { false };
    bool quoteDirty { false };
    bool detailsLoaded { false };
    float priceTop { 0 };
    float priceBottom { 0 };
    int volumeTop { 0 };
    int highBarSlot { 0 };
    int lowBarSlot { 0 };
    float guideTop { 0 };
    float guideBottom { 0 };
    // {upper, lower} of each lower-panel kind over the visible bars; pair 8 is the net flow's.
    std::array<std::array<float, 2>, 14> subChartRange {};
    int subChartType { 0 };
    std::array<float, kChainSteps> chain {};
    std::vector<PriceLabel> priceLabels;
    std::vector<ColorF> palette;
    DialogHolder<TimePickUI> datePicker { *this };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnChildClosed(UI* child, int result) override;

    // The window's data hub, looked up for every access; null without one.
    GameCenter* Hub() const;
    // The request chain of step 5 of the update.
    void RunChain(float dt);
    void RefreshFromQuote();
    void BuildDescription();
    // A detached window's page after the rescale: at the window's origin, down to its bottom.
    void FitDetachedWindow(int width, int height);
    // The overlay check boxes of the period's strip, in strip order.
    static const std::vector<Check>& StripChecks(int period);
    // Presses the period's button and releases the others; the period, or -1 for another control.
    int PressPeriodButton(VC_Control* control);
    // The chart state a period switch starts from: no bars, no crosshair, the chain idle.
    void ResetForPeriod(int period);
    // Starts the period's data: its first chain step, or a rebuild of the minute bars.
    void ArmPeriodData(int period);
    // What the sub-chart drawer reads of the screen.
    SubChartView SubChartViewOf() const;
    // Where the date labels and the crosshair's date box hang below the charts.
    virtual int DateStampTop(const VC_Control& chart) const;
    // What the price chart draws under its candles, after the grid.
    virtual void PaintUnderCandles(VC_Control& chart);
    // Whether a pointer over the control reads the price profile (its y is the chart's).
    virtual bool HoversPriceProfile(const VC_Control* control) const;
    // The top of the price viewer when it shows in the chart's upper part.
    virtual int PriceViewerTop() const;
    void BindControls();
    void LayoutCheckStrip();
    void DrawCheckStrip(VC_Control* panel);
    void DrawTypeStrip(VC_Control* panel);
    void OnStripPointer(bool typeStrip, int phase, int x, int y);
    void OnChartScrolled();
    void OnGuideScrolled();
    void ShowNoData();
    ChartPainter& Painter() const;
    // A reply's error: 401 goes to the hub's rule for a refused token (with the busy notice for a
    // foreground ask), other codes show.
    void OnReplyError(int code, bool requestAtOnce);
    // The captions of the bar the crosshair moved to, at most once a frame.
    void BuildPendingCaptions();
    // The price chart's caption as tall as its lines need (its design height at least): the chart
    // and the pointer's panel start below it, their feet staying where they are.
    void FitPriceCaption();
    // The list key test: true when a list with this key was filled for the shown symbol.
    virtual bool ListIsOurs(const std::string& key) const;
    // Counts a countdown down while it is armed; true on the frame it runs out.
    static bool RunsOut(float& countdown, float dt);
    // The minute refresh of the shown period: the history is asked for when its countdown runs out,
    // and again every 15 seconds while the session trades.
    void StartMinutePolls();
    void RefreshMinuteBars(const std::string& symbol, float dt);
    // Whether a trade of the day key ("YYYY/MM/DD") falls in the week or month of the newest bar of a
    // week or month series (the one week rule of shell/PeriodRows.h: a week across the new year is one).
    bool InNewestBarPeriod(const KBarRecord& newest, const std::string& dayKey) const;

    VC_Panel* m_bgPanel { nullptr };
    VC_Panel* m_bgBasePanel { nullptr };
    VC_Scrollbar* m_scrollBar0 { nullptr };
    VC_Scrollbar* m_scrollBar2 { nullptr };
    VC_Scrollbar* m_scrollBar3 { nullptr };
    VC_Control* m_xPanel { nullptr };
    VC_Label* m_xLabel { nullptr };
    VC_Control* m_yPanel { nullptr };
    VC_Label* m_yLabel { nullptr };
    VC_Control* m_nonePanel { nullptr };
    VC_Label* m_noneLabel { nullptr };
    VC_HTMLViewer* m_descriptionViewer { nullptr };
    std::array<VC_HTMLViewer*, 3> m_subDescriptions {};
    std::array<VC_Button*, kPeriodCount> m_periodButtons {};
    VC_Control* m_mousePanel { nullptr };
    VC_Control* m_chartPanel { nullptr };
    VC_Control* m_netFlowPanel { nullptr };
    VC_Control* m_volumePanel { nullptr };
    VC_Control* m_trianglePanel { nullptr };
    std::array<VC_Control*, 2> m_separators {};
    VC_Label* m_numLabel { nullptr };
    VC_Label* m_dateLabel { nullptr };
    VC_Label* m_markLabel { nullptr };
    VC_Control* m_filterPanel { nullptr };
    VC_Edit* m_startEdit { nullptr };
    VC_Edit* m_endEdit { nullptr };
    VC_Label* m_editLabel { nullptr };
    VC_Control* m_bottomPanel { nullptr };
    VC_Button* m_restoreButton { nullptr };
    VC_Button* m_backButton { nullptr };
    VC_Scrollbar* m_guideScrollBar { nullptr };
    std::array<VC_Button*, kTypeCount> m_typeButtons {};
    VC_Control* m_checkPanel { nullptr };
    std::array<VC_CheckBox*, kCheckCount> m_checks {};
    std::array<VC_Label*, 2> m_downLabels {};
    std::array<VC_Button*, 4> m_dialogButtons {};
    VC_Label* m_pendingLabel { nullptr };
    VC_HTMLViewer* m_priceViewer { nullptr };
    SubChartDrawer m_subCharts;

    UI_ScrollCtrl* GetStripScrollCtrl();
    std::unique_ptr<UI_ScrollCtrl> stripScroller;
    ChartPainter* m_painter { nullptr };
    // The price chart's vertex and point lists, emptied for every paint.
    struct PaintLists {
        struct Band {
            std::vector<ColorVertex> fill;
            std::vector<PointF> upper, middle, lower;
        };
        std::vector<ColorVertex> candles, profileBars, profileLines, guide;
        std::vector<PointF> sar, ema23;
        std::array<std::vector<PointF>, 6> ma, ema;
        std::array<Band, 3> bands;
        std::array<std::vector<PointF>, 4> costLines;
        // The candles' bodies and wicks and the calendar tags, for the tags and marks to keep off.
        std::vector<CandleMarkBox> obstacles;
        std::vector<CandleTag> tags;
        void Clear();
    };
    std::unique_ptr<PaintLists> m_paintLists { std::make_unique<PaintLists>() };
    // The calendar tags' texts and button numbers, read once from the string table.
    std::vector<std::string> m_tagTexts;
    std::vector<int> m_tagButtons;
    // The caption's design height and its gap to the chart, and the chart's top they were fitted to.
    int m_captionRoom { 0 };
    int m_captionGap { 0 };
    int m_captionChartTop { -1 };
    // The previous frame's elapsed time: a skipped chain step arms the next one with it.
    float m_frameTime { 0 };
};
