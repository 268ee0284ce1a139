// The client program on a virtual display against the simulator, driven by real X input to the
// market lists: the broker page from the menu with a branch of the grid, a favourite and the search
// dialog; the ETF page by function with a constituent in its own window, and its manual; and, under
// product 6, the comparison page from the compare button with a stock added and its report link
// handed to the desktop. Each page is also walked at 1280x720 and 2560x1440. Each picture of a stock
// list waits for its rows' amounts and minute lines. Every stage is kept with the frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kPageTop = 96 + 44;
// The stock lists' rows: the middle one's (the broker's and the ETFs' constituents) under its
// 40-high header, the left one's (the strategy's stocks whose ETFs are listed) under the
// function buttons and its header, wider and so with taller rows.
constexpr int kMiddleListLeft = 721;
constexpr int kMiddleListTop = kPageTop + 48 + 40;
constexpr int kLeftListTop = kPageTop + 100;
constexpr int kLeftRowHeight = 143;

class ClientMarketListsRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
        if (IsSkipped())
            return;
        // A stand-in for the desktop's opener that keeps what it was given.
        const std::filesystem::path bin = folder / "bin";
        std::filesystem::create_directories(bin);
        {
            std::ofstream opener(bin / "xdg-open");
            opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (folder / "opened.txt").string() << "'\n";
        }
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        extraEnvironment["PATH"] = bin.string() + ":" + (path ? path : "/usr/bin:/bin");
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
    // The rows in sight of a list of so many stocks drawn whole: each with its amount and minute line.
    bool RowsIn(const SavedPicture& p, int left, int top, int listed, int rowHeight = kStockRowHeight) const
    {
        const int wanted = std::min(listed, RowsInSight(top, rowHeight));
        return RowsDrawn(p, left, top, wanted, rowHeight) >= wanted;
    }
};

TEST_F(ClientMarketListsRoad, TheBrokerPageItsFavouriteAndSearchAndTheEtfPage)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));

    // The broker page of product 2's menu: the first category's first branch and its top lists.
    ClickMenu(4);
    ASSERT_TRUE(Await("broker: page shown in category 0")) << client->Text();
    ASSERT_TRUE(Await(" stocks of ")) << client->Text();
    int branchStocks = NumberInLastLine();
    const auto listAndGrid = [&](const SavedPicture& p) {
        return Light(p, 0, kPageTop + 48, 712, kPageTop + 120) > 300 && RowsIn(p, kMiddleListLeft, kMiddleListTop, branchStocks);
    };
    // The opened stock's intraday chart too: its price axis stays blank until the minutes come.
    ShotWhen("client_broker_page", [&](const SavedPicture& p) { return listAndGrid(p) && StockChartDrawn(p); });

    // The second branch of the grid, then marked a favourite.
    ClickPage(8 + 232 + 116, kPageTop + 48 + 28);
    ASSERT_TRUE(Await("broker: asked for ")) << client->Text();
    const std::string branch = LastLine().substr(std::string("broker: asked for ").size());
    ASSERT_TRUE(Await(" stocks of " + branch)) << client->Text();
    branchStocks = NumberInLastLine();
    ShotWhen("client_broker_branch", listAndGrid);
    ClickPage(1185 + 20, kPageTop + 24);
    Shot("client_broker_favourite");
    Keys({ "Return" });
    Pause(800);

    // The search dialog opens on the favourites; the favourite's row chooses it again.
    ClickPage(632 + 40, kPageTop + 24);
    const SavedPicture dialog = ShotWhen("client_broker_search", [this](const SavedPicture& p) { return Light(p, 664, 288, 1200, 332) > 50; });
    EXPECT_GT(Light(dialog, 664, 288, 1200, 332), 50) << "the favourite's row";
    Click(760, 288 + 22);
    ASSERT_TRUE(Await("broker: asked for " + branch)) << client->Text();
    ASSERT_TRUE(Await(" stocks of " + branch)) << client->Text();
    branchStocks = NumberInLastLine();
    ShotWhen("client_broker_chosen", listAndGrid);

    // The ETF page: the hot ETFs' cards and the first one's composition.
    ClickMenu(10);
    ASSERT_TRUE(Await("etf: page shown in function 0")) << client->Text();
    ASSERT_TRUE(Await(" industries and ")) << client->Text();
    const auto composition = [this](const SavedPicture& p) {
        return Light(p, 0, kPageTop + 48, 712, kPageTop + 120) > 300 && Coloured(p, 721, kPageTop + 96, 1273, kPageTop + 416) > 3000;
    };
    ShotWhen("client_etf_composition", composition);
    // Its changes between the two snapshots; the first one opens in a window of its own.
    ClickPage(833 + 50, kPageTop + 24);
    ASSERT_TRUE(Await("etf: 4 changes of ")) << client->Text();
    ShotWhen("client_etf_changes", [this](const SavedPicture& p) { return Light(p, 721, kPageTop + 136, 1281, kPageTop + 280) > 300; });
    ClickPage(900, kPageTop + 96 + 40 + 18);
    ASSERT_TRUE(Await(" in its own window")) << client->Text();
    const std::string mainWindow = window;
    const int mainWidth = width;
    const int mainHeight = height;
    ASSERT_TRUE(FollowNewWindow());
    ShotWhen("client_etf_constituent_window", [this](const SavedPicture& p) { return Light(p, 0, 0, 1920, 400) > 300; });
    // The stock's window out of the way, the page's back.
    clienttest::XdoTool(displayName, { "windowmove", window, "4000", "4000" });
    BackTo(mainWindow, mainWidth, mainHeight);

    // The ETFs holding a stock of the strategy list, and the constituents of a strategy ETF.
    ClickPage(8 + 128 + 62, kPageTop + 24);
    ClickPage(360, kPageTop + 48 + 60);
    ASSERT_TRUE(Await(" holders of ")) << client->Text();
    // The strategy's stocks on the left, a list longer than the window.
    ShotWhen("client_etf_holders", [this](const SavedPicture& p) {
        return Light(p, 721, kPageTop + 136, 1281, kPageTop + 200) > 100
            && RowsIn(p, 0, kLeftListTop, RowsInSight(kLeftListTop, kLeftRowHeight), kLeftRowHeight);
    });
    ClickPage(8 + 2 * 128 + 62, kPageTop + 24);
    ASSERT_TRUE(Await(" constituents listed")) << client->Text();
    const int constituents = NumberInLastLine();
    // The constituents and the first one's intraday chart.
    const auto constituentsDrawn = [&](const SavedPicture& p) {
        return RowsIn(p, kMiddleListLeft, kMiddleListTop, constituents) && StockChartDrawn(p);
    };
    ShotWhen("client_etf_strategy",
        [&](const SavedPicture& p) { return Light(p, 0, kPageTop + 48, 712, kPageTop + 120) > 300 && constituentsDrawn(p); });
    // The window's other sizes, last: the main frame lays out again only from the window's top.
    WalkSizes("client_etf", [&](const SavedPicture& p) { return constituentsDrawn(p) ? 1 : 0; }, 0);
    // The help button at the page's top right opens the ETF manual over the dimmed page, at every
    // size; Enter closes it.
    ClickPage(1868 + 20, kPageTop + 8 + 20);
    ASSERT_TRUE(Await("etf: manual opened")) << client->Text();
    const auto manual = [this](const SavedPicture& p) { return Light(p, 508, 112, 1412, 680); };
    ShotWhen("client_etf_manual", [&](const SavedPicture& p) { return manual(p) > 1000; });
    WalkSizes("client_etf_manual", manual, 1000);
    Keys({ "Return" });
    ShotWhen("client_etf_manual_closed", [&](const SavedPicture& p) { return constituentsDrawn(p); });
    Finish();
}

TEST_F(ClientMarketListsRoad, TheComparisonPageFromProductSixsCompareButton)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ClickPage(324, 24);
    ClickPage(324, 50 + 6 * 44 + 22);
    ASSERT_TRUE(Await("main frame: product 6 started", 90)) << client->Text();

    // The compare button left of the capture button compares the profile's stocks (those of the stock table: four of the five).
    ClickPage(1448 + 20, 24);
    ASSERT_TRUE(Await("compare: 4 stocks compared")) << client->Text();
    const auto table = [this](const SavedPicture& p) { return Light(p, 401, kPageTop + 48, 1900, kPageTop + 400) > 2000; };
    ShotWhen("client_compare", table);

    // A fifth stock typed into the search box, compared with the rest.
    ClickPage(200, kPageTop + 34);
    Type("2002");
    Pause(500);
    Shot("client_compare_search");
    Keys({ "Return" });
    Pause(800);
    // The page reaches the window's bottom, and its buttons with it.
    const int buttonsY = height * 1920 / width - 22 - 4;
    ClickPage(16 + 88, buttonsY);
    ASSERT_TRUE(Await("compare: 5 stocks compared")) << client->Text();
    ShotWhen("client_compare_five", table);

    // The report of the comparison goes to the desktop's browser.
    ClickPage(208 + 88, buttonsY);
    std::string opened;
    PollUntil([&] {
        std::ifstream in(folder / "opened.txt");
        std::getline(in, opened);
        return !opened.empty();
    });
    EXPECT_EQ(opened.rfind(sim.Https("/files/files/kestrin/report/"), 0), 0u) << opened;
    EXPECT_NE(opened.find("2002"), std::string::npos) << opened;
    WalkSizes("client_compare", [&](const SavedPicture& p) { return Light(p, 401, kPageTop + 48, 1200, kPageTop + 300); }, 20);
    Finish();
}

} // namespace
