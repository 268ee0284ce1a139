#pragma once
// The valuation-band tab of the stock page frame (本益比河流): the stock's daily close over the last
// one, two or three years in two charts, each with five price bands at 0.618 to 1.382 times the
// average price-earnings (upper chart) or price-to-book ratio (lower chart) over 60, 120 or 240
// trading days. The earnings are the four newest quarters published by each day's reporting
// deadline, the book value that of the newest of them. A double click on a chart shows a crosshair
// and, in four HTML panes, the chosen day's close, average ratios and band prices.
//
// The tab loads the day candles (unless the data hub holds more than 30 of the stock) and then the
// quarterly performance (unless held), then builds its rows (FluidBands). Main thread only; drawing
// goes through a ChartPainter (tests put a recording one in place).
#include "data/AskRetry.h"
#include "screens/finance/FluidBands.h"
#include "ui/CustomUI.h"
#include "Plinth/display/ColorF.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class StockPageHost;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;

class AnalyseFluidUI : public CustomUI {
public:
    explicit AnalyseFluidUI(StockPageHost& frame);
    ~AnalyseFluidUI() override;

    std::string GetClassName() const override { return "AnalyseFluidUI"; }
    UI* CreateInstance() const override { return new AnalyseFluidUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysefluidui.xml"; }
    void RefreshTitle() override { }

    // The daily rows from the hub's candles and quarters, then the averages and the bands.
    void BuildRows();
    // The newest day's close follows the live quote: the rows again when its price moved.
    void FollowLiveQuote();
    void ComputeAverages(int window);
    // The band rows of the chosen span and both axes.
    void BuildBands();

    void OnDateButton(VC_Control* button);
    void OnFilterButton(VC_Control* button);
    void OnInfoButton(VC_Control* button);

    // Drawing and the crosshair (public for the drawing tests, which hand the painter in).
    void DrawChart(VC_Control* panel);
    void OnChartDoubleClick(VC_Control* panel, int button, int x, int y);
    void OnChartMouseMove(VC_Control* panel, int x, int y);
    void PickCursorRow();
    void UpdateCursor();
    // A quarter label at the left x would meet the crosshair's day box below the chart.
    bool UnderCrosshairDay(int left, float chartLeft) const;
    void ShowInfo(bool show);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    VC_Control* PerPanel() const { return perPanel; }
    VC_Control* PbrPanel() const { return pbrPanel; }
    VC_Label* NoDataLabel() const { return noDataLabel; }
    VC_HTMLViewer* InfoViewer(int k) const { return infoViewers[static_cast<std::size_t>(k)]; }
    VC_Button* DateButton(int k) const { return dateButtons[static_cast<std::size_t>(k)]; }
    VC_Button* FilterButton(int k) const { return filterButtons[static_cast<std::size_t>(k)]; }

    StockPageHost* pageFrame;
    float originX { 0 };
    int pointerX { 0 };
    int cursorX { -1 };
    int cursorYPer { -1 };
    int cursorYPbr { -1 };
    float cursorClosePer { 0 };
    float cursorClosePbr { 0 };
    bool cursorMoved { false };
    int cursorRow { -1 };
    int averageWindow { 60 };
    float columnWidth { 0 };
    FluidAxis perAxis;
    FluidAxis pbrAxis;
    std::vector<FluidRow> dailyRows;
    std::vector<FluidRow> perRows;
    std::vector<FluidRow> pbrRows;
    bool rowsReady { false };
    // The newest close the rows were built with.
    float foldedClose { 0 };
    int dateRange { 0 };
    float klineCountdown { 0 };
    // A refused stage is asked again on its countdown: with the new token after a 401, at the pace
    // of every refusal after another.
    AskRetry askRetry;
    float performanceCountdown { 0 };
    bool cursorOn { false };
    std::vector<ColorF> perPalette;
    std::vector<ColorF> pbrPalette;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void Reset();
    void RefreshInfoPanes();
    void DrawBands(const std::vector<FluidRow>& rows, const FluidAxis& axis, const std::vector<ColorF>& palette,
        float left, float top, float height);
    GameCenter* Hub() const;
    ChartPainter& Painter() const;
    float LineScale() const;

    VC_Control* bgPanel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Control* perBasePanel { nullptr };
    VC_Control* perPanel { nullptr };
    VC_Control* pbrBasePanel { nullptr };
    VC_Control* pbrPanel { nullptr };
    VC_Label* perLabel { nullptr };
    VC_Label* pbrLabel { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    std::array<VC_Button*, 4> perButtons {};
    std::array<VC_Button*, 4> pbrButtons {};
    std::array<VC_Button*, 3> dateButtons {};
    std::array<VC_Button*, 3> filterButtons {};
    VC_Button* infoButton { nullptr };
    // LHTMLViewer0, RHTMLViewer0, LHTMLViewer1, RHTMLViewer1.
    std::array<VC_HTMLViewer*, 4> infoViewers {};
    ChartPainter* m_painter { nullptr };
};
