// The main frame after it has opened: its first show, its frames, the UI messages it answers, the
// logout and kick-out flows, the product list and the product's start, the search and the
// screenshot.
#include "screens/frame/MainFrameUI.h"

#include "data/DailyReferenceLists.h"
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/MediaRecords.h"
#include "net/FBFriendFetcher.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Panel.h"
#include "screens/frame/EditPhotoUI.h"
#include "screens/groups/SearchUI.h"
#include "screens/login/LoginUI.h"
#include "screens/login/ReloginUI.h"
#include "shell/AppFolders.h"
#include "shell/MainWindow.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "shell/UserProfile.h"
#include "stream/StreamControl.h"
#include "stream/StreamEvents.h"
#include "ui/DashboardPage.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenInsets.h"
#include "ui/StockPageFrame.h"

#include <cstdio>

namespace {

constexpr const char* kTag = "MainFrameUI";
// Text numbers looked up through GetString. The logout question's text also serves as the key by
// which OnMessageBoxResult recognises its box.
constexpr int kLogoutQuestionText = 1013;
constexpr int kMasterListFailedText = 1048;
constexpr int kCaptureFailedText = 1301;
// Result codes for which OnEvent shows no error box of its own when group, group stock or media
// category answers fail.
constexpr int kKickedOut = 912;
constexpr int kTokenExpired = 943;
constexpr int kKeyF7 = 118;
constexpr int kKeyF8 = 119;
// Seconds between Logout and the return to the login screen, counted down by Update.
constexpr float kLogoutDelay = 0.1f;

// The range test relies on the declaration order of the event ids: whatever is declared between
// the two ends counts as a reference list. The two ids compared by equality are named separately
// and must stay so unless they are moved inside the range.
bool IsReferenceListEvent(int id)
{
    return (id >= EventStockMarketsReady && id <= EventDayTradingForbiddenStocksReady) || id == EventStockValuationsReady
        || id == EventConvertibleBondsReady;
}

} // namespace

void MainFrameUI::ShowFrameMessage(const std::string& text, const std::string& tag, int buttonSet)
{
    ShowMessageBox(text, tag, buttonSet, 0, true);
}

// Works once, on the first show: m_firstShow drops to false here, so hiding the frame and showing
// it again resets neither the page nor the feed switches.
void MainFrameUI::OnShow(bool shown)
{
    if (!shown || !m_firstShow)
        return;
    if (UIManager* manager = GetManager())
        manager->PostMessage(EventBusyIndicator, 0, 0);
    if (m_backgroundScreen)
        m_backgroundScreen->SetVisible(true);
    OpenMainPage(true);
    m_firstShow = false;
    m_logoutCountdown = 0;
    ShowControl(m_dailyButton, false);
    if (m_typeLabel)
        m_typeLabel->SetCaption({});
    if (m_pluginButton)
        m_pluginButton->SetCaption({});
    // Row -1 means no product is picked; OnProductPicked returns on a negative row, so nothing
    // starts until StartProduct sets a real one.
    if (m_pluginListBox)
        m_pluginListBox->SetRowIndex(-1);
    // All feeds start switched off, and SubscribeFeeds asks for none until a page calls one of the
    // Enable methods.
    m_feedEnabled.fill(false);
}

// Runs the frame's two timers and the feed subscriptions. A hidden frame stops here, so its
// countdowns stand still until it is visible again.
void MainFrameUI::Update(float seconds)
{
    if (!IsVisible())
        return;
    CustomUI::Update(seconds);
    // A countdown above zero is armed, and zero or less is idle. With frames of 0.016 s the 0.1 s
    // set by Logout is used up on the seventh frame (0.1 - 0.112 = -0.012).
    if (m_logoutCountdown > 0) {
        m_logoutCountdown -= seconds;
        if (m_logoutCountdown <= 0) {
            ReturnToLogin();
            // Leave at once: the frame has just been closed, and going on would subscribe feeds
            // for a session that has ended.
            return;
        }
    }
    // Called on each visible frame because a subscription may not get its id at the first try;
    // those that have one are skipped.
    SubscribeFeeds();
    if (m_lecturerCountdown > 0) {
        m_lecturerCountdown -= seconds;
        GameCenter* hub = Hub();
        // The outer test fails once the countdown has passed zero, so each arming leads to one
        // request at most, and to none when the bond list already holds records.
        if (m_lecturerCountdown <= 0 && hub && hub->lecturerBondList.Count() == 0)
            hub->RequestLecturerOverall(kTag, false);
    }
}

// Cases that set handled and return end the message here. Cases that break leave handled as it
// was, so the base class still gets the message after the frame has reacted. A hidden frame
// answers nothing.
void MainFrameUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    GameCenter* hub = Hub();
    switch (message.id) {
    case EventAskLogout:
        // The question is passed as both text and tag; OnMessageBoxResult compares the text, so a
        // change to one side must be made on the other as well.
        ShowFrameMessage(GetString(kLogoutQuestionText), GetString(kLogoutQuestionText), MessageBoxRequest::ButtonsOkCancel);
        handled = true;
        return;
    case EventKickOut:
        // Without a text there is nothing to tell and the logout starts directly. With one, the
        // "kick_out" tag makes the logout follow when the box reports its result.
        if (message.text.empty())
            Logout();
        else
            ShowFrameMessage(HtmlEscaped(message.text), "kick_out", MessageBoxRequest::ButtonsOk);
        handled = true;
        return;
    case EventShowWarning:
        ShowWarningPage({ message.text });
        handled = true;
        return;
    case EventOpenStock:
        OpenStock(message.text, {}, {}, {});
        handled = true;
        return;
    case EventOpenIndustryOfStock:
        OpenIndustryPageForStock(message.text);
        handled = true;
        return;
    case EventGroupsChanged:
        HandleGroupsChanged();
        handled = true;
        return;
    case EventGroupStocksReady:
        if (code == 0) {
            CustomUI* page = GetCurrentPage();
            // The cast gives null for a null page as well as for another kind of page, so testing
            // frame alone makes the use of page below valid.
            auto* frame = dynamic_cast<StockPageFrame*>(page);
            if (frame && page->GetClassName() == "ViewPageframeUI" && !message.text.empty())
                frame->SelectGroupByName(message.text);
        } else if (code != kKickedOut && code != kTokenExpired) {
            // The kick-out and expired-token codes are left out here, so the user does not get an
            // error box for them from this answer.
            ShowErrorCode(code);
        }
        handled = true;
        return;
    case EventGroupListReady:
        if (code != 0 && code != kKickedOut && code != kTokenExpired)
            ShowErrorCode(code);
        handled = true;
        return;
    case EventMediaCategoriesReady:
        if (code == 0) {
            if (hub && hub->mediaCategoryList.Count() > 0) {
                RefPtr<GameCenter::InformationCategory> first = hub->mediaCategoryList.At(0);
                // Only the first category is asked for, as page 1 with 20 entries. The answer
                // comes back as EventMediaListReady, which rebuilds the information stocks.
                hub->RequestMediaList(first->id, 1, 20, {}, kTag, false);
            }
        } else if (code != kKickedOut && code != kTokenExpired) {
            ShowErrorCode(code);
        }
        handled = true;
        return;
    case EventMediaListReady:
        if (code == 0)
            RebuildInformationStockText();
        break;
    case EventStockMasterListReady:
        // The box carries the "kick_out" tag, so closing it logs the user out: a failed master
        // list ends the session instead of leaving the frame open without it.
        if (code != 0)
            ShowFrameMessage(GetString(kMasterListFailedText), "kick_out", MessageBoxRequest::ButtonsOk);
        break;
    case EventLecturerTokenReady:
        // A tiny positive value arms the countdown, so the request goes out from the next Update
        // that finds the frame visible, not from inside this handler.
        if (code == 0)
            m_lecturerCountdown = 0.001f;
        break;
    case EventScreenshotSaved:
        // Only the frame's own capture: the photo editor's saves are screenshots too. A capture that
        // could not be written is told, or the press would seem lost.
        if (code == 1 && m_screenshotPending)
            ApplyScreenshot(message.text);
        else if (m_screenshotPending)
            ShowFrameMessage(GetString(kCaptureFailedText), "err", MessageBoxRequest::ButtonsOk);
        // Cleared on success and failure alike, so a later save that the frame did not ask for is
        // not taken for its capture.
        m_screenshotPending = false;
        handled = true;
        return;
    case EventKeyDown:
        // F7 and F8 are swallowed here and do not reach the base class; other keys do.
        if (code == kKeyF7 || code == kKeyF8) {
            handled = true;
            return;
        }
        break;
    case EventDailyReset:
        if (hub && hub->productType == 5) {
            // With no token the authorisation comes first, and the countdown is armed by
            // EventLecturerTokenReady. With a token the list is asked for again after 0.1 s,
            // provided it is empty by then.
            if (hub->lecturerLogicToken.Get().empty())
                hub->RequestLecturerLogicAuth(kTag);
            else
                m_lecturerCountdown = 0.1f;
        }
        break;
    case EventWindowResized:
        RelayoutPages();
        break;
    case EventLatestMessageReady:
        OnFeedMessage(code);
        break;
    case EventLatestMessageStreamError:
        // Only the ids are dropped; switches and destinations stay. An empty id is what
        // SubscribeFeeds looks for, so the enabled feeds are taken up again on the following
        // frames under their new ids.
        for (TopicSubscription& subscription : m_subscriptions)
            subscription.id.clear();
        break;
    default:
        if (IsReferenceListEvent(message.id))
            HandleReferenceList(message.id, code);
        break;
    }
    if (!handled)
        CustomUI::OnEvent(message, handled);
}

void MainFrameUI::HandleReferenceList(int event, int code)
{
    GameCenter* hub = Hub();
    // The windows are told to refresh only when the reference lists report true for this event; a
    // failed or foreign event sends nothing.
    if (hub && DailyReferenceLists::OnHubEvent(*hub, event, code, kTag))
        SendMessage(EventStockPresetsRefreshed, 0, 0);
}

// The hub's groups are reloaded from the profile first, because the page refreshed below shows the
// saved groups. Without a profile the reload is skipped, but the page is still refreshed.
void MainFrameUI::HandleGroupsChanged()
{
    GameCenter* hub = Hub();
    UserProfile* profile = UserProfile::Current();
    if (hub && profile)
        hub->LoadStockGroupsFromPoolJson(profile->PoolDocument);
    // The watch-list page on screen shows the saved groups at once; the other pages read them when
    // they are shown.
    for (MainFramePageSlot& slot : m_pages) {
        // A slot that is not current yields null here and below, so hidden pages are passed over.
        // The class name is checked too, since other pages may share the same base type.
        auto* frame = slot.current ? dynamic_cast<StockPageFrame*>(slot.page) : nullptr;
        if (frame && slot.page->GetClassName() == "ViewPageframeUI") {
            frame->ShowSavedGroups();
            break;
        }
        auto* block = slot.current ? dynamic_cast<DashboardPage*>(slot.page) : nullptr;
        if (block && slot.page->GetClassName() == "ViewBlockUI") {
            block->Reload();
            break;
        }
    }
}

// The logout question needs OK, while a box tagged "kick_out" logs out whatever button closed it,
// as the session is not to go on.
void MainFrameUI::OnMessageBoxResult(const MessageBoxRequest& request, int result)
{
    if ((request.text == GetString(kLogoutQuestionText) && result == ResultOk) || request.tag == "kick_out")
        Logout();
}

// The base class handles the closing first. A search closed with any result but OK opens nothing.
void MainFrameUI::OnChildClosed(UI* child, int result)
{
    CustomUI::OnChildClosed(child, result);
    if (m_searchDialog.Is(child) && result == ResultOk)
        OpenSearchEntry(m_searchDialog.Peek()->GetPicked());
}

void MainFrameUI::OpenSearchEntry(const std::string& entry)
{
    // The stock number is the part before the first space: "1234 Name" gives "1234". With no
    // space, find returns npos and the whole entry is used.
    OpenStock(entry.substr(0, entry.find(' ')), {}, {}, {});
}

void MainFrameUI::OpenSearch()
{
    if (SearchUI* search = m_searchDialog.Get())
        search->DoModal(true);
}

void MainFrameUI::CaptureScreen()
{
    int width = 0, height = 0;
    if (UIManager* manager = GetManager())
        manager->GetClientSize(width, height);
    // Set before the request, so that the answer finds the flag up however soon it comes;
    // EventScreenshotSaved acts only while it is set.
    m_screenshotPending = true;
    RequestScreenshot(0, 0, width, height, GetUserFolder() + "screencapture.png");
}

void MainFrameUI::ApplyScreenshot(const std::string& path)
{
    Rect content;
    GetContentRect(content, 1);
    // The editor is created on the first capture and reused afterwards. If its layout does not
    // open, m_photoEditor stays null and the next capture tries again.
    if (!m_photoEditor) {
        auto* editor = new EditPhotoUI();
        if (!editor->Open(false))
            return;
        GetManager()->Add(editor);
        m_photoEditor = editor;
    }
    // The crop limit is the width of the content area, taken anew for each capture because the
    // window may have been resized.
    m_photoEditor->SetMaxCropSize(content.right - content.left);
    m_photoEditor->Open(path, {});
    m_photoEditor->SelectTool(EditPhotoUI::ToolPen);
    m_photoEditor->SetHeaderMode(false);
    m_photoEditor->DoModal(true);
}

// Ends the session but leaves the frame open: callers are still inside their own event handling,
// so closing is left to Update when the countdown runs out. The streams are shut down before the
// hub logs out, and calling it again restarts the countdown.
void MainFrameUI::Logout()
{
    CloseDetachedWindows();
    DisconnectAllStreams(false);
    ResetAllStreams();
    if (FBFriendFetcher* fetcher = FBFriendFetcher::Current()) {
        std::string token;
        // The friend service is logged out only when it really holds a token.
        if (fetcher->GetAccessToken(token) && !token.empty())
            fetcher->Logout();
    }
    if (GameCenter* hub = Hub())
        hub->Logout();
    m_logoutCountdown = kLogoutDelay;
}

void MainFrameUI::ReturnToLogin()
{
    Close();
    auto* login = new LoginUI();
    login->Open(true);
}

// The button's pressed state is the only record of whether the list is open, so the button and the
// two controls must change together, here and in OnProductPicked.
void MainFrameUI::TogglePluginList()
{
    const bool open = m_openButton && m_openButton->IsDown();
    if (open) {
        SendMessage(EventMessageBoxHidden, 0, 0);
        if (m_openButton)
            m_openButton->SetDown(false);
        ShowControl(m_pluginListBox, false);
        ShowControl(m_pluginListFrame, false);
        return;
    }
    SendMessage(EventMessageBoxShown, 0, 0);
    if (m_openButton)
        m_openButton->SetDown(true);
    ShowControl(m_pluginListFrame, true);
    ShowControl(m_pluginListBox, true);
    // Done last, once the list and its frame are visible, so that they lie above the page's
    // controls.
    GetLayout().BringControlsToFront();
}

// The row number is the product number. Picking the running product only refreshes the menu and
// tabs; picking another one needs a new login. StartProduct also comes through here, with the row
// set to the running product.
void MainFrameUI::OnProductPicked()
{
    if (!m_pluginListBox)
        return;
    const int row = m_pluginListBox->GetRowIndex();
    if (row < 0 || row >= m_pluginListBox->RowCount())
        return;
    if (m_pluginButton)
        m_pluginButton->SetCaption(ListRowText(m_pluginListBox, row));
    if (m_openButton)
        m_openButton->SetDown(false);
    ShowControl(m_pluginListBox, false);
    ShowControl(m_pluginListFrame, false);
    GameCenter* hub = Hub();
    if (hub && row != hub->productType) {
        if (UserProfile* profile = UserProfile::Current()) {
            // Saved before the logout, so the choice is already stored when the relogin screen
            // opens.
            profile->LastShowProduct = row;
            profile->Save();
        }
        Logout();
        Close();
        auto* relogin = new ReloginUI();
        relogin->Open(true);
        return;
    }
    ArrangeMenuButtons();
    // Only the first page slot has its tabs built for the product; an empty slot list or a slot
    // without a page is skipped.
    if (!m_pages.empty() && m_pages.front().page)
        m_pages.front().page->BuildTabs(row);
}

// The page is opened before OnProductPicked runs, because that call builds the tabs of the first
// page. Without a hub only the page and the buttons are set up.
void MainFrameUI::StartProduct()
{
    OpenPageByClassName("ViewPageframeUI", false, {});
    ShowControl(m_pluginButton, true);
    ShowControl(m_typeLabel, true);
    ShowControl(m_openButton, true);
    ShowControl(m_openButton, false);
    GameCenter* hub = Hub();
    if (!hub)
        return;
    switch (hub->productType) {
    case 0:
        hub->RequestOstrelAuth(kTag);
        break;
    case 2:
        hub->RequestTavAuth(kTag);
        break;
    case 3:
        hub->RequestCbLogicAuth(kTag);
        break;
    case 4:
        // Categories already held lead straight to the media list; otherwise they are requested
        // first and EventMediaCategoriesReady goes on with the same media request.
        if (hub->mediaCategoryList.Count() > 0) {
            RefPtr<GameCenter::InformationCategory> first = hub->mediaCategoryList.At(0);
            hub->RequestMediaList(first->id, 1, 20, {}, kTag, false);
        } else {
            hub->RequestMediaCategories(kTag, false);
        }
        break;
    case 5:
        hub->RequestLecturerLogicAuth(kTag);
        break;
    case 6:
        hub->RequestCourseGroups(kTag, true);
        ShowControl(m_dailyButton, true);
        break;
    default:
        break;
    }
    // The row must equal productType before OnProductPicked is called: a different row would count
    // as a change of product and log the user out.
    if (m_pluginListBox)
        m_pluginListBox->SetRowIndex(hub->productType);
    OnProductPicked();
    std::printf("main frame: product %d started\n", hub->productType);
    std::fflush(stdout);
}

// Fills the strip above the top panel, which the system keeps for itself, in the panel's colour.
// The bottom strip is painted in any case, even when there is no top inset.
void MainFrameUI::PaintTopInset()
{
    int top = 0, bottom = 0, left = 0, right = 0;
    GetScreenInsets(&top, &bottom, &left, &right);
    ShapeDisplay* display = CurrentDisplay;
    auto* panel = dynamic_cast<VC_Panel*>(m_topPanel);
    if (display && panel && top > 0) {
        // The strip lies outside the normal viewport, so the limits are lifted for the fill and
        // the saved viewport is put back; otherwise what is drawn next would use the wrong area.
        const Rect saved = display->GetViewport();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        Canvas& canvas = panel->GetCanvas();
        canvas.MoveTo(left, 0);
        canvas.penColor = panel->GetColor();
        canvas.FillRect(panel->GetWidth(), top);
        display->SetViewport(&saved);
    }
    PaintBottomInset();
}

void MainFrameUI::PaintBottomInset()
{
    int top = 0, bottom = 0, left = 0, right = 0;
    GetScreenInsets(&top, &bottom, &left, &right);
    ShapeDisplay* display = CurrentDisplay;
    auto* panel = dynamic_cast<VC_Panel*>(m_bottomPanel);
    if (!display || !panel || bottom <= 0)
        return;
    const Rect saved = display->GetViewport();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    int width = 0, height = 0;
    display->GetScreenSize(width, height);
    Canvas& canvas = panel->GetCanvas();
    // The canvas counts from the panel's corner, so the panel's position is taken off the screen
    // position. With height 800, bottom inset 34 and panel top 700, y is 800 - 34 - 700 = 66,
    // which is 766 on the screen.
    canvas.MoveTo(left - panel->GetLeft(), height - bottom - panel->GetTop());
    canvas.penColor = panel->GetColor();
    canvas.FillRect(panel->GetWidth(), bottom);
    display->SetViewport(&saved);
}
