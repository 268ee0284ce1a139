#pragma once
// The quote browser: one stock at a time out of a list the user steps through with two buttons
// (and the arrow keys). For the stock shown: an HTML header with its name, industry, price, change
// and volume; today's intraday chart with its volume strip, the day's high and low marks and a
// cross-hair on double click; the five-level ladder with the buy/sell share bar; the tick list; and
// six small panels of related quotes (same classification, same group, call and put warrants,
// stock futures, convertible bonds), each sortable by its column headers.
//
// Streams go through the screen's own subscription set: opening another stock lets go of
// everything the previous one took (its quote, its book and its rows), rows give their quote back
// when they scroll out of sight, and a hidden screen holds nothing. The first-quote watchdog drops
// the stock's subscription when no quote came within 10 seconds of taking it in the session, and
// the page then takes it again; outside the session the silent subscription is kept. Requests run on countdowns in Update; a reply is used only for the stock shown.
//
// ViewBrowseIndependentUI is the same screen in a detached window. Painting goes through a
// ChartPainter (tests put a recording one in place). Main thread only.
#include "screens/browse/BrowsePoint.h"
#include "screens/browse/BrowseStockInfo.h"
#include "screens/browse/QuoteGroup.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/AxisLabel.h"
#include "ui/BestFiveLadder.h"
#include "ui/BrowsePage.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/DrawPrimitives.h"
#include "ui/TickListSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AddStockUI;
class ChartPainter;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
struct Rect;

class ViewBrowseUI : public CustomUI, public BrowsePage {
public:
    using MyStockInfo = BrowseStockInfo;
    static constexpr int kGroupCount = 6;

    struct PriceLevel {
        float price { 0 };
        float volume { 0 };
    };

    ViewBrowseUI();
    ~ViewBrowseUI() override;

    std::string GetClassName() const override { return "ViewBrowseUI"; }
    UI* CreateInstance() const override { return new ViewBrowseUI(); }
    std::string GetLayoutFileName() const override { return "ui/viewbrowseui.xml"; }
    void RefreshTitle() override { }
    void FitToMainFrame() override;

    // The painter of the paint handlers; the program's own unless a test gives one.
    void SetPainter(ChartPainter* chartPainter) { painter = chartPainter; }

    // Navigation.
    void OpenWithList(const std::string& symbol, const std::vector<std::string>& list) override;
    void OpenStock(const std::string& symbol);
    void ShowNextStock();
    void ShowPreviousStock();
    virtual void OpenIndustryPage();
    virtual void OnLinkClicked(const std::string& link);
    void ToggleAxisMode();
    void OnChartDoubleClick(int button, int x, int y);
    void OnChartMouseMove(int x, int y);
    void OnPlusClicked();
    void OnDetailScrollTop();
    void OnDetailScrollBottom();

    // Related quotes.
    void BuildGroups();
    void ApplyGroupMatches();
    void ShowWarrantFlow();
    void ReleaseGroups();
    // The body of the match request that prices the groups' rows ({"symbols":[...]}).
    std::string GroupMatchBody() const;

    // Intraday series.
    void BuildMinutePoints();
    void UpdateLivePoint();
    void RebuildPriceAxis();
    void PickPointAtCursor();
    void ClearPickedPoint();
    void BuildPointInfo();

    // Header, ladder and tick list.
    void BuildHeader();
    void PlaceLimitPanel();
    void UpdateFiveLevels();
    void BuildTickList();

    // Paint handlers.
    void DrawRealTimeChart(VC_Control* panel);
    void DrawVolumeBars(VC_Control* panel);
    void DrawFivePrices(VC_Control* panel);
    void DrawDetailCell(VC_Control* list, int cell, const Rect& rect);
    void DrawGroupRows(VC_Control* panel);
    void DrawGroupHeaderCell(VC_Control* list, int column, const Rect& rect);
    void OnGroupHeaderDown(VC_Control* list, int button, int x, int y);
    static ColorF PriceColor(double price, double reference);

    // Controls (bound by layout name; null when the layout lacks one).
    VC_Control* bgPanel { nullptr };
    VC_Button* prevButton { nullptr };
    VC_Button* nextButton { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* mainLabel { nullptr };
    VC_Control* realTimePanel { nullptr };
    VC_Control* shinePanel { nullptr };
    VC_Control* shineCenterPanel { nullptr };
    VC_Control* dotPanel { nullptr };
    VC_Control* dotPanel2 { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Control* realTimeVolumePanel { nullptr };
    VC_Control* limitPanel { nullptr };
    VC_Control* seperatePanel { nullptr };
    VC_Control* vSeperatePanel { nullptr };
    VC_Control* vLinePanel { nullptr };
    VC_Control* greenPanel { nullptr };
    VC_Control* redPanel { nullptr };
    VC_Control* fivePricePanel { nullptr };
    VC_Control* buyPanel { nullptr };
    VC_Control* sellPanel { nullptr };
    VC_Label* buyRateLabel { nullptr };
    VC_Label* sellRateLabel { nullptr };
    VC_Label* buyVTitleLabel { nullptr };
    VC_Label* sellVTitleLabel { nullptr };
    VC_Label* buyTitleLabel { nullptr };
    VC_Label* sellTitleLabel { nullptr };
    VC_Label* buyVLabel { nullptr };
    VC_Label* sellVLabel { nullptr };
    VC_Label* buyLabel { nullptr };
    VC_Label* sellLabel { nullptr };
    VC_Label* noDataLabel1 { nullptr };
    VC_Label* noDataLabel2 { nullptr };
    VC_HTMLViewer* mainViewer { nullptr };
    VC_HTMLViewer* description { nullptr };
    VC_Button* modeButton { nullptr };
    VC_Button* plusButton { nullptr };
    VC_Listbox* detailListBox { nullptr };
    std::array<VC_Control*, kGroupCount> groupPanel {};
    std::array<VC_Control*, kGroupCount> groupListPanel {};
    std::array<VC_Label*, kGroupCount> groupLabel {};
    std::array<VC_Label*, kGroupCount> groupNameLabel {};
    std::array<VC_Listbox*, kGroupCount> groupListBox {};
    std::array<VC_Scrollbar*, kGroupCount> scrollBar {};
    VC_Label* itemLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_Button* arrawButton { nullptr };
    VC_Button* industryButton { nullptr };

    // Chart state.
    int32_t cursorX { -1 };
    int32_t cursorY { -1 };
    int32_t hoverPointX { -1 };
    int32_t hoverPointY { -1 };
    int32_t hoverIndex { -1 };
    float blinkTimer3 { 0 };
    BrowsePoint livePoint;
    std::string currentSymbol;
    std::vector<std::string> symbolList;
    MyStockInfo stock;
    float matchDetailsCountdown { 0 };
    float sellBuyCountdown { 0 };
    float minuteKCountdown { 0 };
    bool detailsPending { false };
    float warrantsCountdown { 0 };
    // The warrant money flow's poll, every minute of the session.
    SessionPoll warrantFlowPoll { 60.0f, 13, 35 };
    float pixelsPerSecond { 0 };
    int32_t tradingSeconds { 16200 };
    int32_t volumeAxisMax { 0 };
    double priceAxisTop { 0 };
    double priceAxisBottom { 0 };
    double limitBandTop { 0 };
    double limitBandBottom { 0 };
    double rangeBandTop { 0 };
    double rangeBandBottom { 0 };
    double axisReference { 0 };
    double referencePrice { 0 };
    int32_t highIndex { -1 };
    int32_t lowIndex { -1 };
    std::string priceFormat { "%.02f" };
    bool chartDirty { false };
    bool timeAxisBuilt { false };
    std::vector<BrowsePoint> minutePoints;
    bool noIntradayData { false };
    bool crosshairOn { false };
    std::string fivePriceSubscriptionId;
    bool detailsDirty { false };
    std::vector<PriceLevel> bidLevels;
    std::vector<PriceLevel> askLevels;
    int32_t bidVolumeTotal { 0 };
    int32_t levelVolumeMax { 0 };
    int32_t askVolumeTotal { 0 };
    float dayKCountdown { 0 };
    // The pace at which a refused day-bar reply is asked again.
    RetryPause dayKRetry;
    float blinkTimer1 { 0 };
    float blinkTimer2 { 0 };
    std::vector<std::unique_ptr<QuoteGroup>> groups;
    std::vector<AxisLabel> priceAxisLabels;
    std::vector<AxisLabel> timeAxisLabels;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    // The header and the newest point's line again in the quote stream's look.
    void OnStreamLookTurned() override
    {
        BuildHeader();
        BuildPointInfo();
    }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnChildClosed(UI* child, int result) override;

    // The resets of a new showing (the embedded page also sets the main frame's toolbar).
    void ResetForShowing();
    // Six hour labels from 09:00 over the chart's width and an empty one at its right edge.
    void BuildDefaultTimeAxis();
    // A stock's quote stream taken through the screen's set: the id once the pool carries it, else
    // empty (asked again on a later frame); and given back.
    virtual std::string TakeQuote(const std::string& symbol);
    virtual void ReleaseQuote(const std::string& symbol);

private:
    ChartPainter& Painter() const;
    void BindControls();
    void OnDailyReset();
    void SubscribeStock();
    void RunCountdowns(float seconds);
    // A trading day after the stock's session (13:35, the emerging board 15:05).
    bool AfterTheClose() const;
    // A trading day from 09:00 to the end of the stock's session.
    bool SessionRuns() const;
    void FollowRowVisibility();
    void ApplyReplyError(int code);
    // Whether some row on screen, or the stock shown, still wants the quote key.
    bool QuoteKeyWanted(const std::string& key, const BrowseStockInfo* except) const;
    void ComputeBands();
    void ApplyAxisMode();
    void BlankPriceLabels();
    // The chart, book, ticks, point line, header and limit marker of no stock.
    void EmptyStockPanels();
    int GroupIndexOf(const VC_Control* control, bool listBox) const;
    void SetNoDataCaptions(int textId);
    void FitGroupColumns();
    // The tick list's scroll bar inside the list's right edge, where its columns leave room for it.
    void PlaceTickListBar();

    ChartPainter* painter { nullptr };
    DialogHolder<AddStockUI> addStockDialog { *this };
    // Per-frame drawing buffers, kept between frames.
    std::vector<ColorVertex> m_fill;
    std::vector<PointF> m_average;
    // The closes chart-local, which the high and low marks keep off.
    std::vector<PointF> m_closes;
    BestFiveBook m_book;
    TickListSource m_tickCells;
    // The minute bars of a closed session have come: the asks after the close stop until the
    // next stock or the daily reset.
    bool closedBarsTaken { false };
};
