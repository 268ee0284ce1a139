// Which requests of the data hub take the connection's quick lane: every kind of stock minute bars
// (they all store the same bars, so they keep to one lane), and nothing else that a stock page asks
// for when it opens a stock; which take the trading lanes: every request of the trading service and of
// the trade-state API, and no market-data request, the order lane only the orders, changes and
// cancels the trader confirmed, each telling when its transfer starts; that the newest request of a list's bars replaces the one still on its
// way for another stock, since on the lane's two workers their replies may cross; and that the bars
// of the shown stock asked again while on their way are waited for, not asked again and dropped.
#include "data/KLineRecords.h"
#include "data/QuickLanePaths.h"
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "shell/Settings.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/MarketDataHubFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class RequestLane : public MarketDataHubFixture {
};

TEST_F(RequestLane, OnlyTheStockMinuteBarsTakeTheQuickLane)
{
    struct Case {
        const char* path;
        std::function<bool(GameCenter&)> send;
        bool quick;
    };
    const Case cases[] = {
        { "api/stock/mk/2330", [](GameCenter& h) { return h.RequestMinuteKLine("2330", false, false, {}); }, true },
        { "api/stock/mkHistory/1/2330",
            [](GameCenter& h) { return h.RequestMinuteKLineHistory(1, "2330", false, false, {}); }, true },
        { "api/stock/mkHistory/5/2317",
            [](GameCenter& h) { return h.RequestMinuteKLineHistory(5, "2317", false, true, {}); }, true },
        { "api/stock/mkRecently/15/2330/4",
            [](GameCenter& h) { return h.RequestRecentMinuteKLine(15, "2330", 4, false, false, {}); }, true },
        { "api/stock/matchDetailsTag/2330",
            [](GameCenter& h) { return h.RequestMatchDetails("2330", "TSE", false, {}); }, false },
        { "api/stock/sellBuy/2330", [](GameCenter& h) { return h.RequestSellBuyDetails("2330", false, {}); }, false },
        { "api/realtime/", [](GameCenter& h) { return h.RequestLargeTradingPower("2330", false, {}); }, false },
    };
    HTTPConnectionImp lanes;
    lanes.SetQuickLane(nullptr, QuickLanePathMarks());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(c.send(m_hub));
        const std::string path = NextPath();
        EXPECT_TRUE(path.starts_with(c.path)) << path;
        ASSERT_TRUE(m_last);
        EXPECT_EQ(lanes.TakesQuickLane(m_last->url), c.quick);
        EXPECT_EQ(NextPath(), "");
    }
}

TEST_F(RequestLane, TheTradingServicesRequestsAndNothingElseTakeTheTradingLanes)
{
    const std::pair<const char*, const char*> services[] = {
        { "service.palvick.data_trans_url", "https://trade.test/PalvickOSApi/dataTrans.do" },
        { "service.trade.base", "https://state.test/trade/" } };
    // Put back however the test ends.
    struct Saved {
        ~Saved()
        {
            for (const auto& [key, value] : values)
                Settings::Instance().Set(key, value);
        }
        std::vector<std::pair<std::string, std::string>> values;
    } saved;
    for (const auto& [key, value] : services) {
        saved.values.emplace_back(key, Settings::Instance().Get(key));
        Settings::Instance().Set(key, value);
    }
    m_hub.memberInfo.Update([](MemberInfo& member) {
        member.memberToken = "token-1";
        member.broker_account = "9203-1234567";
    });
    m_hub.tradeStateToken.Set("state-token");
    struct Case {
        const char* what;
        std::function<bool(GameCenter&)> send;
        bool trading;
        bool confirmed { false };
    };
    const Case cases[] = {
        { "an order", [](GameCenter& h) { return h.RequestPlaceOrder("N", "B", "tse", "L", "2330", 60000, 1, "R", 0, "", false, {}); },
            true, true },
        { "a change", [](GameCenter& h) { return h.RequestPlaceOrder("R", "B", "tse", "L", "2330", 60000, 1, "R", 0, "A1", false, {}); },
            true, true },
        { "a cancel", [](GameCenter& h) { return h.RequestPlaceOrder("C", "B", "tse", "L", "2330", 60000, 0, "R", 0, "A1", false, {}); },
            true, true },
        { "the pool list", [](GameCenter& h) { return h.RequestPoolList(false, {}); }, true },
        { "the holdings", [](GameCenter& h) { return h.RequestInventory(false, {}); }, true },
        { "the day's requests", [](GameCenter& h) { return h.RequestTransactions(false, {}); }, true },
        { "the account state", [](GameCenter& h) { return h.RequestAccountState(false, {}); }, true },
        { "an order's state", [](GameCenter& h) { return h.RequestOrderState("A1", false, {}); }, true },
        { "a request's state", [](GameCenter& h) { return h.RequestRequestState("R1", false, {}); }, true },
        { "the trade-state token", [](GameCenter& h) { return h.RequestTradeStateToken(false, {}); }, true },
        { "the book", [](GameCenter& h) { return h.RequestSellBuyDetails("2330", false, {}); }, false },
        { "the minute bars", [](GameCenter& h) { return h.RequestMinuteKLine("2330", false, false, {}); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.send(m_hub));
        const RefPtr<HTTPRequest> sent = m_connection.Next();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->trading, c.trading) << sent->url;
        EXPECT_EQ(sent->confirmed, c.confirmed) << sent->url;
        // The hub's last order waits for its transfer until it starts.
        EXPECT_EQ(m_hub.OrderAwaitsTransfer(), c.confirmed);
        if (c.confirmed && sent->transferStarted)
            sent->transferStarted->store(true);
        EXPECT_FALSE(m_hub.OrderAwaitsTransfer());
        EXPECT_FALSE(m_connection.Next());
    }
}

// The stock left and the next one: the next one's request takes the place of the one still on its
// way, whose reply, coming late, neither overwrites the next one's bars nor is announced. Each kind
// of stored bars, and the bars handed on to a stock's stream, replace only their own.
TEST_F(RequestLane, ALateReplyForTheStockLeftIsDropped)
{
    struct Case {
        const char* name;
        std::function<bool(GameCenter&, const char*)> send;
        std::size_t list;
        int event;
        intptr_t sub;
    };
    const Case cases[] = {
        { "today's bars", [](GameCenter& h, const char* s) { return h.RequestMinuteKLine(s, false, true, {}); }, 0,
            EventMinuteKLineReady, 0 },
        { "one-minute history", [](GameCenter& h, const char* s) { return h.RequestMinuteKLineHistory(1, s, true, false, {}); },
            0, EventMinuteKLineHistoryReady, 1 },
        { "recent five minutes",
            [](GameCenter& h, const char* s) { return h.RequestRecentMinuteKLine(5, s, 3, true, false, {}); }, 2,
            EventMinuteKLineHistoryReady, 5 },
    };
    const auto bars = [](const char* close) {
        return std::string(R"({"data":[{"date":"20250312","hhmm":"1030","close":")") + close + R"(","volume":"5"}]})";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.send(m_hub, "2303"));
        const RefPtr<HTTPRequest> left = m_connection.Next();
        ASSERT_TRUE(c.send(m_hub, "2330"));
        const RefPtr<HTTPRequest> next = m_connection.Next();
        ASSERT_TRUE(left && next);
        m_connection.Answer(*next, bars("600"));
        m_connection.Answer(*left, bars("41.8"));
        EXPECT_EQ(m_hub.minuteKLineLists[c.list].key, "2330");
        ASSERT_EQ(m_hub.minuteKLineLists[c.list].Count(), 1);
        EXPECT_FLOAT_EQ(m_hub.minuteKLineLists[c.list].At(0)->close, 600.0f);
        // Both busy notices end, the one of the stock left with its dropped reply; only the next
        // stock's bars are announced.
        int ended = 0;
        std::vector<RecordedUiMessage> events;
        for (const RecordedUiMessage& message : m_messages.Take()) {
            if (message.id == EventBusyIndicator)
                ended += message.a == 0 ? 1 : 0;
            else
                events.push_back(message);
        }
        EXPECT_EQ(ended, 2);
        EXPECT_EQ(events, (std::vector<RecordedUiMessage> { { c.event, 0, c.sub, kWindow, "" } }));
        m_connection.sent.clear();
    }
    // A request for another period, or handed on to a stream, replaces nothing stored.
    ASSERT_TRUE(m_hub.RequestMinuteKLineHistory(1, "2317", false, false, {}));
    const RefPtr<HTTPRequest> stored = m_connection.Next();
    ASSERT_TRUE(m_hub.RequestMinuteKLineHistory(5, "2330", false, false, {}));
    ASSERT_TRUE(m_hub.RequestMinuteKLineHistory(1, "2330", false, true, {}));
    m_connection.sent.clear();
    m_connection.Answer(*stored, bars("1.5"));
    EXPECT_EQ(m_hub.minuteKLineLists[0].key, "2317");
}

// The shown stock's bars asked again while their request is on its way (the stock page, its K-line
// tab and the detail page each ask every 15 s, and a service may take longer): the new asker waits
// for that reply, which is stored and announced once; and for another request for the same stock,
// both go and neither reply is dropped. Once the reply has come, the next ask goes again.
TEST_F(RequestLane, BarsAskedAgainWhileOnTheirWayAreWaitedForAndTheShownStocksRepliesKept)
{
    struct Case {
        const char* name;
        std::function<bool(GameCenter&)> send;
        int list; // -1: handed on to the stock's stream
        int event;
        intptr_t sub;
    };
    const Case cases[] = {
        { "today's bars", [](GameCenter& h) { return h.RequestMinuteKLine("2330", false, true, {}); }, 0,
            EventMinuteKLineReady, 0 },
        { "one-minute history", [](GameCenter& h) { return h.RequestMinuteKLineHistory(1, "2330", true, false, {}); },
            0, EventMinuteKLineHistoryReady, 1 },
        { "recent five minutes", [](GameCenter& h) { return h.RequestRecentMinuteKLine(5, "2330", 3, true, false, {}); },
            2, EventMinuteKLineHistoryReady, 5 },
        { "five minutes handed on", [](GameCenter& h) { return h.RequestMinuteKLineHistory(5, "2330", false, true, {}); },
            -1, EventMinuteKLineHistoryReady, 5 },
    };
    const auto bars = [](const char* close) {
        return std::string(R"({"data":[{"date":"20250312","hhmm":"1030","close":")") + close + R"(","volume":"5"}]})";
    };
    const auto announced = [&](int event) {
        std::vector<intptr_t> subs;
        for (const RecordedUiMessage& message : m_messages.Take()) {
            if (message.id == event)
                subs.push_back(message.b);
        }
        return subs;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Take();
        ASSERT_TRUE(c.send(m_hub));
        const RefPtr<HTTPRequest> first = m_connection.Next();
        ASSERT_TRUE(first);
        ASSERT_TRUE(c.send(m_hub)) << "the asker is answered by the reply on its way";
        EXPECT_FALSE(m_connection.Next()) << "asked again while on its way";
        m_connection.Answer(*first, bars("600"));
        EXPECT_EQ(announced(c.event), std::vector<intptr_t> { c.sub }) << "the reply on its way was dropped";
        if (c.list >= 0) {
            EXPECT_EQ(m_hub.minuteKLineLists[c.list].key, "2330");
            ASSERT_EQ(m_hub.minuteKLineLists[c.list].Count(), 1);
            EXPECT_FLOAT_EQ(m_hub.minuteKLineLists[c.list].At(0)->close, 600.0f);
        }
        // Answered, the bars are asked anew.
        ASSERT_TRUE(c.send(m_hub));
        const RefPtr<HTTPRequest> again = m_connection.Next();
        ASSERT_TRUE(again);
        m_connection.Answer(*again, bars("600"));
    }
    SubscriptionHub::Instance().Clear();

    // Today's bars and the one-minute history of the same stock fill the same list: both go, and
    // the reply of each is stored and announced, whichever comes last.
    m_messages.Take();
    ASSERT_TRUE(m_hub.RequestMinuteKLine("2330", false, false, {}));
    const RefPtr<HTTPRequest> today = m_connection.Next();
    ASSERT_TRUE(m_hub.RequestMinuteKLineHistory(1, "2330", false, false, {}));
    const RefPtr<HTTPRequest> history = m_connection.Next();
    ASSERT_TRUE(today && history);
    m_connection.Answer(*history, bars("601"));
    m_connection.Answer(*today, bars("602"));
    const std::vector<RecordedUiMessage> events = Posted();
    std::vector<int> ids;
    for (const RecordedUiMessage& message : events)
        ids.push_back(message.id);
    EXPECT_EQ(ids, (std::vector<int> { EventMinuteKLineHistoryReady, EventMinuteKLineReady }));
    EXPECT_EQ(m_hub.minuteKLineLists[0].key, "2330");
    EXPECT_FLOAT_EQ(m_hub.minuteKLineLists[0].At(0)->close, 602.0f);
}

} // namespace
