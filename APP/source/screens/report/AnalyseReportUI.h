#pragma once
// The financial report tab of the stock page frame (財報): nine pages of the opened stock's figures,
// each with one or two charts over a window of up to ten periods, legends, key figures, list boxes
// and, on three pages, period buttons (quarters, four-quarter sums, years). A strip of page buttons
// at the top chooses the page.
//
// The tab loads its data through a chain of requests (ReportRequestChain), one step a frame over
// what the data hub already holds, and builds every page's rows at once when the last set is in
// (ReportRowBuilder). Selecting a page copies the chosen period set, fits each chart's window and
// scales its axes (ReportAxisScaler); the charts are drawn through a ChartPainter
// (ReportChartDrawer) and the list boxes draw their own colour-coded cells.
//
// Main thread only.
#include "screens/report/ReportAxes.h"
#include "screens/report/ReportAxisScaler.h"
#include "screens/report/ReportChartWindow.h"
#include "screens/report/ReportContents.h"
#include "screens/report/ReportEdition.h"
#include "screens/report/ReportRequestChain.h"
#include "ui/CustomUI.h"
#include "Plinth/display/ColorF.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class StockPageHost;
class UI_ScrollCtrl;
class VC_Button;
class VC_CheckBox;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
struct Rect;

// A page button at its place in the strip.
struct TabStripItem {
    int x { 0 };
    int width { 0 };
    VC_Button* button { nullptr };
};

class AnalyseReportUI : public CustomUI {
public:
    explicit AnalyseReportUI(StockPageHost& frame);
    ~AnalyseReportUI() override;

    std::string GetClassName() const override { return "AnalyseReportUI"; }
    UI* CreateInstance() const override { return new AnalyseReportUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysereportui.xml"; }
    void RefreshTitle() override { }
    // The product edition whose rows the tab builds.
    virtual ReportEdition Edition() const { return ReportEdition::Plain; }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // Every page's rows from the data hub, then the current page again.
    void RebuildAllRows();
    // Empties the rows and the lists and hides what a page shows.
    void ResetContents();

    // Pages: the click handler of the page buttons (any other control changes nothing).
    void SelectPage(VC_Control* button);
    // Period choice and window of each chart of the current page, then its axes.
    void RefreshPage();
    void ScaleCurrentPageAxes();
    void OnSeasonLButtonClick(VC_Control* button);
    void OnSeasonRButtonClick(VC_Control* button);
    void OnInfoButtonClick(VC_Control* button);
    void OnChartScroll(VC_Control* scrollBar);
    // The rows of the displayed set of the side (pages with one chart answer it for both sides),
    // and the width the wheel zoom spreads them over.
    int GetChartRowCount(int side) const;
    int GetChartWidth(int side) const;

    // The page-button strip.
    void PaintTabStrip(VC_Control* panel);
    void OnTabStripMouseDown(int button, int x, int y);
    void OnTabStripMouseMove(int x, int y);
    void OnTabStripMouseUp(int button, int x, int y);
    UI_ScrollCtrl& GetStripScrollCtrl();

    // Drawing (public for the drawing tests, which hand the painter in).
    void PaintLeftChart(VC_Control* panel);
    void PaintRightChart(VC_Control* panel);
    void DrawListHeaderCell(VC_Control* list, int column, const Rect& cell);
    void DrawListCell(VC_Control* list, int cell, const Rect& rect);
    void OnListMouseMove(VC_Control* list, int x, int y);
    void OnListMouseDown(VC_Control* list, int button, int x, int y);
    void OnListMouseUp(VC_Control* list, int button, int x, int y);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    // Controls read by the tests.
    VC_Button* PageButton(int page) const { return funcButtons[static_cast<std::size_t>(page)]; }
    VC_Listbox* ListBox(int list) const { return listBoxes[static_cast<std::size_t>(list)]; }
    VC_Control* ChartPanel(int panel) const { return chartPanels[static_cast<std::size_t>(panel)]; }
    VC_Scrollbar* ChartScrollBar(int side) const { return scrollBars[static_cast<std::size_t>(side)]; }
    VC_CheckBox* Legend(int side, int k) const { return legends[static_cast<std::size_t>(side)][static_cast<std::size_t>(k)]; }
    VC_Button* SeasonButton(int side, int k) const
    {
        return seasonButtons[static_cast<std::size_t>(side)][static_cast<std::size_t>(k)];
    }
    VC_Button* InfoButton(int k) const { return infoButtons[static_cast<std::size_t>(k)]; }

    StockPageHost* pageFrame;
    int pageIndex { 0 };
    ReportContents contents;
    ReportAxes axes;
    std::array<ReportChartWindow, 2> windows {};
    ReportRequestChain chain;
    float resetCountdown { 0 };
    int hoverRow { -1 };
    int hoverColumn { -1 };
    std::vector<ColorF> leftPalette;
    std::vector<ColorF> rightPalette;
    std::vector<TabStripItem> tabStrip;

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnClose() override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // The chart, button and separator panels hidden, the figure labels emptied and hidden.
    void HideChartsAndFigures();
    static void HideEmptied(std::span<VC_Label* const> labels);
    void BindControls();
    void ShowStatusText();
    void BuildAndShowRows();
    void OnChainReply(int event, int error, int subArgument);
    // Copies the contents' cells into the list boxes (all, or the ones the axis pass refills).
    void FillListBoxes();
    void FillRefilledListBoxes();
    void LayOutLegends(int side, int page);
    void RelayLegendRow(int side);
    void ShowPageControls(int page);
    // Fits the side's window over its displayed set; with period buttons, copies the pressed one's
    // set into it first.
    void FitSide(int side);
    void SyncScrollBar(int side);
    void PaintChart(int side, VC_Control* panel);
    ReportFigureLabels FigureLabels() const;
    GameCenter* Hub() const;
    ChartPainter& Painter() const;
    // The row of the Income list under a list-local point, when it is one whose figure of a year
    // earlier was restated; -1 otherwise.
    int RestatedRowAt(int x, int y) const;
    void MarkRestated(int row);

    VC_Control* bgPanel { nullptr };
    VC_Control* leftBasePanel { nullptr };
    VC_Control* rightBasePanel { nullptr };
    VC_Control* topPanel { nullptr };
    VC_Label* leftTitleLabel { nullptr };
    VC_Label* rightTitleLabel { nullptr };
    VC_Control* differentPanel { nullptr };
    VC_Label* differentLabel { nullptr };
    std::array<VC_Control*, 5> seperatePanels {};
    std::array<VC_Control*, 3> buttonPanels {};
    std::array<VC_Button*, 9> funcButtons {};
    std::array<VC_Label*, 6> title0Labels {};
    std::array<VC_Label*, 5> data0Labels {};
    std::array<VC_Label*, 2> title1Labels {};
    std::array<VC_Label*, 2> data1Labels {};
    std::array<VC_Label*, 2> title2Labels {};
    std::array<VC_Label*, 2> data2Labels {};
    std::array<VC_Control*, 8> chartPanels {};
    std::array<VC_Button*, 2> infoButtons {};
    std::array<VC_CheckBox*, 2> valueCheckBoxes {};
    std::array<VC_Scrollbar*, 2> scrollBars {};
    std::array<VC_Label*, 2> lTitleLabels {};
    std::array<VC_Label*, 2> rTitleLabels {};
    std::array<std::array<VC_Button*, 3>, 2> seasonButtons {};
    std::array<std::array<VC_CheckBox*, 5>, 2> legends {};
    VC_Label* markLabel { nullptr };
    VC_Label* lNumLabel { nullptr };
    VC_Label* rNumLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    std::array<VC_Listbox*, kReportListCount> listBoxes {};
    VC_Control* description { nullptr };
    VC_Scrollbar* scrollBar2 { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_stripScroller;
    ChartPainter* m_painter { nullptr };
    bool m_rowsBuilt { false };
};
