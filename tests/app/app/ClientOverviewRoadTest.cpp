// The client program on a virtual display against the simulator, driven by real X input from the
// market overview to the screens it opens: the index contribution popup on both markets, the
// top-stock popup, the futures quote list and back, and a band's bar opening the rise/fall page on
// that band. The two pages are also walked at 1280x720 and 2560x1440. Every stage is kept with the
// frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

namespace {

// Under the top bar (96) and the index bar (44) the pages; the market page's buttons (44) above its
// sub-page.
constexpr int kPageTop = 96 + 44;
constexpr int kSubPageTop = kPageTop + 44;

class ClientOverviewRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    static bool RedOrGreen(Rgb c) { return Red(c) || Green(c); }
    // The lit figures of the index bar under the top bar: fewer when the bar is dimmed.
    int IndexBarLit(const SavedPicture& p) const
    {
        return Count(p, X(0), TopY(96), X(1920), TopY(96 + 44), [](Rgb c) { return std::max({ c[0], c[1], c[2] }) > 150; });
    }
    // The popups of the market overview stand in the main frame's content area, as its pages do:
    // their design points are pages' points below the bars.
    void ClickPopup(int x, int y) { ClickPage(x, kPageTop + y); }
    int DialogColoured(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return PageColoured(p, left, kPageTop + top, right, kPageTop + bottom);
    }
    // Rise and fall pixels in a rectangle of a page.
    int PageColoured(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), RedOrGreen);
    }
};

TEST_F(ClientOverviewRoad, ContributionsTopStocksFuturesAndARiseFallBandFromTheOverview)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));

    // The market menu opens the overview.
    ClickPage(196, 72);
    ASSERT_TRUE(Await("market: page 0 shown")) << client->Text();
    ASSERT_TRUE(Await("market: overview lists sorted")) << client->Text();

    // The contribution popup: both markets' lists, rising red on the left and falling green on the right.
    ClickPage(1816 + 48, kSubPageTop + 246 + 16);
    ASSERT_TRUE(Await("contribution: market 0 with ")) << client->Text();
    const auto lists = [this](const SavedPicture& p) {
        return DialogColoured(p, 464, 324, 952, 756) > 300 && DialogColoured(p, 968, 324, 1456, 756) > 300;
    };
    const SavedPicture exchange = ShotWhen("client_contribution_exchange", lists);
    EXPECT_TRUE(lists(exchange));
    ClickPopup(612 + 72, 228 + 20);
    const SavedPicture otc = ShotWhen("client_contribution_otc", lists);
    EXPECT_TRUE(lists(otc));
    // The change column sorted by a click on its header.
    ClickPopup(464 + 260 + 74, 284 + 20);
    Shot("client_contribution_sorted");
    ClickPopup(1296 + 80, 788 + 22);
    Pause(800);

    // The top-stock popup of the 0050 weights: the ranking both ways with its bars.
    ClickPage(1136 + 56, kSubPageTop + 524 + 16);
    ASSERT_TRUE(Await("top stocks: ")) << client->Text();
    const auto ranking = [this](const SavedPicture& p) {
        return DialogColoured(p, 464, 268, 952, 736) > 500 && DialogColoured(p, 968, 268, 1456, 736) > 500;
    };
    const SavedPicture top = ShotWhen("client_top_stocks", ranking);
    EXPECT_TRUE(ranking(top));
    ClickPopup(1296 + 80, 788 + 22);
    Pause(800);

    // The futures quote list, its rows from the last-match reply and the stream, then back.
    ClickPage(1816 + 48, kSubPageTop + 486 + 16);
    ASSERT_TRUE(Await("futures: ")) << client->Text();
    const auto rows = [this](const SavedPicture& p) { return PageColoured(p, 416, kPageTop + 96, 1856, kPageTop + 400) > 300; };
    const SavedPicture futures = ShotWhen("client_futures", rows);
    EXPECT_TRUE(rows(futures));
    // The price column sorted descending by a click on its header.
    ClickPage(416 + 108, kPageTop + 56 + 20);
    Shot("client_futures_by_price");
    WalkSizes("client_futures", [&](const SavedPicture& p) { return PageColoured(p, 416, kPageTop + 96, 1856, kPageTop + 300); }, 100);
    ClickPage(12 + 20, 8 + 20 + kPageTop);
    const auto overview = [this](const SavedPicture& p) { return PageColoured(p, 616, kSubPageTop + 290, 1256, kSubPageTop + 500) > 300; };
    ShotWhen("client_futures_back", overview);

    // A band's bar on the overview ("+2", a band the seeded session fills): the rise/fall page on
    // that band with its stocks.
    ClickPage(1040 + 26, kSubPageTop + 420);
    ASSERT_TRUE(Await("rise/fall: band up2 with ")) << client->Text();
    const auto page = [this](const SavedPicture& p) {
        return PageColoured(p, 24, kPageTop + 104, 696, kPageTop + 430) > 1000 && PageColoured(p, 721, kPageTop + 48, 1201, kPageTop + 400) > 100;
    };
    // The page passes the screen check at every size: no sign or digit of its list cut away.
    checkEveryShot = true;
    const SavedPicture riseFall = ShotWhen("client_rise_fall_up2", page);
    EXPECT_TRUE(page(riseFall));
    WalkSizes("client_rise_fall", [&](const SavedPicture& p) { return PageColoured(p, 24, kPageTop + 104, 696, kPageTop + 430); }, 100);
    checkEveryShot = false;

    // A contribution row opens its stock; the popup stays over the stock page until it is closed,
    // and then the index bar is as bright as before on every page.
    const int brightBefore = IndexBarLit(Shot("client_index_bar_before"));
    ClickPage(196, 72);
    ASSERT_TRUE(Await("market: page 0 shown")) << client->Text();
    ClickPage(1816 + 48, kSubPageTop + 246 + 16);
    ASSERT_TRUE(Await("contribution: market 0 with ")) << client->Text();
    ShotWhen("client_contribution_again", lists);
    ClickPopup(464 + 120, 324 + 20);
    ASSERT_TRUE(Await("ViewPageframeUI: opened ")) << client->Text();
    Pause(1200);
    ClickPopup(1296 + 80, 788 + 22);
    // Each picture once the index bar is drawn again; a bar that stays dark fails at the wait's end.
    const auto barLit = [&](const SavedPicture& p) { return IndexBarLit(p) > brightBefore * 7 / 10; };
    const SavedPicture stockPage = ShotWhen("client_contribution_stock_page", barLit);
    EXPECT_GT(IndexBarLit(stockPage), brightBefore * 7 / 10) << "the index bar on the stock page after the popup closed";
    ClickPage(196, 72);
    ASSERT_TRUE(Await("market: page 0 shown")) << client->Text();
    EXPECT_GT(IndexBarLit(ShotWhen("client_contribution_market_again", barLit)), brightBefore * 7 / 10) << "the index bar on the market page";
    Finish();
}

} // namespace
