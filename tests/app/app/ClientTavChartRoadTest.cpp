// The client program on a virtual display against the simulator in session, driven by real X
// input, in the Tav edition the demo account starts in: the watch-list page opens 2330 on the
// Tav intraday chart; the overlay picker switches on the CDP levels, two EMA lines of the
// product's service and the 5-minute average, today's high is ticked under the chart, and the
// list beside the tick list shows the day's strategy signals. Every step is kept with the test
// frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ClientTavChartRoad : public clienttest::ClientRoad {
protected:
    // A point of a dialog's design, which the main frame places under its top bar and index bar.
    void ClickDialog(int x, int y) { ClickPage(x, kPageFrameTop + y); }

    static bool Orange(Rgb p) { return p[0] > 220 && p[1] > 110 && p[1] < 170 && p[2] < 80; }
};

TEST_F(ClientTavChartRoad, TheTavChartWithItsOverlaysPickerAndSignals)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 11:40" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    // The chart's lines come in any order.
    ASSERT_TRUE(WaitFor("AnalyseTavRealtimeChartUI: 2330 with ", 60)) << client->Text();

    // The picker: the CDP family by its switch, the first two EMA lines and the 5-minute average
    // from their rows.
    ClickTab(146, 407);
    ClickDialog(728, 412);
    ClickDialog(811, 500);
    ClickDialog(961, 500);
    ClickDialog(811, 552);
    // The picture once what the page asked for has come: the busy sign stands in front of the
    // picker while requests are outstanding, and goes before its own half-minute time-out.
    ExpectBusySignGone("client_tav_picker", 30);
    const SavedPicture picker = Shot("client_tav_picker");
    // The picker's backdrop dims every part of the page, the stock column on the right too.
    for (const screencheck::Finding& finding : CheckScreens("client_tav_picker", screencheck::kExceptions)) {
        if (finding.rule == "dim")
            ADD_FAILURE() << finding.Text();
    }
    EXPECT_GT(Count(picker, X(640), TopY(kPageFrameTop + 296), X(1280), TopY(kPageFrameTop + 728), Bright), 300) << "the picker's texts";
    ClickDialog(1000, 690);
    // Today's high under the chart.
    ClickTab(280, 407);
    ClickTab(399, 407);
    ASSERT_TRUE(WaitFor("AnalyseTavRealtimeChartUI: 2330 EMA line of list 1 with ", 60)) << client->Text();
    ASSERT_TRUE(WaitFor("AnalyseTavRealtimeChartUI: 2330 signals of the day: ", 90)) << client->Text();
    // Drawn after the replies.
    ClickTab(1142, 280);
    const SavedPicture chart = Shot("client_tav_chart");
    EXPECT_GT(CountTab(chart, 30, 60, 872, 344, Orange), 60) << "the EMA lines";
    EXPECT_GT(CountTab(chart, 956, 300, 1343, 740, [](Rgb p) { return Red(p) || Green(p); }), 200) << "the signal rows";
    Finish();
}

} // namespace
