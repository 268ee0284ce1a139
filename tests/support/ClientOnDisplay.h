#pragma once
// The client program on a virtual display (Xvfb) against the simulator: the display, the client
// started with its own user folder and the simulator's settings, real X input through xdotool, and
// pictures of the window (the program's own screenshot, or one read from the display). Each picture
// can be kept with the test frames.
#include "linux/ExternalProgram.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/ClientProgram.h"
#include "tests/support/SavedPicture.h"
#include "tests/support/SimulatorProcess.h"
#include "tests/support/SimulatorSettings.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WindowGrab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace clienttest {

namespace fs = std::filesystem;

using simsettings::SettingsFor;

// Waits until the picture is written whole.
inline bool WaitForPicture(const fs::path& path, SavedPicture& picture, std::chrono::seconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (fs::exists(path) && picture.Read(path.string()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Runs a program with DISPLAY set to the display; its output.
inline std::string RunOnDisplay(const std::string& display, const std::vector<std::string>& arguments)
{
    const char* old = std::getenv("DISPLAY");
    const std::string kept = old ? old : "";
    setenv("DISPLAY", display.c_str(), 1);
    const ChildResult result = RunAndCapture(arguments);
    if (kept.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", kept.c_str(), 1);
    return result.output;
}

// Runs xdotool on the display; its output.
inline std::string XdoTool(const std::string& display, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    return RunOnDisplay(display, arguments);
}

class ClientOnDisplay : public ::testing::Test {
protected:
    // How long a test waits for what the client or its services bring (a window, a picture, a line
    // the client prints).
    static constexpr std::chrono::seconds kAnswerWait = testwait::kAnswer;
    // Looks again every tenth of a second until the condition holds; false when it still does not
    // after kAnswerWait.
    static bool PollUntil(const std::function<bool()>& done) { return testwait::PollUntil(done); }
    // The program's visible windows other than the known ones.
    std::vector<std::string> OtherWindows(const std::vector<std::string>& known) const
    {
        std::vector<std::string> found;
        std::istringstream windows(XdoTool(displayName, { "search", "--onlyvisible", "--name", "." }));
        for (std::string id; std::getline(windows, id);) {
            if (!id.empty() && std::find(known.begin(), known.end(), id) == known.end())
                found.push_back(id);
        }
        return found;
    }
    void SetUp() override
    {
        if (FindProgram("Xvfb").empty())
            GTEST_SKIP() << "Xvfb is needed";
        folder = fs::temp_directory_path() / ("quorvex-display-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        display = std::make_unique<VirtualDisplay>(displaySize);
        ASSERT_TRUE(display->IsReady()) << display->Problem();
        displayName = display->Name();
    }
    void TearDown() override
    {
        display.reset();
        fs::remove_all(folder);
    }

    // The client on the display with its own user folder; with a shot path, the program saves its
    // window there after the delay.
    std::unique_ptr<Program> StartClient(const SimulatorProcess& sim, const fs::path& shot = {}, int shotDelayMs = 0,
        const std::string& extraSettings = {})
    {
        std::map<std::string, std::string> environment {
            { "DISPLAY", displayName },
            { "SDL_VIDEODRIVER", "x11" },
            { "XDG_DATA_HOME", (folder / "data").string() },
            { "TMPDIR", folder.string() },
            { "QUORVEX_SETTINGS", SettingsFor(sim, folder, extraSettings) },
            // The X11 and Mesa stacks keep allocations to the end that the leak checker cannot
            // name; the application's own shutdown is leak-checked in process by its tests.
            { "ASAN_OPTIONS", "detect_leaks=0" },
            // The web view's engine trips one of the type checks in our copy of the standard
            // library (tests/ubsan.supp); a sanitizer build ends on any check it fails.
            { "UBSAN_OPTIONS", UbsanOptions() },
            // Released buttons and keys are printed once drawn ("input handled: ..."), for the
            // tests that drive the window and wait for their input to take effect.
            { "QUORVEX_TRACE_INPUT", "1" },
            // SIGUSR2 writes the screen check's record of every window there (ScreenCheck.h).
            { "QUORVEX_SCREEN_CHECK", (folder / "checks").string() },
        };
        // The client's own clock at the moment the test chose, else at the simulator's moment, which
        // always names a day (a time of day alone is taken on today's date): the client runs on from
        // there, and it and its services agree on the day and the hour whenever the test runs.
        if (!clientClock.empty())
            environment["QUORVEX_TAIWAN_TIME"] = clientClock;
        else if (const std::string& moment = sim.Clock(); !moment.empty())
            environment["QUORVEX_TAIWAN_TIME"] = moment;
        fs::create_directories(folder / "checks");
        if (!shot.empty()) {
            environment["QUORVEX_SCREENSHOT"] = shot.string();
            environment["QUORVEX_SCREENSHOT_DELAY_MS"] = std::to_string(shotDelayMs);
        }
        for (const auto& [name, value] : extraEnvironment)
            environment[name] = value;
        return std::make_unique<Program>(std::vector<std::string> { clientProgram }, environment);
    }

    // The sanitizer options of this run with the suppressions of the client's web view engine.
    static std::string UbsanOptions()
    {
        const char* given = std::getenv("UBSAN_OPTIONS");
        std::string options = given && *given ? std::string(given) + ":" : "print_stacktrace=1:";
        return options + "suppressions=" QUORVEX_SOURCE_DIR "/tests/ubsan.supp";
    }

    // The id of the program's window, empty when it has none.
    std::string WindowId()
    {
        const std::string found = XdoTool(displayName, { "search", "--name", "Quorvex" });
        return found.substr(0, found.find('\n'));
    }
    // The id of the program's window once it has one; empty after the time-out.
    std::string AwaitWindowId(std::chrono::seconds timeout = kAnswerWait)
    {
        const auto end = Clock::now() + timeout;
        std::string id = WindowId();
        while (id.empty() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            id = WindowId();
        }
        return id;
    }
    // Between looks at the window: reading it takes a few milliseconds, and the client draws a frame
    // at least every 66 ms while something changes. Two looks count as still only this far apart.
    static constexpr std::chrono::milliseconds kLookPause { 120 };
    static constexpr std::chrono::milliseconds kStillPause { 120 };

    // A picture of the window as the display shows it, also written to the path.
    bool CaptureWindow(const std::string& windowId, const fs::path& path, SavedPicture& picture)
    {
        return GrabWindow(displayName, windowId, picture) && WritePicture(picture, path.string());
    }
    // Pictures of the window one after another until one shows what the test waits for (a screen
    // drawn, a fade ended), instead of a guess at how long that takes; false when none did before
    // the time-out. The last picture stays in picture and is written to the path.
    bool CaptureWindowUntil(const std::string& windowId, const fs::path& path, SavedPicture& picture,
        const std::function<bool(const SavedPicture&)>& shows, std::chrono::seconds timeout = kAnswerWait)
    {
        const auto end = Clock::now() + timeout;
        bool shown = false;
        do {
            shown = GrabWindow(displayName, windowId, picture) && shows(picture);
            if (!shown)
                std::this_thread::sleep_for(kLookPause);
        } while (!shown && Clock::now() < end);
        WritePicture(picture, path.string());
        return shown;
    }

    // Pictures of the window until two in a row are the same (a screen opened, its fades ended);
    // false when it still changed at the time-out. The last picture stays in picture and is written
    // to the path.
    bool CaptureWindowUntilStill(const std::string& windowId, const fs::path& path, SavedPicture& picture,
        std::chrono::seconds timeout = kAnswerWait)
    {
        const auto end = Clock::now() + timeout;
        SavedPicture last;
        bool haveLast = GrabWindow(displayName, windowId, last);
        bool still = false;
        do {
            std::this_thread::sleep_for(kStillPause);
            still = GrabWindow(displayName, windowId, picture) && haveLast && picture.pixels == last.pixels;
            haveLast = !picture.pixels.empty();
            last = picture;
        } while (!still && Clock::now() < end);
        WritePicture(picture, path.string());
        return still;
    }

    // Pixels of the rectangle that pass the test.
    static int CountPixels(const SavedPicture& picture, int left, int top, int right, int bottom,
        const std::function<bool(std::array<int, 3>)>& test)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                count += test(picture.At(x, y)) ? 1 : 0;
        }
        return count;
    }
    // The login screen is drawn: the white heading of its card.
    static bool ShowsLoginScreen(const SavedPicture& picture)
    {
        // Measured on the main window of a 1920x1080 screen (1536x864); a larger screen's window
        // shows it larger.
        const int w = picture.info.width;
        const int h = picture.info.height;
        return CountPixels(picture, 960 * w / 1536, 170 * h / 864, 1100 * w / 1536, 215 * h / 864,
                   [](std::array<int, 3> p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; })
            > 100;
    }

    // The main frame is drawn: its first menu button (the watch list) highlighted in the accent
    // colour.
    static int HighlightedMenu(const SavedPicture& frame)
    {
        const int menuTop = frame.info.height * 44 / 1024;
        const int menuBottom = frame.info.height * 92 / 1024;
        return CountPixels(frame, 0, menuTop, frame.info.width * 140 / 1920, menuBottom,
            [](std::array<int, 3> p) { return p[0] > 200 && p[1] > 140 && p[1] < 200 && p[2] < 90; });
    }

    static void KeepFrame(const fs::path& shot, const std::string& name)
    {
        const char* frames = std::getenv("QUORVEX_TEST_FRAMES");
        if (!frames)
            return;
        fs::create_directories(frames);
        fs::copy_file(shot, fs::path(frames) / (name + ".png"), fs::copy_options::overwrite_existing);
    }

    std::unique_ptr<VirtualDisplay> display;
    std::string displayName;
    fs::path folder;
    // "YYYY-MM-DD HH:MM" of Taiwan time the client's clock starts at; empty: the simulator's moment
    // when it names a day, else the computer's.
    std::string clientClock;
    // What StartClient runs (a test may run another program of the client's start-up), with these
    // environment values besides the usual ones, on a virtual screen of this size; set before SetUp.
    std::string clientProgram { QUORVEX_CLIENT_PATH };
    std::map<std::string, std::string> extraEnvironment;
    std::string displaySize { "1920x1080x24" };
};

} // namespace clienttest
