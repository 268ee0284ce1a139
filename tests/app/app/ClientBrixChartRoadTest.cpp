// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the industry page's chart tab of edition 2 is the narrow
// Tav chart; under edition 1 the watch-list page opens 2330 on its
// first tab, the Brix intraday chart: the price line with the CDP levels and the EMA lines, the
// book, the ticks, the large-trade power panel, the volume against the average day, the money flow
// and the large-trade view beside the ticks; the industry page's chart tab is the narrow Brix chart; under
// edition 0 it is the narrow intraday chart. The window is walked at 1920 by 1024, 1280 by 720 and
// 2560 by 1440. Every step is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr int kPageTop = 96 + 44;
constexpr int kSubPageTop = kPageTop + 44;
// The industry page's chart tab, left of its strategy tab at the strip's right end.
constexpr int kIndustryChartTabX = 1920 - 72 - 72 - 36;

class ClientBrixChartRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        checkEveryShot = true;
        ClientRoad::SetUp();
        if (IsSkipped())
            return;
        display = std::make_unique<VirtualDisplay>("2600x1500x24");
        ASSERT_TRUE(display->IsReady()) << display->Problem();
        displayName = display->Name();
    }
    bool Await(size_t& seen, const std::string& line, int seconds = kDrawnWait)
    {
        const size_t end = client->WaitForAfter(seen, line, std::chrono::seconds(seconds));
        if (end == std::string::npos)
            return false;
        seen = end;
        return true;
    }
    static bool Line(Rgb p) { return Red(p) || Green(p); }
    // Today's cumulative volume (teal) and the average day (yellow) of the volume panel.
    static bool Teal(Rgb p) { return p[0] < 40 && p[1] > 160 && p[2] > 180; }
    static bool Yellow(Rgb p) { return p[0] > 220 && p[1] > 180 && p[2] < 80; }
    // The industry page: market page, the first sector, its stock list.
    void OpenIndustryPage(size_t& seen)
    {
        ClickPage(196, 72);
        ASSERT_TRUE(Await(seen, "market: page 0 shown")) << client->Text();
        ASSERT_TRUE(Await(seen, " sectors ranked\n")) << client->Text();
        ClickPage(680, kSubPageTop + 44 + 14);
        ASSERT_TRUE(Await(seen, "industry: page shown in view 0")) << client->Text();
        ASSERT_TRUE(Await(seen, " stocks listed")) << client->Text();
    }
    void WalkIndustryChart(const std::string& name)
    {
        for (const auto& [w, h, suffix] : { std::tuple { 1920, 1024, "" }, std::tuple { 1280, 720, "_1280" }, std::tuple { 2560, 1440, "_2560" } }) {
            Resize(w, h);
            MovePointer(X(300), TopY(900));
            // The price line, and the large-trade bars of the lower panel under it (not its notice).
            const auto priceLine = [&](const SavedPicture& p) {
                return Count(p, X(1290), TopY(kPageTop + 96), X(1690), TopY(kPageTop + 500), Line);
            };
            const auto lowerBars = [&](const SavedPicture& p) { return Count(p, X(1300), TopY(800), X(1620), TopY(1010), Line); };
            const auto shot = ShotWhen(name + suffix, [&](const SavedPicture& p) { return priceLine(p) > 300 && lowerBars(p) > 100; });
            EXPECT_GT(priceLine(shot), 300) << "the price line";
            EXPECT_GT(lowerBars(shot), 100) << "the lower panel's bars";
        }
        Resize(1920, 1024);
    }
};

TEST_F(ClientBrixChartRoad, TheBrixChartItsPanelsAndTheIndustryPagesChartTabAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 11:40" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    size_t seen = client->Text().size();

    // The demo account starts in edition 2: the industry page's chart tab beside 訊號K is the
    // narrow Tav chart.
    ASSERT_NO_FATAL_FAILURE(OpenIndustryPage(seen));
    ClickPage(kIndustryChartTabX, kPageTop + 96 + 22);
    ASSERT_TRUE(Await(seen, "AnalyseTavChartUI: ")) << client->Text();
    WalkIndustryChart("client_tav_chart_industry");

    ClickPage(324, 24);
    ClickPage(324, 50 + 44 + 22);
    ASSERT_TRUE(Await(seen, "main frame: product 1 started", 90)) << client->Text();
    ASSERT_TRUE(Await(seen, "ViewPageframeUI: opened 2330\n")) << client->Text();
    ASSERT_TRUE(Await(seen, "AnalyseBrixRealtimeChartUI: 2330 with ")) << client->Text();
    ASSERT_TRUE(Await(seen, "AnalyseBrixRealtimeChartUI: 2330 average day of ")) << client->Text();

    // The CDP levels and both EMA lines are on from the start.
    const struct {
        int w, h;
        std::string name;
    } sizes[] = { { 1920, 1024, "" }, { 1280, 720, "_1280" }, { 2560, 1440, "_2560" } };
    for (const auto& size : sizes) {
        Resize(size.w, size.h);
        MovePointer(X(300), TopY(900));
        const std::string& s = size.name;
        const auto chart = ShotWhen("client_brix_chart" + s, [&](const SavedPicture& p) {
            return CountTab(p, 30, 60, 872, 380, Line) > 400 && CountTab(p, 956, 80, 1351, 260, Bright) > 100
                && CountTab(p, 956, 300, 1351, 740, Bright) > 200 && CountTab(p, 30, 560, 872, 744, Line) > 100;
        });
        EXPECT_GT(CountTab(chart, 30, 60, 872, 380, Line), 400) << "the price line and its fill";
        EXPECT_GT(CountTab(chart, 956, 80, 1351, 260, Bright), 100) << "the book";
        EXPECT_GT(CountTab(chart, 956, 300, 1351, 740, Bright), 200) << "the ticks";
        EXPECT_GT(CountTab(chart, 30, 560, 872, 744, Line), 100) << "the large-trade bars";
        // The volume against the average day, and the large-trade view beside the ticks.
        ClickTab(282 + 60, 512 + 13);
        ClickTab(956 + 298, 268 + 15);
        const auto ratio = ShotWhen("client_brix_chart_volume" + s, [&](const SavedPicture& p) {
            return CountTab(p, 30, 544, 872, 744, Teal) > 100 && CountTab(p, 30, 544, 872, 744, Yellow) > 100;
        });
        EXPECT_GT(CountTab(ratio, 30, 544, 872, 744, Teal), 100) << "today's cumulative volume";
        EXPECT_GT(CountTab(ratio, 30, 544, 872, 744, Yellow), 100) << "the average day";
        EXPECT_GT(CountTab(ratio, 956, 302, 1351, 440, Line), 100) << "the large trades' shares";
        ClickTab(712 + 40, 512 + 13);
        Shot("client_brix_chart_ratio" + s);
        // The money flow.
        ClickTab(156 + 60, 512 + 13);
        const auto funds = ShotWhen("client_brix_chart_funds" + s,
            [&](const SavedPicture& p) { return CountTab(p, 30, 560, 872, 744, Line) > 100; });
        EXPECT_GT(CountTab(funds, 30, 560, 872, 744, Line), 100) << "the money flow's rate bars";
        ClickTab(30 + 60, 512 + 13);
        ClickTab(956 + 98, 268 + 15);
    }
    Resize(1920, 1024);

    // The industry page's chart tab of edition 1: the narrow Brix chart.
    ASSERT_NO_FATAL_FAILURE(OpenIndustryPage(seen));
    ClickPage(kIndustryChartTabX, kPageTop + 96 + 22);
    ASSERT_TRUE(Await(seen, "AnalyseBrixChartUI: ")) << client->Text();
    WalkIndustryChart("client_brix_chart_industry");

    // Edition 0: the narrow intraday chart.
    ClickPage(324, 24);
    ClickPage(324, 72);
    ASSERT_TRUE(Await(seen, "main frame: product 0 started", 90)) << client->Text();
    ASSERT_NO_FATAL_FAILURE(OpenIndustryPage(seen));
    ClickPage(kIndustryChartTabX, kPageTop + 96 + 22);
    ASSERT_TRUE(Await(seen, "AnalyseChartUI: ")) << client->Text();
    WalkIndustryChart("client_chart_industry");
    Finish();
}

} // namespace
