// The client program on a virtual display against the simulator, its main window given the sizes
// users run it at (1280x720 to 2560x1440): at each size the main frame lays itself out again (the
// top bar at the window's top, the menu and the index bar under it, the page under them down to the
// window's bottom), and the screen check (tests/support/ScreenCheck.h) finds nothing on the main
// frame's pages that the menu reaches but the documented exceptions (ScreenCheckExceptions.h). Each
// page at each size is kept with the test frames. Every page gives back the streams it took when it
// hides: a walk of the menu ends with as many live subscriptions on the simulator's broker as it
// started with, also in the editions whose list pages quote their rows, each walked twice.
//
// A long test (label "long", run with QUORVEX_LONG_TESTS=1; skipped otherwise, it takes minutes)
// walks further: every edition, picked in the top bar's product list as a user picks it, walks its
// menu's pages at the smallest and the largest size under the same screen check, then twice more
// for the streams its pages keep; it also reaches the screens inside the pages and the market page's
// big-K charts in the evening and before the open, and compares the quotes shown in the evening,
// past midnight, before the open and on a Saturday with the simulator's.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string_view>
#include <tuple>

namespace {

using screencheck::Finding;
using screencheck::Record;

struct WindowSize {
    int width;
    int height;
};

constexpr WindowSize kSizes[] = { { 1280, 720 }, { 1536, 864 }, { 1920, 1080 }, { 2560, 1440 } };


std::string Named(const WindowSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class ClientScreenCheckRoad : public clienttest::ClientRoad {
protected:
    ClientScreenCheckRoad()
    {
        displaySize = "2560x1440x24";
        checkEveryShot = true;
    }

    // The main window's record (the first window's).
    Record MainRecord(const std::string& name)
    {
        std::vector<Record> records = ReadScreens(name);
        return records.empty() ? Record {} : records.front();
    }

    // Every page of the menu from left to right but the settings at its end, which opens a window
    // of its own, each shot (and so checked) under the prefix unless it is empty; then back to the
    // menu's first page.
    void WalkMenuPages(const Record& record, const std::string& prefix, const std::string& suffix)
    {
        std::vector<screencheck::Control> pages;
        for (const screencheck::Control& control : record.controls) {
            if (record.ClassOf(control.screen) == "MainFrameUI" && control.name.rfind("MenuButton", 0) == 0 && control.name != "MenuButton0")
                pages.push_back(control);
        }
        std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
        if (!pages.empty())
            pages.pop_back();
        for (const screencheck::Control& page : pages) {
            ClickMiddle(page.box);
            Pause(1500);
            if (!prefix.empty())
                Shot(prefix + page.name + "_" + suffix);
        }
        if (const screencheck::Control* menu = record.FindControl("MainFrameUI", "MenuButton0")) {
            ClickMiddle(menu->box);
            Pause(1000);
        }
    }

    // Clicks the button of a shown screen of the class whose caption reads the text; false when no
    // window's next frame draws it.
    bool ClickCaption(const std::string& className, const std::string& caption)
    {
        for (const Record& record : ReadScreens("caption")) {
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (drawing.isText && drawing.text == caption && record.ClassOf(drawing.screen) == className) {
                    ClickMiddle(drawing.ownerBox);
                    return true;
                }
            }
        }
        return false;
    }

    // Turns the wheel the notches over the middle of a shown screen's control (down: on to its end).
    bool WheelOver(const std::string& className, const std::string& name, int notches)
    {
        const Record record = MainRecord("wheel");
        const screencheck::Control* control = record.FindControl(className, name);
        if (!control)
            return false;
        MovePointer((control->box.left + control->box.right) / 2, (control->box.top + control->box.bottom) / 2);
        for (int i = 0; i < notches; ++i)
            clienttest::XdoTool(displayName, { "click", "5" });
        return true;
    }

    // The stock page with the stock typed in: its frame says when it opened it, or, when it had
    // the stock open already, may keep it without a word.
    void OpenStock(const std::string& code)
    {
        ASSERT_TRUE(OpenMenuPage("MenuButton0"));
        const std::string text = client->Text();
        const std::string opened = "ViewPageframeUI: opened ";
        const size_t last = text.rfind(opened);
        const bool open = last != std::string::npos && text.compare(last + opened.size(), code.size() + 1, code + "\n") == 0;
        Type(code);
        const size_t reopened = client->WaitForAfter(text.size(), opened + code + "\n", std::chrono::seconds(open ? 5 : 30));
        ASSERT_TRUE(open || reopened != std::string::npos) << client->Text();
        Pause(800);
    }
    // The stock's analysis tab whose button reads the caption.
    void OpenTab(const std::string& code, const std::string& caption)
    {
        ASSERT_NO_FATAL_FAILURE(OpenStock(code));
        ASSERT_TRUE(ClickCaption("ViewPageframeUI", caption)) << code << " has no tab " << caption;
    }
    // Whether some control of the main window draws a text that holds the part, within kAnswerWait.
    bool ShownText(const std::string& part)
    {
        return PollUntil([&] {
            for (const screencheck::Drawing& drawing : MainRecord("text").drawings) {
                if (drawing.isText && drawing.text.find(part) != std::string::npos)
                    return true;
            }
            return false;
        });
    }
    // The texts a shown screen's list draws, in their order.
    std::string ListTexts(const std::string& className, const std::string& list)
    {
        const Record record = MainRecord("list");
        std::string texts;
        for (const screencheck::Drawing& drawing : record.drawings) {
            if (drawing.isText && drawing.owner == list && record.ClassOf(drawing.screen) == className)
                texts += drawing.text + "|";
        }
        return texts;
    }

    // Opens the page of the menu that shows the screen of the class.
    bool OpenMenuPage(const std::string& button)
    {
        if (!ClickControl("MainFrameUI", button))
            return false;
        Pause(1500);
        return true;
    }

    // The subscriptions the simulator's broker holds now over every stream connection, once they
    // stay the same for a second and a half (frames still on their way settle first), or where they
    // stand after kAnswerWait; -1 when the broker does not answer.
    static int LiveSubscriptions(const SimulatorProcess& sim)
    {
        int last = -1;
        int steady = 0;
        for (const auto until = std::chrono::steady_clock::now() + kAnswerWait; steady < 3 && std::chrono::steady_clock::now() < until;) {
            std::string reply;
            int total = -1;
            if (sim.Request("GET", "/_sim/subscriptions", {}, {}, &reply) == 200) {
                const std::size_t at = reply.find("\"total\":");
                if (at != std::string::npos)
                    total = std::atoi(reply.c_str() + at + 8);
            }
            steady = total == last ? steady + 1 : 0;
            last = total;
            Pause(500);
        }
        return last;
    }

    // The live subscriptions of the page in sight once its streams are up (a client just started
    // connects them a while after its first frame, and a stream that waits for a reply comes later
    // still): two settled counts in a row; 0 when none come within kAnswerWait.
    static int PageSubscriptions(const SimulatorProcess& sim)
    {
        const auto until = std::chrono::steady_clock::now() + kAnswerWait;
        int total = LiveSubscriptions(sim);
        while (total <= 0 && std::chrono::steady_clock::now() < until)
            total = LiveSubscriptions(sim);
        while (total > 0 && std::chrono::steady_clock::now() < until) {
            const int again = LiveSubscriptions(sim);
            if (again == total)
                break;
            total = again;
        }
        return total;
    }

    // The live subscriptions once they settle at `expected`, or where they stay when they do not
    // within a minute and a half: a page shown again subscribes as its replies come, which takes a
    // while on a busy machine, while a page that kept its streams keeps the count above.
    static int SubscriptionsSettlingAt(const SimulatorProcess& sim, int expected)
    {
        int total = LiveSubscriptions(sim);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (total != expected && std::chrono::steady_clock::now() < end)
            total = LiveSubscriptions(sim);
        return total;
    }

    // Walks the edition's menu pages twice without pictures: a page gives back every stream it took
    // when it hides, so each walk ends on the first page with the subscriptions it started with.
    void WalkTwiceKeepingTheStreams(const SimulatorProcess& sim, const std::string& name)
    {
        const Record record = MainRecord(name + "-streams");
        ASSERT_NE(record.FindControl("MainFrameUI", "MenuButton0"), nullptr);
        const int before = PageSubscriptions(sim);
        ASSERT_GT(before, 0) << "the first page's streams";
        WalkMenuPages(record, {}, {});
        const int first = SubscriptionsSettlingAt(sim, before);
        WalkMenuPages(record, {}, {});
        const int second = SubscriptionsSettlingAt(sim, first);
        EXPECT_EQ(first, before) << name << ": streams the first walk's pages kept after they hid";
        EXPECT_EQ(second, first) << name << ": streams the second walk's pages kept after they hid";
    }
};

// The walk of every edition, a long test: it would take CI minutes it does not have.
class ClientEditionsScreenCheckRoad : public ClientScreenCheckRoad {
protected:
    void SetUp() override
    {
        const char* enabled = std::getenv("QUORVEX_LONG_TESTS");
        if (!enabled || std::string_view(enabled) != "1")
            GTEST_SKIP() << "a long test: QUORVEX_LONG_TESTS=1 walks every edition's pages";
        ClientScreenCheckRoad::SetUp();
    }
};

TEST_F(ClientScreenCheckRoad, TheMainFrameLaysOutAgainAtEveryWindowSize)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    LogInDemo(sim);

    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(Named(size));
        ASSERT_TRUE(ResizeWindow(size.width, size.height)) << client->Text();
        const Record record = MainRecord("main-" + Named(size));
        const screencheck::Control* top = record.FindControl("MainFrameUI", "TopPanel");
        const screencheck::Control* menu = record.FindControl("MainFrameUI", "MenuButton0");
        const screencheck::Control* search = record.FindControl("MainFrameUI", "SearchButton");
        ASSERT_TRUE(top && menu && search);
        const Rect window { 0, 0, size.width, size.height };
        EXPECT_EQ(top->box.top, 0) << screencheck::BoxText(top->box);
        EXPECT_EQ(top->box.right - top->box.left, size.width) << screencheck::BoxText(top->box);
        for (const screencheck::Control* bar : { top, menu, search })
            EXPECT_TRUE(screencheck::Inside(bar->box, window, 0, 0)) << bar->name << " " << screencheck::BoxText(bar->box);
        // The index bar hangs under the top bar, inside the window.
        int indexTop = size.height;
        int indexBottom = 0;
        for (const screencheck::Control& control : record.controls) {
            if (record.ClassOf(control.screen) != "ViewExponentUI")
                continue;
            EXPECT_TRUE(screencheck::Inside(control.box, window, 0, 0)) << control.name << " " << screencheck::BoxText(control.box);
            indexTop = std::min(indexTop, control.box.top);
            indexBottom = std::max(indexBottom, control.box.bottom);
        }
        EXPECT_EQ(indexTop, top->box.bottom) << "the index bar under the top bar";
        EXPECT_LT(indexBottom, size.height / 3);
        // The page hangs under the index bar and reaches the window's bottom: no band is left empty.
        int pageTop = size.height;
        int pageBottom = 0;
        for (const screencheck::Control& control : record.controls) {
            const std::string className = record.ClassOf(control.screen);
            // The busy sign stands in the top bar, over the page.
            if (className == "MainFrameUI" || className == "ViewExponentUI" || className == "LoadingUI" || control.name == "BasePanel")
                continue;
            pageTop = std::min(pageTop, control.box.top);
            pageBottom = std::max(pageBottom, control.box.bottom);
        }
        EXPECT_NEAR(pageTop, indexBottom, 1) << "the page under the index bar";
        EXPECT_GE(pageBottom, size.height - 2) << "the page down to the window's bottom";
        Shot("client_screens_main_" + Named(size));

        // Every page gives its streams back when it hides: the walk ends with the first page's.
        const int before = PageSubscriptions(sim);
        ASSERT_GT(before, 0) << "the first page's streams";
        WalkMenuPages(record, "client_screens_", Named(size));
        EXPECT_EQ(SubscriptionsSettlingAt(sim, before), before) << "streams the menu's pages kept after they hid";
    }

    // The editions whose list pages quote their rows: the bond lists' (3) and the stock futures'
    // (5), each walked twice.
    ASSERT_TRUE(ResizeWindow(kSizes[0].width, kSizes[0].height)) << client->Text();
    for (const int edition : { 3, 5 }) {
        const std::string name = "edition" + std::to_string(edition);
        SCOPED_TRACE(name);
        PickProduct(edition);
        ASSERT_TRUE(Await("main frame: product " + std::to_string(edition) + " started", 90)) << client->Text();
        Pause(3000);
        WalkTwiceKeepingTheStreams(sim, name);
    }
    Finish();
}

TEST_F(ClientEditionsScreenCheckRoad, EveryEditionsMenuPagesAtTheSmallestAndLargestSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    LogInDemo(sim);

    // The demo member starts in edition 2; the others are picked from the product list.
    constexpr int kEditions[] = { 2, 0, 1, 3, 4, 5, 6 };
    constexpr WindowSize kEnds[] = { kSizes[0], kSizes[std::size(kSizes) - 1] };
    for (const int edition : kEditions) {
        const std::string name = "edition" + std::to_string(edition);
        SCOPED_TRACE(name);
        if (edition != 2) {
            PickProduct(edition);
            ASSERT_TRUE(Await("main frame: product " + std::to_string(edition) + " started", 90)) << client->Text();
            Pause(3000);
        }
        for (const WindowSize& size : kEnds) {
            SCOPED_TRACE(Named(size));
            ASSERT_TRUE(ResizeWindow(size.width, size.height)) << client->Text();
            const Record record = MainRecord(name + "-main-" + Named(size));
            ASSERT_NE(record.FindControl("MainFrameUI", "MenuButton0"), nullptr);
            Shot("client_" + name + "_main_" + Named(size));
            WalkMenuPages(record, "client_" + name + "_", Named(size));
        }
        WalkTwiceKeepingTheStreams(sim, name);
    }
    Finish();
}

// The screens inside the editions' pages that a walk of the menus does not show: the industry
// page's signal K-lines of its stock, the stock page's add-stock dialog on a stock a group holds,
// its price-volume ladder turned to its end, its swing, technical, main-force, chips and
// shareholder tabs, a stock at its limit with one side of its book empty, the strategy pages'
// group strips turned by the wheel, a stock's signal K-lines in the lecturers' edition, the market
// page's gene page, the bond strategy page's stock analysis, the bond tab of a stock with two
// bonds on each of them, the market page's index trends and the institutional page's main-force
// tab, each at the smallest and the largest size under the same screen check.
TEST_F(ClientEditionsScreenCheckRoad, TheScreensInsideThePagesAtTheSmallestAndLargestSizes)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    LogInDemo(sim);

    constexpr WindowSize kEnds[] = { kSizes[0], kSizes[std::size(kSizes) - 1] };
    const auto atBothEnds = [&](const std::string& name, const std::function<void()>& reach) {
        for (const WindowSize& size : kEnds) {
            SCOPED_TRACE(name + " " + Named(size));
            ASSERT_TRUE(ResizeWindow(size.width, size.height)) << client->Text();
            reach();
            Pause(2500);
            // What the screen asked for has come (the signal K-lines of a stock take a while).
            EXPECT_TRUE(AwaitBusySignGone(60)) << name << " at " << Named(size) << ": the busy sign stays";
            Shot("client_inside_" + name + "_" + Named(size));
        }
    };
    const auto edition = [&](int product) {
        PickProduct(product);
        ASSERT_TRUE(Await("main frame: product " + std::to_string(product) + " started", 90)) << client->Text();
        Pause(3000);
    };

    // The demo member's edition (2): the industry page's stock pane on its signal K-lines.
    atBothEnds("edition2_industry_signalk", [&] {
        ASSERT_TRUE(OpenMenuPage("MenuButton2"));
        ASSERT_TRUE(ClickControl("IndustryPageframeUI", "PageButton1"));
    });
    // The stock page of the same edition. The add-stock dialog on 2330, which the member's first
    // group holds: a press on that group's tick leaves it ticked and says why, and OK keeps 2330
    // open. Then 2303's price-volume ladder turned by the wheel to its end, 2402's analysis tabs
    // and 2037's best five, a stock at its limit with one side of its book empty.
    for (const WindowSize& size : kEnds) {
        SCOPED_TRACE("edition2_add_stock " + Named(size));
        ASSERT_TRUE(ResizeWindow(size.width, size.height)) << client->Text();
        ASSERT_NO_FATAL_FAILURE(OpenStock("2330"));
        ASSERT_TRUE(ClickControl("ViewPageframeUI", "PlusButton"));
        Pause(1500);
        Shot("client_inside_edition2_add_stock_" + Named(size));
        const Record dialog = MainRecord("add-stock");
        const screencheck::Control* rows = dialog.FindControl("AddStockUI", "ItemListPanel");
        ASSERT_TRUE(rows) << "the add-stock dialog's rows";
        // The first row's middle: rows are 43 of the list's 320 design pixels high.
        ClickAt(rows->box.left + (rows->box.right - rows->box.left) / 2, rows->box.top + (rows->box.bottom - rows->box.top) * 21 / 320);
        EXPECT_TRUE(ShownText("\xE6\xAD\xA4\xE7\xBE\xA4\xE7\xB5\x84\xE5\xB7\xB2\xE6\x9C\x89")) << "the group holds the stock already";
        Shot("client_inside_edition2_add_stock_held_" + Named(size));
        Keys({ "Return" });
        Pause(800);
        const size_t beforeOk = client->Text().size();
        ASSERT_TRUE(ClickControl("AddStockUI", "OkButton"));
        Pause(3000);
        EXPECT_EQ(client->Text().find("ViewPageframeUI: opened ", beforeOk), std::string::npos)
            << "the page keeps its stock after the dialog\n" << client->Text().substr(beforeOk);
        EXPECT_FALSE(MainRecord("add-stock-closed").Shows("AddStockUI")) << "the dialog closes on OK";
        Shot("client_inside_edition2_add_stock_closed_" + Named(size));
    }
    atBothEnds("edition2_price_ladder_end", [&] {
        ASSERT_NO_FATAL_FAILURE(OpenTab("2303", "\xE5\x88\x86\xE5\x83\xB9"));
        Pause(2500);
        const std::string top = ListTexts("AnalysePriceUI", "DistribListBox");
        ASSERT_FALSE(top.empty()) << "the ladder's prices";
        Shot("client_inside_edition2_price_ladder_start_" + Named({ width, height }));
        ASSERT_TRUE(WheelOver("AnalysePriceUI", "DistribListBox", 40));
        Pause(1000);
        EXPECT_NE(ListTexts("AnalysePriceUI", "DistribListBox"), top) << "the wheel turns the ladder on";
    });
    // 波段, 技術, 主力, 籌碼 and 股東.
    for (const auto& [name, caption] : { std::pair { "swing", "\xE6\xB3\xA2\xE6\xAE\xB5" }, std::pair { "technical", "\xE6\x8A\x80\xE8\xA1\x93" },
             std::pair { "mainforce", "\xE4\xB8\xBB\xE5\x8A\x9B" }, std::pair { "chips", "\xE7\xB1\x8C\xE7\xA2\xBC" },
             std::pair { "holders", "\xE8\x82\xA1\xE6\x9D\xB1" } }) {
        atBothEnds(std::string("edition2_2402_") + name, [&, tab = std::string(caption)] { ASSERT_NO_FATAL_FAILURE(OpenTab("2402", tab)); });
    }
    atBothEnds("edition2_limit_best_five", [&] { ASSERT_NO_FATAL_FAILURE(OpenStock("2037")); });
    // The lecturers' strategy groups (4) and the gene groups (6), the strip turned to its end. Then
    // edition 4's signal K-lines of a stock, whose rows caption their signal price, and edition 6's
    // market gene page.
    for (const auto& [product, button, page] : { std::tuple { 4, "MenuButton20", "PowerLMPageframeUI" },
             std::tuple { 6, "MenuButton26", "PowerKNPageframeUI" } }) {
        ASSERT_NO_FATAL_FAILURE(edition(product));
        const std::string name = "edition" + std::to_string(product) + "_strip";
        atBothEnds(name, [&, button = std::string(button), page = std::string(page)] {
            ASSERT_TRUE(OpenMenuPage(button));
            Shot("client_inside_" + name + "_start");
            ASSERT_TRUE(WheelOver(page, "GroupPanel", 8));
        });
        if (product == 4) {
            atBothEnds("edition4_2330_signalk", [&] { ASSERT_NO_FATAL_FAILURE(OpenTab("2330", "\xE8\xA8\x8A\xE8\x99\x9FK")); });
        } else {
            atBothEnds("edition6_market_gene", [&] {
                ASSERT_TRUE(OpenMenuPage("MenuButton1"));
                ASSERT_TRUE(ClickControl("MarketPageframeUI", "PageButton6"));
            });
        }
    }
    // The bond strategies' stock analysis (5), then the bond tab of 1128, a stock with two bonds,
    // from the watch-list page, on its first bond and its second (5 and 0), the market page's index
    // trends (0) and the institutional page's main-force tab (3).
    ASSERT_NO_FATAL_FAILURE(edition(5));
    atBothEnds("edition5_stock_analysis", [&] {
        ASSERT_TRUE(OpenMenuPage("MenuButton24"));
        ASSERT_TRUE(ClickControl("ConvertibleBondZPStgUI", "TypeButton1"));
    });
    for (const int product : { 5, 0 }) {
        if (product != 5) {
            ASSERT_NO_FATAL_FAILURE(edition(product));
        }
        const std::string name = "edition" + std::to_string(product) + "_bond_tab";
        atBothEnds(name, [&] {
            // A stock opened again keeps the tab it showed, which may load before the press on it.
            const size_t tab = client->Text().size();
            ASSERT_NO_FATAL_FAILURE(OpenStock("1128"));
            ASSERT_TRUE(ClickCaption("ViewPageframeUI", "\xE5\x8F\xAF\xE8\xBD\x89\xE5\x82\xB5"));
            ASSERT_NE(client->WaitForAfter(tab, "AnalyseCBUI: 1128 with ", kAnswerWait), std::string::npos)
                << client->Text();
            Pause(2500);
            Shot("client_inside_" + name + "_first_bond");
            // The second bond, 建材二.
            ASSERT_TRUE(ClickCaption("AnalyseCBUI", "\xE5\xBB\xBA\xE6\x9D\x90\xE4\xBA\x8C"));
            ASSERT_NE(client->WaitForAfter(tab, "AnalyseCBUI: bond 11282 with ", kAnswerWait), std::string::npos)
                << client->Text();
        });
    }
    // The market page's index trends, a page of this edition (0): the month row over the
    // switches' strip.
    atBothEnds("edition0_index_trends", [&] {
        ASSERT_TRUE(OpenMenuPage("MenuButton1"));
        ASSERT_TRUE(ClickControl("MarketPageframeUI", "PageButton5"));
    });
    ASSERT_NO_FATAL_FAILURE(edition(3));
    atBothEnds("edition3_mainforce", [&] {
        ASSERT_TRUE(OpenMenuPage("MenuButton3"));
        ASSERT_TRUE(ClickCaption("ToplegalPageframeUI", "\xE4\xB8\xBB\xE5\x8A\x9B\xE8\xB2\xB7\xE8\xB6\x85"));
    });
    Finish();
}

// The market page's big-K charts (the exchange's and the counter's index, the index future and its
// night session) in the evening and before the open, when their day lines under the real-time
// panel show the last session's or the night's figures: at the smallest, the design and the
// largest size each caption stands whole beside its value under the same screen check.
TEST_F(ClientEditionsScreenCheckRoad, TheBigKChartsAtNightAndBeforeTheOpen)
{
    constexpr WindowSize kBigKSizes[] = { { 1280, 720 }, { 1920, 1024 }, { 2560, 1440 } };
    for (const auto& [moment, name] : { std::pair { "2025-03-12 20:30", "night" }, std::pair { "2025-03-12 08:40", "preopen" } }) {
        SCOPED_TRACE(name);
        SimulatorProcess sim({ "--clock", moment, "--clock-rate", "0" });
        ASSERT_TRUE(sim.IsReady());
        ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
        ASSERT_TRUE(OpenMenuPage("MenuButton1"));
        for (const WindowSize& size : kBigKSizes) {
            SCOPED_TRACE(Named(size));
            ASSERT_TRUE(ResizeWindow(size.width, size.height)) << client->Text();
            for (int page = 1; page <= 4; ++page) {
                const std::string button = "PageButton" + std::to_string(page);
                ASSERT_TRUE(ClickControl("MarketPageframeUI", button));
                Pause(4000);
                EXPECT_TRUE(AwaitBusySignGone(60)) << button << ": the busy sign stays";
                Shot("client_bigk_" + std::string(name) + "_" + button + "_" + Named(size));
            }
        }
        Finish();
    }
}

// A quote as the simulator has it.
struct Quote {
    double price { 0 };
    double change { 0 };
};

// The simulator's quote of the symbol now: its last price and that price less the reference.
Quote SimulatorQuote(const SimulatorProcess& sim, const std::string& symbol)
{
    std::string body;
    EXPECT_EQ(sim.Request("GET", "/_sim/quote/" + symbol, {}, {}, &body), 200) << symbol;
    const auto number = [&](const std::string& key) {
        const std::size_t at = body.find("\"" + key + "\":");
        return at == std::string::npos ? 0.0 : std::strtod(body.c_str() + at + key.size() + 3, nullptr);
    };
    return { number("price"), number("price") - number("reference") };
}

// The numbers of a shown text in order, read past grouping commas, arrows and brackets: "722.00
// -9.00(-1.23%)" gives 722, -9 and -1.23.
std::vector<double> Numbers(const std::string& text)
{
    std::string plain;
    for (const char c : text) {
        if (c != ',')
            plain += c;
    }
    std::vector<double> numbers;
    for (std::size_t i = 0; i < plain.size();) {
        const bool sign = (plain[i] == '-' || plain[i] == '+') && i + 1 < plain.size() && std::isdigit(static_cast<unsigned char>(plain[i + 1]));
        if (sign || std::isdigit(static_cast<unsigned char>(plain[i]))) {
            char* end = nullptr;
            numbers.push_back(std::strtod(plain.c_str() + i, &end));
            i = static_cast<std::size_t>(end - plain.c_str());
        } else {
            ++i;
        }
    }
    return numbers;
}

// The texts with their controls and places, one a line, for a failure's message.
std::string Listed(const std::vector<screencheck::Drawing>& texts)
{
    std::string listed;
    for (const screencheck::Drawing& text : texts)
        listed += "[" + text.owner + " " + std::to_string(text.box.left) + "," + std::to_string(text.box.top) + "] " + text.text + "\n";
    return listed;
}

// The figures of the watch list, the stock header and the index bar after the close and before the
// next open are the simulator's quote of that moment: in the evening, past midnight and all day on a
// Saturday the last session's price and change (not the reference with a change of nothing), the
// index bar's day-session future the day session's last (not the night session's), before the open
// the last close with no change; the market page's day and night futures pages are kept with the
// frames.
TEST_F(ClientEditionsScreenCheckRoad, TheQuotesAfterTheCloseAndBeforeTheNextOpenAreTheSimulatorsOwn)
{
    // Every text of the screens of the class in one frame, with the control that draws it.
    const auto texts = [this](const std::string& name, const std::string& className) {
        std::vector<screencheck::Drawing> found;
        for (const Record& record : ReadScreens(name)) {
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (drawing.isText && record.ClassOf(drawing.screen) == className)
                    found.push_back(drawing);
            }
        }
        return found;
    };
    // The moment, its name, and a moment of the same day session with no night session trading (the
    // simulator's quote of the index future then is the day session's).
    for (const auto& [moment, name, daySession] : { std::tuple { "2025-03-12 20:30", "evening", "2025-03-12 14:30" },
             std::tuple { "2025-03-13 00:30", "midnight", "2025-03-12 14:30" },
             std::tuple { "2025-03-13 08:45", "preopen", "2025-03-13 08:45" },
             std::tuple { "2025-03-15 10:00", "saturday", "2025-03-15 10:00" } }) {
        SCOPED_TRACE(name);
        Quote dayFuture;
        {
            SimulatorProcess day({ "--clock", daySession, "--clock-rate", "0" });
            ASSERT_TRUE(day.IsReady());
            dayFuture = SimulatorQuote(day, "TXF");
        }
        SimulatorProcess sim({ "--clock", moment, "--clock-rate", "0" });
        ASSERT_TRUE(sim.IsReady());
        ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
        ASSERT_TRUE(OpenMenuPage("MenuButton0"));
        Pause(4000);
        EXPECT_TRUE(AwaitBusySignGone(60));
        const std::string prefix = "client_hours_" + std::string(name);
        Shot(prefix + "_watchlist");

        // The stock header: "price change(percent%)" of the opened stock.
        const std::vector<screencheck::Drawing> header = texts(prefix + "-header", "ViewPageframeUI");
        std::string headerText;
        for (const screencheck::Drawing& text : header) {
            if (text.owner == "DescriptionViewer" && text.text.find("%)") != std::string::npos)
                headerText = text.text;
        }
        const Quote stock = SimulatorQuote(sim, "2330");
        const std::vector<double> shown = Numbers(headerText);
        ASSERT_GE(shown.size(), 2u) << "the header's quote: " << headerText << "\n" << Listed(header);
        EXPECT_DOUBLE_EQ(shown[0], stock.price) << headerText;
        EXPECT_NEAR(shown[1], stock.change, 0.005) << headerText;

        // The watch list's rows: each row's price and change are its stock's quote.
        const std::vector<screencheck::Drawing> list = texts(prefix + "-list", "ViewStockUI");
        std::vector<const screencheck::Drawing*> symbols;
        std::vector<const screencheck::Drawing*> changes;
        for (const screencheck::Drawing& text : list) {
            if (text.owner != "StockListPanel")
                continue;
            if (text.text.size() == 4 && std::all_of(text.text.begin(), text.text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                symbols.push_back(&text);
            else if (text.text.find("%)") != std::string::npos)
                changes.push_back(&text);
        }
        ASSERT_FALSE(symbols.empty()) << Listed(list);
        int compared = 0;
        for (const screencheck::Drawing* symbol : symbols) {
            if (compared == 2)
                break;
            // The row's change is the change text nearest the symbol; its price the number over it,
            // right-aligned with it (the small chart's reference figure stands left of them).
            const auto nearest = std::min_element(changes.begin(), changes.end(), [&](const auto* a, const auto* b) {
                return std::abs(a->box.top - symbol->box.top) < std::abs(b->box.top - symbol->box.top);
            });
            ASSERT_NE(nearest, changes.end()) << Listed(list);
            const screencheck::Drawing* price = nullptr;
            for (const screencheck::Drawing& text : list) {
                if (text.owner == "StockListPanel" && Numbers(text.text).size() == 1 && text.text.find('.') != std::string::npos
                    && std::abs(text.box.right - (*nearest)->box.right) < 20 && text.box.top < (*nearest)->box.top
                    && (!price || text.box.top > price->box.top))
                    price = &text;
            }
            ASSERT_NE(price, nullptr) << symbol->text << "\n" << Listed(list);
            const Quote quote = SimulatorQuote(sim, symbol->text);
            const std::vector<double> change = Numbers((*nearest)->text);
            const std::vector<double> last = Numbers(price->text);
            ASSERT_FALSE(change.empty() || last.empty()) << (*nearest)->text << " " << price->text;
            EXPECT_DOUBLE_EQ(last[0], quote.price) << symbol->text << ": " << price->text;
            EXPECT_NEAR(change[0], quote.change, 0.005) << symbol->text << ": " << (*nearest)->text;
            ++compared;
        }

        // The index bar's day-session future: the day session's last and its change.
        const std::vector<screencheck::Drawing> bar = texts(prefix + "-bar", "ViewExponentUI");
        std::string title;
        std::string future;
        std::string futureChange;
        for (const screencheck::Drawing& text : bar) {
            if (text.owner == "TXFTitleLabel")
                title = text.text;
            else if (text.owner == "TXFLabel")
                future = text.text;
            else if (text.owner == "TXFDecLabel")
                futureChange = text.text;
        }
        // 台指期(日)
        EXPECT_EQ(title, "\xE5\x8F\xB0\xE6\x8C\x87\xE6\x9C\x9F(\xE6\x97\xA5)") << Listed(bar);
        const std::vector<double> futureShown = Numbers(future);
        const std::vector<double> futureChangeShown = Numbers(futureChange);
        ASSERT_FALSE(futureShown.empty() || futureChangeShown.empty()) << Listed(bar);
        EXPECT_DOUBLE_EQ(futureShown[0], dayFuture.price) << future;
        EXPECT_NEAR(futureChangeShown[0], dayFuture.change, 0.005) << futureChange;
        std::printf("%s: header %s (simulator %.2f %+.2f); bar %s %s %s (simulator's day session %.2f %+.2f)\n", name,
            headerText.c_str(), stock.price, stock.change, title.c_str(), future.c_str(), futureChange.c_str(), dayFuture.price,
            dayFuture.change);

        // The market page's day and night futures pages.
        ASSERT_TRUE(OpenMenuPage("MenuButton1"));
        for (const auto& [button, page] : { std::pair { "PageButton3", "day_futures" }, std::pair { "PageButton4", "night_futures" } }) {
            ASSERT_TRUE(ClickControl("MarketPageframeUI", button));
            Pause(4000);
            EXPECT_TRUE(AwaitBusySignGone(60)) << page;
            Shot(prefix + "_" + page);
        }
        Finish();
    }
}

} // namespace
