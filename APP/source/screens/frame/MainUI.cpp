/*
 * Drives the home page's loading as a chain of hub requests and replies. Showing the page requests
 * the stock groups; their reply, or a refused request, sets m_matchPassPending. Update then waits
 * until the master list is applied and sends the first match body, and each successful match reply
 * sends the next body. A match request that is refused or fails cuts the chain short and goes
 * straight to StartProduct, while a kick-out or expired token on the groups reply leaves the chain
 * stopped.
 */
#include "screens/frame/MainUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "data/StockPreset.h"
#include "Plinth/ui/LayoutProject.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "ui/LayoutRescale.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"

namespace {

constexpr const char* kTag = "MainUI";
constexpr int kDefaultGroupsText = 9992;
// The member service's kick-out codes: the session ends, and with it this page.
constexpr int kKickedOut = 912;
constexpr int kTokenExpired = 943;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

void MainUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_scrollBar = BindControl(*this, "ScrollBar");
    m_mainLabel = BindControl(*this, "MainLabel");
    ShowControl(m_scrollBar, false);
    ShowControl(m_mainLabel, false);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void MainUI::OnShow(bool shown)
{
    if (!shown)
        return;
    if (MainFrameHost* frame = Frame())
        frame->ShowBottomBar(false);
    if (m_bgPanel)
        CoverFitRect(*m_bgPanel);
    // Showing the page again restarts the chain from here. An accepted request clears the flag
    // until OnGroupsReply sets it; without a hub it stays clear as well.
    GameCenter* hub = MainHub();
    // The product waits for the groups' answer; a request that was refused has none to wait for.
    m_matchPassPending = hub && !hub->RequestStockGroups(kTag, false);
}

void MainUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Replies that arrive while the page is hidden are not acted on; the next show starts again
    // from the groups request.
    if (!IsVisible())
        return;
    const int code = static_cast<int>(message.param1);
    switch (message.id) {
    case EventGoBack:
        SendMessage(EventAskLogout, 0, 0);
        handled = true;
        return;
    case EventStockGroupsReady:
        OnGroupsReply(code);
        handled = true;
        return;
    case EventMatchReady1:
        // Each reply names the request that follows it: the first sends the second body in mode 2,
        // the second sends the third in mode 3, and the third has no successor.
        OnMatchReply(code, &m_secondMatchBody, 2);
        handled = true;
        return;
    case EventMatchReady2:
        OnMatchReply(code, &m_thirdMatchBody, 3);
        handled = true;
        return;
    case EventMatchReady3:
        OnMatchReply(code, nullptr, 0);
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void MainUI::OnGroupsReply(int code)
{
    if (code != 0) {
        ShowErrorCode(code);
        // The groups stay as they were (no defaults over a member's own on a failed reply), and the
        // product starts all the same: nothing else would ever start it.
        if (code != kKickedOut && code != kTokenExpired)
            m_matchPassPending = true;
        return;
    }
    GameCenter* hub = MainHub();
    UserProfile* profile = UserProfile::Current();
    // The default groups go in only when a successful reply left the list empty, so a member with
    // even one group keeps it.
    if (hub && hub->stockGroupList.Count() == 0 && profile) {
        profile->PoolDocument = GetString(kDefaultGroupsText);
        SendMessage(EventGroupsChanged, 0, 0);
    }
    if (profile) {
        profile->AlreadyLaunched = true;
        profile->Save();
    }
    m_matchPassPending = true;
}

// The groups reply and the master list may come in either order, so both are checked on each
// update. The flag is cleared before sending, which keeps the pass to one per groups reply.
void MainUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GameCenter* hub = MainHub();
    if (!m_matchPassPending || !hub || !hub->masterListApplied.Get())
        return;
    m_matchPassPending = false;
    SendMatchPass();
}

void MainUI::SendMatchPass()
{
    std::string bodies[3];
    for (std::string& body : bodies)
        body = "{\"symbols\":[";
    PresetDB& table = GetStockTable();
    PresetDB::Cursor cursor;
    for (BasePreset* record = table.FindFirstFrom(nullptr, 0, cursor); record; record = table.FindNextFrom(cursor)) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (!stock)
            continue;
        // IsListed 1 or 2 goes to body 0 when IsETF is 0, otherwise to body 1; IsListed 3 goes to
        // body 2 whatever IsETF says. Other stocks are left out.
        int group = -1;
        if (stock->IsListed == 1 || stock->IsListed == 2)
            group = stock->IsETF == 0 ? 0 : 1;
        else if (stock->IsListed == 3)
            group = 2;
        if (group < 0)
            continue;
        std::string& body = bodies[group];
        // A body ends in '[' only before its first stock, so the comma goes between entries: 1101
        // and 1102 give {"symbols":["1101","1102"]}.
        if (body.back() != '[')
            body += ',';
        body += '"' + stock->StockNo + '"';
    }
    for (std::string& body : bodies)
        body += "]}";
    // Kept in members because they are sent later, from the replies. A group without stocks is
    // still sent, as an empty list.
    m_secondMatchBody = bodies[1];
    m_thirdMatchBody = bodies[2];
    GameCenter* hub = MainHub();
    // A refused request has no answer: the product starts at once instead.
    if (!hub || !hub->RequestMatch(bodies[0], 1, true, kTag)) {
        if (MainFrameHost* frame = Frame())
            frame->StartProduct();
    }
}

void MainUI::OnMatchReply(int code, const std::string* nextBody, int nextMode)
{
    MainFrameHost* frame = Frame();
    // Done after every successful reply, before the next request, so a later failure does not hold
    // back answers already received.
    if (code == 0 && frame)
        frame->CacheMatchSnapshots();
    if (code == 0 && nextBody) {
        GameCenter* hub = MainHub();
        if (hub && hub->RequestMatch(*nextBody, nextMode, true, kTag))
            return;
    }
    if (frame)
        frame->StartProduct();
}

void MainUI::OnResize(int width, int height)
{
    // Scaled into the letter-box that fits the window (or the frame's content area), not across its width.
    SetFullWidthLayout(false);
    CustomUI::OnResize(width, height);
    SetFullWidthLayout(true);
    KeepAnchorAtOrigin(*this);
}
