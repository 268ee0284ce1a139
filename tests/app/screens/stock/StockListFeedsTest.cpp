// What keeps the stock list's rows alive: subscriptions held only by rows in sight and given back
// when a row scrolls away, the list is replaced or hidden; the 10-second watchdogs of the quote
// stream and the topics; the paced minute-bar and sell/buy requests; and what the replies and
// messages bring to the rows.
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/app/screens/SilentStreamMoments.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/base/cslock.h"
#include "data/DataHubEvents.h"
#include "data/MarketListRecords.h"
#include "data/QuoteRecords.h"
#include "data/StockListRecords.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelStock.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenSubscriptions.h"

#include <algorithm>
#include <chrono>
#include <sstream>

namespace {

class StockListFeeds : public StockListFixture {
protected:
    void SetUp() override
    {
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        StockListFixture::SetUp();
        hub().marketDataToken.Set("token");
        hub().tavToken.Set("tav-token");
    }
    void TearDown() override
    {
        BrixwoldStomp::ClearLatestMessages();
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        StockListFixture::TearDown();
    }

    // Rows whose stream has delivered: a market kind and their quote subscription carried.
    void Delivered()
    {
        for (const auto& row : list->GetRows())
            row->exchange = "TSE";
        list->carried = true;
    }
    // How many symbols a posted {"symbols":[...]} body names.
    static size_t SymbolCount(HTTPRequest& request)
    {
        const std::string body = BodyOf(request);
        return body.find("[]") != std::string::npos ? 0 : static_cast<size_t>(std::count(body.begin(), body.end(), ',')) + 1;
    }
    int Count(const std::vector<std::string>& keys, const std::string& key) const
    {
        return static_cast<int>(std::count(keys.begin(), keys.end(), key));
    }
    void PutQuote(const std::string& symbol, const std::string& buy = {}, const std::string& sell = {})
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        DravelStock& record = streams.GetOrCreateStock(symbol);
        CS_AutoLock lock(streams.Lock());
        record.bullBearRefPx = "110,90,100";
        record.match = "101,3,1500,100,20250312100000,101,101";
        record.dayHighLow = "102,99";
        record.exchange = "TSE";
        record.buy = buy;
        record.sell = sell;
    }
};

TEST_F(StockListFeeds, MinuteBarsOfManyRowsGoOutFiftyASecondThenAMinuteLater)
{
    list->SetStockList(ListedSymbols(120));
    ASSERT_EQ(list->GetRows().size(), 120u);
    Delivered();
    std::vector<size_t> batches;
    std::vector<int> times;
    for (int tenth = 1; tenth <= 700; ++tenth) {
        Frames(1, 100);
        for (const RefPtr<HTTPRequest>& request : TakeSent("api/stock/mks")) {
            batches.push_back(SymbolCount(*request));
            times.push_back(tenth);
        }
    }
    ASSERT_GE(batches.size(), 4u);
    EXPECT_EQ(std::vector<size_t>(batches.begin(), batches.begin() + 4), (std::vector<size_t> { 50, 50, 20, 50 }));
    EXPECT_EQ(times[1] - times[0], 10) << "one second apart while 50 or more wait";
    EXPECT_EQ(times[2] - times[1], 10);
    EXPECT_GE(times[3] - times[2], 590) << "the next round a minute later";
}

TEST_F(StockListFeeds, WithNothingQueuedNoMinuteRequestGoesOut)
{
    list->SetStockList({});
    Frames(10, 100);
    EXPECT_TRUE(TakeSent("api/stock/mks").empty());
    EXPECT_GT(list->GetCountdowns().minuteK, 55.0f) << "the countdown starts a new minute";
}

TEST_F(StockListFeeds, ARoundBeforeTheRowsHaveTheirQuotesComesAgainSoon)
{
    list->SetStockList(ListedSymbols(3));
    Frames(10, 100);
    ASSERT_TRUE(TakeSent("api/stock/sellBuy").empty());
    ASSERT_TRUE(TakeSent("api/stock/mks").empty());
    // The quotes come after the first rounds: the rows are asked for within the next second, not
    // a sell/buy period or a minute later.
    Delivered();
    Frames(15, 100);
    EXPECT_EQ(TakeSent("api/stock/sellBuy").size(), 1u);
    EXPECT_EQ(TakeSent("api/stock/mks").size(), 1u);
}

TEST_F(StockListFeeds, RowsWhoseQuotesComeAfterARoundAreAskedForWithinASecond)
{
    // The minute bars and the amounts: each round's request path, its countdown and the shortest
    // wait for its next round.
    const struct {
        const char* path;
        float ViewStockUI::Countdowns::*countdown;
        float period;
    } rounds[] = {
        { "api/stock/mks", &ViewStockUI::Countdowns::minuteK, 55.0f },
        { "api/stock/sellBuy", &ViewStockUI::Countdowns::sellBuy, 8.0f },
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.path);
        list->SetStockList(ListedSymbols(4));
        const auto& rows = list->GetRows();
        ASSERT_EQ(rows.size(), 4u);
        // Two rows have their quotes: a round asks for them and the next waits for the period.
        rows[0]->exchange = rows[1]->exchange = "TSE";
        list->carried = true;
        Frames(15, 100);
        ASSERT_EQ(TakeSent(round.path).size(), 1u);
        ASSERT_GT(list->GetCountdowns().*round.countdown, round.period);
        // The other two quotes come later (a strategy's list just filled): they are asked for
        // within a second, not with the period's round.
        rows[2]->exchange = rows[3]->exchange = "TSE";
        for (std::size_t i = 2; i < 4; ++i)
            Post(EventStockStreamReady, 0, 0, rows[i]->streamSymbol);
        Frames(10, 100);
        const auto sent = TakeSent(round.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_GE(SymbolCount(*sent.front()), 2u);
        EXPECT_NE(BodyOf(*sent.front()).find(rows[3]->symbol), std::string::npos);
        EXPECT_GT(list->GetCountdowns().*round.countdown, round.period) << "the rows asked for before wait as before";
        // Once asked, a row's new quotes wait for the period's round.
        Post(EventStockStreamReady, 0, 0, rows[3]->streamSymbol);
        Frames(10, 100);
        EXPECT_TRUE(TakeSent(round.path).empty());
        TakeSent("api/stock/");
    }
}

TEST_F(StockListFeeds, SellBuyGoesOutEarlyOnceTwentySymbolsWait)
{
    list->SetStockList(ListedSymbols(25));
    Delivered();
    Frames(3, 100);
    const std::vector<RefPtr<HTTPRequest>> sent = TakeSent("api/stock/sellBuy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SymbolCount(*sent.front()), 20u);
    EXPECT_EQ(list->GetSellBuySymbols().size(), 5u) << "the rest wait for the next round";
    Frames(101, 100);
    const std::vector<RefPtr<HTTPRequest>> next = TakeSent("api/stock/sellBuy");
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(SymbolCount(*next.front()), 5u);
}

TEST_F(StockListFeeds, ASilentQuoteStreamIsSubscribedAgainAfterTenSeconds)
{
    const std::vector<std::string> s = ListedSymbols(2);
    list->SetStockList(s);
    Frames(1, 100);
    EXPECT_EQ(Row(s[0]).streamSymbol, "sub-" + s[0]);
    EXPECT_FALSE(Row(s[0]).updated) << "a fresh subscription waits for its first update";
    Frames(90, 100);
    Post(EventStockStreamReady, 1, 0, "sub-" + s[0]);
    Frames(15, 100);
    EXPECT_EQ(Count(list->taken, s[0]), 1) << "an update stops the watchdog";
    EXPECT_TRUE(Row(s[0]).updated);
    EXPECT_EQ(Count(list->released, s[1]), 1) << "10 s without an update: released";
    EXPECT_EQ(Count(list->taken, s[1]), 2) << "and subscribed again on the next frame";
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Quote, s[1]), 1);

    list->carried = true;
    Frames(110, 100);
    EXPECT_EQ(Count(list->taken, s[1]), 3);
    EXPECT_TRUE(Row(s[1]).updated) << "a carried symbol updates the row at once";
    Frames(110, 100);
    EXPECT_EQ(Count(list->taken, s[1]), 3) << "and its watchdog stops";
}

TEST_F(StockListFeeds, ASilentTopicIsSubscribedAgainUntilAMessageArrives)
{
    const std::vector<std::string> s = ListedSymbols(2);
    list->SetStockList(s);
    list->SubscribeCowBearTopics();
    Delivered();
    Frames(2, 100);
    const std::string topic0 = "/topic/cowbear." + s[0];
    const std::string topic1 = "/topic/cowbear." + s[1];
    ASSERT_FALSE(Row(s[0]).cowBearMessage.empty());
    BrixwoldStomp::StoreLatestMessage(Row(s[0]).cowBearMessage, topic0,
        R"({"datetime":"202503121000","attack_m":"2.5","volume_p":"90","star":"1","dollar":"0","icon":"2"})");
    Frames(1, 100);
    EXPECT_TRUE(Row(s[0]).cowBearParsed);
    EXPECT_FLOAT_EQ(Row(s[0]).attack, 2.5f);
    EXPECT_EQ(Row(s[0]).markLevels[MyStockInfo::MarkCow], 2);
    Frames(105, 100);
    EXPECT_EQ(Count(list->released, topic0), 0);
    EXPECT_EQ(Count(list->released, topic1), 1);
    EXPECT_EQ(Count(list->taken, topic1), 2);

    // A topic that already carries a message is read at once when subscribed.
    BrixwoldStomp::StoreLatestMessage("sub-99", topic1, R"({"datetime":"202503121001","attack_m":"1.5"})");
    Frames(105, 100);
    EXPECT_EQ(Count(list->taken, topic1), 3);
    EXPECT_TRUE(Row(s[1]).cowBearParsed);
    EXPECT_FLOAT_EQ(Row(s[1]).attack, 1.5f);
}

// Outside the session a silent quote or topic is one with nothing to tell until the next session
// (a suspended stock, a stock without signals): it stays taken instead of being given back and
// taken again every 10 s through the night, and is taken again once the session runs.
TEST_F(StockListFeeds, SilentStreamsAreTakenAgainOnlyInTheSession)
{
    for (const silent_stream::Moment& c : silent_stream::kMoments) {
        if (c.inSession)
            continue;
        SCOPED_TRACE(c.label);
        silent_stream::MoveTo(c, hub());
        const std::vector<std::string> s = ListedSymbols(2);
        list->SetStockList(s);
        list->SubscribeCowBearTopics();
        // Rows whose market is known take their topics; their quotes stay silent.
        for (const auto& row : list->GetRows())
            row->exchange = "TSE";
        list->taken.clear();
        list->released.clear();
        Frames(601, 100);
        const std::string topic = "/topic/cowbear." + s[1];
        EXPECT_EQ(Count(list->released, s[1]), 0) << "a minute without a quote";
        EXPECT_EQ(Count(list->taken, s[1]), 1);
        EXPECT_EQ(Count(list->released, topic), 0) << "a minute without a message";
        EXPECT_EQ(Row(s[1]).streamSymbol, "sub-" + s[1]);
    }

    // The session runs: the silent ones are taken again within 10 s.
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    hub().isTradingDay.Set(true);
    list->taken.clear();
    Frames(101, 100);
    const std::vector<std::string> s = ListedSymbols(2);
    EXPECT_EQ(Count(list->released, s[1]), 1);
    EXPECT_EQ(Count(list->released, "/topic/cowbear." + s[1]), 1);
}

TEST_F(StockListFeeds, RowsOutOfSightAndReplacedOrHiddenListsGiveTheirKeysBack)
{
    const std::vector<std::string> s = ListedSymbols(30);
    list->SetStockList(s);
    list->SubscribeCowBearTopics();
    Delivered();
    Frames(2, 100);
    int inSight = 0;
    for (const auto& row : list->GetRows())
        inSight += row->top < list->GetListPanel()->GetHeight() ? 1 : 0;
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Quote, s[0]), 1);
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Topic, "/topic/cowbear." + s[0]), 1);
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Quote, s[29]), 0) << "a row out of sight subscribes nothing";
    EXPECT_EQ(list->CountHolds(), 2 * inSight);

    list->SetScrollOffset(100000);
    list->LayoutRows();
    Frames(2, 100);
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Quote, s[0]), 0);
    EXPECT_EQ(Count(list->released, s[0]), 1);
    EXPECT_EQ(Count(list->released, "/topic/cowbear." + s[0]), 1);
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Quote, s[29]), 1);

    const size_t releasedBefore = list->released.size();
    const int held = list->CountHolds();
    list->SetStockList(ListedSymbols(2));
    EXPECT_EQ(list->CountHolds(), 0) << "a replaced list holds nothing of the old rows";
    EXPECT_EQ(list->released.size(), releasedBefore + static_cast<size_t>(held));
    Frames(2, 100);
    EXPECT_EQ(list->CountHolds(), 2);
    list->SetVisible(false);
    EXPECT_EQ(list->CountHolds(), 0) << "a hidden list holds nothing";
    list->SetVisible(true);
    Frames(2, 100);
    EXPECT_EQ(list->CountHolds(), 2) << "shown again, its rows subscribe again";
}

// The same through the screen's own subscription set, which the pools count holders by.
TEST_F(StockListFeeds, TheScreensSetHoldsTheRowsInSightOnly)
{
    using Stream = ScreenSubscriptions::Stream;
    list->live = true;
    const std::vector<std::string> s = ListedSymbols(30);
    list->SetStockList(s);
    list->SubscribeCowBearTopics();
    Delivered();
    list->carried = false;
    Frames(3, 100);
    ScreenSubscriptions& set = list->Subscriptions();
    EXPECT_TRUE(set.Has(Stream::Quote, s[0]));
    EXPECT_TRUE(set.Has(Stream::LatestMessage, "/topic/cowbear." + s[0]));
    EXPECT_FALSE(set.Has(Stream::Quote, s[29]));

    list->SetScrollOffset(100000);
    list->LayoutRows();
    Frames(2, 100);
    EXPECT_FALSE(set.Has(Stream::Quote, s[0])) << "scrolled out";
    EXPECT_FALSE(set.Has(Stream::LatestMessage, "/topic/cowbear." + s[0]));
    EXPECT_TRUE(set.Has(Stream::Quote, s[29]));

    const std::vector<std::string> other = { ListedSymbols(40)[35] };
    list->SetStockList(other);
    Frames(2, 100);
    EXPECT_EQ(set.Size(), 1u) << "the replaced list's keys are gone";
    EXPECT_TRUE(set.Has(Stream::Quote, other[0]));
    list->ClearTopicItems();
    list->SetStockList({});
    EXPECT_EQ(set.Size(), 0u);
}

// A row that leaves sight gives its quote back, and the hub forgets the record with the day's sell/buy
// figures; back in sight, its stream's first quote (without them) leaves the amounts it showed, never
// "資金淨流入0.00" until the next reply. The next reply's figures are taken.
TEST_F(StockListFeeds, ARowBackInSightKeepsItsAmountsUntilTheNextReply)
{
    list->live = true;
    const std::vector<std::string> s = ListedSymbols(30);
    PutQuote(s[0], "100", "300");
    list->SetStockList(s);
    Frames(2, 100);
    MyStockInfo& row = Row(s[0]);
    const std::string label = row.netAmountLabel;
    const std::string amount = row.netAmountText;
    EXPECT_EQ(label, GetString(69) + "-") << "sold more than bought";
    ASSERT_FALSE(amount.empty());
    EXPECT_NE(amount, "0.00");

    list->SetScrollOffset(100000);
    list->LayoutRows();
    Frames(2, 100);
    ASSERT_TRUE(row.streamSymbol.empty()) << "out of sight, the row holds no quote";
    list->SetScrollOffset(0);
    list->LayoutRows();
    Frames(2, 100);
    ASSERT_FALSE(row.streamSymbol.empty()) << "back in sight, it subscribes again";
    PutQuote(s[0]);
    Post(EventStockStreamReady, 0, 0, row.streamSymbol);
    Frames(1);
    EXPECT_EQ(row.netAmountLabel, label);
    EXPECT_EQ(row.netAmountText, amount);

    PutQuote(s[0], "300", "100");
    Post(EventStockStreamReady, 0, 0, row.streamSymbol);
    Frames(1);
    EXPECT_EQ(row.netAmountLabel, GetString(69) + "+") << "the next figures are taken";
    EXPECT_EQ(row.netAmountText, amount);
}

// Rows made from the shipped table take the day's EPS and P/E when the valuations come (the table is
// refreshed and the lists told): a stock the day's list leaves out shows none.
TEST_F(StockListFeeds, RowsTakeTheDaysValuationsWhenTheyArrive)
{
    const std::vector<std::string> s = ListedSymbols(2);
    list->SetStockList(s);
    Frames(1);
    ASSERT_FALSE(Row(s[0]).epsText.empty()) << "the shipped table's figures first";
    auto* valued = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(s[0]));
    auto* left = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(s[1]));
    ASSERT_TRUE(valued && left);
    // The table is the process's own: the other tests find it as it was.
    struct Restore {
        StockPreset* stock;
        float eps, per;
        ~Restore() { stock->EPS = eps, stock->PER = per; }
    } restoreValued { valued, valued->EPS, valued->PER }, restoreLeft { left, left->EPS, left->PER };
    valued->EPS = 23.11f;
    valued->PER = 25.32f;
    left->EPS = left->PER = 0;
    Post(EventStockPresetsRefreshed, 0);
    Frames(1);
    EXPECT_EQ(Row(s[0]).epsText, "EPS " + GetString(9, 23.11));
    EXPECT_EQ(Row(s[0]).perText, GetString(2391) + " " + GetString(9, 25.32));
    EXPECT_FLOAT_EQ(Row(s[0]).per, 25.32f);
    EXPECT_TRUE(Row(s[1]).epsText.empty());
    EXPECT_TRUE(Row(s[1]).perText.empty());
}

TEST_F(StockListFeeds, RepliesBringSellBuyAlertsMarksAndBondPrices)
{
    const std::vector<std::string> s = ListedSymbols(3);
    list->SetStockList(s);
    PutQuote(s[0]);
    auto* sellBuy = new GameCenter::StockSellBuy();
    sellBuy->symbol = s[0];
    sellBuy->sell = 300;
    sellBuy->buy = 100;
    hub().sellBuyList.PushBack(sellBuy);
    Post(EventSellBuyReady, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Row(s[0]).sellRatio, 75.0f);

    auto* alert = new GameCenter::HighLow();
    alert->key = s[1];
    alert->high = 120;
    alert->low = 80;
    hub().ostrelHighLowMatchList.PushBack(alert);
    Post(EventOstrelHighLowMatchReady, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Row(s[1]).alertHigh, 120.0f);
    EXPECT_FLOAT_EQ(Row(s[1]).alertLow, 80.0f);

    Row(s[2]).cowBearParsed = true;
    hub().strategyMatchQueue.Set({ { s[2], 902, false }, { s[2], 901, true } });
    hub().longShortMatchQueue.Update([&](auto& queue) {
        RefPtr<GameCenter::MatchLongShort> entry = RefPtr<GameCenter::MatchLongShort>::Adopt(new GameCenter::MatchLongShort());
        entry->symbol = s[2];
        entry->strategy_ids = "905,906";
        queue.push_back(entry);
    });
    hub().jokerMatchQueue.Set({ { s[2], 909, true } });
    Post(EventTavStrategy0905MatchReady, 0);
    Post(EventTavLongShortSymbolMatchReady, 0);
    Post(EventTavJokerMatchReady, 0);
    Frames(1);
    EXPECT_EQ(Row(s[2]).markLevels[MyStockInfo::MarkBird], 1) << "the first current match of the symbol";
    EXPECT_EQ(Row(s[2]).markLevels[MyStockInfo::MarkCrown], 2);
    EXPECT_EQ(Row(s[2]).markLevels[MyStockInfo::MarkSpades], 3);

    Row(s[1]).bondCode = "23701";
    Row(s[1]).cells = { { "債一", "23701", true, "100.00" } };
    TreeNode element;
    ASSERT_TRUE(JsonDocument(&element).ParseObject(
        R"({"symbol":"23701","match":"105.5,3,40,105,20250312100000,105,106","tradingSession":"0"})"));
    element.name = "data";
    std::ostringstream xml;
    element.WriteXml(xml, 0);
    auto* match = new GameCenter::Match();
    match->symbol = "23701";
    match->matchText = xml.str();
    hub().matchLists[1].PushBack(match);
    Post(EventMatchReady4, 0);
    Frames(1);
    EXPECT_EQ(Row(s[1]).cells.front().value, GetString(9, 105.5));
}

TEST_F(StockListFeeds, EveryListTakesItsRowsFromTheSharedReplies)
{
    // A second page frame's list, made after the first: the window hands replies to the first.
    TestPageFrame otherPage;
    auto* other = new RecordingStockList(&otherPage);
    otherPage.list = other;
    ASSERT_TRUE(other->Open(true));
    const std::vector<std::string> s = ListedSymbols(4);
    list->SetStockList({ s[0], s[1] });
    other->SetStockList({ s[2], s[3] });
    PutQuote(s[2]);
    PutQuote(s[3]);
    for (const auto& row : other->GetRows())
        row->UpdateFromStream();

    auto* sellBuy = new GameCenter::StockSellBuy();
    sellBuy->symbol = s[2];
    sellBuy->sell = 300;
    sellBuy->buy = 100;
    hub().sellBuyList.PushBack(sellBuy);
    Post(EventSellBuyReady, 0);
    hub().multiMinuteKLineText.Set(R"({"data":[{"symbol":")" + s[3]
        + R"(","mks":[{"date":"20250312","hhmm":"0901","open":100,"high":101,"low":100,"close":101,"volume":5,"avgPrice":100.5}]}]})");
    Post(EventMultiMinuteKLineReady, 0);
    Frames(1);
    MyStockInfo* amounted = other->FindRow(s[2]);
    MyStockInfo* charted = other->FindRow(s[3]);
    ASSERT_TRUE(amounted && charted);
    EXPECT_FLOAT_EQ(amounted->sellRatio, 75.0f);
    EXPECT_LT(amounted->netAmount, 0.0f) << "sold more than bought";
    EXPECT_EQ(charted->bars.size(), 1u) << "the minute bars reach the second list's row";

    // Both lists' minute-bar replies in before either event is handled: the hub keeps the last,
    // and each event brings its own list's bars.
    const auto reply = [](const std::string& symbol) {
        return R"({"data":[{"symbol":")" + symbol
            + R"(","mks":[{"date":"20250312","hhmm":"0902","open":100,"high":101,"low":100,"close":101,"volume":5,"avgPrice":100.5},)"
            + R"({"date":"20250312","hhmm":"0903","open":101,"high":102,"low":101,"close":102,"volume":5,"avgPrice":101.5}]}]})";
    };
    PutQuote(s[0]);
    for (const auto& row : list->GetRows())
        row->UpdateFromStream();
    hub().multiMinuteKLineText.Set(reply(s[3]));
    Post(EventMultiMinuteKLineReady, 0, 0, reply(s[0]));
    Post(EventMultiMinuteKLineReady, 0, 0, reply(s[3]));
    Frames(1);
    ASSERT_NE(list->FindRow(s[0]), nullptr);
    EXPECT_EQ(list->FindRow(s[0])->bars.size(), 2u) << "the first list's bars, though the hub kept the other's";
    EXPECT_EQ(charted->bars.size(), 2u);
}

// The list asks for its rows' amounts in rounds, and two rounds' replies can both be in before
// either event is handled, the hub keeping the last: each event brings its own round's figures, so
// that no row of the first round is left without its amounts. A round asked before the daily reset
// emptied the stream records is the finished day's: its figures, on their way meanwhile, are put
// into no record and taken by no row.
TEST_F(StockListFeeds, EachSellBuyRoundsReplyReachesItsRowsOfItsDay)
{
    const std::vector<std::string> s = ListedSymbols(2);
    list->SetStockList(s);
    const auto quoted = [&] {
        PutQuote(s[0]);
        PutQuote(s[1]);
        for (const auto& row : list->GetRows())
            row->UpdateFromStream();
    };
    quoted();
    const auto reply = [](const std::string& symbol, int sell, int buy) {
        return R"({"data":[{"symbol":")" + symbol + R"(","sell":")" + std::to_string(sell) + R"(","buy":")"
            + std::to_string(buy) + R"(","total":")" + std::to_string(sell + buy) + R"("}]})";
    };
    const auto askedAt = [](std::chrono::milliseconds offset) {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
        return "ViewStockUI@" + std::to_string((now + offset).count());
    };
    auto* last = new GameCenter::StockSellBuy();
    last->symbol = s[1];
    last->sell = 100;
    last->buy = 300;
    hub().sellBuyList.PushBack(last);
    Post(EventSellBuyReady, 0, 0, askedAt({}), reply(s[0], 300, 100));
    Post(EventSellBuyReady, 0, 0, askedAt({}), reply(s[1], 100, 300));
    Frames(1);
    EXPECT_FLOAT_EQ(Row(s[0]).sellRatio, 75.0f) << "the first round's figures, though the hub kept the second's";
    EXPECT_EQ(Row(s[0]).netAmountLabel, GetString(69) + "-");
    EXPECT_FLOAT_EQ(Row(s[1]).sellRatio, 25.0f);
    EXPECT_EQ(Row(s[1]).netAmountLabel, GetString(69) + "+");

    // The daily reset empties the stream records, then tells the lists; a reply asked before it
    // comes after.
    const std::string before = askedAt(-std::chrono::seconds(1));
    SubscriptionHub::Instance().Clear();
    Post(EventDailyReset);
    Frames(1);
    quoted();
    Post(EventSellBuyReady, 0, 0, before, reply(s[0], 300, 100));
    Frames(1);
    EXPECT_FLOAT_EQ(Row(s[0]).sellRatio, 50.0f) << "the finished day's figures";
    EXPECT_TRUE(Row(s[0]).netAmountLabel.empty());
    int buy = 0, sell = 0;
    EXPECT_FALSE(SubscriptionHub::Instance().GetOrCreateStock(s[0]).GetSellBuyVolumes(buy, sell)) << "nor does the record";
    Post(EventSellBuyReady, 0, 0, askedAt(std::chrono::seconds(1)), reply(s[0], 100, 300));
    Frames(1);
    EXPECT_FLOAT_EQ(Row(s[0]).sellRatio, 25.0f) << "a round of the new day";
}

TEST_F(StockListFeeds, TheStrategyRequestsRunAsAChainWithRetries)
{
    const std::vector<std::string> s = ListedSymbols(3);
    list->SetStockList(s);
    list->SubscribeCowBearTopics();
    EXPECT_EQ(list->GetTavSymbols(), s[0] + "," + s[1] + "," + s[2]);
    Frames(2, 100);
    ASSERT_EQ(TakeSent("strategy0905Match").size(), 1u);
    Post(EventTavStrategy0905MatchReady, 0);
    Frames(2, 100);
    ASSERT_EQ(TakeSent("strategyLongShortSymbolMatch").size(), 1u);
    Post(EventTavLongShortSymbolMatchReady, 500);
    Frames(2, 100);
    EXPECT_TRUE(TakeSent("strategyLongShortSymbolMatch").empty()) << "a failed step waits 5 s";
    Frames(50, 100);
    ASSERT_EQ(TakeSent("strategyLongShortSymbolMatch").size(), 1u);
    Post(EventTavLongShortSymbolMatchReady, 0);
    Frames(2, 100);
    EXPECT_EQ(TakeSent("joker/match").size(), 1u);
    Post(EventTavJokerMatchReady, 401);
    Frames(1);
    EXPECT_EQ(TakeSent("auth").size(), 1u) << "a refused token is renewed";
    Post(EventTavTokenReady, 0);
    Frames(2, 100);
    EXPECT_EQ(TakeSent("strategy0905Match").size(), 1u) << "the new token starts the chain again";
}

TEST_F(StockListFeeds, MinutePollsOfRowsLoadedBeforeTheOpenRunThroughTheSession)
{
    // The bonds' prices (editions 3 and 5) and the strategy matches (edition 2): asked on loading
    // whatever the time, again every minute of the session, not after it, and afresh on the reset
    // of the next morning.
    const struct {
        const char* path;
        void (*arm)(ViewStockUI&);
    } polls[] = {
        { "api/stock/match", [](ViewStockUI& list) { list.PrepareSymbolsRequest(); } },
        { "strategy0905Match", [](ViewStockUI& list) { list.SubscribeCowBearTopics(); } },
    };
    hub().isTradingDay.Set(true);
    for (const auto& poll : polls) {
        SCOPED_TRACE(poll.path);
        TaiwanClock::Freeze(TaiwanMoment(8, 40));
        list->SetStockList({ "2370", ListedSymbols(1)[0] });
        poll.arm(*list);
        Frames(2, 100);
        EXPECT_EQ(TakeSent(poll.path).size(), 1u) << "on loading";
        Frames(61, 1000);
        EXPECT_TRUE(TakeSent(poll.path).empty()) << "the pre-open minutes ask nothing";
        TaiwanClock::Freeze(TaiwanMoment(9, 1));
        Frames(61, 1000);
        EXPECT_EQ(TakeSent(poll.path).size(), 1u) << "the session's first minute";
        Frames(60, 1000);
        EXPECT_EQ(TakeSent(poll.path).size(), 1u) << "and the next";
        TaiwanClock::Freeze(TaiwanMoment(13, 40));
        Frames(122, 1000);
        EXPECT_TRUE(TakeSent(poll.path).empty()) << "after the session";
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 8, 25, 30));
        Post(EventDailyReset);
        Frames(2, 100);
        EXPECT_EQ(TakeSent(poll.path).size(), 1u) << "the next morning's reset";
        TakeSent("api/");
    }
}

// After the session the bonds' prices are asked for once; when that ask meets an expired token, the
// new token asks again, or the bond lines keep the table's last close all night.
TEST_F(StockListFeeds, BondPricesRefusedForTheTokenAreAskedAgainWithTheNewToken)
{
    hub().isTradingDay.Set(true);
    TaiwanClock::Freeze(TaiwanMoment(20, 0));
    list->SetStockList({ "2370", ListedSymbols(1)[0] });
    list->PrepareSymbolsRequest();
    Frames(2, 100);
    ASSERT_EQ(TakeSent("api/stock/match").size(), 1u);
    Post(EventMatchReady4, 401);
    Frames(2, 100);
    Frames(100, 1000);
    EXPECT_TRUE(TakeSent("api/stock/match").empty()) << "nothing until the token comes";
    Post(EventAuthTokenReady, 0);
    Frames(2, 100);
    const std::vector<RefPtr<HTTPRequest>> again = TakeSent("api/stock/match");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(BodyOf(*again.front()), R"({"symbols":["23701"]})");
    Post(EventAuthTokenReady, 0);
    Frames(2, 100);
    EXPECT_TRUE(TakeSent("api/stock/match").empty()) << "a later token asks nothing the list did not lose";
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    TakeSent("api/");
}

TEST_F(StockListFeeds, DailyResetAndStreamErrorsEmptyTheRowsSlots)
{
    const std::vector<std::string> s = ListedSymbols(2);
    list->SetStockList(s);
    list->SubscribeCowBearTopics();
    Delivered();
    Frames(2, 100);
    ASSERT_FALSE(Row(s[0]).cowBearMessage.empty());
    const std::string topic = "/topic/cowbear." + s[0];
    Post(EventLatestMessageStreamError);
    Frames(1, 0);
    EXPECT_EQ(Count(list->released, topic), 1) << "a lost topic stream gives the topic back";
    EXPECT_EQ(Count(list->taken, topic), 2) << "and the row subscribes it again";
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Topic, topic), 1);

    Row(s[0]).exchange = "TSE";
    Post(EventDailyReset);
    Frames(1, 0);
    EXPECT_TRUE(Row(s[1]).exchange.empty()) << "the quote reset empties the market kind";
    EXPECT_GE(Count(list->released, s[1]), 1);
    EXPECT_NEAR(list->GetCountdowns().strategy0905.Countdown(), 0.1f, 1e-6f);
}

// A row's cow-bear signal is one of the market day it came on. A reset on that day (a short sleep,
// the evening's, a weekend's) keeps it while the topic has nothing new to say; the first reset of a
// later market day (the trading morning's at 08:30, or the wake from a sleep into a later trading
// day) drops it, so that yesterday's attack, stars and marks do not stand beside today's quotes.
TEST_F(StockListFeeds, ACowBearSignalStandsThroughItsMarketDayOnly)
{
    struct Case {
        const char* label;
        int signalDay; // of March 2025, at 10:00; the 14th is a Friday
        int day, hour, minute;
        bool kept;
    };
    const Case cases[] = {
        { "a sleep in the session", 12, 12, 10, 40, true },
        { "a sleep into the night", 12, 12, 22, 30, true },
        { "a sleep into the next morning before its market day", 12, 13, 8, 20, true },
        { "the next trading morning's reset", 12, 13, 8, 30, false },
        { "a sleep into the next trading day's session", 12, 13, 10, 0, false },
        { "a sleep from Friday into the Saturday", 14, 15, 10, 0, true },
        { "a sleep from Friday into the Monday's session", 14, 17, 10, 0, false },
    };
    const std::vector<std::string> s = ListedSymbols(2);
    const std::string topic = "/topic/cowbear." + s[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, c.signalDay, 10, 0));
        list->SetStockList(s);
        list->SubscribeCowBearTopics();
        Delivered();
        Frames(2, 100);
        ASSERT_FALSE(Row(s[0]).cowBearMessage.empty());
        BrixwoldStomp::StoreLatestMessage(Row(s[0]).cowBearMessage, topic,
            R"({"datetime":"202503121000","attack_m":"2.5","volume_p":"90","star":"2","dollar":"1","icon":"2"})");
        Frames(1, 100);
        ASSERT_TRUE(Row(s[0]).cowBearParsed);

        // The reset empties the latest messages, and the topic says nothing new.
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, c.day, c.hour, c.minute));
        BrixwoldStomp::ClearLatestMessages();
        Post(EventDailyReset);
        Delivered();
        Frames(2, 100);
        EXPECT_EQ(Row(s[0]).cowBearParsed, c.kept);
        EXPECT_EQ(Row(s[0]).attackText, c.kept ? "2.5" : "");
        EXPECT_EQ(Row(s[0]).volumeLabel, c.kept ? "90" : "");
        EXPECT_EQ(Row(s[0]).starCount, c.kept ? 2 : 0);
        EXPECT_EQ(Row(s[0]).barCount, c.kept ? 1 : 0);
        EXPECT_EQ(Row(s[0]).markLevels[MyStockInfo::MarkCow], c.kept ? 2 : 0);
        list->SetStockList({});
        Frames(1, 100);
    }
}

TEST_F(StockListFeeds, WarningTopicsGiveRowsEscapedWarningLines)
{
    const std::vector<std::string> s = ListedSymbols(2);
    list->SetStockList(s);
    list->StartWarningTopics();
    ASSERT_EQ(list->GetTopicItems().size(), 9u);
    EXPECT_EQ(list->GetTopicItems()[0]->topic, "/topic/warning01");
    EXPECT_EQ(list->GetTopicItems()[8]->labelTextId, 2009);
    Frames(1);
    const std::string id = list->GetTopicItems()[0]->subscriptionId;
    ASSERT_FALSE(id.empty());
    BrixwoldStomp::StoreLatestMessage(id, "/topic/warning01",
        R"({"stocks":[{"stockNo":")" + s[0] + R"(","time":"10:01<b>"},{"stockNo":")" + s[0] + R"(","time":"10:05"}]})");
    Frames(2);
    ASSERT_EQ(Row(s[0]).warningLines.size(), 1u);
    EXPECT_EQ(Row(s[0]).warningLines.front(),
        GetString(2001) + " <font color=\"#6fbfed\">10:01&lt;b&gt;" + GetString(78) + "</font>")
        << "the first time of a stock wins; the service's text is escaped";
    EXPECT_TRUE(Row(s[1]).warningLines.empty());
    list->ClearTopicItems();
    EXPECT_TRUE(list->GetTopicItems().empty());
    EXPECT_EQ(list->CountHolds(ViewStockUI::StreamKind::Topic, "/topic/warning01"), 0);
}

// A warning message cut on its way (or any that does not read as JSON) leaves the rows' warnings as
// the last whole message left them; a whole message replaces them, an empty list clears them.
TEST_F(StockListFeeds, ACutWarningMessageKeepsTheWarningsShown)
{
    const std::vector<std::string> s = ListedSymbols(2);
    list->SetStockList(s);
    list->StartWarningTopics();
    Frames(1);
    const std::string id = list->GetTopicItems()[0]->subscriptionId;
    ASSERT_FALSE(id.empty());
    const std::string whole = R"({"stocks":[{"stockNo":")" + s[0] + R"(","time":"10:01"}]})";
    struct Step {
        std::string body;
        size_t first;
        size_t second;
    } steps[] = {
        { whole, 1, 0 },
        { whole.substr(0, whole.size() / 2), 1, 0 }, // cut
        { "not json", 1, 0 },
        { R"({"stocks":[{"stockNo":")" + s[1] + R"(","time":"10:02"}]})", 0, 1 },
        { R"({"stocks":[]})", 0, 0 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.body);
        BrixwoldStomp::StoreLatestMessage(id, "/topic/warning01", step.body);
        Post(EventLatestMessageReady, std::stoi(id.substr(4)));
        Frames(2);
        EXPECT_EQ(Row(s[0]).warningLines.size(), step.first);
        EXPECT_EQ(Row(s[1]).warningLines.size(), step.second);
    }
}

TEST_F(StockListFeeds, ProductModeRequestsForBondsHighLowsAndGenes)
{
    const std::string withBond = "2370";
    list->SetStockList({ withBond, ListedSymbols(1)[0] });
    list->PrepareSymbolsRequest();
    ASSERT_FALSE(Row(withBond).cells.empty());
    EXPECT_EQ(Row(withBond).cells.front().key, "23701");
    EXPECT_EQ(list->GetSymbolsRequestBody(), R"({"symbols":["23701"]})");
    Frames(2, 100);
    const std::vector<RefPtr<HTTPRequest>> match = TakeSent("api/stock/match");
    ASSERT_EQ(match.size(), 1u);
    EXPECT_EQ(BodyOf(*match.front()), R"({"symbols":["23701"]})");

    hub().ostrelToken.Set("ostrel");
    EXPECT_TRUE(list->RequestHighLowMatch());
    EXPECT_EQ(TakeSent("highLow/match").size(), 1u);

    hub().SelectProduct(6);
    const std::vector<std::string> s = ListedSymbols(3);
    list->SetStockList(s);
    const std::vector<RefPtr<HTTPRequest>> genes = TakeSent("dataTransNoAes");
    ASSERT_EQ(genes.size(), 1u);
    EXPECT_EQ(RecordingConnection::Arg(*genes.front(), "stockNo"), s[0] + "," + s[1] + "," + s[2])
        << "the stocks the hub holds no genes of, in the list's order";
}

// A page kept open across the night: the daily reset shows a bond listed with the new day as
// listed, with its price, and drops one that expired, as a list prepared that morning would.
TEST_F(StockListFeeds, TheDailyResetShowsTheBondsOfTheNewDay)
{
    const std::string withBond = "2370"; // its bond 23701 lists on 2025/03/16 and expires on 2028/03/14
    struct Case {
        int64_t evening;
        int64_t morning;
        size_t cellsBefore;
        bool listedBefore;
        size_t cellsAfter;
        bool listedAfter;
        const char* bodyAfter;
    } cases[] = {
        { TaiwanDateMoment(2025, 3, 15, 23, 0), TaiwanDateMoment(2025, 3, 16, 5, 0), 1, false, 1, true,
            R"({"symbols":["23701"]})" },
        { TaiwanDateMoment(2028, 3, 13, 23, 0), TaiwanDateMoment(2028, 3, 14, 5, 0), 1, true, 0, false,
            R"({"symbols":[]})" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.evening));
        TaiwanClock::Freeze(c.evening);
        list->SetStockList({ withBond, ListedSymbols(1)[0] });
        list->PrepareSymbolsRequest();
        ASSERT_EQ(Row(withBond).cells.size(), c.cellsBefore);
        EXPECT_EQ(Row(withBond).cells.front().active, c.listedBefore);
        Frames(2, 100);
        TakeSent("api/stock/match");

        TaiwanClock::Freeze(c.morning);
        Post(EventDailyReset);
        Frames(2, 100);
        ASSERT_EQ(Row(withBond).cells.size(), c.cellsAfter) << "no line twice, none of an expired bond";
        if (c.cellsAfter > 0)
            EXPECT_EQ(Row(withBond).cells.front().active, c.listedAfter);
        EXPECT_EQ(list->GetSymbolsRequestBody(), c.bodyAfter);
    }
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
}

} // namespace
