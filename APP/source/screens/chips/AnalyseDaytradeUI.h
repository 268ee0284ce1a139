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
#include "screens/chips/ChipsChainTabUI.h"
#include "screens/chips/DaytradeRow.h"

#include <string>

class AnalyseDaytradeUI : public ChipsChainTabUI {
public:
    explicit AnalyseDaytradeUI(StockPageHost& frame);
    ~AnalyseDaytradeUI() override;

    std::string GetClassName() const override { return "AnalyseDaytradeUI"; }
    UI* CreateInstance() const override { return new AnalyseDaytradeUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysedaytradeui.xml"; }

    // The ratio panel under the price chart, and the detail list's cells.
    void DrawRatioPanel(VC_Control* panel);
    void DrawDetailCell(int cell, const Rect& rect);
    // The headline over the ratio panel: the layout's format (the title viewer's hint) with the row's
    // close and day-trade ratio.
    void BuildHeadline(int row);

    ChipsRowList<DaytradeRow> rows;
    // The ratio axis over the window: 0 to the whole number at or above the largest ratio in view,
    // made even.
    int ratioTop { 0 };
    int ratioBottom { 0 };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;
    void BuildRows(GameCenter& hub, const std::string& symbol, CandleList& candles) override;
    std::vector<std::string> DetailCells() const override;
    // A stock without quote data has nothing to show either.
    std::string EmptyText() const override;

private:
    void ComputeRatioScale();

    VC_Control* seperatePanel { nullptr };
};
