#include "linux/WebViewForm.h"

#include "linux/GameForm.h"
#include "linux/MessageLoop.h"
#include "linux/WebViewDialogImp.h"
#include "linux/WebViewModuleLoader.h"
#include "shell/AppFolders.h"
#include "shell/Configuration.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace {

enum class Gtk { Unknown, Ready, Missing };
Gtk g_gtk = Gtk::Unknown;

// The module, started on the display; null when there is none.
const WebViewModule* StartedModule()
{
    const WebViewModule* module = GetWebViewModule();
    if (!module)
        return nullptr;
    if (g_gtk == Gtk::Unknown) {
        g_gtk = module->start() ? Gtk::Ready : Gtk::Missing;
        if (g_gtk == Gtk::Ready)
            AddMessageLoopPump(&PumpWebViews);
        else
            std::printf("web view: no display for the browser window\n");
    }
    return g_gtk == Gtk::Ready ? module : nullptr;
}

WebViewForm& FormOf(void* owner)
{
    return *static_cast<WebViewForm*>(owner);
}

} // namespace

bool HasEmbeddedBrowser()
{
    return GetWebViewModule() != nullptr;
}

bool PumpWebViews()
{
    if (g_gtk != Gtk::Ready || !IsWebViewModuleLoaded())
        return false;
    return GetWebViewModule()->pump() != 0;
}

std::unique_ptr<WebViewForm> WebViewForm::Create(WebViewDialogImp& owner, bool topLevel, GameForm* parent)
{
    const WebViewModule* module = StartedModule();
    if (!module)
        return nullptr;
    std::unique_ptr<WebViewForm> form(new WebViewForm(owner, *module, parent));
    const std::string title = GetWindowTitle();
    const std::string data = GetUserFolder() + "webview/";
    const std::string caFile = GetTlsCaFile();
    const Rect place = form->ScreenBounds(owner.GetBounds());
    const WebViewOptions options { topLevel ? 1 : 0, place.left, place.top, place.Width(), place.Height(), title.c_str(),
        data.c_str(), caFile.c_str() };
    const WebViewEvents events {
        form.get(),
        [](void* owner, const char* url) { return FormOf(owner).AllowNavigation(url ? url : "") ? 1 : 0; },
        [](void* owner, const char* url) { FormOf(owner).AllowNewWindow(url ? url : ""); },
        [](void* owner, const char* url) { FormOf(owner).OnLoadFinished(url ? url : ""); },
        [](void* owner, const char* message) { FormOf(owner).OnWebMessage(message ? message : ""); },
        [](void* owner) { FormOf(owner).OnWindowDestroyed(); },
    };
    form->m_view = module->open(&options, &events);
    if (!form->m_view)
        return nullptr;
    return form;
}

WebViewForm::WebViewForm(WebViewDialogImp& owner, const WebViewModule& module, GameForm* parent)
    : m_owner(owner)
    , m_module(module)
    , m_parent(parent)
{
}

WebViewForm::~WebViewForm()
{
    if (m_view)
        m_module.close(m_view);
}

void WebViewForm::Navigate(const std::string& url, const std::string& html)
{
    if (!m_view)
        return;
    if (!html.empty())
        m_htmlPending = true;
    m_module.navigate(m_view, url.c_str(), html.c_str());
}

Rect WebViewForm::ScreenBounds(const Rect& bounds) const
{
    int originX = 0;
    int originY = 0;
    if (m_parent && m_parent->GetWindow())
        SDL_GetWindowPosition(m_parent->GetWindow(), &originX, &originY);
    const int width = std::max(0, bounds.right - bounds.left);
    const int height = std::max(0, bounds.bottom - bounds.top);
    return { originX + bounds.left, originY + bounds.top, originX + bounds.left + width, originY + bounds.top + height };
}

void WebViewForm::Place(const Rect& bounds)
{
    if (!m_view)
        return;
    const Rect place = ScreenBounds(bounds);
    m_module.place(m_view, place.left, place.top, place.Width(), place.Height());
    std::printf("web view: placed at %d,%d %dx%d\n", place.left, place.top, place.Width(), place.Height());
    std::fflush(stdout);
}

bool WebViewForm::IsShown() const
{
    return m_view && m_module.shown(m_view) != 0;
}

bool WebViewForm::AllowNavigation(const std::string& url)
{
    bool allow = true;
    if (m_owner.navigationCallback)
        m_owner.navigationCallback(url, allow);
    if (!allow)
        return false;
    if (m_htmlPending && url == "about:blank") {
        m_htmlPending = false;
        return true;
    }
    return url.compare(0, 5, "https") == 0;
}

bool WebViewForm::AllowNewWindow(const std::string& url)
{
    bool allow = true;
    if (m_owner.navigationCallback)
        m_owner.navigationCallback(url, allow);
    if (allow)
        m_owner.OpenInShell(url);
    return allow;
}

void WebViewForm::OnLoadFinished(const std::string& url)
{
    // A load that failed before any address was shown leaves none to tell (the module itself keeps
    // back the end of a load it tries again).
    if (url.empty())
        return;
    if (m_owner.pageLoadedCallback)
        m_owner.pageLoadedCallback(url, {});
}

void WebViewForm::OnWebMessage(const std::string& message)
{
    if (m_owner.webMessageCallback)
        m_owner.webMessageCallback(message);
}

void WebViewForm::OnWindowDestroyed()
{
    // The module let go of the window; the dialog then forgets this form, which deletes it.
    m_view = nullptr;
    m_owner.OnFormDestroyed();
}
