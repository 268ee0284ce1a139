// The client program itself: a forced crash (test builds only) writes its report and ends the
// program unsuccessfully, as a start without its archive does, saying what is missing; under Xvfb
// the program opens its window at four fifths of the screen height, draws the test pattern, saves a
// screenshot, turns real X input into the expected calls, and ends cleanly when the system asks it to.

#include "linux/ExternalProgram.h"
#include "Plinth/display/ImageCodecs.h"
#include "tests/support/ClientOnDisplay.h"
#include "tests/support/SavedPicture.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using clienttest::Program;
using clienttest::XdoTool;

fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("quorvex-e2e-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(ClientCrash, ForcedCrashWritesAReportAndEndsUnsuccessfully)
{
    struct Case { const char* kind; int signal; const char* inReport; } cases[] = {
        { "segv", SIGSEGV, "signal: 11 SIGSEGV" },
        { "abort", SIGABRT, "signal: 6 SIGABRT" },
        { "throw", SIGABRT, "terminate: uncaught exception" },
    };
    for (const Case& c : cases) {
        const fs::path temp = FreshFolder(std::string("crash-") + c.kind);
        Program client({ QUORVEX_CLIENT_PATH }, { { "QUORVEX_TEST_CRASH", c.kind }, { "TMPDIR", temp.string() } });
        ASSERT_TRUE(client.Started());
        const int status = client.Wait(std::chrono::seconds(20));
        ASSERT_TRUE(WIFSIGNALED(status)) << c.kind << " status " << status << "\n" << client.Text();
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.kind;
        EXPECT_NE(client.Text().find("crash report written to " + (temp / "quorvex").string() + "/"), std::string::npos) << client.Text();
        std::vector<fs::path> reports;
        for (const auto& entry : fs::directory_iterator(temp / "quorvex"))
            reports.push_back(entry.path());
        ASSERT_EQ(reports.size(), 1u) << c.kind;
        std::ifstream file(reports.front());
        std::stringstream report;
        report << file.rdbuf();
        EXPECT_NE(report.str().find(c.inReport), std::string::npos) << report.str();
        EXPECT_NE(report.str().find("(main+"), std::string::npos) << "named frames\n" << report.str();
        EXPECT_EQ(fs::status(reports.front()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove_all(temp);
    }

    // Without its archive the program ends before any window opens and says which file is missing
    // and where (on a display in a message of its own; here, with none, on its standard output).
    const fs::path alone = FreshFolder("no-archive");
    std::error_code linked;
    fs::create_hard_link(QUORVEX_CLIENT_PATH, alone / "quorvex", linked);
    if (linked)
        fs::copy_file(QUORVEX_CLIENT_PATH, alone / "quorvex");
    Program client({ (alone / "quorvex").string() }, {
        { "XDG_DATA_HOME", (alone / "data").string() },
        { "TMPDIR", alone.string() },
        { "DISPLAY", "" },
        { "WAYLAND_DISPLAY", "" },
    });
    ASSERT_TRUE(client.Started());
    const int status = client.Wait(std::chrono::seconds(20));
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client.Text();
    EXPECT_EQ(WEXITSTATUS(status), 1) << client.Text();
    EXPECT_NE(client.Text().find("找不到程式的資源檔。\n位置：" + (alone / "media.zip").string()), std::string::npos)
        << client.Text();
    EXPECT_EQ(client.Text().find("main window"), std::string::npos) << client.Text();
    fs::remove_all(alone);
}

std::vector<std::string> InputCalls(const std::string& output)
{
    std::vector<std::string> calls;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("input: ", 0) == 0 && line.find("MouseMove") == std::string::npos)
            calls.push_back(line.substr(7));
    }
    return calls;
}

TEST(ClientUnderXvfb, OpensDrawsSavesTakesInputAndEndsCleanly)
{
    if (FindProgram("Xvfb").empty() || FindProgram("xdotool").empty())
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    const fs::path temp = FreshFolder("xvfb");

    const VirtualDisplay server;
    ASSERT_TRUE(server.IsReady()) << server.Problem();
    const std::string display = server.Name();

    const fs::path shot = temp / "shot.png";
    Program client({ QUORVEX_CLIENT_PATH }, {
        { "DISPLAY", display },
        { "SDL_VIDEODRIVER", "x11" },
        { "XDG_DATA_HOME", (temp / "data").string() },
        { "TMPDIR", temp.string() },
        { "QUORVEX_TEST_PATTERN", "1" },
        { "QUORVEX_TRACE_INPUT", "1" },
        { "QUORVEX_SCREENSHOT", shot.string() },
        { "QUORVEX_SCREENSHOT_DELAY_MS", "300" },
        // The X11, D-Bus and Mesa stacks keep allocations past the end of the program that the
        // leak checker cannot always name; the program's own code is leak-checked by the tests
        // on the offscreen driver.
        { "ASAN_OPTIONS", "detect_leaks=0" },
    });
    ASSERT_TRUE(client.Started());
    ASSERT_TRUE(client.WaitFor("screenshot saved: " + shot.string(), std::chrono::seconds(30))) << client.Text();
    EXPECT_NE(client.Text().find("main window 1536 x 864"), std::string::npos) << client.Text();

    // The window is the computed size: four fifths of 1080, 16:9.
    const std::string window = XdoTool(display, { "search", "--name", "Quorvex" });
    ASSERT_FALSE(window.empty());
    const std::string windowId = window.substr(0, window.find('\n'));
    EXPECT_NE(XdoTool(display, { "getwindowgeometry", windowId }).find("Geometry: 1536x864"), std::string::npos);

    // The screenshot is the test pattern at the client size, the right way up.
    SavedPicture picture;
    ASSERT_TRUE(picture.Read(shot.string()));
    ASSERT_EQ(picture.info.width, 1536);
    ASSERT_EQ(picture.info.height, 864);
    using Rgb = std::array<int, 3>;
    EXPECT_EQ(picture.At(20, 20), (Rgb { 255, 0, 0 }));
    EXPECT_EQ(picture.At(1515, 20), (Rgb { 0, 255, 0 }));
    EXPECT_EQ(picture.At(20, 843), (Rgb { 0, 0, 255 }));
    EXPECT_EQ(picture.At(1515, 843), (Rgb { 255, 255, 255 }));
    EXPECT_EQ(picture.At(100, 400), (Rgb { 0, 0, 0 }));
    fs::copy_file(shot, fs::path(std::getenv("QUORVEX_TEST_FRAMES") ? std::getenv("QUORVEX_TEST_FRAMES") : temp.c_str()) / "client_xvfb.png",
        fs::copy_options::overwrite_existing);

    // Real X input: a click, a double click after a pause, the wheel both ways, Escape, two letters.
    XdoTool(display, { "mousemove", "--window", windowId, "100", "120" });
    XdoTool(display, { "click", "1" });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    XdoTool(display, { "click", "--repeat", "2", "--delay", "60", "1" });
    XdoTool(display, { "click", "4" });
    XdoTool(display, { "click", "5" });
    XdoTool(display, { "key", "Escape" });
    XdoTool(display, { "type", "--delay", "20", "ab" });
    ASSERT_TRUE(client.WaitFor("input: KeyUp 66", std::chrono::seconds(20))) << client.Text();
    EXPECT_EQ(InputCalls(client.Text()), (std::vector<std::string> {
        "MouseDown 0 100 120",
        "MouseUp 0 100 120",
        "MouseDown 0 100 120",
        "MouseUp 0 100 120",
        "PrimaryDoubleClick 0 100 120",
        "MouseUp 0 100 120",
        "MouseWheel 100 120 300",
        "MouseWheel 100 120 -300",
        "UiMessage 1 0 0",
        "KeyUp 27 0 0",
        "KeyDown 65 0 0",
        "Text a",
        "KeyUp 65 0 0",
        "KeyDown 66 0 0",
        "Text b",
        "KeyUp 66 0 0",
    })) << client.Text();

    // The user folder exists, for the user alone.
    struct stat info {};
    ASSERT_EQ(stat((temp / "data" / "quorvex").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Asked to end (as at logout), the program closes its main window and exits successfully.
    client.Signal(SIGTERM);
    const int status = client.Wait(std::chrono::seconds(20));
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client.Text();
    EXPECT_EQ(WEXITSTATUS(status), 0) << client.Text();
    fs::remove_all(temp);
}

} // namespace
