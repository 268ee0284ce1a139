/*
 * Runs the platform's video player from a screen that is shown and hidden like any other. OnShow
 * places the web view and clears m_started, and the next Update then calls Play with the stored
 * address. Clearing m_started is therefore the way to ask for playback, used again after a message
 * box has closed the player. Going back, a player error and the player's own closing all pass
 * through OnEvent.
 */
#include "screens/dialogs/PlayVideoUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Control.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/VideoPlayDialog.h"
#include "shell/WebViewDialog.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/WebViewPlacement.h"

namespace {

constexpr const char* kInformationPage = "InformationPageFrameUI";
// Ties the box opened for EventVideoError to OnMessageBoxResult; a box with another tag does not
// hide the screen.
constexpr const char* kErrorTag = "errorMsg";

} // namespace

void PlayVideoUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void PlayVideoUI::OnActivate(bool)
{
}

void PlayVideoUI::PlaceVideo()
{
    WebViewDialog* view = GetCurrentWebViewDialog();
    if (!view || !m_bgPanel)
        return;
    PlaceWebViewOver(*view, *m_bgPanel);
}

void PlayVideoUI::OnShow(bool shown)
{
    VideoPlayDialog* player = GetVideoPlayDialog();
    if (!shown) {
        if (player) {
            // The callback goes before Close, so closing the player here cannot come back as a
            // request to go back.
            player->SetCompletionCallback(nullptr);
            if (player->IsOpen())
                player->Close();
        }
        return;
    }
    if (player) {
        // The player's window closed from outside: this screen goes back as Escape would.
        player->SetCompletionCallback([this] {
            if (UIManager* manager = GetManager())
                manager->PostMessage(EventGoBack, 0, 0);
        });
    }
    PlaceVideo();
    m_started = false;
    m_closedForBox = false;
}

void PlayVideoUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_started || !IsVisible())
        return;
    if (VideoPlayDialog* player = GetVideoPlayDialog())
        player->Play(m_address, false);
    // Set even when there was no player, so playback is tried once per request and not on every
    // update.
    m_started = true;
}

void PlayVideoUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventGoBack: {
        UI* owner = GetOwner();
        auto* frame = GetMainFrameHost();
        if (owner && owner->GetClassName() == kInformationPage && frame)
            frame->OpenPageByClassName(kInformationPage, true, {});
        else
            SetVisible(false);
        handled = true;
        return;
    }
    case EventVideoError:
        ShowMessageBox(message.text, kErrorTag, MessageBoxRequest::ButtonsOk, 0, true);
        handled = true;
        return;
    case EventMessageBoxShown:
        // The player's native window would cover the box: it closes, and plays the same address
        // again once the box has gone.
        if (VideoPlayDialog* player = GetVideoPlayDialog(); player && player->IsOpen()) {
            player->Close();
            m_closedForBox = true;
        }
        // Breaks out instead of returning, so the base class also sees the message and handled
        // keeps its value.
        break;
    case EventMessageBoxHidden:
        // Restarts only what the shown message closed: if the player was not open when the box
        // appeared, nothing begins playing when it goes.
        if (m_closedForBox) {
            m_closedForBox = false;
            m_started = false;
        }
        break;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void PlayVideoUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    if (request.tag == kErrorTag)
        SetVisible(false);
}

// The base resizes first, so the panel has its new bounds when the video is placed over it. A
// hidden screen is skipped because OnShow places the video anyway.
void PlayVideoUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    if (IsVisible())
        PlaceVideo();
}
