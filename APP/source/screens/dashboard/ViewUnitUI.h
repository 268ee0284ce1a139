#pragma once
// A K-line unit of the dashboard's unit mode for one stock: the title line with the stock's name
// and industry links, its live quote, a candle chart with the 5-, 10-, 20- and 60-bar averages over
// one of eight periods (1, 5, 15, 30, 60 minutes, day, week, month), the one-minute net money flow
// under it (1-minute bars only) and a volume or indicator panel, with a line of text about the
// newest bar (or the bar under the crosshair) over each. A double click toggles the crosshair, the
// wheel zooms and the scroll bar pans.
//
// The unit takes the stock's quote stream through its own subscription set and sends its own
// K-line requests, forwarded into the stock's hub record, on countdowns per period: minute bars
// every 15 s in the session, day, week and month bars once the record has a match and no such
// text yet. The index unit (ViewExpUnitUI) and the index-future unit (ViewTxfUnitUI) derive from
// it; each hands the messages it leaves to the class above. The block owns the units and the
// stock's quote summary, which a unit only borrows.
#include "data/TokenRetry.h"
#include "screens/dashboard/UnitBars.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/CustomUI.h"
#include "ui/DrawPrimitives.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class StockInfo;
class VC_Button;
class VC_HTMLViewer;
class VC_Listbox;
class VC_Scrollbar;

class ViewUnitUI : public CustomUI {
public:
    ViewUnitUI() = default;

    std::string GetClassName() const override { return "ViewUnitUI"; }
    UI* CreateInstance() const override { return new ViewUnitUI; }
    std::string GetLayoutFileName() const override { return "ui/viewunitui.xml"; }

    void SetStock(StockInfo* info);
    // The period list's row (0 to 7) applied: the bars are emptied and asked for again. An
    // emerging-board stock shows day bars only.
    void SelectPeriod(int row);
    // The sub-chart under the price chart: 0 volume, 1 KD, 2 MACD, 3 RSI, 4 DMI.
    void SelectType(int row);
    void RebuildBars();
    void RefreshTitle() override;
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // Bar builders, the live update of the newest bar and its information lines.
    virtual void BuildMinuteBars();
    virtual void BuildDayBars();
    virtual void BuildWeekBars();
    virtual void BuildMonthBars();
    virtual void UpdateLastBar();
    virtual void ShowBarInfo(const KBarRecord& bar, const KBarRecord* previous);
    virtual void ComputeScales();
    virtual void ArrangePanels();
    virtual void DrawVolumePanel(VC_Control* panel);

    void ShowLatestBarInfo();
    void ShowStockQuote();
    // The funds-flow text of the stock's record joined into the 1-minute bars.
    void ApplyNetFlow();

    void DrawChart(VC_Control* panel);
    void DrawFundsPanel(VC_Control* panel);
    void OnPanelDoubleClick(int x, int y);
    void OnPanelMouseMove(int x, int y);
    void OnScrollChanged();
    void OnNameLinkClicked(const std::string& link);

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

    StockInfo* GetStock() const { return stock; }
    int GetPeriod() const { return period; }
    int GetTypeIndex() const { return typeIndex; }
    const BarSeries& GetBars() const { return bars; }
    BarSeries& MutableBars() { return bars; }
    const unitbars::UnitScales& GetScales() const { return scales; }
    const std::string& GetStreamKey() const { return streamKey; }
    int GetVisibleBars() const { return visibleBars; }
    float GetBarSpacing() const { return barSpacing; }
    int GetFirstVisible() const;
    bool IsCrosshairOn() const { return crosshairOn; }
    int GetHoverIndex() const { return hoverIndex; }
    float GetFundsCountdown() const { return fundsCountdown; }
    VC_Control* GetControl(const char* name) const;
    VC_HTMLViewer* GetPriceViewer() const { return priceViewer; }
    VC_HTMLViewer* GetFundsViewer() const { return fundsViewer; }
    VC_HTMLViewer* GetVolumeViewer() const { return volumeViewer; }
    VC_HTMLViewer* GetRealTimeViewer() const { return realTimeViewer; }
    VC_HTMLViewer* GetNameViewer() const { return nameViewer; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    // The live line again in its stream's look.
    void OnStreamLookTurned() override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

    // Every countdown but the funds one armed for the next frame; the funds one disarmed.
    void Rearm();
    // After a refused reply every countdown fires again at the pace of every refusal, never later
    // than it was due; the funds one disarmed.
    void RearmAfterError();
    // The quote stream closed: subscribe again and start over from the 1-minute bars, through the
    // period list so that its button names the bars shown.
    void RestartFeed();
    // Runs the selected period's minute countdown; true when it fired.
    bool RunMinuteCountdown(float seconds);
    // Runs the selected period's day, week or month countdown; true when it fired.
    bool RunCandleCountdown(float seconds);
    // The bar information of the crosshair's bar, once a frame.
    void ShowPendingBarInfo();
    // Sets an HTML viewer's document and lays it out.
    static void SetDocument(VC_HTMLViewer* viewer, std::vector<std::string> pieces);
    // The shared part of OnShow(true).
    void ShowUnit();
    void TrackPointer();
    void UpdateCrosshair();
    ChartPainter& Painter() const;
    unitbars::UnitView View() const;
    // The hub record's minute or day/week/month text read into rows.
    static std::vector<KBar> ReadRows(const std::string& text);
    void AfterStockBuild();
    // The bar information lines: the close and the averages, and the sub-chart's line (volumeLine
    // for the volume type).
    void ShowPriceLine(const KBarRecord& bar, const KBarRecord* previous);
    void ShowIndicatorLine(const KBarRecord& bar, const KBarRecord* previous, const std::string& volumeLine);
    // A data-hub reply's outcome, told by the unit's chart alone: 401 waits for a new token, another
    // refusal asks again after a pause, a good reply starts the pace over.
    void TakeReplyOutcome(int code);
    // The countdown of the selected period's day, week or month bars, or null.
    float* CandleCountdown();
    // The value label stamped right of the panels, centred on y, in white.
    void StampValue(ChartPainter& painter, const std::string& text, float y) const;
    // True on a trading day (the main window's hub says so).
    static bool TradingDay();
    // Red for a rise, green for a fall, white unchanged: the text of the HTML lines and the colour.
    static const char* ChangeText(double change);
    static ColorF ChangeColour(double change);
    // The grey of the chart's grid and of the sub-panels' grid.
    static ColorF GridColour(bool chart);

    VC_Control* bgPanel { nullptr };
    VC_Control* minPanel { nullptr };
    VC_Scrollbar* scrollBar { nullptr };
    VC_Control* trianglePanel { nullptr };
    std::array<VC_Control*, 7> mainPanels {};
    VC_Control* chartPanel { nullptr };
    VC_Control* fundsPanel { nullptr };
    VC_Control* volumePanel { nullptr };
    VC_Control* numLabel { nullptr };
    VC_Control* dateLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* xLabel { nullptr };
    VC_Button* deleteButton { nullptr };
    VC_Button* searchButton { nullptr };
    VC_Button* periodButton { nullptr };
    VC_Button* periodArrowButton { nullptr };
    VC_Listbox* periodListBox { nullptr };
    VC_Button* typeButton { nullptr };
    VC_Button* typeArrowButton { nullptr };
    VC_Listbox* typeListBox { nullptr };
    VC_HTMLViewer* nameViewer { nullptr };
    VC_HTMLViewer* realTimeViewer { nullptr };
    VC_HTMLViewer* priceViewer { nullptr };
    VC_HTMLViewer* fundsViewer { nullptr };
    VC_HTMLViewer* volumeViewer { nullptr };

    std::string streamKey;
    float fundsCountdown { 0 };
    // The 1, 5, 15, 30 and 60 minute bars' polls, every 15 s of the session.
    std::array<SessionPoll, 5> minutePolls { SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 },
        SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 } };
    float dayCountdown { 0 };
    float weekCountdown { 0 };
    float monthCountdown { 0 };
    TokenRetry tokenRetry;
    RetryPause refusedRetry;
    int period { 0 };
    int typeIndex { 0 };
    bool barsDirty { false };
    BarSeries bars;
    // The first bars of the period are reported once on the output, for tools that drive the window.
    bool barsReported { false };
    float barSpacing { 0 };
    int visibleBars { 0 };
    // The slots the window asks for (0: the default): visibleBars is these, or the whole series
    // when it is shorter, and barSpacing gives each bar the width of one of these slots.
    int windowSlots { 0 };
    bool holdScroll { false };
    int cursorX { 0 };
    int cursorY { 0 };
    int crossX { 0 };
    bool crosshairOn { false };
    int hoverIndex { -1 };
    // The bar whose information the next frame shows, by its index in bars; -1 for none.
    int pendingInfoBar { -1 };
    unitbars::UnitScales scales;
    StockInfo* stock { nullptr };
    bool created { false };

private:
    ChartPainter* m_painter { nullptr };
    // Kept from frame to frame: the candles' vertex list and the averages' markers.
    std::vector<ColorVertex> m_candles;
    std::vector<ColorVertex> m_markers;
};
