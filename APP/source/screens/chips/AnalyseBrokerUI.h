#pragma once
// The broker-branch tab: for the stock its page frame has open, the daily chips chart of the newest
// candles (the 20-day average, the highest and lowest prices, month marks, crosshair, wheel zoom and
// scroll bar) with what the page frame's branch bought and sold of the stock each day: the volume and
// the branch's net lots as two captioned sub-charts under the price chart ("VolumePanel").
//
// Only the broker page frame names a branch (StockPageHost::GetBrokerId); in any other host the tab
// shows its no-data text and asks for nothing. It loads the day candles (unless the hub holds more than
// 30 of the stock), then the branch's daily trades over the newest 120 of them (asked for whenever
// the branch, the stock or the range differ from the last ones it asked for). A refused token is renewed
// and the step that failed runs again once the new token arrives. The newest row follows the live
// quote.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "data/AskRetry.h"
#include "screens/chips/BrokerBarRow.h"
#include "screens/chips/ChipsChart.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>

class ChartPainter;
class GameCenter;
class HtmlDocument;
class StockPageHost;
class VC_HTMLViewer;

class AnalyseBrokerUI : public CustomUI {
public:
    explicit AnalyseBrokerUI(StockPageHost& frame);
    ~AnalyseBrokerUI() override;

    std::string GetClassName() const override { return "AnalyseBrokerUI"; }
    UI* CreateInstance() const override { return new AnalyseBrokerUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysebrokerui.xml"; }
    void RefreshTitle() override { }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    void RebuildRows();
    void DrawVolumePanel(VC_Control* panel);
    // The host's branch, empty in a host that shows none.
    std::string BranchId() const;

    void SetPainter(ChartPainter* painter) { chart.SetPainter(painter); }
    const std::string& Caption(int k) const { return captions[static_cast<std::size_t>(k)]; }

    StockPageHost* pageFrame;
    ChipsRowList<BrokerBarRow> rows;
    ChipsChart chart;
    BrokerScales scales;
    float klineCountdown { 0 };
    float brokerCountdown { 0 };
    std::string startDate;
    std::string endDate;
    // A step refused (the candles, the branch's trades) is asked again on its countdown: with the
    // new token after a 401, at the pace of every refusal after another.
    AskRetry askRetry;
    // The captions of the volume and the net sub-charts (HTML).
    std::array<std::string, 2> captions;
    // The host's branch when the chart last started over: another one starts it again.
    std::string shownBranch;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void ResetChart();
    std::string EmptyText() const;
    std::string RequestKey() const;
    // Whether the hub's daily trades answer the branch, stock and range the tab shows.
    bool TradesHeld(GameCenter& hub) const;
    void BuildCaptions(int row);
    void ComputeScales();
    void DrawVolumeSub(VC_Control& panel, float top, float height);
    void DrawNetSub(VC_Control& panel, float top, float height);
    void StampCaption(int k, int left, int top);

    VC_Control* bgPanel { nullptr };
    VC_Control* seperatePanel { nullptr };
    VC_Control* filterPanel { nullptr };
    VC_HTMLViewer* captionViewer { nullptr };
    std::array<std::unique_ptr<HtmlDocument>, 2> m_captionDocuments;
};
