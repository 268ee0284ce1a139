// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account under edition 2, the watch-list page opens 2330; its Tav
// induction tab shows the day candles with the cowbear marks and the EMA 23 line, the four stacked
// sub-charts, the state strip and the stock's trigger list, switched to the cows alone and filtered
// by a long strategy; the industry page shows the compact Tav tab. Then, under edition 1, the Brix
// induction tab's two sub-charts with the functions picked from the list and the strip, and its
// three small multi-period charts. Each view is walked at 1920 by 1024, 1280 by 720 and 2560 by
// 1440; every step is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <regex>
#include <string>

namespace {

// The main frame's pages begin under the top bar and the index bar; the market page's sub-pages
// under its page buttons.
constexpr int kPageTop = 96 + 44;
constexpr int kSubPageTop = kPageTop + 44;
// The second tab of the strip of editions 1 and 2: their induction tab.
constexpr int kInductionTabX = 1776 - 12 * 72 + 36;

class ClientTavInductionRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // A screen large enough for the largest window walked.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    static bool Candle(Rgb p) { return Red(p) || Green(p); }
    // The selected tab's caption.
    static bool Orange(Rgb p) { return p[0] > 220 && p[1] > 150 && p[1] < 200 && p[2] < 80; }
    // The window's picture is laid out at the window's size: the selected induction tab's orange
    // caption stands where the design puts it (between the design's x left and right), not where
    // the layout of the size before left it.
    bool LaidOut(const SavedPicture& p, int left, int right) const
    {
        return Count(p, X(left), TopY(240), X(right), TopY(285), Orange) > 40;
    }
    // The chart and the sub-charts under it, in the tab's design pixels, once laid out.
    int ChartArea(const SavedPicture& p) const { return LaidOut(p, 905, 995) ? CountTab(p, 8, 40, 900, 720, Candle) : 0; }
};

TEST_F(ClientTavInductionRoad, TheTavTabItsCompactTwinAndTheBrixSubChartsAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();

    // Edition 2's induction tab: the chart with its marks, the stack under it, the trigger list.
    ASSERT_NO_FATAL_FAILURE(OpenTab(kInductionTabX, "AnalyseTavInductionUI: 2330 with "));
    std::smatch match;
    const std::string text = client->Text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("AnalyseTavInductionUI: 2330 with (\\d+) bars and (\\d+) turning points")));
    EXPECT_GT(std::stoi(match.str(1)), 60);
    MovePointer(X(300), TopY(900));
    const auto tav = ShotWhen("client_tav_induction", [&](const SavedPicture& p) {
        return ChartArea(p) > 4000 && CountTab(p, 1005, 100, 1350, 740, Candle) > 100;
    });
    EXPECT_GT(ChartArea(tav), 4000) << "the candles, the marks and the stacked columns";
    EXPECT_GT(CountTab(tav, 1005, 100, 1350, 740, Candle), 100) << "the triggers' prices and changes";
    ASSERT_NO_FATAL_FAILURE(WalkSizes("client_tav_induction", [&](const SavedPicture& p) { return ChartArea(p); }, 4000));

    // The mark switch: the cows alone; two more presses come back to both kinds.
    ClickTab(1261 + 20, 2 + 16);
    Pause(800);
    Shot("client_tav_induction_cows");
    ClickTab(1261 + 20, 2 + 16);
    Pause(400);
    ClickTab(1261 + 20, 2 + 16);
    // The crosshair over a bar, with the bar's line above the chart.
    DoubleClickTab(600, 150);
    Shot("client_tav_induction_crosshair");
    DoubleClickTab(600, 150);

    // The long strategies' tab, its group list opened and the long entries picked.
    ClickTab(1125 + 56, 66 + 16);
    Pause(800);
    ClickTab(1013 + 150, 102 + 16);
    Pause(800);
    Shot("client_tav_induction_groups");
    ClickTab(1013 + 100, 134 + 2 * 32 + 16);
    const auto filtered = ShotWhen("client_tav_induction_filtered",
        [&](const SavedPicture& p) { return CountTab(p, 1005, 134, 1350, 740, Candle) > 50; });
    EXPECT_GT(CountTab(filtered, 1005, 134, 1350, 740, Candle), 50) << "the long entries' rows";
    ClickTab(1009 + 56, 66 + 16);

    // The industry page of a sector: its strategy-signal tab is the compact Tav tab.
    ClickPage(196, 72);
    ASSERT_TRUE(Await("market: page 0 shown")) << client->Text();
    ASSERT_TRUE(Await(" sectors ranked\n")) << client->Text();
    ClickPage(680, kSubPageTop + 44 + 14);
    ASSERT_TRUE(Await("industry: page shown in view 0")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    ClickPage(1920 - 72 - 36, kPageTop + 96 + 22);
    ASSERT_TRUE(Await("AnalyseTavInductionMiniUI: ")) << client->Text();
    MovePointer(X(300), TopY(900));
    const auto miniArea = [&](const SavedPicture& p) {
        return LaidOut(p, 1770, 1850) ? Count(p, X(1300), TopY(kPageTop + 96), X(1920), TopY(kPageTop + 860), Candle) : 0;
    };
    const auto mini = ShotWhen("client_tav_induction_mini", [&](const SavedPicture& p) { return miniArea(p) > 3000; });
    EXPECT_GT(miniArea(mini), 3000) << "the candles and the stack";
    ASSERT_NO_FATAL_FAILURE(WalkSizes("client_tav_induction_mini", miniArea, 3000));

    // Edition 1 from the top bar's product list; its induction tab on the same stock.
    ClickPage(324, 24);
    ClickPage(324, 50 + 44 + 22);
    ASSERT_TRUE(Await("main frame: product 1 started", 90)) << client->Text();
    ASSERT_TRUE(Await("ViewPageframeUI: opened 2330\n")) << client->Text();
    ASSERT_NO_FATAL_FAILURE(OpenTab(kInductionTabX, "AnalyseBrixInductionUI: 2330 with "));
    MovePointer(X(300), TopY(900));
    const auto panels = ShotWhen("client_brix_panels", [&](const SavedPicture& p) { return ChartArea(p) > 4000; });
    EXPECT_GT(ChartArea(panels), 4000) << "the candles, the volume and KD";
    // The upper sub-chart from the function list (the comparison line), the lower from the strip
    // (the financial indicator, the strip's fifth button: the volume is not on the strip).
    ClickTab(8 + 60, 360 + 11);
    Pause(800);
    ClickTab(8 + 60, 382 + 4 * 28 + 14);
    Pause(800);
    ClickTab(4 * 120 + 48, 680 + 15);
    const auto picked = ShotWhen("client_brix_panels_picked", [&](const SavedPicture& p) { return ChartArea(p) > 3000; });
    EXPECT_GT(ChartArea(picked), 3000);
    ASSERT_NO_FATAL_FAILURE(WalkSizes("client_brix_panels_picked", [&](const SavedPicture& p) { return ChartArea(p); }, 3000));

    // The multi-period view: three small charts of candles over their indicator cells.
    ClickTab(1183 + 85, 4 + 18);
    const auto smallCharts = [&](const SavedPicture& p) {
        return LaidOut(p, 905, 995) ? CountTab(p, 1005, 44, 1359, 744, Candle) : 0;
    };
    // Each of the three charts (a cell stays empty until its series comes).
    const auto leastChart = [&](const SavedPicture& p) {
        int least = std::numeric_limits<int>::max();
        for (const int top : { 72, 305, 538 })
            least = std::min(least, CountTab(p, 1005, top, 1359, top + 110, Candle));
        return least;
    };
    const auto multi = ShotWhen("client_brix_small_charts",
        [&](const SavedPicture& p) { return smallCharts(p) > 3000 && leastChart(p) > 300; });
    EXPECT_GT(smallCharts(multi), 3000) << "the small charts' candles and cells";
    EXPECT_GT(leastChart(multi), 300) << "candles in every small chart";
    ASSERT_NO_FATAL_FAILURE(WalkSizes("client_brix_small_charts", smallCharts, 3000));
    Finish();
}

} // namespace
