#pragma once
// The application window: the main window and every detached window. A GameForm owns an EGL
// surface with its own OpenGL ES 1 context and holds its run-loop context (FormContext.h), which
// runs the window's frames and takes its input. Its window messages become context calls here.
#include "linux/WinForm.h"
#include "Plinth/base/RefCountable.h"
#include "shell/WebViewDialog.h"
#include "ui/FormContext.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FrameCostMeter;
class ZipFileSystem;
struct SDL_MouseButtonEvent;

class GameForm : public WinForm {
public:
    // Makes the run-loop context of a new window of the given design size.
    using ContextFactory = std::function<RefPtr<FormContext>(int designWidth, int designHeight)>;

    // The main window, designed for 1920 x 1024.
    GameForm();
    // A detached window showing one page.
    GameForm(int clientWidth, int clientHeight, int designWidth, int designHeight, int pageKind,
        std::string pageName, std::vector<std::string> pageArgs);
    ~GameForm() override;

    // Showing the form the first time sets up EGL and the context and starts the application (main
    // window) or the detached page.
    void Show(bool show) override;
    // The main window ends the message loop; any other window is deleted after the current batch.
    void Close() override;
    // Makes the form current, hands its page to the open screen and raises the window.
    bool BringToTop() override;
    std::string GetWindowClassName() const override;
    void WindowProc(const SDL_Event& event) override;
    void Render() override;

    void MakeCurrent();
    // Binds the window's context again from scratch after the web views' toolkit bound contexts of
    // its own on this thread (EGL would otherwise take ours for still current).
    void TakeBackContext();
    void ShowMaximized();
    void Minimize();
    void Restore();
    // Asks the window to close, as its close button does.
    void PostClose();
    // Opens a web link or a file of the user folder with the desktop's program.
    bool OpenDocument(const std::string& fileOrLink);
    // A text control took the keyboard focus: focus the window and place the input method there.
    void FocusForTextInput(const std::string& text, int keyboardKind, int flags);
    // The system suspends or resumes: the window stops and restarts drawing (and the main window
    // the application's streams).
    void Suspend();
    void Resume();

    void SetPageKind(int kind) { m_pageKind = kind; }
    void SetPageName(const std::string& name) { m_pageName = name; }
    void SetPageArgs(const std::vector<std::string>& args) { m_pageArgs = args; }
    int GetPageKind() const { return m_pageKind; }
    const std::string& GetPageName() const { return m_pageName; }
    const std::vector<std::string>& GetPageArgs() const { return m_pageArgs; }
    bool IsMain() const { return m_isMain; }
    bool IsStarted() const { return m_started; }
    bool KeepsContents() const override { return m_keepsContents; }
    FormContext* GetContext() const { return m_context.Get(); }
    // The window's web view, which its screens open pages in.
    WebViewDialog* GetWebViewDialog() const { return m_webView.Get(); }

    // Replaces the maker of every later window's context; an empty factory restores the default.
    static void SetContextFactory(ContextFactory factory);
    // Whether the press is a double click: every second click of a run is one, as on a window with
    // double clicks on (press, release, double click, release).
    static bool IsDoubleClick(const SDL_MouseButtonEvent& press);

protected:
    // Turns a window message into context calls; the message then continues (WindowProc).
    void HandleMessage(const SDL_Event& event);

private:
    void InitEgl();
    void ReleaseEgl();
    void OnFirstShow(int width, int height);
    void OnSized(int width, int height);
    void PlaceCompositionWindow();
    // Runs the call on the context after making the form current; nothing before the first show.
    template <typename Call>
    void Forward(Call&& call);

    void* m_eglDisplay { nullptr };
    void* m_eglContext { nullptr };
    void* m_eglSurface { nullptr };
    void* m_eglConfig { nullptr };
    bool m_eglOnX11 { false };
    // The surface keeps its pixels from one frame to the next.
    bool m_keepsContents { false };
    RefPtr<FormContext> m_context;
    RefPtr<WebViewDialog> m_webView;
    bool m_started { false };
    bool m_isMain { false };
    // The main window's frame cost, when asked for (QUORVEX_FRAME_COST).
    std::unique_ptr<FrameCostMeter> m_costMeter;
    int m_pageKind { -1 };
    std::string m_pageName;
    std::vector<std::string> m_pageArgs;
};

// Mounts "media.zip" beside the program as the program's file system, with the user folder as its
// writable folder; false (and nothing mounted) when the archive cannot be read. The start mounts it
// before the main window opens; the main window's first show mounts it when nothing did before.
bool MountResourceArchive(const std::string& userFolder);
// The mounted archive, or null.
const ZipFileSystem* GetResourceArchive();
std::string GetResourceArchivePath();
// Puts the plain file system back once the main window is gone.
void UnmountResourceArchive();

// A text control took the keyboard focus: the current window takes the system's keyboard focus
// and places the input method's composition window at its caret (GetTextCaret). Nothing happens
// without a current window.
void FocusCurrentFormForTextInput();
