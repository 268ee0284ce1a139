// The client program on a virtual display against the simulator in session, driven by real X
// input: logged in with the demo account, product 2 starts on the watch-list page; the second
// group is picked from the group column, its second stock opened with the arrow key and shown with
// its quote and analysis tabs, and in a window of its own; the Delete key asks and takes the stock out of the group, which the
// member service saves; logged in again, the group comes back without it. Every step is kept with
// the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using clienttest::XdoTool;

class ClientPageFrameRoad : public clienttest::ClientRoad {
protected:
    // The first capture of the pattern in what the client wrote so far.
    std::string Capture(const std::string& pattern) const
    {
        std::smatch match;
        const std::string text = client->Text();
        return std::regex_search(text, match, std::regex(pattern)) ? match.str(1) : std::string();
    }
    // Pictures of the window until one shows what the test waits for (or the time-out), kept with
    // the test frames under the name.
    SavedPicture ShotWhen(const std::string& name, const std::function<bool(const SavedPicture&)>& shows)
    {
        SavedPicture picture;
        CaptureWindowUntil(window, folder / (name + ".png"), picture, shows);
        KeepFrame(folder / (name + ".png"), name);
        return picture;
    }
    // Pixels of a rectangle of the pages' design that pass the test.
    int CountPage(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test) const
    {
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom), test);
    }

    // The page frame hangs below the frame's top bar (96) and the index bar (44).
    static constexpr int kPageTop = 140;
};

TEST_F(ClientPageFrameRoad, AStockOfAPickedGroupIsShownAndDeletedFromTheGroupForGood)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    // The member's first group, its first stock opened.
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    const auto accent = [](Rgb p) { return p[0] > 200 && p[1] > 150 && p[1] < 200 && p[2] < 80; };
    const auto light = [](Rgb p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const auto tabMark = [&](const SavedPicture& p) { return CountPage(p, 600, kPageTop + 96, 1920, kPageTop + 140, accent); };
    const auto nameAndQuote = [&](const SavedPicture& p) { return CountPage(p, 570, kPageTop, 1300, kPageTop + 90, light); };
    // The white price line of the intraday tab, and its tick list.
    const auto priceLine = [&](const SavedPicture& p) { return CountTab(p, 60, 45, 950, 345, light); };
    const auto ticks = [&](const SavedPicture& p) { return CountTab(p, 956, 300, 1351, 740, light); };
    // The quote arrives when it does: pictures until the page shows it.
    const SavedPicture first = ShotWhen("client_watch_list_page", [&](const SavedPicture& p) { return tabMark(p) > 30 && nameAndQuote(p) > 150; });
    EXPECT_GT(tabMark(first), 30) << "the chosen tab's mark";
    EXPECT_GT(nameAndQuote(first), 150) << "the stock's name and quote";

    // The group column: the second group, "觀察名單" (2382, 0050).
    ClickPage(260, kPageTop + 24);
    Shot("client_watch_list_groups");
    const size_t beforeGroup = client->Text().size();
    ClickPage(260, kPageTop + 48 + 44 + 22);
    // The first group's list may say it steps only now: the second's says so after its rows came.
    const size_t grouped = client->WaitForAfter(beforeGroup, " with 2382,0050\n", kAnswerWait);
    ASSERT_NE(grouped, std::string::npos) << client->Text();
    const std::string groupId = Capture("ViewPageframeUI: group (\\d+) with 2382,0050");
    ASSERT_FALSE(groupId.empty()) << client->Text();
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2382")) << client->Text();
    // The list steps only a short while after it was filled; Down then opens its next stock.
    ASSERT_NE(client->WaitForAfter(grouped, "ViewStockUI: rows step by key\n", kAnswerWait), std::string::npos)
        << client->Text();
    Keys({ "Down" });
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 0050")) << client->Text();
    const SavedPicture opened = ShotWhen("client_watch_list_stock", [&](const SavedPicture& p) { return nameAndQuote(p) > 150; });
    EXPECT_GT(nameAndQuote(opened), 150) << "the name and quote of 0050";

    // The window button opens the stock in a window of its own, with its own page frame.
    ClickPage(1844, kPageTop + 28);
    ASSERT_TRUE(WaitFor("ViewIndependentPageframeUI: opened 0050")) << client->Text();
    std::string detached;
    PollUntil([&] {
        const std::string found = XdoTool(displayName, { "search", "--onlyvisible", "--name", "0050" });
        detached = found.substr(0, found.find('\n'));
        return !detached.empty();
    });
    ASSERT_FALSE(detached.empty());
    // Its own page frame with the name, the quote and the price line, drawn from its replies.
    const auto ownChart = [&](const SavedPicture& p) {
        const int w = p.info.width, h = p.info.height;
        return Count(p, w * 34 / 1536, h * 161 / 864, w * 985 / 1536, h * 501 / 864, light);
    };
    SavedPicture own;
    ASSERT_TRUE(CaptureWindowUntil(detached, folder / "detached.png", own, [&](const SavedPicture& p) {
        return Count(p, 0, 0, p.info.width, p.info.height / 10, light) > 150 && ownChart(p) > 200;
    }, std::chrono::seconds(45)));
    KeepFrame(folder / "detached.png", "client_stock_window");
    // Out of the way (a destroyed window would end the program); the main window in front again.
    XdoTool(displayName, { "windowmove", detached, "1900", "0" });
    XdoTool(displayName, { "windowraise", window });
    XdoTool(displayName, { "windowfocus", "--sync", window });
    MovePointer(X(1200), TopY(700));

    // Delete asks; OK saves the groups without the stock, and the group shows again without it.
    Keys({ "Delete" });
    const auto questionText = [&](const SavedPicture& p) { return CountPage(p, 760, 400, 1160, 700, light); };
    const SavedPicture question = ShotWhen("client_watch_list_delete", [&](const SavedPicture& p) { return questionText(p) > 150; });
    EXPECT_GT(questionText(question), 150) << "the question";
    Keys({ "Return" });
    ASSERT_TRUE(WaitFor("ViewPageframeUI: groups saved with code 0")) << client->Text();
    ASSERT_TRUE(WaitFor("ViewPageframeUI: group " + groupId + " with 2382\n")) << client->Text();
    // The message that the groups are saved.
    const SavedPicture saved = ShotWhen("client_watch_list_saved", [&](const SavedPicture& p) { return questionText(p) > 150; });
    EXPECT_GT(questionText(saved), 150) << "the saved message";
    Keys({ "Return" });
    Finish();

    // Logged in again: the member service kept the groups as saved.
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();
    ClickPage(260, kPageTop + 24);
    ClickPage(260, kPageTop + 48 + 44 + 22);
    ASSERT_TRUE(WaitFor("ViewPageframeUI: group " + groupId + " with 2382\n")) << client->Text();
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2382")) << client->Text();
    const SavedPicture after = ShotWhen("client_watch_list_after_login", [&](const SavedPicture& p) {
        return nameAndQuote(p) > 150 && priceLine(p) > 200 && ticks(p) > 200;
    });
    EXPECT_GT(nameAndQuote(after), 150) << "the name and quote of 2382";
    EXPECT_GT(priceLine(after), 200) << "the price line of 2382";
    EXPECT_GT(ticks(after), 200) << "the ticks of 2382";
    Finish();
}

} // namespace
