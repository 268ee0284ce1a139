// The news list and the non-trading-day calendar against the simulator.
#include "data/StockPreset.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

// News and the calendar of non-trading days are requested from the simulator and checked in the
// hub's stored values. News replaces the stored items and ends in a ready event, so it runs
// through the common table of exchanges. The calendar adds to a set and posts no such event, so
// its test polls the set and counts replies instead.
class NewsAndCalendar : public SimulatedHubFixture {
};

std::string Titles(GameCenter& h)
{
    std::string out;
    for (const NewsItem& item : h.newsItems.Get())
        out += item.id + " " + item.title + "\n";
    return out;
}

TEST_F(NewsAndCalendar, NewsOfTheMarketAndOfAStock)
{
    const std::vector<Exchange> table = {
        { "market news", [](GameCenter& h) { return h.RequestNews("all", 300, true, "NewsUI"); }, "v2/news", "GET",
            "api/v2/news/all/300", "", EventNewsReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                const std::vector<NewsItem> items = h.newsItems.Get();
                ASSERT_EQ(items.size(), 300u);
                for (size_t i = 0; i < items.size(); ++i) {
                    // Fourteen digits, as in 20250312103000. With one fixed length, comparing the
                    // texts below compares the times.
                    EXPECT_EQ(items[i].publishTime.size(), 14u);
                    EXPECT_FALSE(items[i].title.empty());
                    EXPECT_FALSE(items[i].source.empty());
                    EXPECT_TRUE(items[i].url.starts_with("https://")) << items[i].url;
                    if (i > 0) {
                        EXPECT_LT(items[i].publishTime, items[i - 1].publishTime); // newest first
                    }
                }
                EXPECT_LT(items.front().publishTime, "20250312103000");
            },
            Titles },
        { "a stock's news", [](GameCenter& h) { return h.RequestNews("2330", 20, false, {}); }, "v2/news", "GET",
            "api/v2/news/2330/20", "", EventNewsReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                // The cast gives null both for a symbol not found and for an entry of another
                // type; the assertion then stops before Name is read.
                const auto* stock = dynamic_cast<StockPreset*>(GetStockTable().FindByKey("2330"));
                ASSERT_NE(stock, nullptr);
                const std::vector<NewsItem> items = h.newsItems.Get();
                ASSERT_EQ(items.size(), 20u);
                for (const NewsItem& item : items)
                    EXPECT_TRUE(item.title.starts_with(stock->Name)) << item.title;
            },
            Titles },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestNews("", 300, true, {}));
    EXPECT_EQ(m_busyOn, 0);
}

TEST_F(NewsAndCalendar, NonTradingDaysOnlyGrowAndAnnounceNothing)
{
    // A day the simulator's calendar does not supply: finding it again after the reply shows that
    // days are merged in and the set is not replaced.
    Hub().nonTradingDays.Set({ "19990101" });
    ASSERT_TRUE(Hub().RequestNonTradingDays(false, {}));
    // No event tells of the reply, so the set itself is watched until it outgrows the one day put
    // in above.
    ASSERT_TRUE(WaitUntil([this] { return Hub().nonTradingDays.Get().size() > 1; }));
    const std::set<std::string> days = Hub().nonTradingDays.Get();
    // The market's holidays on weekdays, in the form the next-trading-day computation compares.
    for (const char* day : { "19990101", "20250101", "20250228", "20250404", "20260101" })
        EXPECT_TRUE(days.contains(day)) << day;
    EXPECT_FALSE(days.contains("20250312"));
    std::string next;
    // 3 April 2025 is a Thursday; Friday the 4th is in the set and the weekend follows, which
    // makes Monday the 7th the next trading day.
    Hub().NextTradingDay(next, "2025/04/03 10:00:00");
    EXPECT_EQ(next, "2025/04/07");
    const std::vector<Received> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].path, "api/notTradingDays");
    EXPECT_EQ(log[0].authorization, "Bearer ***");

    // A failed or unreadable reply changes nothing; no reply posts more than the busy notice's end.
    FailNext("notTradingDays", 503);
    ASSERT_TRUE(Hub().RequestNonTradingDays(false, {}));
    GarbleNext("notTradingDays");
    ASSERT_TRUE(Hub().RequestNonTradingDays(false, {}));
    // Three replies: the good one from the start of the test and the two spoiled ones.
    ASSERT_TRUE(WaitForReplies(3));
    // The condition never holds, so this waits out its full time and gives a late event the chance
    // to show up before the checks.
    WaitUntil([] { return false; }, 0.05);
    EXPECT_EQ(Hub().nonTradingDays.Get(), days);
    EXPECT_TRUE(m_events.empty());
}

} // namespace
