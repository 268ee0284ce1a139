// The client program on a virtual display against the simulator, driven by real X input through the
// convertible-bond chart tabs: in the first edition the watch-list page opens 1128 (a stock with two
// bonds), its bond tab shows the stock's candles with the bond's, another bond is picked from the
// strip and MACD above, the function strip is dragged; the tab is walked at 1280x720 and 2560x1440.
// In the signal edition the tab of a stock opened without a bond spans the full width, the bond's
// sub-charts saying there is no data. Every stage is kept with the frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

class ClientCBChartRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    // Picks the edition from the top bar's product list; the member is logged in again with it.
    void SwitchEdition(int edition)
    {
        const size_t before = client->Text().size();
        PickProduct(edition);
        ASSERT_TRUE(WaitFor("main frame: product " + std::to_string(edition) + " started", 90)) << client->Text();
        ASSERT_NE(client->WaitForAfter(before, "login: main frame opened\n", kAnswerWait), std::string::npos)
            << client->Text();
        Pause(1500);
    }
    // The rising and falling candles of the tab's chart (the upper two fifths of its left part).
    int Candles(const SavedPicture& shot, const std::function<bool(Rgb)>& colour, int right = 912) const
    {
        return CountTab(shot, 8, 30, right, 270, colour);
    }
    // The bond's volume bars under the chart (the lower half of the sub-chart area).
    int BondHalf(const SavedPicture& shot, const std::function<bool(Rgb)>& colour, int right = 912) const
    {
        return CountTab(shot, 8, 490, right, 650, colour);
    }
    // The selected function button's orange caption and frame at the function strip's start.
    static bool Orange(Rgb p) { return p[0] > 200 && p[1] > 140 && p[1] < 200 && p[2] < 90; }
    int SelectedAtStripStart(const SavedPicture& shot) const { return CountTab(shot, 0, 684, 200, 716, Orange); }
    // A press on the tab, a move sideways in six steps and the release.
    void DragTab(int fromX, int toX, int y)
    {
        MovePointer(X(kAnalysisTabLeft + fromX), TopY(kAnalysisTabTop + y));
        clienttest::XdoTool(displayName, { "mousedown", "1" });
        for (int step = 1; step <= 6; ++step)
            MovePointer(X(kAnalysisTabLeft + fromX + (toX - fromX) * step / 6), TopY(kAnalysisTabTop + y));
        clienttest::XdoTool(displayName, { "mouseup", "1" });
        Handled("MouseUp 1");
    }
    // The bond tab is the strip's third in the first edition (the second, 訊號K, in the signal one):
    // both stand at the same place, the strip's last two keeping theirs.
    static constexpr int kBondTabX = 1776 - 11 * 72 + 36;
};

TEST_F(ClientCBChartRoad, TheBondTabShowsTheStockWithItsBondAnotherBondAndMacd)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(0));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    const size_t before = client->Text().size();
    Type("1128");
    ASSERT_NE(client->WaitForAfter(before, "ViewPageframeUI: opened 1128", kAnswerWait), std::string::npos)
        << client->Text();
    Pause(800);
    OpenTab(kBondTabX, "AnalyseCBUI: 1128 with ");
    ASSERT_TRUE(WaitFor("AnalyseCBUI: bond 11281 with ", 60)) << client->Text();
    // The bond's volume left of today's bar: its history has come, not only its quote.
    const auto bondHistory = [&](const SavedPicture& shot) { return BondHalf(shot, Red, 700) + BondHalf(shot, Green, 700); };
    const SavedPicture tab = ShotWhen("client_cb_chart_tab", [&](const SavedPicture& shot) {
        return Candles(shot, Red) > 200 && Candles(shot, Green) > 200 && bondHistory(shot) > 400;
    });
    EXPECT_GT(Candles(tab, Red), 200) << "rising candles";
    EXPECT_GT(Candles(tab, Green), 200) << "falling candles";
    EXPECT_GT(bondHistory(tab), 400) << "the bond's volume";
    // The bond card beside the chart: its lines of text.
    EXPECT_GT(CountTab(tab, 1010, 10, 1350, 500, Bright), 500) << "the bond card";

    // The strip's second bond stands left of the first (tabs of 110 from the strip's right end).
    ClickTabAndWait(146 + 766 - 2 * 110 + 55, 282 + 11, "AnalyseCBUI: bond 11282 with ");
    Shot("client_cb_chart_second_bond");

    // MACD above: the function list opens under its button; row 8 of the analysis tab.
    ClickTab(72, 282 + 11);
    Pause(600);
    ClickTab(60, 304 + 8 * 24 + 12);
    const SavedPicture macd = ShotWhen("client_cb_chart_macd", [&](const SavedPicture& p) { return SelectedAtStripStart(p) > 30; });

    // A drag along the function strip moves it: the selected button at its start goes out of view,
    // and the release picks nothing (the bond's volume stays below).
    ASSERT_GT(SelectedAtStripStart(macd), 30) << "the bond's volume button selected at the strip's start";
    DragTab(700, 400, 700);
    const SavedPicture dragged = ShotWhen("client_cb_chart_strip_dragged", [&](const SavedPicture& p) {
        return SelectedAtStripStart(p) < 5 && BondHalf(p, Red) + BondHalf(p, Green) > 400;
    });
    EXPECT_LT(SelectedAtStripStart(dragged), 5) << "the strip moved left under the pointer";
    EXPECT_GT(BondHalf(dragged, Red) + BondHalf(dragged, Green), 400) << "still the bond's volume below";

    WalkSizes("client_cb_chart", [&](const SavedPicture& shot) { return std::min(Candles(shot, Red), Candles(shot, Green)); }, 100);
    Finish();
}

TEST_F(ClientCBChartRoad, TheSignalEditionsTabSpansTheFullWidthForAStockWithoutABond)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(3));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    OpenTab(kBondTabX, "AnalyseCBInductionUI: 2330 with ");
    const SavedPicture tab = ShotWhen("client_cb_induction_full_width",
        [&](const SavedPicture& shot) { return Candles(shot, Red, 1260) > 200 && Candles(shot, Green, 1260) > 200; });
    EXPECT_GT(Candles(tab, Red, 1260) + Candles(tab, Green, 1260), Candles(tab, Red) + Candles(tab, Green))
        << "candles right of the normal chart's end";
    // Without a bond the bond's candles and volume say there is no data instead of drawing nothing.
    EXPECT_LT(CountTab(tab, 8, 310, 1260, 650, Red) + CountTab(tab, 8, 310, 1260, 650, Green), 30)
        << "no bars in the bond's halves";
    EXPECT_GT(CountTab(tab, 500, 380, 800, 420, [](Rgb p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; }), 50)
        << "the no-data text of the upper half";
    WalkSizes("client_cb_induction", [&](const SavedPicture& shot) { return Candles(shot, Red, 1260); }, 100);
    Finish();
}

} // namespace
