// The information page's spine: binding, show and hide, the per-frame requests, the reply events,
// the category strip, the search, the flow panel and the fitting to the main frame. The item list
// is in InformationUIList.cpp, the open item in InformationUIContent.cpp.
#include "screens/news/InformationUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/MediaRecords.h"
#include "data/StockPreset.h"
#include "net/ImageDownloadCache.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/MainFrameHost.h"
#include "screens/news/InformationText.h"
#include "screens/news/InformationWebUI.h"
#include "shell/ExternalLinks.h"
#include "shell/MainWindow.h"
#include "shell/PresetDB.h"
#include "shell/TextSplitter.h"
#include "shell/WebViewDialog.h"
#include "ui/GameContext.h"
#include "ui/MainFrameAccess.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/WebViewPlacement.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kKickedOut = 912;
constexpr int kTokenExpired = 943;
constexpr int kExitAndLogout = 5;
constexpr int kFlowProduct = 4;
constexpr int kEnterKey = 13;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

// Product 4 offers the hot-stock panel.
bool OffersFlowPanel()
{
    const GameCenter* hub = MainHub();
    return hub && hub->productType == kFlowProduct;
}

// A kinetic scroller with the settings of the screen's own list scroller.
std::unique_ptr<UI_ScrollCtrl> MakeScrollCtrl(CustomUI& screen)
{
    auto control = std::make_unique<UI_ScrollCtrl>(&screen);
    int width = 0, height = 0;
    if (UIManager* manager = screen.GetManager())
        manager->GetClientSize(width, height);
    control->SetFriction(2.0f);
    control->SetOverscroll(static_cast<int>(0.2f * static_cast<float>(height)));
    return control;
}

void MoveDown(VC_Control* control, int dy)
{
    if (control)
        control->SetTop(control->GetTop() + dy);
}

} // namespace

InformationUI::InformationUI() = default;

InformationUI::~InformationUI() = default;

UI_ScrollCtrl& InformationUI::GetGroupScrollCtrl()
{
    if (!m_groupScrollCtrl)
        m_groupScrollCtrl = MakeScrollCtrl(*this);
    return *m_groupScrollCtrl;
}

UI_ScrollCtrl& InformationUI::GetContentScrollCtrl()
{
    if (!m_contentScrollCtrl)
        m_contentScrollCtrl = MakeScrollCtrl(*this);
    return *m_contentScrollCtrl;
}

void InformationUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_listBackPanel = BindControl(*this, "ListBackPanel");
    m_groupPanel = BindControl(*this, "GroupPanel");
    if (m_groupPanel) {
        ControlHandlers handlers = m_groupPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* c, int b, int x, int y) { OnGroupPanelDown(c, b, x, y); };
        handlers.OnMouseMove = [this](VC_Control* c, int x, int y) { OnGroupPanelMove(c, x, y); };
        handlers.OnMouseUp = [this](VC_Control* c, int b, int x, int y) { OnGroupPanelUp(c, b, x, y); };
        handlers.OnPaint = [this](VC_Control* c) { DrawGroups(c); };
        m_groupPanel->SetHandlers(handlers);
    }
    m_groupButton = BindControlAs<VC_Button>(*this, "GroupButton");
    ShowControl(m_groupButton, false);
    m_scrollBar3 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar3");
    ShowControl(m_scrollBar3, false);
    m_searchButton = BindControl(*this, "SearchButton");
    OnControlClick(m_searchButton, [this](VC_Control*) { Search(); });
    m_searchEdit = BindControlAs<VC_Edit>(*this, "SearchEdit");
    if (m_searchEdit) {
        ControlHandlers handlers = m_searchEdit->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* c, int b, int x, int y) { OnSearchEditPressed(c, b, x, y); };
        handlers.OnKeyDown = [this](VC_Control* c, int key) { OnSearchKeyDown(c, key); };
        m_searchEdit->SetHandlers(handlers);
    }
    m_titleListBox = BindControl(*this, "TitleListBox");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    if (m_itemListPanel) {
        ControlHandlers handlers = m_itemListPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* c, int b, int x, int y) { OnListDown(c, b, x, y); };
        handlers.OnMouseMove = [this](VC_Control* c, int x, int y) { OnListMove(c, x, y); };
        handlers.OnMouseUp = [this](VC_Control* c, int b, int x, int y) { OnListUp(c, b, x, y); };
        handlers.OnPaint = [this](VC_Control* c) { DrawList(c); };
        m_itemListPanel->SetHandlers(handlers);
    }
    m_linePanel = BindControl(*this, "LinePanel");
    ShowControl(m_linePanel, false);
    m_contentLabel = BindControlAs<VC_Label>(*this, "ContentLabel");
    ShowControl(m_contentLabel, false);
    m_updateButton = BindControl(*this, "UpdateButton");
    ShowControl(m_updateButton, false);
    m_noneLabel = BindControl(*this, "NoneLabel");
    ShowControl(m_noneLabel, false);
    m_scrollBar = BindControlAs<VC_Scrollbar>(*this, "ScrollBar");
    if (m_scrollBar)
        GetScrollCtrl().Attach(m_scrollBar, false);
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_gridPanel = BindControl(*this, "GridPanel");
    if (m_gridPanel) {
        ControlHandlers handlers = m_gridPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* c, int b, int x, int y) { OnContentDown(c, b, x, y); };
        handlers.OnMouseMove = [this](VC_Control* c, int x, int y) { OnContentMove(c, x, y); };
        handlers.OnMouseUp = [this](VC_Control* c, int b, int x, int y) { OnContentUp(c, b, x, y); };
        handlers.OnPaint = [this](VC_Control* c) { DrawContent(c); };
        m_gridPanel->SetHandlers(handlers);
    }
    m_stockLinkButton = BindControlAs<VC_Button>(*this, "StockLinkButton");
    ShowControl(m_stockLinkButton, false);
    m_contentViewer = BindControlAs<VC_HTMLViewer>(*this, "ContentViewer");
    ShowControl(m_contentViewer, false);
    m_youtubePanel = BindControl(*this, "YoutubePanel");
    ShowControl(m_youtubePanel, false);
    m_youtubePlayPanel = BindControl(*this, "YoutubePlayPanel");
    ShowControl(m_youtubePlayPanel, false);
    m_scrollBar2 = BindControlAs<VC_Scrollbar>(*this, "ScrollBar2");
    m_flowOpenButton = BindControl(*this, "FlowOpenButton");
    OnControlClick(m_flowOpenButton, [this](VC_Control*) { OpenFlowPanel(); });
    m_flowCloseButton = BindControl(*this, "FlowCloseButton");
    OnControlClick(m_flowCloseButton, [this](VC_Control*) { CloseFlowPanel(); });
    m_flowPanel = BindControl(*this, "FlowPanel");
    m_flowHomeButton = BindControl(*this, "FlowHomeButton");
    OnControlClick(m_flowHomeButton, [this](VC_Control*) { OnFlowHomeClicked(); });
    m_openButton = BindControl(*this, "OpenButton");
    ShowControl(m_openButton, true);
    OnControlClick(m_openButton, [this](VC_Control*) { OnOpenButtonClicked(); });
    for (int i = 0; i < kFlowButtonCount; ++i) {
        VC_Button* button = BindControlAs<VC_Button>(*this, "FlowButton" + std::to_string(i));
        m_flowButtons[static_cast<std::size_t>(i)] = button;
        OnControlClick(button, [this](VC_Control* sender) { OnFlowButtonClicked(sender); });
    }

    if (LayoutObject* background = GetLayout().FindObject("BgPanel"))
        context.anchor = background;
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_itemListPanel, m_scrollBar);
    AddWheelScroll(m_gridPanel, m_scrollBar2);
}

void InformationUI::OnClose()
{
    CloseWebView();
    ClearEntries();
    CustomUI::OnClose();
}

void InformationUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GetContentScrollCtrl().Update(seconds);
    GetGroupScrollCtrl().Update(seconds);
    if (m_categoriesWanted) {
        GameCenter* hub = MainHub();
        if (hub && hub->mediaCategoryList.Count() > 0)
            RebuildGroups();
        else if (hub)
            hub->RequestMediaCategories(GetClassName(), true);
        m_categoriesWanted = false;
    }
    if (m_loadMoreRequested && !m_listPressed) {
        // The list stays where it ends until the next page's rows are laid out.
        GetScrollCtrl().Attach(nullptr, false);
        if (m_scrollBar)
            m_scrollBar->SetPosition(m_scrollBar->GetMax());
        m_page = (m_entries.empty() ? 0 : m_entries.back()->page) + 1;
        RequestItems(m_currentCategoryId, m_page);
        m_loadMoreRequested = false;
    }
}

void InformationUI::OnShow(bool shown)
{
    if (!shown) {
        CloseWebView();
        m_openEntry = nullptr;
        if (GameContext* context = GameContext::GetCurrent())
            context->ReleaseImageTextures();
        return;
    }
    if (MainFrameHost* frame = Frame()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kExitAndLogout);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    ClearAllCategoryViews();
    m_openEntry = nullptr;
    m_page = 1;
    m_loadMoreRequested = false;
    m_listPressed = false;
    m_categoriesWanted = true;
    CloseFlowPanel();
    if (OffersFlowPanel()) {
        OpenFlowPanel();
        m_flowButtonsNeedFilling = true;
    }
}

void InformationUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    // The open item shown again (laid out anew when a picture came) stays where it is read.
    const auto reopenWhereRead = [this](InformationEntry* entry) {
        const int position = m_scrollBar2 ? m_scrollBar2->GetPosition() : 0;
        OpenItem(entry);
        if (m_scrollBar2 && entry && entry == m_openEntry)
            m_scrollBar2->SetPosition(std::min(position, m_scrollBar2->GetMax()));
    };
    switch (message.id) {
    case EventMediaCategoriesReady:
        if (code == 0)
            RebuildGroups();
        else if (code != kKickedOut && code != kTokenExpired)
            ShowErrorCode(code);
        handled = true;
        return;
    case EventMediaListReady:
        // The main frame reads the items as well.
        if (code == 0) {
            if (TakeAwaitedList())
                RebuildList();
        }
        else if (code != kKickedOut && code != kTokenExpired)
            ShowErrorCode(code);
        break;
    case EventMessageBoxHidden:
        reopenWhereRead(m_openEntry);
        handled = true;
        return;
    case EventMessageBoxShown:
        CloseWebView();
        handled = true;
        return;
    case EventImageDownloaded:
        for (const auto& entry : m_entries) {
            if (entry->IsMoreRow() || !m_contentViewer || !entry->LoadMedia(*m_contentViewer))
                continue;
            entry->laidOut = false;
            if (entry.get() == m_openEntry)
                reopenWhereRead(entry.get());
        }
        // The item's own window holds its open item outside the list.
        if (m_openEntry && !m_openEntry->IsMoreRow() && m_contentViewer
            && std::none_of(m_entries.begin(), m_entries.end(), [this](const auto& e) { return e.get() == m_openEntry; })
            && m_openEntry->LoadMedia(*m_contentViewer)) {
            m_openEntry->laidOut = false;
            reopenWhereRead(m_openEntry);
        }
        handled = true;
        return;
    case EventOpenExternalLink:
        OpenLinkOutside(message.text);
        handled = true;
        return;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

namespace {

// The keyword and the last loaded page of the hub's listing of the category; false without it.
bool ReadListing(GameCenter& hub, const std::string& categoryId, std::string& keyword, int& loadedPage)
{
    RefPtr<GameCenter::InformationCategory> category = hub.mediaCategoryList.FindByKey(categoryId);
    if (!category)
        return false;
    CS_AutoLock guard(hub.mediaCategoryList.lock);
    keyword = category->keyword;
    loadedPage = category->loadedPage;
    return true;
}

} // namespace

void InformationUI::RequestItems(const std::string& categoryId, int page)
{
    GameCenter* hub = CurrentHub();
    if (!hub)
        return;
    const std::string keyword = m_searchEdit ? m_searchEdit->GetText() : std::string();
    std::string listed;
    int loadedPage = 0;
    // The next page of a listing that another keyword replaced would stand alone.
    if (page > 1 && ReadListing(*hub, categoryId, listed, loadedPage) && listed != keyword)
        page = 1;
    m_page = page;
    m_listedKeyword = keyword;
    m_awaitedPage = page;
    hub->RequestMediaList(categoryId, page, kPageSize, keyword, GetClassName(), true);
    // The daily reset empties the hub's categories under a page kept open: they are asked for
    // again, and their strip goes on with the category chosen.
    if (GameCenter* main = MainHub(); main && !main->mediaCategoryList.FindByKey(categoryId))
        m_categoriesWanted = true;
}

bool InformationUI::TakeAwaitedList()
{
    GameCenter* hub = MainHub();
    std::string listed;
    int loadedPage = 0;
    if (m_awaitedPage == 0 || !hub || !ReadListing(*hub, m_currentCategoryId, listed, loadedPage))
        return false;
    if (listed != m_listedKeyword) {
        // Another request started the listing over for its keyword (the main frame asks for the
        // first category's newest items): this list's keyword is asked for again.
        m_awaitedPage = 1;
        m_page = 1;
        if (GameCenter* current = CurrentHub())
            current->RequestMediaList(m_currentCategoryId, 1, kPageSize, m_listedKeyword, GetClassName(), true);
        return false;
    }
    if (loadedPage < m_awaitedPage)
        return false;
    m_awaitedPage = 0;
    return true;
}

void InformationUI::RebuildGroups()
{
    GameCenter* hub = MainHub();
    if (!hub || hub->mediaCategoryList.Count() == 0)
        return;
    m_tabs.clear();
    for (int i = 0; i < hub->mediaCategoryList.Count(); ++i) {
        RefPtr<GameCenter::InformationCategory> category = hub->mediaCategoryList.At(static_cast<std::size_t>(i));
        if (!category)
            continue;
        InformationGroupItem tab;
        {
            CS_AutoLock guard(hub->mediaCategoryList.lock);
            tab.categoryId = category->id;
            tab.name = category->name;
        }
        m_tabs.push_back(std::move(tab));
    }
    LayoutGroups();

    // A stock handed over by the main frame starts from the first category.
    m_pendingSymbol.clear();
    if (MainFrameHost* frame = Frame()) {
        const std::string symbol = frame->GetPendingSymbol();
        if (!symbol.empty()) {
            frame->ClearPendingSymbol();
            m_currentCategoryId.clear();
            m_pendingSymbol = symbol;
        }
    }
    InformationGroupItem* chosen = m_tabs.empty() ? nullptr : &m_tabs.front();
    for (InformationGroupItem& tab : m_tabs) {
        if (tab.categoryId == m_currentCategoryId)
            chosen = &tab;
    }
    m_page = 1;
    m_loadMoreRequested = false;
    SelectGroup(chosen);
}

void InformationUI::LayoutGroups()
{
    const int width = m_groupButton ? m_groupButton->GetWidth() : 0;
    int sum = 0;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i].width = width;
        m_tabs[i].x = static_cast<int>(i) * width;
        sum += width;
    }
    if (!m_scrollBar3)
        return;
    const int panelWidth = m_groupPanel ? m_groupPanel->GetWidth() : 0;
    m_scrollBar3->SetMax(std::max(std::max(sum, panelWidth) - panelWidth, 0));
    if (m_scrollBar3->GetPosition() > m_scrollBar3->GetMax())
        m_scrollBar3->SetPosition(m_scrollBar3->GetMax());
    m_scrollBar3->SetAutoDragSize(false);
    m_scrollBar3->SetMin(0);
    GetGroupScrollCtrl().Attach(m_scrollBar3, false);
}

void InformationUI::DrawGroups(VC_Control* panel)
{
    if (!m_groupButton || !panel)
        return;
    const int position = m_scrollBar3 ? m_scrollBar3->GetPosition() : 0;
    const int left = m_groupButton->GetLeft();
    for (const InformationGroupItem& tab : m_tabs) {
        const int shift = tab.x - position;
        if (shift >= panel->GetWidth() || shift + tab.width <= 0)
            continue;
        m_groupButton->SetDown(tab.selected);
        m_groupButton->SetCaption(tab.name);
        m_groupButton->SetLeft(left + shift);
        m_groupButton->Paint();
        m_groupButton->SetLeft(left);
    }
}

InformationGroupItem* InformationUI::GroupAt(int x, int y)
{
    if (!m_groupPanel)
        return nullptr;
    const int position = m_scrollBar3 ? m_scrollBar3->GetPosition() : 0;
    const int top = m_groupPanel->GetTop();
    const int bottom = top + m_groupPanel->GetHeight();
    for (InformationGroupItem& tab : m_tabs) {
        const int left = m_groupPanel->GetLeft() + tab.x - position;
        if (left < x && x < left + tab.width && top < y && y < bottom)
            return &tab;
    }
    return nullptr;
}

void InformationUI::OnGroupPanelDown(VC_Control* panel, int, int x, int y)
{
    GetGroupScrollCtrl().OnPointerDown(x, y);
    InformationGroupItem* tab = GroupAt(x + panel->GetLeft(), y + panel->GetTop());
    m_pressedTab = tab ? static_cast<int>(tab - m_tabs.data()) : -1;
}

void InformationUI::OnGroupPanelMove(VC_Control*, int x, int y)
{
    GetGroupScrollCtrl().OnPointerMove(x, y);
}

void InformationUI::OnGroupPanelUp(VC_Control* panel, int, int x, int y)
{
    UI_ScrollCtrl& scroller = GetGroupScrollCtrl();
    scroller.OnPointerUp(x, y);
    const int pressed = m_pressedTab;
    m_pressedTab = -1;
    if (scroller.GetMoved() > DragThresholdY || pressed < 0 || pressed >= static_cast<int>(m_tabs.size()))
        return;
    InformationGroupItem* tab = GroupAt(x + panel->GetLeft(), y + panel->GetTop());
    if (tab == &m_tabs[static_cast<std::size_t>(pressed)])
        SelectGroup(tab);
}

void InformationUI::SelectGroup(InformationGroupItem* tab)
{
    if (!tab)
        return;
    CloseWebView();
    for (InformationGroupItem& each : m_tabs)
        each.selected = false;
    tab->selected = true;
    if (tab->categoryId != m_currentCategoryId) {
        m_page = 1;
        if (m_scrollBar)
            m_scrollBar->SetPosition(0);
        // The tab before's items are not this tab's: the list stands empty until its own come.
        ClearEntries();
        LayoutEntries();
        if (m_titleLabel)
            m_titleLabel->SetCaption({});
        ShowControl(m_noneLabel, false);
    }
    m_currentCategoryId = tab->categoryId;
    RequestItems(tab->categoryId, m_page);
}

void InformationUI::Search()
{
    const std::string keyword = m_searchEdit ? m_searchEdit->GetText() : std::string();
    if (keyword == m_lastKeyword)
        return;
    m_lastKeyword = keyword;
    ClearAllCategoryViews();
    m_page = 1;
    RequestItems(m_currentCategoryId, 1);
}

void InformationUI::OnSearchEditPressed(VC_Control*, int, int, int)
{
    if (m_searchEdit)
        m_searchEdit->SetText({});
}

void InformationUI::OnSearchKeyDown(VC_Control*, int key)
{
    if (key == kEnterKey)
        Search();
}

void InformationUI::ClearAllCategoryViews()
{
    GameCenter* hub = MainHub();
    if (!hub)
        return;
    for (int i = 0; i < hub->mediaCategoryList.Count(); ++i) {
        if (RefPtr<GameCenter::InformationCategory> category = hub->mediaCategoryList.At(static_cast<std::size_t>(i))) {
            // The reply handler writes the page counters under the list's lock.
            CS_AutoLock guard(hub->mediaCategoryList.lock);
            category->ClearViews();
        }
    }
}

void InformationUI::FitToMainFrame()
{
    if (!m_bgPanel)
        return;
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    // The list column reaches the page's bottom as the panel at its foot does.
    if (m_listBackPanel)
        m_listBackPanel->SetHeight(bottom - m_listBackPanel->GetTop());
    if (m_gridPanel) {
        m_gridPanel->SetHeight(bottom - m_gridPanel->GetTop());
        if (m_scrollBar2)
            m_scrollBar2->SetHeight(m_gridPanel->GetHeight());
        if (WebViewDialog* view = GetCurrentWebViewDialog())
            PlaceWebViewOver(*view, *m_gridPanel);
    }
    if (m_flowPanel && m_flowCloseButton) {
        const int dy = (bottom - m_flowCloseButton->GetHeight() - m_flowPanel->GetHeight()) - m_flowPanel->GetTop();
        for (VC_Control* control : { m_flowPanel, m_flowOpenButton, m_flowCloseButton, m_flowHomeButton })
            MoveDown(control, dy);
        for (VC_Button* button : m_flowButtons)
            MoveDown(button, dy);
    }
    FitItemList();
    ApplyHintColumnWidths(m_titleListBox);
    LayoutEntries();
    LayoutGroups();
    for (const auto& entry : m_entries)
        entry->laidOut = false;
    if (m_openEntry) {
        m_openEntry->laidOut = false;
        OpenItem(m_openEntry);
    }
}

// The list ends where the hot-stock panel or its strip begins: rows running on under them would
// show through the strip's rounded corners and could not be scrolled into view.
void InformationUI::FitItemList()
{
    if (!m_itemListPanel || !m_bgPanel)
        return;
    int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    if (m_flowPanel && m_flowPanel->IsVisible())
        bottom = m_flowPanel->GetTop();
    else if (m_flowOpenButton && m_flowOpenButton->IsVisible())
        bottom = m_flowOpenButton->GetTop();
    m_itemListPanel->SetHeight(std::max(0, bottom - m_itemListPanel->GetTop()));
    if (m_scrollBar)
        m_scrollBar->SetHeight(m_itemListPanel->GetHeight());
}

// The open and the close button share one place at the panel's foot: the one that fits the
// panel's state shows there, the other is hidden, or both captions would be drawn over each other.
void InformationUI::OpenFlowPanel()
{
    if (!m_flowPanel || m_flowPanel->IsVisible())
        return;
    for (VC_Control* control : { m_flowPanel, m_flowCloseButton, m_flowHomeButton })
        ShowControl(control, true);
    for (VC_Button* button : m_flowButtons)
        ShowControl(button, true);
    ShowControl(m_flowOpenButton, false);
    FitItemList();
}

void InformationUI::CloseFlowPanel()
{
    for (VC_Control* control : { m_flowPanel, m_flowCloseButton, m_flowHomeButton })
        ShowControl(control, false);
    for (VC_Button* button : m_flowButtons)
        ShowControl(button, false);
    ShowControl(m_flowOpenButton, OffersFlowPanel());
    FitItemList();
}

void InformationUI::OnFlowHomeClicked()
{
    if (!m_tabs.empty())
        SelectGroup(&m_tabs.front());
}

void InformationUI::OnFlowButtonClicked(VC_Control* button)
{
    if (!button || std::find(m_flowButtons.begin(), m_flowButtons.end(), button) == m_flowButtons.end())
        return;
    if (MainFrameHost* frame = Frame())
        frame->OpenStock(button->GetHint(), {}, {}, {});
}

void InformationUI::FillFlowButtons()
{
    if (!m_flowButtonsNeedFilling)
        return;
    GameCenter* hub = MainHub();
    RefPtr<GameCenter::InformationCategory> first = hub ? hub->mediaCategoryList.At(0) : RefPtr<GameCenter::InformationCategory>();
    if (!first)
        return;
    std::size_t filled = 0;
    std::vector<std::string> shown;
    for (int i = 0; filled < m_flowButtons.size() && i < first->views.Count(); ++i) {
        RefPtr<GameCenter::InformationView> view = first->views.At(static_cast<std::size_t>(i));
        if (!view)
            continue;
        std::string stocks;
        {
            CS_AutoLock guard(hub->mediaCategoryList.lock);
            stocks = view->stocks;
        }
        for (const InformationStockLink& link : StockLinksOf(stocks)) {
            if (filled >= m_flowButtons.size())
                break;
            // A stock that several items name takes one button.
            if (std::find(shown.begin(), shown.end(), link.stockNo) != shown.end())
                continue;
            shown.push_back(link.stockNo);
            if (VC_Button* button = m_flowButtons[filled]) {
                button->SetHint(link.stockNo);
                button->SetCaption(link.caption);
            }
            ++filled;
        }
    }
    if (filled > 0)
        m_flowButtonsNeedFilling = false;
}

void InformationUI::OnOpenButtonClicked()
{
    if (m_openEntry && !m_openEntry->IsMoreRow())
        OpenDetachedWindow(9, m_openEntry->itemId, {});
}

void InformationUI::CloseWebView()
{
    InformationWebUI::CloseWebView();
}

void InformationUI::OpenInWebView(const std::string& address)
{
    if (m_gridPanel)
        InformationWebUI::OpenPageOver(address, *m_gridPanel);
}
