#pragma once
// The intraday (minute) chart tab of the stock page frame: for the stock the frame has open, today's
// price line from 09:00 with its gradient fill, the average, reference, quote-level and EMA lines,
// the TSE and OTC index lines, the CDP levels of the previous day and the day's high and low marks;
// the volume bars; the best-five book; the tick list; and one of two lower panels, the per-minute
// category bars or the running money flow, under an HTML information line that follows the
// cross-hair.
//
// The frame owns the stock's quote, minute records, large-trade rows and index series and tells the
// tab of changes by the messages 20 to 26 (ScreenEvents.h); the tab asks the data hub for the day
// candles (CDP), the 5- and 30-minute histories (EMA) and the money flow, and takes the book stream
// through its own subscription set, letting the previous stock's go when the stock changes. A reply
// is used only when its list names the shown stock.
//
// The emerging board's tab (AnalyseUnlistedChartUI) is this screen with IntradayChartConfig's
// Emerging() configuration; every difference lives in the configuration. The controls the layout
// lacks are not bound, and what they would show is not drawn.
//
// Painting goes through a ChartPainter (tests put a recording one in place). Main thread only.
#include "data/TokenRetry.h"
#include "screens/charts/DetailRow.h"
#include "screens/charts/IntradayChartConfig.h"
#include "screens/charts/IntradayValues.h"
#include "screens/charts/MinutePoint.h"
#include "shell/RetryPause.h"
#include "ui/AxisLabel.h"
#include "ui/BestFiveLadder.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"
#include "ui/TickListSource.h"
#include "Plinth/display/ColorF.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ChartPainter;
class HtmlDocument;
struct IndexSeries;
struct MatchTick;
struct Rect;
struct TickCellRules;
class VC_Button;
class VC_CheckBox;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class StockPageHost;

class AnalyseRealtimeChartUI : public CustomUI {
public:
    using DepthLevels = std::vector<std::pair<float, float>>;
    static constexpr int kMaxDayCheckBoxes = 5;
    static constexpr int kCellCount = 6;

    explicit AnalyseRealtimeChartUI(StockPageHost& host);
    ~AnalyseRealtimeChartUI() override;

    std::string GetClassName() const override { return "AnalyseRealtimeChartUI"; }
    UI* CreateInstance() const override { return new AnalyseRealtimeChartUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyserealtimechartui.xml"; }
    void RefreshTitle() override { }

    const IntradayChartConfig& Config() const { return config; }
    // The painter of the paint handlers; the program's own unless a test gives one.
    void SetPainter(ChartPainter* chartPainter);

    // The layout's panels and the lower-panel switch.
    virtual void ArrangeLowerPanels(VC_Control* sender);
    virtual void SelectLowerPanel(VC_Control* button);
    // The cross-hair: a double-click on a chart panel switches it on at the pointer (or off), the
    // pointer then moves it; ResetCursor points it at the newest minute while it is off.
    void OnChartDoubleClick(VC_Control* sender, int button, int x, int y);
    void OnChartPointerMove(VC_Control* sender, int x, int y);
    void ResetCursor();
    void OnLockButton();
    // The cursor lets go: the figures shown are the newest minute's again.
    void ReleaseCursor();
    void OnTodayCheckBox();
    void OnCdpButton();

    // Data.
    void UpdateFromQuote();
    void RefreshBook();
    virtual void RefreshDetailRows();
    void FillDetailList();
    void LoadMinutePoints();
    // The frame's reference, limits and last trade, and the automatic range around the reference.
    void TakeFrameLevels();
    // The centre of the automatic range: the reference, or the quote level when the chart centres
    // on it and there is one.
    double AutomaticCentre() const;
    void ApplyRangeMode();
    void ComputeValueRange();
    // No minutes: no value range (a blank price axis) and no volume axis.
    void ClearValueAxis();
    virtual void ComputeCdpLevels();
    // chartWidth and minuteStep from the real-time panel and the newest point (the live one when set).
    void MeasureTimeAxis();
    void BuildEma5Points();
    void BuildEma30Points();
    void HitTestCursor();
    void ComputeDetailMaxima();
    // No detail rows, and the bands' scales of none.
    void ClearDetailRows();
    virtual void BuildInfoLine();

    // Paint handlers.
    virtual void DrawPriceChart(VC_Control* panel);
    void DrawVolumeChart(VC_Control* panel);
    void DrawTseOverlay(VC_Control* panel);
    void DrawOtcOverlay(VC_Control* panel);
    void DrawFivePrice(VC_Control* panel);
    void DrawDetailCell(VC_Control* list, int cell, const Rect& rect);
    void DrawBigPanel(VC_Control* panel);
    void DrawNetFundsPanel(VC_Control* panel);
    void OnDetailScrollTop();
    void OnDetailScrollBottom();
    // Red when value is above reference, green below, white at it.
    static ColorF UpDownColor(double reference, double value);
    // The side of the axis centre a value stands on (1 above, -1 below), 0 at it, and 0 for every value
    // of a stock without a reference price, which rises or falls from nothing.
    int SideOfCentre(double value) const;

protected:
    AnalyseRealtimeChartUI(StockPageHost& host, const IntradayChartConfig& chartConfig);

    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

    // An area lower than the layout scaled to its width (the market calendar's column under its
    // strips, the detached stock window) takes the shortfall from the price chart: the rows under
    // the chart move up and keep their heights, so that no text row is squeezed and nothing hangs
    // below the tab.
    void GiveShortfallToChart(int shortfall);
    // The vertical sizes and places of the layout's panels for the size of the tab (the steps of
    // OnResize between the scaling and the time axis).
    virtual void ArrangePanels();
    // How many of the day's check boxes, counted from the last, stand right-aligned on the chart's
    // right edge; the others keep their layout places.
    virtual int RightAlignedDayBoxes() const { return config.dayCheckBoxes; }
    // The tick list's columns across its width.
    void SizeTickColumns();

    // The controls of the layout; any of them may be missing.
    struct Controls {
        VC_Control* bgPanel { nullptr };
        VC_Control* xPanel { nullptr };
        VC_Control* yPanel { nullptr };
        VC_Control* realBasePanel { nullptr };
        VC_Control* realTimePanel { nullptr };
        VC_Control* shinePanel { nullptr };
        VC_Control* shineCenterPanel { nullptr };
        VC_Label* numLabel { nullptr };
        VC_Label* dateLabel { nullptr };
        VC_Label* markLabel { nullptr };
        VC_Label* xLabel { nullptr };
        VC_Label* yLabel { nullptr };
        VC_Control* realTimeVolumePanel { nullptr };
        VC_Button* fullButton { nullptr };
        VC_Control* fullBasePanel { nullptr };
        VC_Control* fullRealPanel { nullptr };
        VC_Control* fullVolumePanel { nullptr };
        std::array<VC_CheckBox*, kMaxDayCheckBoxes> todayCheckBoxes {};
        VC_CheckBox* tseCheckBox { nullptr };
        VC_CheckBox* otcCheckBox { nullptr };
        VC_HTMLViewer* description { nullptr };
        VC_Control* fivePricePanel { nullptr };
        BestFiveStamps bookStamps;
        std::array<VC_Label*, 4> noDataLabels {};
        VC_Button* lockButton { nullptr };
        VC_Button* modeButton { nullptr };
        VC_Button* cdpButton { nullptr };
        VC_Control* bigBasePanel { nullptr };
        VC_Control* bigPanel { nullptr };
        VC_HTMLViewer* largeNameLabel { nullptr };
        VC_Control* netFundsPanel { nullptr };
        std::array<VC_Button*, 2> funcButtons {};
        VC_Control* detailBasePanel { nullptr };
        VC_Listbox* detailListBox { nullptr };
    };

    // The no-data texts: nothing yet (the stock's data may still come), and no data (no stock open,
    // no minutes, an invalid quote, the pre-opening, an empty book).
    static constexpr int kWaitingText = 87;
    static constexpr int kNoDataText = 88;
    // Before the open of a trading day the chart waits for the session and says so.
    static constexpr int kOpenWaitText = 1265;
    // The text for a chart without minutes: waiting for the open before it, no data otherwise.
    static int NoMinutesText();
    // Whether the page has set the finished session's quote aside (the reset's minutes before the
    // open): the chart then shows none of that session's book, trades or lines either.
    bool FinishedSessionAside() const;
    // The four no-data texts along their chain (4, 3, 1, 2), each label that the layout has.
    void SetNoDataText(int textId);
    // The price chart's geometry as it is painted: its top and height inside the panel.
    struct ChartBox {
        float top { 0 };
        float height { 0 };
    };
    ChartBox PriceChartBox(const VC_Control& panel) const;
    // The pieces of the price chart, each drawn into the panel at the box: the value and time axes
    // with their grids (false when there is nothing more to draw: no minutes or no volume), the
    // price line over its fill (the average line is collected in AverageLine()), an EMA line, the
    // day's high and low marks and the cross-hair.
    bool DrawPriceAxes(VC_Control& panel, const ChartBox& box);
    void DrawPriceLine(VC_Control& panel, const ChartBox& box);
    void DrawEmaLine(VC_Control& panel, const ChartBox& box, const std::vector<EmaPoint>& line, const ColorF& colour);
    void DrawExtremeMarks(VC_Control& panel, const ChartBox& box);
    void DrawCrossHair(VC_Control& panel, const ChartBox& box);
    const std::vector<PointF>& AverageLine() const { return m_average; }
    // The lower-panel button of the panel shown (the first one while none was chosen).
    virtual VC_Button* ChosenLowerPanelButton() const;
    // The volume axes for the largest minute volume of the points (above 0).
    virtual void ScaleVolumeAxes(int32_t largestVolume);
    // The CDP level lines switched on, across the panel at the box.
    virtual void DrawCdpLevels(VC_Control& panel, const ChartBox& box);
    // The values beyond the minutes' prices that the value axis must hold (switched-on lines).
    virtual void WidenValueRange(float& highest, float& lowest) const;
    // The rows of the value axis ([top, bottom) in display pixels) that other labels take at the
    // box, where the axis leaves its figures out.
    virtual std::vector<std::pair<int, int>> ValueAxisKeepClear(const ChartBox&) const { return {}; }
    // The information line's pieces after its first line: the levels and lines switched on.
    virtual void AppendInfoLevels(const MinutePoint& point, std::vector<std::string>& lines) const;
    // The EMA line's last point at or before the seconds, null when every point is later.
    static const EmaPoint* EmaAt(const std::vector<EmaPoint>& line, int32_t seconds);
    // The shown stock's last day candle before today's.
    struct PreviousDay {
        std::string date;
        float open { 0 };
        float high { 0 };
        float low { 0 };
        float close { 0 };
        // The candle's 5-, 10- and 20-day averages of the close.
        std::array<float, 3> averages {};
    };
    bool FindPreviousDay(PreviousDay& day) const;
    // The quote's day ("YYYY/MM/DD"), empty while the stock has no trade of a day (before its first
    // trade, from the reset to the open).
    std::string QuoteDay() const;
    // The day candles' step: the previous day's levels from the candles the hub holds for the quote's
    // day, or the candles asked for.
    void RunDayCandleStep();
    // Whether the hub's day candles are the shown stock's and hold the quote day's previous day as it
    // closed: they hold a candle of the quote's day, or came while the quote was of that day (candles
    // asked during an earlier day end with that day as it stood then).
    bool DayCandlesServe(const std::string& day) const;
    // A day candle reply (EventKLineReady): no longer awaited; true when it brought the day candles.
    bool TakeDayCandleReply(int error, intptr_t period);
    // The CDP levels of the previous day (0 without one); false when there is none.
    bool TakePreviousDayCdp(PreviousDay& day);
    // Whether the hub's day candles are the shown stock's. The list is the last reply's, whoever
    // asked (another screen, or a late reply for the stock shown before): the levels the chart holds
    // are the shown stock's for its quote day, and a list of another stock leaves them as they are.
    bool DayCandlesOfTheStock() const;
    // The levels of the previous day gone (a quote of another day than theirs).
    virtual void ClearDayLevels();
    // The quote names another day than before (its first trade of the day, or of the stock).
    virtual void QuoteDayChanged() { }
    // The panel that shows the price chart now (the full-chart one in full-chart mode).
    VC_Control* ShownPricePanel() const;
    float MinuteX(int32_t seconds, float offset, float width) const;
    // The points drawn: the minute points and the live point when there is one.
    int PointCount() const;
    const MinutePoint& PointAt(int index) const;
    void TakeBookStream();
    void RebuildTickList();
    // The tick list's rules for the stock and the list's columns (a narrow layout's list has the
    // time, the price and the volume only).
    TickCellRules TickRules() const;
    // The six derived values of a detail row (categories and their companions).
    std::array<int32_t, kCellCount> CellValues(std::size_t row) const;
    // The eight title documents of the lower panels for a detail row.
    void FillTitleDocuments(std::size_t row);
    void TypesetTitle(HtmlDocument* document, const std::string& text);
    std::string VolumeText(int32_t volume) const;
    void ResetForStock();
    void ResetForNewDay();
    void HandleCursorKey(int key);
    bool IsChecked(const VC_CheckBox* box) const;
    bool IsDown(const VC_Button* button) const;
    ChartPainter& Painter() const;
    void DrawIndexOverlay(VC_Control* panel, const IndexSeries& series, const ColorF& colour);
    // The band grid, scale labels and title of band `band` of `bands` in a lower panel; returns
    // the band's zero line and half height.
    void DrawBand(VC_Control& panel, int band, int bands, const std::string& positive, const std::string& negative,
        HtmlDocument* title, float& zeroLine, float& half);
    void DrawDetailCursor(VC_Control& panel);
    // A lower panel without detail rows: only its no-data text, centred in the panel.
    void DrawLowerPanelNotice(VC_Control& panel);

    StockPageHost* pageFrame { nullptr };
    IntradayChartConfig config;
    Controls c;
    ChartPainter* painter { nullptr };

    std::vector<MinutePoint> minutePoints;
    MinutePoint livePoint;
    std::vector<DetailRow> detailRows;
    std::array<std::unique_ptr<HtmlDocument>, kCellCount> cellDocuments;
    std::array<std::unique_ptr<HtmlDocument>, 2> netFundsDocuments;
    // The title documents hold the texts of a detail row (an empty document is not painted).
    bool titlesReady { false };

    // The symbol whose book is taken; empty: take it on the next update.
    std::string bookSymbol;
    std::string bookId;
    BestFiveBook book;

    std::vector<EmaPoint> ema5Points;
    std::vector<EmaPoint> ema30Points;
    // The quote day the EMA lines are asked for.
    std::string linesDay;
    float cdpAH { 0 };
    float cdpNH { 0 };
    float cdpCDP { 0 };
    float cdpNL { 0 };
    float cdpAL { 0 };
    // The quote day whose previous day the levels are (the day candles' step ran for it); a quote of
    // another day runs the step again.
    std::string cdpDay;
    // The quote day during which the stock's day candles last came; a day candle reply awaited.
    std::string dayCandlesDay;
    bool dayCandlesAwaited { false };

    double referencePrice { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    double rangeTop { 0 };
    double rangeBottom { 0 };
    double valueHigh { 0 };
    double valueLow { 0 };
    double valueCentre { 0 };
    double quoteLevel { 0 };
    std::string priceFormat { "%.02f" };
    std::vector<AxisLabel> valueAxisLabels;
    std::vector<AxisLabel> timeAxisLabels;
    int32_t volumeAxisMax { 0 };
    int32_t highestMinute { -1 };
    int32_t lowestMinute { -1 };

    std::array<int32_t, kCellCount> cellMaxima {};
    double netFundsMax { 0 };
    float netFlowPercentScale { 100 };

    float chartLeft { 0 };
    float chartWidth { 0 };
    // Pixels per minute of the session so far: the width over the minutes up to the newest point,
    // never fewer than 45. The drawn time axis stays the whole session (09:00-13:30); this is the
    // scale of a chart that would stretch the day so far across the width.
    float minuteStep { 0 };
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    bool cursorOn { false };
    int32_t cursorMinute { -1 };
    int32_t cursorDetailRow { -1 };
    int32_t cursorPixelX { -1 };
    int32_t cursorPixelY { -1 };
    int32_t cursorDetailX { -1 };
    int32_t lowerPanelIndex { 0 };

    bool rebuildPending { false };
    bool ticksDirty { false };
    bool mk5Requested { false };
    bool mk30Requested { false };
    // The marks (seconds from the open) whose histories the minutes' notices asked for last.
    int32_t mk5Mark { -1 };
    int32_t mk30Mark { -1 };
    // Whether the minutes' last second is a mark of the period not asked for yet: the page frame
    // builds its minutes again at every update of the running minute, each notice naming the mark.
    static bool AtNewMark(int32_t last, int32_t period, int32_t& mark)
    {
        if (last % period != 0 || last == mark)
            return false;
        mark = last;
        return true;
    }
    // The chart's readings, each asked again after a refusal (its countdown armed at the pace of
    // every refusal) or with the new token after a 401; none raises a box.
    enum class Reading { DayBars, FiveMinutes, ThirtyMinutes, SellBuy };
    TokenRetry readingToken;
    RetryPause readingRetry;
    float& CountdownOf(Reading reading);
    void TakeReadingOutcome(Reading reading, int error);
    float dayKCountdown { 0 };
    float mk5Countdown { 0 };
    float mk30Countdown { 0 };
    float detailCountdown { 0 };
    float sellBuyCountdown { 0 };
    // The last minute of the rebuild that asked for the money flow; -1 for none since the show, the
    // stock or the day.
    int32_t sellBuyMinute { -1 };
    float blinkTimer1 { 0 };
    float blinkTimer2 { 0 };
    float blinkTimer3 { 0 };

private:
    // The tick list's trades and cells, taken from the hub as they come.
    TickListSource m_tickCells;
    std::vector<ColorVertex> m_fill;
    std::vector<PointF> m_average;
    std::vector<PointF> m_line;
    // The closes chart-local, which the high and low marks keep off.
    std::vector<PointF> m_closes;
};
