// The top-stock popup on the headless host: its rows from the codes it is given, the change and
// bar of each from the quote stream, the session rules, the ranking with stocks that have no
// reference price, and the two lists' geometry.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/overview/TopStockUI.h"
#include "shell/ShellEvents.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"

#include <algorithm>
#include <cmath>

namespace {

// Opens the popup by itself, without the main frame, and writes quotes straight into the
// subscription hub in place of a live stream.
class TopStockPopup : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        Host(1920, 1024);
        popup = new TopStockUI();
        ASSERT_TRUE(popup->Open(false));
        popup->SetPainter(painter);
        popup->SetVisible(true);
    }
    void TearDown() override
    {
        Release();
        // The hub is a singleton, so quotes left in it would show up in the next test's rows.
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // The stock's quote as the stream leaves it: reference 100 unless given.
    static void Quote(const std::string& symbol, double price, const char* bullBearRefPx = "110,90,100", int session = 0)
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        // The record is written under the hub's lock, which ends with the function. No event is
        // posted here, so a test that changes a quote already shown must post the stream event
        // itself.
        CS_AutoLock lock(streams.Lock());
        DravelStock& record = streams.GetOrCreateStock(symbol);
        record.bullBearRefPx = bullBearRefPx;
        char match[96];
        // The fourth field stays at 100 whatever bullBearRefPx says. The popup takes its reference
        // from bullBearRefPx, so a quote with "0,0,0" there has none in spite of this field.
        std::snprintf(match, sizeof match, "%.2f,1,1000,100,20250312100000,%.2f,%.2f", price, price, price);
        record.match = match;
        record.tradingSession = session;
    }
    const TopStockRow& Row(const std::string& symbol)
    {
        for (const TopStockRow& row : popup->Rows()) {
            if (row.symbol == symbol)
                return row;
        }
        // A symbol without a row yields an empty row instead of a null, so the caller's comparison
        // fails without a crash. It is static because a reference to it is returned.
        static const TopStockRow none;
        return none;
    }
    std::vector<std::string> Ranking()
    {
        std::vector<std::string> symbols;
        for (const TopStockRow& row : popup->Rows())
            symbols.push_back(row.symbol);
        return symbols;
    }

    TopStockUI* popup { nullptr };
    RecordingChartPainter painter;
};

TEST_F(TopStockPopup, CodesTheTableLacksAreLeftOutAndQuotesRankTheRest)
{
    Quote("2330", 102.5);
    Quote("2317", 88);
    Quote("2303", 100);
    popup->SetStocks({ "2330", "NOPE", "2317", "2303" });
    ASSERT_EQ(popup->Rows().size(), 3u);
    Frames(2);
    // The ranking goes by percentage from the highest down: +2.50%, 0%, -12.00%.
    EXPECT_EQ(Ranking(), (std::vector<std::string> { "2330", "2303", "2317" }));
    EXPECT_EQ(Row("2330").changeText, "+2.50");
    EXPECT_EQ(Row("2330").percentText, "+2.50%");
    EXPECT_EQ(Row("2317").changeText, "-12.00");
    // An unchanged price is a bare 0 without sign or decimals, unlike the futures list, which
    // writes 0.00.
    EXPECT_EQ(Row("2303").changeText, "0");
    EXPECT_EQ(Row("2303").percentText, "0%");

    // A stream update moves a row on the next frame, not at once.
    Quote("2303", 105);
    Post(EventStockStreamReady, 0, 1, Row("2303").subscriptionId);
    Frames(1);
    EXPECT_EQ(Row("2303").percentText, "+5.00%");
    // The first frame after the event refreshes the row's texts, and the order follows one frame
    // later.
    Frames(1);
    EXPECT_EQ(Ranking().front(), "2303");
}

// Kept open over the daily reset the popup ranked the day gone's changes until the new day's first
// quote; it waits for the new day's, as a popup opened then does.
TEST_F(TopStockPopup, TheDailyResetTakesTheDayGonesChanges)
{
    Quote("2330", 102.5);
    Quote("2317", 88);
    popup->SetStocks({ "2317", "2330" });
    Frames(2);
    ASSERT_EQ(Row("2330").changeText, "+2.50");
    // The hub is emptied before the reset is announced, so a popup that reads its quotes again
    // finds nothing from the day before.
    SubscriptionHub::Instance().Clear();
    Post(EventDailyReset);
    Frames(2);
    for (const TopStockRow& row : popup->Rows()) {
        EXPECT_EQ(row.changeText, "") << row.symbol;
        EXPECT_EQ(row.percentText, "") << row.symbol;
        EXPECT_EQ(row.barWidth, 0) << row.symbol;
        EXPECT_FALSE(row.received) << row.symbol;
    }
    // The new day's quote shows again.
    Quote("2330", 101);
    Post(EventStockStreamReady, 0, 1, Row("2330").subscriptionId);
    Frames(2);
    EXPECT_EQ(Row("2330").changeText, "+1.00");
}

TEST_F(TopStockPopup, TheChangeCountsWholeHundredths)
{
    struct Case {
        const char* match;
        const char* change;
        const char* percent;
        const char* reference = "100";
    };
    // The change is rounded to whole hundredths before it gets a sign: 99.999 is 0.001 below 100
    // and becomes 0. One hundredth of 1000 is 0.001%, so the change keeps its sign while the
    // percentage shows 0.00% without one.
    for (const Case& c : { Case { "99.999,1,1000,100,20250312100000,99.99,100", "0", "0%" },
             Case { "100.5,1,1000,100,20250312100000,100.5,101", "+0.50", "+0.50%" },
             Case { "0,0,0,100,20250312100000,0,0", "0", "0%" },
             // A change whose percentage is too small to show: "0.00%", never "-0.00%".
             Case { "999.99,1,1000,1000,20250312100000,999.99,1000", "-0.01", "0.00%", "1000" },
             Case { "1000.01,1,1000,1000,20250312100000,1000,1000.01", "+0.01", "0.00%", "1000" } }) {
        DravelStock stock;
        stock.bullBearRefPx = std::string("9999,0.01,") + c.reference;
        stock.match = c.match;
        TopStockRow row;
        row.Refresh(stock);
        EXPECT_EQ(row.changeText, c.change) << c.match << " (no price: the reference stands for it)";
        EXPECT_EQ(row.percentText, c.percent) << c.match;
    }
}

TEST_F(TopStockPopup, TheBarIsTheShareOfTenPercentOfTheNumberLabel)
{
    // With a width of 200 standing for ten percent, 2.5% makes 50 and a fall of 12% makes 240. The
    // bar is thus positive for losses too and is not cut at the label's width.
    ControlOf(*popup, "NumLabel")->SetWidth(200);
    popup->SetStocks({ "2330" });
    Frames(2);
    struct Case {
        double price;
        float bar;
    };
    for (const Case c : { Case { 102.5, 50.0f }, Case { 88, 240.0f }, Case { 100, 0.0f } }) {
        Quote("2330", c.price);
        Post(EventStockStreamReady, 0, 1, popup->Rows()[0].subscriptionId);
        Frames(2);
        EXPECT_FLOAT_EQ(popup->Rows()[0].barWidth, c.bar) << c.price;
    }
    painter.Clear();
    popup->DrawRows(*ControlOf(*popup, "LongPanel"));
    // The last price equals the reference, and the row's bar is still drawn, with a width of 0.
    ASSERT_EQ(painter.fills.size(), 1u);
    EXPECT_FLOAT_EQ(painter.fills[0].width, 0.0f);
}

TEST_F(TopStockPopup, BeforeTheOpenTheRegularSessionShowsNoChange)
{
    struct Case {
        int hour, minute, session;
        bool today;
        const char* shown;
        bool tradingDay = true;
    };
    // On a trading day, session 1 shows its change only after the open and only once a match of
    // today has come. Session 0 shows it at 8:40 already.
    const Case cases[] = {
        { 8, 40, 1, true, "- -" },
        { 8, 27, 1, true, "- -" },
        { 10, 0, 1, false, "- -" },
        { 10, 0, 1, true, "+5.00%" },
        { 13, 27, 1, true, "+5.00%" },
        { 8, 40, 0, true, "+5.00%" },
        // On a day without a session the last session's change stands at every hour.
        { 8, 27, 1, false, "+5.00%", false },
        { 8, 40, 1, false, "+5.00%", false },
        { 10, 0, 1, false, "+5.00%", false },
    };
    popup->SetStocks({ "2330" });
    Frames(2);
    for (const Case& c : cases) {
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        hub().isTradingDay.Set(c.tradingDay);
        Quote("2330", 105, "110,90,100", c.session);
        {
            // The inner block gives the lock back before the event is posted and the frame runs.
            CS_AutoLock lock(SubscriptionHub::Instance().Lock());
            SubscriptionHub::Instance().GetOrCreateStock("2330").todayMatch = c.today;
        }
        Post(EventStockStreamReady, 0, 1, "sub-2330");
        Frames(1);
        EXPECT_EQ(Row("2330").percentText, c.shown)
            << c.hour << ":" << c.minute << " session " << c.session << (c.tradingDay ? "" : " closed");
        if (std::string(c.shown) == "- -") {
            // A hidden change must also count as 0, or the row would be ranked by a figure that
            // the user cannot see.
            EXPECT_EQ(Row("2330").changePercent, 0.0f);
        }
    }
}

TEST_F(TopStockPopup, AStockWithoutAReferencePriceShowsNoChangeAndRanksLast)
{
    Quote("2330", 95);
    Quote("2317", 101, "0,0,0");
    Quote("2303", 99);
    Quote("2382", 50, "");
    popup->SetStocks({ "2317", "2330", "2382", "2303" });
    Frames(2);
    EXPECT_EQ(Row("2317").percentText, "--") << "as the quote header shows it";
    EXPECT_FALSE(Row("2317").hasReference);
    const std::vector<std::string> ranking = Ranking();
    // Both stocks with a reference are falling, by 1% and 5%, and still rank ahead of the two
    // without one. The order of those two is left open.
    EXPECT_EQ(std::vector<std::string>(ranking.begin(), ranking.begin() + 2), (std::vector<std::string> { "2303", "2330" }));
    // Dividing by a reference of 0 would give infinity or NaN, and a NaN makes the comparisons of
    // a sort inconsistent.
    for (const TopStockRow& row : popup->Rows())
        EXPECT_TRUE(std::isfinite(row.changePercent)) << row.symbol;

    // The ranking's order is a strict weak one over rows with and without a reference.
    std::vector<TopStockRow> rows(4);
    rows[0].changePercent = 3;
    rows[1].changePercent = -2;
    rows[2].hasReference = false;
    rows[3].hasReference = false;
    // Checks over every triple of the four rows that no row ranks before itself, that no two rank
    // before each other and that the order carries through. std::sort has undefined behaviour with
    // a comparison that breaks these rules.
    for (const TopStockRow& a : rows) {
        EXPECT_FALSE(TopStockRow::RanksBefore(a, a));
        for (const TopStockRow& b : rows) {
            if (TopStockRow::RanksBefore(a, b)) {
                EXPECT_FALSE(TopStockRow::RanksBefore(b, a));
            }
            for (const TopStockRow& c : rows) {
                if (TopStockRow::RanksBefore(a, b) && TopStockRow::RanksBefore(b, c)) {
                    EXPECT_TRUE(TopStockRow::RanksBefore(a, c));
                }
            }
        }
    }
}

TEST_F(TopStockPopup, TheRightListShowsTheRankingFromItsEnd)
{
    VC_Control* name = ControlOf(*popup, "NameLabel");
    // Ten rows of 40 need 400, and a panel shows 300, so each list can scroll by 100.
    name->SetHeight(40);
    VC_Control* longPanel = ControlOf(*popup, "LongPanel");
    VC_Control* shortPanel = ControlOf(*popup, "ShortPanel");
    longPanel->SetHeight(300);
    shortPanel->SetHeight(300);
    const std::vector<std::string> codes { "2330", "2317", "2303", "2382", "2244", "3079", "2002", "2370", "1562", "2412" };
    // The prices rise along the list, so the ranking is the reverse of the codes, with 2330 as the
    // weakest.
    for (std::size_t i = 0; i < codes.size(); ++i)
        Quote(codes[i], 100 + static_cast<double>(i));
    popup->SetStocks(codes);
    Frames(2);
    ASSERT_EQ(popup->Rows().size(), 10u);
    EXPECT_EQ(ControlOf<VC_Scrollbar>(*popup, "ScrollBar0")->GetMax(), 100);
    EXPECT_EQ(ControlOf<VC_Scrollbar>(*popup, "ScrollBar1")->GetMax(), 100);

    painter.Clear();
    popup->DrawRows(*shortPanel);
    const auto names = painter.StampsOf(name);
    ASSERT_FALSE(names.empty());
    // The right list is painted in ranking order as well, so the weakest stock is the last name
    // recorded although it stands at the top.
    EXPECT_EQ(names.back()->top, name->GetTop()) << "the weakest stock stands at the top of the right list";
    EXPECT_EQ(names.back()->caption, " " + popup->Rows().back().name);
    popup->SetPainter(DefaultChartPainter());
    Frames(1);
    Save("top_stock_popup");

    popup->SetStocks({ "2330", "2317" });
    // Two rows need 80 of the 300, and the range stops at 0 instead of going negative. It is set
    // within SetStocks, without a frame in between.
    EXPECT_EQ(ControlOf<VC_Scrollbar>(*popup, "ScrollBar0")->GetMax(), 0);
}

} // namespace
