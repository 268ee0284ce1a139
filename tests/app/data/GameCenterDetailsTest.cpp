// Detail backlogs against the simulator: a stock's trades and sell/buy volumes reach its stream
// record, the index future's trades the futures pool; failures come back as the request's own event.
// The batch of last matches reports only that its reply arrived.
#include "shell/StringPreset.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/SimulatedHubFixture.h"

#include "Plinth/base/JsonDocument.h"

namespace {

// Sends the hub's detail requests to a simulated service and checks where each reply ends up: in a
// stock's record, in the futures pool, or only in an event. A request returns whether it was sent,
// so a test waits for the event before it reads a record or the log. The subscription hub and the
// futures pool are shared by the whole process: TearDown clears the first, and a test that creates
// the pool destroys it at its end. TakeEvents and ClearLog part one round from the next, since
// Find and Log look at what has gathered so far.
class Details : public SimulatedHubFixture {
protected:
    void TearDown() override
    {
        // Stocks made through GetOrCreateStock live in the shared instance, so without this the
        // next test would start with this one's pending details and volumes.
        SubscriptionHub::Instance().Clear();
        SimulatedHubFixture::TearDown();
    }
};

TEST_F(Details, StockDetailsReachTheStreamRecord)
{
    // Both requests go out before either is awaited; the log checks below expect them in this
    // order, 2330 first and 2317 second.
    ASSERT_TRUE(Hub().RequestMatchDetails("2330", "TSE", true, "TickUI"));
    ASSERT_TRUE(Hub().RequestSellBuyDetails("2317", false, "TickUI"));
    ASSERT_TRUE(WaitFor(EventMatchDetailsPending));
    ASSERT_TRUE(WaitFor(EventSellBuyStreamReady));
    EXPECT_EQ(Find(EventMatchDetailsPending)->text, "sub-2330");
    EXPECT_EQ(Find(EventMatchDetailsPending)->windowId, kWindow);
    EXPECT_EQ(Find(EventSellBuyStreamReady)->text, "sub-2317");
    // A reply that succeeds is announced by the stream's events alone. The requests' own Ready
    // events stand for failure, as the loop below shows.
    EXPECT_EQ(Find(EventMatchDetailsReady), nullptr);
    EXPECT_EQ(Find(EventSellBuyDetailsReady), nullptr);

    // The trades as the stream's details: exchange, symbol (no blanks), the reply's array of trades.
    DravelStock& tsmc = SubscriptionHub::Instance().GetOrCreateStock("2330");
    // Kept as a copy, so that it can be compared with the record again after the failures.
    const std::string details = tsmc.pendingDetails;
    // The prefix ends with a quote right after the bracket, so the first trade must be a string
    // and an empty array fails here.
    EXPECT_TRUE(details.starts_with(R"({"exchange":"TSE","symbol":"2330","match":[")")) << details.substr(0, 80);
    TreeNode root;
    ASSERT_TRUE(JsonDocument(&root).ParseObject(details));
    int trades = 0;
    for (TreeNode* trade = root.FindChild("match"); trade; trade = root.FindNext())
        ++trades;
    EXPECT_GT(trades, 500);
    int buy = 0;
    int sell = 0;
    // Both figures start at 0, so a record that never received the volumes fails the two checks
    // that follow.
    SubscriptionHub::Instance().GetOrCreateStock("2317").GetSellBuyVolumes(buy, sell);
    EXPECT_GT(buy, 0);
    EXPECT_GT(sell, 0);
    const std::vector<Received> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "api/stock/matchDetailsTag/2330");
    EXPECT_EQ(log[1].path, "api/stock/sellBuy/2317");
    EXPECT_EQ(log[1].authorization, "Bearer ***");

    // Failures: the request's own event with the transfer's outcome, and nothing forwarded.
    struct Case {
        int status;
        bool online;
        int error;
    };
    // 404 and 401 reach the screen as they are. A 503 does not: it becomes kForwardFailed while
    // online and 9039 while offline, which is why it stands here twice.
    const Case cases[] = { { 404, true, 404 }, { 503, true, kForwardFailed }, { 401, true, 401 }, { 503, false, 9039 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        m_online.online = c.online;
        // Emptied for each case, because the 404 comes first and its text would otherwise still be
        // there when the later cases expect none.
        Hub().errorDetailText.Set({});
        // The sell/buy request runs second, so the text checked after this loop is the one that
        // names its path.
        for (const int event : { EventMatchDetailsReady, EventSellBuyDetailsReady }) {
            TakeEvents();
            const bool matches = event == EventMatchDetailsReady;
            FailNext(matches ? "stock/matchDetailsTag" : "stock/sellBuy", c.status);
            ASSERT_TRUE(matches ? Hub().RequestMatchDetails("2330", "TSE", false, {})
                                : Hub().RequestSellBuyDetails("2330", false, {}));
            ASSERT_TRUE(WaitFor(event));
            EXPECT_EQ(Find(event)->a, c.error);
            EXPECT_EQ(Find(event)->b, 0);
            EXPECT_EQ(Find(event)->windowId, kWindow);
            // A single event means that the stream's own event did not come along with the
            // failure.
            EXPECT_EQ(m_events.size(), 1u);
        }
        // Only a status from 400 to 500 other than 401 leaves a text for the screens.
        const std::string expected = c.error == 404 ? GetString(404) + "->" + s_sim->Https(kService).substr(8)
                + "api/stock/sellBuy/2330"
                                                    : std::string();
        EXPECT_EQ(Hub().errorDetailText.Get(), expected);
    }
    // The last case left the flag at false; the request below has to run online.
    m_online.online = true;
    // Four failed match requests for the same stock have not touched the details of the first
    // reply.
    EXPECT_EQ(tsmc.pendingDetails, details);

    // An unreadable body is not the hub's to judge: it is handed on as it came.
    TakeEvents();
    GarbleNext("stock/sellBuy");
    ASSERT_TRUE(Hub().RequestSellBuyDetails("2317", false, {}));
    ASSERT_TRUE(WaitFor(EventSellBuyStreamReady));
    EXPECT_EQ(Find(EventSellBuyDetailsReady), nullptr);
}

TEST_F(Details, IndexFutureDetailsReachTheFuturesPool)
{
    DravelFutureStomp::CreatePool();
    struct Case {
        std::function<bool(GameCenter&)> send;
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        { [](GameCenter& h) { return h.RequestTxfDetails(true, "TxfUI"); }, "api/futures/txf/details", "sub-100001",
},
        { [](GameCenter& h) { return h.RequestTxfAfterHoursDetails(false, {}); }, "api/futures/txf/afterHoursDetails",
            "sub-100101" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds wait for the same event, so one left from the first would end the second
        // wait at once. The log is emptied for the count of one below.
        TakeEvents();
        ClearLog();
        ASSERT_TRUE(c.send(Hub()));
        // The pool applies what the reply handed over on the frame thread's next tick.
        ASSERT_TRUE(WaitUntil([this] {
            // Ticking is part of the condition because the reply may arrive after any given tick;
            // a single tick before the wait could find nothing to apply.
            DravelFutureStomp::TickPool(0);
            return Find(EventFutureDetailsReady) != nullptr;
        }));
        EXPECT_EQ(Find(EventFutureDetailsReady)->text, c.name);
        EXPECT_EQ(Find(EventFutureDetailsReady)->windowId, kWindow);
        EXPECT_EQ(Find(EventTxfDetailsReady), nullptr);
        ASSERT_EQ(Log().size(), 1u);
        EXPECT_EQ(Log()[0].path, c.path);
    }
    TakeEvents();
    // Unlike the 503 above, a 500 keeps its own number in the event.
    FailNext("futures/txf/details", 500);
    ASSERT_TRUE(Hub().RequestTxfDetails(false, {}));
    ASSERT_TRUE(WaitFor(EventTxfDetailsReady));
    EXPECT_EQ(Find(EventTxfDetailsReady)->a, 500);
    DravelFutureStomp::DestroyPool();
}

TEST_F(Details, FuturesGapsAReconnectLeftAreRefilledFromTheirBacklogs)
{
    DravelFutureStomp::CreatePool();
    const std::vector<std::string> destinations = { GetString(3009), GetString(3012), GetString(3016), GetString(3019) };
    for (const std::string& destination : destinations) {
        // Each destination is held and then marked by hand, which gives the refill four gaps
        // without a real reconnect.
        DravelFutureStomp::HoldDestination("k", destination);
        DravelFutureStomp::MarkGap(destination);
    }
    TakeEvents();
    ClearLog();
    // The refill is seen to be done only when the gap marks vanish, and for that the pool must
    // keep ticking while the replies come in.
    Hub().RefillStreamGaps(DravelFutureStomp::RefillWait);
    ASSERT_TRUE(WaitUntil([&] {
        DravelFutureStomp::TickPool(0);
        return std::none_of(destinations.begin(), destinations.end(), DravelFutureStomp::HasGap);
    }));
    std::vector<std::string> paths;
    for (const Received& received : Log())
        paths.push_back(received.path);
    // Sorted because the test asks only that each of the four backlogs is fetched once, not in
    // which order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string> { "api/futures/txf/afterHoursDetails", "api/futures/txf/details",
                         "api/futures/txfMkAfterHoursHistory/1", "api/futures/txfMkHistory/1" }));
    // The backlogs reach every window: the ticks as details, the minute bars as the bar stream's.
    int details = 0;
    int bars = 0;
    // The wait calls this again and again over all the messages, so both counts restart at 0;
    // otherwise one message would count twice. It stops at four in total, and the checks after it
    // demand two of each kind.
    const auto count = [&] {
        details = bars = 0;
        for (const RecordedUiMessage& message : m_events) {
            if (message.id == EventFutureDetailsReady || message.id == EventFuture3012Ready) {
                EXPECT_EQ(message.windowId, -1);
                (message.id == EventFutureDetailsReady ? details : bars) += 1;
            }
        }
        return details + bars >= 4;
    };
    EXPECT_TRUE(WaitUntil(count));
    EXPECT_EQ(details, 2);
    EXPECT_EQ(bars, 2);
    EXPECT_FALSE(Hub().RequestFutureRefill("/topic/future/CDF")) << "a quote has no backlog";
    DravelFutureStomp::DestroyPool();
}

TEST_F(Details, TheBatchOfLastMatchesOnlyReportsItsReply)
{
    // The reply leaves nothing in the hub, so the row's check is empty and its text of the hub's
    // state is a constant.
    const std::vector<Exchange> table = {
        { "matches of symbols",
            [](GameCenter& h) { return h.RequestMatchForSymbols({ "2330", "2317", "0050" }, true, "QuoteUI"); },
            "stock/match", "POST", "api/stock/match", R"({"symbols":["2330","2317","0050"]})",
            EventMatchForSymbolsReady, 0, false, Envelope::Data, [](GameCenter&) {},
            [](GameCenter&) { return std::string("nothing kept"); } },
    };
    RunExchange(table[0]);
    ExpectRefusedWithoutToken(table);
    // An empty list or symbol is refused before anything is sent: the call returns false and the
    // log stays empty.
    EXPECT_FALSE(Hub().RequestMatchForSymbols({}, false, {}));
    EXPECT_FALSE(Hub().RequestMatchDetails("", "TSE", false, {}));
    EXPECT_FALSE(Hub().RequestSellBuyDetails("", false, {}));
    EXPECT_TRUE(Log().empty());
}

} // namespace
