// A stock page frame against the simulator in session while its quote stream's path is black-holed
// (taken connections, nothing answered) and heals again, with the stream clients connecting on a
// lane of their own as the program's start-up has them: the stock shown before the hole keeps its
// quote line, a stock opened in the hole gets its REST data at once, and its tick list is the
// simulator's whole day once the path heals. Heart-beats of two seconds each way let the client
// notice the dead path within moments.
#include "tests/app/screens/stock/PageFrameFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"
#include "tests/support/HoleRelay.h"

#include "data/QuickLanePaths.h"
#include "net/ConnectTask.h"
#include "net/TukStompClient.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "stream/StreamEvents.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class PageFrameThroughAHole : public ScreenOnTheSimulator<PageFrameFixture> {
protected:
    static void SetUpTestSuite()
    {
        StartSimulator({ "--clock", "2025-03-12 10:30", "--clock-rate", "0", "--heartbeat", "2000,2000" });
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        // The lanes of the program's start-up: the charts' minute bars on a worker of their own, and
        // the stream clients' connects on another.
        ASSERT_TRUE(quickLane.Start(1));
        http->SetQuickLane(&quickLane, QuickLanePathMarks());
        ASSERT_TRUE(lane.Start(1));
        TukStompClient::SetServices({ nullptr, nullptr, [this](std::function<void()> work) {
                                         return ConnectTask::Queue(&lane, std::move(work));
                                     } });
        relay = std::make_unique<HoleRelay>(sim->Wss("/tuk/tuk2-realtime/portfolio/websocket"));
        ASSERT_NE(relay->port, 0);
        Settings::Instance().Set("stream.tuk.url", relay->Url());
        Settings::Instance().Set("stream.heartbeat_ms", "2000,2000");
    }
    void TearDown() override
    {
        Release();
        DravelStockStomp::DestroyPool();
        lane.Stop();
        http->SetQuickLane(nullptr);
        quickLane.Stop();
        TukStompClient::SetServices({});
        relay.reset();
        ScreenOnTheSimulator::TearDown();
    }
    // The main window's frame: the quote pool, and the hub asking for what a reconnect missed.
    void TickStreams() override
    {
        DravelStockStomp::TickPool(StreamStep());
        hub().RefillStreamGaps(StreamStep());
    }

    static void MoveMarketTo(const std::string& time)
    {
        ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 )" + time + R"(","rate":0})"), 200);
        ASSERT_EQ(sim->Control("pump", "{}"), 200);
    }
    // How many trades the simulator's day of the symbol holds, as its details endpoint gives them.
    std::size_t SimulatorTrades(const std::string& symbol)
    {
        std::string reply;
        EXPECT_EQ(sim->Request("GET", "/tuk/tuk2-api/api/stock/matchDetailsTag/" + symbol, {}, {}, &reply,
                      "Authorization: Bearer " + hub().marketDataToken.Get() + "\r\n"),
            200);
        TreeNode root;
        JsonDocument(&root).ParseObject("{\"match\":" + reply + "}");
        std::size_t trades = 0;
        for (TreeNode* item = root.FindChild("match"); item; item = root.FindNext())
            ++trades;
        return trades;
    }
    std::size_t HubTrades(const std::string& symbol)
    {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        CS_AutoLock lock(hubs.Lock());
        return hubs.GetOrCreateStock(symbol).ticks.size();
    }
    std::string QuoteLine() const
    {
        std::string text;
        if (const auto* viewer = frame ? ControlOf<VC_HTMLViewer>(*frame, "DescriptionViewer") : nullptr) {
            for (const std::string& line : viewer->documentText)
                text += line;
        }
        return text;
    }

    TaskScheduler quickLane;
    TaskScheduler lane;
    std::unique_ptr<HoleRelay> relay;
};

TEST_F(PageFrameThroughAHole, AStockOpenedInTheHoleShowsItsRestDataAtOnceAndItsWholeDayAfterTheHeal)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "ViewPageframeUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    auto* page = OpenFrame();
    const std::string first = "2330";
    page->OpenSymbol(first, {});
    ASSERT_NE(page->GetOpenedStock(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return page->lastPrice > 0 && !page->minuteBars.empty() && page->ticksLoaded; }, 400))
        << "the quote, bars and ticks of " << first;
    const std::string shownLine = QuoteLine();
    ASSERT_NE(shownLine.find(page->GetOpenedStock()->priceText), std::string::npos) << shownLine;

    // The path goes dead; the client notices it by the missing heart-beats.
    relay->SetHole(true);
    const Clock::time_point hole = Clock::now();
    ASSERT_TRUE(RunUntil([&] { return page->GetOpenedStock()->streamSymbol.empty(); }, 400)) << "the dead path was never left";
    std::printf("[ figures  ] the dead path left %.2f s into the hole\n", SecondsSince(hole));
    EXPECT_EQ(QuoteLine(), shownLine) << "what the page showed stays shown";

    // Another stock is opened in the hole: its minute bars come from the services at once.
    const std::string second = "2317";
    const Clock::time_point opened = Clock::now();
    page->OpenSymbol(second, {});
    ASSERT_EQ(page->GetCurrentSymbol(), second);
    ASSERT_TRUE(RunUntil([&] { return !page->minuteBars.empty(); }, 200)) << "the minute bars of " << second;
    const double barsAfter = SecondsSince(opened);
    std::printf("[ figures  ] %s's minute bars %.2f s after it opened in the hole\n", second.c_str(), barsAfter);
    EXPECT_LT(barsAfter, 1.0);
    // Its day of details comes too, but no trade of it can be placed before its quote names the day.
    ASSERT_TRUE(RunUntil([&] { return page->ticksLoaded; }, 600)) << "the details of " << second;

    // The market goes on in the hole, which then heals.
    MoveMarketTo("10:31:00");
    while (SecondsSince(hole) < 10)
        RunUntil([] { return false; }, 1);
    relay->SetHole(false);
    const Clock::time_point healed = Clock::now();
    ASSERT_TRUE(RunUntil([&] { return !page->GetOpenedStock()->streamSymbol.empty(); }, 600)) << "the quote never came back";
    std::printf("[ figures  ] %s's quote back %.2f s after the heal\n", second.c_str(), SecondsSince(healed));
    const std::size_t day = SimulatorTrades(second);
    ASSERT_GT(day, 0u);
    EXPECT_TRUE(RunUntil([&] { return HubTrades(second) >= day && page->ticksLoaded && !page->quoteInvalid; }, 600))
        << HubTrades(second) << " of " << day << " trades";
    std::printf("[ figures  ] %s's tick list whole %.2f s after the heal\n", second.c_str(), SecondsSince(healed));
    EXPECT_EQ(HubTrades(second), day);
}

} // namespace
