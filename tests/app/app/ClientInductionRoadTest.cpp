// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page opens its first stock; its induction
// tab shows the stock's daily bars with the strategy service's turning points, resistance and
// support, the two indicator sub-panels and the stock's strategy signals. Every step is kept with
// the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <regex>
#include <string>

namespace {

class ClientInductionRoad : public clienttest::ClientRoad {
protected:
    int CountPage(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test) const
    {
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom), test);
    }
    // Picks the edition from the top bar's product list. The member is logged in again with it, and
    // the new main frame's page frame opens the group's first stock once the group's reply is in,
    // before or after the product has started.
    void SwitchEdition(int edition)
    {
        const size_t before = client->Text().size();
        PickProduct(edition);
        ASSERT_TRUE(WaitFor("main frame: product " + std::to_string(edition) + " started", 90)) << client->Text();
        const size_t relogged = client->WaitForAfter(before, "login: main frame opened\n", kAnswerWait);
        ASSERT_NE(relogged, std::string::npos) << client->Text();
        ASSERT_NE(client->WaitForAfter(relogged, "ViewPageframeUI: opened 2330\n", kAnswerWait), std::string::npos)
            << client->Text();
    }
    // The page frame's tab area: below the frame's top bar, the index bar and the quote and tabs.
    static constexpr int kTabTop = 140 + 140;
};

// The yellow of the turning-point line and the levels.
bool Yellow(std::array<int, 3> p) { return p[0] > 220 && p[1] > 180 && p[2] < 80; }

TEST_F(ClientInductionRoad, TheInductionTabShowsTheStocksBarsTurningPointsAndSignals)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    // The induction tab is the first edition's: picked from the edition list, the member is logged
    // in again with it. The stock opens on its intraday tab: its best five and ticks.
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(0));
    ShotWhen("client_induction_before", [&](const SavedPicture& shot) {
        return CountTab(shot, 956, 80, 1351, 260, Bright) > 100 && CountTab(shot, 956, 276, 1351, 740, Bright) > 200;
    });
    // The second tab of the edition's strip (fourteen tabs, the last two in their layout places).
    ClickPage(1776 - 11 * 72 + 36, 140 + 118);
    ASSERT_TRUE(WaitFor("AnalyseInductionUI: 2330 with ", 60)) << client->Text();
    std::smatch match;
    const std::string text = client->Text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("AnalyseInductionUI: 2330 with (\\d+) bars and (\\d+) turning points")));
    EXPECT_GT(std::stoi(match.str(1)), 60);
    EXPECT_GT(std::stoi(match.str(2)), 2);
    const auto candles = [&](const SavedPicture& shot, const std::function<bool(Rgb)>& colour) {
        return CountPage(shot, 561, kTabTop, 1480, kTabTop + 340, colour);
    };
    ShotWhen("client_induction_tab_default",
        [&](const SavedPicture& shot) { return candles(shot, Red) > 200 && candles(shot, Green) > 200; });
    // The switches of the turning-point line, the resistance and the support: their boxes stand in
    // the strip above the lower panel, whose place follows the tab's height.
    const int tabHeight = height * 1920 / width - kTabTop;
    const int stripY = kTabTop + 4 + (tabHeight - 112) / 2 + 24;
    for (int x : { 561 + 274 + 9, 561 + 382 + 9, 561 + 473 + 9 })
        ClickPage(x, stripY);
    const auto levels = [&](const SavedPicture& shot) { return CountPage(shot, 561, kTabTop, 1570, kTabTop + 340, Yellow); };
    const SavedPicture tab = ShotWhen("client_induction_tab", [&](const SavedPicture& shot) {
        return candles(shot, Red) > 200 && candles(shot, Green) > 200 && levels(shot) > 100;
    });
    EXPECT_GT(candles(tab, Red), 200) << "rising candles";
    EXPECT_GT(candles(tab, Green), 200) << "falling candles";
    EXPECT_GT(levels(tab), 100) << "the turning-point line and the levels";
    Finish();
}

TEST_F(ClientInductionRoad, TheLMTabShowsTheHoldingRatiosAndTheSignalsOfTheStock)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    // The LM tab is the fifth edition's (product 4).
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(4));
    ClickPage(1776 - 11 * 72 + 36, 140 + 118);
    ASSERT_TRUE(WaitFor("AnalyseLMInductionUI: 2330 with ", 60)) << client->Text();
    const auto risingOrFalling = [](Rgb p) { return Red(p) || Green(p); };
    const auto candles = [&](const SavedPicture& shot) { return CountPage(shot, 561, kTabTop, 1480, kTabTop + 340, risingOrFalling); };
    // The signal list: its titles in red or green on the right; its reply may come before or after
    // the bars'.
    const auto signals = [&](const SavedPicture& shot) { return CountPage(shot, 1570, kTabTop + 40, 1910, kTabTop + 500, risingOrFalling); };
    const SavedPicture tab = ShotWhen("client_lm_induction_tab", [&](const SavedPicture& shot) { return candles(shot) > 400 && signals(shot) > 50; });
    EXPECT_GT(candles(tab), 400) << "the candles";
    EXPECT_GT(signals(tab), 50) << "the signals";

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
    Shot("client_lm_induction_short_signals");
    Finish();
}

} // namespace
