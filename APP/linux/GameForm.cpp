/*
 * Runs one game window: it owns the window's EGL context and the FormContext that draws the
 * screens, and turns SDL events into calls on that context. The first Show sets up EGL and starts
 * the context; until then rendering and forwarded input do nothing. Each window has its own EGL
 * context, so work on a form begins with MakeCurrent. The main form also drives the application
 * life cycle and mounts the resource archive if needed, while a detached form opens the single
 * page it was made for. Closing the main form asks the program to quit; closing another queues it
 * for deletion.
 */
#include "linux/GameForm.h"

#include "linux/ApplicationLifeCycle.h"
#include "linux/EglPlatform.h"
#include "linux/FormEvents.h"
#include "linux/FormRegistry.h"
#include "linux/FrameCostMeter.h"
#include "linux/KeyMapping.h"
#include "linux/LinuxPlatformServices.h"
#include "linux/PointerCapture.h"
#include "linux/ShellOpen.h"
#include "linux/TestPatternContext.h"
#include "linux/UserFolder.h"
#include "linux/WindowGeometry.h"
#include "Plinth/base/ZipFileSystem.h"
#include "shell/AppFolders.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "ui/GameContext.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kDesignWidth = 1920;
constexpr int kDesignHeight = 1024;
constexpr int kNotOpenedText = 1056;
constexpr int kEventEscape = 1;

GameForm::ContextFactory& Factory()
{
    static GameForm::ContextFactory factory;
    return factory;
}

// A factory that was set wins over the test pattern, and the pattern over the real screens. The
// variable counts as off when it is unset, empty or begins with "0".
RefPtr<FormContext> MakeContext(int designWidth, int designHeight)
{
    if (Factory())
        return Factory()(designWidth, designHeight);
    // The window layer can be checked on its own with the test pattern in place of the screens.
    if (const char* pattern = std::getenv("QUORVEX_TEST_PATTERN"); pattern && *pattern && *pattern != '0')
        return RefPtr<FormContext>::Adopt(new TestPatternContext());
    return RefPtr<FormContext>::Adopt(new GameContext(designWidth, designHeight));
}

bool IsCloseMessage(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT)
        return event.window.event == SDL_WINDOWEVENT_CLOSE;
    return event.type == FormEventType() && event.user.code == static_cast<int32_t>(FormEvent::Close);
}

// A maximised window on a work area a little wider than 1.9:1 stays at 1.9:1.
void LimitMaximizedWindow(SDL_Window* window)
{
    SDL_Rect area {};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0)
        return;
    int width = 0;
    int height = 0;
    if (LimitMaximizedSize(area.w, area.h, 0, 0, width, height))
        SDL_SetWindowMaximumSize(window, width, height);
}

// A detached window stands along the top of the work area, whole inside it, beside the main
// window where the area has room for it (else cascaded over it, as the window system places a
// window of no chosen position): the n-th open form is the n-th detached one.
void PlaceDetachedWindow(SDL_Window* window, SDL_Window* mainWindow, int order)
{
    SDL_Rect area {};
    if (!window || SDL_GetDisplayUsableBounds(0, &area) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The cascaded place is the fallback; it is replaced below when there is a main window other
    // than this one.
    int left = CascadedWindowLeft(order, area.x, area.w, width);
    if (mainWindow && mainWindow != window) {
        int mainX = 0, mainY = 0, mainWidth = 0, mainHeight = 0;
        SDL_GetWindowPosition(mainWindow, &mainX, &mainY);
        SDL_GetWindowSize(mainWindow, &mainWidth, &mainHeight);
        left = DetachedWindowLeft(order, { area.x, area.w }, { mainX, mainWidth }, width);
    }
    SDL_SetWindowPosition(window, left, area.y);
}

// Owns the mounted archive; SetFileSystem is given only a plain pointer to it.
std::unique_ptr<ZipFileSystem>& ResourceArchive()
{
    static std::unique_ptr<ZipFileSystem> archive;
    return archive;
}

EGLSurface CreatePbuffer(EGLDisplay display, EGLConfig config, int width, int height)
{
    // Sizes of zero or less become 1, so a window without an area still gets a surface.
    const EGLint attributes[] = { EGL_WIDTH, width > 0 ? width : 1, EGL_HEIGHT, height > 0 ? height : 1, EGL_NONE };
    return eglCreatePbufferSurface(display, config, attributes);
}

} // namespace

GameForm::GameForm()
{
    InstallLinuxPlatformServices();
    Create(nullptr, 0);
    LimitMaximizedWindow(GetWindow());
    m_context = MakeContext(kDesignWidth, kDesignHeight);
    m_webView = CreateWebViewDialog();
    // From here on MainForm can find this form, and Close means quitting.
    m_isMain = true;
    if (FrameCostMeter::FromEnvironment())
        m_costMeter = std::make_unique<FrameCostMeter>();
}

GameForm::GameForm(int clientWidth, int clientHeight, int designWidth, int designHeight, int pageKind,
    std::string pageName, std::vector<std::string> pageArgs)
    : m_pageKind(pageKind)
    , m_pageName(std::move(pageName))
    , m_pageArgs(std::move(pageArgs))
{
    InstallLinuxPlatformServices();
    Create(nullptr, 0);
    LimitMaximizedWindow(GetWindow());
    m_context = MakeContext(designWidth, designHeight);
    m_webView = CreateWebViewDialog();
    SetClientSize(clientWidth, clientHeight);
    GameForm* main = MainForm();
    // This form is already in the list after Create, so the main form plus this one make a size of
    // 2 and an order of 1.
    PlaceDetachedWindow(GetWindow(), main ? main->GetWindow() : nullptr, static_cast<int>(FormList().size()) - 1);
}

// The order matters: the EGL context is made current first so the interface can free its GL
// objects, the life cycle is shut down while that context still exists, and EGL goes after both.
// For a form that was never shown, MakeCurrent and ReleaseEgl do nothing.
GameForm::~GameForm()
{
    MakeCurrent();
    if (m_context)
        m_context->ReleaseUi();
    m_context = nullptr;
    if (m_webView)
        m_webView->Close();
    m_webView = nullptr;
    if (m_isMain && m_started)
        GetApplicationLifeCycle().Shutdown();
    ReleaseEgl();
    // Nothing may reach this form through the current form once it is gone.
    if (CurrentForm() == this)
        SetCurrentForm(nullptr);
}

std::string GetResourceArchivePath()
{
    return GetExecutableFolder() + "media.zip";
}

// Layouts, texts and pictures are read from "media.zip" beside the executable; what the program
// writes goes to the user folder.
bool MountResourceArchive(const std::string& userFolder)
{
    auto archive = std::make_unique<ZipFileSystem>();
    const std::string path = GetResourceArchivePath();
    if (!archive->Mount(path.c_str(), "media", userFolder.c_str())) {
        std::printf("the resource archive %s cannot be read\n", path.c_str());
        return false;
    }
    // Set before the assignment below destroys an earlier archive, so the file system never points
    // at a deleted one. Moving the unique_ptr does not move the archive, so the pointer stays
    // good.
    SetFileSystem(archive.get());
    ResourceArchive() = std::move(archive);
    return true;
}

const ZipFileSystem* GetResourceArchive()
{
    return ResourceArchive().get();
}

void UnmountResourceArchive()
{
    if (ResourceArchive()) {
        // The pointer is cleared before the archive it refers to is destroyed.
        SetFileSystem(nullptr);
        ResourceArchive().reset();
    }
}

void GameForm::SetContextFactory(ContextFactory factory)
{
    Factory() = std::move(factory);
}

// SDL counts quick presses on: 1, 2, 3, 4. Presses 2 and 4 are double clicks, while 3 is a plain
// press again, so four fast clicks make two double clicks.
bool GameForm::IsDoubleClick(const SDL_MouseButtonEvent& press)
{
    return press.clicks >= 2 && press.clicks % 2 == 0;
}

// EGL comes before OnFirstShow so that the context's Init finds a current GL context. When EGL
// finds no display the form is started all the same, only without a surface to present.
void GameForm::Show(bool show)
{
    WinForm::Show(show);
    // A form is shown once after it is made; showing it again must not start it again.
    if (!show || m_started || !GetWindow())
        return;
    int width = 0;
    int height = 0;
    GetClientSize(width, height);
    InitEgl();
    OnFirstShow(width, height);
}

// Neither way destroys the form here: WindowProc calls this, and the form must survive until that
// call has returned.
void GameForm::Close()
{
    if (m_isMain)
        PushFormEvent(FormEvent::Quit, 0);
    else
        QueueForDeletion();
}

bool GameForm::BringToTop()
{
    SetCurrentForm(this);
    if (m_context)
        m_context->RouteToDetachedWindow(m_pageKind, m_pageName, m_pageArgs);
    return WinForm::BringToTop();
}

std::string GameForm::GetWindowClassName() const
{
    return "Quorvel_MainClassWND";
}

// HandleMessage leaves close messages alone; they are acted on afterwards, both the window's own
// and those from PostClose.
void GameForm::WindowProc(const SDL_Event& event)
{
    HandleMessage(event);
    if (IsCloseMessage(event))
        Close();
}

void GameForm::Render()
{
    if (!m_started)
        return;
    // Another form may have rendered last, so its context would otherwise receive this frame.
    MakeCurrent();
    if (m_costMeter)
        m_costMeter->BeginFrame();
    // Only the main form ticks, so the life cycle moves on once a round however many windows are
    // open. The tick comes after BeginFrame and so counts towards the frame's cost.
    if (m_isMain)
        GetApplicationLifeCycle().Tick();
    m_context->RenderFrame();
    if (m_costMeter) {
        m_costMeter->EndFrame(m_context->FrameRecorded());
        if (std::string report; m_costMeter->TakeReport(report)) {
            std::printf("%s\n", report.c_str());
            std::fflush(stdout);
        }
    }
    // A frame that changed nothing leaves the window showing the last one: nothing to present.
    if (m_eglDisplay && m_context->FrameDrawn())
        eglSwapBuffers(m_eglDisplay, m_eglSurface);
}

// Switches two things together: the current form with its run-loop context, and the thread's EGL
// binding. Without an EGL display only the first is switched.
void GameForm::MakeCurrent()
{
    if (!m_started)
        return;
    SetCurrentForm(this);
    if (m_eglDisplay)
        eglMakeCurrent(m_eglDisplay, m_eglSurface, m_eglSurface, m_eglContext);
}

void GameForm::TakeBackContext()
{
    if (!m_started || !m_eglDisplay)
        return;
    // Unbinding first makes the bind that follows a real change, even if EGL still holds this
    // context as the current one.
    eglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    MakeCurrent();
}

void GameForm::ShowMaximized()
{
    if (GetWindow())
        SDL_MaximizeWindow(GetWindow());
}

void GameForm::Minimize()
{
    if (GetWindow())
        SDL_MinimizeWindow(GetWindow());
}

void GameForm::Restore()
{
    if (GetWindow())
        SDL_RestoreWindow(GetWindow());
}

// Goes through the event queue and comes back to WindowProc as a close message for this window.
void GameForm::PostClose()
{
    PushFormEvent(FormEvent::Close, GetWindowId());
}

bool GameForm::OpenDocument(const std::string& fileOrLink)
{
    // Nothing that opens it (no browser, no program for the file): the user hears of it in the
    // window that asked, rather than waiting for a page that never comes.
    const int window = CurrentUiWindowId();
    // The window is captured now, because tell is also handed to OpenDocumentOrLink and another
    // window may be current by the time it runs.
    const auto tell = [window] { BroadcastUiTextMessage(EventShowMessage, GetString(kNotOpenedText), 0, window); };
    if (OpenDocumentOrLink(fileOrLink, GetUserFolder(), tell))
        return true;
    tell();
    return false;
}

// The arguments are not used; the place comes from the context's own text caret.
void GameForm::FocusForTextInput(const std::string&, int, int)
{
    SetFocus();
    PlaceCompositionWindow();
}

void FocusCurrentFormForTextInput()
{
    if (GameForm* form = CurrentForm())
        form->FocusForTextInput(std::string(), 0, 0);
}

// The system's message reaches every form, so each pauses its own context, but only the main one
// passes it on to the life cycle.
void GameForm::Suspend()
{
    if (!m_started)
        return;
    MakeCurrent();
    m_context->Pause();
    if (m_isMain)
        GetApplicationLifeCycle().Suspend();
}

void GameForm::Resume()
{
    if (!m_started)
        return;
    MakeCurrent();
    m_context->Resume();
    if (m_isMain)
        GetApplicationLifeCycle().Resume();
}

// Drops the call before the form has started. The call runs before this returns, so a lambda may
// capture locals by reference.
template <typename Call>
void GameForm::Forward(Call&& call)
{
    if (!m_started)
        return;
    MakeCurrent();
    call(*m_context);
}

// Translates SDL events for this form. Keyboard, text and mouse input goes through Forward, while
// window events also change the form's restored and active state.
void GameForm::HandleMessage(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            // Stays false until OnSized next runs, which sets it back.
            SetRestored(false);
            if (m_started)
                MakeCurrent();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const int width = event.window.data1;
            const int height = event.window.data2;
            const uint32_t flags = GetWindow() ? SDL_GetWindowFlags(GetWindow()) : 0;
            // Only a freely sized window is narrowed. On that path OnSized is skipped, so the
            // surface and the layout are not rebuilt for a size about to be replaced.
            const bool dragged = (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0;
            const int limited = LimitSizingWidth(width, height);
            if (dragged && limited != width) {
                // The narrower size comes back as a size message of its own.
                SDL_SetWindowSize(GetWindow(), limited, height);
                break;
            }
            OnSized(width, height);
            break;
        }
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: {
            int width = 0;
            int height = 0;
            // These two events carry no size, so the window is asked for it.
            GetClientSize(width, height);
            OnSized(width, height);
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            // The window system may have dropped the window's pixels: the next frame draws them.
            if (m_started)
                m_context->Redraw();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetActive(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetActive(false);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        const int key = VirtualKeyFromSdl(event.key.keysym.sym);
        if (key == 0 || IsSystemKey(key, event.key.keysym.mod))
            break;
        // The press of Escape travels as an interface message instead of OnKeyDown; its release
        // still arrives at OnKeyUp like that of other keys.
        if (key == vk::VK_ESCAPE)
            Forward([](FormContext& context) { context.SendUiMessage(kEventEscape, 0, 0); });
        else
            Forward([key](FormContext& context) { context.OnKeyDown(key); });
        break;
    }
    case SDL_KEYUP: {
        const int key = VirtualKeyFromSdl(event.key.keysym.sym);
        if (key == 0 || IsSystemKey(key, event.key.keysym.mod))
            break;
        Forward([key](FormContext& context) { context.OnKeyUp(key); });
        break;
    }
    case SDL_TEXTINPUT:
        // One SDL event can hold several characters, for example a word from an input method; the
        // context takes them one at a time.
        for (const std::string& character : TypedCharacters(event.text.text))
            Forward([&character](FormContext& context) { context.OnText(character); });
        break;
    case SDL_TEXTEDITING:
        PlaceCompositionWindow();
        break;
    case SDL_MOUSEMOTION: {
        const int x = event.motion.x;
        const int y = event.motion.y;
        Forward([x, y](FormContext& context) { context.OnMouseMove(0, x, y); });
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        const int x = event.button.x;
        const int y = event.button.y;
        const bool doubleClick = IsDoubleClick(event.button);
        if (event.button.button == SDL_BUTTON_LEFT) {
            // A double click replaces the second press, so the context sees down, up, double
            // click, up. It must not expect an OnMouseDown before every OnMouseUp.
            if (doubleClick) {
                Forward([x, y](FormContext& context) { context.OnPrimaryDoubleClick(0, x, y); });
            } else {
                Forward([x, y](FormContext& context) { context.OnMouseDown(0, x, y); });
                // Held until the left button is released.
                CapturePointerForPress(GetWindow());
            }
        } else if (event.button.button == SDL_BUTTON_RIGHT && doubleClick) {
            // A single right press is not forwarded, only the double click; the release of the
            // right button is always passed on.
            Forward([x, y](FormContext& context) { context.OnSecondaryDoubleClick(1, x, y); });
        }
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        const int x = event.button.x;
        const int y = event.button.y;
        if (event.button.button == SDL_BUTTON_LEFT) {
            Forward([x, y](FormContext& context) { context.OnMouseUp(0, x, y); });
            ReleasePointerCapture();
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            Forward([](FormContext& context) { context.OnSecondaryButtonUp(); });
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        float notches = event.wheel.preciseY;
        // SDL reports a flipped wheel with the sign reversed: -1.0 is turned back into 1.0 here.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        const int delta = WheelDelta(notches, kWheelScrollLines);
        // Fine wheel movement can round to no step at all, and then nothing is sent.
        if (delta == 0)
            break;
        const int x = event.wheel.mouseX;
        const int y = event.wheel.mouseY;
        Forward([x, y, delta](FormContext& context) { context.OnMouseWheel(x, y, delta); });
        break;
    }
    default:
        // Only suspend and resume are handled here; a posted close is picked up by WindowProc
        // after this returns.
        if (event.type == FormEventType()) {
            if (event.user.code == static_cast<int32_t>(FormEvent::Suspend)) {
                MakeCurrent();
                Suspend();
                std::printf("system suspended\n");
            } else if (event.user.code == static_cast<int32_t>(FormEvent::Resume)) {
                MakeCurrent();
                Resume();
                std::printf("system resumed\n");
            }
        }
        break;
    }
}

void GameForm::OnSized(int width, int height)
{
    // The first size after minimising marks the form as restored.
    if (!IsRestored()) {
        if (m_started)
            MakeCurrent();
        SetRestored(true);
    }
    if (m_eglDisplay && !m_eglOnX11 && m_eglConfig) {
        // A pbuffer does not follow the window: a new one of the new size takes its place.
        EGLSurface resized = CreatePbuffer(m_eglDisplay, m_eglConfig, width, height);
        // When the new pbuffer cannot be made, the old one stays in use at its old size.
        if (resized != EGL_NO_SURFACE) {
            // The new surface is bound before the old one is destroyed, so the context always has
            // a surface.
            eglMakeCurrent(m_eglDisplay, resized, resized, m_eglContext);
            if (m_eglSurface)
                eglDestroySurface(m_eglDisplay, m_eglSurface);
            m_eglSurface = resized;
        }
    }
    if (m_eglDisplay)
        eglMakeCurrent(m_eglDisplay, m_eglSurface, m_eglSurface, m_eglContext);
    Forward([width, height](FormContext& context) { context.Resize(width, height, false); });
}

void GameForm::PlaceCompositionWindow()
{
    TextCaret caret;
    if (!m_started || !m_context->GetTextCaret(caret))
        return;
    // A font height may be negative by convention, so -18 and 18 both give a rectangle 18 high;
    // zero becomes 1.
    const int height = std::abs(CompositionFontHeight(caret.scaleX, caret.fontSize));
    SDL_Rect rectangle { caret.x, caret.y, 1, height > 0 ? height : 1 };
    SDL_SetTextInputRect(&rectangle);
}

// Does its work once per window. Without a display m_eglDisplay stays null, which the other
// methods take as having no EGL.
void GameForm::InitEgl()
{
    if (m_eglDisplay)
        return;
    const EglTarget target = EglTargetOf(GetWindow());
    EGLDisplay display = AcquireEglDisplay(target);
    if (!display) {
        std::printf("EGL: no display (error 0x%04x)\n", eglGetError());
        return;
    }
    m_eglDisplay = display;
    m_eglOnX11 = target.onX11;
    m_eglConfig = ChooseEglConfig(display, target);
    std::printf("EGLConfig = %p\n", m_eglConfig);
    int width = 0;
    int height = 0;
    GetClientSize(width, height);
    // On X11 the surface is the window itself; elsewhere it is an off-screen pbuffer that OnSized
    // has to replace on each new size.
    m_eglSurface = target.onX11
        ? eglCreateWindowSurface(display, m_eglConfig, static_cast<EGLNativeWindowType>(target.x11Window), nullptr)
        : CreatePbuffer(display, m_eglConfig, width, height);
    // Must precede eglCreateContext, which makes a context for the API bound at that time. Client
    // version 1 asks for OpenGL ES 1.x.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = { EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE };
    m_eglContext = eglCreateContext(display, m_eglConfig, EGL_NO_CONTEXT, attributes);
    std::printf("EGLContext = %p\n", m_eglContext);
    if (!eglMakeCurrent(display, m_eglSurface, m_eglSurface, m_eglContext))
        std::printf("EGL: the window's context cannot be made current (error 0x%04x)\n", eglGetError());
    // Applies to the surface bound to the current context, hence after eglMakeCurrent. With 1, a
    // swap waits for at least one display refresh.
    eglSwapInterval(display, 1);
    // QUORVEX_FULL_REDRAW=1 draws every changed frame whole, for comparing the two.
    const char* full = std::getenv("QUORVEX_FULL_REDRAW");
    // Only the exact value "1" forces full redraws, and KeepSurfaceContents is then not called at
    // all.
    m_keepsContents = !(full && std::string(full) == "1")
        && KeepSurfaceContents(display, m_eglConfig, m_eglSurface, target.onX11);
    std::fflush(stdout);
}

void GameForm::ReleaseEgl()
{
    if (!m_eglDisplay)
        return;
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first.
    eglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_eglContext)
        eglDestroyContext(m_eglDisplay, m_eglContext);
    if (m_eglSurface)
        eglDestroySurface(m_eglDisplay, m_eglSurface);
    ReleaseEglDisplay(m_eglDisplay);
    // Clearing the handles makes a second call return at once.
    m_eglDisplay = nullptr;
    m_eglContext = nullptr;
    m_eglSurface = nullptr;
    m_eglConfig = nullptr;
    m_keepsContents = false;
}

void GameForm::OnFirstShow(int width, int height)
{
    // Set before anything else, because MakeCurrent and Forward do nothing while it is false, and
    // Init may lead back into this form.
    m_started = true;
    SetCurrentForm(this);
    m_context->Init(width, height, *this);
    if (m_isMain) {
        // The user folder comes first, as the archive is mounted with it as the place for written
        // files. A failure is printed and the start goes on.
        const std::string userFolder = GetUserFolder();
        if (!CreateUserFolder(userFolder))
            std::printf("the user folder %s cannot be created\n", userFolder.c_str());
        // The start has mounted it already, unless the window was opened without it.
        if (!ResourceArchive())
            MountResourceArchive(userFolder);
        GetApplicationLifeCycle().Start(*this, width, height, userFolder);
    } else {
        // The detached page is opened only after the life cycle knows this form.
        GetApplicationLifeCycle().StartDetached(*this);
        m_context->OpenDetachedScreen(m_pageKind, m_pageName, m_pageArgs);
    }
}
