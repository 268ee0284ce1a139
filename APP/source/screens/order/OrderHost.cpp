/*
 * Runs the order screen inside a window that an embedding program owns, with a display, UI
 * manager, picture cache and clock of its own in one static state. The UI code reads process-wide
 * current objects that the main window uses too, so the entry points make the host's parts current
 * before they touch the screen. Create comes first, then frames and input, then Destroy; without a
 * manager, frames and input do nothing. ReleaseSurface and RestoreSurface bracket a time without a
 * drawing surface and keep the screen alive.
 */
#include "screens/order/OrderHost.h"

#include "Plinth/base/PlatformTime.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/DisplaySurface.h"
#include "Plinth/display/glesDisplay.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/order/OrderHostTiming.h"
#include "screens/order/TransactionUI.h"
#include "shell/CreateMyFont.h"
#include "shell/MainWindow.h"
#include "shell/ShellEvents.h"
#include "shell/SoftKeyboard.h"
#include "shell/UiMessagePost.h"
#include "stream/StreamControl.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"
#include "ui/ScreenCheckRecorder.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

// Opaque black in the display's packed form.
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// The display, manager and pictures are owned here and are freed by OrderHostDestroy in an order
// that matters; the window is borrowed and must outlive them.
struct OrderHostState {
    std::unique_ptr<glesDisplay> display;
    std::unique_ptr<CustomUIManager> manager;
    std::unique_ptr<ImageCache> images;
    DisplaySurface* window { nullptr };
    // Owned by the manager, which deletes it with itself.
    TransactionUI* screen { nullptr };
    OrderHostTiming timing;
    float scaleX { 1.0f };
    float scaleY { 1.0f };
    // While set, OrderHostFrame returns at once, so the manager is not updated either and its
    // screens stand still.
    bool surfaceReleased { false };
    uint32_t clearColour { kOpaqueBlack };
    std::string screenCheckPath; // where the next frame's screen check goes, when asked
};

OrderHostState& Host()
{
    static OrderHostState state;
    return state;
}

// The host's parts become the program's current ones, its window id and scale factors with them,
// so that its screen is answered, measures and loads pictures in its own window also beside the
// main window.
void MakeCurrent()
{
    OrderHostState& host = Host();
    CurrentDisplay = host.display.get();
    UIManager::SetCurrent(host.manager.get());
    // Requests made now are answered to the host's window, where the screen waits for them.
    SetCurrentUiWindowId(host.manager ? host.manager->GetWindowId() : -1);
    ImageCache::SetCurrent(host.images.get());
    CurrentScaleX = host.scaleX;
    CurrentScaleY = host.scaleY;
    // Ten layout units in window pixels, cut to a whole number: at a vertical scale of 1.5 a drag
    // starts after 15 pixels.
    DragThresholdX = DragThresholdY = static_cast<int>(10.0f * host.scaleY);
}

// Has a side effect the callers rely on: the host's parts are current afterwards. A null answer
// means there is no host, which is why input functions use it as their guard.
UIManager* Manager()
{
    MakeCurrent();
    return UIManager::GetCurrent();
}

void RebuildFonts()
{
    // Reads the scale from the host state, so ApplyScale must have run before. Fonts and cached
    // text made for an earlier scale or surface are dropped first.
    OrderHostState& host = Host();
    if (!host.display)
        return;
    host.display->ClearTextCache();
    host.display->ClearFonts();
    if (auto font = CreateMyFont())
        host.display->AddFont(std::move(font));
    host.display->SetTextScale(host.scaleX, host.scaleY);
    // The qualified name picks the Init of ShapeDisplay, not the one that takes the window.
    host.display->ShapeDisplay::Init(256, 256, 1000);
}

void ScaleImage(int status, Bitmap* bitmap)
{
    const OrderHostState& host = Host();
    if (status != 0 || !bitmap || bitmap->IsPinned() || host.scaleX == 1.0f || host.scaleY == 1.0f)
        return;
    // Adding 0.5 rounds to the nearest pixel: a width of 33 at scale 1.5 becomes 50.
    bitmap->Resize(static_cast<int>(static_cast<float>(bitmap->GetWidth()) * host.scaleX + 0.5f),
        static_cast<int>(static_cast<float>(bitmap->GetHeight()) * host.scaleY + 0.5f), false);
}

void ShowKeyboardFor(const VC_Control* control)
{
    // A control that is no text field gives null here and the keyboard is left as it is.
    const auto* input = dynamic_cast<const VC_TextInput*>(control);
    if (SoftKeyboard* keyboard = GetSoftKeyboard(); keyboard && input)
        keyboard->Show(input->GetText(), input->GetInputType(), input->GetCaret());
}

void OnFocusChanged(VC_Control* control)
{
    // Posted rather than dispatched, so screens hear of it from the queue and not in the middle of
    // the focus change.
    if (UIManager* manager = UIManager::GetCurrent())
        manager->PostMessage(EventTextFocus, reinterpret_cast<intptr_t>(control), 0);
    if (control)
        ShowKeyboardFor(control);
    else if (SoftKeyboard* keyboard = GetSoftKeyboard())
        keyboard->Hide();
}

bool Dispatch(int id, intptr_t a, intptr_t b)
{
    UIManager* manager = Manager();
    return manager && manager->DispatchMessage(id, a, b);
}

bool DispatchPointer(int id, int button, int x, int y)
{
    // The array lives only as long as this call, so the message must be dispatched at once and
    // never posted; a receiver that needs the position later has to copy it.
    const int position[2] = { x, y };
    return Dispatch(id, button, reinterpret_cast<intptr_t>(position));
}

void EngineInput(int type, int x, int y)
{
    const int position[2] = { x, y };
    // Uses whichever manager is current and does not switch, so the caller must have called
    // Manager() before.
    if (UIManager* manager = UIManager::GetCurrent())
        manager->HandleInput(type, position, nullptr);
}

void ApplyScale(float x, float y)
{
    // Writes both the host's copy, which MakeCurrent restores later, and the current values.
    OrderHostState& host = Host();
    host.scaleX = x;
    host.scaleY = y;
    CurrentScaleX = x;
    CurrentScaleY = y;
}

} // namespace

// The two unnamed numbers are ignored. An existing manager refuses the call, so after a failed
// Open a second Create also answers false until OrderHostDestroy has run.
bool OrderHostCreate(int width, int height, int, int, DisplaySurface* window, const char* symbol, int side, float price)
{
    // The embedding program's values are checked before anything is built: the side picks what the
    // order does, so nothing but a buy or a sell opens the screen.
    if ((side != 0 && side != 1) || width <= 0 || height <= 0 || !window || Host().manager)
        return false;
    OrderHostState& host = Host();
    host.surfaceReleased = false;
    host.timing = OrderHostTiming();
    host.window = window;
    host.clearColour = kOpaqueBlack;
    host.display = std::make_unique<glesDisplay>();
    host.display->Init(*window);
    host.display->SetScreenSize(width, height);
    const Rect viewport { 0, 0, width, height };
    host.display->SetViewport(&viewport);
    host.images = std::make_unique<ImageCache>();
    // Set before any screen is opened, so that the first pictures loaded already pass through
    // ScaleImage.
    host.images->SetCallback(&ScaleImage);
    host.manager = std::make_unique<CustomUIManager>();
    host.manager->Resize(width, height);
    host.manager->GetDesktop()->SetFocusChangedHook(&OnFocusChanged);
    // The scale has to be known before MakeCurrent, which hands it out, and before RebuildFonts,
    // which sizes text by it. All of it precedes the screen, whose layout is read under these
    // settings.
    const auto [scaleX, scaleY] = OrderHostScale(width, height);
    ApplyScale(scaleX, scaleY);
    MakeCurrent();
    RebuildFonts();
    host.timing.Restart(TimeGetTime());

    auto* screen = new TransactionUI();
    // A price that is not a finite number becomes -1 and so never reaches the screen as NaN or
    // infinity.
    const double target = std::isfinite(price) ? static_cast<double>(price) : -1.0;
    screen->SetOrderTarget(symbol ? symbol : "", side, target);
    // A screen whose layout cannot be read has closed itself and goes with the manager's next
    // frame: the host keeps no hold on it, and waits with its display and manager for Destroy.
    if (!screen->Open(true))
        return false;
    host.screen = screen;
    return true;
}

void OrderHostDestroy()
{
    OrderHostState& host = Host();
    // The screens are deleted below, and their clean-up must find the host's own manager and
    // pictures, not the main window's.
    MakeCurrent();
    if (host.display) {
        // One black frame, so that the window does not keep the screen's last picture.
        host.display->Clear(kOpaqueBlack);
        host.display->Invalidate();
        host.display->BeginFrame();
        host.display->EndFrame();
    }
    if (host.manager)
        host.manager->GetDesktop()->SetFocusChangedHook(nullptr);
    // The manager deletes its screens, which let go of their stream keys.
    host.screen = nullptr;
    // Compared before the reset, since afterwards the pointer is null and a stale current manager
    // could no longer be recognised. The pictures and the display below follow the same order, and
    // go after the manager because its screens may still use them.
    const bool managerCurrent = host.manager && UIManager::GetCurrent() == host.manager.get();
    host.manager.reset();
    if (managerCurrent)
        UIManager::SetCurrent(nullptr);
    if (host.images)
        host.images->SetCallback(nullptr);
    if (CurrentImageCache == host.images.get())
        ImageCache::SetCurrent(nullptr);
    host.images.reset();
    if (CurrentDisplay == host.display.get())
        CurrentDisplay = nullptr;
    host.display.reset();
    host.window = nullptr;
    host.surfaceReleased = false;
    host.timing = OrderHostTiming();
    // The main window's parts come back with its next frame.
    if (GameContext* main = GameContext::GetCurrent())
        main->MakeCurrent();
}

void OrderHostFrame()
{
    OrderHostState& host = Host();
    if (!host.manager || !host.display || host.surfaceReleased)
        return;
    MakeCurrent();
    const float seconds = host.timing.Frame(TimeGetTime());
    // The main window's frames tick the streams; ticking them here as well would run their timers
    // twice as fast.
    if (!GetMainDataHub())
        StreamingTick(seconds);
    host.manager->Update(host.timing.ScreenSeconds(seconds));
    // Work done by the update counts as activity, as input does.
    if (host.manager->TakeHandledFlag(true))
        host.timing.Touch();
    std::unique_ptr<ScreenCheckRecorder> check;
    if (!host.screenCheckPath.empty()) {
        // The observer stays set for this one frame only and is cleared below before the recorder
        // goes out of scope; otherwise later drawing would reach a deleted object.
        check = std::make_unique<ScreenCheckRecorder>();
        SetDrawObserver(check.get());
    }
    // The embedding program swaps after every frame, so every frame is drawn whole.
    host.display->Invalidate();
    host.display->Clear(host.clearColour);
    host.display->BeginFrame();
    host.manager->Draw();
    int width = 0;
    int height = 0;
    host.display->GetScreenSize(width, height);
    // Taken between Draw and EndFrame, while the recorded frame is complete and still open.
    if (check)
        check->TakeShapes(host.display->RecordedFrame(), height);
    host.display->EndFrame();
    if (check) {
        SetDrawObserver(nullptr);
        // The exchange empties the path, so one request gives one check.
        check->WriteAndTell(*host.manager, width, height, std::exchange(host.screenCheckPath, {}));
    }
}

void OrderHostRequestScreenCheck(const char* path)
{
    // Null withdraws a request not yet served. A request made while the surface is released waits
    // for the next frame that is drawn.
    Host().screenCheckPath = path ? path : "";
}

void OrderHostResize(int width, int height)
{
    OrderHostState& host = Host();
    if (!host.display || !host.manager || width <= 0 || height <= 0)
        return;
    MakeCurrent();
    if (host.images)
        host.images->ReleaseTextures();
    host.display->SetScreenSize(width, height);
    const Rect viewport { 0, 0, width, height };
    host.display->SetViewport(&viewport);
    // The manager is resized last, when scale and fonts already fit the new size, so that its
    // screens are laid out with them.
    const auto [scaleX, scaleY] = OrderHostScale(width, height);
    ApplyScale(scaleX, scaleY);
    RebuildFonts();
    host.manager->Resize(width, height);
}

void OrderHostReleaseSurface()
{
    OrderHostState& host = Host();
    if (!host.display || host.surfaceReleased)
        return;
    MakeCurrent();
    // Textures belong to the display's graphics context, so they are let go while it still exists.
    // The manager and its screen stay, with all that the user has entered.
    if (host.images)
        host.images->ReleaseTextures();
    host.display->Release();
    host.surfaceReleased = true;
}

void OrderHostRestoreSurface()
{
    OrderHostState& host = Host();
    if (!host.display || !host.surfaceReleased || !host.window)
        return;
    MakeCurrent();
    host.display->Init(*host.window);
    // The window may have come back in another size, so the viewport is taken from it and not from
    // before.
    int width = 0;
    int height = 0;
    host.window->GetClientSize(width, height);
    const Rect viewport { 0, 0, width, height };
    host.display->SetViewport(&viewport);
    RebuildFonts();
    host.surfaceReleased = false;
    // Restarted so that the time without a surface is not counted as one long frame.
    host.timing.Restart(TimeGetTime());
}

void OrderHostSetClearColor(uint32_t colour)
{
    // Takes effect with the next frame. OrderHostCreate sets black again, so a colour has to be
    // set after it.
    Host().clearColour = colour;
}

void OrderHostGetInsets(int* first, int* second)
{
    // Both insets are always 0; either pointer may be null.
    if (first)
        *first = 0;
    if (second)
        *second = 0;
}

void OrderHostStop()
{
    Host().timing.SetStopped(true);
}

void OrderHostStart()
{
    OrderHostState& host = Host();
    host.timing.SetStopped(false);
    host.timing.Restart(TimeGetTime());
}

bool OrderHostIsStopped()
{
    return Host().timing.IsStopped();
}

bool OrderHostIsIdle()
{
    OrderHostState& host = Host();
    // A reply come meanwhile waits in the manager's queue for a frame to take it.
    if (!host.timing.IsStopped() && host.manager && host.manager->GetQueuedCount() > 0)
        return false;
    return host.timing.IsIdle();
}

bool OrderHostSendMessage(int id, intptr_t a, intptr_t b)
{
    UIManager* manager = Manager();
    if (!manager)
        return false;
    Desktop* desktop = manager->GetDesktop();
    // The first Escape only leaves the focused control, which also hides the keyboard through
    // OnFocusChanged; the next one reaches the screens and can close a dialog.
    if (id == EventEscape && desktop->GetFocusedControl()) {
        desktop->SetFocus(nullptr);
        return true;
    }
    return Dispatch(id, a, b);
}

void OrderHostMouseDown(int button, int x, int y)
{
    if (!Manager())
        return;
    Host().timing.Touch();
    // Screens see each press first. The controls get it only when no screen took it and it is the
    // primary button, numbered 0.
    if (DispatchPointer(EventPointerDown, button, x, y) || button != 0)
        return;
    EngineInput(UIManager::InputPrimaryDown, x, y);
    // A press in a text field asks for the keyboard, also when the field had the focus already.
    if (UIManager* manager = UIManager::GetCurrent()) {
        // The focus hook stays silent when the focus does not move, so the keyboard is asked for
        // here. The hit test keeps a press elsewhere from bringing it up.
        VC_Control* focused = manager->GetDesktop()->GetFocusedControl();
        if (focused && focused->HitTest(x, y))
            ShowKeyboardFor(focused);
    }
}

void OrderHostMouseMove(int button, int x, int y)
{
    if (!Manager())
        return;
    Host().timing.Touch();
    if (!DispatchPointer(EventPointerMove, button, x, y) && button == 0)
        EngineInput(UIManager::InputPointerMove, x, y);
}

void OrderHostMouseUp(int button, int x, int y)
{
    UIManager* manager = Manager();
    if (!manager)
        return;
    Host().timing.Touch();
    if (DispatchPointer(EventPointerUp, button, x, y)) {
        // A screen took the release (a drag that scrolled it): no control may see a click.
        manager->GetDesktop()->CancelPress();
        manager->GetDesktop()->SetCaptureControl(nullptr);
    } else if (button == 0) {
        EngineInput(UIManager::InputPrimaryUp, x, y);
    }
}

void OrderHostDoubleClick(int button, int x, int y)
{
    if (!Manager())
        return;
    Host().timing.Touch();
    // Goes straight to the controls; screens get no message of their own for it.
    if (button == 0)
        EngineInput(UIManager::InputPrimaryDoubleClick, x, y);
}

void OrderHostRightButtonDown(int button, int x, int y)
{
    if (!Manager())
        return;
    Host().timing.Touch();
    // Button 1 is the secondary one here; other numbers only count as activity.
    if (button == 1)
        EngineInput(UIManager::InputSecondaryDown, x, y);
}

bool OrderHostMouseWheel(int x, int y, float delta)
{
    if (!Manager())
        return false;
    Host().timing.Touch();
    const int position[2] = { x, y };
    // Part notches are cut toward zero: 1.8 gives 1 and -0.6 gives 0. NaN and infinity become 0
    // first, as converting them to int is undefined.
    const int notches = std::isfinite(delta) ? static_cast<int>(delta) : 0;
    // The position is the first argument here and the notches the second, the reverse of the
    // pointer messages, where the position comes second.
    return Dispatch(EventWheel, reinterpret_cast<intptr_t>(position), notches);
}

void OrderHostPostPointerPosition()
{
    UIManager* manager = Manager();
    if (!manager)
        return;
    Host().timing.Touch();
    int position[2] = { 0, 0 };
    // Uses the pointer position the desktop last knew, since the caller gives none.
    manager->GetDesktop()->GetPointerPosition(position[0], position[1]);
    Dispatch(EventSecondaryClick, 0, reinterpret_cast<intptr_t>(position));
}

void OrderHostKeyDown(int key)
{
    UIManager* manager = Manager();
    if (!manager)
        return;
    // Controls get the key first and the screens get it in any case, unlike a pointer press, which
    // a screen can keep from the controls.
    manager->HandleInput(UIManager::InputKeyDown, nullptr, &key);
    Dispatch(EventKeyDown, key, 0);
}

void OrderHostKeyUp(int key)
{
    UIManager* manager = Manager();
    if (!manager)
        return;
    manager->HandleInput(UIManager::InputKeyUp, nullptr, &key);
    Dispatch(EventKeyUp, key, 0);
}

void OrderHostTextInput(const char* utf8)
{
    UIManager* manager = Manager();
    if (!manager || !utf8)
        return;
    Host().timing.Touch();
    manager->HandleInput(UIManager::InputText, nullptr, utf8);
}

void OrderHostResetStreams()
{
    if (TransactionUI* screen = OrderHostScreen()) {
        // The host is made current only when there is a screen, so a call without one leaves the
        // main window's parts in place. The screen itself stays open.
        MakeCurrent();
        screen->ReleaseStreams();
    }
}

void OrderHostDisconnectStreams()
{
    OrderHostResetStreams();
}

TransactionUI* OrderHostScreen()
{
    // Null before Create, after an Open that failed and after Destroy. The manager owns the
    // screen, so callers must neither delete it nor keep the pointer past OrderHostDestroy.
    return Host().screen;
}
