// The client program on a virtual display against the simulator: it opens the update screen, asks
// for the version and the update list, hears that there is no update, opens the login screen and,
// asked to end, shuts down cleanly. One run holds the version check back so that the update screen
// can be pictured; each screen's picture is kept with the test frames.

#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using clienttest::WaitForPicture;

class ClientUpdateRoad : public clienttest::ClientOnDisplay { };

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
    KeepFrame(shot, "client_login");
    // The white heading of the login card.
    int white = 0;
    for (int x = 960; x < 1100; ++x) {
        for (int y = 170; y < 215; ++y) {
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
