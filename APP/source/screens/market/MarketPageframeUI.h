#pragma once
// The market page of the main frame's menu: seven sub-pages (the market overview, the big-K charts
// of the exchange and OTC indices and of the index future's day and after-hours sessions, the index
// mini charts and the market gene chart), one shown at a time in the base panel under a row of page
// buttons. Which buttons exist depends on the product edition. The detach button opens the shown
// sub-page in a window of its own. Other screens reach it through MainFrameHost::OpenMarketPage.
#include "ui/ChildPages.h"
#include "ui/CustomUI.h"
#include "ui/MarketPage.h"

#include <array>
#include <string>
#include <vector>

class VC_Button;

class MarketPageframeUI : public CustomUI, public MarketPage {
public:
    static constexpr int kPageCount = 7;
    // The first detached-window kind: the market overview's; page p opens kind p + 3.
    static constexpr int kFirstDetachedKind = 3;

    MarketPageframeUI();
    ~MarketPageframeUI() override;

    std::string GetClassName() const override { return "MarketPageframeUI"; }
    UI* CreateInstance() const override { return new MarketPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/marketpageframeui.xml"; }
    void FitToMainFrame() override;
    // The page buttons of the edition (0 to 6), packed into a row, and the current page shown.
    void BuildTabs(int edition) override;

    // The page to show: at the next frame while the frame is visible, else at its next show.
    void SetSubPage(int page) override;
    // Shows the page of the button and hides the others; null (or a button that is not visible)
    // hides every page.
    void SelectPage(VC_Control* button);

    int GetCurrentPage() const { return m_currentPage; }
    CustomUI* GetSubPage(int page) const;
    // The shown sub-page, or null.
    CustomUI* GetShownPage() const;
    VC_Button* GetPageButton(int page) const { return m_pageButtons[static_cast<std::size_t>(page)]; }
    VC_Control* GetDetachButton() const { return m_viewButton; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    struct VisibleButton {
        VC_Button* button { nullptr };
        int page { 0 };
    };
    void Detach();

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_bgBasePanel { nullptr };
    std::array<VC_Button*, kPageCount> m_pageButtons {};
    VC_Control* m_viewButton { nullptr };
    bool m_pageSelected { false };
    std::vector<VisibleButton> m_visibleButtons;
    ChildPages m_subPages;
    int m_currentPage { 0 };
};
