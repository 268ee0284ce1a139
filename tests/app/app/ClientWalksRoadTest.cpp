// The client program on a virtual display against the simulator, driven by real X input, with the
// client's clock started where each walk needs it: the watch-list page's search box takes a stock
// number typed key by key and Enter opens exactly that stock; before the open the watch list and
// the opened stock show the last session's close with no change; and the technical tab's newest bar
// follows the live quote while the computer's clock is behind the exchange's. Every step is kept
// with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class ClientWalks : public clienttest::ClientRoad {
protected:
    // A sum over the pixels of a rectangle of the analysis tab that changes with what is drawn there.
    int64_t TabFingerprint(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        int64_t sum = 0;
        for (int y = TopY(kAnalysisTabTop + top); y < TopY(kAnalysisTabTop + bottom) && y < p.info.height; ++y) {
            for (int x = X(kAnalysisTabLeft + left); x < X(kAnalysisTabLeft + right) && x < p.info.width; ++x) {
                const Rgb c = p.At(x, y);
                sum += (c[0] * 3 + c[1] * 5 + c[2] * 7) * (x % 97 + 1) * (y % 89 + 1);
            }
        }
        return sum;
    }
    // The page frame's tab button of the product's technical tab (技術).
    static constexpr int kTechnicalTabX = 1164;
    static constexpr int kTabButtonY = 118;
};

TEST_F(ClientWalks, TheSearchBoxOpensTheNumberTypedKeyByKeyAndEnterNothingElse)
{
    clientClock = "2025-03-12 10:30";
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    // "112" finds 1128 alone: the box waits for the rest of the number.
    Type("112");
    Shot("client_search_112");
    EXPECT_EQ(client->Text().find("ViewPageframeUI: opened 1128"), std::string::npos) << "opened before it was typed";
    Type("8");
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 1128", 30)) << client->Text();
    Keys({ "Return" });
    Pause(500);
    Shot("client_search_1128");
    const std::string text = client->Text();
    EXPECT_EQ(text.find("ViewPageframeUI: opened 8689"), std::string::npos) << "Enter opened the last digit's hit";
    EXPECT_EQ(text.rfind("ViewPageframeUI: opened "), text.find("ViewPageframeUI: opened 1128")) << "nothing after 1128";
    Finish();
}

TEST_F(ClientWalks, BeforeTheResetTheQuotesShowTheLastSessionWithItsChange)
{
    // Thursday morning before the 08:25 reset: Wednesday's session stands, its price and its change.
    clientClock = "2025-03-13 07:40";
    SimulatorProcess sim({ "--clock", "2025-03-13 07:40", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    const auto figures = [&](const SavedPicture& p) { return Count(p, 0, TopY(180), X(550), TopY(1000), Bright); };
    const SavedPicture list = ShotWhenSettled("client_before_open", figures, 2000);
    EXPECT_GT(figures(list), 2000);
    // The opened stock's quote line under its name: Wednesday's close and its fall (-3.00), as the
    // simulator's quote has them until the reset, not 0.00.
    const auto quoteLine = [&](Rgb c) { return Red(c) || Green(c); };
    EXPECT_GT(Count(list, X(570), TopY(185), X(1010), TopY(225), quoteLine), 200) << "the last session's change";
    Finish();
}

TEST_F(ClientWalks, TheTechnicalTabsNewestBarFollowsTheLiveQuote)
{
    // The computer's clock more than two hours behind the exchange's, as on a machine left at its
    // own time: the session's trades are live all the same.
    clientClock = "2025-03-12 08:10";
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "20" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    ClickPage(kTechnicalTabX, kPageFrameTop + kTabButtonY);
    // The K-line chart with its candles and the book beside it.
    const auto candles = [&](const SavedPicture& p) { return CountTab(p, 8, 80, 864, 380, [](Rgb c) { return Red(c) || Green(c); }); };
    const SavedPicture opened = ShotWhenSettled("client_technical_opened", candles, 2000);
    ASSERT_GT(candles(opened), 2000) << "the day candles";
    // The information line of the newest bar (its close and volume) over the chart.
    const int64_t first = TabFingerprint(opened, 8, 44, 864, 70);
    const SavedPicture later = ShotWhen("client_technical_later",
        [&](const SavedPicture& p) { return TabFingerprint(p, 8, 44, 864, 70) != first; }, 90);
    EXPECT_NE(TabFingerprint(later, 8, 44, 864, 70), first) << "the newest bar stayed where the tab opened it";
    Finish();
}

} // namespace
