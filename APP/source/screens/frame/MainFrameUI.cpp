/*
 * Drives the window's page table: kPageTable ties each page class to a key control, CreatePages
 * turns the entries into slots, and ActivatePage hides the other pages and shows the one whose key
 * it is given. Menu presses go through SelectMenuButton, which resets the feeds and places the
 * index bar before ActivatePage reads its height; other keys reach ActivatePage directly. Methods
 * that open a page for a stock or an industry store it as pending, or hand it to the page, before
 * they switch. Leaving a page records its class in the history that GoBack walks.
 */
#include "screens/frame/MainFrameUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockPreset.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/WarningUI.h"
#include "screens/frame/BgUI.h"
#include "screens/frame/EditPhotoUI.h"
#include "screens/frame/MainFrameMenus.h"
#include "screens/frame/MainFrameScreens.h"
#include "screens/frame/WebUI.h"
#include "shell/ColorText.h"
#include "shell/MainWindow.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "ui/BrowsePage.h"
#include "ui/ChildPages.h"
#include "ui/DrawPrimitives.h"
#include "ui/IndexBar.h"
#include "ui/MarketPage.h"
#include "ui/PendingPageUI.h"
#include "ui/PeriodChartPage.h"
#include "ui/RiseFallPage.h"
#include "ui/RankingPage.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageFrame.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFirstPaletteText = 7001;
// How many pages going back can walk through.
constexpr std::size_t kBackHistoryLength = 32;
// The class of the window's news.
constexpr const char* kNewsScreen = "GlobalNewsUI";

// Tells CreatePages where a slot's key comes from: the frame's own hidden buttons, the numbered
// menu buttons, or a layout control looked up by name.
enum class KeyKind { Hidden, Menu, Named };

// One row of the page table. A named key is found by keyName and ignores index; the other two
// kinds use index and leave keyName null.
struct PageEntry {
    KeyKind kind;
    int index; // of the hidden button or the menu button
    const char* keyName; // of a named key
    const char* className;
};

// The page table, in order; each hidden page button keys exactly one page.
constexpr PageEntry kPageTable[] = {
    { KeyKind::Hidden, 0, nullptr, "MainUI" },
    { KeyKind::Menu, 0, nullptr, "ViewPageframeUI" },
    { KeyKind::Menu, 1, nullptr, "MarketPageframeUI" },
    { KeyKind::Menu, 2, nullptr, "IndustryPageframeUI" },
    { KeyKind::Menu, 3, nullptr, "ToplegalPageframeUI" },
    { KeyKind::Menu, 4, nullptr, "BrokerPageframeUI" },
    { KeyKind::Menu, 5, nullptr, "PoolPageframeUI" },
    { KeyKind::Menu, 6, nullptr, "PowerPageframeUI" },
    { KeyKind::Menu, 7, nullptr, "PowerBrixPageframeUI" },
    { KeyKind::Menu, 8, nullptr, "TreasurePageframeUI" },
    { KeyKind::Menu, 9, nullptr, "AIPageframeUI" },
    { KeyKind::Menu, 10, nullptr, "ConbinePageframeUI" },
    { KeyKind::Menu, 11, nullptr, "ScoutPageframeUI" },
    { KeyKind::Menu, 12, nullptr, "VolumePageframeUI" },
    { KeyKind::Menu, 13, nullptr, "PowerTavPageframeUI" },
    { KeyKind::Menu, 14, nullptr, "PoolTavPageframeUI" },
    { KeyKind::Menu, 15, nullptr, "ConvertibleBondUI" },
    { KeyKind::Menu, 16, nullptr, "ConvertibleBondBeforeUI" },
    { KeyKind::Menu, 17, nullptr, "ConvertibleBondAfterUI" },
    { KeyKind::Menu, 18, nullptr, "ConvertibleBondASUI" },
    { KeyKind::Menu, 19, nullptr, "PowerCBPageframeUI" },
    { KeyKind::Menu, 20, nullptr, "PowerLMPageframeUI" },
    { KeyKind::Menu, 21, nullptr, "PowerLMViewPageframeUI" },
    { KeyKind::Menu, 22, nullptr, "InformationUI" },
    { KeyKind::Menu, 23, nullptr, "ConvertibleBondZPUI" },
    { KeyKind::Menu, 24, nullptr, "ConvertibleBondZPStgUI" },
    { KeyKind::Menu, 25, nullptr, "ZPFuturesUI" },
    { KeyKind::Menu, 26, nullptr, "PowerKNPageframeUI" },
    { KeyKind::Menu, 27, nullptr, "PowerKNFilterPageframeUI" },
    { KeyKind::Menu, 28, nullptr, "PowerKNFivePageframeUI" },
    { KeyKind::Menu, 29, nullptr, "ConditionTavPageframeUI" },
    { KeyKind::Menu, 30, nullptr, "ConbineTAVPageframeUI" },
    { KeyKind::Menu, 31, nullptr, "NewsUI" },
    { KeyKind::Menu, 32, nullptr, "EtfPageframeUI" },
    { KeyKind::Menu, 33, nullptr, "MarketCalendarUI" },
    { KeyKind::Menu, 34, nullptr, "SettingPageframeUI" },
    { KeyKind::Hidden, 1, nullptr, "ViewBlockUI" },
    { KeyKind::Hidden, 2, nullptr, "ViewDetailUI" },
    { KeyKind::Hidden, 3, nullptr, "ViewTechUI" },
    { KeyKind::Hidden, 4, nullptr, "IndustryListUI" },
    { KeyKind::Hidden, 5, nullptr, "RiseFallPageframeUI" },
    { KeyKind::Hidden, 6, nullptr, "FuturesUI" },
    { KeyKind::Hidden, 7, nullptr, "WebUI" },
    { KeyKind::Hidden, 8, nullptr, "WarningUI" },
    { KeyKind::Hidden, 9, nullptr, "ViewBrowseUI" },
    { KeyKind::Named, 0, "CompareButton", "CompareUI" },
    { KeyKind::Named, 0, "DailyButton", "DailyInformationUI" },
};

// The menu buttons each edition shows, left to right.
const std::vector<int> kMenus[] = {
    { 0, 1, 2, 3, 4, 5, 6, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 13, 14, 29, 30, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 15, 16, 17, 18, 19, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 20, 22, 21, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 23, 24, 25, 22, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 26, 27, 28, 31, 32, 33, 34 },
};
// Edition numbers index kMenus directly, so a new edition needs its own row here as well as a
// higher kEditionCount.
static_assert(std::size(kMenus) == kEditionCount);

// A page by its class; the pages that later releases bring say so in the meantime.
CustomUI* CreatePage(const std::string& className)
{
    // A registered maker wins; without one, or when it returns null, the placeholder stands in. A
    // slot therefore starts with a page in every case.
    if (CustomUI* page = MakeMainFrameScreen(className))
        return page;
    return new PendingPageUI(className);
}

} // namespace

MainFrameUI::MainFrameUI()
{
    // The array takes its length from kSubscriptionCount, so the count and this list have to
    // change together: a higher count would leave null entries at the end for the loop below to
    // assign.
    static const char* const kDestinations[kSubscriptionCount] = { "/topic/longShortWarning", "/topic/infantry",
        "/topic/infantryShort", "/topic/turnoverKama", "/topic/turnoverKamaShort", "/topic/volumeEnergy",
        "/topic/dailyVE1", "/topic/dailyVE2" };
    for (int i = 0; i < kSubscriptionCount; ++i)
        m_subscriptions[static_cast<std::size_t>(i)].destination = kDestinations[i];
    // The palette colours are consecutive string resources: entry 0 is read from text 7001 and
    // entry 3 from text 7004.
    for (int i = 0; i < kChartPaletteSize; ++i)
        ChartPalette[static_cast<std::size_t>(i)] = ParseColorText(GetString(kFirstPaletteText + i));
}

// After OnClose the page table is empty and the loop has nothing to do.
MainFrameUI::~MainFrameUI()
{
    // A frame that never closed (its manager went first) still owns the pages it never opened.
    for (MainFramePageSlot& slot : m_pages)
        ReleaseScreen(slot.page);
    // A newer frame may have registered itself by now; only this frame's own registration is
    // withdrawn.
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
}

// Returns the opened frame, or null when its layout does not open. The news screen is looked for
// first, so a second login in the same window does not add another.
MainFrameUI* MainFrameUI::OpenAfterLogin(UI& loginScreen)
{
    // Read before the close, because the login screen is not asked for anything afterwards.
    UIManager* manager = loginScreen.GetManager();
    loginScreen.Close();
    if (manager)
        manager->PostMessage(EventBusyIndicator, 1, 0);
    // The window's news over the whole window, loaded and hidden; one outlives every login.
    bool haveNews = false;
    // Without a manager the loop runs over an empty list. A news screen that is already closing
    // does not count, so a fresh one is made in its place.
    for (UI* screen : manager ? manager->Copy() : std::vector<UI*>()) {
        if (screen->GetClassName() == kNewsScreen && !screen->IsClosing())
            haveNews = true;
    }
    if (!haveNews) {
        if (CustomUI* news = MakeMainFrameScreen(kNewsScreen))
            news->Open(false);
    }
    auto* frame = new MainFrameUI();
    if (!frame->Open(true))
        return nullptr;
    frame->SetStyle(StyleStayOnTop, true);
    std::printf("login: main frame opened\n");
    // Flushed at once, since standard output may be fully buffered when it goes to a file or a
    // pipe.
    std::fflush(stdout);
    return frame;
}

GameCenter* MainFrameUI::Hub() const
{
    return MainHub();
}

// Null when the layout has no object of that name or the object has no control. The const_cast is
// there only because GetLayout is not const; the lookup changes nothing here.
VC_Control* MainFrameUI::GetNamedControl(const std::string& name) const
{
    LayoutObject* object = const_cast<MainFrameUI*>(this)->GetLayout().FindObject(name);
    return object ? object->GetControl() : nullptr;
}

// Null for an index outside the buttons made in OnCreate, which includes every index before
// OnCreate and after OnClose.
VC_Control* MainFrameUI::GetHiddenPageButton(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_hiddenPageButtons.size()))
        return nullptr;
    return m_hiddenPageButtons[static_cast<std::size_t>(index)].get();
}

// The order matters: BindControls fills the menu buttons and the loop below makes the hidden ones,
// and CreatePages then copies pointers to both into the slots as their keys.
void MainFrameUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    SetStyle(StyleStayOnTop, true);
    // Registered before the pages are made, so code that asks for the main frame while they are
    // being built gets this one.
    SetMainFrame(this);
    if (UIManager* manager = GetManager(); manager && manager->GetDesktop())
        manager->GetDesktop()->SetInputTuning(20);
    // These buttons are in no layout and stay hidden; they exist so that pages without a visible
    // button still have a key to be found by. The slots hold plain pointers to them, so the
    // buttons must live as long as the page table.
    m_hiddenPageButtons.clear();
    for (int i = 0; i < kHiddenPageButtonCount; ++i) {
        auto button = std::make_unique<VC_Button>();
        button->Hide();
        m_hiddenPageButtons.push_back(std::move(button));
    }
    // Made once and kept only when it opened; after a failed open the member stays null and a
    // later OnCreate would try again.
    if (!m_backgroundScreen) {
        auto* background = new BgUI();
        if (background->Open(false))
            m_backgroundScreen = background;
    }
    CreatePages();
    CMessageBoxUI::CreateFor(*this, context);
}

void MainFrameUI::BindControls()
{
    m_topPanel = BindControl(*this, "TopPanel");
    if (m_topPanel) {
        // The handlers are copied, one is replaced and the set is written back, so that the others
        // the control already has are kept. The menu buttons and the plugin list below do the
        // same.
        ControlHandlers handlers = m_topPanel->GetHandlers();
        handlers.OnPaint = [this](VC_Control*) { PaintTopInset(); };
        m_topPanel->SetHandlers(handlers);
    }
    m_bottomPanel = BindControl(*this, "BottomPanel");
    ShowControl(m_bottomPanel, false);
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    ShowControl(m_titleLabel, false);
    m_fpsLabel = BindControl(*this, "FpsLabel");

    m_exitButton = BindControl(*this, "ExitButton");
    OnControlClick(m_exitButton, [](VC_Control*) { OpenDetachedWindow(2, {}, {}); });
    m_maxButton = BindControl(*this, "MaxButton");
    m_normButton = BindControl(*this, "NormButton");
    OnMaximizeRestoreClicks(m_maxButton, m_normButton);
    m_minButton = BindControl(*this, "MinButton");
    OnControlClick(m_minButton, [](VC_Control*) { MinimizeMainWindow(); });
    m_logoutButton = BindControl(*this, "LogoutButton");
    OnControlClick(m_logoutButton, [this](VC_Control*) { SendMessage(EventAskLogout, 0, 0); });
    m_detailButton = BindControl(*this, "DetailButton");
    OnControlClick(m_detailButton, [this](VC_Control*) { SendMessage(EventDetail, 0, 0); });
    m_searchButton = BindControl(*this, "SearchButton");
    OnControlClick(m_searchButton, [this](VC_Control*) { OpenSearch(); });

    // Button i is the layout's "MenuButton" plus i, the same number kPageTable and kMenus use. A
    // missing button leaves a null at its place instead of moving the later ones up, so code that
    // reads this array checks for null.
    for (int i = 0; i < kMenuButtonCount; ++i) {
        auto* button = BindControlAs<VC_Button>(*this, "MenuButton" + std::to_string(i));
        m_menuButtons[static_cast<std::size_t>(i)] = button;
        if (!button)
            continue;
        ControlHandlers handlers = button->GetHandlers();
        handlers.OnMouseUp = [this](VC_Control* sender, int, int, int) { PressMenuButton(sender); };
        // Menu buttons act on mouse up through PressMenuButton, which also dismisses popups; code
        // that changes page without a press calls SelectMenuButton instead.
        button->SetHandlers(handlers);
    }

    m_pluginButton = BindControlAs<VC_Button>(*this, "PluginButton");
    OnControlClick(m_pluginButton, [this](VC_Control*) { TogglePluginList(); });
    ShowControl(m_pluginButton, false);
    m_captureButton = BindControl(*this, "CaptureButton");
    OnControlClick(m_captureButton, [this](VC_Control*) { CaptureScreen(); });
    m_compareButton = BindControl(*this, "CompareButton");
    // The button is itself the key of its page: CreatePages looks up the same control name, so the
    // sender is enough to find the slot. DailyButton works the same way.
    OnControlClick(m_compareButton, [this](VC_Control* sender) { OpenPageByButton(sender, true); });
    m_lookAtButton = BindControl(*this, "LookAtButton");
    OnControlClick(m_lookAtButton, [this](VC_Control*) { SendMessage(EventLookAt, 0, 0); });
    ShowControl(m_lookAtButton, false);
    m_dailyButton = BindControl(*this, "DailyButton");
    OnControlClick(m_dailyButton, [this](VC_Control* sender) { OpenPageByButton(sender, true); });
    ShowControl(m_dailyButton, false);
    m_typeLabel = BindControlAs<VC_Label>(*this, "TypeLabel");
    m_openButton = BindControlAs<VC_Button>(*this, "OpenButton");
    ShowControl(m_openButton, false);
    m_pluginListBox = BindControlAs<VC_Listbox>(*this, "PluginListBox");
    ShowControl(m_pluginListBox, false);
    if (m_pluginListBox) {
        ControlHandlers handlers = m_pluginListBox->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int, int, int) { OnProductPicked(); };
        m_pluginListBox->SetHandlers(handlers);
    }
    m_pluginListFrame = BindControl(*this, "PluginListFrame");
    ShowControl(m_pluginListFrame, false);
}

// Makes every page object up front but opens none; a layout is loaded when GetPage is first called
// on its slot. Needs the menu buttons and hidden buttons to be in place already.
void MainFrameUI::CreatePages()
{
    m_pages.clear();
    for (const PageEntry& entry : kPageTable) {
        MainFramePageSlot slot;
        switch (entry.kind) {
        case KeyKind::Hidden:
            slot.key = GetHiddenPageButton(entry.index);
            break;
        case KeyKind::Menu:
            // The key is null when the layout lacks this button. The slot is still added, so its
            // page can be found by class.
            slot.key = m_menuButtons[static_cast<std::size_t>(entry.index)];
            break;
        case KeyKind::Named:
            slot.key = GetNamedControl(entry.keyName);
            break;
        }
        slot.page = CreatePage(entry.className);
        // A page not built yet takes its menu caption as its title.
        auto* pending = dynamic_cast<PendingPageUI*>(slot.page);
        // A cast of a null key gives null too, so a page without a button simply keeps the
        // placeholder's own title.
        auto* menuButton = entry.kind == KeyKind::Menu ? dynamic_cast<VC_Label*>(slot.key) : nullptr;
        if (pending && menuButton)
            pending->SetTitle(menuButton->GetCaption());
        m_pages.push_back(std::move(slot));
    }
}

// The slots go before the hidden buttons, since they hold plain pointers to them as keys. Once
// this has run, OpenPageByClassName returns 0 and the destructor finds no pages left to release.
void MainFrameUI::OnClose()
{
    for (MainFramePageSlot& slot : m_pages)
        ReleaseScreen(slot.page);
    m_pages.clear();
    ReleaseScreen(m_backgroundScreen);
    if (m_indexBar) {
        m_indexBar->Close();
        m_indexBar = nullptr;
    }
    if (m_photoEditor) {
        m_photoEditor->Close();
        m_photoEditor = nullptr;
    }
    m_hiddenPageButtons.clear();
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
}

void MainFrameUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // The menu row is packed again after the base class has handled the new size, so it starts
    // from the positions that left behind.
    ArrangeMenuButtons();
}

// The y coordinate just under the top panel, where the index bar or the page begins: a panel at
// top 0 and 60 high gives 60. Without a panel it is 0.
int MainFrameUI::TopBottom() const
{
    return m_topPanel ? m_topPanel->GetTop() + m_topPanel->GetHeight() : 0;
}

int MainFrameUI::MenuIndexOf(const VC_Control* control) const
{
    for (int i = 0; i < kMenuButtonCount; ++i) {
        // The null check keeps a null control from matching a menu button the layout does not
        // have, whose entry is null as well.
        if (control && m_menuButtons[static_cast<std::size_t>(i)] == control)
            return i;
    }
    return -1;
}

// The result points into m_pages and is good until CreatePages or OnClose empties the table.
// Nothing is opened; callers that need the layout call GetPage on the slot.
MainFramePageSlot* MainFrameUI::FindSlotByKey(const VC_Control* key)
{
    for (MainFramePageSlot& slot : m_pages) {
        if (slot.key == key)
            return &slot;
    }
    return nullptr;
}

// With open set, each slot up to the match has its layout loaded, not just the match, and a page
// that fails to open is passed over. Without it the pages are compared as they are, which is
// enough when ActivatePage opens the page later.
MainFramePageSlot* MainFrameUI::FindSlotByClass(const std::string& className, bool open)
{
    for (MainFramePageSlot& slot : m_pages) {
        CustomUI* page = open ? slot.GetPage() : slot.page;
        if (page && page->GetClassName() == className)
            return &slot;
    }
    return nullptr;
}

// At most one slot is current, because ActivatePage clears the flag on all slots but its target.
// Null while no page is shown, for instance right after ActivatePage(nullptr).
CustomUI* MainFrameUI::GetCurrentPage()
{
    for (MainFramePageSlot& slot : m_pages) {
        if (slot.current)
            return slot.page;
    }
    return nullptr;
}

// Made on the first call and kept hidden until SelectMenuButton shows it. If it will not open the
// result is null, and the next call starts over with a new one.
CustomUI* MainFrameUI::GetIndexBar()
{
    if (!m_indexBar) {
        CustomUI* bar = MakeMainFrameScreen("ViewExponentUI");
        if (!bar || !bar->Open(false))
            return nullptr;
        GetManager()->Add(bar);
        m_indexBar = bar;
    }
    if (!m_indexBar->IsOpened() && !m_indexBar->Open(false))
        m_indexBar = nullptr;
    return m_indexBar;
}

// A menu press leaves the page a popup was opened over (or the stock a row of it opened): the popup
// goes with it, else it would stay under the new page, its backdrop dimming the bars above it.
// A message box stays: it waits for an answer.
void MainFrameUI::PressMenuButton(VC_Control* button)
{
    // Pressing the button that is already chosen changes no page, so popups stay as they are.
    if (MenuIndexOf(button) != m_currentMenuIndex) {
        if (UIManager* manager = GetManager()) {
            for (UI* screen : manager->Copy()) {
                auto* dialog = dynamic_cast<CustomUI*>(screen);
                // Only visible screens that dim the window are dismissed; the frame itself, plain
                // windows and message boxes are passed over.
                if (!dialog || dialog == this || !dialog->IsVisible() || !dialog->DimsTheWindow() || dynamic_cast<CMessageBoxUI*>(dialog))
                    continue;
                // The result is set before the dialog hides, so code that reads it once the dialog
                // has gone finds a cancel.
                dialog->SetModalResult(ResultCancel);
                dialog->SetVisible(false);
            }
        }
    }
    SelectMenuButton(button);
}

// Switches to the page of a menu button: feeds are reset, the index bar is cleared and placed, the
// page is told it was selected, and ActivatePage does the swap. The pending stock or industry must
// be set before this call, as the page may want it when it is selected.
void MainFrameUI::SelectMenuButton(VC_Control* button)
{
    int n = -1;
    for (int i = 0; i < kMenuButtonCount; ++i) {
        VC_Button* menu = m_menuButtons[static_cast<std::size_t>(i)];
        if (!menu)
            continue;
        menu->SetDown(menu == button);
        if (menu == button)
            n = i;
    }
    // The chosen button again does nothing more. A caller that needs the full switch regardless
    // sets m_currentMenuIndex to -1 first, as OpenStock does.
    if (n == m_currentMenuIndex)
        return;
    // The pages that go hide, which lets go of their streams; other windows keep theirs.
    ResetFeeds();
    if (CustomUI* bar = GetIndexBar()) {
        if (auto* indexBar = dynamic_cast<IndexBar*>(bar))
            indexBar->ClearValues();
        // The settings page has no index bar. This is decided before ActivatePage runs, because
        // the bar's visibility and height fix where the page goes.
        if (n == kSettingsMenuButton) {
            bar->SetVisible(false);
        } else {
            bar->MoveTo(m_topPanel ? m_topPanel->GetLeft() : 0, TopBottom());
            bar->SetVisible(true);
        }
    }
    for (MainFramePageSlot& slot : m_pages) {
        if (slot.key != button)
            continue;
        // The page hears of its selection after its layout is loaded but before it is moved and
        // activated, while the old page is still marked current.
        if (CustomUI* page = slot.GetPage())
            page->OnPageSelected();
    }
    // m_currentMenuIndex still holds the old number up to here; ActivatePage updates it.
    ActivatePage(button);
}

// Makes the page with this key the current one and hides the others with their child windows. A
// null key hides every page and leaves none current, which is how OpenPageByButton clears the
// window first.
void MainFrameUI::ActivatePage(VC_Control* key)
{
    for (int i = 0; i < kMenuButtonCount; ++i) {
        VC_Button* menu = m_menuButtons[static_cast<std::size_t>(i)];
        if (!menu)
            continue;
        const bool chosen = key && menu == key;
        menu->SetDown(chosen);
        // Set only on a match: a hidden or named key leaves the old number, so OpenPageByButton
        // resets it to -1 itself.
        if (chosen)
            m_currentMenuIndex = i;
    }
    MainFramePageSlot* target = nullptr;
    for (MainFramePageSlot& slot : m_pages) {
        // Slots whose control is missing from the layout have a null key; without the first test a
        // null argument would pick one of them as the target instead of hiding everything.
        if (key && slot.key == key) {
            target = &slot;
            continue;
        }
        if (slot.current && slot.page) {
            m_previousPageClass = slot.page->GetClassName();
            // The page being left joins the history unless GoBack is at work or it is already the
            // last entry. Leaving A, then B, gives [A, B]; at 32 entries the oldest is dropped to
            // make room.
            if (!m_goingBack && (m_backHistory.empty() || m_backHistory.back() != m_previousPageClass)) {
                if (m_backHistory.size() >= kBackHistoryLength)
                    m_backHistory.erase(m_backHistory.begin());
                m_backHistory.push_back(m_previousPageClass);
            }
        }
        slot.current = false;
        if (slot.page) {
            slot.page->SetVisible(false);
            slot.page->HideChildren();
        }
    }
    // Reached with a null key or one no slot has; the pages are already hidden and the window
    // stays without one.
    if (!target)
        return;
    CustomUI* bar = GetIndexBar();
    int h = 0;
    // Only a visible bar takes up room. With the top panel ending at 60 and a bar 24 high, the
    // page is placed at y 84; with the bar hidden, at 60.
    if (bar && bar->IsVisible()) {
        int w = 0;
        bar->GetClientSize(w, h);
    }
    if (!target->current) {
        CustomUI* page = target->GetPage();
        // A page whose layout does not open is not marked current, so no page is on screen
        // afterwards.
        if (!page)
            return;
        // Marked before the page is moved and activated, so GetCurrentPage already answers with it
        // if asked during those calls. A pending symbol is left in place here for the page to pick
        // up.
        target->current = true;
        int x = 0, y = 0;
        GetPosition(x, y);
        page->MoveTo(x, TopBottom() + h);
        page->SetActive(true);
        return;
    }
    // The stock page frame already on screen opens the pending stock at once.
    if (auto* frame = dynamic_cast<StockPageFrame*>(target->page); frame && !m_pendingSymbol.empty()) {
        // Copied and cleared before the call, so that if opening the stock leads back here, the
        // same symbol is not opened a second time.
        const std::string symbol = m_pendingSymbol;
        m_pendingSymbol.clear();
        frame->OpenSymbolFromMainFrame(symbol);
    }
}

// The common way in for both kinds of key. With hideAllFirst the old page is put in the history by
// the first ActivatePage call, and the second finds no current page, so the target is moved and
// activated afresh.
void MainFrameUI::OpenPageByButton(VC_Control* key, bool hideAllFirst)
{
    if (hideAllFirst)
        ActivatePage(nullptr);
    if (MenuIndexOf(key) >= 0) {
        SelectMenuButton(key);
        return;
    }
    // No menu button stands for this page. With -1 stored, a press of any menu button counts as a
    // change and gets past the early return in SelectMenuButton.
    m_currentMenuIndex = -1;
    ActivatePage(key);
}

// Returns 0 when there is no page table and 1 otherwise, also for a class the table does not hold.
int MainFrameUI::OpenPageByClassName(const std::string& className, bool hideAllFirst, const std::string& returnTarget)
{
    if (m_pages.empty())
        return 0;
    MainFramePageSlot* slot = FindSlotByClass(className, false);
    if (!slot)
        return 1;
    // Overwritten on each call, so an empty target also removes one left by an earlier opening;
    // GoBack then follows the history.
    slot->returnTarget = returnTarget;
    OpenPageByButton(slot->key, hideAllFirst);
    return 1;
}

// Goes to the current page's return target if it has one, else to the last page in the history.
// After A, B, C the history is [A, B]: the first call opens B and leaves [A], the second opens A
// and leaves it empty, and a third does nothing. MainUI is never gone back to.
void MainFrameUI::GoBack(bool hideAllFirst)
{
    if (m_previousPageClass.empty() || m_previousPageClass == "MainUI")
        return;
    std::string current;
    std::string target;
    for (MainFramePageSlot& slot : m_pages) {
        if (!slot.current)
            continue;
        current = slot.page ? slot.page->GetClassName() : std::string();
        if (!slot.returnTarget.empty()) {
            // The return target stands for the page this one was opened from.
            target = slot.returnTarget;
            // Used once. The last history entry is the page this one was opened from, which the
            // return target replaces, so it is dropped too.
            slot.returnTarget.clear();
            if (!m_backHistory.empty())
                m_backHistory.pop_back();
        }
        break;
    }
    if (target.empty()) {
        // A page reopened over itself with hideAllFirst has put its own class in the history;
        // going back to it would seem to do nothing, so such entries are skipped.
        while (!m_backHistory.empty() && m_backHistory.back() == current)
            m_backHistory.pop_back();
        target = m_backHistory.empty() ? m_previousPageClass : m_backHistory.back();
    }
    if (target.empty() || target == "MainUI")
        return;
    // The page gone back to is left off the history: from there, back leads further back.
    while (!m_backHistory.empty() && m_backHistory.back() == target)
        m_backHistory.pop_back();
    if (MainFramePageSlot* slot = FindSlotByClass(target, true)) {
        // While this is set, ActivatePage does not add the page being left to the history;
        // otherwise the next call would return to it and back would swap between two pages.
        m_goingBack = true;
        OpenPageByButton(slot->key, hideAllFirst);
        m_goingBack = false;
    }
    // ActivatePage has just stored the page that was left here. It is replaced by the next one
    // back, and an empty value makes the next call stop at the top.
    m_previousPageClass = m_backHistory.empty() ? std::string() : m_backHistory.back();
}

void MainFrameUI::OpenMainPage(bool hideAllFirst)
{
    // Hidden button 0 is the key of "MainUI", the first row of kPageTable.
    OpenPageByButton(GetHiddenPageButton(0), hideAllFirst);
}

// Opens the stock in the stock page, directly when that page is on screen, else as a pending
// symbol behind a menu switch. An empty symbol changes nothing; empty industry values replace
// older pending ones.
void MainFrameUI::OpenStock(const std::string& symbol, const std::string&, const std::string& industryName,
    const std::string& industryClass)
{
    if (symbol.empty())
        return;
    m_pendingSymbol = symbol;
    // Makes SelectMenuButton at the end go through even when menu button 0 was the last one
    // chosen.
    m_currentMenuIndex = -1;
    m_pendingIndustryName = industryName;
    m_pendingIndustryClass = industryClass;
    for (MainFramePageSlot& slot : m_pages) {
        auto* frame = slot.current ? dynamic_cast<StockPageFrame*>(slot.page) : nullptr;
        if (frame && slot.page->GetClassName() == "ViewPageframeUI") {
            // The frame gets the symbol straight away, so nothing may stay pending for a later
            // page to open again.
            m_pendingSymbol.clear();
            frame->OpenSymbolFromMainFrame(symbol);
            return;
        }
    }
    SelectMenuButton(m_menuButtons[0]);
}

void MainFrameUI::OpenInformationForStock(const std::string& symbol)
{
    // Stored before the switch, so it is there when InformationUI, keyed by button 22, is told it
    // was selected.
    m_pendingSymbol = symbol;
    SelectMenuButton(m_menuButtons[22]);
}

void MainFrameUI::OpenIndustryPage(const std::string& industryName)
{
    if (industryName.empty())
        return;
    m_pendingIndustryName = industryName;
    // Name and class are alternatives here: setting one clears the other, so a value from an
    // earlier call cannot mix with this one. OpenIndustryPageByClass does the reverse.
    m_pendingIndustryClass.clear();
    SelectMenuButton(m_menuButtons[2]);
}

void MainFrameUI::OpenIndustryPageByClass(const std::string& classification)
{
    if (classification.empty())
        return;
    m_pendingIndustryName.clear();
    m_pendingIndustryClass = classification;
    SelectMenuButton(m_menuButtons[2]);
}

// The first character picks the page: '1' opens the stock, '2' its industry. Links under three
// characters and other first characters are ignored, so "2ab" opens the industry page while "2"
// does nothing.
void MainFrameUI::FollowStockHeaderLink(const std::string& link, const std::string& symbol)
{
    if (link.size() < 3)
        return;
    if (link[0] == '1')
        OpenStock(symbol, {}, {}, {});
    else if (link[0] == '2')
        OpenIndustryPageForStock(symbol);
}

// Looks the stock up to find its industry, then leaves symbol, name and class pending together.
// Returns 0 with nothing changed when the stock is not in the table, else 1.
int MainFrameUI::OpenIndustryPageForStock(const std::string& stockNo)
{
    const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(stockNo));
    if (!stock)
        return 0;
    m_pendingSymbol = stockNo;
    m_pendingIndustryName = stock->IndustryName;
    m_pendingIndustryClass = stock->Classification;
    SelectMenuButton(m_menuButtons[2]);
    return 1;
}

void MainFrameUI::OpenMarketPage(int subPage)
{
    MainFramePageSlot* slot = FindSlotByKey(m_menuButtons[1]);
    if (!slot || !slot->GetPage())
        return;
    // The sub page is chosen before the page is shown. A placeholder fails the cast and is still
    // opened below.
    if (auto* market = dynamic_cast<MarketPage*>(slot->page))
        market->SetSubPage(subPage);
    // When the market page is already on screen, changing its sub page is enough and the history
    // stays untouched.
    if (!slot->current)
        OpenPageByClassName(slot->page->GetClassName(), true, {});
}

void MainFrameUI::OpenRankingPage(int page, const std::string& returnTarget)
{
    // The page opens its layout with the slot; the page to show goes in before it is shown.
    if (MainFramePageSlot* slot = FindSlotByClass("ToplegalPageframeUI", true)) {
        // GetPage repeats no loading here, since the search has opened the page; a page of another
        // type is shown without the number.
        if (auto* rankings = dynamic_cast<RankingPage*>(slot->GetPage()))
            rankings->SetPage(page);
    }
    OpenPageByClassName("ToplegalPageframeUI", true, returnTarget);
}

void MainFrameUI::OpenRiseFallPage(const std::string& rowName)
{
    VC_Control* key = GetHiddenPageButton(5);
    if (MainFramePageSlot* slot = FindSlotByKey(key)) {
        if (auto* page = dynamic_cast<RiseFallPage*>(slot->GetPage()))
            page->SetPendingSelection(rowName);
    }
    // Opened by key rather than by class, so the slot's return target is left alone. Hidden button
    // 5 is the key of "RiseFallPageframeUI".
    OpenPageByButton(key, true);
}

void MainFrameUI::OpenDetailPage(const std::string& symbol, int mode, const std::string& returnTarget)
{
    // The page opens its layout with the slot; the stock goes in before it is shown.
    if (MainFramePageSlot* slot = FindSlotByClass("ViewDetailUI", true)) {
        if (auto* detail = dynamic_cast<PeriodChartPage*>(slot->GetPage()))
            detail->OpenStock(symbol, mode);
    }
    OpenPageByClassName("ViewDetailUI", true, returnTarget);
    std::printf("main frame: detail page of %s in period %d\n", symbol.c_str(), mode);
    std::fflush(stdout);
}

// Takes the same path as OpenDetailPage: load the layout, hand over the stock and period, then
// switch.
void MainFrameUI::OpenTechPage(const std::string& symbol, int mode, const std::string& returnTarget)
{
    if (MainFramePageSlot* slot = FindSlotByClass("ViewTechUI", true)) {
        if (auto* tech = dynamic_cast<PeriodChartPage*>(slot->GetPage()))
            tech->OpenStock(symbol, mode);
    }
    OpenPageByClassName("ViewTechUI", true, returnTarget);
}

void MainFrameUI::OpenBrowsePage(const std::string& symbol, const std::vector<std::string>& stocks,
    const std::string& returnTarget)
{
    // Either the symbol or the list is enough; with neither there is nothing to browse and the
    // current page stays.
    if (symbol.empty() && stocks.empty())
        return;
    if (MainFramePageSlot* slot = FindSlotByClass("ViewBrowseUI", true)) {
        if (auto* browser = dynamic_cast<BrowsePage*>(slot->GetPage()))
            browser->OpenWithList(symbol, stocks);
    }
    OpenPageByClassName("ViewBrowseUI", true, returnTarget);
}

void MainFrameUI::OpenWebPage(const std::string& address, const std::string& title, const std::string& returnTarget)
{
    // Finding the slot by its key loads only this page's layout, where a search by class with open
    // set would also load the pages before it in the table.
    MainFramePageSlot* slot = FindSlotByKey(GetHiddenPageButton(7));
    if (auto* web = slot ? dynamic_cast<WebUI*>(slot->GetPage()) : nullptr)
        web->SetPage(address, title);
    OpenPageByClassName("WebUI", true, returnTarget);
}

void MainFrameUI::ShowWarningPage(const std::vector<std::string>& lines)
{
    MainFramePageSlot* slot = FindSlotByKey(GetHiddenPageButton(8));
    auto* warning = slot ? dynamic_cast<WarningUI*>(slot->GetPage()) : nullptr;
    if (!warning)
        return;
    warning->SetLines(lines, true);
    // Runs as a modal dialog, not through ActivatePage, so the page underneath stays current and
    // the history does not change.
    warning->DoModal(true);
}

void MainFrameUI::ShowCurrentPage()
{
    CustomUI* page = GetCurrentPage();
    if (!page)
        return;
    int x = 0, y = 0;
    GetPosition(x, y);
    page->MoveTo(x, TopBottom());
    page->SetActive(true);
}

// Moves the index bar and the current page after the frame's geometry has changed, using the same
// offsets as ActivatePage. It reads m_indexBar directly, so a relayout does not create the bar.
void MainFrameUI::RelayoutPages()
{
    int h = 0;
    if (m_indexBar && m_indexBar->IsVisible()) {
        m_indexBar->MoveTo(m_topPanel ? m_topPanel->GetLeft() : 0, TopBottom());
        int w = 0;
        m_indexBar->GetClientSize(w, h);
    }
    CustomUI* page = GetCurrentPage();
    if (!page)
        return;
    int x = 0, y = 0;
    GetPosition(x, y);
    page->MoveTo(x, TopBottom() + h);
    page->FitToMainFrame();
}

// Fills in the area left for a page. The rectangle is untouched when either panel is missing, so
// the caller should give it usable values first. With a top panel from 0 to 60, a bar 24 high and
// a bottom panel at 700 and 30 high, top is 84 and bottom 700, or 730 when the bottom panel is
// hidden.
void MainFrameUI::GetContentRect(Rect& rect, int)
{
    if (!m_topPanel || !m_bottomPanel)
        return;
    rect.left = m_topPanel->GetLeft();
    rect.right = m_topPanel->GetLeft() + m_topPanel->GetWidth();
    rect.top = m_topPanel->IsVisible() ? TopBottom() : m_topPanel->GetTop();
    if (CustomUI* bar = GetIndexBar(); bar && bar->IsVisible()) {
        int w = 0, h = 0;
        bar->GetClientSize(w, h);
        rect.top += h;
    }
    rect.bottom = m_bottomPanel->IsVisible() ? m_bottomPanel->GetTop() : m_bottomPanel->GetTop() + m_bottomPanel->GetHeight();
}

void MainFrameUI::SetTitle(const std::string& text)
{
    if (!m_titleLabel)
        return;
    // BindControls hides the label, so it appears with the first title.
    m_titleLabel->Show();
    m_titleLabel->SetCaption(text);
}

void MainFrameUI::ShowBottomBar(bool show)
{
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        // Group 2 marks the bottom bar's controls. The panel follows them: a layout with no
        // control in that group leaves it as it is.
        if (!control || control->GetGroupId() != 2)
            continue;
        ShowControl(m_bottomPanel, show);
        ShowControl(control, show);
    }
}

// Hides the listed buttons, then shows those whose bit is set: a mask of 9 (1 + 8) shows exit and
// search. The maximize, restore and minimize buttons have no bit, so they stay hidden.
void MainFrameUI::SetToolbarButtons(int mask)
{
    for (VC_Control* control : { m_exitButton, m_maxButton, m_normButton, m_minButton, m_logoutButton, m_detailButton,
             m_searchButton, m_lookAtButton })
        ShowControl(control, false);
    const std::pair<int, VC_Control*> bits[] = { { 1, m_exitButton }, { 2, m_detailButton }, { 4, m_logoutButton },
        { 8, m_searchButton }, { 0x10, m_lookAtButton } };
    for (const auto& [bit, control] : bits) {
        if (mask & bit)
            ShowControl(control, true);
    }
    // Comes last because the compare button's place depends on whether the look-at button is
    // visible.
    ArrangeMenuButtons();
}

// Rebuilds the menu row for the hub's product type. Everything is hidden first, so without a hub,
// or with a type outside kMenus, no menu button shows.
void MainFrameUI::ArrangeMenuButtons()
{
    ShowControl(m_compareButton, false);
    for (VC_Button* button : m_menuButtons)
        ShowControl(button, false);
    GameCenter* hub = Hub();
    const int product = hub ? hub->productType : -1;
    if (product >= 0 && product < static_cast<int>(std::size(kMenus))) {
        if (m_typeLabel)
            m_typeLabel->SetCaption(std::to_string(product));
        if (product == 6 && m_captureButton && m_lookAtButton && m_compareButton) {
            // The space between the look-at and capture buttons is reused for the buttons placed
            // to their left. Look-at at 900, 30 wide, and capture at 940 give 10; a compare button
            // 30 wide then goes to 860, or to 900 when look-at is hidden.
            const int gap = m_captureButton->GetLeft() - (m_lookAtButton->GetLeft() + m_lookAtButton->GetWidth());
            const int nextTo = m_lookAtButton->IsVisible() ? m_lookAtButton->GetLeft() : m_captureButton->GetLeft();
            m_compareButton->SetLeft(nextTo - m_compareButton->GetWidth() - gap);
            m_compareButton->Show();
            // The compare button shows only along with the index bar, but keeps its new position
            // for when it does.
            if (!m_indexBar || !m_indexBar->IsVisible())
                m_compareButton->Hide();
            if (m_dailyButton) {
                // The daily button sits left of the compare button, or takes its place beside
                // capture when that is hidden. Only its position is set here, not its visibility.
                const int right = m_compareButton->IsVisible() ? m_compareButton->GetLeft() : m_captureButton->GetLeft();
                m_dailyButton->SetLeft(right - gap - m_dailyButton->GetWidth());
            }
        }
        VC_Control* previous = nullptr;
        for (int index : kMenus[product]) {
            VC_Button* button = m_menuButtons[static_cast<std::size_t>(index)];
            if (!button)
                continue;
            button->Show();
            // The first button present keeps its own position and each later one starts where the
            // previous ends: one at 10 and 80 wide puts the next at 90. Missing buttons leave no
            // gap.
            if (previous)
                button->SetLeft(previous->GetLeft() + previous->GetWidth());
            previous = button;
        }
    }
    if (m_openButton)
        m_openButton->SetDown(false);
    ShowControl(m_pluginListBox, false);
    ShowControl(m_pluginListFrame, false);
    VC_Button* settings = m_menuButtons[kSettingsMenuButton];
    if (m_searchButton && settings)
        m_searchButton->SetLeft(settings->GetLeft() + settings->GetWidth() + m_searchButton->GetWidth() / 2);
}

// Follows the order of kMenus, not the button numbers: edition 4 lists 20, 22, 21, so
// "InformationUI" comes before "PowerLMViewPageframeUI". Each menu index occurs once in
// kPageTable, so a button adds one class.
std::vector<std::string> MenuPageClasses(int edition)
{
    std::vector<std::string> classes;
    if (edition < 0 || edition >= kEditionCount)
        return classes;
    for (int index : kMenus[edition]) {
        for (const PageEntry& entry : kPageTable) {
            if (entry.kind == KeyKind::Menu && entry.index == index)
                classes.emplace_back(entry.className);
        }
    }
    return classes;
}

std::vector<std::string> KeyedPageClasses()
{
    std::vector<std::string> classes;
    for (const PageEntry& entry : kPageTable) {
        // Hidden and named keys both count, so the list starts with "MainUI" and ends with
        // "CompareUI" and "DailyInformationUI".
        if (entry.kind != KeyKind::Menu)
            classes.emplace_back(entry.className);
    }
    return classes;
}
