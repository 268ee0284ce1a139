#pragma once
// The web view of a window: a WebKitGTK browser in a window of its own (WebViewForm) when the web
// view module is beside the program and a display answers, else the user's own browser through the
// link opener. The module is loaded the first time a page opens.
#include "Plinth/base/Rect.h"
#include "shell/WebViewDialog.h"

#include <memory>

class WebViewForm;

class WebViewDialogImp : public WebViewDialog {
public:
    WebViewDialogImp();
    ~WebViewDialogImp() override;

    bool OpenUrl(const std::string& url, bool topLevel) override;
    bool OpenHtml(const std::string& html, bool topLevel) override;
    bool Close() override;
    bool PostForm(const std::string& url, const std::vector<std::string>& parameters, const std::string& first,
        const std::string& second) override;
    void SetBounds(int x, int y, int width, int height) override;
    bool OpenInShell(const std::string& url) override;
    bool IsOpen() const override { return m_form != nullptr; }
    // Whether the open window is on the screen: it waits for its first page.
    bool IsShown() const;

    // The form's own window was destroyed (the user closed it): the dialog forgets it.
    void OnFormDestroyed();
    const Rect& GetBounds() const { return m_bounds; }

private:
    bool Open(const std::string& url, const std::string& html, bool topLevel);

    std::unique_ptr<WebViewForm> m_form;
    Rect m_bounds;
};

// Whether the program shows pages itself (the web view module loads), whatever the display.
bool HasEmbeddedBrowser();
// Runs what the browser windows have waiting on the main thread; true while one is open.
bool PumpWebViews();
