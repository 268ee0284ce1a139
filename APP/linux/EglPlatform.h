#pragma once
// The EGL displays behind the windows. A window on an X server draws to an EGL window surface of
// the X11 platform; without one (the SDL offscreen driver of headless runs and tests) a window
// draws to a pbuffer of Mesa's surfaceless platform. Every window shares its platform's display,
// which is initialised on first use and, for X11, terminated when the last window lets it go.
struct SDL_Window;

struct EglTarget {
    bool onX11 { false };
    void* x11Display { nullptr };
    unsigned long x11Window { 0 };
};

// Where the window's surface goes.
EglTarget EglTargetOf(SDL_Window* window);

// The initialised display for the target; null on failure. Every success needs one release.
void* AcquireEglDisplay(const EglTarget& target);
void ReleaseEglDisplay(void* display);

// An RGB888 configuration with a 16-bit depth buffer for OpenGL ES 1, matching the X window's
// visual when the target is a window; null when there is none.
void* ChooseEglConfig(void* display, const EglTarget& target);

// Asks a window surface to keep its pixels over a buffer swap, so that a frame may draw only what
// changed; true when the surface keeps them (a pbuffer, which is never swapped, always does).
bool KeepSurfaceContents(void* display, void* config, void* surface, bool window);
