#pragma once
// The watch-list chart view: one of the member's watch-list groups as a trading view. The top bar
// holds the group selector and the live exchange index, OTC index and index future; the left column
// lists the group's stocks with live quotes, sortable by four rank buttons; the rest of the page
// shows the chosen stock's header line, its K-line in one of eight periods (1, 5, 15, 30, 60
// minutes, day, week, month) with switchable overlays, the net money flow and a lower sub-chart
// picked from a strip of tabs, and a bottom bar with a stock search box and a date-range picker.
//
// Nothing in the program offers this page: it exists only through its factory (CreateInstance).
// Its edit button does nothing; the group button and list work as in every group view.
//
//     mode switch / stock switch -> the mode's first request timer -> reply event -> refreshPending
//     -> RefreshChart: load bars, ComputeIndicators, window, ComputeScales -> paint handlers
#include "screens/dashboard/ViewGroupUI.h"
#include "screens/groups/PendingGroupsSave.h"
#include "screens/watchchart/KamaScales.h"
#include "screens/watchchart/KamaSubChartDrawer.h"
#include "shell/KBarRecord.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/AxisLabel.h"
#include "ui/DialogHolder.h"
#include "ui/DrawPrimitives.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class AddStockUI;
class ChartPainter;
class TimePickUI;
class UI_ScrollCtrl;
class VC_Button;
class VC_CheckBox;
class VC_Edit;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class ViewKamaUI : public ViewGroupUI {
public:
    static constexpr int kModeCount = 8;
    static constexpr int kTypeCount = 9;
    static constexpr int kRankCount = 4;

    // One tab of the sub-chart strip: its offset in the strip, its width and its button.
    struct SubChartTab {
        int32_t x { 0 };
        int32_t width { 0 };
        VC_Button* button { nullptr };
    };

    ViewKamaUI();
    ~ViewKamaUI() override;

    std::string GetClassName() const override { return "ViewKamaUI"; }
    UI* CreateInstance() const override { return new ViewKamaUI; }
    std::string GetLayoutFileName() const override { return "ui/viewkamaui.xml"; }
    void FitToMainFrame() override;

    // ViewGroupUI's hooks.
    void SortContent() override;
    void ClearContent() override;
    void Reload() override;
    void SelectGroup(ViewGroupItem* item) override;
    StockInfo* CreateStockInfo(std::string code) override;
    // One row of the stock list at (x, y) of the list panel.
    virtual void DrawStockRow(VC_Control& panel, StockInfo& stock, int x, int y);

    // Screen and chart mode.
    void SelectChartMode(VC_Control* button);
    void ClearStockCache();
    void ClearGroupItems();
    void ClearSubChartTabs();

    // Stock list.
    StockInfo* HitTestStockRow(int x, int y) const;
    void OnStockListPointerDown(int button, int x, int y);
    void OnStockListPointerMove(int x, int y);
    void OnStockListPointerUp(int button, int x, int y);
    void DrawStockList(VC_Control* panel);
    void OnRankButtonClick(VC_Control* button);
    void ShowStockHeader(StockInfo* stock);
    void ForgetStockSubscriptions();
    void UpdateRowStreams(float dt);

    // Index header.
    bool UpdateIndexHeader(const std::string& id);
    UI_ScrollCtrl* GetListScroller();
    UI_ScrollCtrl* GetSubChartTabScroller();

    // Bars and indicators.
    void RefreshChart();
    // The window over the bars as they stand (the newest in view unless the trader scrolled away)
    // and the scales over it.
    void FitWindowToBars();
    bool LoadMinuteBars();
    bool LoadDayBars();
    bool LoadWeekBars();
    bool LoadMonthBars();
    bool MergeLiveQuote();
    void ComputeIndicators();
    void RecomputeLastBar();
    void ComputeScales();
    void ShowBarInfo(const KBarRecord* bar, const KBarRecord* previous);
    void ShowLastBarInfo();

    // Chart drawing and interaction.
    void DrawPriceChart(VC_Control* panel);
    void DrawNetFlowPanel(VC_Control* panel);
    void DrawSubChart(VC_Control* panel);
    void OnOverlayCheckBoxClick(VC_Control* box);
    void OnChartScroll();
    // The wheel over the chart; false when the point is not on the mouse panel.
    bool ZoomChart(int x, int y, float delta);
    void OnChartDoubleClick(int button, int x, int y);
    void OnChartPointerMove(int x, int y);
    void HitTestBar();
    void LayoutSubChartTabs();
    void SelectSubChartType(VC_Control* button);
    void DrawSubChartTabs(VC_Control* panel);
    void OnSubChartStripRelease(int x, int y);
    void OnDateEditPointerDown();
    // The window of a picked date range (ignored when the end matches no bar or comes first).
    bool ApplyDateRange(const std::string& start, const std::string& end);
    void ApplyNetFlowMinutes();

    // Adding and removing stocks.
    void OnAddEditPointerDown();
    void OnAddEditChanged();
    void OnSearchListPicked();
    void RemoveCurrentStockFromGroup();

    // Tests draw through a recording painter.
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    // What tests and the road read.
    int GetChartMode() const { return chartMode; }
    int GetSubChartType() const { return subChartType; }
    int GetSortColumn() const { return sortColumn; }
    int GetVisibleBars() const { return visibleBars; }
    float GetBarWidth() const { return barWidth; }
    int GetFirstBar() const;
    bool IsUserScrolled() const { return userScrolled; }
    bool IsCrosshairOn() const { return crosshairOn; }
    bool IsRefreshPending() const { return refreshPending; }
    int GetHoverIndex() const { return hoverIndex; }
    const BarSeries& GetBars() const { return bars; }
    BarSeries& MutableBars() { return bars; }
    const std::vector<StockInfo*>& GetShownStocks() const { return shownStocks; }
    const std::vector<std::unique_ptr<StockInfo>>& GetStockCache() const { return stockCache; }
    StockInfo* GetCurrentStock() const { return currentStock; }
    const std::string& GetCurrentSymbol() const { return currentSymbol; }
    const std::vector<std::unique_ptr<SubChartTab>>& GetSubChartTabs() const { return subChartTabs; }
    const kama::Scales& GetScales() const { return scales; }
    float GetDayKCountdown() const { return dayKCountdown; }
    float GetCorporateCountdown() const { return corporateCountdown; }
    float GetNetFlowCountdown() const { return netFlowCountdown; }
    const std::string& GetIndexSubscriptionId(int k) const;
    VC_Control* Control(const std::string& name) const;
    kama::Overlays ShownOverlays() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    // The index and index-future figures again in their streams' look.
    void OnStreamLookTurned() override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void BindControls();
    void LayoutPage(bool fromShow);
    // The chart begins again for a newly chosen stock: the hub's lists of the one it leaves emptied
    // (the light K-lines too when asked; a list another shown screen holds stays), the timers armed
    // and the mode entered afresh.
    void RestartChart(bool clearLightLists, const std::string& leaving);
    void RunChartTimers(float dt);
    void ShowIndexDashes();
    // With old (the stream away) the figures stand in the grey of an old quote.
    void ShowIndexFigure(VC_Label* value, VC_Label* change, double price, double change_, double percent, bool old = false);
    void HandleReplyError(int code);
    ChartPainter& Painter() const;
    VC_Button* ModeButton(int mode) const { return dateTimeButtons[static_cast<std::size_t>(mode)]; }
    float ChartWidth() const;
    kama::ChartWindow Window() const;

    // Controls, in layout order.
    VC_Control* logoPanel { nullptr };
    VC_Control* stockListPanel { nullptr };
    VC_Control* stockBasePanel { nullptr };
    VC_Label* tseLabel { nullptr };
    VC_Label* tseDecLabel { nullptr };
    VC_Button* tseButton { nullptr };
    VC_Label* twoLabel { nullptr };
    VC_Label* twoDecLabel { nullptr };
    VC_Button* twoButton { nullptr };
    VC_Label* txfLabel { nullptr };
    VC_Label* txfDecLabel { nullptr };
    VC_Button* txfButton { nullptr };
    VC_Scrollbar* scrollBar0 { nullptr };
    VC_Scrollbar* scrollBar2 { nullptr };
    VC_Scrollbar* scrollBar3 { nullptr };
    std::unique_ptr<UI_ScrollCtrl> stockListScroller;
    std::unique_ptr<UI_ScrollCtrl> subChartTabScroller;
    VC_Control* limitPanel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Control* nonePanel { nullptr };
    VC_Control* noneLabel { nullptr };
    VC_Control* selectPanel { nullptr };
    VC_Control* stockShinePanel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Label* stockNameLabel { nullptr };
    VC_Label* stockNoLabel { nullptr };
    VC_Label* priceLabel { nullptr };
    VC_Label* spreadLabel { nullptr };
    VC_Label* volLabel { nullptr };
    VC_Label* evalLabel { nullptr };
    VC_Label* fundsLabel { nullptr };
    VC_Label* industryLabel { nullptr };
    VC_Control* bgBasePanel { nullptr };
    VC_Control* mousePanel { nullptr };
    VC_Control* chartPanel { nullptr };
    VC_Control* netFlowPanel { nullptr };
    VC_Control* volumePanel { nullptr };
    VC_Control* trianglePanel { nullptr };
    std::array<VC_Control*, 2> seperatePanels {};
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_Control* addPanel { nullptr };
    VC_Control* filterPanel { nullptr };
    VC_Edit* addEdit { nullptr };
    VC_Edit* startEdit { nullptr };
    VC_Edit* endEdit { nullptr };
    VC_Control* editLabel { nullptr };
    VC_Listbox* searchListBox { nullptr };
    VC_Control* bottomPanel { nullptr };
    std::array<VC_Button*, kTypeCount> typeButtons {};
    VC_CheckBox* longCheckBox { nullptr };
    VC_CheckBox* shortCheckBox { nullptr };
    VC_CheckBox* bollCheckBox { nullptr };
    VC_CheckBox* keltnerCheckBox { nullptr };
    VC_CheckBox* mainforceCheckBox { nullptr };
    VC_CheckBox* foreignCheckBox { nullptr };
    VC_CheckBox* creditCheckBox { nullptr };
    VC_CheckBox* financingCheckBox { nullptr };
    std::array<VC_Button*, kRankCount> rankButtons {};
    std::array<VC_Button*, kRankCount> arrawButtons {};
    std::array<VC_Button*, kModeCount> dateTimeButtons {};
    VC_HTMLViewer* descriptionViewer { nullptr };
    std::array<VC_HTMLViewer*, 3> subDescriptionViewers {};
    // Shown over the price chart while it has no bars (not one of the row templates).
    VC_Label* chartEmptyLabel { nullptr };

    std::vector<std::unique_ptr<SubChartTab>> subChartTabs;
    std::vector<StockInfo*> shownStocks;
    std::vector<std::unique_ptr<StockInfo>> stockCache;
    StockInfo* pressedStock { nullptr };
    StockInfo* currentStock { nullptr };
    std::string currentSymbol;
    std::string tseSubscriptionId;
    std::string tseDestination;
    std::string twoSubscriptionId;
    std::string twoDestination;
    std::string txfSubscriptionId;
    std::string txfDestination;
    // Each minute chart's history, every 15 s of the session.
    std::array<SessionPoll, 5> minuteKPolls { SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 },
        SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 }, SessionPoll { 15.0f, 13, 31 } };
    void StartMinuteKPolls()
    {
        for (SessionPoll& poll : minuteKPolls)
            poll.Start(0.1f);
    }
    // The pace at which refused minute bars are asked again.
    RetryPause minuteRetry;
    int32_t chartMode { 0 };
    bool refreshPending { false };
    BarSeries bars;
    float barWidth { 0 };
    int32_t visibleBars { 0 };
    bool userScrolled { false };
    int32_t pointerX { 0 };
    bool crosshairOn { false };
    int32_t hoverIndex { -1 };
    // An index into bars (not a pointer: a refresh rebuilds the vector); -1 for none.
    int32_t pendingInfoBar { -1 };
    kama::Scales scales;
    int32_t subChartType { 0 };
    float dayKCountdown { 0 };
    float weekKCountdown { 0 };
    float monthKCountdown { 0 };
    float corporateCountdown { 0 };
    float netFlowCountdown { 0 };
    int32_t sortColumn { -1 };
    DialogHolder<AddStockUI> addStockDialog { *this };
    DialogHolder<TimePickUI> timePickDialog { *this };
    PendingGroupsSave pendingSave;

    ChartPainter* m_painter { nullptr };
    kama::SubChartDrawer m_subChartDrawer;
    // The paint lists keep their room from frame to frame.
    std::vector<ColorVertex> m_candles;
    std::vector<ColorVertex> m_bollingerFill;
    std::vector<ColorVertex> m_keltnerFill;
    std::array<std::vector<PointF>, 6> m_averageLines;
    std::array<std::vector<PointF>, 3> m_bollingerLines;
    std::array<std::vector<PointF>, 3> m_keltnerLines;
    std::array<std::vector<PointF>, 4> m_costLines;
};
