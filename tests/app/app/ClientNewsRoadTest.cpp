// The client program on a virtual display against the simulator, driven by real X input through the
// news and information pages: the demo account's news page under product 2 and, under product 6,
// the daily research list with the first report's page; in a second session, under product 4, the
// information page with its items and pictures, a keyword search and the open item in a window of
// its own. Each stage is kept with the test frames. Every step waits for what the client reports
// or draws, never for a fixed time.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Where the pages of the menu begin: under the top bar and the index bar.
constexpr int kPageTop = 96 + 44;

class ClientNewsRoad : public clienttest::ClientRoad {
protected:
    // Light text in the rectangle of the design (the pages hang from the window's top).
    int LightPixels(const SavedPicture& picture, int left, int top, int right, int bottom) const
    {
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom),
            [](Rgb p) { return p[0] > 170 && p[1] > 170 && p[2] > 170; });
    }

    // The whole display once it has stopped changing (a window or a web page drawn), kept under the
    // name.
    void ShotOfDisplay(const std::string& name)
    {
        SavedPicture picture;
        CaptureWindowUntilStill("root", folder / (name + ".png"), picture, std::chrono::seconds(20));
        EXPECT_FALSE(picture.pixels.empty()) << name;
        KeepFrame(folder / (name + ".png"), name);
    }

    // The product list of the top bar: the product's row picked, the frame back with its menu.
    void SwitchProduct(int product)
    {
        ClickPage(324, 24);
        Shot("client_product_list_" + std::to_string(product));
        // The list's rows are 44 design pixels each below its top at 50; all seven products show
        // without scrolling.
        ClickPage(324, 50 + product * 44 + 22);
        ASSERT_TRUE(WaitFor("main frame: product " + std::to_string(product) + " started", 90)) << client->Text();
    }

    // The client against a simulator at 10:30 on a trading day, logged in with the demo account
    // (product 2).
    void LogIn(SimulatorProcess& sim)
    {
        // The video site's thumbnails come from the simulator's file server.
        Launch(sim, "video.image_host = " + sim.Https("/files/files/thumbs").substr(8) + "\n");
        Type("demo");
        Keys({ "Tab" });
        Type("quorvex-demo");
        Keys({ "Return" });
        ASSERT_TRUE(WaitFor("main frame: product 2 started", 90)) << client->Text();
    }
};

TEST_F(ClientNewsRoad, TheNewsPageAndTheDailyResearchList)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogIn(sim));

    // The news page of product 2: the tenth button of its menu.
    ClickPage(16 + 9 * 120 + 60, 72);
    ASSERT_TRUE(WaitFor("news: ")) << client->Text();
    const auto newsTexts = [this](const SavedPicture& p) { return LightPixels(p, 300, kPageTop + 20, 1500, kPageTop + 400) > 2000; };
    const SavedPicture news = ShotWhen("client_news", newsTexts);
    EXPECT_GT(LightPixels(news, 300, kPageTop + 20, 1500, kPageTop + 400), 2000) << "the news texts";

    // The daily research list of product 6, behind the top bar's daily button, with the first
    // report's page on the right.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(6));
    // The daily button stands left of the compare and look-at buttons, which show with the index bar.
    ClickPage(1420, 24);
    ASSERT_TRUE(WaitFor("daily research: ")) << client->Text();
    // The rows are drawn in the frame that opens the report's page beside them.
    ShotWhen("client_daily_research",
        [this](const SavedPicture& p) { return LightPixels(p, 20, kPageTop + 130, 640, kPageTop + 400) > 1000; }, 60);
    // The index bar stands in its band above the page, as over every page of the menu: its figures
    // are drawn, and no ground the page draws after them covers them.
    int barTexts = 0;
    for (const screencheck::Record& r : ReadScreens("client_daily_research")) {
        for (const screencheck::Drawing& text : r.drawings) {
            if (!text.isText || r.ClassOf(text.screen) != "ViewExponentUI")
                continue;
            ++barTexts;
            const auto covers = [&](const screencheck::Drawing& d) {
                return !d.isText && d.order > text.order && r.ClassOf(d.screen) == "DailyInformationUI" && (d.colour & 0xFF) == 0xFF
                    && !screencheck::Empty(screencheck::Intersection(screencheck::Intersection(d.box, d.clip), text.box));
            };
            const auto cover = std::find_if(r.drawings.begin(), r.drawings.end(), covers);
            EXPECT_EQ(cover, r.drawings.end()) << "the index bar's \"" << text.text << "\" covered by the daily page's "
                                               << (cover == r.drawings.end() ? "" : cover->owner);
        }
    }
    EXPECT_GT(barTexts, 0) << "the index bar over the daily research page";
    ShotOfDisplay("client_daily_research_page");

    Finish();
}

TEST_F(ClientNewsRoad, TheInformationPageItsSearchAndTheItemsOwnWindow)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogIn(sim));

    // The information page of product 4 (the seventh button): the first category's items, the first
    // one open with its pictures, and the flow panel's stocks.
    ASSERT_NO_FATAL_FAILURE(SwitchProduct(4));
    ClickPage(16 + 6 * 120 + 60, 72);
    ASSERT_TRUE(WaitFor("information: 21 rows of category 1")) << client->Text();
    const auto rowsAndItem = [this](const SavedPicture& p) {
        return LightPixels(p, 20, kPageTop + 170, 640, kPageTop + 500) > 1000
            && LightPixels(p, 680, kPageTop + 80, 1880, kPageTop + 600) > 1000;
    };
    const SavedPicture information = ShotWhen("client_information", rowsAndItem, 60);
    EXPECT_GT(LightPixels(information, 20, kPageTop + 170, 640, kPageTop + 500), 1000) << "the item rows";
    EXPECT_GT(LightPixels(information, 680, kPageTop + 80, 1880, kPageTop + 600), 1000) << "the open item";

    // A keyword search narrows the category to the items that hold it: one title has it.
    ClickPage(16 + 244, kPageTop + 72 + 22);
    Type("30");
    Keys({ "Return" });
    ASSERT_TRUE(WaitFor("information: 1 rows of category 1")) << client->Text();
    // One row left: the list is empty below it (left of its scroll bar), the open item is drawn.
    ShotWhen("client_information_search", [this](const SavedPicture& p) {
        return LightPixels(p, 20, kPageTop + 250, 600, kPageTop + 500) < 50 && LightPixels(p, 680, kPageTop + 80, 1880, kPageTop + 600) > 1000;
    });

    // The open item in a window of its own.
    ClickPage(1784 + 64, kPageTop + 18 + 22);
    ASSERT_TRUE(WaitFor("information window: item M1015")) << client->Text();
    ShotOfDisplay("client_information_window");

    Finish();
}

} // namespace
