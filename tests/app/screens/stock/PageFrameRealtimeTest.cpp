// The stock page frame's real-time items: the quote snapshot and when it counts as invalid, the
// volume at each price, the minute bars and the large-trade series built from the data hub's replies
// of the opened stock only, the market index series, and what the tabs are told of each.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "data/KLineRecords.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/MatchTick.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

namespace {

class PageFrameRealtime : public PageFrameFixture {
protected:
    void TearDown() override
    {
        TukExponentStompClient::Instance().ClearInstance();
        PageFrameFixture::TearDown();
    }

    void SetFlags(const std::string& symbol, bool today, bool preOpen, bool closingCall)
    {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock(symbol);
        CS_AutoLock lock(hubs.Lock());
        record.todayMatch = today;
        record.preOpenMatch = preOpen;
        record.closingCallMatch = closingCall;
    }
    void AddMinuteBar(const std::string& key, float close)
    {
        auto* bar = new GameCenter::MinK;
        bar->date = key;
        bar->open = bar->high = bar->low = bar->close = close;
        bar->volume = 1;
        hub().minuteKLineLists[0].PushBack(bar);
    }
    void AddLargeTrade(const std::string& hhmm, int32_t net)
    {
        auto* minute = new GameCenter::LargeTradingData;
        minute->date = "20250312";
        minute->time = hhmm;
        minute->key = minute->date + hhmm;
        minute->net = { net, net, net, net };
        hub().largeTradingList.PushBack(minute);
    }
    std::string InfoLine()
    {
        auto* viewer = dynamic_cast<VC_HTMLViewer*>(ControlOf(*frame, "DescriptionViewer"));
        std::string text;
        for (const std::string& line : viewer->documentText)
            text += line;
        return text;
    }
};

TEST_F(PageFrameRealtime, TheQuoteSnapshotComesFromTheStreamRecord)
{
    PutQuote("2330", Trade("104.5", "20250312095959", 2500));
    {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock("2330");
        CS_AutoLock lock(hubs.Lock());
        record.buy = "300";
        record.sell = "100";
    }
    OpenFrame();
    EXPECT_DOUBLE_EQ(frame->limitUpPrice, 110);
    EXPECT_DOUBLE_EQ(frame->limitDownPrice, 90);
    EXPECT_DOUBLE_EQ(frame->refPrice, 100);
    EXPECT_DOUBLE_EQ(frame->lastPrice, 104.5);
    EXPECT_EQ(frame->totalVolume, 2500);
    EXPECT_EQ(frame->matchTime, "2025/03/12 09:59:59");
    EXPECT_DOUBLE_EQ(frame->dayHigh, 105);
    EXPECT_EQ(frame->exchange, "TSE");
    EXPECT_EQ(frame->buyVolume, 300);
    EXPECT_EQ(frame->sellVolume, 100);
    EXPECT_FLOAT_EQ(frame->sellPercent, 25.0f);
    EXPECT_FALSE(frame->quoteInvalid);
    EXPECT_NE(InfoLine().find("104.50"), std::string::npos) << InfoLine();
}

// The trade text's fourth value (100 here) is the reference: the opening value the tabs mark as the
// open is the day's first trade, the latest price until the day's trades are in.
TEST_F(PageFrameRealtime, TheOpeningValueIsTheDaysFirstTradeNeverTheTradesReference)
{
    PutQuote("2330", Trade("104.5"));
    OpenFrame();
    EXPECT_DOUBLE_EQ(frame->refPrice, 100);
    EXPECT_DOUBLE_EQ(frame->matchValue, 104.5) << "no trades yet: the latest price";

    DravelStock& record = SubscriptionHub::Instance().GetOrCreateStock("2330");
    record.SetPendingDetails(R"({"symbol":"2330","match":["102,3,3,100,20250312090000,101.5,102,1",)"
                             R"("104.5,3,6,100,20250312095959,104.5,105,2"]})");
    record.LoadDetailsTicks();
    frame->RefreshQuote();
    EXPECT_DOUBLE_EQ(frame->refPrice, 100);
    EXPECT_DOUBLE_EQ(frame->matchValue, 102) << "the day's first trade";
}

TEST_F(PageFrameRealtime, AQuoteIsInvalidInSessionForTrialsAndOldMatchesAndAlwaysJustBeforeTheOpen)
{
    PutQuote("2330", Trade("104.5"), 1);
    OpenFrame();
    struct Case {
        int hour, minute;
        bool today, preOpen, closingCall;
        int session;
        bool invalid;
        bool tradingDay = true;
    } cases[] = {
        // On a day without a session (a weekend, a holiday) the last session's quote stands at
        // every hour: neither the reset before an open nor a session's rule blanks it.
        { 8, 25, false, false, false, 1, false, false },
        { 8, 45, false, true, false, 1, false, false },
        { 10, 0, false, false, false, 1, false, false },
        { 13, 27, false, false, true, 1, false, false },
        { 10, 0, true, false, false, 1, false },
        { 10, 0, true, true, false, 1, true },   // a pre-opening trial in session
        { 10, 0, true, false, true, 1, true },   // a closing-auction trial in session
        { 10, 0, false, false, false, 1, true }, // not of today
        { 13, 24, true, true, false, 1, true },
        { 8, 25, true, false, false, 1, true },  // 08:25 to 08:29: always
        { 8, 29, true, false, false, 1, true },
        { 8, 30, true, true, false, 1, false },  // 08:30 to 08:59: never
        { 8, 59, false, true, false, 1, false },
        { 13, 25, true, false, true, 1, false }, // 13:25 to 13:29: never
        { 10, 0, true, true, false, 0, false },  // only the first session is checked
    };
    for (const Case& c : cases) {
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        hub().isTradingDay.Set(c.tradingDay);
        PutQuote("2330", Trade("104.5"), c.session);
        SetFlags("2330", c.today, c.preOpen, c.closingCall);
        frame->ResetOpenedStock(frame->GetCurrentSymbol());
        Forget();
        frame->RefreshQuote();
        const std::string label = std::to_string(c.hour) + ":" + std::to_string(c.minute) + (c.tradingDay ? "" : " closed");
        EXPECT_EQ(frame->quoteInvalid, c.invalid) << label;
        EXPECT_EQ(HeardIds(), (std::vector<int> { c.invalid ? EventQuoteInvalid : EventQuoteRefreshed })) << label;
        if (c.invalid) {
            EXPECT_EQ(frame->matchTime, "") << label;
            EXPECT_NE(InfoLine().find("- -"), std::string::npos) << label;
        }
    }
    // Once invalid, a good quote is not announced until the next reset.
    hub().isTradingDay.Set(true);
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    PutQuote("2330", Trade("104.5"), 1);
    SetFlags("2330", true, true, false);
    frame->ResetOpenedStock(frame->GetCurrentSymbol());
    frame->RefreshQuote();
    ASSERT_TRUE(frame->quoteInvalid);
    SetFlags("2330", true, false, false);
    Forget();
    frame->RefreshQuote();
    EXPECT_TRUE(frame->quoteInvalid);
    EXPECT_TRUE(HeardIds().empty());
}

// The estimated volume comes in the unit of the quote's volume, shares on the emerging board: the
// header writes it as it writes the day's volume beside it, in lots and in the volume's form.
TEST_F(PageFrameRealtime, TheEstimatedVolumeIsInTheUnitAndFormOfTheVolumeBesideIt)
{
    const struct {
        const char* exchange;
        int total;
        float estimate;
        const char* volume;
        const char* estimated;
    } cases[] = {
        { "TSE", 1500, 75917.3f, "1500張", "75917張" },
        { "ES", 6321, 18304.5f, "6.321張", "18.305張" },
        { "ES", 4000, 12000.0f, "4張", "12張" },
    };
    PutQuote("2330", Trade("104.5"));
    OpenFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exchange);
        PutQuote("2330", Trade("104.5", "20250312095959", c.total), 0, c.exchange);
        frame->GetOpenedStock()->UpdateFromStream();
        frame->RefreshQuote();
        hub().estimatedVolumeList.Clear();
        auto* estimate = new GameCenter::StockEstimateVolume;
        estimate->symbol = "2330";
        estimate->volume = c.estimate;
        hub().estimatedVolumeList.PushBack(estimate);
        frame->OnEstimatedVolumeReady();
        EXPECT_EQ(frame->GetEstimatedVolumeText(), GetString(8228) + c.estimated);
        const std::string line = InfoLine();
        EXPECT_NE(line.find(GetString(8228) + c.estimated), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(">") + c.volume + "<"), std::string::npos) << line;
    }
}

// The estimate speaks of the session's end until it closes: a page kept open across 13:30 drops it,
// as a page opened after the close shows none beside the day's final volume.
TEST_F(PageFrameRealtime, TheEstimatedVolumeLeavesAtTheCloseAsOnAPageOpenedAfterIt)
{
    TaiwanClock::Freeze(TaiwanMoment(13, 29));
    PutQuote("2330", Trade("577", "20250312132859", 29600));
    OpenFrame();
    auto* estimate = new GameCenter::StockEstimateVolume;
    estimate->symbol = "2330";
    estimate->volume = 29741;
    hub().estimatedVolumeList.PushBack(estimate);
    frame->OnEstimatedVolumeReady();
    ASSERT_NE(InfoLine().find(GetString(8228) + "29741張"), std::string::npos) << InfoLine();

    TaiwanClock::Freeze(TaiwanMoment(13, 31));
    PutQuote("2330", Trade("577", "20250312133000", 29723), 1);
    frame->GetOpenedStock()->UpdateFromStream();
    frame->RefreshQuote();
    Frames(3);
    EXPECT_EQ(frame->GetEstimatedVolumeText(), "");
    EXPECT_EQ(InfoLine().find(GetString(8228)), std::string::npos) << InfoLine();
    EXPECT_NE(InfoLine().find(">29723張<"), std::string::npos) << InfoLine();
    // What a page opened now makes of the same estimate.
    frame->OnEstimatedVolumeReady();
    EXPECT_EQ(frame->GetEstimatedVolumeText(), "");
}

TEST_F(PageFrameRealtime, TicksOfTheQuotesDayAddUpAtTheirPriceRoundedToCents)
{
    PutQuote("2330", Trade("104.5"));
    OpenFrame();
    const auto tick = [](double price, int volume, const char* time) {
        MatchTick t;
        t.price = price;
        t.volume = volume;
        t.timeText = time;
        return t;
    };
    frame->AddTickToPriceVolume(tick(12.3449, 3, "2025/03/12 09:01:00"));
    frame->AddTickToPriceVolume(tick(12.34, 2, "2025/03/12 09:02:00"));
    frame->AddTickToPriceVolume(tick(12.35, 7, "2025/03/11 13:00:00")); // another day
    frame->AddTickToPriceVolume(tick(1e300, 7, "2025/03/12 09:03:00")); // no price
    EXPECT_EQ(frame->priceVolume, (std::map<int32_t, int32_t> { { 1234, 5 } }));

    // Every tick band, with prices a binary number holds just below themselves (40.80 as 40.7999...):
    // each counts at its own level, never at the one a cent below.
    const std::pair<double, int32_t> prices[] = { { 9.99, 999 }, { 18.4, 1840 }, { 18.65, 1865 }, { 40.8, 4080 },
        { 70.3, 7030 }, { 153.35, 15335 }, { 153.5, 15350 }, { 578.0, 57800 }, { 1005.0, 100500 } };
    frame->priceVolume.clear();
    std::map<int32_t, int32_t> expected;
    for (const auto& [price, level] : prices) {
        frame->AddTickToPriceVolume(tick(price, 2, "2025/03/12 09:05:00"));
        expected[level] = 2;
    }
    EXPECT_EQ(frame->priceVolume, expected);
}

TEST_F(PageFrameRealtime, MinuteBarsAreBuiltFromTheOpenedStocksRepliesOnly)
{
    PutQuote("2330", Trade("104.5", "20250312093000"));
    OpenFrame();
    hub().minuteKLineLists[0].key = "2317"; // the previous stock's reply
    for (int m = 1; m <= 6; ++m)
        AddMinuteBar("2025031209" + std::string(m < 10 ? "0" : "") + std::to_string(m), static_cast<float>(m));
    Forget();
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Frames(1);
    EXPECT_TRUE(frame->minuteBars.empty());
    EXPECT_TRUE(HeardIds().empty());

    hub().minuteKLineLists[0].key = "2330";
    Post(EventMinuteKLineHistoryReady, 0, 5); // another period
    Frames(1);
    EXPECT_TRUE(frame->minuteBars.empty());
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Frames(1);
    ASSERT_EQ(frame->minuteBars.size(), 6u);
    EXPECT_TRUE(frame->minuteBarsReady);
    EXPECT_FLOAT_EQ(frame->minuteBars[4].ma5, 3);
    EXPECT_FLOAT_EQ(frame->AverageClose(5, 5), 4);
    EXPECT_FLOAT_EQ(frame->AverageClose(3, 5), 0);
    // The large trades are asked for once the bars are there (the countdown runs from that frame).
    EXPECT_GT(frame->largeTradeCountdown, 0);
    EXPECT_LE(frame->largeTradeCountdown, 0.1f);
    ASSERT_FALSE(probe->heard.empty());
    EXPECT_EQ(probe->heard.back(), (TabProbeUI::Heard { EventMinuteBarsRebuilt, 360, 6 }));

    // Before the session of a trading day no bars are shown.
    TaiwanClock::Freeze(TaiwanMoment(8, 40));
    Post(EventMinuteKLineReady, 0, 0);
    Frames(1);
    EXPECT_TRUE(frame->minuteBars.empty());
    EXPECT_TRUE(frame->minuteBarsReady);
}

TEST_F(PageFrameRealtime, TheRunningMinuteFollowsEachQuoteBetweenMinuteBarReplies)
{
    PutQuote("2330", Trade("104.5", "20250312090530"));
    OpenFrame();
    hub().minuteKLineLists[0].key = "2330";
    for (const char* key : { "202503120905", "202503120906" })
        AddMinuteBar(key, 104.5f);
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Frames(1);
    ASSERT_EQ(frame->minuteBars.size(), 2u);

    // A trade of 09:05:40 is of the minute ending 09:06, the reply's last: it closes there now.
    PutQuote("2330", Trade("106", "20250312090540"));
    frame->RefreshQuote();
    EXPECT_FLOAT_EQ(frame->minuteBars.back().close, 106.0f);
    EXPECT_FLOAT_EQ(frame->minuteBars.back().high, 106.0f);
    EXPECT_FLOAT_EQ(frame->minuteBars.back().low, 104.5f);
    EXPECT_FLOAT_EQ(frame->minuteBars.front().close, 104.5f);
    // A trade of a later minute begins that minute at its price with the lots no bar holds yet, so
    // that no tab reading the bars shows the minute before beside the header's price.
    PutQuote("2330", Trade("103", "20250312090610", 1500));
    frame->RefreshQuote();
    ASSERT_EQ(frame->minuteBars.size(), 3u);
    const MinuteBar& running = frame->minuteBars.back();
    EXPECT_EQ(running.seconds, 7 * 60);
    EXPECT_EQ(running.time, "2025/03/12 09:07");
    EXPECT_FLOAT_EQ(running.close, 103.0f);
    EXPECT_FLOAT_EQ(running.open, 103.0f);
    EXPECT_EQ(running.volume, 1498) << "the day's lots less the two bars' lots";
    EXPECT_TRUE(running.fromQuote);
    // And follows the quotes of its minute.
    PutQuote("2330", Trade("103.5", "20250312090650", 1510));
    frame->RefreshQuote();
    ASSERT_EQ(frame->minuteBars.size(), 3u);
    EXPECT_FLOAT_EQ(frame->minuteBars.back().close, 103.5f);
    EXPECT_FLOAT_EQ(frame->minuteBars.back().high, 103.5f);

    // The reply that holds that minute replaces the quote's bar with its own, and the tabs hear of it.
    AddMinuteBar("202503120907", 103.0f);
    Forget();
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Frames(1);
    ASSERT_EQ(frame->minuteBars.size(), 3u);
    EXPECT_FALSE(frame->minuteBars.back().fromQuote);
    EXPECT_EQ(frame->minuteBars.back().volume, 1);
    ASSERT_FALSE(probe->heard.empty());
    EXPECT_EQ(probe->heard.back(), (TabProbeUI::Heard { EventMinuteBarsRebuilt, 420, 3 }));

    // A trade of another day adds nothing.
    PutQuote("2330", Trade("99", "20250313091010"));
    frame->RefreshQuote();
    EXPECT_EQ(frame->minuteBars.size(), 3u);
}

TEST_F(PageFrameRealtime, LargeTradesOfTheOpenedStockFillTheirMinutes)
{
    PutQuote("2330", Trade("104.5", "20250312093000"));
    OpenFrame();
    hub().minuteKLineLists[0].key = "2330";
    AddMinuteBar("202503120901", 1);
    Post(EventMinuteKLineHistoryReady, 0, 1);
    Frames(1);
    ASSERT_EQ(frame->minuteBars.size(), 1u);

    AddLargeTrade("0905", 2);
    AddLargeTrade("0906", 3);
    hub().largeTradingList.key = "2317";
    Forget();
    Post(EventLargeTradingPowerReady, 0, 0);
    Frames(1);
    EXPECT_TRUE(frame->largeTradeMinutes.empty()) << "another stock's minutes";
    EXPECT_EQ(HeardIds(), (std::vector<int> { EventLargeTradesRebuilt }));

    hub().largeTradingList.key = "2330";
    Post(EventLargeTradingPowerReady, 0, 0);
    Frames(1);
    ASSERT_EQ(frame->largeTradeMinutes.size(), 6u);
    EXPECT_EQ(frame->largeTradeMinutes[0].seconds, 60);
    EXPECT_EQ(frame->largeTradeMinutes[4].time, "202503120905");
    EXPECT_EQ(frame->largeTradeMinutes[5].c, 5); // running sum of the small trades' nets
}

TEST_F(PageFrameRealtime, TheMarketIndicesAreSubscribedAndFollowTheirMessages)
{
    OpenFrame();
    EXPECT_TRUE(frame->marketIndex1.subscriptionId.empty());
    auto record = std::make_unique<SubscribedExponent>();
    record->dataRows = { "20250312090000,21000,0,0,0,1", "20250312090030,21010,0,0,0,2" };
    record->data = "21020,100,0,50.5,20250312090100,20900";
    SubscribedExponent* taiex = record.get();
    TukExponentStompClient::Instance().AddSubscription(frame->marketIndex1.destination, std::move(record));
    Frames(1);
    EXPECT_EQ(frame->marketIndex1.subscriptionId, "sub-2");
    ASSERT_EQ(frame->marketIndex1.points.size(), 2u);
    EXPECT_FLOAT_EQ(frame->marketIndex1.points[1].seconds, 60);
    EXPECT_FLOAT_EQ(frame->marketIndex1.points[1].value, 21020);
    EXPECT_FLOAT_EQ(frame->marketIndex1.chartBase, 20900);
    EXPECT_TRUE(frame->marketIndex2.subscriptionId.empty());

    taiex->dataRows.push_back("20250312090100,21030,0,0,0,3");
    taiex->data = "21040,100,0,50.5,20250312090130,20900";
    Post(EventIndexStreamReady, 0, 0, "sub-2");
    Frames(1);
    ASSERT_EQ(frame->marketIndex1.points.size(), 3u);
    EXPECT_FLOAT_EQ(frame->marketIndex1.points[2].seconds, 120);

    // A dropped stream is subscribed anew; the daily reset clears the figures.
    Post(EventIndexStreamError);
    Post(EventDailyReset);
    Frames(1);
    EXPECT_FLOAT_EQ(frame->marketIndex1.value, 21040);
    EXPECT_EQ(frame->marketIndex1.subscriptionId, "sub-2");
}

} // namespace
