// The STOMP client base against the scripted broker: its states, heart-beats, and how it recovers
// from drops, broken frames, silent servers and failed connections. Connect tasks wait in a queue
// that the test runs, so every step is seen.
#include "shell/UiMessagePost.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TestStompClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class TukStompClientTest : public ScriptedServerTest {
protected:
    void SetUp() override
    {
        ScriptedServerTest::SetUp();
        TukStompClient::SetServices({
            [this] { return online; },
            [this] { ++offlineNotices; },
            [this](std::function<void()> work) {
                queue.push_back(std::move(work));
                return true;
            },
        });
    }
    void TearDown() override
    {
        TukStompClient::SetServices({});
        ScriptedServerTest::TearDown();
    }

    // A broker path of its own, so that the events of this client are told apart from any other's.
    static std::string Path(const std::string& heartBeat, const std::string& mode, std::string& tag)
    {
        static int counter = 0;
        tag = "/c" + std::to_string(++counter) + ".";
        return "/stomp/" + heartBeat + "/" + mode + tag;
    }

    void RunQueue()
    {
        auto works = std::move(queue);
        queue.clear();
        for (auto& work : works)
            work();
    }
    // Subscribe until SUBSCRIBE goes out: connect task, CONNECT, CONNECTED.
    void SubscribeThroughConnect(TestStomp& client, const std::string& destination)
    {
        std::string id;
        ASSERT_FALSE(client.Subscribe(destination, id));
        RunQueue();
        ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::SocketOpen; }));
        ASSERT_FALSE(client.Subscribe(destination, id));
        ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Connected; }));
        client.Tick(TukStompClient::SubscribeSpacing);
        ASSERT_FALSE(client.Subscribe(destination, id));
        ASSERT_FALSE(id.empty());
    }

    bool online { true };
    int offlineNotices { 0 };
    std::vector<std::function<void()>> queue;
};

TEST_F(TukStompClientTest, StepsThroughItsStatesAsSubscribesComeIn)
{
    TestStomp client;
    std::string tag;
    client.url = server->Secure(Path("0,0", "normal", tag));
    std::string id;
    EXPECT_FALSE(client.Subscribe("/topic/a", id));
    EXPECT_EQ(client.GetState(), TukStompClient::Connecting);
    EXPECT_TRUE(id.empty());
    EXPECT_FALSE(client.Subscribe("/topic/a", id));
    EXPECT_EQ(queue.size(), 1u);

    RunQueue();
    client.Tick(0);
    EXPECT_EQ(client.GetState(), TukStompClient::SocketOpen);
    EXPECT_FALSE(client.Subscribe("/topic/a", id));
    EXPECT_EQ(client.GetState(), TukStompClient::ConnectSent);
    client.Tick(0);
    std::string line;
    ASSERT_TRUE(server->WaitForEvent("connect", tag, line));
    EXPECT_EQ(JsonString(line, "bearer"), "secret-token");
    EXPECT_EQ(JsonString(line, "version"), "1.1,1.0");

    ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Connected; }));
    EXPECT_FALSE(client.Subscribe("/topic/a", id));
    EXPECT_EQ(id, "sub-1");
    EXPECT_FALSE(client.Subscribe("/topic/b", id));
    EXPECT_TRUE(id.empty()) << "a second SUBSCRIBE within 0.05 s";
    client.Tick(0.06f);
    EXPECT_FALSE(client.Subscribe("/topic/b", id));
    EXPECT_EQ(id, "sub-2");
    ASSERT_TRUE(TickUntil(client, [&] { return client.messages.size() == 2; }));
    EXPECT_EQ(client.messages[0], "sub-1|/topic/a|hello /topic/a");
    EXPECT_EQ(client.messages[1], "sub-2|/topic/b|hello /topic/b");
    client.Tick(0.06f);
    EXPECT_TRUE(client.Subscribe("/topic/a", id));

    client.Unsubscribe("/topic/none");
    client.Unsubscribe("/topic/a");
    client.Tick(0);
    ASSERT_TRUE(server->WaitForEvent("unsubscribe", tag, line));
    EXPECT_EQ(JsonString(line, "id"), "sub-1");
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(client.disconnects, 0);
}

TEST_F(TukStompClientTest, PingsOnTheServersHeartBeatAndDropsAServerThatStopsAnswering)
{
    TestStomp client;
    client.token.clear();
    std::string tag;
    client.url = server->Plain(Path("10000,10000", "normal", tag));
    SubscribeThroughConnect(client, "/topic/a");
    std::string line;
    ASSERT_TRUE(server->WaitForEvent("connect", tag, line));
    EXPECT_EQ(JsonString(line, "bearer"), "") << "an empty token sends no Bearer header";
    EXPECT_EQ(client.GetPingInterval(), 5);

    client.Tick(4.9f);
    client.Tick(0.2f);
    ASSERT_TRUE(server->WaitForEvent("ping", tag));
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetPingCountdown() == 5.0f; })) << "a pong restarts the countdown";

    TestStomp quiet;
    quiet.url = server->Plain(Path("10000,0", "nopong", tag));
    SubscribeThroughConnect(quiet, "/topic/a");
    quiet.Tick(5.1f);
    ASSERT_TRUE(server->WaitForEvent("ping", tag));
    quiet.Tick(4.0f);
    EXPECT_EQ(quiet.GetState(), TukStompClient::Connected);
    quiet.Tick(1.1f);
    ASSERT_TRUE(TickUntil(quiet, [&] { return quiet.GetState() == TukStompClient::Idle; }));
    EXPECT_EQ(quiet.disconnects, 1);
    EXPECT_FLOAT_EQ(quiet.GetRetryWait(), 1.0f);

    TestStomp silent;
    silent.url = server->Plain(Path("0,0", "normal", tag));
    SubscribeThroughConnect(silent, "/topic/a");
    silent.Tick(100);
    EXPECT_EQ(silent.GetPingInterval(), 0);
    EXPECT_EQ(silent.GetState(), TukStompClient::Connected) << "no heart-beat: no pings and no time-out";
}

TEST_F(TukStompClientTest, AServerThatNeverSendsConnectedIsLeftAfterTheAnswerTimeout)
{
    TestStomp client;
    std::string tag;
    client.url = server->Plain(Path("0,0", "noconnected", tag));
    std::string id;
    client.Subscribe("/topic/a", id);
    RunQueue();
    client.Tick(0);
    client.Subscribe("/topic/a", id);
    EXPECT_EQ(client.GetState(), TukStompClient::ConnectSent);
    client.Tick(TukStompClient::AnswerTimeout - 0.5f);
    EXPECT_EQ(client.GetState(), TukStompClient::ConnectSent);
    client.Tick(1.0f);
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Idle; }));
    EXPECT_EQ(client.disconnects, 1);
}

TEST_F(TukStompClientTest, DropsAndBrokenFramesEndInACleanCloseAndAReconnectThatSubscribesAgain)
{
    for (const char* mode : { "drop", "malformed" }) {
        TestStomp client;
        std::string tag;
        client.url = server->Secure(Path("0,0", mode, tag));
        SubscribeThroughConnect(client, "/topic/a");
        ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Idle; })) << mode;
        EXPECT_EQ(client.disconnects, 1) << mode;
        EXPECT_FALSE(client.IsSubscribed("/topic/a")) << mode;

        // The server is back; the screen keeps asking for its destination and gets it anew.
        client.url = server->Secure(Path("0,0", "normal", tag));
        std::string id;
        EXPECT_FALSE(client.Subscribe("/topic/a", id));
        EXPECT_TRUE(queue.empty()) << "no new connection within the back-off";
        client.Tick(1.0f);
        SubscribeThroughConnect(client, "/topic/a");
        ASSERT_TRUE(TickUntil(client, [&] { return client.messages.size() == 1; })) << mode;
        EXPECT_EQ(client.messages[0], "sub-2|/topic/a|hello /topic/a") << mode;
    }
}

TEST_F(TukStompClientTest, FailedConnectsBackOffFromOneToThirtySecondsAndConnectedResetsIt)
{
    TestStomp client;
    client.url = server->Plain("/badstatus");
    std::string id;
    for (float expected : { 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 30.0f, 30.0f }) {
        client.Subscribe("/topic/a", id);
        ASSERT_EQ(queue.size(), 1u);
        RunQueue();
        client.Tick(0);
        EXPECT_EQ(client.GetState(), TukStompClient::Idle);
        EXPECT_FLOAT_EQ(client.GetRetryWait(), expected);
        client.Subscribe("/topic/a", id);
        EXPECT_TRUE(queue.empty());
        client.Tick(expected);
    }
    std::string tag;
    client.url = server->Plain(Path("0,0", "drop", tag));
    SubscribeThroughConnect(client, "/topic/a");
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Idle; }));
    EXPECT_FLOAT_EQ(client.GetRetryWait(), 1.0f);
}

TEST_F(TukStompClientTest, ADisconnectDuringAConnectNeverLeavesTwoSockets)
{
    TestStomp client;
    std::string tag;
    client.url = server->Plain(Path("0,0", "normal", tag));
    std::string id;
    client.Subscribe("/topic/a", id);
    client.Disconnect();
    EXPECT_EQ(client.GetState(), TukStompClient::Idle);
    client.Subscribe("/topic/a", id);
    ASSERT_EQ(queue.size(), 2u);
    RunQueue();
    std::string first;
    std::string second;
    // The first task's socket belonged to an attempt that was given up: its task closed it.
    ASSERT_TRUE(server->WaitForEvent("open", tag, first));
    ASSERT_TRUE(server->WaitForEvent("closed", "\"session\": " + std::to_string(JsonNumber(first, "session")) + ","));
    ASSERT_TRUE(server->WaitForEvent("open", tag, second));
    EXPECT_FALSE(client.Subscribe("/topic/a", id));
    EXPECT_EQ(client.GetState(), TukStompClient::ConnectSent);
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Connected; }));
    std::string line;
    ASSERT_TRUE(server->WaitForEvent("connect", tag, line));
    EXPECT_EQ(JsonNumber(line, "session"), JsonNumber(second, "session"));

    // A client that goes away while its task waits leaves nothing open either.
    auto gone = std::make_unique<TestStomp>();
    gone->url = server->Plain(Path("0,0", "normal", tag));
    gone->Subscribe("/topic/a", id);
    gone.reset();
    RunQueue();
    ASSERT_TRUE(server->WaitForEvent("open", tag));
    ASSERT_TRUE(server->WaitForEvent("closed", tag));
}

TEST_F(TukStompClientTest, OfflineConnectsPostTheNoticeEveryTimeAndQueueNothing)
{
    online = false;
    TestStomp client;
    client.url = server->Plain("/stomp/0,0/normal");
    std::string id;
    EXPECT_EQ(client.Connect(), 0);
    EXPECT_FALSE(client.Subscribe("/topic/a", id));
    EXPECT_EQ(offlineNotices, 2);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(client.GetState(), TukStompClient::Idle);

    // Without a notice of its own, the offline text goes to every window as message 28.
    static std::vector<std::pair<int, int>> posted;
    SetUiTextMessageSink([](int id, std::string, intptr_t, int windowId) { posted.emplace_back(id, windowId); });
    StompServices offline;
    offline.isOnline = [] { return false; };
    TukStompClient::SetServices(offline);
    EXPECT_EQ(client.Connect(), 0);
    SetUiTextMessageSink(nullptr);
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>> { { 28, -1 } }));
}

} // namespace
