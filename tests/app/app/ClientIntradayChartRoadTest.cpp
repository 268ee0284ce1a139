// The client program on a virtual display against the simulator in session, driven by real X
// input: an emerging-board stock found through the watch-list page's search box opens on its
// intraday chart to 15:00; the edition with the generic intraday tab, chosen from the top bar,
// shows 2330's chart with the two exchange indices ticked under it and the money-flow panel picked
// below. Every step is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ClientIntradayChartRoad = clienttest::ClientRoad;

TEST_F(ClientIntradayChartRoad, EmergingAndListedStocksShowTheirDayMinuteByMinute)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 11:40" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();

    // An emerging-board stock from the search box: its own chart, 09:00 to 15:00.
    ClickPage(240, 140 + 856);
    Type("7332");
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 7332")) << client->Text();
    const auto line = [](Rgb p) { return Red(p) || Green(p); };
    const SavedPicture emerging = ShotWhen("client_intraday_emerging", [&](const SavedPicture& p) {
        return CountTab(p, 12, 40, 872, 680, line) > 200 && CountTab(p, 956, 276, 1351, 740, Bright) > 200;
    });
    EXPECT_GT(CountTab(emerging, 12, 40, 872, 680, line), 200) << "the price line and its fill";
    EXPECT_GT(CountTab(emerging, 956, 276, 1351, 740, Bright), 200) << "the tick list";

    // The edition with the generic intraday tab, from the top bar's product list.
    ClickPage(324, 24);
    const size_t beforeEdition = client->Text().size();
    ClickPage(324, 72);
    ASSERT_TRUE(WaitFor("main frame: product 0 started", 90)) << client->Text();
    // The edition's page frame opens 2330 on the intraday tab, whose price line is then drawn.
    ASSERT_NE(client->WaitForAfter(beforeEdition, "ViewPageframeUI: opened 2330", kAnswerWait), std::string::npos)
        << client->Text();
    SavedPicture opened;
    ASSERT_TRUE(CaptureWindowUntil(window, folder / "listed.png", opened,
        [&](const SavedPicture& p) { return CountTab(p, 12, 40, 872, 680, line) > 200; }, std::chrono::seconds(60)))
        << "the price line of 2330";
    // Both exchange indices under the price line, and the money flow below.
    ClickTab(129, 413);
    ClickTab(255, 413);
    ClickTab(216, 525);
    // The index lines are placed by the client's own date, which is not the simulator's day here;
    // the chart's tests draw them.
    const auto flow = [](Rgb p) { return p[0] > 70 && p[0] < 130 && p[1] > 180 && p[2] > 230; };
    const SavedPicture listed = ShotWhen("client_intraday_listed", [&](const SavedPicture& p) {
        return CountTab(p, 12, 544, 872, 744, flow) > 60 && CountTab(p, 956, 80, 1351, 260, Bright) > 100;
    });
    EXPECT_GT(CountTab(listed, 12, 544, 872, 744, flow), 60) << "the money-flow line";
    EXPECT_GT(CountTab(listed, 956, 80, 1351, 260, Bright), 100) << "the best five";

    // The cross-hair on a minute of the morning.
    DoubleClickAt(X(kAnalysisTabLeft + 300), TopY(kAnalysisTabTop + 200));
    Shot("client_intraday_cursor");
    Finish();
}

} // namespace
