// The STOMP client base against the scripted broker: its states, heart-beats, and how it recovers
// from drops, broken frames, silent servers and failed connections. Connect tasks wait in a queue
// that the test runs, so every step is seen; the client's time passes only by the seconds its
// ticks are given.
#include "shell/Settings.h"
#include "shell/UiMessagePost.h"
#include "tests/support/FreePort.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TestStompClient.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        Settings::Instance().LoadStandardFiles();
        ScriptedServerTest::TearDown();
    }

    static void AskForHeartBeats(const std::string& setting) { Settings::Instance().Set("stream.heartbeat_ms", setting); }

    // A broker path of its own, so that the events of this client are told apart from any other's.
    static std::string Path(const std::string& heartBeat, const std::string& mode, std::string& tag)
    {
        static int counter = 0;
        tag = "/c" + std::to_string(++counter) + ".";
        return "/stomp/" + heartBeat + "/" + mode + tag;
    }

    // One connection attempt that fails; the wait it leaves must be the expected one (less the
    // moment the attempt took, for a peer that is away), and no attempt is made before that wait is
    // over.
    void FailOnce(TestStomp& client, float expectedWait)
    {
        std::string id;
        client.Subscribe("/topic/a", id);
        ASSERT_EQ(queue.size(), 1u);
        RunQueue();
        client.Tick(0);
        EXPECT_EQ(client.GetState(), TukStompClient::Idle);
        EXPECT_NEAR(client.GetRetryWait(), expectedWait, 0.05f) << client.url;
        client.Subscribe("/topic/a", id);
        EXPECT_TRUE(queue.empty());
        client.Tick(expectedWait);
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

    // Heart-beats neither asked for nor offered: no pings and no time-out.
    AskForHeartBeats("0,0");
    TestStomp silent;
    silent.url = server->Plain(Path("0,0", "normal", tag));
    SubscribeThroughConnect(silent, "/topic/a");
    silent.Tick(100);
    EXPECT_EQ(silent.GetPingInterval(), 0);
    EXPECT_EQ(silent.GetState(), TukStompClient::Connected);
}

// A frame that stalls past the answer's whole wait (a screen loading for seconds) takes the answer
// that came meanwhile and keeps the connection: the waits are judged after the frame's bytes are read.
TEST_F(TukStompClientTest, AnAnswerThatWaitedThroughAStalledFrameKeepsTheConnection)
{
    TestStomp client;
    std::string tag;
    client.url = server->Plain(Path("10000,10000", "normal", tag));
    std::string id;
    ASSERT_FALSE(client.Subscribe("/topic/a", id));
    RunQueue();
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::SocketOpen; }));
    ASSERT_FALSE(client.Subscribe("/topic/a", id));
    client.Tick(0);
    ASSERT_TRUE(server->WaitForEvent("connect", tag));
    client.Tick(TukStompClient::AnswerTimeout + 1);
    EXPECT_EQ(client.GetState(), TukStompClient::Connected) << "the CONNECTED that waited in the socket";

    client.Tick(5.1f);
    ASSERT_TRUE(server->WaitForEvent("ping", tag));
    client.Tick(6.0f);
    EXPECT_EQ(client.GetState(), TukStompClient::Connected) << "the pong that waited in the socket";
    EXPECT_FLOAT_EQ(client.GetPingCountdown(), 5.0f) << "and restarted the countdown";
    EXPECT_EQ(client.disconnects, 0);
}

TEST_F(TukStompClientTest, ConnectAsksForTheHeartBeatsOfTheSetting)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "10000,10000" },
        { "4000,6000", "4000,6000" },
        { " 0 , 3000 ", "0,3000" },
        { "0,0", "none" },
        { "fast", "10000,10000" },
        { "-1,5000", "10000,10000" },
        { "5000", "10000,10000" },
        { "5000,6000,7000", "10000,10000" },
    };
    for (const auto& [setting, header] : cases) {
        AskForHeartBeats(setting);
        TestStomp client;
        std::string tag;
        client.url = server->Plain(Path("0,0", "normal", tag));
        SubscribeThroughConnect(client, "/topic/a");
        std::string line;
        ASSERT_TRUE(server->WaitForEvent("connect", tag, line));
        EXPECT_EQ(JsonString(line, "heartbeat"), header) << "setting '" << setting << "'";
    }
}

TEST_F(TukStompClientTest, EachWayBeatsAtTheSlowerSideAndABeatlessServerIsAskedWithPings)
{
    const struct {
        const char* setting;
        const char* server;
        float send, receive;
        int ping;
    } cases[] = {
        { "10000,10000", "1000,10000", 10, 10, 0 },
        { "4000,6000", "1000,2000", 4, 6, 0 },
        { "4000,6000", "8000,3000", 4, 8, 4 },
        { "10000,0", "0,10000", 10, 0, 0 },
        { "0,0", "10000,10000", 0, 0, 5 },
        { "10000,10000", "0,0", 0, 0, 5 },
        { "3000,1000", "0,0", 0, 0, 1 },
    };
    for (const auto& c : cases) {
        AskForHeartBeats(c.setting);
        TestStomp client;
        std::string tag;
        client.url = server->Plain(Path(c.server, "normal", tag));
        SubscribeThroughConnect(client, "/topic/a");
        EXPECT_EQ(std::make_tuple(client.GetBeatSendPeriod(), client.GetBeatReceivePeriod(), client.GetPingInterval()),
                  std::make_tuple(c.send, c.receive, c.ping))
            << c.setting << " against " << c.server;
    }
}

TEST_F(TukStompClientTest, SendsABareLineWhenItHasSentNothingForItsPeriod)
{
    TestStomp client;
    std::string tag;
    client.url = server->Plain(Path("1000,10000", "normal", tag));
    SubscribeThroughConnect(client, "/topic/a");
    client.Tick(9.9f);
    client.Tick(0);
    std::string line;
    EXPECT_FALSE(server->WaitForEvent("beat", tag, line, 300));
    // Every frame sent counts as a beat.
    std::string id;
    client.Subscribe("/topic/b", id);
    ASSERT_FALSE(id.empty());
    client.Tick(9.9f);
    client.Tick(0);
    EXPECT_FALSE(server->WaitForEvent("beat", tag, line, 300));
    client.Tick(0.2f);
    ASSERT_TRUE(server->WaitForEvent("beat", tag, line));
    EXPECT_NE(line.find("\"bare\": true"), std::string::npos) << line;
    client.Tick(10.0f);
    ASSERT_TRUE(server->WaitForEvent("beat", tag));
    EXPECT_EQ(client.GetState(), TukStompClient::Connected);
}

TEST_F(TukStompClientTest, AServerSilentForOneAndAHalfOfItsPeriodsIsLeftAndTriedAgainSoon)
{
    TestStomp client;
    std::string tag;
    // The server promises a beat every 10 s and never sends one; it answers what it is sent.
    client.url = server->Plain(Path("1000,10000", "normal", tag));
    SubscribeThroughConnect(client, "/topic/a");
    ASSERT_TRUE(TickUntil(client, [&] { return client.messages.size() == 1; }));
    client.Tick(14.9f);
    EXPECT_EQ(client.GetState(), TukStompClient::Connected);
    // Whatever arrives restarts the window.
    std::string id;
    client.Subscribe("/topic/b", id);
    ASSERT_TRUE(TickUntil(client, [&] { return client.messages.size() == 2; }));
    client.Tick(14.9f);
    EXPECT_EQ(client.GetState(), TukStompClient::Connected);
    client.Tick(0.2f);
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Idle; }));
    ASSERT_TRUE(server->WaitForEvent("closed", tag));
    EXPECT_EQ(client.disconnects, 1);
    EXPECT_FLOAT_EQ(client.GetRetryWait(), TukStompClient::FirstRetryDelay);

    // A server that sends no beats, on a path that went dead: the unanswered probe ends it.
    TestStomp probed;
    probed.url = server->Plain(Path("0,0", "nopong", tag));
    SubscribeThroughConnect(probed, "/topic/a");
    probed.Tick(5.1f);
    ASSERT_TRUE(server->WaitForEvent("ping", tag));
    probed.Tick(4.0f);
    EXPECT_EQ(probed.GetState(), TukStompClient::Connected);
    probed.Tick(1.1f);
    ASSERT_TRUE(TickUntil(probed, [&] { return probed.GetState() == TukStompClient::Idle; }));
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

TEST_F(TukStompClientTest, APeerThatIsAwayIsTriedEveryFewSecondsAndOneThatRefusesAtGrowingIntervals)
{
    const std::string refusing = server->Plain("/badstatus");
    const std::string restarting = server->Plain("/unavailable");
    const std::string nobody = "ws://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/ws";
    const std::pair<std::string, std::vector<float>> cases[] = {
        { refusing, { 1, 2, 4, 4, 4 } },
        { restarting, { 1, 2, 3, 3, 3 } },
        { nobody, { 1, 2, 3, 3 } },
    };
    for (const auto& [url, waits] : cases) {
        TestStomp client;
        client.url = url;
        for (float wait : waits)
            FailOnce(client, wait);
    }

    // Another kind of failure starts the waits from the beginning.
    TestStomp client;
    client.url = refusing;
    for (float wait : { 1, 2, 4 })
        FailOnce(client, wait);
    client.url = restarting;
    FailOnce(client, 1);
    FailOnce(client, 2);
    client.url = refusing;
    FailOnce(client, 1);
    FailOnce(client, 2);

    // So does the network coming back: the wait that was running is over at once.
    std::string id;
    client.Subscribe("/topic/a", id);
    RunQueue();
    client.Tick(0);
    EXPECT_FLOAT_EQ(client.GetRetryWait(), 4);
    online = false;
    client.Tick(0.5f);
    EXPECT_FLOAT_EQ(client.GetRetryWait(), 3.5f);
    online = true;
    client.Tick(0.1f);
    EXPECT_LE(client.GetRetryWait(), 0);
    FailOnce(client, 1);

    // A connection made ends the waits; one that drops is tried again after a second.
    std::string tag;
    client.url = server->Plain(Path("0,0", "drop", tag));
    SubscribeThroughConnect(client, "/topic/a");
    ASSERT_TRUE(TickUntil(client, [&] { return client.GetState() == TukStompClient::Idle; }));
    EXPECT_FLOAT_EQ(client.GetRetryWait(), 1.0f);
}

TEST_F(TukStompClientTest, APathThatTakesTheConnectionButAnswersNothingIsTriedAgainCountingFromEachAttemptsStart)
{
    // A black hole: each attempt gives up after the answer time-out, and the wait after it counts
    // from its start, so that a path that heals is found within about one answer time-out.
    WsClient::Options options = WsClient::GetOptions();
    options.connectTimeoutMs = 20000;
    options.answerTimeoutMs = 1500;
    WsClient::SetOptions(options);
    TestStomp client;
    client.url = server->Plain("/silent");
    for (const float delay : { 1.0f, 2.0f, 3.0f, 3.0f }) {
        std::string id;
        client.Subscribe("/topic/a", id);
        ASSERT_EQ(queue.size(), 1u);
        const auto start = std::chrono::steady_clock::now();
        RunQueue();
        const float took = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(took, 1.4f);
        EXPECT_LT(took, 4.0f);
        client.Tick(0);
        EXPECT_EQ(client.GetState(), TukStompClient::Idle);
        EXPECT_NEAR(client.GetRetryWait(), std::max(0.0f, delay - took), 0.05f) << delay;
        client.Tick(delay);
    }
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
