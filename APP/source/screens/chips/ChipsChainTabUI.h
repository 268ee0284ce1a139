#pragma once
// What the day-trade and margin tabs share: a daily chips chart over rows built from the stock's day
// candles and one data set of the tab's own (ChipsDayChain), the detail list beside it, and the
// handling of the page frame's notices. A tab supplies its rows, its detail cells and its layout.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/chips/ChipsChart.h"
#include "screens/chips/ChipsDayChain.h"
#include "data/GameCenter.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class ChartPainter;
class StockPageHost;
class VC_Listbox;

class ChipsChainTabUI : public CustomUI {
public:
    ~ChipsChainTabUI() override;

    void RefreshTitle() override { }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // The rows and the detail list from the hub's lists; the window reset to the newest row.
    void RebuildRows();

    void SetPainter(ChartPainter* painter) { chart.SetPainter(painter); }
    VC_Listbox* DetailList() const { return detailListBox; }

    StockPageHost* pageFrame;
    ChipsChart chart;
    ChipsDayChain chain;

protected:
    using CandleList = LockedRecordList<GameCenter::CandleChartData>;

    ChipsChainTabUI(StockPageHost& frame, ChipsRows& rows, ChipsChartSettings settings, ChipsDayChain::DataSet data);

    // The tab's rows from the day candles of the shown stock (an empty list when the hub holds
    // another stock's, as after a late reply for the stock shown before) and the hub's other lists,
    // and the detail list's cells from them.
    virtual void BuildRows(GameCenter& hub, const std::string& symbol, CandleList& candles) = 0;
    virtual std::vector<std::string> DetailCells() const = 0;
    // The empty chart's text.
    virtual std::string EmptyText() const;

    // Binds the background, the chart's base, the detail list and its base, and the chart's controls.
    void BindChartTab();

    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    VC_Control* bgPanel { nullptr };
    VC_Control* bigBasePanel { nullptr };
    VC_Control* detailBasePanel { nullptr };
    VC_Listbox* detailListBox { nullptr };

private:
    ChipsRows& m_rows;
};
