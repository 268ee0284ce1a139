#pragma once
// The market's rise/fall distribution page, opened from the market overview on a change band: a
// bar chart of how many stocks stand in each of twelve change bands with the ratio bar of falling
// to rising stocks, an intraday chart of four band aggregates (09:00 to 13:30) with a minute
// cursor, and the stock page frame's list with up to 50 stocks of the chosen band and its analysis
// tabs. Counts, trend and band members come from the data hub's rise/fall records, asked for in a
// chain (count, trend, list) every two minutes of the session. Main thread only.
#include "data/AskRetry.h"
#include "screens/overview/RiseFallBands.h"
#include "screens/stock/ViewPageframeUI.h"
#include "shell/SessionPoll.h"
#include "ui/RiseFallPage.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class ChartPainter;
class VC_Button;
class VC_Label;

class RiseFallPageframeUI : public ViewPageframeUI, public RiseFallPage {
public:
    // The most stocks a band lists.
    static constexpr std::size_t kListedStocks = 50;

    RiseFallPageframeUI();
    ~RiseFallPageframeUI() override;

    std::string GetClassName() const override { return "RiseFallPageframeUI"; }
    UI* CreateInstance() const override { return new RiseFallPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/risefallpageframeui.xml"; }

    void FitToMainFrame() override;
    void ReloadGroups() override { }
    void SelectGroup(PageframeGroupItem* item) override;
    void Refresh() override { }
    void SetPendingSelection(const std::string& bandKey) override { rememberedGroupId = bandKey; }

    // The band entries from the hub's records, the series from their trend points, and the band
    // the remembered key names selected again (the strongest rising one for an empty key).
    void RebuildBands();
    // The band of a "GroupButton%d" made current; other controls select nothing.
    void SelectBand(VC_Control* control);
    // The entry whose column holds the window point, or null (also for the selected entry).
    PageframeGroupItem* BandAt(int x, int y) const;

    // Handlers, in panel coordinates.
    void OnChartMouseDown(int x, int y);
    void OnChartMouseUp(int x, int y);
    void DrawDistribution(VC_Control& panel);
    void OnTrendMouseMove(int x);
    void OnTrendDoubleClick(int x);
    void DrawTrend(VC_Control& panel);

    // What a band entry shows besides its group item: its count and whether its stocks are loaded.
    struct BandEntry {
        // The band's place among the twelve: the lower six are the falling ones.
        int band { 0 };
        int32_t count { 0 };
        bool loaded { false };
        // The band's list comes again (the reply every two minutes): its list keeps the place the
        // trader scrolled it to.
        bool keepPlace { false };
    };
    const std::vector<BandEntry>& BandEntries() const { return m_bandEntries; }
    const rise_fall::Trends& Trends() const { return m_trends; }
    int32_t LargestCount() const { return m_largestCount; }
    bool IsCursorShown() const { return m_cursorShown; }
    int CursorMinute() const { return m_cursorMinute; }
    float CountCountdown() const { return m_countPoll.Countdown(); }
    float TrendCountdown() const { return m_trendCountdown; }
    float ListCountdown() const { return m_listCountdown; }
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void RunCountdowns(float seconds);
    void LoadCurrentBand();
    int EntryIndexOf(const PageframeGroupItem* item) const;
    void ShowCursorAt(int minute);
    void ShowInfoHint();

    VC_Control* m_groupBasePanel { nullptr };
    VC_Control* m_groupPanel { nullptr };
    VC_Label* m_udLabel { nullptr };
    std::array<VC_Button*, rise_fall::kBandCount> m_groupButtons {};
    VC_Control* m_ratePanel { nullptr };
    VC_Label* m_rateBullLabel { nullptr };
    VC_Label* m_rateBearLabel { nullptr };
    VC_HTMLViewer* m_infoViewer { nullptr };
    VC_Control* m_trendPanel { nullptr };
    VC_Label* m_trendTimeLabel { nullptr };
    VC_Label* m_trendLabel { nullptr };
    VC_Control* m_xPanel { nullptr };
    VC_Label* m_xLabel { nullptr };
    VC_Control* m_titleLabel { nullptr };
    VC_Control* m_seperatePanel { nullptr };

    // The up/down count's poll, every two minutes of the session.
    SessionPoll m_countPoll { 120.0f, 13, 31 };
    float m_trendCountdown { 0 };
    float m_listCountdown { 0 };
    // A reply refused is asked again on its countdown (the count on its poll): with the new token
    // after a 401, at the pace of every refusal after another.
    AskRetry m_retry;
    // Parallel to groupItems.
    std::vector<BandEntry> m_bandEntries;
    rise_fall::Trends m_trends;
    int32_t m_largestCount { 0 };
    PageframeGroupItem* m_pressedEntry { nullptr };
    bool m_cursorShown { false };
    int m_cursorMinute { 0 };
    float m_cursorOffset { 0 };
    ChartPainter* m_painter;
};
