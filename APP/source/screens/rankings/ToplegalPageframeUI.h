#pragma once
// The institutional ranking page of the main frame's menu: a row of page buttons over five child
// screens shown one at a time in the content panel (the chips panel, then the ranking lists of
// types 0 to 3), two function buttons that pick the buy or sell side of every list and seven date
// buttons that pick the period of the type 0 list. Edition 3 has pages 0, 1, 3 and 4, the others
// pages 0, 1 and 2. Other screens reach it through MainFrameHost::OpenRankingPage. Main thread only.
#include "ui/ChildPages.h"
#include "ui/CustomUI.h"
#include "ui/RankingPage.h"

#include <array>
#include <string>
#include <vector>

class VC_Button;

class ToplegalPageframeUI : public CustomUI, public RankingPage {
public:
    static constexpr int kPageCount = 5;
    static constexpr int kDateCount = 7;

    ToplegalPageframeUI();
    ~ToplegalPageframeUI() override;

    std::string GetClassName() const override { return "ToplegalPageframeUI"; }
    UI* CreateInstance() const override { return new ToplegalPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/toplegalpageframeui.xml"; }
    void FitToMainFrame() override;
    void BuildTabs(int edition) override;

    // The page to show: at the next frame while the frame is visible, else at its next show.
    void SetPage(int page) override;
    // Shows the page of the button and hides the others; a button of no visible tab hides them all.
    void SelectPage(VC_Control* button);
    void OnDateButtonClick(VC_Control* button);
    void OnFuncButtonClick(VC_Control* button);

    int GetCurrentPage() const { return m_currentPage; }
    CustomUI* GetChild(int page) const;
    // The shown child's page, or -1.
    int GetShownPage() const;
    VC_Button* GetPageButton(int page) const { return m_pageButtons[static_cast<std::size_t>(page)]; }
    VC_Button* GetFuncButton(int index) const { return m_funcButtons[static_cast<std::size_t>(index)]; }
    VC_Button* GetDateButton(int index) const { return m_dateButtons[static_cast<std::size_t>(index)]; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    struct PageTab {
        VC_Button* button { nullptr };
        int page { 0 };
    };
    VC_Button* CurrentPageButton() const;

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_bgBasePanel { nullptr };
    std::array<VC_Button*, 2> m_funcButtons {};
    std::array<VC_Button*, kPageCount> m_pageButtons {};
    std::array<VC_Button*, kDateCount> m_dateButtons {};
    bool m_pageApplied { false };
    std::vector<PageTab> m_tabs;
    ChildPages m_children;
    int m_currentPage { 0 };
};
