/*
 * Runs one application window: it owns the window's display, UI manager, image cache and data hub,
 * and MakeCurrent puts the first three into the globals the engine reads. Pointer input goes to
 * the screens as messages first and to the engine only when no screen took it, while keys and text
 * go to the engine first and then to the screens as well. RenderFrame advances the data, then the
 * UI, and records a frame only when FrameDue asks for one. ReleaseUi takes down everything but the
 * hub, which is left to the destructor.
 */
#include "ui/GameContext.h"

#include "data/GameCenter.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/DrawObserver.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ImageCodecs.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Control.h"
#include "Plinth/ui/VC_TextInput.h"
#include "shell/CreateMyFont.h"
#include "shell/PlatformServices.h"
#include "shell/ShellEvents.h"
#include "ui/CustomUI.h"
#include "ui/CustomUIManager.h"
#include "ui/ScreenCheckRecorder.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdio>
#include <map>

float CurrentScaleX = 1.0f;
float CurrentScaleY = 1.0f;
int DragThresholdX = 10;
int DragThresholdY = 10;

namespace {

constexpr int kImagePng = 4;
constexpr int kImageJpeg = 5;
constexpr int kJpegQuality = 90;
constexpr const char* kHintFace = "Noto Sans CJK TC";
constexpr int kHintSize = 16;

GameContext* g_current = nullptr;

// A function-local static is built on first use, so pages can be registered even during static
// initialisation.
std::map<int, DetachedPage>& DetachedPages()
{
    static std::map<int, DetachedPage> pages;
    return pages;
}

UIManager* CurrentManager()
{
    return UIManager::GetCurrent();
}

bool Dispatch(int id, intptr_t a, intptr_t b)
{
    UIManager* manager = CurrentManager();
    return manager && manager->DispatchMessage(id, a, b);
}

// What data points at depends on the type: the key code as an int for keys, a C string for text,
// null for pointer input, whose position is two ints.
void EngineInput(int type, const int* position, const void* data)
{
    if (UIManager* manager = CurrentManager())
        manager->HandleInput(type, position, data);
}

} // namespace

GameContext::GameContext(int designWidth, int designHeight)
    : m_display(std::make_unique<glesDisplay>())
    , m_uiManager(std::make_unique<CustomUIManager>())
    , m_imageCache(std::make_unique<ImageCache>())
    , m_designWidth(designWidth)
    , m_designHeight(designHeight)
{
    // The callback and the focus hook are static functions that find their context through
    // GetCurrent, so they act on whichever window is current when they run.
    m_imageCache->SetCallback(&GameContext::ResizeImageForScale);
    m_uiManager->GetDesktop()->SetFocusChangedHook(&GameContext::OnTextFocusChanged);
    // Hints are read as captions are: the screens' face at the captions' size (the display scales
    // it with the window), not the engine's small default.
    TextStyle& hint = m_uiManager->GetDesktop()->HintTextStyle();
    hint.fontName = kHintFace;
    hint.size = kHintSize;
    // The lambda captures nothing and looks the context up at each call, so it may outlive this
    // object, and a second window setting it again changes nothing.
    GameCenter::SetCurrentWindowHubSource([]() -> GameCenter* {
        GameContext* current = GetCurrent();
        return current ? current->GetDataHub() : nullptr;
    });
}

GameContext::~GameContext()
{
    // On the worker thread only the data hub is left: the form released the rest on the main thread.
    if (m_uiManager || m_imageCache || m_display)
        ReleaseUi();
    m_dataHub.reset();
}

GameContext* GameContext::GetCurrent()
{
    return g_current;
}

void GameContext::SetDataHub(std::unique_ptr<GameCenter> hub)
{
    m_dataHub = std::move(hub);
}

void GameContext::Init(int width, int height, DisplaySurface& surface)
{
    m_surface = &surface;
    if (m_display)
        m_display->Init(surface);
    // Set before Resize, which does nothing until then. The forced resize builds the fonts even
    // when the scale has not changed.
    m_initialized = true;
    Resize(width, height, true);
    m_lastTick = TimeGetTime();
}

// Once the UI has been released the pointers set here are null and the window id is -1.
void GameContext::MakeCurrent()
{
    g_current = this;
    CurrentDisplay = m_display.get();
    UIManager::SetCurrent(m_uiManager.get());
    SetCurrentUiWindowId(m_uiManager ? m_uiManager->GetWindowId() : -1);
    ImageCache::SetCurrent(m_imageCache.get());
    CurrentScaleX = m_scaleX;
    CurrentScaleY = m_scaleY;
    // Both thresholds follow the vertical scale and are cut to whole pixels: 10 at scale 1, 12 at
    // 1.25.
    DragThresholdX = DragThresholdY = static_cast<int>(10.0f * m_scaleY);
}

void GameContext::Resize(int width, int height, bool force)
{
    if (!m_initialized)
        return;
    const float oldScaleX = m_scaleX;
    // A window 1920 wide on a design width of 1280 gives a scale of 1.5.
    m_scaleX = static_cast<float>(width) / static_cast<float>(m_designWidth);
    m_scaleY = static_cast<float>(height) / static_cast<float>(m_designHeight);
    CurrentScaleX = m_scaleX;
    CurrentScaleY = m_scaleY;
    if (force || m_scaleX != oldScaleX) {
        ReleaseImageTextures();
        RebuildFonts();
    }
    if (m_display) {
        m_display->SetScreenSize(width, height);
        const Rect viewport { 0, 0, width, height };
        m_display->SetViewport(&viewport);
        m_display->Invalidate();
    }
    if (m_uiManager)
        m_uiManager->Resize(width, height);
    // Sent at once and last, so that a screen laying itself out in response finds the new scale,
    // fonts and sizes in place.
    SendUiMessage(EventWindowResized, 0, 0);
}

// The text cache and the old fonts go before the new font is added. When CreateMyFont returns null
// the display is left without one.
void GameContext::RebuildFonts()
{
    if (!m_display)
        return;
    m_display->ClearTextCache();
    m_display->ClearFonts();
    if (auto font = CreateMyFont())
        m_display->AddFont(std::move(font));
    m_display->SetTextScale(m_scaleX, m_scaleY);
    // The qualified name selects the base class's three-argument Init, not the display's own Init
    // that takes a surface.
    m_display->ShapeDisplay::Init(256, 256, 200);
}

void GameContext::RenderFrame()
{
    if (m_paused)
        return;
    const std::uint32_t now = TimeGetTime();
    // Milliseconds become seconds: 16 ms gives 0.016.
    const float elapsed = static_cast<float>(now - m_lastTick) / 1000.0f;
    // The hub ticks before the UI updates, so data arriving now can show in this same frame.
    if (m_dataHub)
        m_dataHub->Tick(elapsed);
    if (m_uiManager)
        m_uiManager->Update(elapsed);
    m_frameDrawn = false;
    m_frameRecorded = false;
    if (m_display && FrameDue(now)) {
        m_frameRecorded = true;
        // A screenshot reads the frame back from the surface, which must then hold this frame.
        if (m_screenshotPending)
            m_display->Invalidate();
        std::unique_ptr<ScreenCheckRecorder> check;
        if (!m_screenCheckPath.empty()) {
            check = std::make_unique<ScreenCheckRecorder>();
            // The observer is a plain pointer to a local object, so it is set before the frame's
            // first drawing call and must be taken off again before this block ends.
            SetDrawObserver(check.get());
        }
        m_display->Clear(m_clearColor);
        m_display->BeginFrame();
        if (m_uiManager)
            m_uiManager->Draw();
        if (check) {
            int screenWidth = 0, screenHeight = 0;
            m_display->GetScreenSize(screenWidth, screenHeight);
            // The shapes are taken while the recorded frame is still open, after the last control
            // has drawn and before EndFrame.
            check->TakeShapes(m_display->RecordedFrame(), screenHeight);
        }
        m_display->EndFrame();
        if (check) {
            SetDrawObserver(nullptr);
            WriteScreenCheck(*check);
        }
        m_frameDrawn = m_display->LastFrameDrawn();
        m_lastRecorded = now;
        // The count is read after drawing, so activity that this frame already shows does not make
        // another one due.
        m_recordedActivity = m_uiManager ? m_uiManager->ActivityCount() : 0;
        // A recorded frame that turned out equal to the last one makes the window quiet; the next
        // changed frame ends that.
        m_quiet = !m_frameDrawn;
    }
    const std::uint64_t activity = m_uiManager ? m_uiManager->ActivityCount() : 0;
    // Compares with the count at the previous pass, not at the last recorded frame, so a message
    // handled without any visible change still counts as busy.
    m_frameBusy = m_frameDrawn || activity != m_activitySeen;
    m_activitySeen = activity;
    // The sweep keeps its own clock and runs whether or not a frame was recorded, so a quiet
    // window still lets go of idle textures.
    if (m_imageCache && now - m_lastTextureSweep >= kTextureSweepMs) {
        m_imageCache->ReleaseIdleTextures(now, kIdleTextureMs, kLargeTexturePixels, kDecodedAheadIdleMs);
        m_lastTextureSweep = now;
    }
    m_lastTick = now;
    if (m_screenshotPending) {
        // Cleared before the message goes out, so that a handler may ask for the next screenshot
        // without losing the request.
        m_screenshotPending = false;
        const bool saved = SaveScreenshot(m_screenshotRect, m_screenshotPath);
        UIManager* manager = CurrentManager();
        if (manager) {
            UiMessage message;
            message.id = EventScreenshotSaved;
            message.param1 = saved ? 1 : 0;
            message.text = m_screenshotPath;
            // Points into the message's own text, so it is taken after the text is assigned and
            // holds only while this local message lives.
            message.param2 = reinterpret_cast<intptr_t>(message.text.c_str());
            manager->DispatchMessage(message);
        }
    }
}

// Needs a display: RenderFrame checks for one before it asks.
bool GameContext::FrameDue(std::uint32_t now) const
{
    // While frames change (an animation, a fade, a scroll) every one is drawn; a message or input
    // is drawn in the frame that handled it. A window that showed the same frame last time looks
    // again a few times a second for what changes in time alone (a caret, a clock, a hint): the
    // frame is recorded and compared anyway then, so nothing is missed, only shown a little later.
    if (!m_quiet || m_screenshotPending || !m_screenCheckPath.empty() || m_display->RedrawPending())
        return true;
    if (m_uiManager && m_uiManager->ActivityCount() != m_recordedActivity)
        return true;
    return now - m_lastRecorded >= kQuietFramePeriodMs;
}

void GameContext::RequestScreenCheck(const std::string& path)
{
    m_screenCheckPath = path;
}

void GameContext::WriteScreenCheck(const ScreenCheckRecorder& check)
{
    const std::string path = std::move(m_screenCheckPath);
    // A moved-from string has no guaranteed value, and a path left over would make every frame due
    // and write the record again.
    m_screenCheckPath.clear();
    int width = 0, height = 0;
    m_display->GetScreenSize(width, height);
    if (m_uiManager) {
        check.WriteAndTell(*m_uiManager, width, height, path);
    } else {
        std::printf("screen check not written: %s\n", path.c_str());
        std::fflush(stdout);
    }
}

void GameContext::Redraw()
{
    if (m_display)
        m_display->Invalidate();
}

void GameContext::Pause()
{
    if (m_paused)
        return;
    ReleaseImageTextures();
    if (m_display)
        m_display->Release();
    m_paused = true;
}

// The context must be current here, because the viewport is read from the current display. It is
// read before Init and set again afterwards, so it survives the new start.
void GameContext::Resume()
{
    if (!m_paused)
        return;
    if (m_display && m_surface) {
        const Rect viewport = CurrentDisplay ? CurrentDisplay->GetViewport() : m_display->GetViewport();
        m_display->Init(*m_surface);
        m_display->SetViewport(&viewport);
    }
    RebuildFonts();
    m_paused = false;
    // Restarting the clock keeps the time spent paused out of the next frame's elapsed time.
    m_lastTick = TimeGetTime();
}

void GameContext::ReleaseImageTextures()
{
    if (m_imageCache)
        m_imageCache->ReleaseTextures();
}

// The hook and the callback come off first, so that controls and images being destroyed do not
// call back into this context. Each global is cleared only when it holds this context's object,
// which leaves another window's current state alone. A second call finds nothing left to release.
void GameContext::ReleaseUi()
{
    if (m_uiManager)
        m_uiManager->GetDesktop()->SetFocusChangedHook(nullptr);
    if (m_imageCache)
        m_imageCache->SetCallback(nullptr);
    if (UIManager::GetCurrent() == m_uiManager.get())
        UIManager::SetCurrent(nullptr);
    m_uiManager.reset();
    if (CurrentImageCache == m_imageCache.get())
        ImageCache::SetCurrent(nullptr);
    m_imageCache.reset();
    if (CurrentDisplay == m_display.get())
        CurrentDisplay = nullptr;
    m_display.reset();
    m_focusedTextControl = nullptr;
    // Cleared last: destructors run by the resets above can still reach this context and its data
    // hub through GetCurrent.
    if (g_current == this)
        g_current = nullptr;
}

// There is room for one request: a second one before the next frame replaces the first. While the
// window is paused the request waits.
void GameContext::RequestScreenshot(int left, int top, int right, int bottom, const std::string& path)
{
    m_screenshotRect = { left, top, right, bottom };
    m_screenshotPath = path;
    m_screenshotPending = true;
}

bool GameContext::DispatchPointer(int id, int button, int x, int y)
{
    // The message carries the address of this local array, so a handler that needs the position
    // later must copy it.
    const int position[2] = { x, y };
    return Dispatch(id, button, reinterpret_cast<intptr_t>(position));
}

void GameContext::OnMouseDown(int button, int x, int y)
{
    // A secondary press goes no further than the screens; the engine is given only primary ones.
    if (!DispatchPointer(EventPointerDown, button, x, y) && button == 0) {
        const int position[2] = { x, y };
        EngineInput(UIManager::InputPrimaryDown, position, nullptr);
    }
}

void GameContext::OnMouseMove(int button, int x, int y)
{
    if (!DispatchPointer(EventPointerMove, button, x, y) && button == 0) {
        const int position[2] = { x, y };
        EngineInput(UIManager::InputPointerMove, position, nullptr);
    }
}

void GameContext::OnMouseUp(int button, int x, int y)
{
    if (DispatchPointer(EventPointerUp, button, x, y)) {
        // A screen took the release (a drag that scrolled it): the control under the pointer must
        // not see a click.
        if (UIManager* manager = CurrentManager()) {
            // The engine gets no InputPrimaryUp on this path, so the press and the capture it may
            // hold from the button going down are ended by hand.
            manager->GetDesktop()->CancelPress();
            manager->GetDesktop()->SetCaptureControl(nullptr);
        }
    } else if (button == 0) {
        const int position[2] = { x, y };
        EngineInput(UIManager::InputPrimaryUp, position, nullptr);
    }
}

void GameContext::OnSecondaryButtonUp()
{
    UIManager* manager = CurrentManager();
    if (!manager)
        return;
    int position[2] = { 0, 0 };
    // The call brings no position, so the message uses the desktop's pointer position.
    manager->GetDesktop()->GetPointerPosition(position[0], position[1]);
    Dispatch(EventSecondaryClick, 0, reinterpret_cast<intptr_t>(position));
}

void GameContext::OnMouseWheel(int x, int y, int delta)
{
    const int position[2] = { x, y };
    // Unlike the other pointer messages, the wheel carries the position in the first argument and
    // the delta in the second.
    Dispatch(EventWheel, reinterpret_cast<intptr_t>(position), delta);
}

void GameContext::OnKeyDown(int key)
{
    // The engine's answer is not looked at: the screens get the key message even when a focused
    // control has used the key.
    EngineInput(UIManager::InputKeyDown, nullptr, &key);
    Dispatch(EventKeyDown, key, 0);
}

void GameContext::OnKeyUp(int key)
{
    EngineInput(UIManager::InputKeyUp, nullptr, &key);
    Dispatch(EventKeyUp, key, 0);
}

void GameContext::OnText(const std::string& text)
{
    EngineInput(UIManager::InputText, nullptr, text.c_str());
    UIManager* manager = CurrentManager();
    if (!manager)
        return;
    UiMessage message;
    message.id = EventTextInput;
    message.text = text;
    // The pointer refers to the message's own copy of the text, hence the assignment before it.
    message.param1 = reinterpret_cast<intptr_t>(message.text.c_str());
    manager->DispatchMessage(message);
}

void GameContext::OnPrimaryDoubleClick(int button, int x, int y)
{
    if (button != 0)
        return;
    const int position[2] = { x, y };
    EngineInput(UIManager::InputPrimaryDoubleClick, position, nullptr);
}

void GameContext::OnSecondaryDoubleClick(int button, int x, int y)
{
    if (button != 1)
        return;
    const int position[2] = { x, y };
    // A double click is what reaches the engine as InputSecondaryDown; a single secondary click
    // goes to the screens as EventSecondaryClick.
    EngineInput(UIManager::InputSecondaryDown, position, nullptr);
}

void GameContext::PostUiMessage(int id, intptr_t a, intptr_t b)
{
    UIManager* manager = CurrentManager();
    if (!manager)
        return;
    Desktop* desktop = manager->GetDesktop();
    // Escape first takes the focus from a control and stops there; only with nothing focused does
    // it reach the screens.
    if (id == EventEscape && desktop->GetFocusedControl()) {
        desktop->SetFocus(nullptr);
        return;
    }
    manager->PostMessage(id, a, b);
}

bool GameContext::SendUiMessage(int id, intptr_t a, intptr_t b)
{
    UIManager* manager = CurrentManager();
    if (!manager)
        return false;
    Desktop* desktop = manager->GetDesktop();
    if (id == EventEscape && desktop->GetFocusedControl()) {
        desktop->SetFocus(nullptr);
        // Reported as handled, since taking the focus away has used up the key.
        return true;
    }
    return Dispatch(id, a, b);
}

bool GameContext::GetTextCaret(TextCaret& caret) const
{
    if (!m_focusedTextControl)
        return false;
    caret.x = m_focusedTextControl->GetLeft();
    caret.y = m_focusedTextControl->GetTop();
    caret.fontSize = 12;
    caret.scaleX = m_scaleX;
    // Another kind of control keeps its left edge and size 12. For a text input at left 100 with
    // its caret at 35, x becomes 135.
    if (const auto* input = dynamic_cast<const VC_TextInput*>(m_focusedTextControl)) {
        caret.x += input->GetCaretX();
        caret.fontSize = input->GetFont().size;
    }
    return true;
}

void GameContext::OnTextFocusChanged(VC_Control* control)
{
    GameContext* context = GetCurrent();
    if (!context)
        return;
    if (control) {
        context->m_focusedTextControl = control;
        context->PostUiMessage(EventTextFocus, reinterpret_cast<intptr_t>(control), 0);
        // The window takes the system's keyboard focus and puts the input method at the caret.
        GetPlatformServices().FocusCurrentFormForTextInput();
    } else {
        // The control that lost the focus goes along, so that its screen can forget it.
        context->PostUiMessage(EventTextFocus, 0, reinterpret_cast<intptr_t>(context->m_focusedTextControl));
        // Forgotten only after the message has been posted, which still needs the old pointer.
        context->m_focusedTextControl = nullptr;
    }
}

void GameContext::ResizeImageForScale(int status, Bitmap* bitmap)
{
    GameContext* context = GetCurrent();
    if (!context || status != 0 || !bitmap || bitmap->IsPinned())
        return;
    if (context->m_scaleX == 1.0f || context->m_scaleY == 1.0f)
        return;
    // Adding 0.5 before the cast rounds to the nearest pixel: a width of 33 at scale 1.5 gives
    // 49.5 and becomes 50.
    bitmap->Resize(static_cast<int>(static_cast<float>(bitmap->GetWidth()) * context->m_scaleX + 0.5f),
        static_cast<int>(static_cast<float>(bitmap->GetHeight()) * context->m_scaleY + 0.5f), false);
}

void GameContext::OpenDetachedScreen(int pageKind, const std::string& pageName, const std::vector<std::string>& pageArgs)
{
    auto it = DetachedPages().find(pageKind);
    if (it != DetachedPages().end() && it->second.open)
        it->second.open(pageName, pageArgs);
}

void GameContext::RouteToDetachedWindow(int pageKind, const std::string& pageName, const std::vector<std::string>& pageArgs)
{
    UIManager* manager = CurrentManager();
    if (!manager || manager->GetCount() == 0)
        return;
    auto it = DetachedPages().find(pageKind);
    if (it == DetachedPages().end() || !it->second.route)
        return;
    // Walks a copy of the list, because the route function may open or close screens. Only the
    // first screen of the registered class is considered.
    for (UI* screen : manager->Copy()) {
        if (screen->GetClassName() != it->second.className)
            continue;
        if (auto* custom = dynamic_cast<CustomUI*>(screen))
            it->second.route(*custom, pageName, pageArgs);
        return;
    }
}

// Registering a kind again replaces its earlier page.
void RegisterDetachedPage(int pageKind, DetachedPage page)
{
    DetachedPages()[pageKind] = std::move(page);
}

bool SaveScreenshot(const Rect& rect, const std::string& path)
{
    int screenWidth = 0;
    int screenHeight = 0;
    if (CurrentDisplay)
        CurrentDisplay->GetScreenSize(screenWidth, screenHeight);
    return SaveScreenshot(rect, screenHeight, path);
}

bool SaveScreenshot(const Rect& rect, int screenHeight, const std::string& path)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int type = GetImageFileType(path);
    // An empty rectangle or a file type other than the two is refused before GL is touched.
    if (width <= 0 || height <= 0 || (type != kImagePng && type != kImageJpeg))
        return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0xFF);
    // GL keeps errors until they are read, so older ones are drained first, or the check below
    // would blame them on glReadPixels. The limit ends the loop when glGetError keeps returning an
    // error, as it can without a usable context.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: on a screen 800 high, a rectangle with top 100 and height
    // 200 is read from y = 500.
    glReadPixels(rect.left, screenHeight - rect.top - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    // The surface's own alpha is overwritten, or blended areas could come out translucent in a
    // PNG.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0xFF;
    // GL gives the bottom row first.
    if (type == kImageJpeg)
        return WriteJpeg(path, width, height, 4, width * 4, pixels.data(), kJpegQuality, true);
    return WritePng(path, width, height, 4, width * 4, pixels.data(), true);
}
