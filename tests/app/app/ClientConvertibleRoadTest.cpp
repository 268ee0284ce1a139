// The client program on a virtual display against the simulator, driven by real X input through
// product 3's bond pages: the page of every bond sorted by a title and searched, its stock tab; the
// three listing-stage pages by function; and the broker strategy page. Each page is also walked at
// 1280x720 and 2560x1440. Every stage is kept with the frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kPageTop = 96 + 44;

class ClientConvertibleRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
        checkEveryShot = true;
    }
    void LogInToProductThree(const SimulatorProcess& sim)
    {
        LogInAtDesignSize(sim);
        ClickPage(324, 24);
        ClickPage(324, 50 + 3 * 44 + 22);
        ASSERT_TRUE(Await("main frame: product 3 started", 90)) << client->Text();
    }
    void ClickMenu(int index) { ClickPage(16 + index * 120 + 60, 72); }
    int Light(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
    // The light pixels of a rectangle of the design, as a measure for WalkSizes.
    std::function<int(const SavedPicture&)> LightIn(int left, int top, int right, int bottom) const
    {
        return [=, this](const SavedPicture& p) { return Light(p, left, top, right, bottom); };
    }
    // The rising and falling candles of the stock page frame's bond tab (its chart's upper part).
    int Candles(const SavedPicture& p, const std::function<bool(Rgb)>& colour) const { return CountTab(p, 8, 30, 912, 270, colour); }
    // The bond's candles under the chart (the upper sub-chart), both colours, in its left half: the
    // live bar alone at the right end is not the bond's series.
    int BondCandles(const SavedPicture& p) const { return CountTab(p, 8, 340, 456, 470, [](Rgb c) { return Red(c) || Green(c); }); }
    // The strategy page's stock list, under the strategy buttons and the list's 40-high header: six
    // rows in sight.
    int RowsDrawn(const SavedPicture& p) const { return ClientRoad::RowsDrawn(p, 0, kPageTop + 96 + 40, 6); }
    // The column titles' text over their band.
    int Titles(const SavedPicture& p) const
    {
        return Count(p, X(0), TopY(kPageTop + 48), X(1900), TopY(kPageTop + 104),
            [](Rgb c) { return c[0] > 120 && c[1] > 110 && c[2] > 100; });
    }
};

TEST_F(ClientConvertibleRoad, EveryBondSortedSearchedAndItsStockTab)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInToProductThree(sim));

    ClickMenu(5);
    // The rows of the unexpired bonds by the client's own clock.
    ASSERT_TRUE(Await("convertible bonds: ") && Await(" rows")) << client->Text();
    const auto rows = [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 104, 1900, kPageTop + 500) > 2000; };
    const SavedPicture all = ShotWhen("client_cb_all", rows);
    EXPECT_GT(Titles(all), 800) << "the column titles";

    // The conversion price's title sorts by it.
    ClickPage(730 + 50, kPageTop + 48 + 28);
    Pause(800);
    ShotWhen("client_cb_sorted", rows);

    // A bond searched by the first digit of its code: Down picks the first suggestion, Enter
    // scrolls its row to the top.
    ClickPage(1640, kPageTop + 24);
    Type("1");
    Pause(500);
    Shot("client_cb_suggestions");
    Keys({ "Down" });
    Keys({ "Return" });
    ASSERT_TRUE(Await("convertible bonds: scrolled to 1")) << client->Text();
    ShotWhen("client_cb_searched", rows);
    WalkSizes("client_cb_all", [this](const SavedPicture& p) { return std::min(Titles(p), Light(p, 0, kPageTop + 104, 1900, kPageTop + 400)); }, 500);

    // The stock tab: the bonds' stocks and the first one's bond tab, its chart drawn with the bond's
    // candles.
    ClickPage(198, kPageTop + 24);
    ASSERT_TRUE(Await("AnalyseCBInductionUI: 3518 with ") && Await("AnalyseCBInductionUI: bond 35181 with ")) << client->Text();
    const auto drawn = [this](const SavedPicture& p) {
        return std::min({ Light(p, 0, kPageTop + 48, 560, kPageTop + 300), Candles(p, Red), Candles(p, Green), BondCandles(p) });
    };
    // Every answer is in with the bond's candles: the busy sign goes from over the chart.
    ExpectBusySignGone("client_cb_stock_tab");
    ShotWhen("client_cb_stock_tab", [&](const SavedPicture& p) { return drawn(p) > 100; });
    busySignChecked = true;
    WalkSizes("client_cb_stock_tab", drawn, 100);
    busySignChecked = false;
    Finish();
}

TEST_F(ClientConvertibleRoad, TheListingStagePagesByFunctionAndTheStrategyPage)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInToProductThree(sim));
    const auto rows = [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 104, 1900, kPageTop + 300) > 1000; };

    // Menu 16, 17 and 18 stand fifth to eighth: before listing, after listing, being listed.
    const struct {
        int menu;
        const char* page;
        std::vector<const char*> codes;
    } pages[] = {
        { 6, "ConvertibleBondBeforeUI", { "A101", "A102", "A103" } },
        { 7, "ConvertibleBondAfterUI", { "A104", "A104_1" } },
        { 8, "ConvertibleBondASUI", { "A101", "A102", "A103", "A104_1", "A104_2" } },
    };
    for (const auto& page : pages) {
        ClickMenu(page.menu);
        for (std::size_t f = 0; f < page.codes.size(); ++f) {
            if (f > 0)
                ClickPage(288 + static_cast<int>(f) * 156 + 76, kPageTop + 24);
            ASSERT_TRUE(Await(std::string(page.page) + ": " + page.codes[f] + " with ")) << client->Text();
            const std::string shot = std::string("client_cb_") + page.page + "_" + page.codes[f];
            if (std::string(page.codes[f]).starts_with("A104"))
                Pause(1500), Shot(shot);
            else
                ShotWhen(shot, rows);
        }
        WalkSizes(std::string("client_cb_") + page.page, LightIn(0, kPageTop + 48, 1900, kPageTop + 104), 20);
    }

    // The broker strategy page: the first strategy on showing, then the fourth.
    ClickMenu(9);
    ASSERT_TRUE(Await("bond strategy B01: 7 stocks")) << client->Text();
    // Every row in sight with its amount and its minute line: the rows' first rounds went out.
    const auto list = [this](const SavedPicture& p) { return RowsDrawn(p) == 6; };
    ShotWhen("client_cb_strategy", list);
    ClickPage(8 + 3 * 128 + 62, kPageTop + 24);
    ASSERT_TRUE(Await("bond strategy B04: 7 stocks")) << client->Text();
    ShotWhen("client_cb_strategy_b04", list);
    WalkSizes("client_cb_strategy", [this](const SavedPicture& p) { return RowsDrawn(p); }, 5);
    Finish();
}

} // namespace
