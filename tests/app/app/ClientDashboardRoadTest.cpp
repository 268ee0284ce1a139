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
#include <regex>
#include <sstream>

namespace {

using clienttest::XdoTool;

bool Reddish(std::array<int, 3> p) { return p[0] > 150 && p[1] < 120 && p[2] < 120; }
bool Greenish(std::array<int, 3> p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; }

class ClientDashboardRoad : public clienttest::ClientRoad {
protected:
    // Waits for the block to have built its grid more often than the given count.
    bool GridsBuiltBeyond(std::size_t count)
    {
        return PollUntil([&] { return GridsBuilt() > count; });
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
    // The tiles of the grid built last.
    std::size_t LastGridTiles() const
    {
        const std::string text = client->Text();
        std::smatch match;
        const std::size_t at = text.rfind(kGridLine);
        const std::string line = at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
        return std::regex_search(line, match, std::regex("with (\\d+) tiles")) ? std::stoul(match[1]) : 0;
    }
    // Waits until every K-line unit has reported its first bars of the period (of any period when
    // negative: an emerging stock's unit keeps day bars) since the output's offset; each unit fills
    // on its own reply, in no fixed order.
    bool UnitsFilled(std::size_t from, std::size_t units, int period)
    {
        const std::string line = period < 0 ? std::string(" bars of period ") : " bars of period " + std::to_string(period) + "\n";
        std::size_t seen = 0;
        for (std::size_t at = from; seen < units; ++seen) {
            at = client->WaitForAfter(at, line, kAnswerWait);
            if (at == std::string::npos)
                return false;
        }
        return true;
    }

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

    // The board button of the top bar: the dashboard in a window of its own.
    ClickPage(1660, 24);
    ASSERT_TRUE(WaitFor("ViewIndependentBlockUI: group", 60)) << client->Text();
    ASSERT_TRUE(FollowNewWindow()) << client->Text();

    // The tiles fill from the streams and the minute bars.
    const SavedPicture grid = ShotWhen("client_dashboard_grid", [&](const SavedPicture& p) { return Coloured(p) > 3000; });
    EXPECT_GT(Coloured(grid), 3000) << "price lines and fills in red and green";

    // The arrow keys scroll the grid a tenth of a page at a time.
    Keys({ "Down", "Down", "Down", "Down", "Down" });
    Shot("client_dashboard_scrolled");

    // The group selector: its list, then the second group.
    ClickAt(X(260), TopY(28));
    Shot("client_dashboard_group_list");
    const std::size_t built = GridsBuilt();
    ClickAt(X(200), TopY(56 + 44 + 22));
    ASSERT_TRUE(GridsBuiltBeyond(built)) << client->Text();
    ShotWhenSettled("client_dashboard_second_group", [&](const SavedPicture& p) { return Coloured(p); }, 3000);

    // Unit mode: the K-line units of the two indices, the index future and the group's stocks.
    const std::size_t beforeUnits = GridsBuilt();
    const std::size_t unitsFrom = client->Text().size();
    ClickPage(751, 28);
    ASSERT_TRUE(GridsBuiltBeyond(beforeUnits)) << client->Text();
    const std::size_t units = LastGridTiles();
    ASSERT_GT(units, 3u) << client->Text();
    // Each unit fills on its own reply: a stage is done once every unit has its bars and the
    // grid is drawn with them.
    ASSERT_TRUE(UnitsFilled(unitsFrom, units, -1)) << client->Text();
    const int minuteColour = Coloured(ShotWhenSettled("client_dashboard_units", [&](const SavedPicture& p) { return Coloured(p); }, 6000));
    EXPECT_GT(minuteColour, 6000) << "candles in red and green";

    // The period list: day bars in every unit, about as colourful as the minute bars.
    ClickPage(1000, 28);
    const std::size_t dayFrom = client->Text().size();
    ClickPage(1000, 56 + 5 * 40 + 20);
    ASSERT_TRUE(UnitsFilled(dayFrom, units, 5)) << client->Text();
    EXPECT_GT(Coloured(ShotWhenSettled("client_dashboard_units_day", [&](const SavedPicture& p) { return Coloured(p); }, minuteColour * 7 / 10)), minuteColour * 7 / 10) << "day candles";
    Finish();
}

} // namespace
