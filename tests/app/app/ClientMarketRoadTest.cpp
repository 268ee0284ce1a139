// The client program on a virtual display against the simulator, driven by real X input to the
// market page: the product list switches to the edition with the index mini charts, the market menu
// opens the page frame on the market overview (also detached), its page button the mini charts fed
// by the index and futures streams, and the detach button that screen in a window of its own; then
// the edition with the market gene chart and its candles. Each stage is kept with the test frames.

#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using clienttest::XdoTool;
using Rgb = std::array<int, 3>;

// Where the market page lays out at the design size: under the top bar (96) and the index bar (44)
// the page buttons (44 high, 152 wide from x 16), the sub-page area below them.
constexpr int kTabCentreY = 96 + 44 + 22;
constexpr int kMiniChartsButtonX = 16 + 5 * 152 + 76;
constexpr int kDetachButtonX = 1884;
constexpr int kSubPageTop = 96 + 44 + 44;

bool Reddish(Rgb p) { return p[0] > 150 && p[1] < 120 && p[2] < 120; }
bool Greenish(Rgb p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; }

class ClientMarketRoad : public clienttest::ClientOnDisplay {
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
        Pause(800);
    }
    void Finish()
    {
        client->Signal(SIGTERM);
        const int status = client->Wait(std::chrono::seconds(30));
        ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
        EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
    }

    // A point of the main frame's pages, which hang from the window's top; the design spans the width.
    int X(int designX) const { return designX * width / 1920; }
    int Y(int designY) const { return designY * width / 1920; }
    void Click(int designX, int designY)
    {
        XdoTool(displayName, { "mousemove", "--window", window, std::to_string(X(designX)), std::to_string(Y(designY)) });
        Pause(150);
        XdoTool(displayName, { "click", "1" });
        Pause(500);
    }
    static void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    SavedPicture Shot(const std::string& windowId, const std::string& name)
    {
        SavedPicture picture;
        EXPECT_TRUE(CaptureWindow(windowId, folder / (name + ".png"), picture)) << name;
        KeepFrame(folder / (name + ".png"), name);
        return picture;
    }
    // Red and green pixels in a design rectangle of the window.
    int Coloured(const SavedPicture& picture, int left, int top, int right, int bottom)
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
    // The product list's row of the edition; the client logs in again under it.
    void SwitchEdition(int edition)
    {
        Click(324, 24);
        Click(324, 50 + 44 * edition + 22);
        ASSERT_TRUE(client->WaitFor("main frame: product " + std::to_string(edition) + " started", std::chrono::seconds(60)))
            << client->Text();
        Pause(1000);
    }

    std::unique_ptr<clienttest::Program> client;
    std::string window;
    int width { 0 };
    int height { 0 };
};

TEST_F(ClientMarketRoad, TheMiniChartsFedByTheStreamsAlsoDetachedThenTheGeneChart)
{
    // A market day frozen in the session: the streams greet with the morning's data.
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    Launch(sim);
    XdoTool(displayName, { "type", "--delay", "40", "demo" });
    XdoTool(displayName, { "key", "Tab" });
    XdoTool(displayName, { "type", "--delay", "40", "quorvex-demo" });
    XdoTool(displayName, { "key", "Return" });
    ASSERT_TRUE(client->WaitFor("main frame: product 2 started", std::chrono::seconds(60))) << client->Text();
    Pause(1000);

    // Edition 0 has the mini-chart page: the market menu opens the overview, every panel filled
    // from the simulator's replies and streams.
    SwitchEdition(0);
    Click(196, 72);
    ASSERT_TRUE(client->WaitFor("market: page 0 shown", std::chrono::seconds(20))) << client->Text();
    Pause(6000);
    const SavedPicture overview = Shot(window, "client_market_overview");
    struct Panel {
        const char* name;
        int left, top, right, bottom;
        int least;
    };
    const Panel panels[] = {
        { "index charts", 96, kSubPageTop + 40, 600, kSubPageTop + 840, 300 },
        { "sectors", 616, kSubPageTop + 44, 1256, kSubPageTop + 240, 500 },
        { "up/down bars", 616, kSubPageTop + 290, 1256, kSubPageTop + 500, 500 },
        { "weight stocks", 616, kSubPageTop + 560, 1256, kSubPageTop + 800, 200 },
        { "contributions", 1280, kSubPageTop + 290, 1912, kSubPageTop + 470, 50 },
        { "stock futures", 1280, kSubPageTop + 560, 1912, kSubPageTop + 800, 50 },
    };
    // The client keeps the machine's Taiwan time: before the open of a trading day (08:25 to 08:59)
    // the sector and up/down panels wait for the session by design.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long taiwanMinute = (std::chrono::duration_cast<std::chrono::minutes>(now).count() + 8 * 60) % (24 * 60);
    const bool beforeTheOpen = taiwanMinute >= 8 * 60 + 25 && taiwanMinute < 9 * 60;
    for (const Panel& panel : panels) {
        if (beforeTheOpen && (panel.name == std::string("sectors") || panel.name == std::string("up/down bars")))
            continue;
        EXPECT_GT(Coloured(overview, panel.left, panel.top, panel.right, panel.bottom), panel.least) << panel.name;
    }

    // The overview detached: a window of its own, moved out of the way afterwards (the display has
    // no window manager to raise the main one).
    Click(kDetachButtonX, kTabCentreY);
    Pause(5000);
    const std::vector<std::string> overviewWindows = OtherWindows({ window });
    ASSERT_EQ(overviewWindows.size(), 1u) << client->Text();
    const SavedPicture overviewAlone = Shot(overviewWindows[0], "client_market_overview_detached");
    EXPECT_GT(Coloured(overviewAlone, 616, 560, 1256, 800), 200) << "the weight stocks";
    XdoTool(displayName, { "windowmove", overviewWindows[0], "4000", "4000" });
    Pause(500);

    // The mini-chart page.
    Click(kMiniChartsButtonX, kTabCentreY);
    ASSERT_TRUE(client->WaitFor("market: page 5 shown", std::chrono::seconds(20))) << client->Text();
    Pause(4000);
    const SavedPicture charts = Shot(window, "client_market_jujia");
    // Each band's chart: a line with its fill (224 design pixels high from its viewer's bottom).
    const int bandHeight = 840 / 3;
    for (int band = 0; band < 3; ++band) {
        const int top = kSubPageTop + band * bandHeight + 40;
        EXPECT_GT(Coloured(charts, 104, top, 736, top + 200), 60) << "band " << band;
    }

    // The detach button: the same screen in its own window, titled by its kind.
    Click(kDetachButtonX, kTabCentreY);
    Pause(4000);
    // The program's other visible window.
    const std::vector<std::string> chartWindows = OtherWindows({ window, overviewWindows[0] });
    ASSERT_EQ(chartWindows.size(), 1u) << client->Text();
    const std::string detached = chartWindows[0];
    EXPECT_NE(XdoTool(displayName, { "getwindowname", detached }).find("指數走勢"), std::string::npos);
    const SavedPicture alone = Shot(detached, "client_market_jujia_detached");
    EXPECT_GT(Coloured(alone, 0, 0, 760, 1024 * 3 / 4), 200);

    // Edition 6 has the market gene chart instead. The detached window moves out of the way (the
    // display has no window manager to raise the main one).
    XdoTool(displayName, { "windowmove", detached, "4000", "4000" });
    Pause(500);
    SwitchEdition(6);
    Click(196, 72);
    Click(kMiniChartsButtonX, kTabCentreY);
    ASSERT_TRUE(client->WaitFor("market: page 6 shown", std::chrono::seconds(20))) << client->Text();
    Pause(5000);
    const SavedPicture gene = Shot(window, "client_market_gene");
    EXPECT_GT(Coloured(gene, 96, kSubPageTop + 56, 1824, kSubPageTop + 488), 2000) << "the candles";
    Finish();
}

} // namespace

namespace {

// The mini-chart page's induction pages on the simulator's day: the exchange index's page beside
// the bands, then the index future's, chosen with the arrow keys; each rebuilt from the day
// K-line, the institutional rows and the turning points, and kept live from its stream.
TEST_F(ClientMarketRoad, TheInductionPagesOfTheIndexAndTheFutureBesideTheBands)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    Launch(sim);
    XdoTool(displayName, { "type", "--delay", "40", "demo" });
    XdoTool(displayName, { "key", "Tab" });
    XdoTool(displayName, { "type", "--delay", "40", "quorvex-demo" });
    XdoTool(displayName, { "key", "Return" });
    ASSERT_TRUE(client->WaitFor("main frame: product 2 started", std::chrono::seconds(60))) << client->Text();
    Pause(1000);
    SwitchEdition(0);
    Click(196, 72);
    ASSERT_TRUE(client->WaitFor("market: page 0 shown", std::chrono::seconds(20))) << client->Text();
    Click(kMiniChartsButtonX, kTabCentreY);
    ASSERT_TRUE(client->WaitFor("market: page 5 shown", std::chrono::seconds(20))) << client->Text();
    ASSERT_TRUE(client->WaitFor("MarketInductionUI: Y9999 with ", std::chrono::seconds(30))) << client->Text();
    std::smatch match;
    std::string text = client->Text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("MarketInductionUI: Y9999 with (\\d+) bars and (\\d+) turning points")));
    EXPECT_GT(std::stoi(match.str(1)), 90);
    EXPECT_GT(std::stoi(match.str(2)), 0);
    Pause(3000);
    const SavedPicture index = Shot(window, "client_market_induction_index");
    // The page stands right of the bands: candles and volume bars in both colours.
    EXPECT_GT(Coloured(index, 776, kSubPageTop + 40, 1880, kSubPageTop + 380), 2000) << "the candles";

    // Down twice: the OTC index, then the index future's page.
    for (int step = 0; step < 2; ++step) {
        XdoTool(displayName, { "key", "Down" });
        Pause(1500);
    }
    ASSERT_TRUE(client->WaitFor("MarketTxfInductionUI: TXF with ", std::chrono::seconds(30))) << client->Text();
    Pause(3000);
    const SavedPicture future = Shot(window, "client_market_induction_txf");
    EXPECT_GT(Coloured(future, 776, kSubPageTop + 40, 1880, kSubPageTop + 380), 2000) << "the future's candles";
    Finish();
}

} // namespace
