#pragma once
// The calculator tab of the stock page frame (存股試算): buying the frame's stock for a fixed amount on
// a chosen day of every month for one to three years, with its cash dividends (MonthlyPlan). The
// results show in value panels, a table of every purchase (newest first) and a table of the return
// of each one-year window with the dividends reinvested.
//
// The tab loads the day candles (unless held) and then the dividends (unless held for the stock),
// then simulates; showing it, another stock and the daily reset load again. Main thread only.
#include "data/AskRetry.h"
#include "screens/finance/MonthlyPlan.h"
#include "ui/CustomUI.h"

#include <array>
#include <string>

class ChartPainter;
class GameCenter;
class StockPageHost;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_TextInput;

class AnalyseCalculateUI : public CustomUI {
public:
    explicit AnalyseCalculateUI(StockPageHost& frame);
    ~AnalyseCalculateUI() override;

    std::string GetClassName() const override { return "AnalyseCalculateUI"; }
    UI* CreateInstance() const override { return new AnalyseCalculateUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysecalculateui.xml"; }

    // Runs the plan on the hub's lists with the tab's inputs and shows it. An amount it refuses
    // leaves the last result; the refusal is said only when the user asked for the plan, not on the
    // runs that entering the page or the data's arrival start.
    void Calculate(bool userAsked = false);
    // Empties the plan's figures: the panels, verdicts, tables and summary of the stock shown before.
    void ClearResults();
    void OnDayPick(int x, int y);
    void OnYearPick();
    void ToggleDayPicker();
    void ToggleYearPicker();
    void OnCalcButton();
    void OnHelpButton(VC_Control* button);

    // Drawing (public for the drawing tests, which hand the painter in).
    void DrawValuePanel(VC_Control* panel);
    void DrawPurchaseCell(int cell, const Rect& rect);
    void DrawYearCell(int cell, const Rect& rect);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    VC_Button* DayButton() const { return dayButton; }
    VC_Button* YearButton() const { return yearButton; }
    VC_Listbox* DayList() const { return dayListBox; }
    VC_Listbox* YearList() const { return yearListBox; }
    VC_Listbox* PurchaseList() const { return excelListBox; }
    VC_Listbox* YearTable() const { return retryListBox; }
    VC_TextInput* MoneyEdit() const { return moneyEdit; }
    VC_HTMLViewer* Outline() const { return outlineViewer; }
    VC_Control* Panel(const std::string& name) const;
    VC_Label* Verdict(int k) const { return k == 0 ? resultLabel0 : resultLabel1; }

    StockPageHost* pageFrame;
    bool reload { false };
    // A refused step (the candles, the dividends) is asked for again: with the new token after a
    // 401, at the pace of every refusal after another; the first refusal of a run is told.
    AskRetry askRetry;
    float dividendCountdown { 0 };
    float candleCountdown { 0 };
    float currentPrice { 0 };
    // The stock whose plan the panels and tables show; empty while they show none.
    std::string resultsOf;

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    GameCenter* Hub() const;
    ChartPainter& Painter() const;

    VC_Control* bgPanel { nullptr };
    std::array<VC_Button*, 3> infoButtons {};
    VC_Button* dayButton { nullptr };
    VC_Listbox* dayListBox { nullptr };
    VC_TextInput* moneyEdit { nullptr };
    VC_Button* yearButton { nullptr };
    VC_Listbox* yearListBox { nullptr };
    VC_Button* calcButton { nullptr };
    VC_HTMLViewer* outlineViewer { nullptr };
    // TotalIndecPanel, TotalCashDividPanel, TotalPayPanel, TotalInputPanel, MarketValuePanel,
    // TotalPayRatePanel, CashYieldPanel, RetryRatePanel.
    std::array<VC_Control*, 8> valuePanels {};
    VC_Label* payRateTitleLabel { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* unitLabel { nullptr };
    VC_Label* resultLabel0 { nullptr };
    VC_Label* resultLabel1 { nullptr };
    VC_Listbox* retryListBox { nullptr };
    VC_Listbox* excelListBox { nullptr };
    VC_Control* scrollBar { nullptr };
    ChartPainter* m_painter { nullptr };
};
