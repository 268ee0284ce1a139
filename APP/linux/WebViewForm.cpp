#include "linux/WebViewForm.h"

#include "linux/WebViewDialogImp.h"

#if QUORVEX_HAVE_WEBKIT

#include "linux/GameForm.h"
#include "linux/GtkRuntime.h"
#include "linux/MessageLoop.h"
#include "shell/AppFolders.h"
#include "shell/Configuration.h"

#include <SDL.h>
#include <webkit2/webkit2.h>

#include <cstdio>

namespace {

// Page scripts talk to the program as they would to the browser the pages were written for:
// window.chrome.webview.postMessage reaches the dialog's message callback.
constexpr const char* kMessageHandler = "quorvex";
constexpr const char* kBridgeScript =
    "(function(){var h=window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers.quorvex;"
    "if(!h)return;var l=[];window.chrome=window.chrome||{};"
    "window.chrome.webview={postMessage:function(m){h.postMessage(typeof m==='string'?m:JSON.stringify(m));},"
    "addEventListener:function(t,f){if(t==='message')l.push(f);},"
    "removeEventListener:function(t,f){var i=l.indexOf(f);if(i>=0)l.splice(i,1);}};})();";
constexpr const char* kFreezeScript = "Object.freeze(Object);";
constexpr const char* kAnnounceScript =
    "window.chrome.webview.addEventListener('message', event => alert(event.data));"
    "window.chrome.webview.postMessage(window.document.URL);";
constexpr const char* kUrlScript = "window.document.URL;";

int g_openForms = 0;

enum class Gtk { Unknown, Ready, Missing };
Gtk g_gtk = Gtk::Unknown;

bool EnsureGtk()
{
    if (g_gtk == Gtk::Unknown) {
        g_gtk = InitGtk() ? Gtk::Ready : Gtk::Missing;
        if (g_gtk == Gtk::Ready)
            SetMessageLoopPump(&PumpWebViews);
        else
            std::printf("web view: no display for the browser window\n");
    }
    return g_gtk == Gtk::Ready;
}

void AddScript(WebKitUserContentManager* manager, const char* source)
{
    WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

std::string UriOf(WebKitPolicyDecision* decision)
{
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    return uri ? uri : "";
}

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    auto* form = static_cast<WebViewForm*>(data);
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
        if (form->AllowNavigation(UriOf(decision)))
            webkit_policy_decision_use(decision);
        else
            webkit_policy_decision_ignore(decision);
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        form->AllowNewWindow(UriOf(decision));
        // No second browser window of ours: an allowed one opened in the user's browser.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    default:
        return FALSE;
    }
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
{
    if (event != WEBKIT_LOAD_FINISHED)
        return;
    const char* uri = webkit_web_view_get_uri(view);
    static_cast<WebViewForm*>(data)->OnLoadFinished(uri ? uri : "");
}

void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
{
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    char* text = value ? jsc_value_to_string(value) : nullptr;
    static_cast<WebViewForm*>(data)->OnWebMessage(text ? text : "");
    g_free(text);
}

gboolean OnTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags, gpointer data)
{
    return static_cast<WebViewForm*>(data)->AcceptCertificate(uri ? uri : "", certificate) ? TRUE : FALSE;
}

gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer)
{
    return TRUE;
}

void OnDestroy(GtkWidget*, gpointer data)
{
    static_cast<WebViewForm*>(data)->OnWindowDestroyed();
}

// The host of an address ("" when it has none).
std::string HostOf(const std::string& url)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return {};
    const char* host = g_uri_get_host(uri);
    std::string text = host ? host : "";
    g_uri_unref(uri);
    return text;
}

} // namespace

bool HasEmbeddedBrowser()
{
    return true;
}

bool PumpWebViews()
{
    if (g_gtk != Gtk::Ready)
        return false;
    while (g_main_context_iteration(nullptr, FALSE)) { }
    return g_openForms > 0;
}

std::unique_ptr<WebViewForm> WebViewForm::Create(WebViewDialogImp& owner, bool topLevel, GameForm* parent)
{
    if (!EnsureGtk())
        return nullptr;
    std::unique_ptr<WebViewForm> form(new WebViewForm(owner, topLevel, parent));
    if (!form->Build())
        return nullptr;
    return form;
}

WebViewForm::WebViewForm(WebViewDialogImp& owner, bool topLevel, GameForm* parent)
    : m_owner(owner)
    , m_topLevel(topLevel)
    , m_parent(parent)
{
}

bool WebViewForm::Build()
{
    const std::string folder = GetUserFolder() + "webview/";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", (folder + "data").c_str(),
        "base-cache-directory", (folder + "cache").c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    m_context = context;

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler(content, kMessageHandler);
    g_signal_connect(content, "script-message-received::quorvex", G_CALLBACK(OnScriptMessage), this);
    AddScript(content, kFreezeScript);
    AddScript(content, kBridgeScript);
    AddScript(content, kAnnounceScript);

    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
        "user-content-manager", content, nullptr));
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_javascript(settings, TRUE);
    g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), this);
    g_signal_connect(view, "context-menu", G_CALLBACK(OnContextMenu), this);
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), kUrlScript, -1, nullptr, nullptr, nullptr, nullptr, nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), GetWindowTitle().c_str());
    if (!m_topLevel) {
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
        gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    }
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), this);
    m_window = window;
    m_view = view;
    Place(m_owner.GetBounds());
    gtk_widget_show_all(window);
    ++g_openForms;
    return true;
}

WebViewForm::~WebViewForm()
{
    if (m_window) {
        GtkWidget* window = static_cast<GtkWidget*>(m_window);
        g_signal_handlers_disconnect_by_data(window, this);
        if (m_view)
            g_signal_handlers_disconnect_by_data(m_view, this);
        m_window = nullptr;
        m_view = nullptr;
        gtk_widget_destroy(window);
        --g_openForms;
    }
    if (m_context)
        g_object_unref(static_cast<WebKitWebContext*>(m_context));
}

void WebViewForm::Navigate(const std::string& url, const std::string& html)
{
    auto* view = static_cast<WebKitWebView*>(m_view);
    if (!view)
        return;
    if (!html.empty()) {
        m_htmlPending = true;
        webkit_web_view_load_html(view, html.c_str(), nullptr);
    } else {
        webkit_web_view_load_uri(view, url.c_str());
    }
}

void WebViewForm::Place(const Rect& bounds)
{
    auto* window = static_cast<GtkWindow*>(m_window);
    if (!window)
        return;
    int originX = 0;
    int originY = 0;
    if (m_parent && m_parent->GetWindow())
        SDL_GetWindowPosition(m_parent->GetWindow(), &originX, &originY);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width > 0 && height > 0) {
        gtk_window_move(window, originX + bounds.left, originY + bounds.top);
        gtk_window_resize(window, width, height);
    }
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
    // A load that failed before anything was shown (the certificate check that is retried) leaves
    // no address.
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

bool WebViewForm::AcceptCertificate(const std::string& url, void* certificate)
{
    const std::string caFile = GetTlsCaFile();
    const std::string host = HostOf(url);
    // Once per host: a certificate that fails again after being accepted is not tried twice.
    if (caFile.empty() || host.empty() || m_trustedHosts.contains(host) || !m_view)
        return false;
    GError* error = nullptr;
    GTlsDatabase* database = g_tls_file_database_new(caFile.c_str(), &error);
    if (!database) {
        g_clear_error(&error);
        return false;
    }
    GSocketConnectable* identity = g_network_address_parse_uri(url.c_str(), 443, nullptr);
    const GTlsCertificateFlags flags = g_tls_database_verify_chain(database, static_cast<GTlsCertificate*>(certificate),
        G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity, nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
    g_clear_error(&error);
    if (identity)
        g_object_unref(identity);
    g_object_unref(database);
    if (flags != 0)
        return false;
    m_trustedHosts.insert(host);
    webkit_web_context_allow_tls_certificate_for_host(static_cast<WebKitWebContext*>(m_context),
        static_cast<GTlsCertificate*>(certificate), host.c_str());
    webkit_web_view_load_uri(static_cast<WebKitWebView*>(m_view), url.c_str());
    return true;
}

void WebViewForm::OnWindowDestroyed()
{
    if (!m_window)
        return;
    // GTK takes the window down itself; the dialog then forgets this form, which deletes it.
    m_window = nullptr;
    m_view = nullptr;
    --g_openForms;
    m_owner.OnFormDestroyed();
}

#else

bool HasEmbeddedBrowser()
{
    return false;
}

bool PumpWebViews()
{
    return false;
}

std::unique_ptr<WebViewForm> WebViewForm::Create(WebViewDialogImp&, bool, GameForm*)
{
    return nullptr;
}

WebViewForm::~WebViewForm() = default;
void WebViewForm::Navigate(const std::string&, const std::string&) { }
void WebViewForm::Place(const Rect&) { }

#endif
