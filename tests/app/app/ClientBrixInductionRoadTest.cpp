// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account under edition 1, the watch-list page opens 2330; its Brix
// induction tab shows the day candles with the turning-point line, the levels and the signal
// marks, the crosshair after a double click, the stock's strategy signals from its topics and the
// main frame's feeds, and the multi-period view; then the industry page shows the compact tab. The
// window is walked at 1920 by 1024, 1280 by 720 and 2560 by 1440. Every step is kept with the test
// frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace {

using clienttest::XdoTool;

// The main frame's pages begin under the top bar and the index bar; the market page's sub-pages
// under its page buttons.
constexpr int kPageTop = 96 + 44;
constexpr int kSubPageTop = kPageTop + 44;
// The second tab of edition 1's strip: its Brix induction tab.
constexpr int kBrixTabX = 1776 - 12 * 72 + 36;
constexpr int kTabButtonY = 118;

class ClientBrixInductionRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        ClientRoad::SetUp();
        if (IsSkipped())
            return;
        // A screen large enough for the largest window walked.
        display = std::make_unique<VirtualDisplay>("2600x1500x24");
        ASSERT_TRUE(display->IsReady()) << display->Problem();
        displayName = display->Name();
    }
    bool Await(size_t& seen, const std::string& line, int seconds = kDrawnWait)
    {
        const size_t end = client->WaitForAfter(seen, line, std::chrono::seconds(seconds));
        if (end == std::string::npos)
            return false;
        seen = end;
        return true;
    }
    static bool Candle(Rgb p) { return Red(p) || Green(p); }
    // The turning-point line's and the levels' yellow.
    static bool Yellow(Rgb p) { return p[0] > 220 && p[1] > 180 && p[2] < 80; }
};

TEST_F(ClientBrixInductionRoad, TheBrixTabInChartAndListModeAndTheIndustryPagesCompactTabAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    // Edition 1 from the top bar's product list: the member is logged in again under it and the
    // page frame opens the group's first stock.
    size_t seen = client->Text().size();
    ClickPage(324, 24);
    ClickPage(324, 50 + 44 + 22);
    ASSERT_TRUE(Await(seen, "main frame: product 1 started", 90)) << client->Text();
    ASSERT_TRUE(Await(seen, "ViewPageframeUI: opened 2330\n")) << client->Text();

    ClickPage(kBrixTabX, kPageFrameTop + kTabButtonY);
    ASSERT_TRUE(Await(seen, "AnalyseBrixInductionUI: 2330 with ")) << client->Text();
    std::smatch match;
    const std::string text = client->Text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("AnalyseBrixInductionUI: 2330 with (\\d+) bars and (\\d+) turning points")));
    EXPECT_GT(std::stoi(match.str(1)), 60);
    EXPECT_GT(std::stoi(match.str(2)), 2);

    const struct {
        int w, h;
        std::string name;
    } sizes[] = { { 1920, 1024, "" }, { 1280, 720, "_1280" }, { 2560, 1440, "_2560" } };
    for (const auto& size : sizes) {
        Resize(size.w, size.h);
        MovePointer(X(300), TopY(900));
        const std::string& s = size.name;
        // The chart with its candles; the list of the stock's signals beside it.
        const auto tab = ShotWhen("client_brix_induction_list" + s, [&](const SavedPicture& p) {
            return CountTab(p, 8, 40, 900, 320, Candle) > 1500 && CountTab(p, 1005, 80, 1350, 740, Candle) > 100;
        });
        EXPECT_GT(CountTab(tab, 8, 40, 900, 320, Candle), 1500) << "the candles";
        EXPECT_GT(CountTab(tab, 1005, 80, 1350, 740, Candle), 100) << "the signals' prices and changes";
        // The switches of the turning-point line, the resistance and the support.
        if (s.empty()) {
            for (int x : { 24 + 9, 166 + 9, 274 + 9 })
                ClickTab(x, 330 + 16);
        }
        DoubleClickTab(600, 200);
        const auto crosshair = ShotWhen("client_brix_induction_crosshair" + s, [&](const SavedPicture& p) {
            return CountTab(p, 8, 40, 900, 320, Candle) > 1500 && CountTab(p, 8, 40, 900, 320, Yellow) > 100;
        });
        EXPECT_GT(CountTab(crosshair, 8, 40, 900, 320, Yellow), 100) << "the turning-point line and the levels";
        DoubleClickTab(600, 200);
        // The multi-period view, then the list again.
        // (a cell stays empty until its series comes: the picture waits for the first chart's candles)
        ClickTab(1183 + 85, 4 + 18);
        ShotWhen("client_brix_induction_multi" + s, [&](const SavedPicture& p) { return CountTab(p, 1005, 72, 1359, 182, Candle) > 300; });
        ClickTab(1009 + 85, 4 + 18);
    }

    // The industry page of a sector: its strategy-signal tab is the compact Brix tab.
    Resize(1920, 1024);
    ClickPage(196, 72);
    ASSERT_TRUE(Await(seen, "market: page 0 shown")) << client->Text();
    ASSERT_TRUE(Await(seen, " sectors ranked\n")) << client->Text();
    ClickPage(680, kSubPageTop + 44 + 14);
    ASSERT_TRUE(Await(seen, "industry: page shown in view 0")) << client->Text();
    ASSERT_TRUE(Await(seen, " stocks listed")) << client->Text();
    ClickPage(1920 - 72 - 36, kPageTop + 96 + 22);
    ASSERT_TRUE(Await(seen, "AnalyseBrixInductionMiniUI: ")) << client->Text();
    for (const auto& size : sizes) {
        Resize(size.w, size.h);
        MovePointer(X(300), TopY(900));
        const auto mini = ShotWhen("client_brix_induction_mini" + size.name, [&](const SavedPicture& p) {
            return Count(p, X(1300), TopY(kPageTop + 96), X(1920), TopY(kPageTop + 700), Candle) > 3000;
        });
        EXPECT_GT(Count(mini, X(1300), TopY(kPageTop + 96), X(1920), TopY(kPageTop + 700), Candle), 3000) << "the candles";
    }
    Finish();
}

} // namespace
