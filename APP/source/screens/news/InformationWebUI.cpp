/*
 * Runs a scrolling list whose opened item appears as a web page over a grid panel. A tap passes
 * through the press and release handlers to OpenItem, which shows the item's link at once or asks
 * the data hub for an address; that answer arrives as an event, is noted by its id and becomes a
 * page in the next Update. LayoutItems gives the rows the positions that painting and hit testing
 * both read, so it has to run after the rows change. The pressed and opened items are plain
 * pointers into the owned rows and are dropped together with them.
 */
#include "screens/news/InformationWebUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "net/ImageDownloadCache.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/news/InformationRows.h"
#include "screens/news/InformationText.h"
#include "shell/ExternalLinks.h"
#include "shell/UiMessagePost.h"
#include "shell/WebViewDialog.h"
#include "ui/GameContext.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/WebViewPlacement.h"

#include <algorithm>

namespace {

constexpr int kExitAndLogout = 5;
constexpr int kResearchById = 4;
constexpr int kKickedOut = 912;
constexpr int kTokenExpired = 943;

} // namespace

void InformationWebUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_titleListBox = BindControl(*this, "TitleListBox");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    if (m_itemListPanel) {
        // The panel's present handlers are fetched, changed and set back, so those not named here
        // keep what they had.
        ControlHandlers handlers = m_itemListPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control* c, int b, int x, int y) { OnTouchDown(c, b, x, y); };
        handlers.OnMouseMove = [this](VC_Control* c, int x, int y) { OnTouchMove(c, x, y); };
        handlers.OnMouseUp = [this](VC_Control* c, int b, int x, int y) { OnTouchUp(c, b, x, y); };
        handlers.OnPaint = [this](VC_Control* c) { DrawVisibleItems(c); };
        m_itemListPanel->SetHandlers(handlers);
    }
    m_linePanel = BindControl(*this, "LinePanel");
    // The line, the content label and the update button are hidden as controls and serve as
    // patterns: DrawVisibleItems paints them once per row at that row's shift. The line's place in
    // the layout also gives the row height.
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
    // The message box is created from this context, so the anchor has to be set before CreateFor.
    // Without a "BgPanel" object the context keeps the anchor it came with.
    if (LayoutObject* background = GetLayout().FindObject("BgPanel"))
        context.anchor = background;
    CMessageBoxUI::CreateFor(*this, context);
    AddWheelScroll(m_itemListPanel, m_scrollBar);
}

void InformationWebUI::LayoutItems()
{
    if (!m_linePanel || !m_itemListPanel)
        return;
    const int pitch = m_linePanel->GetTop() - m_itemListPanel->GetTop();
    int sum = 0;
    for (const auto& item : m_items) {
        item->top = sum;
        // A load-more row is as high as the update button, or one pitch when the layout has no
        // button. With a pitch of 60 and a button of 40, two items and a load-more row lie at 0,
        // 60 and 120, and the sum is 160.
        item->height = item->loadMoreRow && m_updateButton ? m_updateButton->GetHeight() : pitch;
        sum += item->height;
    }
    FitInformationScroll(m_scrollBar, *m_itemListPanel, sum, pitch, GetScrollCtrl());
}

void InformationWebUI::DrawVisibleItems(VC_Control* panel)
{
    if (!panel)
        return;
    const int position = m_scrollBar ? m_scrollBar->GetPosition() : 0;
    for (const auto& item : m_items) {
        const int shift = item->top - position;
        // A row that only touches an edge is skipped as well: in a panel 300 high, a shift of 300
        // starts just below it, and a shift of -60 with a height of 60 ends just above it.
        if (shift >= panel->GetHeight() || shift + item->height <= 0)
            continue;
        if (item->loadMoreRow) {
            if (m_updateButton)
                PaintShifted(*m_updateButton, shift);
            continue;
        }
        if (m_contentLabel)
            PaintInformationRow(*m_contentLabel, *panel, m_titleListBox, item->dateText, item->title, item->opened, shift);
        if (m_linePanel)
            PaintShifted(*m_linePanel, shift);
    }
}

// Takes a point in the space of the panel's own left and top, which is why the touch handlers add
// these to their coordinates. Null means that no row lies there.
InformationItem* InformationWebUI::HitTestItem(int x, int y)
{
    if (!m_itemListPanel)
        return nullptr;
    const int position = m_scrollBar ? m_scrollBar->GetPosition() : 0;
    for (const auto& item : m_items) {
        if (IsOnInformationRow(*m_itemListPanel, position, item->top, item->height, x, y))
            return item.get();
    }
    return nullptr;
}

void InformationWebUI::OnTouchDown(VC_Control* panel, int, int x, int y)
{
    GetScrollCtrl().OnPointerDown(x, y);
    m_pressedItem = HitTestItem(x + panel->GetLeft(), y + panel->GetTop());
}

void InformationWebUI::OnTouchMove(VC_Control*, int x, int y)
{
    GetScrollCtrl().OnPointerMove(x, y);
}

void InformationWebUI::OnTouchUp(VC_Control* panel, int, int x, int y)
{
    UI_ScrollCtrl& scroller = GetScrollCtrl();
    scroller.OnPointerUp(x, y);
    if (scroller.GetMoved() > DragThresholdY)
        return;
    InformationItem* item = HitTestItem(x + panel->GetLeft(), y + panel->GetTop());
    // The null test comes first because a press off the rows also leaves m_pressedItem null, and
    // the two would compare equal.
    if (!item || item != m_pressedItem)
        return;
    // The load-more row is not opened: the tap just raises a flag, readable through
    // IsLoadMoreRequested, and the page on show stays.
    if (item->loadMoreRow)
        m_loadMoreRequested = true;
    else
        OpenItem(item);
}

void InformationWebUI::OpenItem(InformationItem* item)
{
    if (!item)
        return;
    // The former page and its address go first. For an item without a link the grid then stays
    // bare until the reply, and a message box closing meanwhile finds no address and does not
    // bring the former page back.
    CloseWebView();
    m_shownAddress.clear();
    for (const auto& each : m_items)
        each->opened = false;
    if (!item->link.empty()) {
        ShowPage(item->link);
    } else if (GameCenter* hub = CurrentHub()) {
        hub->RequestDailyResearch(kResearchById, item->itemId, GetClassName(), true);
    }
    m_openedItem = item;
    item->opened = true;
    if (m_titleLabel)
        m_titleLabel->SetCaption(item->title);
}

void InformationWebUI::ClearItems()
{
    // An answer not yet opened belongs to the rows being dropped, so it goes with them, and the
    // next Update has nothing to look up.
    m_answeredResearch.clear();
    m_items.clear();
    m_pressedItem = nullptr;
    m_openedItem = nullptr;
    m_shownAddress.clear();
}

void InformationWebUI::ShowPage(const std::string& address)
{
    // The address is stored even while the page is covered, so an answer arriving under a message
    // box is the one shown when the box closes. That reopening passes m_shownAddress itself, and
    // assigning a string to itself changes nothing.
    m_shownAddress = address;
    if (!m_covered && m_gridPanel)
        OpenPageOver(address, *m_gridPanel);
}

void InformationWebUI::FitToMainFrame()
{
    if (!m_bgPanel)
        return;
    // The panel's own size is the starting value, so without a main frame its height stays as it
    // was.
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    // The list and the grid both stretch from their own tops to this edge. With the background at
    // 50 and 700 high the edge is 750, and a list starting at 120 becomes 630 high.
    const int bottom = m_bgPanel->GetTop() + m_bgPanel->GetHeight();
    if (m_itemListPanel) {
        m_itemListPanel->SetHeight(bottom - m_itemListPanel->GetTop());
        if (m_scrollBar)
            m_scrollBar->SetHeight(m_itemListPanel->GetHeight());
    }
    if (m_gridPanel) {
        m_gridPanel->SetHeight(bottom - m_gridPanel->GetTop());
        if (WebViewDialog* view = GetCurrentWebViewDialog())
            PlaceWebViewOver(*view, *m_gridPanel);
    }
    ApplyHintColumnWidths(m_titleListBox);
    // This comes after the new heights, since the scroll range is fitted to the list panel.
    LayoutItems();
    // The opened item is opened anew: a link is loaded again, and an item without one has its
    // address asked of the hub again.
    if (m_openedItem)
        OpenItem(m_openedItem);
}

void InformationWebUI::TakeResearchReply(const UiMessage& message)
{
    if (!m_openedItem || !m_openedItem->link.empty() || message.body != m_openedItem->itemId)
        return;
    const int code = static_cast<int>(message.param1);
    // Success keeps just the id. The address itself lies in the hub's map, where Update looks it
    // up.
    if (code == 0)
        m_answeredResearch = message.body;
    else if (code != kKickedOut && code != kTokenExpired)
        ShowErrorCode(code);
}

void InformationWebUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_answeredResearch.empty()) {
        std::string address;
        if (GameCenter* hub = CurrentHub()) {
            // The address is copied out inside the callback, so ShowPage runs after the access to
            // the hub's map has ended. An id missing from the map leaves the copy empty, and
            // nothing is shown.
            hub->dailyResearchAddresses.Update([&](const auto& addresses) {
                const auto found = addresses.find(m_answeredResearch);
                if (found != addresses.end())
                    address = found->second;
            });
        }
        // Still the opened report's: a tap in between has asked for another.
        if (m_openedItem && m_openedItem->itemId == m_answeredResearch && !address.empty() && address != m_shownAddress)
            ShowPage(address);
        // Cleared whether or not a page was shown, so one answer is tried once and not on every
        // frame.
        m_answeredResearch.clear();
    }
    // A resize lays the page out before its frame moves it into place: the web view placed then
    // would stay where the page was, so it follows the grid once the grid has settled.
    WebViewDialog* view = GetCurrentWebViewDialog();
    if (!view || !view->IsOpen() || !m_gridPanel || !IsVisible())
        return;
    // The view is placed again only when the grid's rectangle differs from the last one recorded:
    // a grid whose left goes from 400 to 420 moves it once, and the following frames leave it
    // alone.
    const std::array<int, 4> area { m_gridPanel->GetLeft(), m_gridPanel->GetTop(), m_gridPanel->GetWidth(), m_gridPanel->GetHeight() };
    if (area == m_webViewArea)
        return;
    m_webViewArea = area;
    PlaceWebViewOver(*view, *m_gridPanel);
}

void InformationWebUI::OnShow(bool shown)
{
    if (!shown) {
        CloseWebView();
        ClearItems();
        // OnEvent ignores messages while the page is hidden, so the closing of a box would then go
        // unnoticed. Left set, this flag would keep ShowPage from opening anything on the next
        // visit.
        m_covered = false;
        if (GameContext* context = GameContext::GetCurrent())
            context->ReleaseImageTextures();
        return;
    }
    if (auto* frame = GetMainFrameHost()) {
        frame->ToolbarNoOp(1);
        frame->SetToolbarButtons(kExitAndLogout);
        frame->ShowBottomBar(false);
        frame->SetTitle({});
    }
    FitToMainFrame();
    m_openedItem = nullptr;
    m_loadMoreRequested = false;
}

void InformationWebUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventOpenExternalLink:
        OpenLinkOutside(message.text);
        handled = true;
        return;
    // The message is not matched to an item; each one is told to try its image.
    case EventImageDownloaded:
        for (const auto& item : m_items)
            item->LoadImage();
        handled = true;
        return;
    case EventDailyResearchReady:
        TakeResearchReply(message);
        handled = true;
        return;
    case EventMessageBoxShown:
        // CloseWebView leaves m_shownAddress alone, and that is what allows the page to return
        // after the box.
        m_covered = true;
        CloseWebView();
        handled = true;
        return;
    // Unlike the cases above, this one does not mark the message handled, so the base class still
    // receives it.
    case EventMessageBoxHidden:
        m_covered = false;
        if (!m_shownAddress.empty())
            ShowPage(m_shownAddress);
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void InformationWebUI::PdfNavigationFilter(const std::string& address, bool& allow)
{
    allow = true;
    if (!AddressNamesPdf(address))
        return;
    allow = false;
    // Being static, the filter has no page to call. It posts the address to the current window,
    // where OnEvent of the visible page takes it and opens it outside.
    BroadcastUiTextMessage(EventOpenExternalLink, address, 0, CurrentUiWindowId());
}

void InformationWebUI::IgnoreWebMessage(const std::string&)
{
}

void InformationWebUI::OpenPageOver(const std::string& address, const VC_Control& area)
{
    WebViewDialog* view = GetCurrentWebViewDialog();
    if (!view || address.empty())
        return;
    // The view belongs to the window and may carry callbacks from an earlier use, so all three are
    // set on each opening. They are set before OpenUrl so that the first navigation already meets
    // the filter.
    view->navigationCallback = &InformationWebUI::PdfNavigationFilter;
    view->pageLoadedCallback = nullptr;
    view->webMessageCallback = &InformationWebUI::IgnoreWebMessage;
    PlaceWebViewOver(*view, area);
    view->OpenUrl(address, false);
}

void InformationWebUI::CloseWebView()
{
    if (WebViewDialog* view = GetCurrentWebViewDialog())
        view->Close();
}
