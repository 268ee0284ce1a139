#pragma once
// The institutional-investors tab of the stock page frame: for the frame's stock, by day, week or
// month ("DateButton0" to "DateButton2"), the daily chips chart with the net buying of foreign
// investors, investment trusts and dealers as its three bands, and beside it either the detail list
// of those values ("FuncButton0") or the funds holding the stock in the latest month with a short
// summary ("FuncButton1").
//
// The tab loads its data in stages from its per-frame update, at most one request a frame, each stage
// passing at once when the data hub already holds its list for the stock: the day candles (more than
// 30), the institutional rows (days only need them, but the chain passes their stage on every
// period), the fund holdings, then the rows are rebuilt. A week or month period asks for its own
// candles first and goes on to the funds. The newest row follows the live quote.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/chips/ChipsChart.h"
#include "screens/chips/LegalRow.h"
#include "shell/RetryPause.h"
#include "shell/SessionMark.h"
#include "ui/CustomUI.h"

#include <array>
#include <string>

class ChartPainter;
class GameCenter;
class VC_Button;
class VC_HTMLViewer;
class VC_Listbox;
class StockPageHost;

class AnalyseLegalUI : public CustomUI {
public:
    explicit AnalyseLegalUI(StockPageHost& frame);
    ~AnalyseLegalUI() override;

    std::string GetClassName() const override { return "AnalyseLegalUI"; }
    UI* CreateInstance() const override { return new AnalyseLegalUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyselegalui.xml"; }
    void RefreshTitle() override { }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // A period button (the others' down state cleared) or a list button.
    void OnDateButtonClick(VC_Control* button);
    void OnFuncButtonClick(VC_Control* button);
    // The rows of the period, both lists and the summary; the window reset to the newest row.
    void RebuildLists();

    void SetPainter(ChartPainter* painter) { chart.SetPainter(painter); }
    VC_Button* DateButton(int period) const { return dateButtons[static_cast<std::size_t>(period)]; }
    VC_Button* FuncButton(int index) const { return funcButtons[static_cast<std::size_t>(index)]; }
    VC_Listbox* DetailList() const { return detailListBox; }
    VC_Listbox* FundsList() const { return fundsListBox; }
    VC_HTMLViewer* Summary() const { return description; }

    StockPageHost* pageFrame;
    ChipsRowList<LegalRow> rows;
    ChipsChart chart;
    int period { ChipsChart::Day };
    // The request stages (seconds; 0 idle).
    float periodCountdown { 0 };
    float dayCountdown { 0 };
    float chipsCountdown { 0 };
    float fundsCountdown { 0 };
    // A stage refused (other than for the token) runs again after the pace's pause; the first
    // refusal of a run is told.
    RetryPause refusalPause;
    // Set by the daily reset: the stock's lists held in the hub are of the day before (the reset
    // leaves them), so every stage asks its set again instead of taking them, until the rows are
    // rebuilt.
    bool reloadDue { false };
    // What the tab held as it hid: a reset while hidden sets the reload at the next show.
    SessionMark heldLists;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    GameCenter* Hub() const;
    void RunStages(float seconds);
    // The fund list starts under the summary and ends at the bottom of the page.
    void PlaceFundList();

    VC_Control* bgPanel { nullptr };
    VC_Control* bigBasePanel { nullptr };
    VC_Control* detailBasePanel { nullptr };
    VC_Listbox* detailListBox { nullptr };
    VC_Listbox* fundsListBox { nullptr };
    VC_HTMLViewer* description { nullptr };
    std::array<VC_Button*, 3> dateButtons {};
    std::array<VC_Button*, 2> funcButtons {};
};
