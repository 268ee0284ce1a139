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
#include "screens/chips/ChipsChainTabUI.h"
#include "screens/chips/MarginRow.h"

#include <string>

class AnalyseMarginUI : public ChipsChainTabUI {
public:
    explicit AnalyseMarginUI(StockPageHost& frame);
    ~AnalyseMarginUI() override;

    std::string GetClassName() const override { return "AnalyseMarginUI"; }
    UI* CreateInstance() const override { return new AnalyseMarginUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysemarginui.xml"; }

    ChipsRowList<MarginRow> rows;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;
    void BuildRows(GameCenter& hub, const std::string& symbol, CandleList& candles) override;
    std::vector<std::string> DetailCells() const override;
};
