#pragma once
// The chips tab of the stock page frame: who bought and sold the frame's stock over a chosen period
// (nine preset periods in trading days, or a custom range picked on the date-range picker). Mode 0
// ("FuncButton0") shows the institutional board (three ring gauges with their amounts and five
// statistics), the top-15 buying and selling brokers with comparison lists and the power bar beside
// the price and volume charts; mode 1 ("FuncButton1") shows the brokers of the period as a branch
// list (buying or selling side), the chosen branch's daily trades as a list and as net bars under a
// second price chart, and the branch's summary over the period.
//
// Loading runs as a chain of countdowns from the per-frame update: a period's top-15 lists (asked
// for unless the data hub holds them for this stock), then, while no bars exist, the day candles
// (more than 30 held count), the institutional rows and the indicator row, each step passing at once
// when the hub holds its list for the stock; the indicator step builds the bars and the lists. A
// branch choice asks for the branch's daily trades over the bars' dates. A refused token renews it
// and the step that failed runs again once the new token arrives.
//
// Main thread only. Drawing goes through a ChartPainter (tests put a recording one in place).
#include "screens/chips/ChipsBars.h"
#include "screens/chips/ChipsBrokerRanks.h"
#include "screens/chips/ChipsInstitutional.h"
#include "shell/RetryPause.h"
#include "shell/SessionMark.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class StockPageHost;
class TimePickUI;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
struct Rect;

class AnalyseChipsUI : public CustomUI {
public:
    // The steps of the loading chain.
    enum class Step { None, Top15, KLine, Institutional, Indicator, Branch };

    explicit AnalyseChipsUI(StockPageHost& frame);
    ~AnalyseChipsUI() override;

    std::string GetClassName() const override { return "AnalyseChipsUI"; }
    UI* CreateInstance() const override { return new AnalyseChipsUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/AnalyseChipsUI.xml"; }
    void RefreshTitle() override { }

    void SelectMode(VC_Control* button);
    // A period button, or null for the custom range.
    void SelectPeriod(VC_Control* button);
    void SetPeriodDays(int days);
    void SelectSide(VC_Control* button);
    void OpenRangePicker();
    void ShowInfo();
    void BuildBrokerLists();
    void BuildInstitutionalSummary(int days);
    void BuildBars();
    void ApplyBranchDaily();
    void UpdateQuoteViewers(const ChipsBar* bar);
    void OnBrokerListMouseDown(VC_Listbox* list);
    void OnBranchListMouseDown(int x, int y);
    void OnChartDoubleClick(int x, int y);
    void OnChartMouseMove(int x, int y);

    // Draw handlers.
    void DrawPriceChart(VC_Control& panel);
    void DrawVolumeChart(VC_Control& panel);
    void DrawBranchNetChart(VC_Control& panel);
    void DrawBoard(VC_Control& panel);
    void DrawPowerBar(VC_Control& panel);
    void DrawBranchList(VC_Control& panel);
    void DrawTop15Cell(VC_Listbox& list, int cell, const Rect& rect);
    void DrawTop15Header(VC_Listbox& list, int column, const Rect& rect);
    void DrawPkCell(VC_Listbox& list, int cell, const Rect& rect);
    void DrawDetailCell(VC_Listbox& list, int cell, const Rect& rect);
    void DrawChipsCell(VC_Listbox& list, int cell, const Rect& rect);

    void SetPainter(ChartPainter* painter) { m_painter = painter; }
    VC_Control* Control(const std::string& name) const;
    VC_Listbox* List(const std::string& name) const;
    const std::string& ChosenBranch() const;
    TimePickUI* Picker() const { return m_picker.Peek(); }

    StockPageHost* pageFrame;
    int mode { 0 };
    int periodButton { 0 };
    int periodDays { 0 };
    float top15Countdown { 0 };
    float klineCountdown { 0 };
    float institutionalCountdown { 0 };
    float indicatorCountdown { 0 };
    float branchCountdown { 0 };
    // The step whose reply was a refused token: it runs again when the new token arrives.
    Step failedStep { Step::None };
    // After the daily reset (or a wake) every step asks the service again, whatever the hub holds
    // for the stock from the day before, until the chain's last step has come.
    bool reloadDue { false };
    // What the tab held as it hid: a reset while hidden sets the reload at the next show.
    SessionMark heldLists;
    // A step refused otherwise runs again after the pace's pause; the first refusal of a run is told.
    RetryPause refusalPause;
    std::string windowStart;
    std::string windowEnd;
    std::string rangeStart;
    std::string rangeEnd;
    std::vector<ChipsBar> bars;
    ChipsScales scales;
    float barStep { 0 };
    ChipsBrokerRanks ranks;
    ChipsInstitutionalSums sums;
    ChipsBoardArcs arcs;
    bool boardBuilt { false };
    // The crosshair: shown, the pointer over a chart panel, the picked bar and its place.
    bool crosshairOn { false };
    int cursorX { 0 };
    int cursorY { 0 };
    int crosshairX { -1 };
    int crosshairY { -1 };
    int selectedBar { -1 };
    // The bar whose prices the next update shows; -1 none.
    int pendingBar { -1 };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // The countdown that runs the step (none for a step without one).
    float* StepCountdown(Step step);
    GameCenter* Hub() const;
    ChartPainter& Painter() const;
    void ResetPage();
    void ShowMode(int shownMode);
    void RequestTop15(int days);
    // The broker lists, the power bar's ranks and the institutional board emptied.
    void ClearPeriodFigures();
    // A period whose lists are asked for: none of another period's figures, its range on the bars.
    void ShowPeriodAwaited();
    void RunChain(float seconds);
    // The newest bar takes the live quote (a new day's bar once the day trades) and the lines follow.
    void FollowLiveQuote();
    void RunBranchStep();
    void HitTestBar();
    void PlaceCrosshair();
    bool PaintNoData(VC_Control& panel);
    float BarCentre(int i) const { return (static_cast<float>(i) + 0.5f) * barStep; }
    float PriceY(float price, float height) const;
    void DrawBarMarks(VC_Control& panel, float bottom);
    void SetCaption(const std::string& name, const std::string& caption);
    // Whether the data hub's broker tables answer for the open stock.
    bool TablesAreForSymbol() const;

    std::vector<std::pair<std::string, VC_Control*>> m_controls;
    std::array<VC_Button*, 2> m_funcButtons {};
    std::array<VC_Button*, 9> m_periodButtons {};
    std::array<VC_Button*, 2> m_sideButtons {};
    DialogHolder<TimePickUI> m_picker { *this };
    ChartPainter* m_painter { nullptr };
};
