#pragma once
// The industry list: a full page of the main window that ranks the market's main sectors three ways
// at once, by amount (Spread), ratio (Ratio) and change percentage (Dif), each in a pair of lists,
// the left one highest first and the right one lowest first. Five period buttons choose today (the
// long and short rankings, refreshed every 30 s in the session) or the 3-, 5-, 10- or 20-day
// summaries. Pressing a row opens that sector's industry page; the back button the market page.
// Opened by class name from the market overview's full-list button. Main thread only.
#include "data/TokenRetry.h"
#include "screens/industry/IndustryListRow.h"
#include "shell/RetryPause.h"
#include "shell/SessionPoll.h"
#include "ui/CustomUI.h"

#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

class VC_Button;
class VC_Listbox;

class IndustryListUI : public CustomUI {
public:
    static constexpr int kListCount = 6;
    static constexpr int kPeriodCount = 5;
    // The row queues and list boxes, in the order they are filled.
    enum List : int { Spread0 = 0, Spread1, Ratio0, Ratio1, Dif0, Dif1 };

    IndustryListUI();
    ~IndustryListUI() override;

    std::string GetClassName() const override { return "IndustryListUI"; }
    UI* CreateInstance() const override { return new IndustryListUI(); }
    std::string GetLayoutFileName() const override { return "ui/industrylistui.xml"; }
    void FitToMainFrame() override;

    void SelectDate(VC_Control* control);
    void OnBackClick();
    void RebuildLists();
    // Asks once again for what a 401 refused, now that a new token has come.
    // The new token came: what it refused is asked again.
    void AskAgainWithTheNewToken(const std::vector<int>& refused);
    void OnRowPressed(VC_Control* list);
    void DrawCell(VC_Control* list, int cell, const Rect& rect);
    void DrawHeaderCell(VC_Control* list, int column, const Rect& rect);

    int GetPeriod() const { return m_period; }
    float GetRankingCountdown() const { return m_rankingPoll.Countdown(); }
    float GetShortRankingCountdown() const { return m_shortRankingCountdown; }
    const std::deque<IndustryListRow>& GetRows(int list) const { return m_rows[static_cast<std::size_t>(list)]; }
    VC_Listbox* GetListBox(int list) const { return m_lists[static_cast<std::size_t>(list)]; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override { }
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    int ListIndexOf(const VC_Control* control) const;
    // The summary of the chosen period of several days, asked for again.
    void AskSummaryAgain();

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_expPanel { nullptr };
    VC_Control* m_leftPanel { nullptr };
    VC_Control* m_centerPanel { nullptr };
    VC_Control* m_rightPanel { nullptr };
    std::array<VC_Listbox*, kListCount> m_lists {};
    std::array<VC_Control*, 3> m_separators {};
    VC_Control* m_mainLabel { nullptr };
    std::array<VC_Button*, kPeriodCount> m_dateButtons {};
    VC_Control* m_backButton { nullptr };
    std::array<std::deque<IndustryListRow>, kListCount> m_rows;
    int m_period { 0 };
    // The main sectors' ranking, every half minute of the session.
    SessionPoll m_rankingPoll { 30.0f, 13, 30 };
    float m_shortRankingCountdown { 0 };
    // The summary of the chosen period, refused: asked again when this runs out.
    float m_summaryCountdown { 0 };
    // The reply events refused for want of a token, and the pace of a refused ranking or summary.
    TokenRetry m_tokenRetry;
    RetryPause m_rankingRetry;
    RetryPause m_summaryRetry;
};
