// The client program on a virtual display against the simulator, driven by real X input through
// edition 1's combined-tactics page and warning scout page: the service's strategies listed and the
// first one run, a new strategy of two conditions made and saved to the service, found again after
// the client is started anew, and the scout page's live warnings and its long pool in history mode.
// Each page is walked at 1920x1024, 1280x720 and 2560x1440; every stage is kept with the frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

constexpr int kPageTop = 96 + 44;
// The chooser's grid: cells 180 wide and 44 high from (4, 336) of the page, three to a row.
constexpr int kCellLeft = 4;
constexpr int kCellTop = 336;
constexpr int kCellWidth = 180;
constexpr int kCellHeight = 44;

class ClientBrixCombinedRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    // The number that ends the text just before the tail in what was last awaited.
    int LastNumberBefore(const std::string& tail) const
    {
        const std::string text = client->Text().substr(0, seenUpTo);
        const size_t at = text.rfind(tail);
        size_t start = at;
        while (start != std::string::npos && start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
            --start;
        return at == std::string::npos || start == at ? -1 : std::stoi(text.substr(start, at - start));
    }
    void ClickMenu(int index) { ClickPage(16 + index * 120 + 60, 72); }
    void StartEditionOne(const SimulatorProcess& sim)
    {
        ASSERT_NO_FATAL_FAILURE(LogInAtDesignSize(sim));
        ClickPage(324, 24);
        ClickPage(324, 50 + 44 + 22);
        ASSERT_TRUE(Await("main frame: product 1 started", 90)) << client->Text();
    }
    // The n-th cell of the long tab of the chooser.
    void ClickCell(int n) { ClickPage(kCellLeft + (n % 3) * kCellWidth + 88, kPageTop + kCellTop + (n / 3) * kCellHeight + 22); }
    bool LaidOut(const SavedPicture& p) const
    {
        return Count(p, X(1820), TopY(900), X(1900), TopY(980), [](Rgb c) { return c[0] + c[1] + c[2] > 24; }) > 0;
    }
    // Light (text) pixels of a column of the page.
    int Light(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
    int Coloured(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return Red(c) || Green(c); });
    }
};

TEST_F(ClientBrixCombinedRoad, StrategiesKeptAtTheServiceAndTheScoutPageAtThreeSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(StartEditionOne(sim));

    // The combined page: the service's two strategies, the first one run.
    ClickMenu(8);
    ASSERT_TRUE(Await("brix combined: page shown")) << client->Text();
    ASSERT_TRUE(Await("brix combined: 2 strategies")) << client->Text();
    ASSERT_TRUE(Await(" stocks meet the strategy")) << client->Text();
    EXPECT_GT(LastNumberBefore(" stocks meet the strategy"), 0);
    const auto boards = [this](const SavedPicture& p) {
        return Light(p, 0, kPageTop + 48, 554, kPageTop + 140) > 200 && Light(p, 561, kPageTop + 40, 1121, kPageTop + 200) > 100;
    };
    ShotWhen("client_brix_combined_boards", boards);
    WalkSizes("client_brix_combined_boards", [this](const SavedPicture& p) { return LaidOut(p) ? Light(p, 0, kPageTop + 48, 554, kPageTop + 140) : 0; }, 200);

    // A new strategy: the long pool and the long treasure list.
    ClickPage(228 + 44, kPageTop + 24);
    ClickPage(364, kPageTop + 24);
    ASSERT_TRUE(Await("combined: editor open")) << client->Text();
    ClickPage(270, kPageTop + 70);
    Type("Pool treasure");
    ClickCell(0);
    ClickCell(9);
    ShotWhen("client_brix_combined_editor", [this](const SavedPicture& p) { return Coloured(p, 8, kPageTop + 94, 546, kPageTop + 160) > 50; });
    // Ok and then Confirm stand at the bottom of the window.
    ClickAt(X(142), height - X(22));
    ASSERT_TRUE(Await("brix combined: 3 strategies")) << client->Text();
    ClickAt(X(280), height - X(22));
    ASSERT_TRUE(Await("brix combined: 3 strategies")) << client->Text();
    ShotWhen("client_brix_combined_saved", boards);

    // The scout page: the warned stocks, then the long pool.
    ClickMenu(9);
    ASSERT_TRUE(Await("scout: page shown")) << client->Text();
    ASSERT_TRUE(Await(" warned stocks")) << client->Text();
    EXPECT_GT(LastNumberBefore(" warned stocks"), 0);
    const auto scoutList = [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 140, 560, kPageTop + 500) > 200; };
    ShotWhen("client_scout_live", scoutList);
    WalkSizes("client_scout_live", [this](const SavedPicture& p) { return LaidOut(p) ? Light(p, 0, kPageTop + 140, 560, kPageTop + 500) : 0; }, 200);
    ClickPage(8 + 50, kPageTop + 24);
    ASSERT_TRUE(Await(" stocks of the long pool")) << client->Text();
    ShotWhen("client_scout_history", scoutList);
    WalkSizes("client_scout_history", [this](const SavedPicture& p) { return LaidOut(p) ? Light(p, 0, kPageTop + 140, 560, kPageTop + 500) : 0; }, 100);
    Finish();

    // Started anew: the saved strategy comes back from the service.
    ASSERT_NO_FATAL_FAILURE(StartEditionOne(sim));
    ClickMenu(8);
    ASSERT_TRUE(Await("brix combined: 3 strategies")) << client->Text();
    ShotWhen("client_brix_combined_after_restart", boards);
    Finish();
}

} // namespace
