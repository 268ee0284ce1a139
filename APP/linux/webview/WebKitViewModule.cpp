// The web view module: browser windows of WebKitGTK in GTK windows, built as a shared module of
// its own that the program loads the first time a page opens (linux/WebViewModule.h). It knows
// nothing of the program: what a window may load, and what happens on its events, is the
// program's answer through the callbacks.
#include "linux/WebViewModule.h"

#include <webkit2/webkit2.h>

#include <set>
#include <string>

namespace {

// Page scripts talk to the program as they would to the browser the pages were written for:
// window.chrome.webview.postMessage reaches the program's message callback.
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

int g_openViews = 0;

// How often a load the network layer dropped under the page is tried again before WebKit's error
// page stands.
constexpr int kDroppedLoadRetries = 3;

struct View {
    WebViewEvents events {};
    GtkWidget* window { nullptr };
    GtkWidget* webView { nullptr };
    WebKitUserContentManager* content { nullptr };
    WebKitWebContext* context { nullptr };
    std::string caFile;
    // Hosts whose certificate the extra CA verified once; not tried twice.
    std::set<std::string> trustedHosts;
    // A failed load was started again (the certificate now allowed, or the connection dropped
    // under it): until the new load starts, the failed one's end is no page to report and no
    // reason to show the window.
    bool retrying { false };
    // Loads dropped under the page and started again since the program's last navigation.
    int droppedRetries { 0 };
    // The page's own background, painted under the browser until it has drawn; none: the
    // browser's own white.
    bool hasGround { false };
    GdkRGBA ground {};
};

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
    auto* view = static_cast<View*>(data);
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
        if (view->events.allowNavigation(view->events.owner, UriOf(decision).c_str()))
            webkit_policy_decision_use(decision);
        else
            webkit_policy_decision_ignore(decision);
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        view->events.newWindow(view->events.owner, UriOf(decision).c_str());
        // No second browser window: the program opens an allowed one in the user's browser.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    default:
        return FALSE;
    }
}

// The colour the page paints its ground with: the body's, else the root element's; empty when
// neither sets one (the page then reads on the browser's white).
constexpr const char* kGroundScript =
    "(function(){var t=function(e){if(!e)return '';var c=getComputedStyle(e).backgroundColor;"
    "return c&&c!=='transparent'&&c!=='rgba(0, 0, 0, 0)'?c:'';};"
    "return t(document.body)||t(document.documentElement);})()";

// Paints the page's ground under the browser: what shows before the browser's first frame.
gboolean OnDrawGround(GtkWidget*, cairo_t* cairo, gpointer data)
{
    const View& view = *static_cast<View*>(data);
    const GdkRGBA colour = view.hasGround ? view.ground : GdkRGBA { 1, 1, 1, 1 };
    cairo_set_source_rgb(cairo, colour.red, colour.green, colour.blue);
    cairo_paint(cairo);
    return FALSE;
}

void ShowWindow(View& view)
{
    if (!view.window || gtk_widget_get_visible(view.window))
        return;
    if (view.hasGround)
        webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view.webView), &view.ground);
    gtk_widget_show(view.window);
}

void OnGroundRead(GObject* source, GAsyncResult* result, gpointer data)
{
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
    char* text = value && jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    // The view may have closed meanwhile: it is looked up again through its widget.
    auto* view = static_cast<View*>(g_object_get_data(source, "quorvex-view"));
    if (view && view == data) {
        GdkRGBA colour {};
        if (text && *text && gdk_rgba_parse(&colour, text) && colour.alpha > 0.99) {
            view->ground = colour;
            view->hasGround = true;
        }
        ShowWindow(*view);
    }
    g_free(text);
    if (value)
        g_object_unref(value);
}

void OnLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer data)
{
    auto* view = static_cast<View*>(data);
    if (event == WEBKIT_LOAD_STARTED)
        view->retrying = false;
    if (event != WEBKIT_LOAD_FINISHED || view->retrying)
        return;
    const char* uri = webkit_web_view_get_uri(webView);
    // The window waits for its first page (a failed load shows WebKit's own page): until then the
    // program's own pane stays in sight instead of an empty white browser. It then shows on the
    // page's own ground, so a dark page does not flash white before the browser's first frame.
    if (view->window && !gtk_widget_get_visible(view->window))
        webkit_web_view_evaluate_javascript(webView, kGroundScript, -1, nullptr, nullptr, nullptr, OnGroundRead, view);
    view->events.loadFinished(view->events.owner, uri ? uri : "");
}

void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
{
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    char* text = value ? jsc_value_to_string(value) : nullptr;
    auto* view = static_cast<View*>(data);
    view->events.webMessage(view->events.owner, text ? text : "");
    g_free(text);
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

// Starts a failed load again. WebKit ends the failed one after this returns; that end is not told.
void Retry(View& view, const std::string& url)
{
    view.retrying = true;
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view.webView), url.c_str());
}

bool AcceptCertificate(View& view, const std::string& url, GTlsCertificate* certificate)
{
    const std::string host = HostOf(url);
    if (view.caFile.empty() || host.empty() || view.trustedHosts.contains(host) || !view.webView)
        return false;
    GError* error = nullptr;
    GTlsDatabase* database = g_tls_file_database_new(view.caFile.c_str(), &error);
    if (!database) {
        g_clear_error(&error);
        return false;
    }
    GSocketConnectable* identity = g_network_address_parse_uri(url.c_str(), 443, nullptr);
    const GTlsCertificateFlags flags = g_tls_database_verify_chain(database, certificate,
        G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity, nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
    g_clear_error(&error);
    if (identity)
        g_object_unref(identity);
    g_object_unref(database);
    if (flags != 0)
        return false;
    view.trustedHosts.insert(host);
    webkit_web_context_allow_tls_certificate_for_host(view.context, certificate, host.c_str());
    Retry(view, url);
    return true;
}

gboolean OnTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags, gpointer data)
{
    return AcceptCertificate(*static_cast<View*>(data), uri ? uri : "", certificate) ? TRUE : FALSE;
}

// A page's load that the network layer dropped under it is tried again. On a busy machine the first
// request to a server whose certificate the system does not trust can end as cancelled instead of
// with that certificate, so the extra CA never has its say and WebKit's error page would stand.
// WebKit reports its own cancellations (a newer navigation, a stop) as its network error, not as
// this one.
gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error, gpointer data)
{
    auto& view = *static_cast<View*>(data);
    if (event != WEBKIT_LOAD_STARTED || !uri || !view.webView || !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)
        || view.droppedRetries >= kDroppedLoadRetries)
        return FALSE;
    ++view.droppedRetries;
    Retry(view, uri);
    return TRUE;
}

gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer)
{
    return TRUE;
}

// The browser widget no longer leads to the view: a ground read still under way finds none.
void ForgetView(View& view)
{
    if (view.webView)
        g_object_set_data(G_OBJECT(view.webView), "quorvex-view", nullptr);
    view.webView = nullptr;
}

void Release(View* view)
{
    if (view->content) {
        g_signal_handlers_disconnect_by_data(view->content, view);
        g_object_unref(view->content);
    }
    if (view->context)
        g_object_unref(view->context);
    delete view;
}

// The user closed the window: GTK takes it down, the program forgets it.
void OnDestroy(GtkWidget*, gpointer data)
{
    auto* view = static_cast<View*>(data);
    if (!view->window)
        return;
    view->window = nullptr;
    ForgetView(*view);
    --g_openViews;
    const WebViewEvents events = view->events;
    Release(view);
    events.destroyed(events.owner);
}

int Start()
{
    return gtk_init_check(nullptr, nullptr) ? 1 : 0;
}

void Place(void* handle, int x, int y, int width, int height)
{
    auto* view = static_cast<View*>(handle);
    if (!view || !view->window || width <= 0 || height <= 0)
        return;
    gtk_window_move(GTK_WINDOW(view->window), x, y);
    gtk_window_resize(GTK_WINDOW(view->window), width, height);
}

void* Open(const WebViewOptions* options, const WebViewEvents* events)
{
    auto* view = new View();
    view->events = *events;
    view->caFile = options->caFile ? options->caFile : "";
    const std::string folder = options->dataFolder ? options->dataFolder : "";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", (folder + "data").c_str(),
        "base-cache-directory", (folder + "cache").c_str(), nullptr);
    view->context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler(content, kMessageHandler);
    g_signal_connect(content, "script-message-received::quorvex", G_CALLBACK(OnScriptMessage), view);
    view->content = content;
    AddScript(content, kFreezeScript);
    AddScript(content, kBridgeScript);
    AddScript(content, kAnnounceScript);

    GtkWidget* webView = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", view->context,
        "user-content-manager", content, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(webView));
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_javascript(settings, TRUE);
    g_signal_connect(webView, "decide-policy", G_CALLBACK(OnDecidePolicy), view);
    g_signal_connect(webView, "load-changed", G_CALLBACK(OnLoadChanged), view);
    g_signal_connect(webView, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), view);
    g_signal_connect(webView, "load-failed", G_CALLBACK(OnLoadFailed), view);
    g_signal_connect(webView, "context-menu", G_CALLBACK(OnContextMenu), view);
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(webView), kUrlScript, -1, nullptr, nullptr, nullptr, nullptr, nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), options->title ? options->title : "");
    if (!options->topLevel) {
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
        gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    }
    gtk_container_add(GTK_CONTAINER(window), webView);
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(OnDrawGround), view);
    g_object_set_data(G_OBJECT(webView), "quorvex-view", view);
    g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), view);
    view->window = window;
    view->webView = webView;
    Place(view, options->x, options->y, options->width, options->height);
    // Only the browser is made ready; its window shows when the first page has loaded.
    gtk_widget_show(webView);
    ++g_openViews;
    return view;
}

void Close(void* handle)
{
    auto* view = static_cast<View*>(handle);
    if (!view)
        return;
    if (view->window) {
        GtkWidget* window = view->window;
        g_signal_handlers_disconnect_by_data(window, view);
        if (view->webView)
            g_signal_handlers_disconnect_by_data(view->webView, view);
        view->window = nullptr;
        ForgetView(*view);
        gtk_widget_destroy(window);
        --g_openViews;
    }
    Release(view);
}

void Navigate(void* handle, const char* url, const char* html)
{
    auto* view = static_cast<View*>(handle);
    if (!view || !view->webView)
        return;
    view->droppedRetries = 0;
    if (html && *html)
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view->webView), html, nullptr);
    else
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view->webView), url ? url : "");
}

int Shown(void* handle)
{
    auto* view = static_cast<View*>(handle);
    return view && view->window && gtk_widget_get_visible(view->window) ? 1 : 0;
}

int Pump()
{
    while (g_main_context_iteration(nullptr, FALSE)) { }
    return g_openViews > 0 ? 1 : 0;
}

const WebViewModule kModule { kWebViewModuleVersion, Start, Open, Close, Navigate, Place, Pump, Shown };

} // namespace

extern "C" __attribute__((visibility("default"))) const WebViewModule* QuorvexWebViewModule(void)
{
    return &kModule;
}
