#pragma once
// The Tav product's swing-band tab of the stock page frame: the open stock's 30-minute candles with
// their volumes, the product's 30-minute EMA and the marks of its long/short strategy (long signals
// under the candles, short signals beside them, short logs over them, dots on the EMA while a long
// signal holds), a signal summary, an HTML info line, the five-level book and the tick list.
//
// Its data comes in a chain of data-hub requests, one per frame at the earliest, each armed by the
// previous reply: the 30-minute history, the product's 30-minute EMA, the long/short matches. A
// full half hour of the page frame's minute bars runs the chain again; live trades move the newest
// bar between rebuilds. A refused market-data token is renewed and the history asked for again at
// once; a refused product token is renewed and the chain goes on from the EMA. Any other refusal
// is asked again at the pace of every refusal (the first of a run told): a refused link never ends
// the chain with the bars standing without their EMA or marks till the next half hour. The EMA and
// long/short lists carry no symbol, so the tab remembers whose reply each holds and uses it only
// for the stock it shows. Main thread only; drawing through a ChartPainter (tests put a recording
// one in place).
#include "screens/klinetab/WavebandBarRecord.h"
#include "shell/RetryPause.h"
#include "ui/AxisLabel.h"
#include "ui/BestFiveLadder.h"
#include "ui/CustomUI.h"
#include "ui/DialogHolder.h"
#include "ui/DrawPrimitives.h"
#include "ui/TickListSource.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class HtmlDocument;
class TrailingStopUI;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
class StockPageHost;
struct Rect;

class AnalyseTavWavebandUI : public CustomUI {
public:
    static constexpr int kPeriod = 30;
    static constexpr int kWindow = 60;
    static constexpr int kTickColumns = 6;

    explicit AnalyseTavWavebandUI(StockPageHost& frame);
    ~AnalyseTavWavebandUI() override;

    std::string GetClassName() const override { return "AnalyseTavWavebandUI"; }
    UI* CreateInstance() const override { return new AnalyseTavWavebandUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysetavwavebandui.xml"; }
    void RefreshTitle() override { }

    // Bars and marks.
    void ClearBars();
    void BuildBars();
    bool UpdateLiveBar();
    // The window fitted to the bars as they are: its bars and their width, the scroll bar (at the
    // newest bars unless the user moved away) and the ranges measured on it.
    void FitWindowToBars();
    void ApplyStrategyMarks();
    void RescaleVisibleRange();

    // Input.
    void OnChartPointerMove(int x, int y);
    void OnChartDoubleClick(int button, int x, int y);
    void OnChartScrollChanged();
    void OnWheel(VC_Control* region, int x, int y, float delta) override;
    void OnSwitchButtonClick();
    void OnSetupButtonClick();
    void OnInfoButtonClick(VC_Control* button);
    void OnTickListScrollTop();
    void OnTickListScrollBottom();
    void PickCursorBar();
    void UpdateCursorLabels();
    void RefreshLastBarInfo();

    // Texts and drawing.
    void BuildInfoHtml(const WavebandBarRecord& bar, const WavebandBarRecord* previous);
    void BuildSignalSummary();
    // Lays the texts of the summary, the info line and the volume caption out again at the tab's
    // present width and type size, each viewer as high as its text.
    void FitTextViewers();
    void RefreshFivePrice();
    void FillTickList();
    void PaintChartPanel(VC_Control* panel);
    void PaintVolumePanel(VC_Control* panel);
    void DrawVolumeBars(VC_Control& panel, int topOffset, int height);
    void DrawFivePricePanel(VC_Control* panel);
    void DrawTickCell(VC_Control* list, int item, const Rect& rect);
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

    VC_Control* Control(const std::string& name) const;
    int FirstVisibleBar() const;
    TrailingStopUI* TrailingStopDialog() const;

    StockPageHost* pageFrame;
    WavebandBars bars;
    float barWidth { 10 };
    int visibleCount { 0 };
    // The slots the window asks for: visibleCount is these, or the whole series when it is
    // shorter, and barWidth gives each bar the width of one of these slots.
    int windowSlots { kWindow };
    bool holdPosition { false };
    int pointerX { 0 };
    int pointerY { 0 };
    bool crosshairShown { false };
    int cursorSlot { 0 };
    int crosshairX { 0 };
    int crosshairY { 0 };
    int pendingInfoBar { -1 };
    float priceTop { 0 };
    float priceBottom { 0 };
    std::vector<AxisLabel> priceAxisLabels;
    int maxHighSlot { 0 };
    int minLowSlot { 0 };
    int volumeTop { 0 };
    float historyCountdown { 0 };
    // The pace at which refused bars are asked again.
    RetryPause historyRetry;
    float emaCountdown { 0 };
    float longShortCountdown { 0 };
    // The pace at which a refused EMA or long/short list is asked again.
    RetryPause emaRetry;
    RetryPause longShortRetry;
    bool tickListPending { false };
    int markFilter { 0 };
    std::string fivePriceKey;
    BestFiveBook book;
    double referencePrice { 0 };
    std::unique_ptr<HtmlDocument> volumeCaptionDoc;
    // A history refused for its token waits for the new token, then goes again at once.
    bool historyAwaitsToken { false };
    // The half hour (seconds from 09:00) whose history the minutes' notices asked for last: the
    // page frame builds its minutes again at every update of the running minute, each naming it.
    int historyHalfHour { -1 };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

    void ResetChart();
    ChartPainter& Painter() const;
    bool SlotShown(int slot, float width) const;

    VC_Control* bgPanel { nullptr };
    VC_Control* chartPanel { nullptr };
    VC_Control* volumePanel { nullptr };
    VC_Control* seperatePanel { nullptr };
    VC_Control* seperatePanel1 { nullptr };
    VC_Button* fStarButton { nullptr };
    VC_Button* hStarButton { nullptr };
    VC_Button* emaDotButton { nullptr };
    VC_Button* yellowDotButton { nullptr };
    VC_Button* switchButton { nullptr };
    VC_HTMLViewer* summaryViewer { nullptr };
    VC_Button* setupButton { nullptr };
    VC_Button* infoButton { nullptr };
    VC_Label* numLabel { nullptr };
    VC_Label* dateLabel { nullptr };
    VC_Label* markLabel { nullptr };
    VC_Control* xPanel { nullptr };
    VC_Control* yPanel { nullptr };
    VC_Label* xLabel { nullptr };
    VC_Label* yLabel { nullptr };
    VC_Control* startEdit { nullptr };
    VC_Control* endEdit { nullptr };
    VC_Control* editLabel { nullptr };
    VC_Control* filterPanel { nullptr };
    VC_Scrollbar* scrollBar0 { nullptr };
    std::array<VC_HTMLViewer*, 2> subDescriptionViewers {};
    VC_Control* fivePricePanel { nullptr };
    BestFiveStamps bookStamps;
    VC_Listbox* detailListBox { nullptr };
    std::array<VC_Label*, 4> noDataLabels {};
    DialogHolder<TrailingStopUI> trailingStopDialog { *this };

private:
    ChartPainter* m_painter { nullptr };
    std::vector<ColorVertex> m_vertices;
    TickListSource m_tickCells;
};
