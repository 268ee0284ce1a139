#pragma once
// The price-volume tab of the stock page frame: for the frame's stock, one horizontal bar a price tick
// from the day's low to its high, as long as the lots traded at that price today plus, with one of seven
// ranges chosen, the lots of that range (drawn over the bar in a second colour); over the bars the
// minute price line (red above the reference, green below) and the average line on a 09:00 to 13:30
// axis, a crosshair switched by a double click and a hint for the bar under the pointer. Beside the
// chart the day's distribution by price and the day's trades, and above it the latest minute's summary.
//
// Range button 0 shows today alone; buttons 1 to 7 add the data hub's range lists, asked for once per
// stock. Every quote refresh and trade load of the frame rebuilds the chart on the next frame.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "data/AskRetry.h"
#include "screens/holders/PriceVolumeRows.h"
#include "ui/CustomUI.h"
#include "ui/TickListSource.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class StockPageHost;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class AnalysePriceUI : public CustomUI {
public:
    static constexpr int kRanges = 8;

    explicit AnalysePriceUI(StockPageHost& frame);
    ~AnalysePriceUI() override;

    std::string GetClassName() const override { return "AnalysePriceUI"; }
    UI* CreateInstance() const override { return new AnalysePriceUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysepriceui.xml"; }
    void RefreshTitle() override { }

    // Range selection: the clicked range button becomes the chosen one; a range of earlier days asks for
    // the stock's range lists unless the hub holds them or they are on their way.
    void SelectRange(VC_Control* button);
    void BuildWindowRows();
    void Rebuild();
    void ShowLatestInfo(const PriceLinePoint* point, float reference);

    // Drawing and the pointer.
    void DrawChart(VC_Control* chartPanel);
    // The chart row at absolute (x, y); -1 none.
    int HitTestRow(int x, int y) const;
    void OnChartMouseMove(int x, int y);
    void OnChartMouseEnter();
    void OnChartMouseLeave();
    void OnChartDoubleClick(int x, int y);
    void SnapCrosshair();
    void PlaceCrosshair();
    void ShowRowHint();
    void DrawDistribCell(int item, const Rect& rect);

    void SetPainter(ChartPainter* painter) { m_painter = painter; }
    ChartPainter& Painter() const;

    StockPageHost* pageFrame;
    int selectedRange { 0 };
    PriceVolumeChart chart;
    std::vector<PriceVolumeRow> windowRows;
    std::vector<PriceLinePoint> pricePoints;
    // Rows of the chart (-1 none): drawn highlighted, and whose hint the next update shows.
    int hoveredRow { -1 };
    int hintRow { -1 };
    int hoverX { 0 };
    int hoverY { 0 };
    bool rebuildPending { false };
    bool firstFrameSeen { false };
    bool pointerInside { false };
    // The crosshair: on, its minute, the pointer that placed it and its place in the chart.
    bool crosshairOn { false };
    int crosshairIndex { -1 };
    int crosshairPointerX { 0 };
    int crosshairPointerY { 0 };
    int crosshairX { -1 };
    int crosshairY { -1 };
    // The stock whose range lists were asked for and have not come back yet.
    std::string rangesAskedFor;
    // A refused range reply is asked for again: with the new token after a 401, else at the
    // refusals' pace.
    AskRetry rangeRetry;
    float rangeRetryCountdown { 0 };

    VC_Control* chartPanel { nullptr };
    VC_Listbox* detailListBox { nullptr };
    VC_Listbox* distribListBox { nullptr };
    VC_HTMLViewer* description { nullptr };
    VC_HTMLViewer* hintViewer { nullptr };
    VC_Label* noDataLabel { nullptr };
    std::array<VC_Control*, kRanges> rangeButtons {};

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // Back to no rows, no points, empty lists and no crosshair.
    void Reset();
    void AskForRanges();
    void ShowWaitingText();
    void FillDetailList();
    void HoverAt(int x, int y);
    void DrawBars(const VC_Control& panel);
    void DrawPriceLines(const VC_Control& panel);
    void DrawCrosshair(const VC_Control& panel);

    VC_Control* bgPanel { nullptr };
    VC_Control* itemListPanel { nullptr };
    VC_Control* detailBasePanel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Label* timeLabel { nullptr };
    VC_Scrollbar* scrollBar { nullptr };
    TickListSource m_tickCells;
    ChartPainter* m_painter { nullptr };
    std::string m_lastReport;
};
