#pragma once
// The margin tab of the stock page frame: for the frame's stock, one row a trading day, the daily
// chips chart with the short balance, the margin balance and the lending-sale balance as its three
// bands (each scaled between its smallest and largest positive value in view), and the detail list of
// the day's changes of the margin and short balances, day-trade lots and offsets.
//
// The tab loads the day candles (unless the data hub holds more than 30 of the stock) and then its
// institutional rows (unless held), then rebuilds; a new token or the daily reset starts again. The
// newest row follows the live quote.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/chips/ChipsChart.h"
#include "screens/chips/ChipsDayChain.h"
#include "screens/chips/MarginRow.h"
#include "ui/CustomUI.h"

#include <string>

class ChartPainter;
class GameCenter;
class VC_Listbox;
class StockPageHost;

class AnalyseMarginUI : public CustomUI {
public:
    explicit AnalyseMarginUI(StockPageHost& frame);
    ~AnalyseMarginUI() override;

    std::string GetClassName() const override { return "AnalyseMarginUI"; }
    UI* CreateInstance() const override { return new AnalyseMarginUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysemarginui.xml"; }
    void RefreshTitle() override { }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // The rows and the detail list from the hub's lists; the window reset to the newest row.
    void RebuildLists();

    void SetPainter(ChartPainter* painter) { chart.SetPainter(painter); }
    VC_Listbox* DetailList() const { return detailListBox; }

    StockPageHost* pageFrame;
    ChipsRowList<MarginRow> rows;
    ChipsChart chart;
    // The day candles, then the institutional rows.
    ChipsDayChain chain;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    VC_Control* bgPanel { nullptr };
    VC_Control* bigBasePanel { nullptr };
    VC_Control* detailBasePanel { nullptr };
    VC_Listbox* detailListBox { nullptr };
};
