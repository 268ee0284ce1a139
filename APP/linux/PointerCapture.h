#pragma once
// The pointer held by the window a button was pressed in, as the desktop's own capture does: a drag
// that leaves the window goes on reaching it until the release.
//
// The toolkit holds the pointer only for the window that has the keyboard focus, which, where no
// window manager moves the focus on a press, may be another of the program's windows: it took the
// release, and when the press closed it (picking a product closes the detached windows) the next
// click was lost. Nor may a press go unheld: the toolkit lets go of the window system's own hold as
// it takes the press, so a drag out of the window lost its release and followed the pointer until
// the next click. A press in a window without the focus therefore holds the pointer for that window
// through the window system itself; leaving the window, the drag loses the pointer's focus, so its
// release arrives naming no window, and AddressPointerButton names the pressed one.
struct SDL_Window;
union SDL_Event;

// Turns off the window system's own grab on every press; called before the video starts.
void UsePressedWindowCapture();
// A left press in the window: the pointer is held for it until the release.
void CapturePointerForPress(SDL_Window* pressed);
// The left button's release.
void ReleasePointerCapture();
// Every button press and release of the program's events passes through here before it is routed:
// a press notes the window it went to, and the release of that button goes to that window.
void AddressPointerButton(SDL_Event& event);
