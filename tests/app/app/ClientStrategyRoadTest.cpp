// The client program on a virtual display against the simulator, driven by real X input through
// product 2's strategy pages: the strategy page and the pool page with the sentiment bar the
// portfolio stream feeds, the condition page, and the combined-tactics page on which a strategy is
// made, saved, run and found again after the client is started anew. Each page is also walked at
// 1280x720 and 2560x1440. Every stage is kept with the frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPageTop = 96 + 44;

class ClientStrategyRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    // The number that the last awaited line ends with.
    int LastNumberBefore(const std::string& tail) const
    {
        const std::string text = client->Text().substr(0, seenUpTo);
        const size_t at = text.rfind(tail);
        size_t start = at;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
            --start;
        return at == std::string::npos || start == at ? -1 : std::stoi(text.substr(start, at - start));
    }
    void ClickMenu(int index) { ClickPage(16 + index * 120 + 60, 72); }
    int Light(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
    int Coloured(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return Red(c) || Green(c); });
    }
    // Whether the client has drawn the window at its new size: the design's bottom right corner
    // is painted, not left black from the size before.
    bool LaidOut(const SavedPicture& p) const
    {
        return Count(p, X(1820), TopY(900), X(1900), TopY(980), [](Rgb c) { return c[0] + c[1] + c[2] > 24; }) > 0;
    }
    // The window at the other two sizes, each picture kept once the rectangle of the design shows
    // enough light (text) pixels.
    void WalkPage(const std::string& name, int left, int top, int right, int bottom)
    {
        WalkSizes(name, [=, this](const SavedPicture& p) { return LaidOut(p) ? Light(p, left, top, right, bottom) : 0; }, 20);
    }
};

TEST_F(ClientStrategyRoad, TheStrategyPoolConditionAndCombinedPages)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));

    // The strategy page: the first group's signalled stocks under the sentiment bar.
    ClickMenu(5);
    ASSERT_TRUE(Await("PowerTavPageframeUI: page shown in function 0")) << client->Text();
    ASSERT_TRUE(Await(" rows of group 901")) << client->Text();
    EXPECT_GT(LastNumberBefore(" rows of group 901"), 0) << client->Text();
    const auto strategyPage = [this](const SavedPicture& p) {
        return Light(p, 0, kPageTop + 140, 560, kPageTop + 220) > 200 && Coloured(p, 92, kPageTop + 108, 468, kPageTop + 128) > 1500;
    };
    // The first row's small chart draws the day's minute line between its price labels.
    const auto firstRowChart = [this](const SavedPicture& p) { return Coloured(p, 206, kPageTop + 190, 350, kPageTop + 258); };
    EXPECT_GT(firstRowChart(ShotWhen("client_strategy_page", [&](const SavedPicture& p) { return strategyPage(p) && firstRowChart(p) > 40; })), 40)
        << "the first row's minute line";
    // The cow-bear groups of the second function.
    ClickPage(8 + 132 + 64, kPageTop + 24);
    ASSERT_TRUE(Await("PowerTavPageframeUI: asked for group 101")) << client->Text();
    ASSERT_TRUE(Await(" rows of group 101")) << client->Text();
    EXPECT_GT(LastNumberBefore(" rows of group 101"), 0);
    ShotWhen("client_strategy_cowbear", strategyPage);
    WalkPage("client_strategy_page", 0, kPageTop + 48, 560, kPageTop + 96);

    // The pool page.
    ClickMenu(6);
    ASSERT_TRUE(Await("PoolTavPageframeUI: page shown")) << client->Text();
    ASSERT_TRUE(Await(" rows of group 903")) << client->Text();
    EXPECT_GT(LastNumberBefore(" rows of group 903"), 0);
    EXPECT_GT(firstRowChart(ShotWhen("client_pool_page", [&](const SavedPicture& p) { return strategyPage(p) && firstRowChart(p) > 40; })), 40)
        << "the pool's first row's minute line";
    WalkPage("client_pool_page", 0, kPageTop + 48, 560, kPageTop + 96);

    // The condition page: the first condition's stocks, then the institutional conditions.
    ClickMenu(7);
    ASSERT_TRUE(Await("condition: page shown")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    const auto conditionPage = [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 96, 560, kPageTop + 180) > 200; };
    // Its rows are new to the client: their minute lines come a moment after their quotes.
    const auto conditionChart = [this](const SavedPicture& p) { return Coloured(p, 206, kPageTop + 145, 350, kPageTop + 210); };
    EXPECT_GT(conditionChart(ShotWhen("client_condition_page", [&](const SavedPicture& p) { return conditionPage(p) && conditionChart(p) > 40; })), 40)
        << "the condition's first row's minute line";
    ClickPage(8 + 132 + 64, kPageTop + 24);
    ASSERT_TRUE(Await("condition: asked for 42004")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    ShotWhen("client_condition_institutional", conditionPage);
    WalkPage("client_condition_page", 0, kPageTop + 48, 560, kPageTop + 96);

    // The combined page opens in edit mode without strategies; a new one of two conditions.
    ClickMenu(8);
    ASSERT_TRUE(Await("combined: page shown with 0 strategies")) << client->Text();
    Shot("client_combined_empty");
    ClickPage(364, kPageTop + 24);
    ASSERT_TRUE(Await("combined: editor open")) << client->Text();
    ClickPage(270, kPageTop + 70);
    Type("Flow and turnover");
    ClickPage(4 + 88, kPageTop + 336 + 22);
    ClickPage(4 + 360 + 88, kPageTop + 336 + 22);
    ShotWhen("client_combined_editor", [this](const SavedPicture& p) { return Coloured(p, 8, kPageTop + 94, 546, kPageTop + 160) > 50; });
    // The editor's buttons stand at the bottom of the window.
    ClickAt(X(142), height - X(22));
    ASSERT_TRUE(Await(" stocks meet the strategy")) << client->Text();
    ClickAt(X(280), height - X(22));
    ASSERT_TRUE(Await(" stocks meet the strategy")) << client->Text();
    const int met = LastNumberBefore(" stocks meet the strategy");
    EXPECT_GT(met, 0);
    ShotWhen("client_combined_run", [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 48, 554, kPageTop + 140) > 200; });
    WalkPage("client_combined_page", 0, kPageTop + 48, 554, kPageTop + 140);
    Finish();

    // Started anew: the saved strategy is listed and run again.
    ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
    ClickMenu(8);
    ASSERT_TRUE(Await("combined: page shown with 1 strategies")) << client->Text();
    ASSERT_TRUE(Await(" stocks meet the strategy")) << client->Text();
    EXPECT_EQ(LastNumberBefore(" stocks meet the strategy"), met);
    ShotWhen("client_combined_after_restart", [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 48, 554, kPageTop + 140) > 200; });
    Finish();
}

} // namespace
