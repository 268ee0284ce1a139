// The client program on a virtual display against the simulator in session, driven by real X
// input: the Tav product's page frame opens 2330 on its swing-band tab (30-minute candles, the
// product's EMA and long/short marks), then the quote-panel tab with its book, flow chart and tick
// list; the quote panel's detail button opens the K-line detail page, and the K-line tab's button
// the detached technical window. Every step is kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ClientQuotePanelRoad : public clienttest::ClientRoad {
protected:
    // Candles of the chart and bright figures of the book, in the quote panel's places.
    bool ShowsChartAndBook(const SavedPicture& p) const
    {
        return CountTab(p, 8, 44, 864, 380, Candle) > 2000 && CountTab(p, 954, 44, 1351, 296, Bright) > 100;
    }

    static bool Candle(Rgb p) { return Red(p) || Green(p); }

    // The stock page frame draws the text in its own controls (its information line names the
    // opened stock).
    bool PageShows(const std::string& text)
    {
        for (const screencheck::Record& record : ReadScreens("page")) {
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (drawing.isText && record.ClassOf(drawing.screen) == "ViewPageframeUI" && drawing.text.find(text) != std::string::npos)
                    return true;
            }
        }
        return false;
    }
    // Within kAnswerWait no window of the program stands but the main one.
    bool WindowClosed(const std::string& mainWindow)
    {
        return PollUntil([&] { return OtherWindows({ mainWindow }).empty(); });
    }

    // The page frame's tab buttons of the Tav product: 波段 and 技術.
    static constexpr int kWavebandTabX = 1020;
    static constexpr int kQuotePanelTabX = 1164;
    static constexpr int kTabButtonY = 118;
};

TEST_F(ClientQuotePanelRoad, SwingBandQuotePanelDetailPageAndTechnicalWindow)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 11:40" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2330", 60)) << client->Text();

    // The swing band: candles over the chart's width, marks and EMA dots among them.
    ClickPage(kWavebandTabX, kPageFrameTop + kTabButtonY);
    // The swing band with its marks, its book and its tick list.
    ASSERT_TRUE(WaitFor("AnalyseTavWavebandUI: long/short marks of 2330 on", 60)) << client->Text();
    const SavedPicture band = ShotWhen("client_waveband", [&](const SavedPicture& p) {
        return CountTab(p, 8, 44, 864, 440, Candle) > 2000 && CountTab(p, 954, 8, 1351, 260, Bright) > 100
            && CountTab(p, 954, 300, 1320, 740, Bright) > 400;
    });
    EXPECT_GT(CountTab(band, 8, 470, 864, 700, Candle), 1000) << "the volume bars";

    // The quote panel: K-line candles, the book, the flow lanes.
    ClickPage(kQuotePanelTabX, kPageFrameTop + kTabButtonY);
    const SavedPicture panel = ShotWhen("client_quotepanel", [&](const SavedPicture& p) { return ShowsChartAndBook(p); });
    EXPECT_GT(CountTab(panel, 954, 304, 1351, 744, Candle), 100) << "the flow lanes";
    // The tick list in front of the book.
    ClickTab(1066, 22);
    ShotWhen("client_quotepanel_ticks", [&](const SavedPicture& p) { return CountTab(p, 954, 80, 1320, 700, Bright) > 400; });
    ClickTab(994, 22);

    // A stock the watch list does not hold, from the search box.
    ASSERT_TRUE(ClickControl("ViewPageframeUI", "AddEdit")) << "the search box";
    Type("2412");
    ASSERT_TRUE(WaitFor("ViewPageframeUI: opened 2412")) << client->Text();
    ShotWhen("client_quotepanel_searched", [&](const SavedPicture& p) { return ShowsChartAndBook(p); });

    // The detail button: the page frame opens the K-line detail page in the tab's period (day).
    ClickTab(1235 + 56, 22);
    ASSERT_TRUE(WaitFor("main frame: detail page of 2412 in period 6")) << client->Text();
    ShotWhen("client_quotepanel_detail_page", [&](const SavedPicture& p) { return Count(p, 0, TopY(200), X(1920), TopY(900), Candle) > 3000; });
    // Back on the page, the searched stock is the one shown, not the list's first.
    Keys({ "Escape" });
    ShotWhen("client_quotepanel_back", [&](const SavedPicture& p) { return ShowsChartAndBook(p); });
    // The page's texts once it has drawn the stock it shows again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!PageShows("2412") && std::chrono::steady_clock::now() < until)
        Pause(200);
    EXPECT_TRUE(PageShows("2412")) << "the stock handed to the detail page";
    EXPECT_FALSE(PageShows("2330")) << "the list's first stock";

    // The K-line tab's button: the detached technical window of the stock.
    const std::string mainWindow = window;
    const int mainWidth = width;
    const int mainHeight = height;
    ClickTab(720 + 56, 22);
    ASSERT_TRUE(WaitFor("detached window: page kind 10 opened")) << client->Text();
    ASSERT_TRUE(FollowNewWindow()) << "the technical window";
    ShotWhen("client_tech_window", [&](const SavedPicture& p) { return Count(p, 0, 0, p.info.width, p.info.height, Candle) > 3000; });

    // The window holds the one page: its back button closes it, and so does Escape once it is
    // opened again.
    ClickAt(X(8 + 20), TopY(4 + 20));
    EXPECT_TRUE(WindowClosed(mainWindow)) << "the back button closes the technical window";
    BackTo(mainWindow, mainWidth, mainHeight);
    ClickTab(720 + 56, 22);
    ASSERT_TRUE(FollowNewWindow()) << "the technical window again";
    ShotWhen("client_tech_window_again", [&](const SavedPicture& p) { return Count(p, 0, 0, p.info.width, p.info.height, Candle) > 3000; });
    Keys({ "Escape" });
    EXPECT_TRUE(WindowClosed(mainWindow)) << "Escape closes the technical window";
    BackTo(mainWindow, mainWidth, mainHeight);
    ShotWhen("client_tech_window_closed", [&](const SavedPicture& p) { return ShowsChartAndBook(p); });
    Finish();
}

} // namespace
