// The client program on a virtual display against the simulator: it opens the update screen, asks
// for the version and the update list, hears that there is no update, opens the login screen and,
// asked to end, shuts down cleanly. One run holds the version check back so that the update screen
// can be pictured; each screen's picture, taken once the screen shows, is kept with the test frames.

#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

class ClientUpdateRoad : public clienttest::ClientOnDisplay {
};

using Rgb = std::array<int, 3>;

// The accent title "Quorvex" in the middle of the update card.
bool ShowsUpdateTitle(const SavedPicture& picture)
{
    int accent = 0;
    for (int x = 600; x < 940; ++x) {
        for (int y = 250; y < 320; ++y) {
            const Rgb p = picture.At(x, y);
            accent += p[0] > 200 && p[1] > 140 && p[1] < 200 && p[2] < 90 ? 1 : 0;
        }
    }
    return accent > 300;
}

TEST_F(ClientUpdateRoad, NoUpdateLeadsFromTheUpdateScreenToTheLoginScreen)
{
    // The version check answers late, so that the update screen stays up for its picture however
    // long a loaded machine takes to start the client (but inside the transfer's half a minute
    // without a byte).
    SimulatorProcess slow({ "--fault", "route=NRV_O_10,delay_ms=25000" });
    ASSERT_TRUE(slow.IsReady());
    {
        auto client = StartClient(slow);
        ASSERT_TRUE(client->Started());
        const std::string window = AwaitWindowId();
        ASSERT_FALSE(window.empty()) << client->Text();
        const fs::path shot = folder / "update.png";
        SavedPicture picture;
        EXPECT_TRUE(CaptureWindowUntil(window, shot, picture, ShowsUpdateTitle)) << "the update screen's title";
        EXPECT_EQ(picture.info.width, 1536);
        EXPECT_EQ(client->Text().find("update: login screen opened"), std::string::npos) << "still the update screen";
        KeepFrame(shot, "client_update_screen");
        // Only pictured: a clean shutdown would wait out the held-back version check, and the second
        // run checks the shutdown.
        client->Signal(SIGKILL);
        client->Wait(kAnswerWait);
    }

    SimulatorProcess sim;
    ASSERT_TRUE(sim.IsReady());
    auto client = StartClient(sim);
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitFor("update: no update", kAnswerWait)) << client->Text();
    ASSERT_TRUE(client->WaitFor("update: login screen opened", kAnswerWait)) << client->Text();
    const std::string window = AwaitWindowId();
    ASSERT_FALSE(window.empty()) << client->Text();
    const fs::path shot = folder / "login.png";
    SavedPicture picture;
    EXPECT_TRUE(CaptureWindowUntil(window, shot, picture, ShowsLoginScreen)) << "the login screen's heading";
    KeepFrame(shot, "client_login");

    // Asked to end, the program shuts the application down and exits successfully.
    client->Signal(SIGTERM);
    const int status = client->Wait(kAnswerWait);
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
    EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
}

} // namespace
