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
#include <thread>

namespace {

using clienttest::XdoTool;
using Rgb = std::array<int, 3>;

class ClientWatchList : public clienttest::ClientOnDisplay {
protected:
    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && (FindProgram("xdotool").empty() || FindProgram("import").empty()))
            GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
    }

    static int Count(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                count += test(picture.At(x, y)) ? 1 : 0;
        }
        return count;
    }
    static void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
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
    Pause(800);
    XdoTool(displayName, { "type", "--delay", "40", "demo" });
    XdoTool(displayName, { "key", "--delay", "40", "Tab" });
    XdoTool(displayName, { "type", "--delay", "40", "quorvex-demo" });
    XdoTool(displayName, { "key", "--delay", "40", "Return" });
    ASSERT_TRUE(client->WaitFor("main frame: product 2 started", std::chrono::seconds(90))) << client->Text();
    // Quotes and marks come with the first stream messages; the minute bars with the first batch.
    Pause(8000);
    SavedPicture page;
    ASSERT_TRUE(CaptureWindow(window, folder / "watchlist.png", page));
    KeepFrame(folder / "watchlist.png", "client_watch_list");

    const int w = page.info.width;
    const int h = page.info.height;
    // The list fills the page's left 560 design pixels under the frame's bars.
    const int left = 0;
    const int right = w * 550 / 1920;
    const int top = h * 180 / 1024;
    const int bottom = h * 1000 / 1024;
    const auto rise = [](Rgb p) { return p[0] > 190 && p[1] < 100 && p[2] < 100; };
    const auto fall = [](Rgb p) { return p[1] > 140 && p[0] < 90 && p[2] < 120; };
    EXPECT_GT(Count(page, left, top, right, bottom, rise) + Count(page, left, top, right, bottom, fall), 400)
        << "quotes, mini charts and marks in the trading colours";
    const auto gold = [](Rgb p) { return p[0] > 200 && p[1] > 150 && p[1] < 200 && p[2] < 80; };
    EXPECT_GT(Count(page, left, top, right, bottom, gold), 20) << "the rating marks of the cow-bear signals";

    Pause(62000);
    SavedPicture charts;
    ASSERT_TRUE(CaptureWindow(window, folder / "charts.png", charts));
    KeepFrame(folder / "charts.png", "client_watch_list_charts");
    // The mini charts' band of the rows: their fills under and over the reference line.
    const int chartLeft = w * 206 / 1920;
    const int chartRight = w * 352 / 1920;
    EXPECT_GT(Count(charts, chartLeft, top, chartRight, bottom, rise) + Count(charts, chartLeft, top, chartRight, bottom, fall), 1500)
        << "the rows' intraday charts";

    client->Signal(SIGTERM);
    const int status = client->Wait(std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
    EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
}

} // namespace
