#include "linux/PointerCapture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <array>

namespace {

// The window each button was last pressed in, until its release; 0 for none.
std::array<Uint32, 8> g_pressedWindow {};

// The display on which the pointer is held for a window without the focus, until the release.
Display* g_heldOn { nullptr };

// Holds the pointer for the window through the window system itself, where the toolkit would hold
// it only for the focused window; false where the window is not an X window.
bool HoldPointerFor(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    constexpr unsigned int kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    const int result = XGrabPointer(display, info.info.x11.window, False, kPointerEvents, GrabModeAsync, GrabModeAsync,
        None, None, CurrentTime);
    XFlush(display);
    if (result != GrabSuccess)
        return false;
    g_heldOn = display;
    return true;
}

} // namespace

void UsePressedWindowCapture()
{
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
}

void CapturePointerForPress(SDL_Window* pressed)
{
    if (!pressed)
        return;
    if (SDL_GetKeyboardFocus() == pressed)
        SDL_CaptureMouse(SDL_TRUE);
    else
        HoldPointerFor(pressed);
}

void ReleasePointerCapture()
{
    SDL_CaptureMouse(SDL_FALSE);
    if (g_heldOn) {
        XUngrabPointer(g_heldOn, CurrentTime);
        XFlush(g_heldOn);
        g_heldOn = nullptr;
    }
}

void AddressPointerButton(SDL_Event& event)
{
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return;
    const std::size_t button = event.button.button;
    if (button >= g_pressedWindow.size())
        return;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        g_pressedWindow[button] = event.button.windowID;
        return;
    }
    if (g_pressedWindow[button] != 0)
        event.button.windowID = g_pressedWindow[button];
    g_pressedWindow[button] = 0;
}
