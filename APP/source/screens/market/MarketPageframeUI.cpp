/*
 * Hosts the market sub-pages under a row of buttons and shows one at a time. OnCreate builds every
 * sub-page, whatever the edition; BuildTabs then decides which buttons are visible, and only those
 * can be chosen. SelectPage does the switching and keeps the pressed button, the detach button and
 * m_currentPage in step. SetSubPage only records a wish, which Update carries out once on a
 * visible frame and OnShow, through BuildTabs, on a hidden one.
 */
#include "screens/market/MarketPageframeUI.h"

#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/market/MarketGeneUI.h"
#include "screens/market/MarketHostedScreens.h"
#include "screens/market/MarketJujiaUI.h"
#include "screens/market/MarketUI.h"
#include "shell/MainWindow.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <algorithm>
#include <cstdio>

namespace {

// The toolbar of the market page: exit, logout and search.
constexpr int kToolbarButtons = 1 | 4 | 8;

// The page buttons of each edition, in row order.
std::vector<int> EditionPages(int edition)
{
    if (edition == 0)
        return { 0, 1, 2, 3, 4, 5 };
    if (edition >= 1 && edition <= 5)
        return { 0, 1, 2, 3, 4 };
    if (edition == 6)
        return { 0, 1, 2, 3, 4, 6 };
    // An unknown edition gets no buttons, so BuildTabs ends up hiding every page.
    return {};
}

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

CustomUI* CreateSubPage(int page)
{
    switch (page) {
    case 0:
        return new MarketUI();
    case 1:
        return CreateMarketBigKScreen(1, false);
    case 2:
        return CreateMarketBigKScreen(101, false);
    case 3:
        return CreateMarketBigKScreen(100001, false);
    case 4:
        return CreateMarketBigKScreen(100101, false);
    case 5:
        return new MarketJujiaUI();
    default:
        return new MarketGeneUI();
    }
}

} // namespace

MarketPageframeUI::MarketPageframeUI() = default;

MarketPageframeUI::~MarketPageframeUI() = default;

void MarketPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    BindControl(*this, "ExpPanel");
    BindControl(*this, "TopPanel");
    for (int i = 0; i < kPageCount; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, "PageButton" + std::to_string(i));
        m_pageButtons[static_cast<std::size_t>(i)] = button;
        if (!button)
            continue;
        ControlHandlers handlers = button->GetHandlers();
        handlers.OnMouseUp = [this](VC_Control* sender, int, int, int) { SelectPage(sender); };
        button->SetHandlers(handlers);
    }
    m_viewButton = BindControl(*this, "ViewButton");
    OnControlClick(m_viewButton, [this](VC_Control*) { Detach(); });
    context.anchor = GetLayout().FindObject("BgPanel");
    m_subPages.Release();
    // Pages are added in number order because Get and Show are later given the page number as
    // index.
    for (int page = 0; page < kPageCount; ++page)
        m_subPages.Add(CreateSubPage(page));
}

void MarketPageframeUI::OnClose()
{
    m_subPages.Release();
    CustomUI::OnClose();
}

CustomUI* MarketPageframeUI::GetSubPage(int page) const
{
    return m_subPages.Get(page);
}

CustomUI* MarketPageframeUI::GetShownPage() const
{
    return m_subPages.Get(m_subPages.ShownPage());
}

void MarketPageframeUI::SetSubPage(int page)
{
    // The number isn't checked here. BuildTabs and Update turn one outside 0 to 6 into a null
    // button, which hides every page.
    m_currentPage = page;
    if (IsVisible())
        m_pageSelected = false;
}

void MarketPageframeUI::BuildTabs(int edition)
{
    for (VC_Button* button : m_pageButtons)
        ShowControl(button, false);
    std::vector<VC_Button*> row;
    for (int page : EditionPages(edition)) {
        if (VC_Button* button = m_pageButtons[static_cast<std::size_t>(page)]) {
            button->Show();
            row.push_back(button);
        }
    }
    // The last two keep their places; the others line up to the left of their successor.
    for (int i = static_cast<int>(row.size()) - 3; i >= 0; --i) {
        // Runs from right to left because each button needs its successor's final place. With
        // buttons 80 wide and page 4 at 400, pages 3, 2, 1 and 0 go to 320, 240, 160 and 80. A row
        // of two or fewer stays put.
        VC_Button* button = row[static_cast<std::size_t>(i)];
        button->SetLeft(row[static_cast<std::size_t>(i) + 1]->GetLeft() - button->GetWidth());
    }
    m_visibleButtons.clear();
    for (int page = 0; page < kPageCount; ++page) {
        VC_Button* button = m_pageButtons[static_cast<std::size_t>(page)];
        if (button && button->IsVisible())
            m_visibleButtons.push_back({ button, page });
    }
    // A current page without a button in this edition, such as page 5 in edition 6, matches no
    // visible button, so nothing is shown.
    SelectPage(m_currentPage >= 0 && m_currentPage < kPageCount ? m_pageButtons[static_cast<std::size_t>(m_currentPage)]
                                                                 : nullptr);
}

void MarketPageframeUI::SelectPage(VC_Control* button)
{
    ShowControl(m_viewButton, false);
    int target = -1;
    for (const VisibleButton& entry : m_visibleButtons) {
        const bool chosen = button && entry.button == button;
        entry.button->SetDown(chosen);
        if (!chosen)
            continue;
        // A page can be detached only if its button has a hint.
        ShowControl(m_viewButton, !entry.button->GetHint().empty());
        m_currentPage = entry.page;
        target = entry.page;
    }
    // Without a match m_currentPage keeps its value; only the pages are hidden.
    if (target < 0) {
        m_subPages.HideOthers(-1);
        return;
    }
    const bool newlyShown = m_subPages.Show(target, m_bgBasePanel);
    if (newlyShown) {
        std::printf("market: page %d shown\n", target);
        std::fflush(stdout);
    }
}

void MarketPageframeUI::FitToMainFrame()
{
    if (!m_bgPanel || !m_bgBasePanel)
        return;
    // Starts from the panel's present size, so without a main frame the height doesn't change.
    // Only the height is taken over: content from 60 to 960 makes the panel 900 high.
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    m_bgBasePanel->SetHeight(m_bgPanel->GetTop() + m_bgPanel->GetHeight() - m_bgBasePanel->GetTop());
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    // The shown page is placed last, once the base panel has its new height.
    m_subPages.PlaceShown(m_bgBasePanel);
}

void MarketPageframeUI::OnShow(bool shown)
{
    if (!shown) {
        SelectPage(nullptr);
        // The next show starts on page 0 unless SetSubPage is called while the frame is hidden.
        m_currentPage = 0;
        return;
    }
    if (MainFrameHost* frame = Frame()) {
        frame->SetToolbarButtons(kToolbarButtons);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    // Sizes the base panel before BuildTabs shows a page in it.
    FitToMainFrame();
    GameCenter* hub = MainHub();
    BuildTabs(hub ? hub->productType : -1);
    m_pageSelected = false;
}

void MarketPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Selecting once per request is enough; SetSubPage and OnShow clear the flag to ask for
    // another.
    if (m_pageSelected)
        return;
    SelectPage(m_currentPage >= 0 && m_currentPage < kPageCount ? m_pageButtons[static_cast<std::size_t>(m_currentPage)]
                                                                 : nullptr);
    m_pageSelected = true;
}

void MarketPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible() && !handled)
        CustomUI::OnEvent(message, handled);
}

void MarketPageframeUI::Detach()
{
    // Page 0 opens kind 3 and page 5 opens kind 8.
    OpenDetachedWindow(m_currentPage + kFirstDetachedKind, {}, {});
}
