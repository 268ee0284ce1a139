#pragma once
// The financial statements tab of the stock page frame (財務報表): for the frame's stock, the
// statement picked in a drop-down (balance sheet, income, cash flow, ratios) as a table of its lines
// over the newest twenty periods, by quarter, trailing four quarters or year, and for the first
// three statements a chart of up to five of its lines (bars for the income statement, lines for
// the others) with a value grid. The statements and their lines come from the string table
// (FinanceItems); the table scrolls by dragging.
//
// The tab loads the quarterly performance (unless held) and then the basic data (unless held), then
// builds every line's values. Main thread only; drawing goes through a ChartPainter.
#include "screens/finance/FinanceGrid.h"
#include "screens/finance/FinanceItems.h"
#include "shell/RetryPause.h"
#include "ui/CustomUI.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class StockPageHost;
class VC_Button;
class VC_CheckBox;
class VC_Label;
class VC_Listbox;

// One period of the chart: a value per series column (0 = none) and the label under it.
struct FinanceChartRow {
    std::array<double, 5> value {};
    std::string label;
};

class AnalyseFinanceUI : public CustomUI {
public:
    explicit AnalyseFinanceUI(StockPageHost& frame);
    ~AnalyseFinanceUI() override;

    std::string GetClassName() const override { return "AnalyseFinanceUI"; }
    UI* CreateInstance() const override { return new AnalyseFinanceUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysefinanceui.xml"; }
    void RefreshTitle() override { }

    void LoadItemDefinitions();
    // Every line's values from the hub's lists, then the current statement again.
    void BuildRows();
    void SelectStatement(int row);
    void SelectPeriodType(int row);
    void ApplyStatement();
    // Each series box after the one before it, by their captions' widths.
    void ChainSeriesBoxes();
    void BuildChartSeries();
    // The value grid of the charted periods on the chart's height.
    void ScaleGrid();
    void LayoutItems();

    // Drawing and dragging (public for the drawing tests, which hand the painter in).
    void DrawChartPanel(VC_Control* panel);
    void DrawListPanel(VC_Control* panel);
    void OnListMouseDown(VC_Control* panel, int button, int x, int y);
    void OnListMouseMove(VC_Control* panel, int x, int y);
    void OnListMouseUp(VC_Control* panel, int button, int x, int y);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    VC_Listbox* FuncList() const { return funcListBox; }
    VC_Listbox* TypeList() const { return typeListBox; }
    VC_CheckBox* SeriesBox(int k) const { return bitCheckBoxes[static_cast<std::size_t>(k)]; }
    VC_Control* ChartPanel() const { return chartPanel; }
    VC_Control* ListPanel(int k) const { return k == 0 ? listPanel0 : listPanel1; }

    StockPageHost* pageFrame;
    float performanceCountdown { 0 };
    float basicCountdown { 0 };
    // The pace at which a refused step of the chain is asked for again.
    RetryPause refusalPause;
    int statement { 0 };
    int periodType { 0 };
    bool dragging { false };
    int dragAnchorX { 0 };
    int dragAnchorY { 0 };
    float scrollX { 0 };
    float scrollY { 0 };
    float contentWidth { 0 };
    float contentHeight { 0 };
    std::vector<FinanceItem> items;
    std::deque<FinanceChartRow> chartRows;
    FinanceGrid grid;
    float startCountdown { 0 };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void RequestPerformanceStep();
    void RequestBasicStep();
    // The first item of the current statement, or null.
    const FinanceItem* FirstItem() const;
    int ColumnCount(const FinanceItem& item) const;
    // The table's width from the list's left edge to the end of its last period column.
    void UpdateContentWidth();
    void DrawTableHeader(float left, float top, float width, int sx);
    GameCenter* Hub() const;
    ChartPainter& Painter() const;

    VC_Button* funcButton { nullptr };
    VC_Listbox* funcListBox { nullptr };
    VC_Label* funcLabel { nullptr };
    VC_Button* typeButton { nullptr };
    VC_Listbox* typeListBox { nullptr };
    VC_Label* typeLabel { nullptr };
    VC_Control* infoButton { nullptr };
    VC_Control* bgPanel { nullptr };
    VC_Control* linePanel { nullptr };
    VC_Control* chartPanel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* valueLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Label* noneLabel { nullptr };
    VC_Control* titlePanel0 { nullptr };
    VC_Control* titlePanel1 { nullptr };
    VC_Control* listPanel0 { nullptr };
    VC_Control* listPanel1 { nullptr };
    VC_Label* nameLabel { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* titleLabel0 { nullptr };
    VC_Label* titleLabel1 { nullptr };
    VC_Label* unitLabel { nullptr };
    std::array<VC_CheckBox*, 5> bitCheckBoxes {};
    VC_Label* markLabel { nullptr };
    VC_CheckBox* showCheckBox { nullptr };
    ChartPainter* m_painter { nullptr };
};
