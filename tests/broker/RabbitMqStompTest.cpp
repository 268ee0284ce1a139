// Stream clients against a real broker: RabbitMQ with its Web-STOMP plugin, started on free loopback
// ports in a temporary folder, receiving what a second client sends over plain STOMP. The broker is
// told to close a WebSocket that has received nothing for six seconds; clients that beat stay, one
// that does not is closed. A broker killed and started again under a held subscription has it back
// within moments. Skipped where rabbitmq-server is not installed.
//
// Five idle minutes against the broker's own settings run only with QUORVEX_LONG_TESTS=1 (label
// "long": QUORVEX_LONG_TESTS=1 ctest -L long).
#include "net/StompClientPool.h"
#include "net/TCPSocket.h"
#include "shell/Settings.h"
#include "shell/asynctask.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FreePort.h"
#include "tests/support/TestStompClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* RabbitServer = "/usr/lib/rabbitmq/bin/rabbitmq-server";
constexpr const char* Epmd = "/usr/bin/epmd";
constexpr const char* Destination = "/topic/quotes.2330";

bool Accepts(int port)
{
    TCPSocket probe(200);
    return probe.Connect("127.0.0.1", port);
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class RabbitMq {
public:
    // idleTimeoutMs: how long a WebSocket may stay silent towards the broker; 0 for its default.
    bool Start(int idleTimeoutMs)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-rabbitmq-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return false;
        folder = pattern;
        amqpPort = FreeLoopbackPort();
        stompPort = FreeLoopbackPort();
        webStompPort = FreeLoopbackPort();
        distPort = FreeLoopbackPort();
        epmdPort = FreeLoopbackPort();
        std::ofstream config(folder + "/rabbitmq.conf");
        config << "listeners.tcp.default = 127.0.0.1:" << amqpPort << "\n"
               << "stomp.listeners.tcp.1 = 127.0.0.1:" << stompPort << "\n"
               << "web_stomp.tcp.ip = 127.0.0.1\n"
               << "web_stomp.tcp.port = " << webStompPort << "\n"
               << "stomp.default_user = guest\nstomp.default_pass = guest\n"
               << "log.console = true\nlog.console.level = error\nlog.file = false\n";
        if (idleTimeoutMs > 0)
            config << "web_stomp.ws_opts.idle_timeout = " << idleTimeoutMs << "\n";
        config.close();
        std::ofstream(folder + "/enabled_plugins") << "[rabbitmq_web_stomp].\n";
        if (!Launch())
            return false;
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (!Ready()) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    // The node, killed without warning: its connections end with the process.
    void Kill()
    {
        std::ifstream pidFile(folder + "/rabbit.pid");
        pid_t pid = 0;
        if (pidFile >> pid && pid > 0)
            ::kill(pid, SIGKILL);
        m_server.Stop();
    }
    // Starts the node (again, after Kill: on the same ports and with the same data) without waiting
    // for it. The calling thread must outlive the node: it ends with its starter.
    bool Launch()
    {
        std::string node = "quorvex" + std::to_string(::getpid()) + "@localhost";
        return m_server.Start({ "/usr/bin/env", "HOME=" + folder, "RABBITMQ_NODENAME=" + node,
            "RABBITMQ_CONFIG_FILE=" + folder + "/rabbitmq", "RABBITMQ_ENABLED_PLUGINS_FILE=" + folder + "/enabled_plugins",
            "RABBITMQ_MNESIA_BASE=" + folder + "/mnesia", "RABBITMQ_LOG_BASE=" + folder + "/log",
            "RABBITMQ_PID_FILE=" + folder + "/rabbit.pid", "RABBITMQ_DIST_PORT=" + std::to_string(distPort),
            "ERL_EPMD_PORT=" + std::to_string(epmdPort), RabbitServer });
    }
    // Whether both STOMP listeners take connections.
    bool Ready() const { return Accepts(webStompPort) && Accepts(stompPort); }

    ~RabbitMq()
    {
        m_server.Signal(SIGTERM);
        m_server.Stop();
        // The node started a port mapper of its own on its own port; it goes with the node.
        if (epmdPort > 0) {
            ChildProcess stopper;
            if (stopper.Start({ "/usr/bin/env", "ERL_EPMD_PORT=" + std::to_string(epmdPort), Epmd, "-kill" }))
                stopper.Stop();
        }
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    std::string folder;
    int amqpPort { -1 };
    int stompPort { -1 };
    int webStompPort { -1 };
    int distPort { -1 };
    int epmdPort { -1 };

private:
    ChildProcess m_server;
};

// The second client: plain STOMP over TCP, sending.
class StompSender {
public:
    bool Connect(int port)
    {
        if (!m_socket.Connect("127.0.0.1", port))
            return false;
        Write("CONNECT\naccept-version:1.1\nhost:/\nlogin:guest\npasscode:guest\n\n");
        std::string answer;
        std::uint8_t byte;
        while (answer.find('\0') == std::string::npos && m_socket.Read(&byte, 1) == 1)
            answer += static_cast<char>(byte);
        return answer.starts_with("CONNECTED");
    }
    bool Send(const std::string& destination, const std::string& body)
    {
        return Write("SEND\ndestination:" + destination + "\ncontent-type:text/plain\n\n" + body);
    }

private:
    bool Write(std::string frame)
    {
        frame += '\0';
        std::size_t done = 0;
        while (done < frame.size()) {
            long written = m_socket.Write(reinterpret_cast<const std::uint8_t*>(frame.data()) + done, frame.size() - done);
            if (written <= 0)
                return false;
            done += static_cast<std::size_t>(written);
        }
        return true;
    }
    TCPSocket m_socket { 5000 };
};

class RabbitMqStomp : public testing::Test {
protected:
    // The broker closes a WebSocket that has received nothing for this long.
    static constexpr int IdleTimeoutMs = 6000;

    static void SetUpTestSuite()
    {
        if (::access(RabbitServer, X_OK) != 0)
            return;
        broker = new RabbitMq;
        if (!broker->Start(IdleTimeoutMs)) {
            delete broker;
            broker = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete broker;
        broker = nullptr;
    }
    void SetUp() override
    {
        if (::access(RabbitServer, X_OK) != 0)
            GTEST_SKIP() << "rabbitmq-server is not installed";
        ASSERT_TRUE(broker) << "RabbitMQ did not start";
        scheduler.Start(1);
        SetGlobalTaskScheduler(&scheduler);
        TukStompClient::SetServices({});
    }
    void TearDown() override
    {
        SetGlobalTaskScheduler(nullptr);
        scheduler.Stop();
        Settings::Instance().Set("stream.heartbeat_ms", "");
    }

    static std::string Url() { return "ws://127.0.0.1:" + std::to_string(broker->webStompPort) + "/ws"; }

    // One frame of the clients under test, with the seconds since the previous one.
    using Ticker = std::function<void(float elapsedSeconds)>;
    static Ticker Ticking(std::vector<TukStompClient*> clients)
    {
        return [clients](float elapsed) {
            for (TukStompClient* client : clients)
                client->Tick(elapsed);
        };
    }

    // Frames with the real seconds between them until the condition holds; false after the time-out.
    template <typename Condition> static bool FramesUntil(const Ticker& tick, Condition condition, int seconds = 20)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        auto last = Clock::now();
        while (!condition()) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Clock::now();
            tick(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return true;
    }
    // Subscribes until the client is connected and the broker delivers to it (it binds the
    // subscription a moment after SUBSCRIBE; until then what is sent is lost).
    static bool SubscribeAndProbe(TestStomp& client, StompSender& sender)
    {
        std::string id;
        if (!FramesUntil(Ticking({ &client }), [&] { return client.Subscribe(Destination, id); }))
            return false;
        return Probe(Ticking({ &client }), client, sender);
    }
    // Sends probes until one reaches the client.
    static bool Probe(const Ticker& tick, TestStomp& client, StompSender& sender, int seconds = 20)
    {
        const std::size_t before = client.messages.size();
        auto nextProbe = Clock::now();
        return FramesUntil(tick, [&] {
            if (Clock::now() >= nextProbe) {
                sender.Send(Destination, "ready?");
                nextProbe = Clock::now() + std::chrono::milliseconds(200);
            }
            return client.messages.size() > before;
        }, seconds);
    }

    static inline RabbitMq* broker = nullptr;
    TaskScheduler scheduler;
};

TEST_F(RabbitMqStomp, ReceivesWhatASecondClientSends)
{
    TestStomp client;
    client.url = Url();
    StompSender sender;
    ASSERT_TRUE(sender.Connect(broker->stompPort));
    ASSERT_TRUE(SubscribeAndProbe(client, sender));

    const std::vector<std::string> bodies { "{\"s\":\"2330\",\"p\":\"612.00\"}", std::string(70000, 'q'), "last" };
    for (const std::string& body : bodies)
        ASSERT_TRUE(sender.Send(Destination, body));
    // A late copy of the probe may still come; the sent bodies follow in their order.
    std::vector<std::string> received;
    ASSERT_TRUE(FramesUntil(Ticking({ &client }), [&] {
        received.clear();
        for (const std::string& message : client.messages) {
            if (!message.ends_with("|ready?"))
                received.push_back(message);
        }
        return received.size() >= bodies.size();
    }));
    ASSERT_EQ(received.size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(received[i], "sub-1|" + std::string(Destination) + "|" + bodies[i]) << i;
    client.Disconnect();
}

TEST_F(RabbitMqStomp, AClientThatBeatsOutlivesTheBrokersIdleTimeOutAndOneThatDoesNotIsClosed)
{
    StompSender sender;
    ASSERT_TRUE(sender.Connect(broker->stompPort));
    Settings::Instance().Set("stream.heartbeat_ms", "0,0");
    TestStomp silent;
    silent.url = Url();
    ASSERT_TRUE(SubscribeAndProbe(silent, sender));
    Settings::Instance().Set("stream.heartbeat_ms", "2000,2000");
    TestStomp beating;
    beating.url = Url();
    ASSERT_TRUE(SubscribeAndProbe(beating, sender));
    EXPECT_EQ(beating.GetBeatSendPeriod(), 2.0f);
    EXPECT_EQ(beating.GetBeatReceivePeriod(), 2.0f);

    // Two and a half times the broker's idle time-out with nothing to deliver.
    const auto idle = Clock::now();
    FramesUntil(Ticking({ &silent, &beating }), [&] { return SecondsSince(idle) > 2.5 * IdleTimeoutMs / 1000; }, 30);
    EXPECT_GE(silent.disconnects, 1) << "the broker keeps a silent WebSocket: the check proves nothing";
    EXPECT_EQ(beating.disconnects, 0);
    EXPECT_EQ(beating.GetState(), TukStompClient::Connected);
    EXPECT_TRUE(Probe(Ticking({ &beating }), beating, sender, 5)) << "the beating client still receives";
    std::printf("[ figures  ] idle %.1f s: the client with heart-beats was never disconnected, the one without %d times\n",
        SecondsSince(idle), silent.disconnects);
}

TEST_F(RabbitMqStomp, AKilledAndRestartedBrokerHasTheHeldSubscriptionBackWithinMoments)
{
    TestStomp* client = nullptr;
    StompClientPool pool;
    pool.CreatePool(1, [&] {
        auto made = std::make_unique<TestStomp>();
        made->url = Url();
        client = made.get();
        return made;
    });
    pool.HoldOnPool(Destination, [](TukStompClient& stomp, std::string& id) { stomp.Subscribe(Destination, id); });
    std::vector<std::string> restored;
    pool.SetRestoreListener([&](const std::string& key) { restored.push_back(key); });
    const Ticker ticker = [&](float elapsed) { pool.TickPool(elapsed); };
    auto sender = std::make_unique<StompSender>();
    ASSERT_TRUE(sender->Connect(broker->stompPort));
    // A broker that has just started can take a while to take WebSockets on a loaded machine; what
    // is timed is the way back after the kill.
    ASSERT_TRUE(Probe(ticker, *client, *sender, 60));

    broker->Kill();
    sender.reset();
    ASSERT_TRUE(FramesUntil(ticker, [&] { return client->disconnects > 0; })) << "the kill went unnoticed";
    const auto killed = Clock::now();
    // The client keeps trying while the broker starts again.
    ASSERT_TRUE(broker->Launch());
    auto nextLook = Clock::now();
    ASSERT_TRUE(FramesUntil(ticker, [&] {
        if (Clock::now() < nextLook)
            return false;
        nextLook = Clock::now() + std::chrono::milliseconds(100);
        return broker->Ready();
    }, 90)) << "RabbitMQ did not start again";
    const auto back = Clock::now();
    // Its listeners open a moment before it takes logins.
    ASSERT_TRUE(FramesUntil(ticker, [&] {
        sender = std::make_unique<StompSender>();
        return sender->Connect(broker->stompPort);
    }));
    ASSERT_TRUE(Probe(ticker, *client, *sender, 30)) << "the held destination was not subscribed again";
    std::printf("[ figures  ] broker down %.1f s; the held destination delivered again %.2f s after it came back\n",
        std::chrono::duration<double>(back - killed).count(), SecondsSince(back));
    EXPECT_EQ(restored, std::vector<std::string> { Destination });
    pool.DestroyPool();
}

TEST(RabbitMqStompLong, FiveIdleMinutesWithoutADisconnect)
{
    const char* enabled = std::getenv("QUORVEX_LONG_TESTS");
    if (!enabled || std::string(enabled) != "1")
        GTEST_SKIP() << "a long test: QUORVEX_LONG_TESTS=1 runs it";
    if (::access(RabbitServer, X_OK) != 0)
        GTEST_SKIP() << "rabbitmq-server is not installed";
    RabbitMq broker;
    ASSERT_TRUE(broker.Start(0)) << "RabbitMQ did not start";
    TaskScheduler scheduler;
    scheduler.Start(1);
    SetGlobalTaskScheduler(&scheduler);
    TukStompClient::SetServices({});

    TestStomp client;
    client.url = "ws://127.0.0.1:" + std::to_string(broker.webStompPort) + "/ws";
    std::string id;
    auto last = Clock::now();
    auto frames = [&](auto condition, double seconds) {
        const auto start = Clock::now();
        while (!condition() && SecondsSince(start) < seconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            const auto now = Clock::now();
            client.Tick(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        return condition();
    };
    ASSERT_TRUE(frames([&] { return client.Subscribe(Destination, id); }, 20));
    const auto idle = Clock::now();
    frames([] { return false; }, 300);
    std::printf("[ figures  ] %.0f idle seconds against RabbitMQ's defaults: %d disconnects\n", SecondsSince(idle), client.disconnects);
    EXPECT_EQ(client.disconnects, 0);
    EXPECT_EQ(client.GetState(), TukStompClient::Connected);
    client.Disconnect();
    SetGlobalTaskScheduler(nullptr);
    scheduler.Stop();
}

} // namespace
