// The client program on a virtual display against the simulator, driven by real X input to the
// market page's big-K chart of the exchange index: the market menu opens the page frame, its page
// button the chart, which shows the index's minute candles from the simulator's minute history,
// today's live line from the index stream and the tick list; then the day bars. Each stage is kept
// with the test frames.
#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace {

using clienttest::XdoTool;
using Rgb = std::array<int, 3>;

// The market page at the design size: under the top bar (96) and the index bar (44) the page
// buttons (44 high, 152 wide from x 16), the sub-page area below them.
constexpr int kTabCentreY = 96 + 44 + 22;
constexpr int kBigKButtonX = 16 + 152 + 76;
constexpr int kSubPageTop = 96 + 44 + 44;
// The chart's candles and the real-time panel in the sub-page.
constexpr int kChartLeft = 592, kChartTop = kSubPageTop + 84, kChartRight = 1824, kChartBottom = kSubPageTop + 470;
constexpr int kDayButtonX = 592 + 72 + 36, kTypeButtonY = kSubPageTop + 32;

bool Reddish(Rgb p) { return p[0] > 150 && p[1] < 120 && p[2] < 120; }
bool Greenish(Rgb p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; }

class ClientBigKRoad : public clienttest::ClientOnDisplay {
protected:
    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && (FindProgram("xdotool").empty() || FindProgram("import").empty()))
            GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
        // A display whose work area gives the window the design size (1920 by 1080).
        display = std::make_unique<VirtualDisplay>("2400x1350x24");
        ASSERT_TRUE(display->IsReady()) << display->Problem();
        displayName = display->Name();
    }

    void Launch(const SimulatorProcess& sim)
    {
        client = StartClient(sim);
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(client->WaitFor("update: login screen opened", std::chrono::seconds(60))) << client->Text();
        window = WindowId();
        ASSERT_FALSE(window.empty());
        XdoTool(displayName, { "windowfocus", "--sync", window });
        const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
        std::smatch match;
        ASSERT_TRUE(std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"))) << geometry;
        width = std::stoi(match[1]);
        height = std::stoi(match[2]);
    }
    void Finish()
    {
        client->Signal(SIGTERM);
        const int status = client->Wait(std::chrono::seconds(30));
        ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
        EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
    }
    int X(int designX) const { return designX * width / 1920; }
    int Y(int designY) const { return designY * width / 1920; }
    void Click(int designX, int designY)
    {
        XdoTool(displayName, { "mousemove", "--window", window, std::to_string(X(designX)), std::to_string(Y(designY)) });
        XdoTool(displayName, { "click", "1" });
    }
    int Coloured(const SavedPicture& picture, int left, int top, int right, int bottom) const
    {
        int count = 0;
        for (int y = Y(top); y < Y(bottom); ++y) {
            for (int x = X(left); x < X(right); ++x) {
                const Rgb p = picture.At(x, y);
                count += Reddish(p) || Greenish(p) ? 1 : 0;
            }
        }
        return count;
    }
    // Today's line on the real-time panel, in the accent colour.
    int LinePixels(const SavedPicture& picture) const
    {
        int line = 0;
        for (int y = Y(kSubPageTop + 52); y < Y(kSubPageTop + 352); ++y) {
            for (int x = X(80); x < X(496); ++x) {
                const Rgb p = picture.At(x, y);
                line += p[0] > 200 && p[1] > 150 && p[2] < 90 ? 1 : 0;
            }
        }
        return line;
    }
    // The picture once the chart shows candles (and, when asked, today's line), kept with the test
    // frames.
    SavedPicture ShotWithCandles(const std::string& name, bool withLine = false)
    {
        SavedPicture picture;
        const auto candles = [&](const SavedPicture& shot) {
            return Coloured(shot, kChartLeft, kChartTop, kChartRight, kChartBottom) > 1500
                && (!withLine || LinePixels(shot) > 100);
        };
        EXPECT_TRUE(CaptureWindowUntil(window, folder / (name + ".png"), picture, candles, std::chrono::seconds(60)))
            << name << "\n" << client->Text();
        KeepFrame(folder / (name + ".png"), name);
        return picture;
    }

    std::unique_ptr<clienttest::Program> client;
    std::string window;
    int width { 0 };
    int height { 0 };
};

TEST_F(ClientBigKRoad, TheExchangeIndexChartFromTheMainFrame)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    Launch(sim);
    XdoTool(displayName, { "type", "--delay", "40", "demo" });
    XdoTool(displayName, { "key", "Tab" });
    XdoTool(displayName, { "type", "--delay", "40", "quorvex-demo" });
    XdoTool(displayName, { "key", "Return" });
    ASSERT_TRUE(client->WaitFor("main frame: product 2 started", std::chrono::seconds(60))) << client->Text();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The market menu, then the page button of the exchange index's big-K chart.
    Click(196, 72);
    ASSERT_TRUE(client->WaitFor("market: page 0 shown", std::chrono::seconds(30))) << client->Text();
    Click(kBigKButtonX, kTabCentreY);
    ASSERT_TRUE(client->WaitFor("market: page 1 shown", std::chrono::seconds(30))) << client->Text();
    // The stream's first records may come after the minute bars.
    const SavedPicture minutes = ShotWithCandles("client_bigk_index_minutes", true);
    EXPECT_GT(LinePixels(minutes), 100) << "the index stream's line of today";

    // The day bars.
    Click(kDayButtonX, kTypeButtonY);
    ShotWithCandles("client_bigk_index_days");
    Finish();
}

} // namespace
