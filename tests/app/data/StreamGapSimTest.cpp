// A symbol's quote stream through broker faults against the simulator, with the data hub refilling
// what the reconnect missed: after a broker restart, after a path that went dead without a reset
// and after a black-holed path healed, the symbol's tick store holds exactly the simulator's day of
// trades. The market stands
// still except when the test moves its clock, a minute at a time; heart-beats are two seconds each
// way, and the client's frames pass in real time. The measured times are printed, not asserted: the
// heart-beat windows and the retry waits are checked on a frame clock by the client's own tests.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "net/StreamSession.h"
#include "net/TukStompClient.h"
#include "stream/DravelStock.h"
#include "stream/DravelStockStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/SimulatorHubFixture.h"
#include "tests/support/HoleRelay.h"
#include "tests/support/StreamTestSupport.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindow = 5;
constexpr const char* kSymbol = "2330";
constexpr float kBeatSeconds = 2.0f;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class StreamGapSim : public SimulatorHubFixture {
protected:
    StreamGapSim() : SimulatorHubFixture(kWindow, { { "service.tuk.base", "/tuk/tuk2-api/" } }) { }

    static void SetUpTestSuite() { StartSimulator({ "--clock-rate", "0", "--heartbeat", "2000,2000" }); }
    static void TearDownTestSuite() { StopSimulator(); }

    void SetUp() override
    {
        SimulatorHubFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(s_sim->Control("clock", R"({"time":"2025-03-12 10:30:00","rate":0})"), 200);
        m_hub->loginState.Set(2);
        ASSERT_TRUE(m_hub->RequestAuthToken(false, {}));
        ASSERT_TRUE(AwaitMessage(EventAuthTokenReady));
        m_token = m_hub->marketDataToken.Get();
        ASSERT_FALSE(m_token.empty());

        Settings& settings = Settings::Instance();
        settings.Set("stream.tuk.url", s_sim->Wss("/tuk/tuk2-realtime/portfolio/websocket"));
        settings.Set("stream.heartbeat_ms", "2000,2000");
        WsClient::Options options;
        options.caFile = s_sim->CaFile();
        options.connectTimeoutMs = 2000;
        WsClient::SetOptions(options);
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()> work) {
                                         work();
                                         return true;
                                     } });
        const std::string token = m_token;
        SetStreamSession({ [token] { return token; }, nullptr, nullptr, nullptr });
        DravelStockStomp::CreatePool();
        m_lastFrame = Clock::now();
    }
    void TearDown() override
    {
        DravelStockStomp::DestroyPool();
        if (m_stock)
            SubscriptionHub::Instance().ReleaseStock(kSymbol, m_stock);
        SubscriptionHub::Instance().Clear();
        SetStreamSession({});
        TukStompClient::SetServices({});
        WsClient::SetOptions({});
        Settings::Instance().Set("stream.tuk.url", "");
        Settings::Instance().Set("stream.heartbeat_ms", "");
        SimulatorHubFixture::TearDown();
    }

    // One frame of the main window: the quote pool and the hub's refill, with the real seconds since
    // the previous frame.
    void Frame()
    {
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - m_lastFrame).count();
        m_lastFrame = now;
        DravelStockStomp::TickPool(elapsed);
        m_hub->RefillStreamGaps(elapsed);
        for (const RecordedUiMessage& message : m_messages.Take())
            m_seen.push_back(message.id);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    template <typename Condition> bool FramesUntil(Condition condition, int seconds = 90)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
        while (!condition()) {
            if (Clock::now() > deadline)
                return false;
            Frame();
        }
        return true;
    }
    bool AwaitMessage(int id)
    {
        return FramesUntil([&] { return std::find(m_seen.begin(), m_seen.end(), id) != m_seen.end(); });
    }

    // Moves the simulated market to the time and publishes what it brought.
    static void MoveMarketTo(const std::string& time)
    {
        ASSERT_EQ(s_sim->Control("clock", R"({"time":"2025-03-12 )" + time + R"(","rate":0})"), 200);
        ASSERT_EQ(s_sim->Control("pump", "{}"), 200);
    }

    // Whether an open connection of the broker, not a stalled one, carries the symbol's quote.
    static bool BrokerCarriesQuote()
    {
        std::string reply;
        if (s_sim->Request("GET", "/_sim/subscriptions?endpoint=stock", {}, {}, &reply) != 200)
            return false;
        TreeNode root;
        JsonDocument(&root).ParseObject(reply);
        for (TreeNode* connection = root.FindChild("connections"); connection; connection = root.FindNext()) {
            const TreeNode* stalled = connection->FindChild("stalled");
            const TreeNode* subscriptions = connection->FindChild("subscriptions");
            if (!subscriptions || (stalled && stalled->value == "true"))
                continue;
            for (const TreeNode& subscription : subscriptions->children) {
                if (subscription.value == GetString(4101) + kSymbol)
                    return true;
            }
        }
        return false;
    }

    // The simulator's day of trades of the symbol, as its details endpoint gives them.
    std::vector<MatchTick> SimulatorDay() const
    {
        std::string reply;
        EXPECT_EQ(s_sim->Request("GET", std::string("/tuk/tuk2-api/api/stock/matchDetailsTag/") + kSymbol, {}, {}, &reply,
                      "Authorization: Bearer " + m_token + "\r\n"),
            200);
        TreeNode root;
        JsonDocument(&root).ParseObject("{\"match\":" + reply + "}");
        std::vector<MatchTick> day;
        for (TreeNode* item = root.FindChild("match"); item; item = root.FindNext()) {
            day.emplace_back();
            day.back().Parse(item->value);
        }
        return day;
    }

    std::vector<MatchTick> Ticks() const
    {
        std::vector<MatchTick> ticks;
        SubscriptionHub::Instance().CopyTicks(kSymbol, ticks);
        return ticks;
    }

    // A screen showing the symbol's ticks: it holds the quote, asks for the day's details once the
    // quote is there, and loads them.
    void ShowTicks()
    {
        m_stock = SubscriptionHub::Instance().HoldStock(kSymbol);
        DravelStockStomp::HoldSymbol(kSymbol);
        ASSERT_TRUE(FramesUntil([&] { return !m_stock->IsEmpty(); })) << "no quote";
        std::string exchange;
        m_stock->GetExchange(exchange);
        ASSERT_TRUE(m_hub->RequestMatchDetails(kSymbol, exchange, false, {}));
        ASSERT_TRUE(AwaitMessage(EventMatchDetailsPending));
        m_stock->LoadDetailsTicks();
        ASSERT_EQ(Ticks().size(), SimulatorDay().size());
    }

    // The tick store and the simulator's day, trade by trade.
    void ExpectTheWholeDay()
    {
        const std::vector<MatchTick> day = SimulatorDay();
        ASSERT_TRUE(FramesUntil([&] { return !SubscriptionHub::Instance().HasGap(kSymbol) && Ticks().size() >= day.size(); }))
            << Ticks().size() << " of " << day.size() << " trades";
        const std::vector<MatchTick> ticks = Ticks();
        ASSERT_EQ(ticks.size(), day.size());
        for (std::size_t i = 0; i < day.size(); ++i) {
            const MatchTick& got = ticks[i];
            const MatchTick& want = day[i];
            ASSERT_EQ(std::make_tuple(got.seq, got.timeText.Str(), got.price, got.volume, got.totalVolume, got.bidPrice, got.askPrice),
                std::make_tuple(want.seq, want.timeText.Str(), want.price, want.volume, want.totalVolume, want.bidPrice, want.askPrice))
                << "trade " << i;
        }
    }

    std::string m_token;
    std::shared_ptr<DravelStock> m_stock;
    std::vector<int> m_seen;
    Clock::time_point m_lastFrame;
    stream_test::FrozenClock m_clock;
};

} // namespace

TEST_F(StreamGapSim, ABrokerRestartUnderASubscribedSymbolLeavesItsTickStoreEqualToTheDaysTrades)
{
    ShowTicks();
    MoveMarketTo("10:31:00");
    ASSERT_TRUE(FramesUntil([&] { return Ticks().size() == SimulatorDay().size(); })) << "live trades extend the day";

    // The broker goes down for three seconds, and the market goes on meanwhile.
    const Clock::time_point restart = Clock::now();
    ASSERT_EQ(s_sim->Control("broker/restart", R"({"down_ms":3000})"), 200);
    ASSERT_TRUE(FramesUntil([] { return !BrokerCarriesQuote(); }));
    MoveMarketTo("10:32:00");
    MoveMarketTo("10:33:00");
    ASSERT_TRUE(FramesUntil(BrokerCarriesQuote));
    std::printf("[ figures  ] resubscribed %.2f s after the broker came back (down 3.00 s)\n", SecondsSince(restart) - 3.0);
    ExpectTheWholeDay();

    // The live stream goes on from there, each trade once.
    MoveMarketTo("10:34:00");
    ExpectTheWholeDay();
}

TEST_F(StreamGapSim, APathThatGoesDeadIsLeftWithinTwoHeartBeatWindowsAndItsGapRefilled)
{
    ShowTicks();
    m_seen.clear();
    const Clock::time_point stalled = Clock::now();
    ASSERT_EQ(s_sim->Control("stream", R"({"endpoint":"stock","action":"stall"})"), 200);
    MoveMarketTo("10:31:00");
    ASSERT_TRUE(AwaitMessage(EventStockStreamError)) << "the dead connection was never left";
    std::printf("[ figures  ] a dead path left %.2f s after it went silent (heart-beat window %.1f s)\n",
        SecondsSince(stalled), kBeatSeconds);
    ASSERT_TRUE(FramesUntil(BrokerCarriesQuote));
    MoveMarketTo("10:32:00");
    ExpectTheWholeDay();
}

TEST_F(StreamGapSim, ABlackHoledPathIsSubscribedAgainWithinFiveSecondsOfHealing)
{
    // The quote stream through a relay that black-holes the path, with the connect time-outs the
    // client ships with.
    HoleRelay relay(s_sim->Wss("/tuk/tuk2-realtime/portfolio/websocket"));
    ASSERT_NE(relay.port, 0);
    Settings::Instance().Set("stream.tuk.url", relay.Url());
    WsClient::Options options;
    options.caFile = s_sim->CaFile();
    WsClient::SetOptions(options);
    ShowTicks();

    // The client tries inside the hole; the path heals just as its third attempt there has begun,
    // the worst moment.
    m_seen.clear();
    relay.HealAfter(3);
    relay.SetHole(true);
    MoveMarketTo("10:31:00");
    ASSERT_TRUE(AwaitMessage(EventStockStreamError)) << "the dead connection was never left";
    ASSERT_TRUE(FramesUntil([&] { return relay.Healed(); }, 60)) << relay.Swallowed() << " attempts in the hole";
    ASSERT_TRUE(FramesUntil(BrokerCarriesQuote));
    const double took = SecondsSince(relay.HealedAt());
    std::printf("[ figures  ] a black-holed path subscribed again %.2f s after it healed\n", took);
    EXPECT_LT(took, 5.0);
    MoveMarketTo("10:32:00");
    ExpectTheWholeDay();
}
