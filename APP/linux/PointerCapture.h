#pragma once
// The pointer held by the window a button was pressed in, as the desktop's own capture does: a drag
// that leaves the window goes on reaching it until the release.
//
// The window system grabs the pointer for the window that has the keyboard focus, not for the one
// pressed. Where no window manager moves the focus on a press, that may be another of the program's
// windows, which then receives the release; when the press closes that window (picking a product
// closes the detached windows), the release goes with it and the button counts as held, so the
// next press is dropped. A press in a window without the focus therefore takes no grab: the press
// itself already sends that window the pointer until the release.
struct SDL_Window;

// Turns off the window system's own grab on every press; called before the video starts.
void UsePressedWindowCapture();
// A left press in the window.
void CapturePointerForPress(SDL_Window* pressed);
// The left button's release.
void ReleasePointerCapture();
