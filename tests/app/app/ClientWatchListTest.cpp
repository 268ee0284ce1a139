// The client program on a virtual display against the simulator in session: logged in with the
// demo account, product 2 starts on the watch-list page, whose stock list shows the member's twenty
// stocks with their live quotes (red and green) and their cow-bear marks from the portfolio stream
// at once, and their intraday mini charts after the list's round of minute-bar requests (a minute,
// for the rows whose quotes came after the first batch); sorted by change both ways, the rows draw
// their changes in that order. The pictures are kept with the test frames.

#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class ClientWatchList : public clienttest::ClientRoad {
protected:
    // The changes the list's rows draw, top to bottom, read from the frame's record: the change
    // text, "+1.50(+1.52%)▲", gives the percentage in its brackets.
    std::vector<double> DrawnChanges()
    {
        std::vector<std::pair<int, double>> rows;
        for (const screencheck::Record& record : ReadScreens("rows")) {
            for (const screencheck::Drawing& drawing : record.drawings) {
                // The rows are painted by the list's panel; a change is the one text with a percentage.
                if (!drawing.isText || drawing.owner != "StockListPanel" || record.ClassOf(drawing.screen) != "ViewStockUI")
                    continue;
                const size_t open = drawing.text.find('(');
                if (open == std::string::npos)
                    continue;
                char* end = nullptr;
                const double percent = std::strtod(drawing.text.c_str() + open + 1, &end);
                if (end && *end == '%')
                    rows.emplace_back(drawing.box.top, percent);
            }
        }
        std::sort(rows.begin(), rows.end());
        std::vector<double> changes;
        for (const auto& row : rows)
            changes.push_back(row.second);
        return changes;
    }
    static std::string Listed(const std::vector<double>& changes)
    {
        std::ostringstream text;
        for (double change : changes)
            text << change << " ";
        return text.str();
    }
    // The last prices one frame draws in the page frame's header and in its intraday tab's
    // information line: the leading number of each line's text that holds the change "(...%)".
    std::pair<std::string, std::string> DrawnLastPrices()
    {
        std::pair<std::string, std::string> prices;
        for (const screencheck::Record& record : ReadScreens("prices")) {
            for (const screencheck::Drawing& drawing : record.drawings) {
                if (!drawing.isText || drawing.text.find("%)") == std::string::npos)
                    continue;
                const std::string price = drawing.text.substr(0, drawing.text.find(' '));
                const std::string className = record.ClassOf(drawing.screen);
                if (drawing.owner == "DescriptionViewer" && className == "ViewPageframeUI")
                    prices.first = price;
                else if (drawing.owner == "Description" && className.find("RealtimeChartUI") != std::string::npos)
                    prices.second = price;
            }
        }
        return prices;
    }
};

TEST_F(ClientWatchList, TheWatchListShowsTwentyLiveRowsWithMarksAndMiniCharts)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    // The list fills the page's left 560 design pixels under the frame's bars.
    const int w = width;
    const int h = height;
    const int left = 0;
    const int right = w * 550 / 1920;
    const int top = h * 180 / 1024;
    const int bottom = h * 1000 / 1024;
    const auto rise = [](Rgb p) { return p[0] > 190 && p[1] < 100 && p[2] < 100; };
    const auto fall = [](Rgb p) { return p[1] > 140 && p[0] < 90 && p[2] < 120; };
    const auto gold = [](Rgb p) { return p[0] > 200 && p[1] > 150 && p[1] < 200 && p[2] < 80; };
    const auto coloured = [&](const SavedPicture& p) {
        return CountPixels(p, left, top, right, bottom, rise) + CountPixels(p, left, top, right, bottom, fall);
    };
    // Quotes and marks come with the first stream messages, well before the minute-bar round.
    SavedPicture page;
    CaptureWindowUntil(window, folder / "watchlist.png", page,
        [&](const SavedPicture& p) { return coloured(p) > 400 && CountPixels(p, left, top, right, bottom, gold) > 20; });
    KeepFrame(folder / "watchlist.png", "client_watch_list");
    EXPECT_GT(coloured(page), 400) << "quotes, mini charts and marks in the trading colours";
    EXPECT_GT(CountPixels(page, left, top, right, bottom, gold), 20) << "the rating marks of the cow-bear signals";

    // The mini charts' band of the rows: their fills under and over the reference line, once the
    // list's minute-bar round (a minute of the program's own) has answered.
    const int chartLeft = w * 206 / 1920;
    const int chartRight = w * 304 / 1920;
    const auto charted = [&](const SavedPicture& p) {
        return CountPixels(p, chartLeft, top, chartRight, bottom, rise) + CountPixels(p, chartLeft, top, chartRight, bottom, fall);
    };
    SavedPicture charts;
    CaptureWindowUntil(window, folder / "charts.png", charts, [&](const SavedPicture& p) { return charted(p) > 1500; },
        std::chrono::seconds(120));
    KeepFrame(folder / "charts.png", "client_watch_list_charts");
    EXPECT_GT(charted(charts), 1500) << "the rows' intraday charts";

    // One last price on the screen: the intraday tab's information line shows the header's, frame
    // after frame as the quotes come (the running minute follows each trade).
    for (int i = 0; i < 8; ++i) {
        const auto [header, infoLine] = DrawnLastPrices();
        ASSERT_FALSE(header.empty());
        ASSERT_FALSE(infoLine.empty());
        EXPECT_EQ(infoLine, header) << "frame " << i;
        Pause(1000);
    }

    // The change column sorted by its header, down and then up: the rows in sight are drawn in its
    // order, with the quotes they have now.
    for (const bool descending : { true, false }) {
        ASSERT_TRUE(ClickControl("ViewStockUI", "RankButton0")) << client->Text();
        // Rows keep their places between sorts while their quotes go on ticking, so two neighbours may
        // have crossed by a tick or two (0.05 of a stock near 20 is a quarter of a percent) since; a
        // row out of its place is off by more. The first frame that shows the sort is looked at, as
        // soon as the client draws it: the longer after, the more the quotes have moved.
        constexpr double kTicksSinceTheSort = 0.5;
        const auto outOfOrder = [&](double before, double after) {
            return descending ? after > before + kTicksSinceTheSort : after < before - kTicksSinceTheSort;
        };
        std::vector<double> changes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        do {
            changes = DrawnChanges();
            if (changes.size() >= 5u && std::adjacent_find(changes.begin(), changes.end(), outOfOrder) == changes.end())
                break;
            Pause(200);
        } while (std::chrono::steady_clock::now() < deadline);
        ASSERT_GE(changes.size(), 5u) << Listed(changes);
        EXPECT_EQ(std::adjacent_find(changes.begin(), changes.end(), outOfOrder), changes.end())
            << (descending ? "descending: " : "ascending: ") << Listed(changes);
        Shot(descending ? "client_watch_list_sorted_down" : "client_watch_list_sorted_up");
    }
    Finish();
}

} // namespace
