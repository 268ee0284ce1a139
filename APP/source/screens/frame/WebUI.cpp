#include "screens/frame/WebUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/login/LoginUI.h"
#include "shell/ExternalLinks.h"
#include "shell/OwnWebPages.h"
#include "shell/TextRoutines.h"
#include "shell/WebViewDialog.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/WebViewPlacement.h"

namespace {

constexpr const char* kKickOutTag = "kick_out";
constexpr const char* kGoBackMessage = "go_back";

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

void WebUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_titleLabel = BindControlAs<VC_Label>(*this, "MainLabel");
    ShowControl(m_titleLabel, false);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void WebUI::OnClose()
{
    // The web view outlives the page: it must not call back into it.
    CloseWebView();
    CustomUI::OnClose();
}

void WebUI::SetPage(const std::string& address, const std::string& title)
{
    m_address = address;
    if (m_titleLabel)
        m_titleLabel->SetCaption(title);
}

std::string WebUI::GetTitle() const
{
    return m_titleLabel ? m_titleLabel->GetCaption() : std::string();
}

void WebUI::FitToContent()
{
    if (!m_bgPanel)
        return;
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    m_bgPanel->SetHeight(content.bottom - content.top);
    SetClientSize(m_bgPanel->GetWidth(), m_bgPanel->GetHeight());
    AttachListScroller(nullptr);
    MoveTo(0, content.top);
}

void WebUI::OnShow(bool shown)
{
    if (!shown) {
        CloseWebView();
        return;
    }
    if (MainFrameHost* frame = Frame()) {
        frame->SetTitle(GetTitle());
        frame->ShowBottomBar(false);
        frame->SetToolbarButtons(0);
    }
    FitToContent();
    m_webViewOpen = false;
}

void WebUI::CloseWebView()
{
    WebViewDialog* view = m_attachedView ? m_attachedView : GetCurrentWebViewDialog();
    if (view)
        view->Close();
    if (m_attachedView) {
        m_attachedView->navigationCallback = nullptr;
        m_attachedView->pageLoadedCallback = nullptr;
        m_attachedView->webMessageCallback = nullptr;
    }
    m_attachedView = nullptr;
    m_trustedPage = false;
}

void WebUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_webViewOpen || !IsVisible())
        return;
    m_webViewOpen = true;
    WebViewDialog* view = GetCurrentWebViewDialog();
    if (!view || !m_bgPanel)
        return;
    view->navigationCallback = [this](const std::string& url, bool& allow) { OnNavigate(url, allow); };
    view->pageLoadedCallback = [this](const std::string& url, const std::string&) { OnPageLoaded(url); };
    view->webMessageCallback = [this](const std::string& message) { OnWebMessage(message); };
    m_attachedView = view;
    m_trustedPage = false;
    PlaceWebView(*view);
    view->OpenUrl(m_address, false);
}

void WebUI::OnNavigate(const std::string& url, bool& allow)
{
    allow = true;
    // Until the new page has loaded, no page is trusted to send messages.
    m_trustedPage = false;
    if (!ContainsNoCase(url, ".pdf"))
        return;
    allow = false;
    if (UIManager* manager = GetManager()) {
        UiMessage message { EventOpenExternalLink, 0, 0, nullptr, url };
        manager->PostMessage(message);
    }
}

void WebUI::OnPageLoaded(const std::string& url)
{
    m_trustedPage = IsOwnWebPage(url);
}

void WebUI::OnWebMessage(const std::string& message)
{
    if (message != kGoBackMessage || !m_trustedPage)
        return;
    // Only this window goes back, and only once the message loop delivers it.
    if (UIManager* manager = GetManager())
        manager->PostMessage(EventGoBack, 1, 0);
}

void WebUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventGoBack:
        if (GetOwner())
            FadeOutToParent();
        else if (MainFrameHost* frame = Frame())
            frame->GoBack(true);
        handled = true;
        return;
    case EventKickOut:
        if (GetMainFrame())
            break;
        ShowMessageBox(HtmlEscaped(message.text), kKickOutTag, MessageBoxRequest::ButtonsOk, 0, true);
        handled = true;
        return;
    case EventMessageBoxHidden:
        m_webViewOpen = false;
        handled = true;
        return;
    case EventMessageBoxShown:
        CloseWebView();
        handled = true;
        return;
    case EventOpenExternalLink:
        OpenLinkOutside(message.text);
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void WebUI::OnMessageBoxResult(const MessageBoxRequest& request, int)
{
    if (request.tag != kKickOutTag)
        return;
    if (GameCenter* hub = MainHub())
        hub->Logout();
    Close();
    auto* login = new LoginUI();
    login->Open(true);
}

void WebUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    if (!m_bgPanel)
        return;
    // The page keeps to the frame's content area at the new size, under the frame's bars.
    m_bgPanel->SetWidth(width);
    FitToContent();
    if (m_webViewOpen && m_attachedView)
        PlaceWebView(*m_attachedView);
}

void WebUI::PlaceWebView(WebViewDialog& view)
{
    PlaceWebViewOver(view, *m_bgPanel);
}
