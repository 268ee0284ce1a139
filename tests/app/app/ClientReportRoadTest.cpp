// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account under the first edition, the watch-list page opens 2330;
// its 財報 tab loads the stock's financial data and every page of the report is chosen on the tab's
// strip, with the window at 1920 by 1024 (the design), 1280 by 720 and 2560 by 1440. At the design
// size the fund 0050 follows, opened from the second group, with its dividend page. Every step is
// kept with the test frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

struct WindowSize {
    int width;
    int height;
    const char* name;
};

class ClientReportRoad : public clienttest::ClientRoad, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    // The window brought to the size asked for once the member is in, as a user would drag it.
    void Resize()
    {
        clienttest::XdoTool(displayName, { "windowsize", "--sync", window, std::to_string(GetParam().width), std::to_string(GetParam().height) });
        const std::string geometry = clienttest::XdoTool(displayName, { "getwindowgeometry", "--shell", window });
        std::smatch match;
        ASSERT_TRUE(std::regex_search(geometry, match, std::regex("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"))) << geometry;
        width = std::stoi(match[1]);
        height = std::stoi(match[2]);
        ASSERT_EQ(width, GetParam().width);
        Pause(1500);
    }
    static bool Blue(Rgb p) { return p[2] > 180 && p[0] < 120; }
    // The page buttons' middle: the rows of the first button, pressed and blue once the built
    // page is drawn at the window's new size (until then the window shows the old frame, whose
    // button is wider).
    void FindStrip()
    {
        const int x = X(kAnalysisTabLeft + 72);
        // The first and last rows of the button, or -1.
        const auto rows = [&](const SavedPicture& shot, int& first, int& last) {
            first = last = -1;
            for (int y = TopY(kPageFrameTop); y < shot.info.height / 2; ++y) {
                if (Count(shot, x, y, x + 1, y + 1, Blue) > 0) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        };
        // Its edges along a row above its text.
        const auto laidOut = [&](const SavedPicture& shot) {
            int first = -1, last = -1;
            rows(shot, first, last);
            if (last - first <= 10)
                return false;
            const int y = first + 3;
            int left = x, right = x;
            while (left > 0 && Count(shot, left - 1, y, left, y + 1, Blue) > 0)
                --left;
            while (right + 1 < shot.info.width && Count(shot, right + 1, y, right + 2, y + 1, Blue) > 0)
                ++right;
            return std::abs(left - X(kAnalysisTabLeft)) <= 8 && std::abs(right - X(kAnalysisTabLeft + 144)) <= 8;
        };
        const SavedPicture shot = ShotWhen(Shots() + "_built", laidOut);
        ASSERT_TRUE(laidOut(shot)) << "the pressed page button at the window's size";
        int first = -1, last = -1;
        rows(shot, first, last);
        stripY = (first + last) / 2;
        // The buttons stand 2 to 42 under the tab's top; a window drawn higher than its design
        // after a resize moves everything by the same amount.
        shiftY = stripY - TopY(kAnalysisTabTop + 22);
    }
    // Whether the page's button is the pressed one: blue beside its text.
    bool Pressed(const SavedPicture& shot, int page) const
    {
        const int left = X(kAnalysisTabLeft + 144 * page + 6);
        return Count(shot, left, stripY, left + X(14), stripY + 1, Blue) >= X(14) / 2;
    }
    int stripY { 0 };
    int shiftY { 0 };
    // A point of the main frame's pages where the window drew them.
    void ClickDrawn(int designX, int designY) { ClickAt(X(designX), TopY(designY) + shiftY); }
    void SwitchToFirstEdition()
    {
        const size_t before = client->Text().size();
        ClickPage(324, 24);
        ClickPage(324, 50 + 22);
        ASSERT_TRUE(WaitFor("main frame: product 0 started", 90)) << client->Text();
        const size_t relogged = client->WaitForAfter(before, "login: main frame opened\n", kAnswerWait);
        ASSERT_NE(relogged, std::string::npos) << client->Text();
        ASSERT_NE(client->WaitForAfter(relogged, "ViewPageframeUI: opened 2330\n", kAnswerWait), std::string::npos)
            << client->Text();
    }
    // The report's page buttons stand on the tab's top strip, 144 wide each.
    void ChoosePage(int page)
    {
        ClickAt(X(kAnalysisTabLeft + 144 * page + 72), stripY);
    }
    std::string Shots() const { return std::string("client_report_") + GetParam().name; }
};

TEST_P(ClientReportRoad, EveryPageOfTheReportOf2330)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    ASSERT_NO_FATAL_FAILURE(SwitchToFirstEdition());
    // The eleventh tab of the edition's strip.
    ClickPage(1020 + 9 * 72, kPageFrameTop + 118);
    ASSERT_TRUE(WaitFor("AnalyseReportUI: 2330 with ", 90)) << client->Text();
    std::smatch match;
    const std::string text = client->Text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("AnalyseReportUI: 2330 with (\\d+) months, (\\d+) quarters and (\\d+) dividend years")));
    EXPECT_GT(std::stoi(match.str(1)), 12);
    EXPECT_GT(std::stoi(match.str(2)), 8);
    EXPECT_GT(std::stoi(match.str(3)), 3);
    ASSERT_NO_FATAL_FAILURE(Resize());
    ASSERT_NO_FATAL_FAILURE(FindStrip());

    // The charts' bars and lines in the palette's colours, and the lists' white figures.
    const auto coloured = [](Rgb p) { return std::max({ p[0], p[1], p[2] }) - std::min({ p[0], p[1], p[2] }) > 80; };
    const auto charts = [&](const SavedPicture& shot) { return CountTab(shot, 0, 90, 1359, 420, coloured); };
    const auto lists = [&](const SavedPicture& shot) { return CountTab(shot, 0, 450, 679, 740, Bright); };
    for (int page = 0; page < 9; ++page) {
        ChoosePage(page);
        const SavedPicture shot = ShotWhen(Shots() + "_page" + std::to_string(page),
            [&](const SavedPicture& p) { return Pressed(p, page) && charts(p) > 400 && lists(p) > 200; });
        EXPECT_TRUE(Pressed(shot, page)) << "page " << page;
        EXPECT_GT(charts(shot), 400) << "page " << page;
        EXPECT_GT(lists(shot), 200) << "page " << page;
    }

    if (GetParam().width == 1920) {
        // The second group, "觀察名單" (2382, 0050): Down steps from 2382 to the fund.
        ClickDrawn(260, kPageFrameTop + 24);
        const size_t beforeGroup = client->Text().size();
        ClickDrawn(260, kPageFrameTop + 48 + 44 + 22);
        const size_t grouped = client->WaitForAfter(beforeGroup, " with 2382,0050\n", kAnswerWait);
        ASSERT_NE(grouped, std::string::npos) << client->Text();
        ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2382")) << client->Text();
        ASSERT_NE(client->WaitForAfter(grouped, "ViewStockUI: rows step by key\n", kAnswerWait), std::string::npos)
            << client->Text();
        Keys({ "Down" });
        ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 0050")) << client->Text();
        ASSERT_TRUE(WaitFor("AnalyseReportUI: 0050 with ", 90)) << client->Text();
        ChoosePage(1);
        const SavedPicture fund = ShotWhen(Shots() + "_0050_dividends",
            [&](const SavedPicture& p) { return Pressed(p, 1) && charts(p) > 400 && lists(p) > 200; });
        EXPECT_TRUE(Pressed(fund, 1));
        EXPECT_GT(charts(fund), 400) << "the fund's yearly dividends";
    }
    Finish();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClientReportRoad,
    ::testing::Values(WindowSize { 1920, 1024, "1920" }, WindowSize { 1280, 720, "1280" },
        WindowSize { 2560, 1440, "2560" }),
    [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string("At") + info.param.name; });

} // namespace
