#pragma once
// The browser window of a web view: a window of the web view module (WebViewModule.h), either
// captioned and on its own or borderless over a window of the program at the dialog's bounds. Its
// GTK events run on the main thread through the message loop's pump. Only addresses beginning with
// "https" load (after the dialog's navigation callback allowed them); an HTML text the dialog hands
// over is the one exception. A server certificate that the system does not trust is accepted when
// the configured extra CA ("tls.ca_file") verifies it for the host.
#include "Plinth/base/Rect.h"

#include <memory>
#include <string>

class GameForm;
class WebViewDialogImp;
struct WebViewModule;

class WebViewForm {
public:
    // A window that shows once its first page has loaded; null when the module is missing or no
    // display answers.
    static std::unique_ptr<WebViewForm> Create(WebViewDialogImp& owner, bool topLevel, GameForm* parent);
    ~WebViewForm();
    WebViewForm(const WebViewForm&) = delete;
    WebViewForm& operator=(const WebViewForm&) = delete;

    // Loads the address, or the HTML text when it is not empty.
    void Navigate(const std::string& url, const std::string& html);
    // The dialog's bounds, in the parent window's client coordinates.
    void Place(const Rect& bounds);
    // Whether the window is on the screen (its first page has loaded).
    bool IsShown() const;

    // The module's calls (main thread).
    bool AllowNavigation(const std::string& url);
    bool AllowNewWindow(const std::string& url);
    void OnLoadFinished(const std::string& url);
    void OnWebMessage(const std::string& message);
    void OnWindowDestroyed();

private:
    WebViewForm(WebViewDialogImp& owner, const WebViewModule& module, GameForm* parent);
    // The bounds in screen pixels, from the parent window's position.
    Rect ScreenBounds(const Rect& bounds) const;

    WebViewDialogImp& m_owner;
    const WebViewModule& m_module;
    GameForm* m_parent { nullptr };
    void* m_view { nullptr };
    // The HTML text handed over loads under "about:blank" once.
    bool m_htmlPending { false };
};
