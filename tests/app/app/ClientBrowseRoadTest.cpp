// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, the watch-list page opens its first group's first stock;
// the top bar's look-at button opens the quote browser on that stock and the group's list in a
// window of its own (window kind 1); the arrow key steps through ten stocks of the list, each
// shown with its quote, chart, ladder, ticks and related quotes from the simulator. Every stage is
// kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <sstream>

namespace {


bool Reddish(std::array<int, 3> p) { return p[0] > 150 && p[1] < 120 && p[2] < 120; }
bool Greenish(std::array<int, 3> p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; }

class ClientBrowseRoad : public clienttest::ClientRoad {
protected:
    // How often the client wrote the line so far.
    std::size_t Lines(const std::string& line) const
    {
        const std::string text = client->Text();
        std::size_t count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }
    bool LinesBeyond(const std::string& line, std::size_t count)
    {
        return PollUntil([&] { return Lines(line) > count; });
    }
    // Red and green pixels of the window: price lines, fills, ladder bars and quotes.
    int Coloured(const SavedPicture& picture) const
    {
        return Count(picture, 0, 0, picture.info.width, picture.info.height, [](Rgb p) { return Reddish(p) || Greenish(p); });
    }
    // Red and green prices of the tick list, under the chart beside the ladder.
    static int TickPrices(const SavedPicture& picture)
    {
        const int w = picture.info.width, h = picture.info.height;
        return Count(picture, w * 400 / 1536, h * 410 / 864, w * 820 / 1536, h * 840 / 864, [](Rgb p) { return Reddish(p) || Greenish(p); });
    }
    // Pictures until the stock's chart, ladder, quotes and ticks are drawn and settled.
    SavedPicture ShotWhenColoured(const std::string& name, int atLeast)
    {
        return ShotWhenSettled(name, [&](const SavedPicture& p) { return TickPrices(p) > 1000 ? Coloured(p) : 0; }, atLeast);
    }
};

TEST_F(ClientBrowseRoad, TheLookAtButtonOpensTheQuoteBrowserWhichStepsThroughTheList)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();

    // The look-at button of the top bar: the browser in a window of its own.
    ClickPage(1516, 24);
    ASSERT_TRUE(WaitFor("ViewBrowseIndependentUI: opened 2330", 60)) << client->Text();
    ASSERT_TRUE(FollowNewWindow()) << client->Text();

    ASSERT_TRUE(WaitFor("ViewBrowseIndependentUI: groups of 2330", 60)) << client->Text();
    // The rows on screen are priced by the match reply and their streams.
    const SavedPicture first = ShotWhenColoured("client_browse_2330", 4000);
    EXPECT_GT(Coloured(first), 4000) << "the chart, the ladder and the quotes in red and green";

    // Ten steps down the list with the arrow key, each stock opened and its groups built.
    MovePointer(width / 2, height / 2);
    std::vector<std::string> shown;
    for (int step = 1; step <= 10; ++step) {
        const std::size_t opened = Lines("ViewBrowseIndependentUI: opened ");
        Keys({ "Down" });
        ASSERT_TRUE(LinesBeyond("ViewBrowseIndependentUI: opened ", opened)) << "step " << step << "\n" << client->Text();
        const std::string text = client->Text();
        const std::size_t at = text.rfind("ViewBrowseIndependentUI: opened ");
        const std::string symbol = text.substr(at + 32, text.find('\n', at) - at - 32);
        shown.push_back(symbol);
        ASSERT_TRUE(WaitFor("ViewBrowseIndependentUI: groups of " + symbol, 60)) << client->Text();
        if (step == 1 || step == 5 || step == 10)
            ShotWhenColoured("client_browse_step" + std::to_string(step) + "_" + symbol, 4000);
    }
    std::vector<std::string> distinct = shown;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 2u) << "the steps go through the list";
    Finish();
}

} // namespace
