#pragma once
// The KN edition's diagnosis tab (診斷): for the opened stock, without any chart, a scrolled state
// list of summary items under the stock's valuation-band zones, a scrolled introduction with its
// gene facts, its company information and a grid of detail items, and a list of the strategy
// signals of the stock or of a chosen strategy group. A fund (a code that begins with "0") shows its
// holdings instead: an industry pie and the lists of its holdings and industries.
//
// Items come from numbered rule lists of the string table, evaluated by DiagnosisRules. The tab
// loads, one step a frame over what the data hub already holds, the stock's Kestrin record, day,
// week and month candles, monthly revenue, dividends, statements, their sums, capital expenditure,
// holders and basic data (a fund: its holdings), then rebuilds. Main thread only; drawing goes
// through a ChartPainter (tests put a recording one in place).
#include "data/AskRetry.h"
#include "shell/RetryPause.h"
#include "screens/induction/TriggerRecord.h"
#include "screens/kestrin/DiagnosisItem.h"
#include "screens/kestrin/EtfHoldings.h"
#include "ui/CustomUI.h"
#include "Plinth/display/ColorF.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class GameCenter;
class StockPageHost;
class VC_BitPanel;
class VC_Button;
class VC_HTMLViewer;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;
struct Rect;

class AnalyseKNInductionUI : public CustomUI {
public:
    explicit AnalyseKNInductionUI(StockPageHost& frame);
    ~AnalyseKNInductionUI() override;

    std::string GetClassName() const override { return "AnalyseKNInductionUI"; }
    UI* CreateInstance() const override { return new AnalyseKNInductionUI(*frame); }
    std::string GetLayoutFileName() const override { return "ui/analysekninductionui.xml"; }
    void RefreshTitle() override { }

    // The whole content again from the data hub's lists.
    virtual void RefreshDiagnosis();
    void ClearDiagnosis();

    // The state list and the introduction.
    void BuildIntroduction();
    void FillGeneFacts();
    void UpdateRiverZones();
    void LayoutDiagnosisLists(bool reset);
    void DrawIntroduction(VC_Control* panel);
    void DrawStateList(VC_Control* panel);
    void OnIntroductionMouseDown(VC_Control* panel, int x, int y);
    void OnStateListMouseDown(VC_Control* panel, int x, int y);

    // The trigger list.
    void SelectFunction(VC_Control* button);
    void ToggleGroupList();
    void SelectGroup(VC_Control* list);
    void FillTriggerList();
    void LayoutTriggerRows();
    void DrawTriggerRows(VC_Control* panel);

    // The fund view.
    void BuildEtfHoldings();
    void DrawIndustryChart(VC_Control* panel);
    void DrawIndustryCell(VC_Control* list, int cell, const Rect& rect);
    void DrawCompanyCell(VC_Control* list, int cell, const Rect& rect);

    void SetPainter(ChartPainter* painter) { m_painter = painter; }
    VC_Control* Find(const std::string& name) const;

    StockPageHost* frame;
    std::vector<std::unique_ptr<DiagnosisItem>> summaryItems;
    std::vector<std::unique_ptr<DiagnosisItem>> detailItems;
    std::vector<EtfIndustryRow> industryRows;
    std::vector<EtfCompanyRow> companyRows;
    std::vector<TriggerRecord> triggers;
    std::array<float, 5> peBands {};
    std::array<float, 5> pbBands {};
    std::vector<ColorF> palette;
    int funcIndex { 0 };
    float reloadCountdown { 0 };
    // The request chain's steps, in order (the fund's holdings last).
    enum Step { Gene, DayCandles, WeekCandles, MonthCandles, Revenue, Dividends, Performance, Summary, Expenditure,
        Holders, Basic, EtfStep, StepCount };
    std::array<float, StepCount> countdowns {};
    // A refused step is asked again on its countdown: with the new token after a 401, at the pace of
    // every refusal after another.
    AskRetry askRetry;
    // The strategy service's asks (the stock's genes, the signal list) refused go again at the pace
    // of every refusal after another; the signal list on its own countdown.
    RetryPause geneRetry;
    RetryPause historyRetry;
    float historyCountdown { 0 };

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

    ChartPainter& Painter() const;

private:
    void RunChain(float seconds);
    void Reload();
    void HideDiagnosisControls(bool withSignalNotice);
    void ShowNoStockNotices();
    void SendTriggerRequest();
    // The strategy group of the group list's chosen row (its first without one); false without any.
    bool ChosenGroup(int& row, int& group) const;
    void AskAgainAfterRefusal(int error, RetryPause& pace, float& countdown);
    GameCenter* Hub() const;
    VC_Control* C(const char* name) const;
    template <typename T>
    T* As(const char* name) const { return dynamic_cast<T*>(C(name)); }

    // Controls by layout name, bound once.
    std::vector<std::pair<std::string, VC_Control*>> m_controls;
    ChartPainter* m_painter { nullptr };
};
