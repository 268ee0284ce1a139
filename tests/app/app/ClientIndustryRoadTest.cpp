// The client program on a virtual display against the simulator in session, driven by real X input
// to the industry pages: the market overview's strongest sector opens the industry page with its
// treemap and ranked list, a rectangle lists that sector's stocks, the concept and business-group
// grids, the overview's full-list button the industry list, and the menu's market calendar with the
// stocks of the day's first event type, in a second session on the client's own day. Each picture of
// a stock list waits for its rows' amounts and minute lines; the sector's stocks are also walked at
// 1280x720 and 2560x1440. Each stage is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The main frame's pages begin under the top bar and the index bar; the market page's sub-pages
// under its page buttons.
constexpr int kPageTop = 96 + 44;
constexpr int kSubPageTop = kPageTop + 44;
// The middle stock list's rows, under its 40-high header.
constexpr int kListLeft = 721;
constexpr int kListTop = kPageTop + 48 + 40;

class ClientIndustryRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    // Logged in with the demo account, then under edition 0, whose industry page has the
    // strategy-signal tab.
    void LogIn(const SimulatorProcess& sim)
    {
        LogInDemo(sim);
        ClickPage(324, 24);
        ClickPage(324, 50 + 22);
        ASSERT_TRUE(WaitFor("main frame: product 0 started", 90)) << client->Text();
        seenUpTo = client->Text().size();
    }
    // Pictures until two in a row are the same: what the last replies changed is drawn.
    SavedPicture Settled(const std::string& name)
    {
        std::vector<unsigned char> last;
        return ShotWhen(name, [&](const SavedPicture& p) {
            const bool still = !last.empty() && p.pixels == last;
            last = p.pixels;
            return still;
        });
    }
    // The list's rows in sight of the stocks it says it has: all of them with their amounts and
    // minute lines.
    int RowsWanted(int listed) const { return std::min(listed, RowsInSight(kListTop)); }
    bool RowsIn(const SavedPicture& p, int listed) const { return RowsDrawn(p, kListLeft, kListTop, RowsWanted(listed)) >= RowsWanted(listed); }
    // The strategy-signal tab's candles and volume bars beside the list (left of its signal list,
    // whose coloured text is no bar), drawn once the first stock's bars came: counted in pixels of
    // the design, whatever the window's size.
    bool Candles(const SavedPicture& p) const
    {
        const long long bars = Coloured(p, 1300, kPageTop + 150, 1620, kPageTop + 700);
        return bars * 1920 * 1920 / (static_cast<long long>(width) * width) > 5000;
    }
    SavedPicture WithCandles(const std::string& name, int listed)
    {
        return ShotWhen(name, [&](const SavedPicture& p) { return Candles(p) && RowsIn(p, listed); });
    }
    int Coloured(const SavedPicture& picture, int left, int top, int right, int bottom) const
    {
        const auto colour = [](Rgb p) {
            return (p[0] > 150 && p[1] < 120 && p[2] < 120) || (p[1] > 120 && p[0] < 110 && p[2] < 110);
        };
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom), colour);
    }
};

TEST_F(ClientIndustryRoad, TheIndustryPageItsStocksGridsListAndTheMarketCalendar)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    LogIn(sim);

    // The market overview's strongest sector opens the industry page on it.
    // The sectors are ranked when both rankings came, before or after the page says it is shown.
    const size_t beforeMarket = seenUpTo;
    ClickPage(196, 72);
    ASSERT_TRUE(Await("market: page 0 shown")) << client->Text();
    ASSERT_NE(client->WaitForAfter(beforeMarket, " sectors ranked\n", kAnswerWait), std::string::npos)
        << client->Text();
    ClickPage(680, kSubPageTop + 44 + 14);
    ASSERT_TRUE(Await("industry: page shown in view 0")) << client->Text();
    ASSERT_TRUE(Await(" rising and ")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    // The sector's stocks with their amounts and minute lines, and the first one's intraday chart.
    const int sectorStocks = NumberInLastLine();
    ASSERT_GT(sectorStocks, 0) << LastLine();
    const SavedPicture page = ShotWhen("client_industry_page", [&](const SavedPicture& p) {
        return Coloured(p, 0, kPageTop + 96, 720, kPageTop + 476) > 20000 && Coloured(p, 0, kPageTop + 484, 712, kPageTop + 700) > 1000
            && RowsIn(p, sectorStocks) && StockChartDrawn(p);
    });
    EXPECT_GT(Coloured(page, 0, kPageTop + 96, 720, kPageTop + 476), 20000) << "the treemap";
    EXPECT_GT(Coloured(page, 0, kPageTop + 484, 712, kPageTop + 700), 1000) << "the ranked list";
    EXPECT_GE(RowsDrawn(page, kListLeft, kListTop, RowsWanted(sectorStocks)), RowsWanted(sectorStocks)) << "the sector's stocks";
    EXPECT_TRUE(StockChartDrawn(page)) << "the first stock's chart";

    // A falling sector's rectangle lists its stocks; the strategy-signal tab shows the first one.
    ClickPage(360 + 40, kPageTop + 96 + 40);
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    const int fallingStocks = NumberInLastLine();
    ClickPage(1920 - 72 - 36, kPageTop + 96 + 22);
    WithCandles("client_industry_stocks", fallingStocks);
    WalkSizes("client_industry_stocks", [&](const SavedPicture& p) {
        return Candles(p) ? RowsDrawn(p, kListLeft, kListTop, RowsWanted(fallingStocks)) : 0;
    }, RowsWanted(fallingStocks) - 1);

    // The concept and business-group grids, each with the stocks of its first cell.
    ClickPage(8 + 104 + 50, kPageTop + 24);
    ASSERT_TRUE(Await("industry: grid of ")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    WithCandles("client_industry_concepts", NumberInLastLine());
    ClickPage(8 + 2 * 104 + 50, kPageTop + 24);
    ASSERT_TRUE(Await("industry: grid of ")) << client->Text();
    ASSERT_TRUE(Await(" stocks listed")) << client->Text();
    WithCandles("client_industry_groups", NumberInLastLine());

    // The overview's full list of the sectors.
    ClickPage(196, 72);
    ASSERT_TRUE(Await("market: page 0 shown")) << client->Text();
    // The list's rows can come from a reply the industry page already had, before the page says
    // it is shown.
    const size_t beforeList = seenUpTo;
    ClickPage(1200, kSubPageTop + 22);
    ASSERT_TRUE(Await("industry list: shown")) << client->Text();
    ASSERT_NE(client->WaitForAfter(beforeList, " rows\n", kAnswerWait), std::string::npos)
        << client->Text();
    // The list passes the screen check at every size: no value or name written over its bar.
    checkEveryShot = true;
    const SavedPicture list = ShotWhen("client_industry_list", [&](const SavedPicture& p) {
        return Coloured(p, 0, kPageTop + 100, 1920, kPageTop + 500) > 2000;
    });
    EXPECT_GT(Coloured(list, 0, kPageTop + 100, 1920, kPageTop + 500), 2000) << "the bars";
    WalkSizes("client_industry_list", [&](const SavedPicture& p) { return Coloured(p, 0, kPageTop + 100, 1920, kPageTop + 500); }, 500);
    checkEveryShot = false;

    Finish();

    // The market calendar of the menu, with the simulator on the client's own day: today's date
    // (or the last one before it) and the stocks of its first event type.
    SimulatorProcess live({ "--clock", "10:30" });
    ASSERT_TRUE(live.IsReady());
    LogIn(live);
    ClickPage(1196, 72);
    ASSERT_TRUE(Await("calendar: page shown")) << client->Text();
    const auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(Await(" dates, date ")) << client->Text();
    // The first stock's intraday tab, once its ticks came. Its large trades are asked for after its
    // minute bars and again with later bars after a stream error, so the picture does not wait for them.
    const auto ticks = [&](const SavedPicture& p) { return Coloured(p, 1520, 700, 1900, 1060); };
    const SavedPicture calendar = ShotWhenSettled("client_market_calendar", ticks, 500);
    EXPECT_GT(ticks(calendar), 500) << "the tick list";
    const std::string text = client->Text();
    EXPECT_EQ(text.find("dates, date -1 chosen"), std::string::npos) << "a date is chosen";
    // The large-trade lanes take the stock's first reply: they are drawn well before the next
    // minute's refresh, and their "no data" notice is gone.
    const auto lanesDrawn = [&] {
        for (const screencheck::Record& record : ReadScreens("lanes")) {
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (drawing.isText && drawing.owner == "NoDataLabel3" && record.ClassOf(drawing.screen).find("Chart") != std::string::npos)
                    return false;
            }
        }
        return true;
    };
    bool drawn = false;
    while (!drawn && std::chrono::steady_clock::now() < shown + std::chrono::seconds(30)) {
        drawn = std::regex_search(client->Text(), std::regex(" large trades in [1-9]")) && lanesDrawn();
        if (!drawn)
            Pause(500);
    }
    EXPECT_TRUE(drawn) << "the large-trade lanes within half a minute of the page\n" << client->Text();
    Shot("client_market_calendar_lanes");
    Finish();
}

} // namespace
