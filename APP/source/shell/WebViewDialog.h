#pragma once
// Web pages (articles, manuals, video pages, course pages) shown in a browser window of their own.
// Every window of the program owns one dialog; screens reach the current window's one, place it
// over their area, set the callbacks, open an address or an HTML text, and close it when they hide.
// Only addresses beginning with "https" load in it; the navigation callback may refuse any.
// Main thread only.
#include "Plinth/base/RefCountable.h"

#include <functional>
#include <string>
#include <vector>

class WebViewDialog : public RefCountable {
public:
    // Asked before every navigation and every request for a new window; clearing allow refuses it.
    using NavigationCallback = std::function<void(const std::string& url, bool& allow)>;
    // Told after every finished navigation, with the page's address (the text is empty).
    using PageLoadedCallback = std::function<void(const std::string& url, const std::string& text)>;
    // Every message a page posts (window.chrome.webview.postMessage), as text.
    using WebMessageCallback = std::function<void(const std::string& message)>;

    // With topLevel the window is a captioned one of its own, else a borderless one over the
    // current window at the bounds. Nothing when a window is open already. False when the page
    // could not be shown at all.
    virtual bool OpenUrl(const std::string& url, bool topLevel) = 0;
    virtual bool OpenHtml(const std::string& html, bool topLevel) = 0;
    virtual bool Close() = 0;
    // Posting a form into the page is not supported: false.
    virtual bool PostForm(const std::string& url, const std::vector<std::string>& parameters, const std::string& first,
        const std::string& second) = 0;
    // In the client coordinates of the current window; an open window follows.
    virtual void SetBounds(int x, int y, int width, int height) = 0;
    // In the user's own browser.
    virtual bool OpenInShell(const std::string& url) = 0;
    virtual bool IsOpen() const = 0;

    NavigationCallback navigationCallback;
    PageLoadedCallback pageLoadedCallback;
    WebMessageCallback webMessageCallback;
};

// A new dialog with no window, no callbacks and empty bounds.
RefPtr<WebViewDialog> CreateWebViewDialog();
// The dialog of the current window; null without one.
WebViewDialog* GetCurrentWebViewDialog();
