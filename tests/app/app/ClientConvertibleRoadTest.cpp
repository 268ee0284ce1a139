// The client program on a virtual display against the simulator, driven by real X input through
// product 3's bond pages: the page of every bond sorted by a title and searched, its stock tab; the
// three listing-stage pages by function; and the broker strategy page. Each page is also walked at
// 1280x720 and 2560x1440. Every stage is kept with the frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPageTop = 96 + 44;

class ClientConvertibleRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // Room for the window at 2560x1440.
        displaySize = "2600x1500x24";
        ClientRoad::SetUp();
    }
    void LogInToProductThree(const SimulatorProcess& sim)
    {
        Launch(sim);
        seenUpTo = 0;
        Type("demo");
        Keys({ "Tab" });
        Type("quorvex-demo");
        Keys({ "Return" });
        ASSERT_TRUE(Await("main frame: product 2 started", 90)) << client->Text();
        ClickPage(324, 24);
        ClickPage(324, 50 + 3 * 44 + 22);
        ASSERT_TRUE(Await("main frame: product 3 started", 90)) << client->Text();
    }
    bool Await(const std::string& line, int seconds = 60)
    {
        const size_t end = client->WaitForAfter(seenUpTo, line, std::chrono::seconds(seconds));
        if (end == std::string::npos)
            return false;
        seenUpTo = end;
        return true;
    }
    void ClickMenu(int index) { ClickPage(16 + index * 120 + 60, 72); }
    int Light(const SavedPicture& p, int left, int top, int right, int bottom) const
    {
        return Count(p, X(left), TopY(top), X(right), TopY(bottom), [](Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; });
    }
    // The window at the other sizes and back, each picture checked for the page's texts in the
    // rectangle of the design.
    void WalkSizes(const std::string& name, int left, int top, int right, int bottom)
    {
        const int originalWidth = width;
        const int originalHeight = height;
        for (const auto& [w, h] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
            clienttest::XdoTool(displayName, { "windowsize", "--sync", window, std::to_string(w), std::to_string(h) });
            width = w;
            height = h;
            Pause(1500);
            const std::string shot = name + "_" + std::to_string(w) + "x" + std::to_string(h);
            const SavedPicture picture = Shot(shot);
            EXPECT_EQ(picture.info.width, w) << shot;
            EXPECT_GT(Light(picture, left, top, right, bottom), 20) << shot;
        }
        clienttest::XdoTool(displayName,
            { "windowsize", "--sync", window, std::to_string(originalWidth), std::to_string(originalHeight) });
        width = originalWidth;
        height = originalHeight;
        Pause(1500);
    }

    size_t seenUpTo { 0 };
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
    ShotWhen("client_cb_all", rows);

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
    WalkSizes("client_cb_all", 0, kPageTop + 104, 1900, kPageTop + 400);

    // The stock tab: the bonds' stocks and the analysis tabs of the first.
    ClickPage(198, kPageTop + 24);
    Pause(1500);
    ShotWhen("client_cb_stock_tab", [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 48, 560, kPageTop + 400) > 500; });
    WalkSizes("client_cb_stock_tab", 0, kPageTop + 48, 560, kPageTop + 300);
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
        WalkSizes(std::string("client_cb_") + page.page, 0, kPageTop + 48, 1900, kPageTop + 104);
    }

    // The broker strategy page: the first strategy on showing, then the fourth.
    ClickMenu(9);
    ASSERT_TRUE(Await("bond strategy B01: 7 stocks")) << client->Text();
    const auto list = [this](const SavedPicture& p) { return Light(p, 0, kPageTop + 96, 560, kPageTop + 400) > 500; };
    ShotWhen("client_cb_strategy", list);
    ClickPage(8 + 3 * 128 + 62, kPageTop + 24);
    ASSERT_TRUE(Await("bond strategy B04: 7 stocks")) << client->Text();
    ShotWhen("client_cb_strategy_b04", list);
    WalkSizes("client_cb_strategy", 0, kPageTop + 96, 560, kPageTop + 300);
    Finish();
}

} // namespace
