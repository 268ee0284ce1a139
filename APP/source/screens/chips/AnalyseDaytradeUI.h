#pragma once
// The day-trade statistics tab of the stock page frame: for the frame's stock, one row a trading day,
// the daily chips chart's price chart, under it the day-trade ratio over the close ("BigPanel", with
// a headline of the day's close and ratio), the info line of the newest or the crosshair's day, and
// the detail list of the day-trade lots, ratio, turnover and amplitude.
//
// The tab loads the day candles (unless the data hub holds more than 30 of the stock) and the quarterly
// reports whose share capital gives the turnover (unless held; an ETF also asks for its dividend
// history), then rebuilds; a new token or the daily reset starts again. The newest row follows the live
// quote.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/chips/ChipsChart.h"
#include "screens/chips/DaytradeRow.h"
#include "screens/chips/ChipsDayChain.h"
#include "ui/CustomUI.h"

#include <string>

class ChartPainter;
class VC_Listbox;
class StockPageHost;

class AnalyseDaytradeUI : public CustomUI {
public:
    explicit AnalyseDaytradeUI(StockPageHost& frame);
    ~AnalyseDaytradeUI() override;

    std::string GetClassName() const override { return "AnalyseDaytradeUI"; }
    UI* CreateInstance() const override { return new AnalyseDaytradeUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysedaytradeui.xml"; }
    void RefreshTitle() override { }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // The rows and the detail list from the hub's lists; the window reset to the newest row.
    void RebuildRows();
    // The ratio panel under the price chart, and the detail list's cells.
    void DrawRatioPanel(VC_Control* panel);
    void DrawDetailCell(int cell, const Rect& rect);
    // The headline over the ratio panel: the layout's format (the title viewer's hint) with the row's
    // close and day-trade ratio.
    void BuildHeadline(int row);

    void SetPainter(ChartPainter* painter) { chart.SetPainter(painter); }
    VC_Listbox* DetailList() const { return detailListBox; }

    StockPageHost* pageFrame;
    ChipsRowList<DaytradeRow> rows;
    ChipsChart chart;
    // The ratio axis over the window: 0 to the largest whole ratio in view, made even.
    int ratioTop { 0 };
    int ratioBottom { 0 };
    // The day candles, then the quarterly statements.
    ChipsDayChain chain;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void ComputeRatioScale();
    std::string EmptyText() const;

    VC_Control* bgPanel { nullptr };
    VC_Control* seperatePanel { nullptr };
    VC_Control* bigBasePanel { nullptr };
    VC_Control* detailBasePanel { nullptr };
    VC_Listbox* detailListBox { nullptr };
};
