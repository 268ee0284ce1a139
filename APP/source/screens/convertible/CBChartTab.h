#pragma once
// The convertible-bond chart tab of the stock page frame: the stock's day candles with the daily
// prices of one of its convertible bonds, the strip of the stock's bonds, the bond card, two stacked
// sub-charts of sixteen (fifteen) functions with a function strip, and the info lines of the newest
// or the picked bar.
//
// One implementation serves both tabs; `induction` chooses the rules of the signal edition's tab
// (AnalyseCBInductionUI) over the analysis tab's (AnalyseCBUI):
//   - functions: 16 (the chip values A and B as unsigned bars) or 15 (the derived chip value);
//   - the card: from the bond's strategy record of the logic service, with the six trigger rows, or
//     from the bond table (and the lecturer's record when the hub has one);
//   - the bond strip leaves expired bonds out, and the tab lays the chart over the full width (no
//     card) for a stock opened without a bond code; with no stock it says there is no data;
//   - the scales count every bar of the window, or only those whose cell lies inside the panel;
//   - the date texts (text 105 or 107 on the bars), the chip values read from the institutional row.
//
// Data: five request steps from the update (day candles, institutional rows, indicator rows, the
// card, then the bond's candles after the bars are built), each skipped while the data hub holds
// its list for this stock; the bond's quote stream is held while the tab shows and let go when
// another bond or stock is picked. Main thread only.
#include "data/GameCenter.h"
#include "data/StockListHold.h"
#include "screens/convertible/CBBarRecord.h"
#include "screens/convertible/CBBarWindow.h"
#include "screens/convertible/CBChartScales.h"
#include "screens/convertible/CBFunction.h"
#include "shell/BasePreset.h"
#include "shell/RetryPause.h"
#include "shell/SessionMark.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class HtmlDocument;
class StockPageHost;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

// One convertible bond of the current stock: a tab of the bond strip.
struct CBListItem {
    int x { 0 };
    int width { 0 };
    std::string name;
    std::string code;
    bool selected { false };
};

// One button of the function strip: its left edge from the strip's start and its width.
struct FuncButtonSlot {
    int x { 0 };
    int width { 0 };
    VC_Button* button { nullptr };
};

class CBChartTab : public CustomUI {
public:
    static constexpr int kInductionFunctions = 16;
    static constexpr int kAnalysisFunctions = 15;

    CBChartTab(StockPageHost& host, bool induction);
    ~CBChartTab() override;

    // Bars in the window when the bars are rebuilt: 60, the compact tabs 30.
    virtual int GetDefaultBarCount() const { return 60; }

    bool IsInduction() const { return m_induction; }
    int FunctionCount() const { return CBFunctionCount(m_induction); }

    // Picks the bar under cursorX (relative to the chart panel).
    void PickCursorBar();
    // Zeroes every bar's bond values and the bond's quote values (another bond was picked).
    void ClearBondData();
    void RebuildChart();
    void UpdateCursorBar();
    // Reassembles the bars from the data hub's lists; false without a hub.
    bool AssembleBars();
    void BuildBondItems();
    void UpdateLiveBar();
    void MergeBondCandles();
    void RefreshInfoLine();
    void BuildBondCard();
    void ComputeChartScales();
    void BuildInfoLines(const CBBarRecord& bar, const CBBarRecord* previous);
    // The first function button whose Hint reads as the function; 0 when none does.
    int FindFunctionButton(int function) const;
    void SelectLowerFunction(VC_Control* button);
    // The full-width layout without a card (induction tab only).
    void ApplyLayoutMode();

    // Drawing goes through the painter (the program's by default; tests record).
    void SetChartPainter(ChartPainter& painter) { m_painter = &painter; }
    ChartPainter& Painter() const;

    // State, for the drawers and tests.
    const std::vector<CBBarRecord>& GetBars() const { return bars; }
    const std::vector<CBListItem>& GetBondItems() const { return bondItems; }
    const std::vector<FuncButtonSlot>& GetFuncButtonSlots() const { return funcButtonSlots; }
    const std::string& GetBondCode() const { return bondCode; }
    const std::string& GetBondSubscription() const { return bondSubscription; }
    const CBBarWindow& GetWindow() const { return window; }
    const CBChartScales& GetScales() const { return scales; }
    int GetUpperFunction() const { return upperFunction; }
    int GetLowerFunction() const { return lowerFunction; }
    bool IsCursorActive() const { return cursorActive; }
    int GetCursorIndex() const { return cursorIndex; }
    bool IsScrollHeld() const { return scrollHeld; }
    float GetBarWidth() const { return barWidth; }
    const std::vector<std::string>& GetAxisTexts() const { return axisTexts; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnStreamLookTurned() override;
    void OnResize(int width, int height) override;
    void OnWheel(VC_Control* region, int x, int y, float steps) override;

    // The countdowns of the request chain, in seconds; idle at 0 or below.
    struct Chain {
        float dayK { 0 };
        float bondK { 0 };
        float indicator { 0 };
        float corporate { 0 };
        float bondSummary { 0 };
        // The step whose reply is awaited: its list, once it holds the stock, moves the chain on
        // even when the reply's message went to another screen.
        enum class Awaited { None, DayK, Corporate, Indicator } awaited { Awaited::None };
        // How often the stock's candles were asked for again after another stock's took the list.
        int candlesAgain { 0 };
        // How long the awaited step has waited, and how often a step that never came was asked again
        // (a screen that empties the hub's lists can take the rows after their reply).
        float awaitedFor { 0 };
        int stalls { 0 };
        // Set by the daily reset: the stock's lists the hub holds are the day before's (the reset
        // leaves them), so each step asks its set again and only a reply moves the chain on, until
        // the card's step has run.
        bool reloadDue { false };
        // The bond's candles and (signal tab) the bond's record were asked for and not answered yet.
        bool bondKAwaited { false };
        bool logicAwaited { false };
        // The bond's record asked for again after a refusal.
        float logic { 0 };
        // The pace of a refused step, of the bond's candles and of the bond's record.
        RetryPause stepPause;
        RetryPause bondKPause;
        RetryPause logicPause;
    };

    void RunChain(float seconds);
    void RebuildBondItemsKeepingPick();
    void ResetForStock();
    // The bond stream is let go (another bond or stock, hidden).
    void ReleaseBondStream();
    // The bond the stock was opened with: the page frame's bond code.
    std::string OpenedBondCode() const;
    std::string Symbol() const;
    GameCenter* Hub() const;
    // The chart panel that shows (the full-width one in that layout).
    VC_Control* ShownChartPanel() const;
    void SyncScrollBar();
    void SetBarWidthFromChart();

    // Input.
    void OnBarScroll();
    void OnBondStripDown(int x);
    void DrawBondStrip(VC_Control* panel);
    void OnFuncSelectClick();
    void OnFuncListDown();
    // The function strip's scroll bar goes to the screen's scroll controller, so a drag moves it.
    void AttachFuncStrip();
    void OnFuncStripDown(int x, int y);
    void OnFuncStripMove(int x, int y);
    void OnFuncStripUp(int x, int y);
    void DrawFuncStrip(VC_Control* panel);
    void UpdateStripArrows();
    void OnStripLeftClick(VC_Control* button);
    void OnStripRightClick(VC_Control* button);
    void DrawTriggerRow(VC_Listbox& list, int row, const Rect& cell);
    void OnChartDoubleClick(int x, int y);
    void OnChartMouseMove(int x, int y);

    // Drawing.
    void DrawMainChart(VC_Control* panel);
    void DrawSubChartArea(VC_Control* panel);
    void DrawFunction(int index, VC_Control* panel, int top, float height);
    // The card's bond dates for the chart's bands: A, B, C, D from and to, E.
    std::array<std::string, 6> BandDates() const;

    const bool m_induction;
    // Every control the tab reads was bound (a layout without one refuses the creation).
    bool bound { false };
    StockPageHost* pageFrame { nullptr };
    ChartPainter* m_painter { nullptr };

    VC_Scrollbar* scrollBar0 { nullptr };
    VC_Control* bgPanel { nullptr };
    VC_Control* chartPanel { nullptr };
    VC_Control* volumePanel { nullptr };
    VC_Control* fullChartPanel { nullptr };
    VC_Control* fullVolumePanel { nullptr };
    VC_Control* trianglePanel { nullptr };
    VC_Control* seperatePanel { nullptr };
    VC_Control* seperatePanel2 { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_Control* groupPanel { nullptr };
    VC_Button* groupButton { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Label* nameLabel { nullptr };
    VC_Label* noDataLabel { nullptr };
    VC_Control* startEdit { nullptr };
    VC_Control* endEdit { nullptr };
    VC_Control* editLabel { nullptr };
    VC_Control* filterPanel { nullptr };
    VC_Control* fullFilterPanel { nullptr };
    VC_Button* funcSelectButton { nullptr };
    VC_Button* funcOpenButton { nullptr };
    VC_Listbox* funcListBox { nullptr };
    VC_Control* funcPanel { nullptr };
    VC_Scrollbar* scrollBar3 { nullptr };
    VC_Button* leftButton { nullptr };
    VC_Button* rightButton { nullptr };
    VC_Control* bottomPanel { nullptr };
    std::array<VC_Button*, kInductionFunctions> funcButtons {};
    std::array<std::unique_ptr<HtmlDocument>, kInductionFunctions> infoDocuments;
    std::array<VC_HTMLViewer*, 2> descriptionViewers {};
    VC_HTMLViewer* cardViewer { nullptr };
    VC_Listbox* triggerListBox { nullptr };

    bool rebuildPending { false };
    std::vector<CBBarRecord> bars;
    // The card's source: the bond's strategy record (induction) or its row of the bond table.
    RefPtr<GameCenter::ConvertibleBondStrategy> bondStrategy;
    RefPtr<BasePreset> bondPreset;
    std::vector<FuncButtonSlot> funcButtonSlots;
    std::vector<CBListItem> bondItems;
    std::string bondSubscription;
    std::string bondCode;
    // The bond whose quote stream the tab holds (released when another is picked).
    std::string streamedBond;
    // The stock whose hub lists the shown tab waits on and reads: another screen switching its
    // own stock leaves them.
    StockListHold listHold;
    // The chain took the hub's lists: a tab hidden through a reset asks them again when shown.
    SessionMark listsTaken;
    CBBarWindow window;
    float barWidth { 0 };
    bool scrollHeld { false };
    float cursorX { 0 };
    float cursorY { 0 };
    int crosshairX { 0 };
    int crosshairY { 0 };
    bool cursorActive { false };
    int cursorIndex { -1 };
    // The picked bar's index in `bars`, consumed by the next update; -1 for none.
    int cursorBar { -1 };
    double bondQuoteOpen { 0 };
    double bondQuoteHigh { 0 };
    double bondQuoteLow { 0 };
    double bondQuotePrice { 0 };
    int bondQuoteVolume { 0 };
    CBChartScales scales;
    std::vector<std::string> axisTexts;
    int lowerFunction { 15 };
    int upperFunction { 0 };
    Chain chain;
};
