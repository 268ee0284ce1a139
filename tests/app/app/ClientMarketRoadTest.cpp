// The client program on a virtual display against the simulator, driven by real X input to the
// market page: the product list switches to the edition with the index mini charts, the market menu
// opens the page frame on the market overview (also detached), its page button the mini charts fed
// by the index and futures streams, and the detach button that screen in a window of its own; then
// the edition with the market gene chart and its candles. Each stage is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

using clienttest::XdoTool;

// Where the market page lays out at the design size: under the top bar (96) and the index bar (44)
// the page buttons (44 high, 152 wide from x 16), the sub-page area below them.
constexpr int kTabCentreY = 96 + 44 + 22;
constexpr int kMiniChartsButtonX = 16 + 5 * 152 + 76;
constexpr int kDetachButtonX = 1884;
constexpr int kSubPageTop = 96 + 44 + 44;

bool Reddish(std::array<int, 3> p) { return p[0] > 150 && p[1] < 120 && p[2] < 120; }
bool Greenish(std::array<int, 3> p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; }

class ClientMarketRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        ClientRoad::SetUp();
        if (IsSkipped())
            return;
        // A display whose work area gives the window the design size (1920 by 1080).
        display = std::make_unique<VirtualDisplay>("2400x1350x24");
        ASSERT_TRUE(display->IsReady()) << display->Problem();
        displayName = display->Name();
    }

    // Opens the client on this display, logs the demo member in and waits for the main frame of
    // the first product. The window is larger than on the usual display, so the login screen is
    // recognised by its card's white heading at its design place.
    void LogInAtDesignSize(const SimulatorProcess& sim)
    {
        client = StartClient(sim);
        handledUpTo = 0;
        ASSERT_TRUE(client->Started());
        ASSERT_TRUE(WaitFor("update: login screen opened", 60)) << client->Text();
        window = WindowId();
        ASSERT_FALSE(window.empty());
        XdoTool(displayName, { "windowfocus", "--sync", window });
        const std::string geometry = XdoTool(displayName, { "getwindowgeometry", "--shell", window });
        std::smatch match;
        ASSERT_TRUE(std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"))) << geometry;
        width = std::stoi(match[1]);
        height = std::stoi(match[2]);
        SavedPicture login;
        ASSERT_TRUE(CaptureWindowUntil(window, folder / "login.png", login,
            [&](const SavedPicture& shot) { return Count(shot, X(1200), Y(185), X(1375), Y(242), Bright) > 100; }))
            << "the login screen";
        Type("demo");
        Keys({ "Tab" });
        Type("quorvex-demo");
        Keys({ "Return" });
        ASSERT_TRUE(WaitFor("main frame: product 2 started", 90)) << client->Text();
    }
    // Red and green pixels in a design rectangle of a window of the main window's size.
    int Coloured(const SavedPicture& picture, int left, int top, int right, int bottom) const
    {
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom), [](Rgb p) { return Reddish(p) || Greenish(p); });
    }
    // Pictures of one of the program's windows until one passes the test; kept under the name.
    SavedPicture ShotOfWhen(const std::string& windowId, const std::string& name, const std::function<bool(const SavedPicture&)>& shows)
    {
        SavedPicture picture;
        EXPECT_TRUE(CaptureWindowUntil(windowId, folder / (name + ".png"), picture, shows))
            << name << "\n" << client->Text();
        KeepFrame(folder / (name + ".png"), name);
        return picture;
    }
    // The product list's row of the edition; the client logs in again under it.
    void SwitchEdition(int edition)
    {
        PickProduct(edition);
        ASSERT_TRUE(WaitFor("main frame: product " + std::to_string(edition) + " started", 60)) << client->Text();
    }
    // How much of the client's output has been read: lines printed from now on lie beyond it.
    size_t Mark() const { return client->Text().size(); }
    // Waits for the line in the output beyond the mark.
    bool LoggedSince(size_t mark, const std::string& line) { return client->WaitForAfter(mark, line, kAnswerWait) != std::string::npos; }
    // The window the detach button opened: its log line beyond the mark, then the window on the
    // display. Empty when not exactly one window besides the known ones appeared.
    std::string DetachedWindow(int pageKind, const std::vector<std::string>& known, size_t mark)
    {
        if (!LoggedSince(mark, "detached window: page kind " + std::to_string(pageKind) + " opened\n"))
            return {};
        std::vector<std::string> others;
        PollUntil([&] { return !(others = OtherWindows(known)).empty(); });
        return others.size() == 1 ? others.front() : std::string();
    }
    // Moves a detached window out of the way: the display has no window manager to raise the main one.
    void MoveAway(const std::string& windowId) { XdoTool(displayName, { "windowmove", windowId, "4000", "4000" }); }
};

TEST_F(ClientMarketRoad, TheMiniChartsFedByTheStreamsAlsoDetachedThenTheGeneChart)
{
    // A market day frozen in the session: the streams greet with the morning's data.
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));

    // Edition 0 has the mini-chart page: the market menu opens the overview, every panel filled
    // from the simulator's replies and streams.
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(0));
    ClickPage(196, 72);
    ASSERT_TRUE(WaitFor("market: page 0 shown")) << client->Text();
    // The streams' quotes fill the weight stocks and the stock futures, which are then sorted.
    ASSERT_TRUE(WaitFor("market: overview lists sorted", 60)) << client->Text();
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
    // A panel's red and green pixels; a detached overview stands at its window's top.
    const auto coloured = [&](const SavedPicture& shot, const Panel& panel, int shift) {
        return Coloured(shot, panel.left, panel.top - shift, panel.right, panel.bottom - shift);
    };
    const auto filled = [&](int shift) {
        return [&, shift](const SavedPicture& shot) {
            return std::all_of(std::begin(panels), std::end(panels),
                [&](const Panel& panel) { return coloured(shot, panel, shift) > panel.least; });
        };
    };
    const SavedPicture overview = ShotOfWhen(window, "client_market_overview", filled(0));
    for (const Panel& panel : panels)
        EXPECT_GT(coloured(overview, panel, 0), panel.least) << panel.name;

    // The overview detached: a window of its own, its lists filled and sorted anew, moved out of the
    // way afterwards.
    size_t mark = Mark();
    ClickPage(kDetachButtonX, kTabCentreY);
    const std::string overviewWindow = DetachedWindow(3, { window }, mark);
    ASSERT_FALSE(overviewWindow.empty()) << client->Text();
    ASSERT_TRUE(LoggedSince(mark, "market: overview lists sorted\n")) << client->Text();
    const SavedPicture overviewAlone = ShotOfWhen(overviewWindow, "client_market_overview_detached", filled(kSubPageTop));
    for (const Panel& panel : panels)
        EXPECT_GT(coloured(overviewAlone, panel, kSubPageTop), panel.least) << panel.name << " detached";
    MoveAway(overviewWindow);

    // The mini-chart page. Each band's chart: a line with its fill (224 design pixels high from its
    // viewer's bottom); the exchange index's induction page beside them, rebuilt from its day bars.
    mark = Mark();
    ClickPage(kMiniChartsButtonX, kTabCentreY);
    ASSERT_TRUE(WaitFor("market: page 5 shown")) << client->Text();
    ASSERT_TRUE(LoggedSince(mark, "MarketInductionUI: Y9999 with ")) << client->Text();
    const int bandHeight = 840 / 3;
    const auto band = [&](const SavedPicture& shot, int index) {
        const int top = kSubPageTop + index * bandHeight + 40;
        return Coloured(shot, 104, top, 736, top + 200);
    };
    const auto induction = [&](const SavedPicture& shot, int shift) { return Coloured(shot, 776, kSubPageTop + 40 - shift, 1880, kSubPageTop + 380 - shift); };
    const SavedPicture charts = ShotOfWhen(window, "client_market_jujia", [&](const SavedPicture& shot) {
        return band(shot, 0) > 60 && band(shot, 1) > 60 && band(shot, 2) > 60 && induction(shot, 0) > 2000;
    });
    for (int index = 0; index < 3; ++index)
        EXPECT_GT(band(charts, index), 60) << "band " << index;

    // The detach button: the same screen in its own window, titled by its kind, with its own
    // induction page.
    mark = Mark();
    ClickPage(kDetachButtonX, kTabCentreY);
    const std::string detached = DetachedWindow(8, { window, overviewWindow }, mark);
    ASSERT_FALSE(detached.empty()) << client->Text();
    EXPECT_NE(XdoTool(displayName, { "getwindowname", detached }).find("指數走勢"), std::string::npos);
    ASSERT_TRUE(LoggedSince(mark, "MarketInductionUI: Y9999 with ")) << client->Text();
    const auto lines = [&](const SavedPicture& shot) { return Coloured(shot, 0, 0, 760, 1024 * 3 / 4); };
    const SavedPicture alone = ShotOfWhen(detached, "client_market_jujia_detached",
        [&](const SavedPicture& shot) { return lines(shot) > 200 && induction(shot, kSubPageTop) > 2000; });
    EXPECT_GT(lines(alone), 200);

    // Edition 6 has the market gene chart instead.
    MoveAway(detached);
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(6));
    mark = Mark();
    ClickPage(196, 72);
    ASSERT_TRUE(LoggedSince(mark, "market: page 0 shown\n")) << client->Text();
    ClickPage(kMiniChartsButtonX, kTabCentreY);
    ASSERT_TRUE(WaitFor("market: page 6 shown")) << client->Text();
    const auto candles = [&](const SavedPicture& shot) { return Coloured(shot, 96, kSubPageTop + 56, 1824, kSubPageTop + 488); };
    const SavedPicture gene = ShotOfWhen(window, "client_market_gene", [&](const SavedPicture& shot) { return candles(shot) > 2000; });
    EXPECT_GT(candles(gene), 2000) << "the candles";
    Finish();
}

// The mini-chart page's induction pages on the simulator's day: the exchange index's page beside
// the bands, then the index future's, chosen with the arrow keys; each rebuilt from the day
// K-line, the institutional rows and the turning points, and kept live from its stream.
TEST_F(ClientMarketRoad, TheInductionPagesOfTheIndexAndTheFutureBesideTheBands)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(0));
    ClickPage(196, 72);
    ASSERT_TRUE(WaitFor("market: page 0 shown")) << client->Text();
    ClickPage(kMiniChartsButtonX, kTabCentreY);
    ASSERT_TRUE(WaitFor("market: page 5 shown")) << client->Text();
    ASSERT_TRUE(WaitFor("MarketInductionUI: Y9999 with ")) << client->Text();
    std::smatch match;
    const std::string text = client->Text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("MarketInductionUI: Y9999 with (\\d+) bars and (\\d+) turning points")));
    EXPECT_GT(std::stoi(match.str(1)), 90);
    EXPECT_GT(std::stoi(match.str(2)), 0);
    // The page stands right of the bands: candles and volume bars in both colours.
    const auto candles = [&](const SavedPicture& shot) { return Coloured(shot, 776, kSubPageTop + 40, 1880, kSubPageTop + 380); };
    const SavedPicture index = ShotOfWhen(window, "client_market_induction_index", [&](const SavedPicture& shot) { return candles(shot) > 2000; });
    EXPECT_GT(candles(index), 2000) << "the candles";

    // Down twice: the OTC index, then the index future's page. The bands take a key only a moment
    // after their last choice; a key handled without a choice came too early and is pressed again.
    for (int band = 1; band <= 2; ++band) {
        const std::string chosen = "market: band " + std::to_string(band) + " selected\n";
        for (int tries = 0; client->Text().find(chosen) == std::string::npos; ++tries) {
            ASSERT_LT(tries, 100) << "band " << band << " never selected\n" << client->Text();
            ASSERT_NO_FATAL_FAILURE(Keys({ "Down" }));
        }
    }
    ASSERT_TRUE(WaitFor("MarketTxfInductionUI: TXF with ")) << client->Text();
    const SavedPicture future = ShotOfWhen(window, "client_market_induction_txf", [&](const SavedPicture& shot) { return candles(shot) > 2000; });
    EXPECT_GT(candles(future), 2000) << "the future's candles";
    Finish();
}

} // namespace
