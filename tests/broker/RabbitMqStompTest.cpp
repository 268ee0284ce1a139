// A stream client against a real broker: RabbitMQ with its Web-STOMP plugin, started on free loopback
// ports in a temporary folder, receiving what a second client sends over plain STOMP. Skipped where
// rabbitmq-server is not installed.
#include "net/TCPSocket.h"
#include "shell/asynctask.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestStompClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* RabbitServer = "/usr/lib/rabbitmq/bin/rabbitmq-server";
constexpr const char* Epmd = "/usr/bin/epmd";

int FreePort()
{
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

bool Accepts(int port)
{
    TCPSocket probe(200);
    return probe.Connect("127.0.0.1", port);
}

class RabbitMq {
public:
    bool Start()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-rabbitmq-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return false;
        folder = pattern;
        amqpPort = FreePort();
        stompPort = FreePort();
        webStompPort = FreePort();
        distPort = FreePort();
        epmdPort = FreePort();
        std::ofstream(folder + "/rabbitmq.conf")
            << "listeners.tcp.default = 127.0.0.1:" << amqpPort << "\n"
            << "stomp.listeners.tcp.1 = 127.0.0.1:" << stompPort << "\n"
            << "web_stomp.tcp.ip = 127.0.0.1\n"
            << "web_stomp.tcp.port = " << webStompPort << "\n"
            << "stomp.default_user = guest\nstomp.default_pass = guest\n"
            << "log.console = true\nlog.console.level = error\nlog.file = false\n";
        std::ofstream(folder + "/enabled_plugins") << "[rabbitmq_web_stomp].\n";
        std::string node = "quorvex" + std::to_string(::getpid()) + "@localhost";
        if (!m_server.Start({ "/usr/bin/env", "HOME=" + folder, "RABBITMQ_NODENAME=" + node,
                "RABBITMQ_CONFIG_FILE=" + folder + "/rabbitmq", "RABBITMQ_ENABLED_PLUGINS_FILE=" + folder + "/enabled_plugins",
                "RABBITMQ_MNESIA_BASE=" + folder + "/mnesia", "RABBITMQ_LOG_BASE=" + folder + "/log",
                "RABBITMQ_DIST_PORT=" + std::to_string(distPort), "ERL_EPMD_PORT=" + std::to_string(epmdPort), RabbitServer }))
            return false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Accepts(webStompPort) || !Accepts(stompPort)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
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

TEST(RabbitMqStomp, ReceivesWhatASecondClientSends)
{
    if (::access(RabbitServer, X_OK) != 0)
        GTEST_SKIP() << "rabbitmq-server is not installed";
    RabbitMq broker;
    ASSERT_TRUE(broker.Start()) << "RabbitMQ did not start";

    TaskScheduler scheduler;
    scheduler.Start(1);
    SetGlobalTaskScheduler(&scheduler);
    TukStompClient::SetServices({});

    TestStomp client;
    client.url = "ws://127.0.0.1:" + std::to_string(broker.webStompPort) + "/ws";
    const std::string destination = "/topic/quotes.2330";
    std::string id;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!client.Subscribe(destination, id) && std::chrono::steady_clock::now() < deadline) {
        client.Tick(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(client.GetState(), TukStompClient::Connected);

    StompSender sender;
    ASSERT_TRUE(sender.Connect(broker.stompPort));
    // The broker binds the subscription a moment after SUBSCRIBE; until then what is sent is lost.
    while (client.messages.empty() && std::chrono::steady_clock::now() < deadline) {
        sender.Send(destination, "ready?");
        for (int i = 0; i < 20 && client.messages.empty(); ++i) {
            client.Tick(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_FALSE(client.messages.empty());

    const std::vector<std::string> bodies { "{\"s\":\"2330\",\"p\":\"612.00\"}", std::string(70000, 'q'), "last" };
    for (const std::string& body : bodies)
        ASSERT_TRUE(sender.Send(destination, body));
    // A late copy of the probe may still come; the sent bodies follow in their order.
    std::vector<std::string> received;
    while (received.size() < bodies.size() && std::chrono::steady_clock::now() < deadline) {
        client.Tick(0.01f);
        received.clear();
        for (const std::string& message : client.messages) {
            if (!message.ends_with("|ready?"))
                received.push_back(message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(received.size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(received[i], "sub-1|" + destination + "|" + bodies[i]) << i;
    client.Disconnect();
    SetGlobalTaskScheduler(nullptr);
}

} // namespace
