// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page opens 2330; its institutional-investors
// tab shows the day candles over the three net-buying bands, then the week and the month with the
// fund list; the margin, main-force and day-trade tabs follow, each with its crosshair switched on by
// a double click. The window is walked at 1920 by 1024, 1280 by 720 and 2560 by 1440. Every step is
// kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>

namespace {

using clienttest::XdoTool;

class ClientChipsRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // A screen large enough for the largest window walked.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }

    static bool Candle(Rgb p) { return Red(p) || Green(p); }
    // The crosshair's yellow.
    static bool Crosshair(Rgb p) { return p[0] > 230 && p[1] > 180 && p[1] < 220 && p[2] < 60; }
    // The margin bands' blue.
    static bool MarginBar(Rgb p) { return p[0] < 40 && p[1] > 150 && p[2] > 190; }

    // The tabs of product 2's strip: 法人, 融資券, 主力, 當沖.
    static constexpr int kLegalTabX = 1236;
    static constexpr int kMarginTabX = 1308;
    static constexpr int kMainforceTabX = 1380;
    static constexpr int kDaytradeTabX = 1452;
};

TEST_F(ClientChipsRoad, TheFourChipsTabsWithTheirCrosshairsAtThreeWindowSizes)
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

        // The institutional investors by day: candles over the three bands of net buying, its
        // detail list beside them.
        ASSERT_NO_FATAL_FAILURE(OpenTab(kLegalTabX, "AnalyseLegalUI: 2330 with "));
        const auto legal = ShotWhen("client_chips_legal_day" + s, [&](const SavedPicture& p) {
            return CountTab(p, 8, 96, 863, 398, Candle) > 1500 && CountTab(p, 8, 426, 863, 718, Candle) > 800
                && CountTab(p, 954, 46, 1353, 740, Bright) > 300;
        });
        EXPECT_GT(CountTab(legal, 8, 96, 863, 398, Candle), 1500) << "the candles";
        EXPECT_GT(CountTab(legal, 8, 426, 863, 718, Candle), 800) << "the bands' bars";
        DoubleClickTab(600, 250);
        const auto legalCross = ShotWhen("client_chips_legal_crosshair" + s,
            [&](const SavedPicture& p) { return CountTab(p, 8, 96, 863, 718, Crosshair) > 300; });
        EXPECT_GT(CountTab(legalCross, 8, 96, 863, 718, Crosshair), 300) << "the crosshair's lines";
        DoubleClickTab(600, 250);
        if (first) {
            // The week and the month, then the fund list with its summary.
            ASSERT_NO_FATAL_FAILURE(ClickTabAndWait(104, 22, "rows of period 1"));
            ShotWhen("client_chips_legal_week", [&](const SavedPicture& p) { return CountTab(p, 8, 96, 863, 398, Candle) > 1500; });
            ClickTab(1102, 22);
            ASSERT_NO_FATAL_FAILURE(ClickTabAndWait(168, 22, "rows of period 2"));
            const auto month = ShotWhen("client_chips_legal_month_funds", [&](const SavedPicture& p) {
                return CountTab(p, 8, 96, 863, 398, Candle) > 1500 && CountTab(p, 954, 46, 1353, 400, Bright) > 300;
            });
            EXPECT_GT(CountTab(month, 954, 46, 1353, 400, Bright), 300) << "the summary and the funds";
            ClickTab(1006, 22);
            ASSERT_NO_FATAL_FAILURE(ClickTabAndWait(40, 22, "rows of period 0"));
        }

        // The margin tab: its three balances in blue bars.
        ASSERT_NO_FATAL_FAILURE(OpenTab(kMarginTabX, "AnalyseMarginUI: 2330 with "));
        DoubleClickTab(600, 250);
        const auto margin = ShotWhen("client_chips_margin" + s, [&](const SavedPicture& p) {
            return CountTab(p, 8, 58, 863, 398, Candle) > 1500 && CountTab(p, 8, 426, 863, 718, MarginBar) > 800
                && CountTab(p, 8, 58, 863, 718, Crosshair) > 300;
        });
        EXPECT_GT(CountTab(margin, 8, 426, 863, 718, MarginBar), 800) << "the balances";
        EXPECT_GT(CountTab(margin, 8, 58, 863, 718, Crosshair), 300) << "the crosshair";

        // The main force: three panels of its indicator series.
        ASSERT_NO_FATAL_FAILURE(OpenTab(kMainforceTabX, "AnalyseMainforceUI: 2330 with "));
        DoubleClickTab(600, 150);
        const auto mainforce = ShotWhen("client_chips_mainforce" + s, [&](const SavedPicture& p) {
            return CountTab(p, 70, 293, 863, 701, Candle) > 800 && CountTab(p, 70, 64, 863, 701, Crosshair) > 200;
        });
        EXPECT_GT(CountTab(mainforce, 70, 293, 863, 701, Candle), 800) << "the histograms";

        // The day trades: the ratio under the candles, its headline, the detail list.
        ASSERT_NO_FATAL_FAILURE(OpenTab(kDaytradeTabX, "AnalyseDaytradeUI: 2330 with "));
        DoubleClickTab(600, 250);
        const auto daytrade = ShotWhen("client_chips_daytrade" + s, [&](const SavedPicture& p) {
            return CountTab(p, 8, 56, 863, 465, Candle) > 1500 && CountTab(p, 8, 56, 863, 704, Crosshair) > 300;
        });
        EXPECT_GT(CountTab(daytrade, 8, 56, 863, 465, Candle), 1500) << "the candles";
    }
    Finish();
}

} // namespace
