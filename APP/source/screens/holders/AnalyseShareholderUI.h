#pragma once
// The shareholding tab of the stock page frame, on three pages. Page 0: week by week, the percent held
// by a large-holder and a small-holder class with the weekly close (chart A), the lots of each class
// with their weekly change (charts B and C), six class buttons for each, a description per chart and
// the weekly list. Page 1: the average holding (chart D), the number of holders with the close (chart
// E), the ten largest holders with a summary of their changes. Page 2: the directors' and supervisors'
// holdings and pledges with a summary. A double click puts a crosshair on a week, whose figures the
// hint boxes then show (else the newest week's).
//
// The tab loads in stages from its update, asking for each data set only while the hub holds none:
// week bars, supervisor holdings, the distribution (building the rows), the holders now and a month
// before (building the holder list), the pledges (building the supervisor list).
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/holders/HolderLists.h"
#include "screens/holders/ShareholderRows.h"
#include "shell/RetryPause.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class StockPageHost;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class AnalyseShareholderUI : public CustomUI {
public:
    enum Stage : int { WeekBars, Distribution, Supervisors, HoldersNow, HoldersBefore, Pledges, kStages };
    enum Chart : int { ChartA, ChartB, ChartC, ChartD, ChartE, kCharts };
    static constexpr int kFullWindow = 45;

    explicit AnalyseShareholderUI(StockPageHost& frame);
    ~AnalyseShareholderUI() override;

    std::string GetClassName() const override { return "AnalyseShareholderUI"; }
    UI* CreateInstance() const override { return new AnalyseShareholderUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analyseshareholderui.xml"; }
    void RefreshTitle() override { }

    void BuildDistributionRows();
    void ScaleChartAxes();
    void PickColumnAtCursor();
    void MoveCursorToColumn();
    void BuildHints(const ShareholderRow& row);
    void ShowLatestHints();
    void SelectPage(VC_Control* button);
    void OnMajorButton(VC_Control* button);
    void OnMinorButton(VC_Control* button);
    void BuildHolderList();
    void BuildSupervisorList();
    void ClearHolderItems() { holderItems.clear(); }
    // The first week in view.
    int FirstColumn() const;

    // Drawing and the pointer.
    void DrawChart(int chart, VC_Control* panel);
    void OnChartMouseMove(VC_Control* panel, int x);
    void OnChartDoubleClick(VC_Control* panel, int x);
    void DrawHolderList(VC_Control* panel);
    void DrawWeeklyCell(int item, const Rect& rect);
    void DrawTwoLineCell(VC_Listbox& list, const std::string& text, const Rect& rect, bool coloured);

    void SetPainter(ChartPainter* painter) { m_painter = painter; }
    ChartPainter& Painter() const;

    StockPageHost* pageFrame;
    std::array<float, kStages> countdowns {};
    // A stage refused (other than for the token) starts the chain again after the pace's pause (the
    // stages held skip their asks); the first refusal of a run is told.
    RetryPause refusalPause;
    int currentPage { 0 };
    int majorClass { 1 };
    int minorClass { 3 };
    std::vector<ShareholderRow> rows;
    int visibleColumns { kFullWindow };
    float columnWidth { 0 };
    ShareholderAxes axes;
    int cursorX { 0 };
    int crosshairX { 0 };
    bool crosshairShown { false };
    int cursorColumn { -1 };
    int pendingHintRow { -1 };
    std::vector<std::unique_ptr<HolderListItem>> holderItems;

    std::array<VC_Control*, kHolderClasses> majorButtons {};
    std::array<VC_Control*, kHolderClasses> minorButtons {};
    std::array<VC_Control*, 3> pageButtons {};
    std::array<VC_Control*, kCharts> charts {};
    std::array<VC_HTMLViewer*, 5> hintViewers {};
    std::array<VC_HTMLViewer*, 3> descriptions {};
    VC_Listbox* distribListBox { nullptr };
    VC_Listbox* supervisorListBox { nullptr };
    VC_HTMLViewer* top10Viewer { nullptr };
    VC_HTMLViewer* supervisorViewer { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_Scrollbar* scrollBar { nullptr };

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void RestartChain();
    void RunStage(int stage, float seconds);
    void ResetForShow();
    void SetWindow();
    void ShowWaitingText();
    // The name's height laid out at the name viewer's width, into the document.
    int LayOutName(HtmlDocument& document, const std::string& name);
    // The text wrapped to the width, lines joined by the two characters backslash and n.
    std::string WrapToWidth(const std::string& text, int width);
    void DrawChartBars(int chart, VC_Control& panel, float referenceWidth, float offset);
    void DrawAxisLabels(int chart, VC_Control& panel);

    VC_Control* bgPanel { nullptr };
    VC_Control* funcPanel { nullptr };
    std::array<VC_Control*, 3> titleLabels {};
    std::array<VC_Control*, 3> chartBasePanels {};
    std::array<VC_Control*, 3> pieceBasePanels {};
    std::array<VC_Control*, 3> rightBasePanels {};
    std::array<VC_Control*, 2> linePanels {};
    std::array<VC_HTMLViewer*, 5> htmlViewers {};
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* lNumLabel { nullptr };
    VC_Label* rNumLabel { nullptr };
    VC_Control* listPanel { nullptr };
    VC_Control* listLinePanel { nullptr };
    VC_Listbox* listTitle { nullptr };
    VC_HTMLViewer* nameViewer { nullptr };
    std::array<VC_Label*, 5> itemLabels {};
    VC_HTMLViewer* supervisorTitleViewer { nullptr };
    ChartPainter* m_painter { nullptr };
};
