// The client program on a virtual display against the simulator: it opens the update screen, asks
// for the version and the update list, hears that there is no update, opens the login screen and,
// asked to end, shuts down cleanly. One run holds the version check back so that the update screen
// can be pictured; each screen's picture is kept with the test frames.

#include "ClientProgram.h"
#include "ExternalProgram.h"
#include "SavedPicture.h"
#include "SimulatorProcess.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using clienttest::Clock;
using clienttest::Program;

// The shipped settings with every service moved to the simulator's ports and its CA trusted.
std::string SettingsFor(const SimulatorProcess& sim, const fs::path& folder)
{
    std::ifstream shipped("settings.conf");
    std::stringstream text;
    text << shipped.rdbuf();
    std::string settings = text.str();
    const auto replace = [&settings](const std::string& from, const std::string& to) {
        for (size_t at = settings.find(from); at != std::string::npos; at = settings.find(from, at + to.size()))
            settings.replace(at, from.size(), to);
    };
    replace("https://127.0.0.1:47443", sim.Https(""));
    replace("wss://127.0.0.1:47443", sim.Wss(""));
    replace("http://127.0.0.1:47080", sim.Http(""));
    replace("ws://127.0.0.1:47080", sim.Ws(""));
    settings += "\ntls.ca_file = " + sim.CaFile() + "\n";
    const fs::path path = folder / "client-settings.conf";
    std::ofstream(path) << settings;
    return path.string();
}

// Waits until the picture is written whole.
bool WaitForPicture(const fs::path& path, SavedPicture& picture, std::chrono::seconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (fs::exists(path) && picture.Read(path.string()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class ClientUpdateRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (FindProgram("Xvfb").empty())
            GTEST_SKIP() << "Xvfb is needed";
        folder = fs::temp_directory_path() / ("quorvex-update-road-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        display = std::make_unique<VirtualDisplay>();
        ASSERT_TRUE(display->IsReady()) << display->Problem();
        displayName = display->Name();
    }
    void TearDown() override
    {
        display.reset();
        fs::remove_all(folder);
    }

    // The client on the display with its own user folder.
    std::unique_ptr<Program> StartClient(const SimulatorProcess& sim, const fs::path& shot, int shotDelayMs)
    {
        return std::make_unique<Program>(std::vector<std::string> { QUORVEX_CLIENT_PATH }, std::map<std::string, std::string> {
            { "DISPLAY", displayName },
            { "SDL_VIDEODRIVER", "x11" },
            { "XDG_DATA_HOME", (folder / "data").string() },
            { "TMPDIR", folder.string() },
            { "QUORVEX_SETTINGS", SettingsFor(sim, folder) },
            { "QUORVEX_SCREENSHOT", shot.string() },
            { "QUORVEX_SCREENSHOT_DELAY_MS", std::to_string(shotDelayMs) },
            // The X11 and Mesa stacks keep allocations to the end that the leak checker cannot
            // name; the application's own shutdown is leak-checked in process by its tests.
            { "ASAN_OPTIONS", "detect_leaks=0" },
        });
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
};

using Rgb = std::array<int, 3>;

TEST_F(ClientUpdateRoad, NoUpdateLeadsFromTheUpdateScreenToTheLoginScreen)
{
    // The version check answers late, so that the update screen stays up for its picture.
    SimulatorProcess slow({ "--fault", "route=NRV_O_10,delay_ms=6000" });
    ASSERT_TRUE(slow.IsReady());
    {
        const fs::path shot = folder / "update.png";
        auto client = StartClient(slow, shot, 2500);
        ASSERT_TRUE(client->Started());
        SavedPicture picture;
        ASSERT_TRUE(WaitForPicture(shot, picture, std::chrono::seconds(40))) << client->Text();
        EXPECT_EQ(picture.info.width, 1536);
        // The accent title "Quorvex" in the middle of the update card.
        int accent = 0;
        for (int x = 600; x < 940; ++x) {
            for (int y = 250; y < 320; ++y) {
                const Rgb p = picture.At(x, y);
                accent += p[0] > 200 && p[1] > 140 && p[1] < 200 && p[2] < 90 ? 1 : 0;
            }
        }
        EXPECT_GT(accent, 300) << "the update screen's title";
        KeepFrame(shot, "client_update_screen");
        client->Signal(SIGTERM);
        client->Wait(std::chrono::seconds(20));
    }

    SimulatorProcess sim;
    ASSERT_TRUE(sim.IsReady());
    const fs::path shot = folder / "login.png";
    auto client = StartClient(sim, shot, 6000);
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitFor("update: no update", std::chrono::seconds(40))) << client->Text();
    ASSERT_TRUE(client->WaitFor("update: login screen opened", std::chrono::seconds(20))) << client->Text();
    SavedPicture picture;
    ASSERT_TRUE(WaitForPicture(shot, picture, std::chrono::seconds(40))) << client->Text();
    KeepFrame(shot, "client_login_placeholder");
    // The white heading of the login card, below its accent title.
    int white = 0;
    for (int x = 700; x < 920; ++x) {
        for (int y = 405; y < 435; ++y) {
            const Rgb p = picture.At(x, y);
            white += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100) << "the login screen's heading";

    // Asked to end, the program shuts the application down and exits successfully.
    client->Signal(SIGTERM);
    const int status = client->Wait(std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
    EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
}

} // namespace
