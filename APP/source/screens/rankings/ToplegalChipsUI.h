#pragma once
// The chips panel, page 0 of the ranking page: the newest index-future chips figures, the retail
// ratio and the market price-earnings ratio each against the index close for the days that have
// both a day bar and a chips record, four bar charts of the institutional flows (foreign, trusts,
// dealers, all) and the summary labels of the newest day or of the day under the chart cursor
// (double click switches it on and off). Its data comes in a chain of timed requests (day bars,
// then chips, then net profile) and four flow requests, all restarted by every show, the daily
// reset, and once the day's chips are out (15:00; every few minutes while they are late). Main
// thread only.
#include "data/StockListHold.h"
#include "screens/rankings/ChipsAxes.h"
#include "shell/RetryPause.h"
#include "ui/AfterCloseRefresh.h"
#include "ui/CustomUI.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class VC_Label;
class VC_Listbox;

class ToplegalChipsUI : public CustomUI {
public:
    struct ChipsRow {
        std::string date;
        std::string monthLabel;
        float close { 0 };
        float retailRatio { 0 };
        int retailLong { 0 };
        int retailShort { 0 };
        float per { 0 };
        bool hasPer { false };
    };
    struct FlowEntry {
        std::string dateLabel;
        double value { 0 };
    };
    struct FlowChart {
        std::vector<FlowEntry> series;
        int scale { 0 }; // top = scale, bottom = -scale, step = scale
        VC_Control* panel { nullptr };
    };
    // The flow charts in the order of their panels: foreign, credit (trusts), self (dealers), bank (all).
    enum Flow : int { ForeignFlow, CreditFlow, SelfFlow, BankFlow, kFlowCount };

    ToplegalChipsUI();
    ~ToplegalChipsUI() override;

    std::string GetClassName() const override { return "ToplegalChipsUI"; }
    UI* CreateInstance() const override { return new ToplegalChipsUI(); }
    std::string GetLayoutFileName() const override { return "ui/toplegalchipsui.xml"; }

    void BuildChipsRows();
    void ApplyNetProfile();
    // The hub's history list of one market symbol (0 "Y9999", 1 "GB999", 2 "X9999", 3 "Z9999").
    void BuildFlowSeries(int list);
    void ShowRowValues(const ChipsRow& row);
    void ShowLatestRow();

    // Drawing and the cursor.
    void PaintRetailPanel(VC_Control& panel);
    void PaintPerPanel(VC_Control& panel);
    void PaintFlowPanel(VC_Control& panel, const FlowChart& chart);
    void DrawChipsCell(VC_Listbox& list, int index, const Rect& cell);
    void OnChartDoubleClick(int x, int y);
    void OnChartMouseMove(int x, int y);
    void PickCursorRow();
    void ShowCursorRow();

    // Blue below 13, green from 13 to 17, red above 17.
    static ColorF PerColour(float per);
    // The colour of the PER line below 13.
    static constexpr ColorF kPerLowColour { 0.00784f, 0.655f, 0.941f, 1 };

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }
    const std::vector<ChipsRow>& GetRows() const { return m_rows; }
    const FlowChart& GetFlow(Flow flow) const { return m_flows[static_cast<std::size_t>(flow)]; }
    const ChipsAxis& GetRetailAxis() const { return m_retailAxis; }
    const ChipsAxis& GetIndexAxis() const { return m_indexAxis; }
    const ChipsAxis& GetPerAxis() const { return m_perAxis; }
    const ChipsAxis& GetPerIndexAxis() const { return m_perIndexAxis; }
    bool IsCursorOn() const { return m_cursorOn; }
    int GetCursorRow() const { return m_cursorRow; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void BindControls();
    void RestartRequests(float klineDelay);
    void RunCountdowns(float seconds);
    void PlaceAllLabels();
    void DrawAxisLabels(VC_Control& panel, const ChipsAxis& axis, VC_Label* stamp, bool grid);
    void DrawIndexLine(VC_Control& panel, const ChipsAxis& axis, bool onlyWithPer);
    void DrawMonthLabel(VC_Control& panel, const ChipsRow& row, float x);
    void DrawCursor(VC_Control& panel);

    VC_Control* m_bgPanel { nullptr };
    VC_Listbox* m_chipsListBox { nullptr };
    VC_Control* m_retailPanel { nullptr };
    VC_Control* m_perPanel { nullptr };
    VC_Label* m_numLabel { nullptr };
    VC_Label* m_rateLabel { nullptr };
    VC_Label* m_dateLabel { nullptr };
    VC_Label* m_markLabel { nullptr };
    VC_Label* m_txfUpdateLabel { nullptr };
    VC_Label* m_lastRetailLabel { nullptr };
    VC_Label* m_latestPerLabel { nullptr };
    VC_Label* m_retailLongLabel { nullptr };
    VC_Label* m_retailShortLabel { nullptr };
    VC_Control* m_xPanel { nullptr };
    VC_Label* m_xLabel { nullptr };
    VC_Label* m_numLabel2 { nullptr };
    VC_Label* m_dateLabel2 { nullptr };
    std::array<VC_Label*, 6> m_nameLabels {};
    std::array<VC_Control*, 2> m_sepPanels {};
    VC_Control* m_seperatePanel { nullptr };
    std::array<VC_Control*, 4> m_buPanels {};

    bool m_cursorOn { false };
    int m_cursorX { 0 };
    int m_cursorY { 0 };
    int m_cursorPixelX { 0 };
    int m_cursorRow { -1 };
    float m_slotWidth { 0 };
    float m_klineCountdown { 0 };
    // The paces at which a refused reading is asked again: the chain's and the flows'.
    RetryPause m_refusedRetry;
    RetryPause m_flowRetry;
    float m_netProfileCountdown { 0 };
    float m_txfChipsCountdown { 0 };
    std::array<float, kFlowCount> m_flowCountdowns {};
    std::vector<ChipsRow> m_rows;
    std::array<FlowChart, kFlowCount> m_flows;
    ChipsAxis m_retailAxis;
    ChipsAxis m_indexAxis;
    ChipsAxis m_perAxis;
    ChipsAxis m_perIndexAxis;
    ChartPainter* m_painter;
    // Loads everything again once the newest chips are out (15:00) and while an older day's show.
    AfterCloseRefresh m_freshness;
    // The market's symbol held on the hub while shown (its earnings list is shared with stock screens).
    StockListHold m_marketHold;
};
