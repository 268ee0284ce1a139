#pragma once
// The market gene chart: the market's daily candles with the turnover bars under them and one of
// three gene series laid over the candles as a yellow line (the long surprise index, the market's
// profit ratio, the close's deviation from its 240-day average), chosen with three switch buttons.
// Two viewers describe the selected day; the wheel zooms, the scroll bar moves through the history,
// a double click switches the crosshair. The data come from three lists of the data hub, asked for
// one after the other and joined on the day. A sub-page of the market page frame.
#include "data/AskRetry.h"
#include "screens/market/MarketGeneRecord.h"
#include "screens/market/MarketGeneScales.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class VC_Button;
class VC_HTMLViewer;
class VC_Scrollbar;

class MarketGeneUI : public CustomUI {
public:
    static constexpr int kShownRecords = 120;
    // The fewest records the wheel leaves in view (when there are that many).
    static constexpr int kFewestShown = 10;

    MarketGeneUI();
    ~MarketGeneUI() override;

    std::string GetClassName() const override { return "MarketGeneUI"; }
    UI* CreateInstance() const override { return new MarketGeneUI(); }
    std::string GetLayoutFileName() const override { return "ui/marketgeneui.xml"; }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // The series joined anew from the data hub's three lists.
    void BuildSeries();
    void ComputeScales();
    // Selects the bar under x (relative to "ChartPanel") and turns the crosshair on.
    void SelectBarAt(int x);
    void RefreshSelection();
    void UpdateDescription();

    void DrawChart(VC_Control& panel);
    void DrawVolume(VC_Control& panel);

    const std::vector<MarketGeneRecord>& GetRecords() const { return m_records; }
    const MarketGeneScales& GetScales() const { return m_scales; }
    int GetVisibleCount() const { return m_visibleCount; }
    int GetScrollPosition() const;
    int GetSelected() const { return m_selected; }
    bool IsCrosshairOn() const { return m_crosshair; }
    int GetCrosshairX() const { return m_crosshairX; }
    float GetBarWidth() const { return m_barWidth; }
    // The gene mode: the switch button that is down (0 surprise index, 1 profit ratio, 2 bias); -1.
    int GetMode() const;
    float GetSurpriseCountdown() const { return m_surpriseCountdown; }
    float GetKLineCountdown() const { return m_klineCountdown; }
    float GetNetProfileCountdown() const { return m_netProfileCountdown; }
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void OnChartMouseMove(int x);
    void OnChartDoubleClick(int x);
    void OnSwitchButtonClick(VC_Control* button);
    // Runs a stage when its countdown passes from above 0 to 0 or below.
    static bool RunOut(float& countdown, float seconds);
    // A refused reply is asked again at the pace of every refusal, the first of a run told; the
    // market data's 401 waits for the new token. The surprise index's 401 (the member's token) is
    // told and ends the chain.
    void SurpriseRefused(int code);
    // The record the viewers describe: the selected one, else the last.
    const MarketGeneRecord* DescribedRecord() const;
    // The value of the mode's series and the mode's axis.
    float ModeValue(const MarketGeneRecord& record, int mode) const;
    void ModeAxis(int mode, float& top, float& bottom) const;
    GameCenter* Hub() const;

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_chartPanel { nullptr };
    VC_Control* m_volumePanel { nullptr };
    VC_Control* m_xPanel { nullptr };
    VC_Control* m_xLabel { nullptr };
    VC_Control* m_markLabel { nullptr };
    VC_Control* m_priceLabel { nullptr };
    VC_Control* m_tseLabel { nullptr };
    VC_Control* m_dateLabel { nullptr };
    VC_Button* m_switchButtons[3] {};
    VC_HTMLViewer* m_dayViewer { nullptr };
    VC_HTMLViewer* m_turnoverViewer { nullptr };
    VC_Control* m_separator { nullptr };
    VC_Control* m_filterPanel { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    ChartPainter* m_painter { nullptr };

    std::vector<MarketGeneRecord> m_records;
    MarketGeneScales m_scales;
    int m_visibleCount { kShownRecords };
    float m_barWidth { 0 };
    bool m_crosshair { false };
    int m_selected { -1 };
    int m_crosshairX { 0 };
    float m_surpriseCountdown { 0 };
    float m_klineCountdown { 0 };
    float m_netProfileCountdown { 0 };
    // The market data's stages (the day candles, the net profile) refused.
    AskRetry m_marketDataRetry;
    // The surprise index refused by the strategy service.
    RetryPause m_surpriseRetry;
};
