// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page opens 2330; its price-volume tab shows
// today's bars, then a range with the hint of a bar under the pointer and the crosshair; the
// shareholding tab shows its weekly charts with a crosshair, its largest holders and the board's
// pledges; the directors' and supervisors' tab its pie of holder groups and the company rows. The
// window is walked at 1920 by 1024, 1280 by 720 and 2560 by 1440; back at the first size a related
// stock's link on the directors' tab opens that stock. Every step is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace {

using clienttest::XdoTool;

class ClientHoldersRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // A screen large enough for the largest window walked.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }

    // The bars' grey blue and the range's blue over them.
    static bool Bar(Rgb p) { return p[0] > 40 && p[0] < 70 && p[1] > 42 && p[1] < 70 && p[2] > 60 && p[2] < 90; }
    static bool RangeBar(Rgb p) { return p[0] < 40 && p[1] > 140 && p[2] > 180; }
    static bool Crosshair(Rgb p) { return p[0] > 230 && p[1] > 180 && p[1] < 220 && p[2] < 60; }
    static bool MajorBar(Rgb p) { return p[0] > 60 && p[0] < 100 && p[1] > 160 && p[1] < 200 && p[2] > 220; }
    // The pie's sector of the other holders (#91d8a0) and of the board (#ffa03d).
    static bool OthersSector(Rgb p) { return p[0] > 125 && p[0] < 165 && p[1] > 195 && p[1] < 235 && p[2] > 140 && p[2] < 180; }
    static bool BoardSector(Rgb p) { return p[0] > 235 && p[1] > 140 && p[1] < 180 && p[2] > 40 && p[2] < 85; }

    // Product 2's strip: 分價, 股東 and 董監.
    static constexpr int kPriceTabX = 1092;
    static constexpr int kShareholderTabX = 1596;
    static constexpr int kSupervisorTabX = 1884;
};

TEST_F(ClientHoldersRoad, ThePriceVolumeAndShareholdingTabsAtThreeWindowSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();

    const struct {
        int w, h;
        std::string name;
    } sizes[] = { { 1920, 1024, "" }, { 1280, 720, "_1280" }, { 2560, 1440, "_2560" } };
    for (const auto& size : sizes) {
        Resize(size.w, size.h);
        MovePointer(X(300), TopY(900));
        const std::string& s = size.name;
        const bool first = s.empty();

        // Today's bars beside the distribution and the trades.
        ASSERT_NO_FATAL_FAILURE(OpenTab(kPriceTabX, "AnalysePriceUI: 2330 with "));
        if (first) {
            const auto today = ShotWhen("client_holders_price_today", [&](const SavedPicture& p) {
                return CountTab(p, 80, 84, 852, 720, Bar) > 2000 && CountTab(p, 80, 84, 852, 720, Red) + CountTab(p, 80, 84, 852, 720, Green) > 100;
            });
            EXPECT_GT(CountTab(today, 80, 84, 852, 720, Bar), 2000) << "today's bars";
        }
        // Twenty days more: the range's part of each bar in blue; the hint of the bar under the pointer.
        ASSERT_NO_FATAL_FAILURE(ClickTabAndWait(8 + 4 * 68 + 32, 57, "range 4"));
        MovePointer(X(kAnalysisTabLeft + 120), TopY(kAnalysisTabTop + 400));
        Pause(300);
        MovePointer(X(kAnalysisTabLeft + 124), TopY(kAnalysisTabTop + 404));
        const auto range = ShotWhen("client_holders_price_range" + s, [&](const SavedPicture& p) {
            // The chart reaches the tab's bottom, which lies lower in taller windows.
            return CountTab(p, 80, 84, 852, 720, RangeBar) > 600 && CountTab(p, 612, 84, 852, 800, Bright) > 40;
        });
        EXPECT_GT(CountTab(range, 80, 84, 852, 720, RangeBar), 600) << "the range's lots";
        // Within the morning's minutes (the clock is at 10:30).
        DoubleClickTab(200, 300);
        const auto cross = ShotWhen("client_holders_price_crosshair" + s,
            [&](const SavedPicture& p) { return CountTab(p, 80, 84, 852, 720, Crosshair) > 120; });
        EXPECT_GT(CountTab(cross, 80, 84, 852, 720, Crosshair), 120) << "the crosshair";
        DoubleClickTab(200, 300);
        ASSERT_NO_FATAL_FAILURE(ClickTabAndWait(8 + 32, 57, "range 0"));

        // The shareholding tab: three weekly charts, then a crosshair on a week with its hints.
        ASSERT_NO_FATAL_FAILURE(OpenTab(kShareholderTabX, "AnalyseShareholderUI: 2330 with "));
        const auto weeks = ShotWhen("client_holders_distribution" + s,
            [&](const SavedPicture& p) { return CountTab(p, 70, 110, 860, 720, MajorBar) > 1000; });
        EXPECT_GT(CountTab(weeks, 70, 110, 860, 720, MajorBar), 1000) << "the large holders' bars";
        DoubleClickTab(600, 200);
        const auto weekCross = ShotWhen("client_holders_distribution_crosshair" + s,
            [&](const SavedPicture& p) { return CountTab(p, 70, 110, 860, 720, Crosshair) > 200; });
        EXPECT_GT(CountTab(weekCross, 70, 110, 860, 720, Crosshair), 200) << "the crosshair";
        DoubleClickTab(600, 200);
        // The largest holders, then the board's pledges.
        ClickTab(8 + 96 + 46, 21);
        const auto holders = ShotWhen("client_holders_top10" + s,
            [&](const SavedPicture& p) { return CountTab(p, 948, 90, 1355, 500, Bright) > 500; });
        EXPECT_GT(CountTab(holders, 948, 90, 1355, 500, Bright), 500) << "the holder list";
        ClickTab(8 + 2 * 96 + 46, 21);
        const auto pledges = ShotWhen("client_holders_pledges" + s,
            [&](const SavedPicture& p) { return CountTab(p, 8, 270, 1351, 740, Bright) > 300; });
        EXPECT_GT(CountTab(pledges, 8, 270, 1351, 740, Bright), 300) << "the pledge list";
        ClickTab(8 + 46, 21);

        // The directors' and supervisors' tab: the pie over the group list, the company rows.
        ASSERT_NO_FATAL_FAILURE(OpenTab(kSupervisorTabX, "AnalyseSupervisorUI: 2330 holdings of "));
        const auto board = ShotWhen("client_holders_supervisors" + s, [&](const SavedPicture& p) {
            return CountTab(p, 0, 50, 440, 560, OthersSector) > 3000 && CountTab(p, 452, 8, 1340, 700, Bright) > 1500;
        });
        EXPECT_GT(CountTab(board, 0, 50, 440, 560, OthersSector), 3000) << "the other holders' sector";
        EXPECT_GT(CountTab(board, 0, 50, 440, 560, BoardSector), 100) << "the board's sector";
        EXPECT_GT(CountTab(board, 452, 8, 1340, 700, Bright), 1500) << "the company rows";
    }

    // Back at the design size, the first of the same industry's stocks (the fourteenth row's first
    // link) opens that stock.
    Resize(1920, 1024);
    ASSERT_NO_FATAL_FAILURE(OpenTab(kShareholderTabX, "AnalyseShareholderUI: 2330 with "));
    ASSERT_NO_FATAL_FAILURE(OpenTab(kSupervisorTabX, "AnalyseSupervisorUI: 2330 holdings of "));
    const size_t beforeLink = client->Text().size();
    ClickTab(452 + 208 + 24, 8 + 13 * 36 + 18);
    const std::string prefix = "ViewPageframeUI: opened ";
    const size_t opened = client->WaitForAfter(beforeLink, prefix, kAnswerWait);
    ASSERT_NE(opened, std::string::npos) << client->Text();
    const std::string related = client->Text().substr(opened, 4);
    EXPECT_NE(related, "2330") << "a related stock, not the one shown";
    Pause(1500);
    Shot("client_holders_related_stock");
    Finish();
}

} // namespace
