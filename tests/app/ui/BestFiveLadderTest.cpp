// The five-level ladder: the book's totals and bar scale, and what it draws on its templates (the
// share bar, the rows with their bars, the price colours and limit marks, the totals) on a recording
// painter.
#include "ui/BestFiveLadder.h"

#include "net/TukStompClient.h"
#include "Plinth/base/cslock.h"
#include "Plinth/ui/VC_Label.h"
#include "stream/DravelStock.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukStockStompClient.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr ColorF kRed { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
constexpr ColorF kGreen { 0.19215687f, 0.6627451f, 0.19215687f, 1 };

class BestFiveLadderDrawing : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("16\t%d\t%d\t%d");
        Place(green, 0, 0, 200, 8);
        Place(red, 0, 0, 200, 8);
        Place(buyBar, 0, 40, 100, 20);
        Place(sellBar, 100, 40, 100, 20);
        for (VC_Label* title : { &buyRate, &sellRate, &buyVTitle, &buyTitle, &sellTitle, &sellVTitle })
            Place(*title, 0, 10, 50, 20);
        Place(buyV, 0, 40, 50, 20);
        Place(buyPrice, 50, 40, 50, 20);
        Place(sellPrice, 100, 40, 50, 20);
        Place(sellV, 150, 40, 50, 20);
        stamps = { &panel, &green, &red, &buyRate, &sellRate, &buyVTitle, &sellVTitle, &buyTitle, &sellTitle, &buyBar, &sellBar,
            &buyV, &sellV, &buyPrice, &sellPrice, nullptr };
        panel.SetWidth(200);
        panel.SetHeight(200);
    }
    void TearDown() override
    {
        TukStockStompClient::DeleteSubscriptions();
        SubscriptionHub::Instance().Clear();
        GetStringTable().Clear();
    }
    static void Place(VC_Control& control, int left, int top, int width, int height)
    {
        control.SetLeft(left);
        control.SetTop(top);
        control.SetWidth(width);
        control.SetHeight(height);
    }
    void Draw(BestFiveLook look, bool lots = false)
    {
        painter.Clear();
        book.Recount();
        if (lots)
            look.volumeText = BestFiveBook::VolumeInLots;
        DrawBestFiveLadder(painter, stamps, book, look);
    }
    std::vector<std::string> Captions(const VC_Control& control) const
    {
        std::vector<std::string> texts;
        for (const auto* stamp : painter.StampsOf(&control))
            texts.push_back(stamp->caption);
        return texts;
    }

    VC_Control green, red, buyBar, sellBar, panel;
    VC_Label buyRate, sellRate, buyVTitle, sellVTitle, buyTitle, sellTitle, buyV, sellV, buyPrice, sellPrice;
    VC_Label noData;
    BestFiveStamps stamps;
    BestFiveBook book;
    RecordingChartPainter painter;
};

TEST_F(BestFiveLadderDrawing, TotalsAndTheBarScale)
{
    book.bids = { { 100, 10.4f }, { 99.5f, 20.7f } };
    book.asks = { { 100.5f, 5.5f }, { 101, 20.6f } };
    book.Recount();
    EXPECT_EQ(book.bidTotal, 10 + 21);
    EXPECT_EQ(book.askTotal, 6 + 21);
    // A buy level counts truncated, a sell level rounded: 20.7 gives 20, 20.6 gives 21.
    EXPECT_EQ(book.largestVolume, 21);
    book.asks.clear();
    book.Recount();
    EXPECT_EQ(book.largestVolume, 20);
    EXPECT_EQ(book.askTotal, 0);
}

TEST_F(BestFiveLadderDrawing, AnEmptyBookDrawsNothing)
{
    Draw({ 100, 110, 90, false, 50 });
    EXPECT_TRUE(painter.stamps.empty());
    EXPECT_TRUE(painter.lines.empty());
    // A screen with a no-data label shows only that.
    stamps.noDataLabel = &noData;
    Draw({ 100, 110, 90, false, 50 });
    ASSERT_EQ(painter.stamps.size(), 1u);
    EXPECT_EQ(painter.StampsOf(&noData).size(), 1u);
    // The day's sell/buy known: its share bar stands above the label.
    BestFiveLook known { 100, 110, 90, false, 40 };
    known.shareKnown = true;
    Draw(known);
    EXPECT_EQ(Captions(buyRate), std::vector<std::string>({ "60.0%" }));
    EXPECT_EQ(Captions(sellRate), std::vector<std::string>({ "40.0%" }));
    EXPECT_EQ(painter.StampsOf(&noData).size(), 1u);
    EXPECT_TRUE(Captions(buyV).empty());
    // Without the panel nothing at all.
    book.bids = { { 100, 5 } };
    stamps.panel = nullptr;
    Draw({ 100, 110, 90, false, 50 });
    EXPECT_TRUE(painter.stamps.empty());
}

// Reference 100, limits 110 and 90: colours by side, a block at a limit, "- -" for a level without
// volume and no bar for it; one side empty still shows both totals.
TEST_F(BestFiveLadderDrawing, RowsColoursLimitsAndTotals)
{
    book.bids = { { 110, 40 }, { 100, 0.4f }, { 0, 10 } };
    BestFiveLook even { 100, 110, 90, false, 50 };
    even.shareKnown = true;
    Draw(even);
    // The share bar in halves, both labels at 50 %.
    EXPECT_EQ(Captions(buyRate), std::vector<std::string>({ "50.0%" }));
    EXPECT_EQ(Captions(sellRate), std::vector<std::string>({ "50.0%" }));
    const auto reds = painter.StampsOf(&red);
    ASSERT_EQ(reds.size(), 1u);
    EXPECT_EQ(reds[0]->left, 100);
    EXPECT_EQ(Captions(buyPrice), std::vector<std::string>({ "110.00", "100.00", "- -" }));
    // The limit-up price white on a red block of the label's size; the reference price white, no block.
    ASSERT_EQ(painter.fills.size(), 1u);
    EXPECT_EQ(painter.fills[0].y, 40);
    EXPECT_EQ(painter.fills[0].colour.r, kRed.r);
    const auto prices = painter.StampsOf(&buyPrice);
    EXPECT_EQ(prices[0]->textColor.g, 1.0f);
    EXPECT_EQ(prices[1]->textColor.g, 1.0f);
    // Volumes: 40, "- -" below one lot, 10; totals one row under the three levels, 0 for the sell side.
    EXPECT_EQ(Captions(buyV), std::vector<std::string>({ "40", "- -", "10", "50" }));
    EXPECT_EQ(painter.StampsOf(&buyV).back()->top, 40 + 3 * 20);
    EXPECT_EQ(Captions(sellV), std::vector<std::string>({ "0" }));
    // Bars only for levels of a lot or more, grown leftwards from the right edge on the buy side.
    const auto bars = painter.StampsOf(&buyBar);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->left, 0);
    EXPECT_EQ(bars[1]->left, 100 - 10 * 100 / 40);
    EXPECT_EQ(buyBar.GetWidth(), 100);
}

// Before the day's sell/buy is known there is no split to tell: the levels show without the share
// bar and its two percentages (never a made-up 50.0 % / 50.0 %); once it is known the bar shows it.
TEST_F(BestFiveLadderDrawing, TheShareBarShowsOnlyOnceTheDaysSellBuyIsKnown)
{
    book.bids = { { 100, 40 } };
    book.asks = { { 100.5f, 20 } };
    Draw({ 100, 110, 90, false, 50 });
    EXPECT_EQ(Captions(buyPrice), std::vector<std::string>({ "100.00" }));
    EXPECT_TRUE(Captions(buyRate).empty());
    EXPECT_TRUE(Captions(sellRate).empty());
    EXPECT_TRUE(painter.StampsOf(&green).empty());
    EXPECT_TRUE(painter.StampsOf(&red).empty());
    BestFiveLook known { 100, 110, 90, false, 25 };
    known.shareKnown = true;
    Draw(known);
    EXPECT_EQ(Captions(buyRate), std::vector<std::string>({ "75.0%" }));
    EXPECT_EQ(Captions(sellRate), std::vector<std::string>({ "25.0%" }));
}

// A level at the reference is unchanged also where the float of the book and the double of the
// quote differ in their last bits (83.70 as a float lies below 83.70).
TEST_F(BestFiveLadderDrawing, ALevelAtTheReferenceIsUnchangedWhateverItsFloat)
{
    book.bids = { { 83.8f, 5 }, { 83.7f, 5 }, { 83.6f, 5 } };
    Draw({ 83.7, 92.0, 75.4, false, 50 });
    const auto prices = painter.StampsOf(&buyPrice);
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_EQ(prices[0]->textColor.g, kRed.g);
    EXPECT_EQ(prices[1]->textColor.g, 1.0f) << "white";
    EXPECT_EQ(prices[1]->textColor.r, 1.0f) << "white";
    EXPECT_EQ(prices[2]->textColor.g, kGreen.g);
}

// Without a reference price (nor limits) no level rises or falls: every price is white, none boxed.
TEST_F(BestFiveLadderDrawing, WithoutAReferenceEveryLevelIsWhite)
{
    book.bids = { { 18.85f, 5 }, { 18.8f, 5 } };
    book.asks = { { 18.9f, 5 } };
    Draw({ 0, 0, 0, false, 50 });
    EXPECT_TRUE(painter.fills.empty());
    for (const VC_Label* side : { &buyPrice, &sellPrice }) {
        const auto prices = painter.StampsOf(side);
        ASSERT_FALSE(prices.empty());
        for (const auto* price : prices) {
            EXPECT_EQ(price->textColor.r, 1.0f) << price->caption;
            EXPECT_EQ(price->textColor.g, 1.0f) << price->caption;
        }
    }
}

TEST_F(BestFiveLadderDrawing, TheListedBoardMarksOnlyTheLimitTheEmergingBoardBeyondIt)
{
    book.bids = { { 111, 1500 } };
    book.asks = { { 89, 1000 } };
    BestFiveLook listed { 100, 110, 90, false, 30 };
    listed.shareKnown = true;
    Draw(listed);
    EXPECT_TRUE(painter.fills.empty());
    EXPECT_EQ(Captions(buyRate), std::vector<std::string>({ "70.0%" }));
    Draw({ 100, 110, 90, true, 30 }, true);
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_EQ(painter.fills[1].colour.g, kGreen.g);
    EXPECT_EQ(Captions(buyV), std::vector<std::string>({ "1.500", "1.500" }));
    EXPECT_EQ(Captions(sellV), std::vector<std::string>({ "1.000", "1.000" }));
    // A limit-up price of 0 (none known) marks every price above the reference.
    book.bids = { { 100.5f, 1234 } };
    book.asks.clear();
    Draw({ 100, 0, 90, true, 50 }, true);
    ASSERT_EQ(painter.fills.size(), 1u);
    EXPECT_EQ(Captions(buyV).front(), "1.234");
}

// The emerging board's lots read in one form down the column and in the totals: three decimals
// ("0.180" over "0.239", never "0.18").
TEST_F(BestFiveLadderDrawing, TheEmergingBoardsLotsHaveOneFormPerColumn)
{
    book.bids = { { 15.10f, 180 }, { 15.05f, 239 }, { 15.00f, 2000 } };
    book.asks = { { 15.15f, 3 }, { 15.20f, 10 } };
    Draw({ 15.05, 9999.95, 0.01, true, 50 }, true);
    EXPECT_EQ(Captions(buyV), std::vector<std::string>({ "0.180", "0.239", "2.000", "2.419" }));
    EXPECT_EQ(Captions(sellV), std::vector<std::string>({ "0.003", "0.010", "0.013" }));
    // No price of a board without limits is boxed.
    EXPECT_TRUE(painter.fills.empty());
}

// The book shown is the newest the client holds: a stream's book that stands well behind the newest
// trade (its stream away, the trades from the replies) gives way to the trade's bid and ask, even
// where its best levels are the trade's, as does an empty book; a book that follows the trades stays
// whole.
TEST(BestFiveBookAgainstATrade, TheNewestOfTheBookAndTheTradeIsShown)
{
    BestFiveBook streamed;
    streamed.bids = { { 587, 12 }, { 586, 30 } };
    streamed.asks = { { 588, 9 }, { 589, 40 } };
    streamed.tradeTime = "2025/03/12 10:30:00";
    const BestFiveBook::Levels bookBids = streamed.bids, bookAsks = streamed.asks;
    const BestFiveBook::Levels tradeBids { { 590, 0 } }, tradeAsks { { 591, 0 } };
    BestFiveBook unstamped = streamed;
    unstamped.tradeTime.clear();
    const BestFiveBook none;
    struct Case {
        const char* name;
        const BestFiveBook* book;
        BestFiveTrade trade;
        BestFiveBook::Levels bids, asks;
    };
    const Case cases[] = {
        { "a trade within moments of the book: the stream's book", &streamed, { "2025/03/12 10:30:05", 590, 591 }, bookBids,
            bookAsks },
        { "a trade a minute on with other best levels: the trade's", &streamed, { "2025/03/12 10:31:00", 590, 591 }, tradeBids,
            tradeAsks },
        { "a trade of the next day", &streamed, { "2025/03/13 09:00:01", 590, 591 }, tradeBids, tradeAsks },
        { "a later trade at the book's best levels: the trade's, the depth behind them being as old", &streamed,
            { "2025/03/12 10:40:00", 587, 588 }, { { 587, 0 } }, { { 588, 0 } } },
        { "a trade just past the moments a book may lag", &streamed, { "2025/03/12 10:30:06", 587, 588 }, { { 587, 0 } },
            { { 588, 0 } } },
        { "a later trade without a bid and an ask changes nothing", &streamed, { "2025/03/12 10:40:00", 0, 0 }, bookBids, bookAsks },
        { "a book of no known trade time is kept", &unstamped, { "2025/03/12 10:40:00", 590, 591 }, bookBids, bookAsks },
        { "no book: the trade's", &none, { "2025/03/12 10:31:00", 590, 591 }, tradeBids, tradeAsks },
        { "no book, a trade with an ask only", &none, { "2025/03/12 10:31:00", 0, 591 }, {}, tradeAsks },
        { "no book and no trade", &none, {}, {}, {} },
    };
    for (const Case& c : cases) {
        const BestFiveBook shown = c.book->Against(c.trade);
        EXPECT_EQ(shown.bids, c.bids) << c.name;
        EXPECT_EQ(shown.asks, c.asks) << c.name;
    }
}

// A book's age is the stream's: copied again while the trades move on (a tab shown again, a tab
// that copies the held book at every draw or after its stream's error), it stays as old as it was
// when its stream brought it, and so gives way to the newer trade's bid and ask.
TEST_F(BestFiveLadderDrawing, ABookCopiedAgainKeepsTheAgeItsStreamGaveIt)
{
    const auto trade = [](const char* match) {
        SubscriptionHub& hub = SubscriptionHub::Instance();
        DravelStock& record = hub.GetOrCreateStock("2330");
        CS_AutoLock lock(hub.Lock());
        record.match = match;
    };
    trade("581,5,921,585,20250312112207,581,582,2");
    const std::string streamedAt = NewestTradeOf("2330").time;
    ASSERT_FALSE(streamedAt.empty());
    TukStockStompClient stream;
    stream.OnMessage("sub-2330", "/topic/fivePrice/2330",
        R"({"content":"{\"depthBuy\":\"581,92,580,150\",\"depthSell\":\"582,197,583,190\"}"})");
    ASSERT_TRUE(book.Refresh("2330", false));
    EXPECT_EQ(book.tradeTime, streamedAt);
    EXPECT_EQ(book.Shown().bids.size(), 2u);

    trade("578,3,961,585,20250312112500,578,579,3");
    for (int copy = 0; copy < 2; ++copy) {
        ASSERT_TRUE(book.Refresh("2330", false));
        EXPECT_EQ(book.tradeTime, streamedAt) << "copy " << copy;
        const BestFiveBook shown = book.Shown();
        EXPECT_EQ(shown.bids, BestFiveBook::Levels({ { 578, 0 } })) << "copy " << copy;
        EXPECT_EQ(shown.asks, BestFiveBook::Levels({ { 579, 0 } })) << "copy " << copy;
        EXPECT_FALSE(shown.volumesKnown);
    }

    // The stream brings the book again: it is as new as the trade.
    stream.OnMessage("sub-2330", "/topic/fivePrice/2330",
        R"({"content":"{\"depthBuy\":\"578,10,577,150\",\"depthSell\":\"579,20,580,190\"}"})");
    ASSERT_TRUE(book.Refresh("2330", false));
    EXPECT_EQ(book.Shown().bids, BestFiveBook::Levels({ { 578, 10 }, { 577, 150 } }));
}

// A stock opened while its book stream is away: no book came, but its trades did (the day's details
// reply): the ladder shows the newest trade's bid and ask under the share bar, not the no-data label;
// without a trade of the stock the label stays.
TEST_F(BestFiveLadderDrawing, AStockWithoutABookShowsItsNewestTradesBestLevels)
{
    stamps.noDataLabel = &noData;
    BestFiveLook known { 585, 643.5, 526.5, false, 40 };
    known.shareKnown = true;
    book.Refresh("2330", false);
    ASSERT_TRUE(book.Empty()) << "no stream's book";
    Draw(known);
    EXPECT_EQ(painter.StampsOf(&noData).size(), 1u) << "nothing known of the book yet";
    {
        SubscriptionHub& hub = SubscriptionHub::Instance();
        DravelStock& record = hub.GetOrCreateStock("2330");
        CS_AutoLock lock(hub.Lock());
        record.match = "590,5,959,585,20250312103100,590,591,8";
    }
    Draw(known);
    EXPECT_TRUE(painter.StampsOf(&noData).empty());
    EXPECT_EQ(Captions(buyPrice), std::vector<std::string>({ "590.00" }));
    EXPECT_EQ(Captions(sellPrice), std::vector<std::string>({ "591.00" }));
    EXPECT_EQ(Captions(buyV), std::vector<std::string>({ "- -", "- -" })) << "the level's volume is not known, nor its total";
    EXPECT_EQ(Captions(sellV), std::vector<std::string>({ "- -", "- -" }));
    EXPECT_EQ(Captions(buyRate), std::vector<std::string>({ "60.0%" }));
}

// A book whose own stream has been away longer than a reconnect takes gives way to the words that
// the quotes are away, in the no-data label's place; a trade newer than the book gives way to its
// own best levels while the trades' own quote stream runs, not while it is away too; and the
// stream back shows the book again.
TEST_F(BestFiveLadderDrawing, ABookWhoseStreamIsAwaySaysSoUntilItComesBack)
{
    LoadTexts("16\t%d\t%d\t%d\n1320\tQuotes away\t報價中斷\t报价中断");
    TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
    TukStockStompClient::CreatePool();
    const auto trade = [](const char* match) {
        SubscriptionHub& hub = SubscriptionHub::Instance();
        DravelStock& record = hub.GetOrCreateStock("2330");
        CS_AutoLock lock(hub.Lock());
        record.match = match;
    };
    stamps.noDataLabel = &noData;
    const BestFiveLook look { 585, 643.5, 526.5, false, 50 };
    trade("581,5,921,585,20250312112207,581,582,2");
    TukStockStompClient stream;
    stream.OnMessage("sub-2330", "/topic/fivePrice/2330",
        R"({"content":"{\"depthBuy\":\"581,92,580,150\",\"depthSell\":\"582,197,583,190\"}"})");
    TukStockStompClient::HoldSymbol("2330");
    ASSERT_TRUE(book.Refresh("2330", false));

    // No connection carries the book: a moment is a reconnect's, longer is an outage.
    TukStockStompClient::TickPool(9.0f);
    Draw(look);
    EXPECT_EQ(Captions(buyPrice), std::vector<std::string>({ "581.00", "580.00" }));
    EXPECT_TRUE(painter.StampsOf(&noData).empty());
    TukStockStompClient::TickPool(2.0f);
    Draw(look);
    EXPECT_TRUE(Captions(buyPrice).empty()) << "no level of the book away";
    EXPECT_TRUE(Captions(sellV).empty());
    EXPECT_EQ(Captions(noData), std::vector<std::string>({ "報價中斷" }));

    trade("578,3,961,585,20250312112500,578,579,3");
    Draw(look);
    EXPECT_EQ(Captions(buyPrice), std::vector<std::string>({ "578.00" })) << "the newer trade's best bid";
    EXPECT_TRUE(painter.StampsOf(&noData).empty());

    // The quote stream that brings the trades is away as well: a newer trade came by a reply (a
    // poll's snapshot), and its levels are no live book either.
    DravelStockStomp::CreatePool();
    DravelStockStomp::HoldSymbol("2330");
    DravelStockStomp::TickPool(11.0f);
    trade("577,3,962,585,20250312112600,577,578,3");
    Draw(look);
    EXPECT_TRUE(Captions(buyPrice).empty()) << "no level of a snapshot while both streams are away";
    EXPECT_EQ(Captions(noData), std::vector<std::string>({ "報價中斷" }));
    DravelStockStomp::ReleaseSymbol("2330");
    DravelStockStomp::DestroyPool();
    Draw(look);
    EXPECT_EQ(Captions(buyPrice), std::vector<std::string>({ "577.00" })) << "the trades' stream not judged: the trade's bid";

    // The stream is carried again (its pool's keys let go of and the clients gone, as at the end).
    TukStockStompClient::ReleaseSymbol("2330");
    trade("581,5,921,585,20250312112207,581,582,2");
    Draw(look);
    EXPECT_EQ(Captions(buyPrice), std::vector<std::string>({ "581.00", "580.00" })) << "nobody holds it: not judged";
    TukStockStompClient::DestroyPool();
    TukStompClient::SetServices({});
}

} // namespace
