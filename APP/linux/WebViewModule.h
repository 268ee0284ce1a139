#pragma once
// What the program and its web view module say to each other. The browser windows (WebKitGTK and
// GTK) live in a shared module of their own, "libquorvex_webview.so" beside the program, which the
// program loads the first time a page opens (WebViewModuleLoader.h), so a run that opens no page
// never loads GTK. Plain C types only: the module links nothing of the program, the program nothing
// of GTK. Everything runs on the main thread; the module calls back from its pump.
extern "C" {

// The program's side of one browser window.
struct WebViewEvents {
    void* owner;
    // Before every navigation: nonzero lets it load.
    int (*allowNavigation)(void* owner, const char* url);
    // A page asked for a window of its own (the module opens none).
    void (*newWindow)(void* owner, const char* url);
    void (*loadFinished)(void* owner, const char* url);
    void (*webMessage)(void* owner, const char* message);
    // The user closed the window: the module has let go of it, the view is gone.
    void (*destroyed)(void* owner);
};

struct WebViewOptions {
    // A captioned window of its own (nonzero) or a borderless one kept above the program's.
    int topLevel;
    // Where it first shows, in screen pixels; a width or height of 0 leaves the size to GTK.
    int x;
    int y;
    int width;
    int height;
    const char* title;
    // The pages' stored data and cache go below this folder.
    const char* dataFolder;
    // A server certificate the system does not trust is accepted when this CA file verifies it
    // for the host; empty: none.
    const char* caFile;
};

struct WebViewModule {
    int version;
    // Starts GTK on the display; 0 when no display answers.
    int (*start)(void);
    // A window, or null; it shows once its first page has loaded (or failed to), so the user never
    // sees an empty white browser.
    void* (*open)(const WebViewOptions* options, const WebViewEvents* events);
    void (*close)(void* view);
    // Loads the address, or the HTML text when it is not empty.
    void (*navigate)(void* view, const char* url, const char* html);
    // Screen position and size.
    void (*place)(void* view, int x, int y, int width, int height);
    // Runs what GTK has waiting; nonzero while a window is open.
    int (*pump)(void);
    // Nonzero when the window is on the screen.
    int (*shown)(void* view);
};

// The one symbol the module exports.
const WebViewModule* QuorvexWebViewModule(void);
}

inline constexpr int kWebViewModuleVersion = 2;
inline constexpr const char* kWebViewModuleFile = "libquorvex_webview.so";
