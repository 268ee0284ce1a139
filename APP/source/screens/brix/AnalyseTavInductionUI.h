#pragma once
// The signal tab of the Tav edition in the stock page frame: the stock induction tab's day K-line
// chart (candles, the 5-, 10- and 20-day averages with the marks under the bars they drop next,
// the market-data centre's high and low turning points with their line, the nearest resistance and
// support, the extreme labels, the crosshair and the information line with the bar's EMA 23) with
// the edition's own marks: the EMA 23 line and the cowbear K-line marks, a cow under the low of a
// rising bar of a kind-1 date and a bear over the high of a falling bar of a kind-2 date (the
// switch button shows both, the cows or the bears). Under the chart four sub-charts stand one over
// the other: volume, foreign investors, investment trusts and dealers. On the right the state strip
// (the stock's stars and gold from its cow-bear topic, the attack), the help link and the trigger
// list of the stock's strategy history with three tabs: all signals, a long or a short strategy
// of the Tav strategy table.
//
// Data: five request steps from the update, each armed by the reply before it and skipped, handing
// its frame on, while the data hub holds the stock's list: the day candles, the cowbear marks, the
// institutional rows, the EMA 23 rows and the high/low matches, which rebuild the bars. A show, a
// stock change and the daily reset start over (after the reset every step asks, since the hub's
// lists are of the day before); a refused step is asked again at the refusals' pace, the first
// refusal told; a renewed token of either service restarts the chain at the step it refused (the
// Tav token, failing that, at the EMA 23 step), and a Tav step the hub could not send without a
// token goes once a token is there. The trigger list
// is filled on showing and each time the page frame's strategy chain has run through.
#include "screens/brix/TavMarks.h"
#include "screens/induction/AnalyseInductionUI.h"

class VC_BitButton;
class VC_BitPanel;

class AnalyseTavInductionUI : public AnalyseInductionUI {
public:
    static constexpr int kStackedCharts = 4;
    // The layout's switches 0 to 5 are the stock screen's switches from this one on; switch 6, the
    // EMA 23 line, takes the place of the stock screen's turning-point marks.
    static constexpr int kFirstTavSwitch = SwitchTurnLine;
    static constexpr int kEmaSwitch = SwitchTurnMarks;

    // The chain's countdowns.
    struct Chain {
        float dayKLine { 0 };
        float corporate { 0 };
        float ema23 { 0 };
        float cowbear { 0 };
        float highLow { 0 };
    };

    explicit AnalyseTavInductionUI(std::unique_ptr<InductionHost> host);

    std::string GetClassName() const override { return "AnalyseTavInductionUI"; }
    UI* CreateInstance() const override;
    std::string GetLayoutFileName() const override { return "ui/analysetavinductionui.xml"; }
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnShow(bool shown) override;
    void RebuildBars() override;
    bool UpdateLiveBar() override;
    void BuildInfoHtml(const InductionBar& bar, const InductionBar* previous) override;
    // Bars in view after a rebuild: 60, the compact page 30.
    virtual int GetVisibleBarCount() const { return 60; }

    // The cowbear marks' dates from the data hub's list.
    void CollectCowbearDates();
    // The EMA 23 of bar `index` from the bar before it, with weight 1 / period.
    float LiveEma23(int index, int period) const;
    // The next of the three cowbear mark modes (both kinds, kind 1, kind 2).
    void OnSwitchButtonClick();
    void OnInfoButtonClick();

    // State, for tests and the drawers.
    const Chain& GetChain() const { return chain; }
    const CowbearDates& GetCowbearDates() const { return cowbear; }
    int GetSwitchMode() const { return switchMode; }

protected:
    void OnCreate(UICreateContext& context) override;
    int OpeningBars() const override { return GetVisibleBarCount(); }
    IndicatorVariant BarVariant() const override { return IndicatorVariant::TavInduction(); }
    int FunctionCount() const override { return 0; }
    void SplitChartArea() override;
    void ResetStages() override;
    void OnStockChanged() override;
    bool TimeLabelOnEveryRow() const override { return true; }
    bool TriggerPageIsTenthOfList() const override { return true; }
    bool RestartsTypeList() const override { return true; }
    std::string SwitchTextToStore(const std::string& stored) const override;
    int ExtremeLabelGap(int) const override { return 0; }
    float TurnPointOffset() const override { return 0.75f * barWidth * 0.5f; }
    void DrawAverageDropMarks(VC_Control* control, const ChartWindow& window) override;
    void DrawBarMarks(VC_Control* control, const ChartWindow& window, const std::function<float(float)>& priceY) override;
    // The stacked sub-charts' titles: volume, foreign investors, investment trusts, dealers.
    std::string FunctionCaption(int function, const InductionBar& bar, const InductionBar* previous) const override;
    void FillTriggerRows() override;
    std::vector<SignalType> SignalTypesOf(int tab) const override;

    void RunChain(float seconds);
    // The four sub-charts, a quarter of the panel each under its title.
    void DrawSubCharts(VC_Control* panel);
    void DrawStatePanel(VC_Control* panel);

    // A reply of a step: the next step on success; a refusal other than for the token asks the
    // same step again at the refusals' pace, the first of a run told in its box.
    void AnswerStep(int error, float* next, float& step);
    // A step of the Tav service not sent for want of its token: the token is asked for once and the
    // step goes once the hub holds one, whichever screen's ask brought it.
    void AwaitTavToken(GameCenter& hub, float& step);

    Chain chain;
    // The steps a refused token stopped, started again when that service's new token arrives.
    float* failedStep { nullptr };
    float* failedTavStep { nullptr };
    // The Tav step waiting for a token the hub lacked when it was to be sent.
    float* tavStepAwaitsToken { nullptr };
    // Set by the daily reset (also while hidden): every list the hub holds may be of the day before
    // (the candles without its close, no rows, averages or marks of its own), so each step asks for
    // its list instead of taking it as held, until its good reply.
    struct StaleSteps {
        bool dayKLine { false };
        bool corporate { false };
        bool ema23 { false };
        bool cowbear { false };
        bool highLow { false };
    };
    StaleSteps staleSteps;
    void MarkListsStale() override { staleSteps = { true, true, true, true, true }; }
    CowbearDates cowbear;
    int switchMode { 0 };

    VC_BitPanel* starPanel { nullptr };
    VC_BitPanel* goldPanel { nullptr };
    VC_Control* statePanel { nullptr };
    VC_BitButton* switchButton { nullptr };
    VC_Button* infoButton { nullptr };
    VC_Label* attackLabel { nullptr };
    // The cowbear marks' template (the layout's "HighLowButton"): up 0 the cow, down the bear.
    VC_Button* cowbearButton { nullptr };
};
