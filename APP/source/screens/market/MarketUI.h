#pragma once
// The market overview, the first page of the market page frame: the exchange index, the OTC index
// and the index future each as a quote line over a mini chart; the main sectors ranked by net money
// flow, net-flow ratio or change; the ETF 0050 constituents by their live change; the up/down
// distribution of all stocks with its trend through the session; the market's net flow, margin and
// institutional figures; the stock futures by volume; and the stocks that added most points to the
// indices and took most from them. Everything keeps itself current: countdowns ask the data hub
// again during the session, stream subscriptions feed the quotes. MarketIndependentUI is the same
// screen in a window of its own.
#include "screens/market/ContributionItem.h"
#include "screens/market/IndexMiniCharts.h"
#include "screens/market/MarketFutureRow.h"
#include "screens/market/MarketSectorRow.h"
#include "screens/market/MarketWeightRow.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class GameCenter;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;

class MarketUI : public CustomUI {
public:
    static constexpr int kBucketCount = 12;
    static constexpr int kTrendSlots = 271; // 09:00 to 13:30
    static constexpr int kTrendSeries = 4;
    // Seconds between the timed requests during the session.
    static constexpr float kRequestPeriod = 30.0f;

    MarketUI();
    ~MarketUI() override;

    std::string GetClassName() const override { return "MarketUI"; }
    UI* CreateInstance() const override { return new MarketUI(); }
    std::string GetLayoutFileName() const override { return "ui/marketui.xml"; }

    // Whether a timed request with the data's last-success stamp is due now: always during the
    // session of a trading day, never in its pre-opening (with the pre-open flag), otherwise only
    // until the data has been loaded once (an empty stamp), and once more after the close (13:30)
    // when the stamp is of before it.
    static bool ShouldRequest(const std::string& stamp, bool preOpen);

    // Sector panel.
    void RebuildSectorRows();
    void SortSectorsByNetFlow() { SortSectors(MarketSectorRow::NetFlow); }
    void SortSectorsByNetRatio() { SortSectors(MarketSectorRow::NetRatio); }
    void SortSectorsBySpread() { SortSectors(MarketSectorRow::Spread); }
    void OnNetFlowClicked() { SelectSortButton(MarketSectorRow::NetFlow); }
    void OnNetRatioClicked() { SelectSortButton(MarketSectorRow::NetRatio); }
    void OnSpreadClicked() { SelectSortButton(MarketSectorRow::Spread); }
    void DrawSectorPanel(VC_Control& panel);
    void OnSectorPanelDown(VC_Control& panel, int x, int y);
    // Whether the row stands on the inflow half (0) or the outflow half (1) by the figure `value`.
    static bool ShownInHalf(const MarketSectorRow& row, int half, int value);
    void OnFullClicked();

    // Weight-stock panel.
    void RebuildWeightRows();
    void RefreshWeightRow(MarketWeightRow& row);
    void SortWeightRows();
    void DrawWeightPanel(VC_Control& panel);
    void OnWeightPanelDown(VC_Control& panel, int x, int y);
    void OnTop50Clicked();

    // Up/down distribution and trend.
    void RebuildUpDown();
    // No distribution, trend or counts: what the panel shows before its first reply.
    void ClearUpDown();
    // The bars of the buckets, each under its count (the tallest bar leaves the count's row free).
    void DrawUpDownPanel(VC_Control& panel);
    // The share of falling stocks green from the left, of rising ones red, across the rate panel.
    void DrawRatePanel(VC_Control& panel);
    void OnUpDownPanelDown(VC_Control& panel, int x);
    void OnTypeButtonUp(VC_Control* button);
    void DrawTrendPanel(VC_Control& panel);
    void OnTrendDoubleClick(VC_Control& panel, int x);
    void OnTrendMouseMove(VC_Control& panel, int x);
    void OnRiseFallClicked();

    // Stock-futures list. A ranking line names the contract (its key) and, at the start of its second
    // field, the product code; false for a line without a second field.
    static bool ParseRankingLine(const std::string& line, std::string& key, std::string& productCode);
    void RebuildFutureRows();
    bool RefreshFutureRow(MarketFutureRow& row);
    // Refreshes the rows a futures stream message (by its subscription id) is of; false for none.
    bool OnFutureRowMessage(const std::string& subscriptionId);
    void RefreshFutureList();
    void DrawFutureItem(VC_Listbox& list, int item, const Rect& cell);
    void OnViewFuturesClicked();

    // Index streams, contribution lists, institutional figures and the buttons beside them.
    void OnIndexStreamMessage(const std::string& id);
    bool ShowTxfQuote() { return m_charts.ShowTxfQuote(); }
    void RefreshTseChart() { m_charts.RefreshIndexChart(IndexMiniCharts::Tse); }
    void RefreshOtcChart() { m_charts.RefreshIndexChart(IndexMiniCharts::Otc); }
    void RefreshTxfChart() { m_charts.RefreshTxfChart(); }
    void ShowInstitutionalFigures();
    void OnContributionTabClicked(VC_Control* button);
    void DrawContributionPanel(VC_Control& panel);
    void OnContributionPanelDown(VC_Control& panel, int x, int y);
    void OnViewContributionClicked();
    void OnInfoClicked(VC_Control* button);
    void OnTrackClicked();

    // What tests look at.
    IndexMiniCharts& Charts() { return m_charts; }
    const std::vector<MarketSectorRow>& GetSectorRows() const { return m_sectorRows; }
    std::pair<float, float> GetSectorScales() const { return { m_sectorScaleFirst, m_sectorScaleLast }; }
    const std::vector<MarketWeightRow>& GetWeightRows() const { return m_weightRows; }
    const std::vector<MarketFutureRow>& GetFutureRows() const { return m_futureRows; }
    const std::vector<std::pair<int, int32_t>>& GetBuckets() const { return m_buckets; }
    int32_t GetLargestBucketCount() const { return m_largestBucketCount; }
    const std::array<std::vector<int32_t>, kTrendSeries>& GetTrendSeries() const { return m_trendSeries; }
    int32_t GetTrendAxisTop() const { return m_trendAxisTop; }
    bool IsTrendHoverOn() const { return m_trendHover; }
    float GetTrendHoverOffset() const { return m_trendHoverOffset; }
    const std::vector<ContributionItem>& GetContributions(int list) const { return m_contributions[static_cast<std::size_t>(list)]; }
    const std::string& GetContributionId(int stream) const { return m_contributionIds[static_cast<std::size_t>(stream)]; }
    const std::string& GetSectorStamp() const { return m_sectorStamp; }
    const std::string& GetMoneyFlowStamp() const { return m_moneyFlowStamp; }
    const std::string& GetUpDownStamp() const { return m_upDownStamp; }
    float GetStockFuturesCountdown() const { return m_stockFuturesPoll.Countdown(); }
    float GetFuturesRefreshCountdown() const { return m_futuresRefreshCountdown; }
    float GetCountdown(int which) const;
    void SetPainter(ChartPainter& painter);
    CustomUI* GetContributionScreen() const { return m_contributionScreen; }

    // The countdowns GetCountdown names.
    enum Countdown : int { SectorLong, SectorShort, MoneyFlow, Corporate, MarketCorporate, EtfHoldings, StockFutures, UpDown,
        RealTimeLabels };

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnStreamLookTurned() override { m_charts.ShowQuotesAgain(); }
    void OnResize(int width, int height) override;
    // Fits "BgPanel" to the area the page frame gave the screen (embedded) or to its window.
    virtual void FitBackground(int width, int height);

private:
    void BindControls();
    void ResetCountdowns(float sectorLong);
    void RefreshRealTimeLabels();
    // The hours the page's figures are shown by (the quote hours, and whether the index future's
    // change counts yet), and the figures shown again by the hours now.
    static int HoursShownBy();
    void FollowTheHours();
    void RunCountdowns(float seconds, GameCenter& hub);
    void SubscribeStreams();
    void OnReply(int id, int code, bool& handled);
    void RefreshToken();
    void ForgetAllIds();
    void SortSectors(int value);
    void SelectSortButton(int value);
    int SortedValue() const;
    void ShowTrendMinute(int minute, const VC_Control& panel);
    int TrendMinuteAt(const VC_Control& panel, int x) const;
    // The keys of a list's rows rebuilt: those of `held` the new rows do not list are released, and
    // the new rows' keys are held from now.
    static void KeepOnlyListed(
        std::vector<std::string>& held, std::vector<std::string> listed, const std::function<void(const std::string&)>& release);
    // Colours a label's text.
    static void SetTextColor(VC_Label* label, const ColorF& colour);

    IndexMiniCharts m_charts;
    ChartPainter* m_painter { nullptr };

    // Controls.
    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_bgBasePanel { nullptr };
    VC_Control* m_sectorPanel { nullptr };
    VC_Label* m_sectorNameTemplate { nullptr };
    VC_Label* m_sectorValueTemplate { nullptr };
    std::array<VC_Button*, 3> m_sortButtons {};
    VC_Control* m_weightPanel { nullptr };
    VC_Label* m_stockNameTemplate { nullptr };
    VC_Label* m_weightScoreTemplate { nullptr };
    VC_Control* m_upDownPanel { nullptr };
    VC_Control* m_ratePanel { nullptr };
    VC_Label* m_upDownCountTemplate { nullptr };
    std::array<VC_Label*, kBucketCount> m_bucketLabels {};
    VC_Label* m_bullLabel { nullptr };
    VC_Label* m_bearLabel { nullptr };
    VC_Control* m_trendPanel { nullptr };
    VC_Label* m_trendValueTemplate { nullptr };
    VC_Label* m_trendDateTemplate { nullptr };
    std::array<VC_Button*, 2> m_typeButtons {};
    VC_HTMLViewer* m_infoViewer { nullptr };
    VC_Control* m_xPanel { nullptr };
    VC_Label* m_xLabel { nullptr };
    VC_Control* m_stdPanel { nullptr };
    VC_Control* m_groupPanel2 { nullptr };
    VC_Control* m_groupPanel5 { nullptr };
    VC_Control* m_vLinePanel2 { nullptr };
    std::array<VC_Label*, 3> m_netFlowLabels {};
    VC_Label* m_financingLabel { nullptr };
    VC_Label* m_marginLabel { nullptr };
    VC_Label* m_corporateLabel { nullptr };
    VC_Label* m_foreignLabel { nullptr };
    VC_Label* m_trustLabel { nullptr };
    VC_Label* m_selfLabel { nullptr };
    VC_Label* m_sumLabel { nullptr };
    VC_Label* m_updateLabel { nullptr };
    // The day of the three investors' figures, over the panel they share with the day's money flow.
    VC_Label* m_figuresDayLabel { nullptr };
    VC_Listbox* m_futureList { nullptr };
    std::array<VC_Label*, 6> m_realTimeLabels {};
    std::array<VC_Button*, 2> m_contributionButtons {};
    VC_Control* m_contributionPanel { nullptr };
    VC_Control* m_lineTemplate { nullptr };
    VC_Label* m_rankTemplate { nullptr };
    VC_Label* m_nameTemplate { nullptr };
    VC_Label* m_pointTemplate { nullptr };

    // Streams.
    std::array<std::string, 2> m_contributionDestinations;
    std::array<std::string, 2> m_contributionIds;

    // Countdowns (seconds; at or below 0 a countdown is off) and the stamps of the last successes.
    float m_sectorLongCountdown { 0 };
    float m_sectorShortCountdown { 0 };
    float m_moneyFlowCountdown { 0 };
    float m_corporateCountdown { 0 };
    float m_marketCorporateCountdown { 0 };
    float m_etfHoldingsCountdown { 0 };
    // The stock futures' volume ranking through the futures' session (08:45 to 13:45).
    SessionPoll m_stockFuturesPoll { kRequestPeriod, 8, 45, 13, 45 };
    float m_upDownCountdown { 0 };
    float m_institutionalCheckCountdown { 0 };
    float m_realTimeCountdown { 0 };
    float m_futuresSortCountdown { 0 };
    // The pace at which a refused reading is asked again.
    RetryPause m_refusedRetry;
    float m_futuresRefreshCountdown { 0 };
    float m_weightRefreshCountdown { 0 };
    // HoursShownBy as the figures were last shown by; -1 until the first frame of a show.
    int m_hoursShown { -1 };
    // The last sorts of the weight stocks and the stock futures had a quote in every row. The first
    // frame drawn so is logged at the next update, when the window shows it.
    enum class SortedListsShown { No, Drawn, Logged };
    bool m_weightSortedQuoted { false };
    bool m_futuresSortedQuoted { false };
    SortedListsShown m_sortedListsShown { SortedListsShown::No };
    std::string m_sectorStamp;
    std::string m_moneyFlowStamp;
    std::string m_upDownStamp;
    // Which of the institutional figures shown last is of an older day than the other.
    enum class OlderInstitutional { None, IndexRow, Table };
    OlderInstitutional m_olderInstitutional { OlderInstitutional::None };
    // The day ("YYYYMMDD") of the three investors' figures shown, empty while none are.
    std::string m_institutionalDay;
    // Whether those figures are today's: only then may the panel say it is live.
    bool InstitutionalFiguresOfToday() const;
    // Whether today's figures are out (on a trading day from 15:00) and not yet shown.
    bool InstitutionalFiguresDue() const;

    // Panels' data.
    std::vector<MarketSectorRow> m_sectorRows;
    float m_sectorScaleFirst { 0 };
    float m_sectorScaleLast { 0 };
    std::vector<MarketWeightRow> m_weightRows;
    std::vector<std::pair<int, int32_t>> m_buckets;
    int32_t m_largestBucketCount { 0 };
    // Stocks in the falling buckets (the lower six) and in the rising ones.
    int32_t m_fallingCount { 0 };
    int32_t m_risingCount { 0 };
    std::array<std::vector<int32_t>, kTrendSeries> m_trendSeries;
    int32_t m_trendAxisTop { 0 };
    bool m_trendHover { false };
    float m_trendHoverOffset { 0 };
    // First stream rising, first falling, second rising, second falling.
    std::array<std::vector<ContributionItem>, 4> m_contributions;
    std::vector<MarketFutureRow> m_futureRows;
    // The streams the rows of the last rebuilds took: the futures' destinations and the
    // constituents' symbols, held until a rebuild no longer lists them.
    std::vector<std::string> m_heldFutureDestinations;
    std::vector<std::string> m_heldWeightSymbols;
    // The destination of each line of the futures list, as last filled (RefreshFutureList).
    std::vector<std::string> m_futureListDestinations;
    CustomUI* m_topStockScreen { nullptr };
    CustomUI* m_contributionScreen { nullptr };
};
