// The client program on a virtual display against the simulator, driven by real X input through
// product 5's pages: the lecturer's bond list, the lecturer's strategy page with today's signals and
// their history view, and the stock-futures spread page in both modes, its lists under the screen
// check. Each page is also walked at 1280x720 and 2560x1440. Every stage is kept with the frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kPageTop = 96 + 44;

class ClientLecturerRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
        checkEveryShot = true;
    }
    void LogInToProductFive(const SimulatorProcess& sim)
    {
        LogInAtDesignSize(sim);
        ClickPage(324, 24);
        ClickPage(324, 50 + 5 * 44 + 22);
        ASSERT_TRUE(Await("main frame: product 5 started", 90)) << client->Text();
    }
    // Menus 23, 24 and 25 stand sixth to eighth.
    void ClickMenu(int index) { ClickPage(16 + index * 120 + 60, 72); }
    int Light(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
    std::function<int(const SavedPicture&)> LightIn(int left, int top, int right, int bottom) const
    {
        return [=, this](const SavedPicture& p) { return Light(p, left, top, right, bottom); };
    }
    // The rising and falling candles of the stock page frame's bond tab (its chart's upper part).
    int Candles(const SavedPicture& p, const std::function<bool(Rgb)>& colour) const { return CountTab(p, 8, 30, 912, 270, colour); }
    // The bond's candles under the chart (the upper sub-chart), both colours, in its left half: the
    // live bar alone at the right end is not the bond's series.
    int BondCandles(const SavedPicture& p) const { return CountTab(p, 8, 340, 456, 470, [](Rgb c) { return Red(c) || Green(c); }); }
    // The rows under the titles' band.
    std::function<bool(const SavedPicture&)> RowsIn(int left, int right, int least) const
    {
        return [=, this](const SavedPicture& p) { return Light(p, left, kPageTop + 104, right, kPageTop + 500) > least; };
    }
};

TEST_F(ClientLecturerRoad, TheLecturersListAndStrategiesWithTodaysSignals)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInToProductFive(sim));

    ClickMenu(5);
    ASSERT_TRUE(Await("lecturer bonds: ") && Await(" rows")) << client->Text();
    ShotWhen("client_lecturer_list", RowsIn(0, 1900, 2000));
    // The parity's title sorts by it.
    ClickPage(650 + 45, kPageTop + 48 + 28);
    Pause(800);
    ShotWhen("client_lecturer_list_sorted", RowsIn(0, 1900, 2000));
    WalkSizes("client_lecturer_list", LightIn(0, kPageTop + 104, 1900, kPageTop + 400), 1000);

    ClickMenu(6);
    ASSERT_TRUE(Await("lecturer strategy 0: ")) << client->Text();
    Pause(1500);
    Shot("client_lecturer_strategy_0");
    // Strategy 4's bonds: parity 120 to 140 with a stock future.
    ClickPage(288 + 4 * 144 + 70, kPageTop + 24);
    ASSERT_TRUE(Await("lecturer strategy 4: ")) << client->Text();
    Pause(1000);
    Shot("client_lecturer_strategy_4");

    // Today's signals: the matched ones, then every one with the history button down.
    ClickPage(288 + 2 * 144 + 70, kPageTop + 24);
    ASSERT_TRUE(Await("lecturer signals: ")) << client->Text();
    ShotWhen("client_lecturer_signals", RowsIn(0, 1900, 1000));
    ClickPage(1300 + 60, kPageTop + 24);
    ASSERT_TRUE(Await("lecturer signals: ")) << client->Text();
    ShotWhen("client_lecturer_signals_all", RowsIn(0, 1900, 1500));
    WalkSizes("client_lecturer_signals", LightIn(0, kPageTop + 104, 1900, kPageTop + 400), 1000);

    // The history view: the signalled bonds' stocks beside the analysis tabs, the first one's bond
    // tab drawn with the bond's candles.
    ClickPage(198, kPageTop + 24);
    ASSERT_TRUE(Await("AnalyseCBUI: 1446 with ") && Await("AnalyseCBUI: bond 14461 with ")) << client->Text();
    const auto drawn = [this](const SavedPicture& p) {
        return std::min({ Light(p, 0, kPageTop + 96 + 44, 560, kPageTop + 400), Candles(p, Red), Candles(p, Green), BondCandles(p) });
    };
    // Every answer is in with the bond's candles: the busy sign goes from over the chart.
    ExpectBusySignGone("client_lecturer_history");
    ShotWhen("client_lecturer_history", [&](const SavedPicture& p) { return drawn(p) > 100; });
    busySignChecked = true;
    WalkSizes("client_lecturer_history", drawn, 100);
    busySignChecked = false;
    Finish();
}

TEST_F(ClientLecturerRoad, TheSpreadPageInBothModes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInToProductFive(sim));

    ClickMenu(7);
    ASSERT_TRUE(Await("stock futures spread: ")) << client->Text();
    // Both lists hold rows: the simulator's futures stand 1.5 % either way of their stocks.
    const auto both = [this](const SavedPicture& p) {
        return Light(p, 0, kPageTop + 104, 940, kPageTop + 400) > 800 && Light(p, 960, kPageTop + 104, 1900, kPageTop + 400) > 800;
    };
    // The lists with their rows pass the screen check (each row in a place of its own) at every size.
    checkEveryShot = true;
    ShotWhen("client_spread_lists", both);
    // The premium list's futures price title sorts it.
    ClickPage(340 + 50, kPageTop + 48 + 28);
    Pause(800);
    ShotWhen("client_spread_sorted", both);
    WalkSizes("client_spread_lists", [this](const SavedPicture& p) {
        return std::min(Light(p, 0, kPageTop + 104, 940, kPageTop + 300), Light(p, 960, kPageTop + 104, 1900, kPageTop + 300));
    }, 500);
    checkEveryShot = false;

    // A click on the first discount row: the analysis mode on the discount list.
    ClickPage(960 + 500, kPageTop + 104 + 36);
    Pause(1500);
    ShotWhen("client_spread_analysis", [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 96 + 44, 560, kPageTop + 400) > 500; });
    WalkSizes("client_spread_analysis", LightIn(0, kPageTop + 96 + 44, 560, kPageTop + 300), 300);
    Finish();
}

} // namespace
