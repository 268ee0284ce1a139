// The client program on a virtual display against the simulator, driven by real X input to the
// institutional rankings: the ranking page from the menu with its chips panel, the ranking lists by
// side and period and the net lists, the market overview's track button opening the first list,
// and under product 3 the main-force lists. The pages are also walked at 1280x720 and 2560x1440.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

namespace {

// Under the top bar (96) and the index bar (44): the page buttons (44 high), the pages below them.
constexpr int kPageTop = 96 + 44;
constexpr int kTabY = kPageTop + 22;
constexpr int kContentTop = kPageTop + 44;

class ClientRankingsRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    void ClickMenu(int index) { ClickPage(16 + index * 120 + 60, 72); }
    void ClickTab(int left) { ClickPage(left + 76, kTabY); }
    int Coloured(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return Red(c) || Green(c); });
    }
    int Light(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
    void WalkSizes(const std::string& name)
    {
        ClientRoad::WalkSizes(name, [&](const SavedPicture& p) { return Light(p, 0, kContentTop, 1900, kContentTop + 300); }, 200);
    }
    void SwitchEdition(int edition)
    {
        PickProduct(edition);
        ASSERT_TRUE(Await("main frame: product " + std::to_string(edition) + " started")) << client->Text();
    }
};

TEST_F(ClientRankingsRoad, TheChipsPanelTheListsBySideAndPeriodAndTheTrackButton)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));

    // The ranking page of the menu opens on the chips panel, its charts drawn from the simulator.
    ClickMenu(3);
    ASSERT_TRUE(Await("rankings: page 0 shown")) << client->Text();
    ASSERT_TRUE(Await(" chips days")) << client->Text();
    ShotWhen("client_rankings_chips", [this](const SavedPicture& p) {
        return Coloured(p, 90, kContentTop + 180, 1010, kContentTop + 470) > 2000
            && Coloured(p, 1200, kContentTop, 1900, kContentTop + 800) > 2000;
    });
    WalkSizes("client_rankings_chips");

    // The institutional ranking lists: net buying of one day, then net selling, then ten days.
    ClickTab(168);
    ASSERT_TRUE(Await("rankings: page 1 shown")) << client->Text();
    ASSERT_TRUE(Await("rankings: investor lists filled, side 0 period 0")) << client->Text();
    const auto lists = [this](const SavedPicture& p) { return Light(p, 8, kContentTop + 88, 1900, kContentTop + 400) > 2000; };
    ShotWhen("client_rankings_lists_buy", lists);
    ClickPage(1664 + 120 + 56, kTabY);
    ASSERT_TRUE(Await("rankings: investor lists filled, side 1 period 0")) << client->Text();
    ShotWhen("client_rankings_lists_sell", lists);
    ClickPage(320 + 152 * 5 / 4 + 4 * 80 + 32, kTabY);
    ASSERT_TRUE(Await("rankings: investor lists filled, side 1 period 4")) << client->Text();
    ShotWhen("client_rankings_lists_10days", lists);
    WalkSizes("client_rankings_lists");

    // The net lists of trusts and foreign investors, on the sell side chosen before.
    ClickTab(320);
    ASSERT_TRUE(Await("rankings: page 2 shown")) << client->Text();
    ASSERT_TRUE(Await("rankings: net lists filled, side 1")) << client->Text();
    ShotWhen("client_rankings_net_sell", lists);
    ClickPage(1664 + 56, kTabY);
    ASSERT_TRUE(Await("rankings: net lists filled, side 0")) << client->Text();
    ShotWhen("client_rankings_net_buy", lists);

    // The market overview's track button opens the first ranking list (kept as it was shown; a
    // period asks for the table again).
    ClickMenu(1);
    ASSERT_TRUE(Await("market: page 0 shown")) << client->Text();
    Pause(1500);
    ClickPage(1864, kContentTop + 22);
    ASSERT_TRUE(Await("rankings: page 1 shown")) << client->Text();
    ShotWhen("client_rankings_from_track", lists);
    ClickPage(320 + 152 * 5 / 4 + 32, kTabY);
    ASSERT_TRUE(Await("rankings: investor lists filled, side 0 period 0")) << client->Text();
    ShotWhen("client_rankings_from_track_1day", lists);
}

TEST_F(ClientRankingsRoad, ProductThreeHasTheMainForceLists)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_NO_FATAL_FAILURE(SwitchEdition(3));
    ClickMenu(3);
    ASSERT_TRUE(Await("rankings: page 0 shown")) << client->Text();
    // Edition 3's row: chips, rankings, net lists, main force.
    ClickTab(472);
    ASSERT_TRUE(Await("rankings: page 4 shown")) << client->Text();
    ShotWhen("client_rankings_main_force", [this](const SavedPicture& p) {
        return Light(p, 8, kContentTop + 88, 1900, kContentTop + 400) > 2000;
    });
    ClickTab(320);
    ASSERT_TRUE(Await("rankings: page 3 shown")) << client->Text();
    ASSERT_TRUE(Await("rankings: net lists filled")) << client->Text();
    ShotWhen("client_rankings_edition3_net", [this](const SavedPicture& p) {
        return Light(p, 8, kContentTop + 88, 1900, kContentTop + 400) > 2000;
    });
}

} // namespace
