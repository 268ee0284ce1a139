#pragma once
// The lecturer's bond strategies: seven strategy buttons each list the lecturer's bonds through a
// filter of their own (bond and stock quotes, parity, premium, spread, the lecturer's values, the
// buyback list), with their own columns, titles and default sort. Strategy 2 lists today's signals
// of the lecturer instead, newest first, matched ones only unless the history button is down, and
// its second type tab shows the signalled bonds in the frame's stock list beside the analysis tabs.
// Main thread only.
#include "screens/convertible/LecturerBondPage.h"
#include "shell/SessionPoll.h"

#include <array>

class VC_Listbox;

class ConvertibleBondZPStgUI : public LecturerBondPage {
public:
    static constexpr int kStrategyCount = 7;
    static constexpr int kSignalStrategy = 2;
    static constexpr float kTodayCycle = 20.0f;

    ConvertibleBondZPStgUI();
    ~ConvertibleBondZPStgUI() override;

    std::string GetClassName() const override { return "ConvertibleBondZPStgUI"; }
    UI* CreateInstance() const override { return new ConvertibleBondZPStgUI(); }
    std::string GetLayoutFileName() const override { return "ui/convertiblezpstgui.xml"; }
    void FitToMainFrame() override;

    int HitTestColumn(int x, int y) const override;
    void BuildRows() override;
    // The strategy's filter: the row's shown flag; a change re-sorts a second later.
    void OnRowQuoted(CBRow& row) override;
    void SortRows() override;
    void OnRowClicked(int x, int y) override;
    void DrawRows() override;
    void SelectTypeTab(VC_Control* button) override;

    void OnFuncButton(VC_Control* button);
    void OnHistoryButtonClicked();
    void LayoutTitleLabels();
    void BuildTodayRows();

    int GetStrategy() const { return strategy; }
    float GetTodayDelay() const { return todayPoll.Countdown(); }
    // Whether a row passes a strategy's filter; strategy 5 asks the hub's buyback list.
    bool Passes(int strategyIndex, const CBRow& row) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void BuildRowsFromQuotes() override;
    void RebuildRowsFromDocument() override;

private:
    int ColumnCount() const;
    void DrawStrategyRow(CBRow& row, int top);

    std::array<VC_Button*, kStrategyCount> funcButtons {};
    std::array<VC_Listbox*, kStrategyCount> titleListBoxes {};
    VC_Button* historyButton { nullptr };
    int strategy { 0 };
    SessionPoll todayPoll { kTodayCycle, 13, 35 };
    // Today's signals went without an answer for want of the service's token: asked when it comes.
    bool todayAwaitsToken { false };
    RetryPause todayRetry;
};
