// The connection's lanes against the simulator: a request whose URL holds one of the quick lane's marks
// does not wait behind a slow transfer on the main worker, each lane completes its requests in the
// order they were sent, and without a lane every request keeps to the main worker's order. A trading
// request waits for no slow market request on the other lanes; an order the trader confirmed waits for
// no reading of the account, only for the order before it, and tells when its transfer starts; a
// reading sent after an order waits until the order's transfer has ended.
#include "net/HTTPConnectionImp.h"
#include "net/HTTPRequest.h"
#include "shell/asynctask.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/SimulatorProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One request of a case: its name, whether its URL carries the quick lane's mark, and how long the
// simulator holds its reply (0: at once).
struct Sent {
    const char* name;
    bool quick;
    int replyMs;
    bool trading { false };
    bool confirmed { false };
};

struct Completions {
    std::mutex lock;
    std::condition_variable done;
    std::vector<std::string> order;
    std::vector<int> statuses;
};

class QuickLane : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.IsReady()) << "the simulator did not start";
        ASSERT_TRUE(main.Start(1));
        ASSERT_TRUE(quick.Start(1));
        ASSERT_TRUE(trading.Start(1));
        ASSERT_TRUE(orders.Start(1));
    }
    void TearDown() override
    {
        connection.SetQuickLane(nullptr);
        connection.SetTradingLane(nullptr);
        connection.SetOrderLane(nullptr);
        orders.Stop();
        trading.Stop();
        quick.Stop();
        main.Stop();
    }

    // Sends the requests one after another (a slow one is given a moment to reach its worker
    // first) and returns their names in the order they completed.
    std::vector<std::string> CompletionOrder(const std::vector<Sent>& requests)
    {
        auto state = std::make_shared<Completions>();
        for (const Sent& sent : requests) {
            const std::string url = sim.Http("/_sim/http/slow?ms=" + std::to_string(sent.replyMs)
                + (sent.quick ? "&kind=bars" : "&kind=company"));
            auto* request = new HTTPRequest(url, 1);
            request->trading = sent.trading;
            request->confirmed = sent.confirmed;
            request->SetCallback([state, name = std::string(sent.name)](HTTPRequest* r) {
                std::lock_guard guard(state->lock);
                state->order.push_back(name);
                state->statuses.push_back(r->status);
                state->done.notify_all();
            });
            if (!connection.Send(request)) {
                request->Release();
                ADD_FAILURE() << sent.name << " was not sent";
                return {};
            }
            if (sent.replyMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::unique_lock guard(state->lock);
        state->done.wait_for(guard, std::chrono::seconds(20), [&] { return state->order.size() == requests.size(); });
        for (int status : state->statuses)
            EXPECT_EQ(status, HTTPRequest::Succeeded);
        return state->order;
    }

    void UseQuickLane(bool on) { connection.SetQuickLane(on ? &quick : nullptr, { "&kind=bars" }); }
    void UseTradingLane(bool on) { connection.SetTradingLane(on ? &trading : nullptr); }
    void UseOrderLane(bool on) { connection.SetOrderLane(on ? &orders : nullptr); }

    SimulatorProcess sim;
    TaskScheduler main;
    TaskScheduler quick;
    TaskScheduler trading;
    TaskScheduler orders;
    HTTPConnectionImp connection { &main };
};

std::string Joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// The names of one lane's requests in the order they completed.
std::vector<std::string> OfLane(const std::vector<std::string>& order, const std::vector<Sent>& requests, bool quick)
{
    std::vector<std::string> out;
    for (const std::string& name : order) {
        const auto found = std::find_if(requests.begin(), requests.end(), [&](const Sent& s) { return name == s.name; });
        if (found != requests.end() && found->quick == quick)
            out.push_back(name);
    }
    return out;
}

} // namespace

TEST_F(QuickLane, AQuickRequestDoesNotWaitBehindASlowOne)
{
    UseQuickLane(true);
    // A chart's bars are asked for while a slow company-data reply holds the main worker.
    EXPECT_EQ(Joined(CompletionOrder({ { "company", false, 2500 }, { "bars", true, 0 } })), "bars,company");
}

TEST_F(QuickLane, EachLaneKeepsItsOrder)
{
    struct Case {
        const char* title;
        bool lane;
        std::vector<Sent> requests;
    };
    const Case cases[] = {
        { "both lanes, slow first in each", true,
            { { "bars1", true, 1200 }, { "company1", false, 1200 }, { "bars2", true, 0 }, { "company2", false, 0 },
                { "bars3", true, 0 } } },
        // Without a lane the quick requests take their turn on the one worker, behind what came first.
        { "no lane", false, { { "company1", false, 1200 }, { "bars1", true, 0 }, { "company2", false, 0 }, { "bars2", true, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        UseQuickLane(c.lane);
        const std::vector<std::string> order = CompletionOrder(c.requests);
        ASSERT_EQ(order.size(), c.requests.size()) << Joined(order);
        if (!c.lane) {
            std::vector<std::string> sent;
            for (const Sent& s : c.requests)
                sent.push_back(s.name);
            EXPECT_EQ(Joined(order), Joined(sent));
            continue;
        }
        EXPECT_EQ(Joined(OfLane(order, c.requests, true)), "bars1,bars2,bars3");
        EXPECT_EQ(Joined(OfLane(order, c.requests, false)), "company1,company2");
    }
}

TEST_F(QuickLane, AStoppedLaneRefusesWithoutKeepingTheRequest)
{
    UseQuickLane(true);
    quick.Stop();
    auto* request = new HTTPRequest(sim.Http("/_sim/http/slow?ms=0&kind=bars"), 1);
    EXPECT_FALSE(connection.Send(request));
    EXPECT_EQ(connection.ActiveCount(), 0);
    EXPECT_EQ(request->GetRefCount(), 1);
    request->Release();
}

TEST_F(QuickLane, AnOrderWaitsForNoReadingAndAReadingAfterItSeesIt)
{
    struct Case {
        const char* title;
        bool tradingLane;
        bool orderLane;
        std::vector<Sent> requests;
        const char* first; // the requests that complete first, in their order
    };
    const Case cases[] = {
        // An order confirmed while a market reply holds the main worker and a chart's bars the quick
        // lane; even a trading request whose URL holds the quick lane's mark keeps to its own lane.
        { "behind slow market requests", true, true,
            { { "company", false, 2500 }, { "bars", true, 2500 }, { "order", false, 0, true, true },
                { "reading", true, 0, true } },
            "order,reading" },
        // A slow or silent reading of the account holds up no order, change or cancel.
        { "behind a slow reading", true, true,
            { { "reading", false, 2500, true }, { "order", false, 0, true, true }, { "cancel", false, 0, true, true } },
            "order,cancel,reading" },
        // A reading sent after an order goes once the order's transfer has ended, whatever the other
        // lanes do; one sent before the order does not wait for it.
        { "after a slow order", true, true,
            { { "reading1", false, 0, true }, { "order", false, 1500, true, true }, { "company", false, 0 },
                { "reading2", false, 0, true } },
            "reading1,company,order,reading2" },
        // Without an order lane the orders keep the trading lane's order.
        { "no order lane", true, false, { { "reading", false, 1500, true }, { "order", false, 0, true, true } }, "reading,order" },
        // Without any trading lane the trading requests take their turn on the main worker.
        { "no lane", false, false, { { "company", false, 1500 }, { "order", false, 0, true, true } }, "company,order" },
    };
    UseQuickLane(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        UseTradingLane(c.tradingLane);
        UseOrderLane(c.orderLane);
        const std::string order = Joined(CompletionOrder(c.requests));
        EXPECT_TRUE(order.starts_with(c.first)) << order;
    }
}

TEST_F(QuickLane, ARequestTellsWhenItsOwnTransferStarts)
{
    // A slow reading, then a slow order, then an order and a reading: the first order's transfer
    // starts at once, the second waits for it (and only for it), the reading for both.
    UseTradingLane(true);
    UseOrderLane(true);
    auto done = std::make_shared<std::atomic<int>>(0);
    const auto send = [&](int replyMs, bool confirmed) -> std::shared_ptr<std::atomic<bool>> {
        auto* request = new HTTPRequest(sim.Http("/_sim/http/slow?ms=" + std::to_string(replyMs) + "&kind=trade"), 1);
        request->trading = true;
        request->confirmed = confirmed;
        request->transferStarted = std::make_shared<std::atomic<bool>>(false);
        request->SetCallback([done](HTTPRequest*) { ++*done; });
        auto started = request->transferStarted;
        if (!connection.Send(request)) {
            request->Release();
            return {};
        }
        return started;
    };
    const auto slowReading = send(3000, false);
    const auto slowOrder = send(2000, true);
    ASSERT_TRUE(slowReading && slowOrder);
    ASSERT_TRUE(testwait::PollUntil([&] { return slowReading->load() && slowOrder->load(); }, std::chrono::milliseconds(5)))
        << "neither waits for the other";
    const auto order = send(0, true);
    const auto reading = send(0, false);
    ASSERT_TRUE(order && reading);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(order->load()) << "held behind the slow order";
    EXPECT_FALSE(reading->load()) << "held";
    ASSERT_TRUE(testwait::PollUntil([&] { return order->load(); }, std::chrono::milliseconds(5)));
    ASSERT_TRUE(testwait::PollUntil([&] { return done->load() == 4; }, std::chrono::milliseconds(10)));
    EXPECT_TRUE(reading->load());

    // A stopped lane refuses the order and keeps nothing of it; a reading after it waits for nothing.
    orders.Stop();
    auto* refused = new HTTPRequest(sim.Http("/_sim/http/slow?ms=0&kind=trade"), 1);
    refused->trading = true;
    refused->confirmed = true;
    EXPECT_FALSE(connection.Send(refused));
    EXPECT_EQ(connection.ActiveCount(), 0);
    EXPECT_EQ(refused->GetRefCount(), 1);
    refused->Release();
    ASSERT_TRUE(send(0, false));
    ASSERT_TRUE(testwait::PollUntil([&] { return done->load() == 5; }, std::chrono::milliseconds(10)));
}

TEST(QuickLaneMarks, AURLTakesTheLaneWhenItHoldsAMark)
{
    struct Case {
        std::vector<std::string> marks;
        const char* url;
        bool quick;
    };
    const std::vector<std::string> bars = { "/api/stock/mk/", "/api/stock/mkHistory/" };
    const Case cases[] = {
        { bars, "https://h/tuk2-api/api/stock/mk/2330", true },
        { bars, "https://h/tuk2-api/api/stock/mkHistory/1/2330", true },
        { bars, "https://h/tuk2-api/api/stock/mkt/2330", false },
        { bars, "https://h/tuk2-api/api/stock/matchDetailsTag/2330", false },
        { bars, "https://h/tuk2-api/xapi/stock/mk", false },
        { {}, "https://h/tuk2-api/api/stock/mk/2330", false },
        // An empty mark would take every request.
        { { "" }, "https://h/anything", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HTTPConnectionImp connection;
        connection.SetQuickLane(nullptr, c.marks);
        EXPECT_EQ(connection.TakesQuickLane(c.url), c.quick);
    }
}
