// The client program on a virtual display against the simulator, driven by real X input: logged in
// with the demo account, the watch-list page opens 2330; its chips tab shows the institutional board,
// the top-15 brokers and the chart, then the branch view of the first buyer with a range picked on
// the date-range picker; the calendar and news tab shows the stock's events and news, and a tap on a
// news row hands the article's page to the desktop's opener. The window is walked at 1920 by 1024,
// 1280 by 720 and 2560 by 1440. Every step is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using clienttest::XdoTool;

class ClientChipsTabsRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
        if (IsSkipped())
            return;
        // A stand-in for the desktop's opener that keeps what it was given.
        const std::filesystem::path bin = folder / "bin";
        std::filesystem::create_directories(bin);
        {
            std::ofstream opener(bin / "xdg-open");
            opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (folder / "opened.txt").string() << "'\n";
        }
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        extraEnvironment["PATH"] = bin.string() + ":" + (path ? path : "/usr/bin:/bin");
    }
    std::string Opened() const
    {
        std::ifstream in(folder / "opened.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static bool Candle(Rgb p) { return Red(p) || Green(p); }
    static bool Amber(Rgb p) { return p[0] > 200 && p[1] > 140 && p[2] < 100; }
    static bool Shading(Rgb p) { return p[0] > 60 && p[0] < 140 && p[1] > 50 && p[1] < 120 && p[2] < 60; }

    // Product 2's strip: 籌碼 and 行事曆.
    static constexpr int kChipsTabX = 1524;
    static constexpr int kCalendarTabX = 1812;
};

TEST_F(ClientChipsTabsRoad, TheChipsTabInBothModesAndTheCalendarWithItsNews)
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

        // The overview: the board's rings, the top-15 lists and the chart on the right.
        ASSERT_NO_FATAL_FAILURE(ClickAndWait([&] { ClickPage(kChipsTabX, kPageFrameTop + kTabButtonY); }, "AnalyseChipsUI: 2330 with 120 bars"));
        const auto overview = ShotWhen("client_chipstab_overview" + s, [&](const SavedPicture& p) {
            return CountTab(p, 764, 84, 1351, 274, Candle) > 800 && CountTab(p, 8, 84, 672, 264, Candle) > 800
                && CountTab(p, 8, 408, 672, 740, Bright) > 300;
        });
        EXPECT_GT(CountTab(overview, 764, 84, 1351, 274, Candle), 800) << "the candles";
        EXPECT_GT(CountTab(overview, 8, 84, 672, 264, Candle), 800) << "the ring gauges";
        EXPECT_GT(CountTab(overview, 794, 408, 1249, 428, Candle), 2000) << "the power bar";

        // The branch view: the first buyer's daily trades under the second chart.
        ASSERT_NO_FATAL_FAILURE(ClickAndWait([&] { ClickTab(210, 22); }, "AnalyseChipsUI: branch "));
        const auto branch = ShotWhen("client_chipstab_branch" + s, [&](const SavedPicture& p) {
            return CountTab(p, 84, 126, 672, 276, Candle) > 800 && CountTab(p, 764, 440, 1351, 520, Candle) > 100
                && CountTab(p, 8, 404, 652, 740, Candle) > 500;
        });
        EXPECT_GT(CountTab(branch, 764, 440, 1351, 520, Candle), 100) << "the branch's net bars";
        EXPECT_GT(CountTab(branch, 8, 404, 652, 740, Candle), 500) << "the branch list's bars";
        if (!first) {
            ClickTab(74, 22);
            Pause(1000);
        }

        if (first) {
            // A custom range: 3 March to 10 March on the picker (March 2025 starts on a Saturday).
            ClickTab(1293, 22);
            Pause(1500);
            Shot("client_chipstab_picker");
            ClickPage(480 + 64 + 32, 372 + 52 + 26);
            ClickPage(992 + 64 + 32, 372 + 2 * 52 + 26);
            Pause(500);
            ASSERT_NO_FATAL_FAILURE(ClickAndWait([&] { ClickPage(1192, 810); }, "broker ranks of period 0"));
            const auto range = ShotWhen("client_chipstab_range", [&](const SavedPicture& p) {
                return CountTab(p, 84, 126, 672, 276, Shading) > 300;
            });
            EXPECT_GT(CountTab(range, 84, 126, 672, 276, Shading), 300) << "the range's shading";
            EXPECT_GT(CountTab(range, 228, 84, 664, 118, Amber), 20) << "the range's dates";
            // Back to the overview and its first period for the sizes that follow.
            ClickTab(74, 22);
            Pause(500);
            ClickTab(392, 22);
            Pause(1000);
        }

        // The calendar and news tab.
        ASSERT_NO_FATAL_FAILURE(ClickAndWait([&] { ClickPage(kCalendarTabX, kPageFrameTop + kTabButtonY); }, "AnalyseCalendarUI: 300 news rows"));
        const auto calendar = ShotWhen("client_calendartab" + s, [&](const SavedPicture& p) {
            return CountTab(p, 8, 8, 560, 740, Bright) > 150 && CountTab(p, 576, 56, 1351, 740, Bright) > 1000;
        });
        EXPECT_GT(CountTab(calendar, 576, 56, 1351, 740, Bright), 1000) << "the news rows";
        if (first) {
            ClickTab(900, 56 + 18);
            PollUntil([&] { return !Opened().empty(); });
            EXPECT_NE(Opened().find("/news/N20250312"), std::string::npos) << Opened();
        }
    }

    // The broker page's branch tab: the first branch's trades in the page's stock under its chart.
    Resize(1920, 1024);
    ClickPage(16 + 4 * 120 + 60, 72);
    ASSERT_TRUE(WaitFor("broker: page shown in category 0", 60)) << client->Text();
    ASSERT_NO_FATAL_FAILURE(ClickAndWait([&] { ClickPage(1740, kPageFrameTop + kTabButtonY); }, "AnalyseBrokerUI: "));
    const auto broker = ShotWhen("client_brokertab", [&](const SavedPicture& p) {
        return Count(p, 0, 300, 1920, 1000, Candle) > 3000;
    });
    EXPECT_GT(Count(broker, 0, 300, 1920, 1000, Candle), 3000) << "the candles and the branch's bars";
    Finish();
}

} // namespace
