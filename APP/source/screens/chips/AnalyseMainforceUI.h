#pragma once
// The main-force tab of the stock page frame: for the frame's stock, one slot a trading day on one time
// axis in three panels, with one zoom and scroll position: the main force's net as a share of the
// volume over 5 and 20 days as two lines ("ForienerPanel"), its net buying of the day as a histogram
// ("CreditPanel"), and the buying less the selling branches of the day as a histogram ("SelfPanel"),
// each panel with the close as a price line of its own scale; check boxes over each panel switch its
// elements. A double click switches a crosshair that follows the pointer, dates the day under each
// panel and shows that day's values in an info box per panel. The data list beside them has one row a
// day, newest first.
//
// The tab loads the day candles (unless the data hub holds more than 30 of the stock) and the
// indicator rows (unless held), then builds its rows; a new token or the daily reset starts again.
// Errors other than an expired token are dropped: the panels keep saying there is nothing to show.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "data/AskRetry.h"
#include "shell/SessionMark.h"
#include "screens/chips/ChipsWindow.h"
#include "screens/chips/MainforceRow.h"
#include "screens/chips/MainforceScales.h"
#include "ui/CustomUI.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class VC_CheckBox;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
class StockPageHost;

class AnalyseMainforceUI : public CustomUI {
public:
    // The check boxes: the top panel's price line and two lines, then the histograms of the middle and
    // bottom panels and their price lines.
    enum Check : int { PriceCheck = 0, Line5Check, Line20Check, CreditBarsCheck, SelfBarsCheck, CreditPriceCheck, SelfPriceCheck };
    enum Panel : int { ForienerPanel = 0, CreditPanel, SelfPanel };
    static constexpr int kInitialCount = 45;

    explicit AnalyseMainforceUI(StockPageHost& frame);
    ~AnalyseMainforceUI() override;

    std::string GetClassName() const override { return "AnalyseMainforceUI"; }
    UI* CreateInstance() const override { return new AnalyseMainforceUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysemainforceui.xml"; }
    void RefreshTitle() override { }
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    void BuildRows();
    void ComputeChartScales();
    void DrawPanel(int panel, VC_Control* control);
    void OnChartDoubleClick(int x, int y);
    void OnChartMouseMove(int x, int y);
    void LocateCrosshair();
    void UpdateCrosshairLabels();
    void OnScrollBarChange();

    void SetPainter(ChartPainter* painter) { m_painter = painter; }
    VC_Control* PanelControl(int panel) const { return panels[static_cast<std::size_t>(panel)]; }
    VC_CheckBox* CheckBox(int check) const { return checkBoxes[static_cast<std::size_t>(check)]; }
    VC_HTMLViewer* InfoBox(int panel) const { return infoBoxes[static_cast<std::size_t>(panel)]; }
    VC_Listbox* DataList() const { return dataListBox; }

    StockPageHost* pageFrame;
    std::vector<MainforceRow> rows;
    ChipsWindow window;
    MainforceScales scales;
    bool crosshairOn { false };
    int pointerX { 0 };
    int pointerY { 0 };
    int crossIndex { -1 };
    int crossX { -1 };
    int crossY { -1 };
    // The request stages (seconds; 0 idle).
    float dayCountdown { 0 };
    // The stages refused, asked again: with the new token after a 401, at the pace after another.
    AskRetry askRetry;
    float indicatorCountdown { 0 };
    // Set by the daily reset: the stock's candles and indicator rows held in the hub are of the day
    // before (the reset leaves them), so both are asked again instead of taken, until the rebuild.
    bool reloadDue { false };
    // What the tab held as it hid: a reset while hidden sets the reload at the next show.
    SessionMark heldLists;

    VC_Label* numLabel { nullptr };
    VC_Label* lNumLabel { nullptr };
    VC_Label* dayLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Label* xLabel { nullptr };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    ChartPainter& Painter() const;
    bool Switched(int check) const;
    float TopWidth() const;
    void ShowInfoBoxes(bool show);
    // The check boxes of each row one after the other, `gap` apart.
    void LineUpCheckBoxes(int gap);
    void DrawCrosshair(VC_Control& panel);

    VC_Control* bgPanel { nullptr };
    VC_Control* leftBasePanel { nullptr };
    VC_Control* rightBasePanel { nullptr };
    VC_Listbox* dataListBox { nullptr };
    VC_Control* forienerBasePanel { nullptr };
    VC_Label* titleLabel { nullptr };
    VC_Scrollbar* scrollBar { nullptr };
    std::array<VC_Control*, 3> panels {};
    std::array<VC_CheckBox*, 7> checkBoxes {};
    std::array<VC_HTMLViewer*, 3> infoBoxes {};
    ChartPainter* m_painter { nullptr };
};
