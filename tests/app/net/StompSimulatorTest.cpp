// Stream clients against the simulator's broker, with the real task scheduler behind the connect
// task: messages of every WebSocket length form, heart-beats, and drops, broken frames and kick-outs
// that end in a clean close and a reconnect with the subscription restored.
#include "shell/asynctask.h"
#include "tests/support/AnswerWait.h"
#include "tests/support/SimulatorProcess.h"
#include "tests/support/TestStompClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr const char* ChatPath = "/brixwold/BrixwoldWebSocket/chat/websocket";

class StompSimulatorTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sim = new SimulatorProcess({ "--heartbeat", "10000,10000" });
        ASSERT_TRUE(sim->IsReady()) << "the simulator did not start";
        scheduler = new TaskScheduler;
        scheduler->Start(1);
        SetGlobalTaskScheduler(scheduler);
    }
    static void TearDownTestSuite()
    {
        SetGlobalTaskScheduler(nullptr);
        delete scheduler;
        scheduler = nullptr;
        delete sim;
        sim = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sim && sim->IsReady());
        WsClient::Options options;
        options.caFile = sim->CaFile();
        WsClient::SetOptions(options);
        TukStompClient::SetServices({});
    }
    void TearDown() override { WsClient::SetOptions({}); }

    // A screen's per-frame subscribe: asked every 20 ms frame until the client holds the destination.
    bool SubscribeLikeAScreen(TestStomp& client, const std::string& destination, float* simulatedSeconds = nullptr)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        std::string id;
        while (!client.Subscribe(destination, id)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            client.Tick(0.02f);
            if (simulatedSeconds)
                *simulatedSeconds += 0.02f;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The broker takes a SUBSCRIBE a moment after it is sent, so the first body is published until
    // it arrives.
    bool PublishUntilReceived(TestStomp& client, const std::string& destination, const std::string& body)
    {
        auto deadline = std::chrono::steady_clock::now() + testwait::kAnswer;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Publish(destination, body) != 200)
                return false;
            for (int i = 0; i < 50; ++i) {
                client.Tick(0);
                if (!client.messages.empty() && client.messages.back().ends_with("|" + body))
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return false;
    }
    static int Publish(const std::string& destination, const std::string& body)
    {
        return sim->Control("publish", "{\"endpoint\": \"chat\", \"destination\": \"" + destination + "\", \"body\": \"" + body + "\"}");
    }

    static inline SimulatorProcess* sim = nullptr;
    static inline TaskScheduler* scheduler = nullptr;
};

TEST_F(StompSimulatorTest, MessagesOfEveryLengthFormArriveWhole)
{
    TestStomp client;
    client.url = sim->Wss(ChatPath);
    ASSERT_TRUE(SubscribeLikeAScreen(client, "/topic/sizes"));
    ASSERT_TRUE(PublishUntilReceived(client, "/topic/sizes", "probe"));
    // What the frame adds around its body; message ids may grow by a digit, hence the sweep.
    std::size_t overhead = client.messageSizes.back() - 5;
    std::vector<std::string> bodies;
    for (std::size_t target : { 125u, 126u, 65535u, 65536u }) {
        for (int delta = -2; delta <= 2; ++delta)
            bodies.push_back(std::string(target - overhead + delta, 'a' + static_cast<char>(bodies.size() % 26)));
    }
    std::size_t before = client.messages.size();
    std::size_t sizesBefore = client.messageSizes.size();
    for (const std::string& body : bodies)
        ASSERT_EQ(Publish("/topic/sizes", body), 200);
    ASSERT_TRUE(TickUntil(client, [&] { return client.messages.size() == before + bodies.size(); }));
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(client.messages[before + i], "sub-1|/topic/sizes|" + bodies[i]) << i;
    std::vector<std::size_t> sizes(client.messageSizes.begin() + static_cast<long>(sizesBefore), client.messageSizes.end());
    for (std::size_t target : { 125u, 126u, 65535u, 65536u })
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), target), sizes.end()) << target;
}

TEST_F(StompSimulatorTest, PingsOnTheBrokersHeartBeat)
{
    TestStomp client;
    client.url = sim->Ws(ChatPath);
    ASSERT_TRUE(SubscribeLikeAScreen(client, "/topic/beat"));
    EXPECT_EQ(client.GetPingInterval(), 5);
    client.Tick(5.1f);
    EXPECT_LE(client.GetPingCountdown(), 0.0f);
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetPingCountdown() == 5.0f; })) << "the pong restarts the countdown";
    EXPECT_EQ(client.disconnects, 0);
}

TEST_F(StompSimulatorTest, DropsAndKickOutsEndInAReconnectWithTheSubscriptionRestored)
{
    for (const char* action : { "drop", "kickout", "close" }) {
        TestStomp client;
        client.url = sim->Wss(ChatPath);
        std::string destination = std::string("/topic/") + action;
        ASSERT_TRUE(SubscribeLikeAScreen(client, destination)) << action;
        ASSERT_TRUE(PublishUntilReceived(client, destination, "before")) << action;

        ASSERT_EQ(sim->Control("stream", std::string("{\"endpoint\": \"chat\", \"action\": \"") + action + "\"}"), 200);
        ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Idle; })) << action;
        EXPECT_EQ(client.disconnects, 1) << action;

        float waited = 0;
        ASSERT_TRUE(SubscribeLikeAScreen(client, destination, &waited)) << action;
        EXPECT_GE(waited, TukStompClient::FirstRetryDelay) << action << ": reconnected before the back-off";
        EXPECT_TRUE(PublishUntilReceived(client, destination, "after")) << action;
    }
}

// A broken STOMP frame inside a sound WebSocket message is that message's loss only: the body goes
// to the class as it came, and the connection carries on.
TEST_F(StompSimulatorTest, BrokenStompFramesAreOnlyTheirOwnLoss)
{
    TestStomp client;
    client.url = sim->Ws(ChatPath);
    ASSERT_TRUE(SubscribeLikeAScreen(client, "/topic/broken"));
    ASSERT_TRUE(PublishUntilReceived(client, "/topic/broken", "before"));
    for (const char* action : { "malformed", "garbage" })
        ASSERT_EQ(sim->Control("stream", std::string("{\"endpoint\": \"chat\", \"action\": \"") + action + "\"}"), 200);
    EXPECT_TRUE(PublishUntilReceived(client, "/topic/broken", "after"));
    EXPECT_EQ(client.GetState(), TukStompClient::Connected);
    EXPECT_EQ(client.disconnects, 0);
}

} // namespace
