// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page opens its first stock; its induction
// tab shows the stock's daily bars with the strategy service's turning points, resistance and
// support, the two indicator sub-panels and the stock's strategy signals. Every step is kept with
// the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

class ClientInductionRoad : public clienttest::ClientRoad {
protected:
    int CountPage(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test) const
    {
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom), test);
    }
    // The page frame's tab area: below the frame's top bar, the index bar and the quote and tabs.
    static constexpr int kTabTop = 140 + 140;
};

TEST_F(ClientInductionRoad, TheInductionTabShowsTheStocksBarsTurningPointsAndSignals)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    Pause(2000);
    // The induction tab is the first edition's: picked from the edition list, the member is logged
    // in again with it.
    ClickPage(324, 24);
    Pause(600);
    ClickPage(324, 50 + 22);
    ASSERT_TRUE(WaitFor("main frame: product 0 started", 90)) << client->Text();
    Pause(5000);
    Shot("client_induction_before");
    // The second tab of the edition's strip (fourteen tabs, the last two in their layout places).
    ClickPage(1776 - 11 * 72 + 36, 140 + 118);
    ASSERT_TRUE(WaitFor("AnalyseInductionUI: 2330 with ", 60)) << client->Text();
    std::smatch match;
    const std::string text = client->Text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("AnalyseInductionUI: 2330 with (\\d+) bars and (\\d+) turning points")));
    EXPECT_GT(std::stoi(match.str(1)), 60);
    EXPECT_GT(std::stoi(match.str(2)), 2);
    Pause(4000);
    Shot("client_induction_tab_default");
    // The switches of the turning-point line, the resistance and the support: their boxes stand in
    // the strip above the lower panel, whose place follows the tab's height.
    const int tabHeight = height * 1920 / width - kTabTop;
    const int stripY = kTabTop + 4 + (tabHeight - 112) / 2 + 24;
    for (int x : { 561 + 274 + 9, 561 + 382 + 9, 561 + 473 + 9 }) {
        ClickPage(x, stripY);
        Pause(400);
    }
    Pause(1000);
    const SavedPicture tab = Shot("client_induction_tab");
    const auto red = [](Rgb p) { return p[0] > 190 && p[1] < 90 && p[2] < 90; };
    const auto green = [](Rgb p) { return p[1] > 140 && p[0] < 90 && p[2] < 90; };
    EXPECT_GT(CountPage(tab, 561, kTabTop, 1480, kTabTop + 340, red), 200) << "rising candles";
    EXPECT_GT(CountPage(tab, 561, kTabTop, 1480, kTabTop + 340, green), 200) << "falling candles";
    const auto yellow = [](Rgb p) { return p[0] > 220 && p[1] > 180 && p[2] < 80; };
    EXPECT_GT(CountPage(tab, 561, kTabTop, 1570, kTabTop + 340, yellow), 100) << "the turning-point line and the levels";
    Finish();
}

TEST_F(ClientInductionRoad, TheLMTabShowsTheHoldingRatiosAndTheSignalsOfTheStock)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    Pause(2000);
    // The LM tab is the fifth edition's (product 4).
    ClickPage(324, 24);
    Pause(600);
    ClickPage(324, 50 + 4 * 44 + 22);
    ASSERT_TRUE(WaitFor("main frame: product 4 started", 90)) << client->Text();
    Pause(5000);
    ClickPage(1776 - 11 * 72 + 36, 140 + 118);
    ASSERT_TRUE(WaitFor("AnalyseLMInductionUI: 2330 with ", 60)) << client->Text();
    Pause(4000);
    const SavedPicture tab = Shot("client_lm_induction_tab");
    const auto red = [](Rgb p) { return p[0] > 190 && p[1] < 90 && p[2] < 90; };
    const auto green = [](Rgb p) { return p[1] > 140 && p[0] < 90 && p[2] < 90; };
    EXPECT_GT(CountPage(tab, 561, kTabTop, 1480, kTabTop + 340, red) + CountPage(tab, 561, kTabTop, 1480, kTabTop + 340, green), 400)
        << "the candles";
    // The signal list: its titles in red or green on the right.
    EXPECT_GT(CountPage(tab, 1570, kTabTop + 40, 1910, kTabTop + 500, red) + CountPage(tab, 1570, kTabTop + 40, 1910, kTabTop + 500, green), 50)
        << "the signals";

    // The request named the device by the program's hashed id, which the simulator accepted.
    std::string log;
    ASSERT_EQ(sim.Request("GET", "/_sim/log?kind=http", {}, {}, &log), 200);
    std::smatch device;
    ASSERT_TRUE(std::regex_search(log, device, std::regex("\"deviceUUID\": ?\"([^\"]*)\"")));
    EXPECT_TRUE(std::regex_match(device.str(1), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << device.str(1);
    EXPECT_EQ(log.find("\"result\": 905"), std::string::npos);

    // The short kinds' tab lists only the signals of its first type.
    ClickPage(561 + 1241 + 56, kTabTop + 4 + 18);
    Pause(1500);
    Shot("client_lm_induction_short_signals");
    Finish();
}

} // namespace
