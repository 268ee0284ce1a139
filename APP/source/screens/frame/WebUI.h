#pragma once
// The main frame's web page: one address shown in the window's web view, a native window laid over
// the frame's content area. The main frame fills it (SetPage) and opens it (OpenWebPage); Escape,
// or one of our own pages posting "go_back", returns to the page before. PDF links are not followed
// inside but handed to the user's browser. While a message box is on screen the web view is closed,
// since the native window would cover it, and opened again (the address reloaded) afterwards.
//
// Web messages act only on this window and only when the page that posts them is one of ours
// (IsOwnWebPage); a page in the middle of a navigation posts nothing we act on.
#include "ui/CustomUI.h"

#include <string>

class VC_Label;
class WebViewDialog;

class WebUI : public CustomUI {
public:
    std::string GetClassName() const override { return "WebUI"; }
    UI* CreateInstance() const override { return new WebUI(); }
    std::string GetLayoutFileName() const override { return "ui/webui.xml"; }

    void SetPage(const std::string& address, const std::string& title);
    const std::string& GetAddress() const { return m_address; }
    std::string GetTitle() const;

    // The web view's callbacks: asked before each navigation and new window, told each message.
    void OnNavigate(const std::string& url, bool& allow);
    void OnPageLoaded(const std::string& url);
    void OnWebMessage(const std::string& message);

    bool IsWebViewOpen() const { return m_webViewOpen; }
    // Whether the page on screen now is one of ours (messages are taken from it).
    bool IsTrustedPage() const { return m_trustedPage; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // The content area of the main frame: its top and bottom, from the background's own height.
    void FitToContent();
    void CloseWebView();
    void PlaceWebView(WebViewDialog& view);

    VC_Control* m_bgPanel { nullptr };
    VC_Label* m_titleLabel { nullptr };
    std::string m_address;
    bool m_webViewOpen { false };
    bool m_trustedPage { false };
    // The dialog whose callbacks point here, so that only ours are cleared again.
    WebViewDialog* m_attachedView { nullptr };
};
