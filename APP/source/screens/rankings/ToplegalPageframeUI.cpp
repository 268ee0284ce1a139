/*
 * Runs a row of page buttons over child screens that share one content panel. OnCreate builds the
 * children, and OnShow sizes the frame, then builds the tabs for the hub's edition, which ends by
 * selecting the current page. SelectPage is where a click, a show, a hide and a pending SetPage
 * all meet: it presses the button, picks the side and date buttons that fit the page and switches
 * the child. m_currentPage outlives a hide, while m_tabs lists just the buttons the edition shows.
 */
#include "screens/rankings/ToplegalPageframeUI.h"

#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/rankings/TopLegalUI.h"
#include "screens/rankings/ToplegalChipsUI.h"
#include "shell/StringPrintf.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include <cstdio>

namespace {

// Exit, Logout and Search.
constexpr int kToolbarButtons = 13;
// The edition whose page row has the main-force list instead of the second net list.
constexpr int kMainForceEdition = 3;

} // namespace

ToplegalPageframeUI::ToplegalPageframeUI() = default;

ToplegalPageframeUI::~ToplegalPageframeUI() = default;

void ToplegalPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    for (int i = 0; i < kPageCount; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, StringPrintf("PageButton%d", i));
        m_pageButtons[static_cast<std::size_t>(i)] = button;
        InstallHandlers(button, [this](ControlHandlers& h) {
            h.OnMouseUp = [this](VC_Control* sender, int, int, int) { SelectPage(sender); };
        });
    }
    for (int i = 0; i < 2; ++i) {
        m_funcButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, StringPrintf("FuncButton%d", i));
        OnControlClick(m_funcButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnFuncButtonClick(b); });
    }
    for (int i = 0; i < kDateCount; ++i) {
        m_dateButtons[static_cast<std::size_t>(i)] = BindControlAs<VC_Button>(*this, StringPrintf("DateButton%d", i));
        OnControlClick(m_dateButtons[static_cast<std::size_t>(i)], [this](VC_Control* b) { OnDateButtonClick(b); });
    }
    context.anchor = GetLayout().FindObject("BgPanel");
    // A child's position here is its page number, so the order matters: the chips panel is page 0
    // and the list of type t is page t + 1, type 2 for example being page 3. Releasing first keeps
    // a repeated create from adding a second set.
    m_children.Release();
    m_children.Add(new ToplegalChipsUI());
    for (int type = 0; type < 4; ++type)
        m_children.Add(new TopLegalUI(type, 0));
}

void ToplegalPageframeUI::OnClose()
{
    m_children.Release();
    CustomUI::OnClose();
}

CustomUI* ToplegalPageframeUI::GetChild(int page) const
{
    return m_children.Get(page);
}

int ToplegalPageframeUI::GetShownPage() const
{
    return m_children.ShownPage();
}

// Null for a number outside 0 to 4, which SetPage stores unchecked, or for a button the layout
// lacks.
VC_Button* ToplegalPageframeUI::CurrentPageButton() const
{
    return m_currentPage >= 0 && m_currentPage < kPageCount ? m_pageButtons[static_cast<std::size_t>(m_currentPage)]
                                                            : nullptr;
}

// Only records the page; Update does the switch, so of several calls within one frame the last
// wins. A hidden frame needs no flag, since OnShow clears it.
void ToplegalPageframeUI::SetPage(int page)
{
    m_currentPage = page;
    if (IsVisible())
        m_pageApplied = false;
}

void ToplegalPageframeUI::OnShow(bool shown)
{
    // Selecting no button hides the children but leaves m_currentPage alone, so the next show
    // comes back to the same page.
    if (!shown) {
        SelectPage(nullptr);
        return;
    }
    if (MainFrameHost* frame = GetMainFrameHost()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kToolbarButtons);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    // The fit comes before the tabs because BuildTabs shows a child in m_bgBasePanel, which must
    // have its new height by then. Without a hub the edition is -1, which gets pages 0, 1 and 2.
    FitToMainFrame();
    GameCenter* hub = MainHub();
    BuildTabs(hub ? hub->productType : -1);
    m_pageApplied = false;
}

void ToplegalPageframeUI::FitToMainFrame()
{
    if (!m_bgPanel || !m_bgBasePanel)
        return;
    // The panel's own size stands in when there is no main frame to ask.
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    // The base panel reaches from its own top to the bottom of the background: with a height of
    // 800 and a top 40 lower, it gets 760.
    m_bgBasePanel->SetHeight(m_bgPanel->GetHeight() - (m_bgBasePanel->GetTop() - m_bgPanel->GetTop()));
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());

    for (VC_Button* button : m_pageButtons)
        ShowControl(button, false);
    GameCenter* hub = MainHub();
    const bool mainForce = hub && hub->productType == kMainForceEdition;
    for (int page : { 0, 1, 2 })
        ShowControl(m_pageButtons[static_cast<std::size_t>(page)], true);
    const VC_Button* last = m_pageButtons[2];
    if (mainForce) {
        ShowControl(m_pageButtons[3], true);
        ShowControl(m_pageButtons[4], true);
        ShowControl(m_pageButtons[2], false);
        last = m_pageButtons[4];
    }
    // The date buttons follow the last page button, a quarter of a button apart.
    int x = last ? last->GetLeft() + last->GetWidth() * 5 / 4 : 0;
    // With the last page button at 300 and 80 wide, the first date button lands at 300 + 100 =
    // 400; if that is 40 wide, the next lands at 450. A missing button leaves no gap.
    for (VC_Button* date : m_dateButtons) {
        if (!date)
            continue;
        date->SetLeft(x);
        x += date->GetWidth() * 5 / 4;
    }
    m_children.PlaceShown(m_bgBasePanel);
}

void ToplegalPageframeUI::BuildTabs(int edition)
{
    for (VC_Button* button : m_pageButtons)
        ShowControl(button, false);
    // Sets a button flush against the left edge of its neighbour. Calls must run from right to
    // left, as each reads the neighbour's final place: with button 3 at 300 and widths of 100,
    // page 1 goes to 200 and then page 0 to 100.
    const auto packLeft = [this](int page, int next) {
        VC_Button* button = m_pageButtons[static_cast<std::size_t>(page)];
        const VC_Button* right = m_pageButtons[static_cast<std::size_t>(next)];
        if (button && right)
            button->SetLeft(right->GetLeft() - button->GetWidth());
    };
    if (edition == kMainForceEdition) {
        for (int page : { 4, 3, 1, 0 })
            ShowControl(m_pageButtons[static_cast<std::size_t>(page)], true);
        packLeft(1, 3);
        packLeft(0, 1);
    } else {
        for (int page : { 2, 1, 0 })
            ShowControl(m_pageButtons[static_cast<std::size_t>(page)], true);
        packLeft(0, 1);
    }
    // Null buttons are kept out, which is why SelectPage can use tab.button unchecked.
    m_tabs.clear();
    for (int page = 0; page < kPageCount; ++page) {
        VC_Button* button = m_pageButtons[static_cast<std::size_t>(page)];
        if (button && button->IsVisible())
            m_tabs.push_back({ button, page });
    }
    // A page the edition has no button for (another edition's, chosen before a new login) would
    // leave the content empty: the chips panel, which every edition has, shows instead.
    const VC_Button* current = CurrentPageButton();
    if (!current || !current->IsVisible())
        m_currentPage = 0;
    SelectPage(CurrentPageButton());
}

void ToplegalPageframeUI::SelectPage(VC_Control* button)
{
    int chosen = -1;
    for (const PageTab& tab : m_tabs) {
        tab.button->SetDown(false);
        if (button && tab.button == button) {
            tab.button->SetDown(true);
            chosen = tab.page;
        }
    }
    if (chosen >= 0)
        m_currentPage = chosen;
    for (VC_Button* func : m_funcButtons)
        ShowControl(func, true);
    for (VC_Button* date : m_dateButtons)
        ShowControl(date, false);
    // These follow m_currentPage, not the button passed in. Pages 0 and 3 get neither group, page
    // 1 gets both, and pages 2 and 4 keep the side buttons alone.
    if (m_currentPage == 0 || m_currentPage == 3) {
        for (VC_Button* func : m_funcButtons)
            ShowControl(func, false);
    } else if (m_currentPage == 1) {
        for (VC_Button* date : m_dateButtons)
            ShowControl(date, true);
    }
    if (chosen < 0) {
        m_children.HideOthers(-1);
        return;
    }
    const bool newlyShown = m_children.Show(chosen, m_bgBasePanel);
    if (newlyShown) {
        std::printf("rankings: page %d shown\n", chosen);
        std::fflush(stdout);
    }
}

// The date buttons act as a radio group, and the period goes to the shown child alone. The cast
// gives null for the chips panel, so a click then changes just the buttons.
void ToplegalPageframeUI::OnDateButtonClick(VC_Control* button)
{
    int index = -1;
    for (int i = 0; i < kDateCount; ++i) {
        VC_Button* date = m_dateButtons[static_cast<std::size_t>(i)];
        if (!date)
            continue;
        date->SetDown(date == button);
        if (button && date == button)
            index = i;
    }
    if (index < 0)
        return;
    if (auto* list = dynamic_cast<TopLegalUI*>(m_children.Touch(m_children.ShownPage())))
        list->SelectDate(index);
}

void ToplegalPageframeUI::OnFuncButtonClick(VC_Control* button)
{
    int index = -1;
    for (int i = 0; i < 2; ++i) {
        VC_Button* func = m_funcButtons[static_cast<std::size_t>(i)];
        if (!func)
            continue;
        func->SetDown(func == button);
        if (button && func == button)
            index = i;
    }
    if (index < 0)
        return;
    // Lists that are not shown get the side too, so they agree when the user changes page. Page 0
    // is the chips panel and is skipped.
    for (int page = 1; page < m_children.Count(); ++page) {
        if (auto* list = dynamic_cast<TopLegalUI*>(m_children.Touch(page)))
            list->SelectFunction(index);
    }
}

void ToplegalPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_pageApplied)
        return;
    // Runs once after each SetPage or show, then rests until m_pageApplied is cleared again.
    SelectPage(CurrentPageButton());
    m_pageApplied = true;
}

void ToplegalPageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (IsVisible() && !handled)
        CustomUI::OnEvent(message, handled);
}
