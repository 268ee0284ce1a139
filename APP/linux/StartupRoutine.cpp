#include "linux/StartupRoutine.h"

#include "linux/FormRegistry.h"
#include "linux/GameForm.h"
#include "linux/GtkRuntime.h"
#include "linux/LinuxPlatformServices.h"
#include "linux/MessageLoop.h"
#include "linux/PointerCapture.h"
#include "linux/PowerMonitor.h"
#include "linux/StartNotice.h"
#include "linux/WindowGeometry.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/display/FontConfigLoad.h"
#include "app/StartFiles.h"
#include "shell/AppFolders.h"
#include "shell/Configuration.h"
#include "shell/Settings.h"
#include "stream/StreamText.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kDefaultFrameRate = 60;

// Test runs of the whole program put its wall clock at a moment of Taiwan time
// (QUORVEX_TAIWAN_TIME="YYYY-MM-DD HH:MM[:SS]"), from which it runs on at real speed, so that the
// program and a simulator pinned to a moment agree on the day and the hour.
void StartClockFromEnvironment()
{
    const char* text = std::getenv("QUORVEX_TAIWAN_TIME");
    if (!text || !*text)
        return;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) < 5 || month < 1
        || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59) {
        std::printf("quorvex: QUORVEX_TAIWAN_TIME is not a time: %s\n", text);
        return;
    }
    TaiwanClock::StartAt(TaiwanCalendarSeconds(year, month, day, hour, minute, second));
    std::printf("quorvex: the clock starts at %s Taiwan time\n", text);
}

int FrameRateSetting()
{
    const std::string text = Settings::Instance().Get("display.frame_rate");
    const int rate = text.empty() ? 0 : std::atoi(text.c_str());
    return rate > 0 && rate <= 1000 ? rate : kDefaultFrameRate;
}

MessageLoopOptions LoopOptions()
{
    MessageLoopOptions options;
    options.frameRate = FrameRateSetting();
    if (const char* path = std::getenv("QUORVEX_SCREENSHOT"); path && *path)
        options.screenshotPath = path;
    if (const char* delay = std::getenv("QUORVEX_SCREENSHOT_DELAY_MS"); delay && *delay)
        options.screenshotDelayMs = static_cast<uint32_t>(std::strtoul(delay, nullptr, 10));
    if (const char* trace = std::getenv("QUORVEX_TRACE_INPUT"); trace && *trace)
        options.traceInput = true;
    if (const char* folder = std::getenv("QUORVEX_SCREEN_CHECK"); folder && *folder)
        options.screenCheckFolder = folder;
    return options;
}

// Hints are read when SDL starts, so they go first.
void SetWindowSystemHints()
{
    // The EGL surfaces are made for X11 windows (XWayland under a Wayland desktop).
    if (!std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Closing the last window is the main window's own close, not a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Double clicks as the desktop this program was made for counts them: within 4 pixels.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "4");
    // A click that activates a window also reaches it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The desktop may blank the screen while the program runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The pointer is held for the window pressed, never for another one.
    UsePressedWindowCapture();
}

// The archive and what the start reads from it, before any window opens: without them every
// screen would stay black. What is missing is told in a message of its own, and the start ends.
bool StartFilesAreThere()
{
    const std::string archivePath = GetResourceArchivePath();
    MountResourceArchive(GetUserFolder());
    const std::optional<StartFileProblem> problem = FindStartFileProblem(archivePath, GetResourceArchive());
    if (!problem)
        return true;
    ShowStartNotice(GetWindowTitle(), StartFileProblemText(*problem));
    UnmountResourceArchive();
    return false;
}

} // namespace

int StartupRoutine()
{
    TextCodePage = kUtf8CodePage;
    StartClockFromEnvironment();
    // Before any thread runs: it may set an environment variable.
    PreferDesktopPortal();
    InstallLinuxPlatformServices();
    SetWindowSystemHints();
    if (!StartFilesAreThere())
        return 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::printf("quorvex: the window system cannot be started: %s\n", SDL_GetError());
        return 1;
    }
    // fontconfig's own start-up runs beside the window's and the renderer's; the first text waits
    // for it. Not before SDL's: SDL sets the locale for a moment while it opens the input method.
    LoadFontConfigAhead();
    SDL_Rect area { 0, 0, 1920, 1080 };
    if (SDL_GetDisplayUsableBounds(0, &area) != 0)
        SDL_GetDisplayBounds(0, &area);
    int width = 0;
    int height = 0;
    MainClientSize(area.h, width, height);

    PowerMonitor power;
    power.Start();
    {
        auto mainForm = std::make_unique<GameForm>();
        if (!mainForm->GetWindow()) {
            std::printf("quorvex: the main window cannot be created: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        mainForm->SetClientSize(width, height);
        mainForm->SetPosition(0, 0);
        mainForm->SetTitle(GetWindowTitle());
        std::printf("main window %d x %d\n", width, height);
        mainForm->Show(true);
        RunMessageLoop(LoopOptions());
        // Detached windows still open go before the main window shuts the application down, so
        // that none outlives the program's services or the window system.
        CloseForms();
        IdleAllForms();
    }
    UnmountResourceArchive();
    power.Stop();
    SDL_Quit();
    return 0;
}
