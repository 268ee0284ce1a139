/*
 * Connects SDL windows to EGL by finding a window's target, sharing one initialised display per
 * platform connection, choosing a configuration and asking the surface to keep its pixels.
 * EglTargetOf comes first, because its result decides the platform, the surface type and whether a
 * visual must match. The acquire and release functions share a table of use counts, so each
 * successful acquire must be paired with one release.
 */
#include "linux/EglPlatform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <map>
#include <vector>

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// The number of acquires not yet released, and whether the display is terminated when that number
// reaches zero.
struct DisplayUse {
    int count { 0 };
    bool onX11 { false };
};

// Only the main thread creates and destroys windows, so the table needs no lock.
std::map<EGLDisplay, DisplayUse>& Displays()
{
    static std::map<EGLDisplay, DisplayUse> displays;
    return displays;
}

// Gives 0 when the window's attributes or visual cannot be read.
VisualID WindowVisual(const EglTarget& target)
{
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(static_cast<Display*>(target.x11Display), target.x11Window, &attributes) || !attributes.visual)
        return 0;
    return XVisualIDFromVisual(attributes.visual);
}

} // namespace

EglTarget EglTargetOf(SDL_Window* window)
{
    EglTarget target;
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query and refuses the call otherwise.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        target.onX11 = true;
        target.x11Display = info.info.x11.display;
        target.x11Window = info.info.x11.window;
    }
    // A null window, a failed query or a window system other than X11 leaves the default target,
    // which selects the surfaceless platform.
    return target;
}

void* AcquireEglDisplay(const EglTarget& target)
{
    EGLDisplay display = target.onX11
        ? eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, target.x11Display, nullptr)
        : eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    // EGL returns the same handle for the same platform and native display, so windows on one
    // connection meet in one entry. A surfaceless entry left at zero is initialised again here,
    // which EGL permits on a live display.
    DisplayUse& use = Displays()[display];
    if (use.count == 0 && !eglInitialize(display, nullptr, nullptr)) {
        // Drops the entry just looked up, so that a failed display leaves nothing to release.
        Displays().erase(display);
        return nullptr;
    }
    ++use.count;
    use.onX11 = target.onX11;
    return display;
}

void ReleaseEglDisplay(void* display)
{
    auto found = Displays().find(display);
    // An unknown handle is ignored. With two windows, the first release takes the count from 2 to
    // 1 and returns here; the second reaches 0 and goes on.
    if (found == Displays().end() || --found->second.count > 0)
        return;
    // The X11 display must be let go before SDL closes its X connection. The surfaceless one stays
    // for the life of the process: terminating it unloads the driver for nothing.
    if (found->second.onX11) {
        eglTerminate(display);
        Displays().erase(found);
    } else {
        // Keeps an extra release from leaving a negative count, which would make the next acquire
        // skip initialisation.
        found->second.count = 0;
    }
}

void* ChooseEglConfig(void* display, const EglTarget& target)
{
    const EGLint attributes[] = {
        EGL_RED_SIZE, 8,
        EGL_GREEN_SIZE, 8,
        EGL_BLUE_SIZE, 8,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
        EGL_SURFACE_TYPE, target.onX11 ? EGL_WINDOW_BIT : EGL_PBUFFER_BIT,
        EGL_NONE
    };
    // The first call only asks how many configurations match, so that the vector can be sized for
    // the second.
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, nullptr, 0, &count) || count < 1)
        return nullptr;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (!eglChooseConfig(display, attributes, configs.data(), count, &count) || count < 1)
        return nullptr;
    if (!target.onX11)
        return configs.front();
    // A window surface needs a configuration of the window's own visual; one that can keep its back
    // buffer over a swap is preferred.
    const VisualID visual = WindowVisual(target);
    EGLConfig matching = nullptr;
    for (int i = 0; i < count; ++i) {
        const EGLConfig config = configs[static_cast<size_t>(i)];
        EGLint id = 0;
        if (!eglGetConfigAttrib(display, config, EGL_NATIVE_VISUAL_ID, &id) || static_cast<VisualID>(id) != visual)
            continue;
        EGLint types = 0;
        if (eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types) && (types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
            return config;
        if (!matching)
            matching = config;
    }
    // With A of another visual, B matching and C matching and preserving, C is returned from the
    // loop; without C it is B, and without either it falls back to A, the first in EGL's order.
    return matching ? matching : configs.front();
}

// A false result for a window means its old pixels cannot be relied on after a swap, so the whole
// frame has to be drawn.
bool KeepSurfaceContents(void* display, void* config, void* surface, bool window)
{
    if (!display || !surface)
        return false;
    if (!window)
        return true;
    EGLint types = 0;
    // EGL rejects the preserved setting on a surface whose configuration lacks this bit, so it is
    // checked before asking.
    if (!config || !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types) || !(types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
        return false;
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED))
        return false;
    EGLint behaviour = 0;
    // Reads the setting back, so that true is reported only when the surface really has it.
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}
