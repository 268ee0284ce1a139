// The client program on a virtual display against the simulator in session: logged in with the
// demo account, product 2 starts on the watch-list page, whose stock list shows the member's twenty
// stocks with their live quotes (red and green) and their cow-bear marks from the portfolio stream
// at once, and their intraday mini charts after the list's round of minute-bar requests (a minute,
// for the rows whose quotes came after the first batch). Both pictures are kept with the test
// frames.

#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>

namespace {

using clienttest::XdoTool;
using Rgb = std::array<int, 3>;

class ClientWatchList : public clienttest::ClientOnDisplay {
protected:
    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && FindProgram("xdotool").empty())
            GTEST_SKIP() << "xdotool is needed";
    }
};

TEST_F(ClientWatchList, TheWatchListShowsTwentyLiveRowsWithMarksAndMiniCharts)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    auto client = StartClient(sim);
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitFor("update: login screen opened", std::chrono::seconds(60))) << client->Text();
    const std::string window = WindowId();
    ASSERT_FALSE(window.empty());
    XdoTool(displayName, { "windowfocus", "--sync", window });
    SavedPicture login;
    ASSERT_TRUE(CaptureWindowUntil(window, folder / "login.png", login, ShowsLoginScreen)) << "the login screen";
    XdoTool(displayName, { "type", "--delay", "40", "demo" });
    XdoTool(displayName, { "key", "--delay", "40", "Tab" });
    XdoTool(displayName, { "type", "--delay", "40", "quorvex-demo" });
    XdoTool(displayName, { "key", "--delay", "40", "Return" });
    ASSERT_TRUE(client->WaitFor("main frame: product 2 started", std::chrono::seconds(90))) << client->Text();
    // The list fills the page's left 560 design pixels under the frame's bars (the window is the
    // login screen's, so its size is known).
    const int w = login.info.width;
    const int h = login.info.height;
    const int left = 0;
    const int right = w * 550 / 1920;
    const int top = h * 180 / 1024;
    const int bottom = h * 1000 / 1024;
    const auto rise = [](Rgb p) { return p[0] > 190 && p[1] < 100 && p[2] < 100; };
    const auto fall = [](Rgb p) { return p[1] > 140 && p[0] < 90 && p[2] < 120; };
    const auto gold = [](Rgb p) { return p[0] > 200 && p[1] > 150 && p[1] < 200 && p[2] < 80; };
    const auto coloured = [&](const SavedPicture& p) {
        return CountPixels(p, left, top, right, bottom, rise) + CountPixels(p, left, top, right, bottom, fall);
    };
    // Quotes and marks come with the first stream messages, well before the minute-bar round.
    SavedPicture page;
    CaptureWindowUntil(window, folder / "watchlist.png", page,
        [&](const SavedPicture& p) { return coloured(p) > 400 && CountPixels(p, left, top, right, bottom, gold) > 20; });
    KeepFrame(folder / "watchlist.png", "client_watch_list");
    EXPECT_GT(coloured(page), 400) << "quotes, mini charts and marks in the trading colours";
    EXPECT_GT(CountPixels(page, left, top, right, bottom, gold), 20) << "the rating marks of the cow-bear signals";

    // The mini charts' band of the rows: their fills under and over the reference line, once the
    // list's minute-bar round (a minute of the program's own) has answered.
    const int chartLeft = w * 206 / 1920;
    const int chartRight = w * 352 / 1920;
    const auto charted = [&](const SavedPicture& p) {
        return CountPixels(p, chartLeft, top, chartRight, bottom, rise) + CountPixels(p, chartLeft, top, chartRight, bottom, fall);
    };
    SavedPicture charts;
    CaptureWindowUntil(window, folder / "charts.png", charts, [&](const SavedPicture& p) { return charted(p) > 1500; },
        std::chrono::seconds(120));
    KeepFrame(folder / "charts.png", "client_watch_list_charts");
    EXPECT_GT(charted(charts), 1500) << "the rows' intraday charts";

    client->Signal(SIGTERM);
    const int status = client->Wait(std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
    EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
}

} // namespace
