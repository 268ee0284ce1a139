// The calendar and news tab: the timeline from the stock's events with the headline of the next
// meeting, ex-dividend or ex-rights day, the news taken only from the tab's own request, and what a
// stock change and a refused token do.
#include "tests/app/screens/chips/ChipsTabFixture.h"
#include "tests/app/screens/ServiceMarkupTexts.h"

#include "data/DataHubEvents.h"
#include "data/HolderRecords.h"
#include "data/NewsItem.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/news/AnalyseCalendarUI.h"

namespace {

class AnalyseCalendarUITest : public ChipsTabFixture {
protected:
    // Events of the stock, newest first as the hub keeps them: (date, text).
    void HoldEvents(const std::vector<std::pair<std::string, std::string>>& events, const std::string& symbol = "2330")
    {
        auto& list = hub().calendarList;
        list.Clear();
        for (const auto& [date, text] : events) {
            auto* record = new GameCenter::CalendarData();
            record->text1 = symbol;
            record->text3 = date;
            record->text4 = text;
            list.PushBack(record);
        }
    }
    // News items as a reply for the category leaves them.
    void HoldNews(int count, const std::string& category = "2330")
    {
        std::vector<NewsItem> news;
        for (int i = 0; i < count; ++i) {
            NewsItem& item = news.emplace_back();
            item.title = "Headline " + std::to_string(i);
            item.url = "https://127.0.0.1/news/" + std::to_string(i) + ".html";
            item.publishTime = "20250311" + std::to_string(100000 + i);
        }
        hub().newsItems.Set(std::move(news));
        hub().newsCategory.Set(category);
    }
    std::string LatestText() const
    {
        const auto& lines = tab->Latest()->documentText;
        return lines.empty() ? std::string() : lines[0];
    }
    ChipsTabProbe<AnalyseCalendarUI>* tab { nullptr };
};

TEST_F(AnalyseCalendarUITest, TheNextKeywordEventHeadsTheTimeline)
{
    tab = OpenTab<AnalyseCalendarUI>();
    HoldEvents({ { "20250620", GetString(172) + "交易日" }, { "20250510", GetString(171) }, { "20250312", "營收公布" },
        { "20250101", GetString(173) } });
    Frames(2);
    ASSERT_EQ(tab->items.size(), 4u);
    EXPECT_FALSE(tab->items[2].past) << "an event of today is not past";
    EXPECT_TRUE(tab->items[3].past);
    // The nearest upcoming one that names a keyword, not the past ex-rights day.
    EXPECT_NE(LatestText().find(GetString(171)), std::string::npos) << LatestText();
    // The date reads as a date, not as a run of digits.
    EXPECT_NE(LatestText().find("2025/05/10"), std::string::npos) << LatestText();
    EXPECT_FALSE(tab->NoneLabel()->IsVisible());
    EXPECT_EQ(tab->items[1].top, tab->items[1].height);
}

TEST_F(AnalyseCalendarUITest, TheHeadlinesEventTextAndDateAreShownAsTheyCame)
{
    tab = OpenTab<AnalyseCalendarUI>();
    for (const std::string& text : servicemarkup::Texts()) {
        SCOPED_TRACE(text);
        // A date in another form than eight digits stands as it came too.
        HoldEvents({ { "20991231 " + text, GetString(171) + " " + text } });
        tab->BuildCalendar();
        const std::string drawn = servicemarkup::DrawnText(*tab->Latest());
        EXPECT_NE(drawn.find(GetString(171) + " " + text), std::string::npos) << drawn;
        EXPECT_NE(drawn.find("20991231 " + text), std::string::npos) << drawn;
    }
}

TEST_F(AnalyseCalendarUITest, OnlyPastEventsLeaveTheHeadlineEmptyAndNoEventsSaySo)
{
    tab = OpenTab<AnalyseCalendarUI>();
    HoldEvents({ { "20250101", GetString(171) } });
    Frames(2);
    EXPECT_EQ(LatestText(), "");
    HoldEvents({});
    tab->BuildCalendar();
    EXPECT_TRUE(tab->items.empty());
    EXPECT_TRUE(tab->NoneLabel()->IsVisible());
}

// The tab kept open past midnight: today's meeting becomes the day before's, greyed and no longer the
// headline, before the morning's reset loads the calendar again.
TEST_F(AnalyseCalendarUITest, KeptOpenPastMidnightTodaysEventTurnsPast)
{
    tab = OpenTab<AnalyseCalendarUI>();
    HoldEvents({ { "20250312", GetString(171) }, { "20250101", "營收公布" } });
    Frames(2);
    ASSERT_EQ(tab->items.size(), 2u);
    ASSERT_FALSE(tab->items[0].past);
    ASSERT_NE(LatestText().find(GetString(171)), std::string::npos);
    Sent();
    TaiwanClock::Advance(14 * 3600 + 5); // 00:00:05 of the 13th
    Frames(2);
    ASSERT_EQ(tab->items.size(), 2u);
    EXPECT_TRUE(tab->items[0].past);
    EXPECT_EQ(LatestText(), "");
    EXPECT_TRUE(Sent().empty()) << "the events held are drawn again, not asked for";
}

TEST_F(AnalyseCalendarUITest, AnotherStocksEventsAndOtherNewsAreAskedForAgain)
{
    tab = OpenTab<AnalyseCalendarUI>();
    HoldEvents({ { "20250510", GetString(171) } }, "2317");
    HoldNews(5);
    Frames(2);
    const auto sent = Sent();
    EXPECT_TRUE(Holds(sent, "BU1-10036a/2330/999"));
    EXPECT_TRUE(Holds(sent, "api/v2/news/2330/300"));
    EXPECT_TRUE(tab->items.empty());
    EXPECT_TRUE(tab->NewsList()->GetItems().empty()) << "the hub's news may be the market's";
    tab->Event(EventNewsReady);
    ASSERT_EQ(tab->NewsList()->GetItems().size(), 10u);
    EXPECT_EQ(tab->NewsList()->GetItems()[0], "2025/03/11");
    EXPECT_EQ(tab->newsLinks.size(), 5u);
}

// The news reply for the stock shown before comes after the switch, once the new stock's news were
// asked for: its headlines are not listed for the new stock.
TEST_F(AnalyseCalendarUITest, TheNewsOfTheStockBeforeAreNotListed)
{
    struct Case {
        const char* of;
        std::size_t cells;
    };
    const Case cases[] = { { "2330", 0 }, { "2317", 10 } };
    tab = OpenTab<AnalyseCalendarUI>();
    Frames(2);
    frame->OpenSymbol("2317", "");
    Frames(2);
    EXPECT_TRUE(Holds(Sent(), "api/v2/news/2317/300"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.of);
        HoldNews(5, c.of);
        tab->Event(EventNewsReady);
        EXPECT_EQ(tab->NewsList()->GetItems().size(), c.cells);
    }
}

// Another stock opened, the tab shown or hidden: the headlines and events of the one before go at
// once, so that neither a slow nor a refused reply leaves them listed (and opened by a tap) under the
// new stock.
TEST_F(AnalyseCalendarUITest, AStockChangeListsNoneOfTheNewsBeforeWhileTheNewOnesAreAwaitedOrRefused)
{
    tab = OpenTab<AnalyseCalendarUI>();
    Frames(2);
    HoldNews(5);
    tab->Event(EventNewsReady);
    ASSERT_EQ(tab->NewsList()->GetItems().size(), 10u);
    frame->OpenSymbol("2317", "");
    Frames(2);
    EXPECT_TRUE(Holds(Sent(), "api/v2/news/2317/300"));
    EXPECT_TRUE(tab->NewsList()->GetItems().empty()) << "the new stock's news awaited";
    EXPECT_TRUE(tab->newsLinks.empty()) << "a tap opens none of the stock before's articles";
    tab->Event(EventNewsReady, 500);
    EXPECT_TRUE(tab->NewsList()->GetItems().empty()) << "the new stock's news refused";
    EXPECT_TRUE(tab->newsLinks.empty());

    // Another stock opened while the tab was hidden, which hears no stock change: shown again, it
    // lists neither the events nor the news of the stock before.
    HoldEvents({ { "20250510", GetString(171) } }, "2317");
    HoldNews(5, "2317");
    tab->Event(EventNewsReady);
    tab->Event(EventCalendarReady);
    Frames(2);
    ASSERT_EQ(tab->NewsList()->GetItems().size(), 10u);
    ASSERT_EQ(tab->items.size(), 1u);
    tab->SetVisible(false);
    frame->OpenSymbol("2330", "");
    Frames(2);
    Sent();
    tab->SetVisible(true);
    EXPECT_TRUE(tab->NewsList()->GetItems().empty());
    EXPECT_TRUE(tab->newsLinks.empty());
    EXPECT_TRUE(tab->items.empty());
    Frames(2);
    EXPECT_TRUE(Holds(Sent(), "api/v2/news/2330/300"));
    EXPECT_TRUE(tab->NewsList()->GetItems().empty()) << "2317's news are not 2330's";
}

TEST_F(AnalyseCalendarUITest, AStockChangeEmptiesTheTimelineAndARefusedTokenLoadsAgain)
{
    tab = OpenTab<AnalyseCalendarUI>();
    HoldEvents({ { "20250510", GetString(171) } });
    Frames(2);
    ASSERT_EQ(tab->items.size(), 1u);
    tab->Event(EventStockOpened);
    EXPECT_TRUE(tab->items.empty());
    EXPECT_EQ(LatestText(), "");
    Frames(1);
    Sent();
    tab->Event(EventNewsReady, 401);
    EXPECT_TRUE(hub().authInFlight.Get()) << "the hub asks for a new token";
    hub().marketDataToken.Set("token");
    tab->Event(EventAuthTokenReady, 0);
    Frames(1);
    EXPECT_TRUE(Holds(Sent(), "api/v2/news/2330/300"));
}

} // namespace
