// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the main frame's board button opens the dashboard in a
// window of its own, with the tiles of the two exchange indices and the index future first and
// the first group's stocks after them, fed by the simulator's streams and minute bars; the arrow
// keys scroll the grid, the group selector opens its list and shows another group, and unit mode
// shows the K-line units of the indices, the index future and the stocks, on 1-minute and then
// day bars. Every stage is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace {

using clienttest::XdoTool;

bool Reddish(std::array<int, 3> p) { return p[0] > 150 && p[1] < 120 && p[2] < 120; }
bool Greenish(std::array<int, 3> p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; }

class ClientDashboardRoad : public clienttest::ClientRoad {
protected:
    // Waits for the block to have built its grid more often than the given count.
    bool GridsBuiltBeyond(std::size_t count, int seconds)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (GridsBuilt() > count)
                return true;
            Pause(100);
        }
        return false;
    }
    std::size_t GridsBuilt() const
    {
        const std::string text = client->Text();
        std::size_t count = 0;
        for (std::size_t at = text.find(kGridLine); at != std::string::npos; at = text.find(kGridLine, at + 1))
            ++count;
        return count;
    }
    static constexpr const char* kGridLine = "ViewIndependentBlockUI: group";

    int Coloured(const SavedPicture& picture) const
    {
        return Count(picture, 0, 0, picture.info.width, picture.info.height, [](Rgb p) { return Reddish(p) || Greenish(p); });
    }
};

TEST_F(ClientDashboardRoad, TheBoardButtonOpensTheDashboardWithMarketTilesAndTheGroupsStocks)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    Pause(1500);

    // The board button of the top bar: the dashboard in a window of its own.
    ClickPage(1660, 24);
    ASSERT_TRUE(WaitFor("ViewIndependentBlockUI: group", 60)) << client->Text();
    ASSERT_TRUE(FollowNewWindow()) << client->Text();

    // The tiles fill from the streams and the minute bars.
    SavedPicture grid;
    for (int i = 0; i < 60; ++i) {
        Pause(500);
        grid = Shot("client_dashboard_grid");
        if (Coloured(grid) > 3000)
            break;
    }
    EXPECT_GT(Coloured(grid), 3000) << "price lines and fills in red and green";

    // The arrow keys scroll the grid a tenth of a page at a time.
    Keys({ "Down", "Down", "Down", "Down", "Down" });
    Pause(500);
    Shot("client_dashboard_scrolled");

    // The group selector: its list, then the second group.
    ClickAt(X(260), TopY(28));
    Pause(500);
    Shot("client_dashboard_group_list");
    const std::size_t built = GridsBuilt();
    ClickAt(X(200), TopY(56 + 44 + 22));
    ASSERT_TRUE(GridsBuiltBeyond(built, 30)) << client->Text();
    Pause(3000);
    Shot("client_dashboard_second_group");

    // Unit mode: the K-line units of the two indices, the index future and the group's stocks.
    const std::size_t beforeUnits = GridsBuilt();
    ClickPage(751, 28);
    ASSERT_TRUE(GridsBuiltBeyond(beforeUnits, 30)) << client->Text();
    // Each unit fills on its own reply: a stage is done once the grid's colour has stopped
    // growing for a few pictures.
    const auto settled = [&](const std::string& name, int least) {
        SavedPicture shot;
        int best = 0, still = 0;
        for (int i = 0; i < 120 && still < 10; ++i) {
            Pause(700);
            shot = Shot(name);
            const int now = Coloured(shot);
            still = now > least && now <= best + best / 100 ? still + 1 : 0;
            best = std::max(best, now);
        }
        return best;
    };
    const int minuteColour = settled("client_dashboard_units", 6000);
    EXPECT_GT(minuteColour, 6000) << "candles in red and green";

    // The period list: day bars in every unit, about as colourful as the minute bars.
    ClickPage(1000, 28);
    Pause(500);
    ClickPage(1000, 56 + 5 * 40 + 20);
    EXPECT_GT(settled("client_dashboard_units_day", minuteColour * 7 / 10), minuteColour * 7 / 10) << "day candles";
    Finish();
}

} // namespace
