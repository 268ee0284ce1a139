#pragma once
// The induction tab of the LM product in the stock page frame: the stock induction tab's chart,
// sub-panels, strips, crosshair and information line over the stock's day K-line, with the week's
// holding ratio of every bar (the four largest holding levels of the weekly shareholding
// distribution) in a sub-panel of its own, the market-data centre's high/low matches as its
// turning points, six overlay switches (the turning-point line, resistance, support and the 5-,
// 10- and 20-day averages, kept in characters 3 to 8 of the profile's "JujiaSwitchs"), an
// information button to the stock's information page, and the LM service's signals for the stock
// with three filter tabs (all, the long and the short kinds) whose types match the signals' titles.
//
// Data: five request stages from the update (day candles, institutional rows, the shareholding
// distribution, the high/low matches, which rebuild the bars, and the LM signal history), each armed
// by the reply before it and skipped when the data hub already holds the stock's list. A show, a
// stock change, the daily reset and a renewed market-data token start them over; a 401 on the
// candles asks for a token, on the later stages drops it; other errors stop the chain with the
// error box.
#include "screens/induction/AnalyseInductionUI.h"

class AnalyseLMInductionUI : public AnalyseInductionUI {
public:
    static constexpr int kLMSwitchCount = 6;
    // The LM switches stand for the stock screen's switches from this one on.
    static constexpr int kFirstLMSwitch = SwitchTurnLine;

    explicit AnalyseLMInductionUI(std::unique_ptr<InductionHost> host);

    std::string GetClassName() const override { return "AnalyseLMInductionUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analyselminductionui.xml"; }
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnShow(bool shown) override;
    void RebuildBars() override;

    float GetHoldingCountdown() const { return holdingCountdown; }
    ValueRange<float> GetHoldingRatioRange() const { return holdingRatioRange; }
    int GetVolumeAxisMax() const { return volumeAxisMax; }
    bool IsInformationButtonShown() const;

protected:
    void OnCreate(UICreateContext& context) override;
    int OpeningBars() const override { return GetDefaultBarCount(); }
    IndicatorVariant BarVariant() const override { return IndicatorVariant::LMInduction(); }
    void OnFullButton() override;
    // The chart leaves room for the crosshair's date box and the switch row under it.
    void SplitChartArea() override;
    int CheckStripLength() const override;
    int FuncSlotAdvance(int buttonWidth) const override;
    void DrawFunction(int function, VC_Control* panel, int top, float height) override;
    void DrawVolumePanel(VC_Control* panel, int top, float height) override;
    // The stock tab's ranges with the 5- and 20-day averages alone widening the prices, a whole-number
    // volume axis and the holding ratios' own range.
    void ComputeChartRanges() override;
    void FillTriggerRows() override;
    std::vector<SignalType> SignalTypesOf(int tab) const override;
    void ShowRowsOfType(const SignalType& type) override;
    bool RestartsTypeList() const override { return true; }
    bool TimeLabelOnEveryRow() const override { return true; }
    std::string SwitchTextToStore(const std::string& stored) const override;
    std::string FunctionCaption(int function, const InductionBar& bar, const InductionBar* previous) const override;

    // No turning-point marks: the extreme labels sit on the bar, the turning-point line half a candle
    // body off the price, and a triangle under each bar an average drops next.
    int ExtremeLabelGap(int) const override { return 0; }
    float TurnPointOffset() const override { return 0.75f * barWidth * 0.5f; }
    void DrawAverageDropMarks(VC_Control* control, const ChartWindow& window) override;

    void DrawHoldingPanel(VC_Control* panel, int top, float height);
    void OnInformationButton();
    // The five stages start over from the day candles; a stock change also empties the tab.
    void ResetStages() override;
    void OnStockChanged() override;
    // The week's holding ratios of the bars, searched newest record first.
    void FillHoldingRatios();

    VC_Control* informationButton { nullptr };
    float holdingCountdown { 0 };
    ValueRange<float> holdingRatioRange;
    int volumeAxisMax { 100 };
};
