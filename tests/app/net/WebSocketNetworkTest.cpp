// The WebSocket client against a scripted server on loopback: TCP and TLS, certificate checks,
// upgrade answers that must be refused, and servers that go quiet.
#include "net/WsClient.h"
#include "tests/support/FreePort.h"
#include "tests/support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A loopback port whose connections the kernel accepts and nobody ever answers: a TLS peer that
// hangs in its handshake.
class MuteListener {
public:
    // Binding without a port lets the kernel choose a free one. Clients can finish their TCP
    // connect from the listen backlog although accept is never called. After any failure port
    // stays 0, so a test asserts that it is not 0 before building a URL from it.
    MuteListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The calls run left to right and stop at the first failure. getsockname must come last,
        // since it overwrites the 0 in address with the port that bind chose.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
    }
    ~MuteListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns its descriptor, and a copy would close it a second time.
    MuteListener(const MuteListener&) = delete;
    MuteListener& operator=(const MuteListener&) = delete;

    int port { 0 };

private:
    int m_fd { -1 };
};

class WebSocketNetwork : public ScriptedServerTest {
protected:

    static std::string Plain(const std::string& path) { return server->Plain(path); }
    static std::string Secure(const std::string& path, const std::string& host = "127.0.0.1") { return server->Secure(path, host); }

    // Polls like the frame thread until the condition holds or five seconds pass.
    template<typename Condition> bool PumpUntil(WsClient::WebSocket& socket, Condition condition)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the first poll, so one that already holds returns without
        // touching the socket.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Poll reports errors and Dispatch hands over messages. Both append to the fixture's
            // lists, which the conditions passed in usually read.
            socket.Poll(0, [this](const WsError& error) { errors.push_back(error); });
            socket.Dispatch([this](std::string_view message, void*) { messages.emplace_back(message); }, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Both lists grow through a whole test and across its sockets, so a test that counts from zero
    // on a new connection must clear them itself.
    std::vector<std::string> messages;
    std::vector<WsError> errors;
};

TEST_F(WebSocketNetwork, EchoesEveryLengthFormOverTcpAndTls)
{
    // The third URL reaches the server by name, so its certificate must hold for localhost as well
    // as for 127.0.0.1.
    for (const std::string& url : { Plain("/echo/65536"), Secure("/echo/65536"), Secure("/echo/65536", "localhost") }) {
        messages.clear();
        auto socket = WsClient::FromUrlMasked(url);
        ASSERT_NE(socket, nullptr) << url;
        // 124 to 65535 characters give payloads of 125, 126, 65535 and 65536 bytes with the 0 byte.
        for (std::size_t size : { 124u, 125u, 65534u, 65535u })
            socket->SendText(std::string(size, 'e'));
        // Five messages are the server's opening one of 65536 characters and the four echoes,
        // which come back in the order they were sent.
        ASSERT_TRUE(PumpUntil(*socket, [&] { return messages.size() == 5; })) << url;
        EXPECT_EQ(messages[0], std::string(65536, 'm'));
        // SendText adds a 0 byte and the echo returns it: 124 characters come back as 125 bytes.
        EXPECT_EQ(messages[1], std::string(124, 'e') + '\0');
        EXPECT_EQ(messages[2].size(), 126u);
        EXPECT_EQ(messages[3].size(), 65535u);
        EXPECT_EQ(messages[4].size(), 65536u);
        socket->SendPing();
        ASSERT_TRUE(PumpUntil(*socket, [&] { return messages.size() == 6; }));
        // The pong reaches the caller as an ordinary message with this text, so it counts as the
        // sixth. The explicit length is its six bytes.
        EXPECT_EQ(messages[5], std::string("PONG\n\n", 6));
        socket->Close();
        // Close does not finish the connection by itself; the state turns to Closed only while the
        // socket is polled.
        ASSERT_TRUE(PumpUntil(*socket, [&] { return socket->GetReadyState() == WsClient::Closed; }));
    }
    // errors is not cleared in the loop, so one entry for each of the three connections makes
    // three.
    EXPECT_TRUE(errors.size() == 3 && errors[0].code == WsError::Closed);
}

TEST_F(WebSocketNetwork, TlsRefusesUntrustedAndMisnamedCertificates)
{
    EXPECT_EQ(WsClient::FromUrlMasked(server->WrongName("/echo")), nullptr);
    // Default options replace the ones under which the server's certificate is accepted, and the
    // connection is then refused.
    WsClient::SetOptions({});
    EXPECT_EQ(WsClient::FromUrlMasked(Secure("/echo")), nullptr);
    WsClient::Options missing;
    // A CA file that does not exist must end in a refused connection too, not in one made without
    // the check.
    missing.caFile = server->caFile + ".missing";
    WsClient::SetOptions(missing);
    EXPECT_EQ(WsClient::FromUrlMasked(Secure("/echo")), nullptr);
}

TEST_F(WebSocketNetwork, RefusesBadUpgradeAnswersAndGivesUpOnSilence)
{
    EXPECT_EQ(WsClient::FromUrlMasked(Plain("/badstatus")), nullptr);
    EXPECT_EQ(WsClient::FromUrlMasked(Secure("/badaccept")), nullptr);

    // Starting from the current options changes the time-out alone. Fresh ones would make the TLS
    // case fail on its certificate, and the silence would go untested.
    WsClient::Options options = WsClient::GetOptions();
    options.connectTimeoutMs = 400;
    WsClient::SetOptions(options);
    for (const std::string& url : { Plain("/silent"), Secure("/silent") }) {
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(WsClient::FromUrlMasked(url), nullptr) << url;
        // The limit is far above 400 ms to leave room for a slow machine, yet it still catches a
        // client that hangs.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << url;
    }

    // A path that takes the connection and then answers nothing, neither the TLS hello nor the
    // upgrade (a black hole), is left after the answer time-out, not the whole connect time-out.
    options.connectTimeoutMs = 20000;
    // The connect time-out is now forty times the answer time-out, so a return within three
    // seconds cannot come from the connect time-out.
    options.answerTimeoutMs = 500;
    WsClient::SetOptions(options);
    const MuteListener mute;
    ASSERT_NE(mute.port, 0);
    for (const std::string& url : { Plain("/silent"), Secure("/silent"), "wss://127.0.0.1:" + std::to_string(mute.port) + "/ws" }) {
        auto start = std::chrono::steady_clock::now();
        // Starting from None means that the Unavailable expected below was written by the call.
        WsClient::ConnectFailure failure = WsClient::ConnectFailure::None;
        EXPECT_EQ(WsClient::FromUrlMasked(url, {}, &failure), nullptr) << url;
        EXPECT_EQ(failure, WsClient::ConnectFailure::Unavailable) << url;
        const auto took = std::chrono::steady_clock::now() - start;
        // The lower bound, 50 ms under the limit, shows that the client really waited; one that
        // failed at once for another reason would not pass.
        EXPECT_GE(took, std::chrono::milliseconds(450)) << url;
        EXPECT_LT(took, std::chrono::seconds(3)) << url;
    }
}

TEST_F(WebSocketNetwork, FailuresTellAPeerThatIsAwayFromOneThatRefuses)
{
    WsClient::Options options = WsClient::GetOptions();
    options.connectTimeoutMs = 400;
    WsClient::SetOptions(options);
    using enum WsClient::ConnectFailure;
    const MuteListener mute;
    ASSERT_NE(mute.port, 0);
    // No TLS hello, no listener, the /unavailable answer and silence count as a peer that is away.
    // A wrong status, a wrong accept proof, a certificate for another name and a plain URL to a
    // host outside loopback count as refusals.
    const std::pair<std::string, WsClient::ConnectFailure> cases[] = {
        { "wss://127.0.0.1:" + std::to_string(mute.port) + "/ws", Unavailable },
        { "ws://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/ws", Unavailable },
        { Plain("/unavailable"), Unavailable },
        { Secure("/silent"), Unavailable },
        { Plain("/badstatus"), Refused },
        { Secure("/badaccept"), Refused },
        { server->WrongName("/echo"), Refused },
        { "ws://192.0.2.1/ws", Refused },
    };
    for (const auto& [url, expected] : cases) {
        WsClient::ConnectFailure failure = None;
        EXPECT_EQ(WsClient::FromUrlMasked(url, {}, &failure), nullptr) << url;
        EXPECT_EQ(failure, expected) << url;
    }
    // Starting from Refused shows that a successful connection resets the value to None.
    WsClient::ConnectFailure failure = Refused;
    EXPECT_NE(WsClient::FromUrlMasked(Plain("/echo"), {}, &failure), nullptr);
    EXPECT_EQ(failure, None);
}

TEST_F(WebSocketNetwork, DroppedMalformedAndFragmentedStreams)
{
    auto dropped = WsClient::FromUrlMasked(Secure("/drop"));
    ASSERT_NE(dropped, nullptr);
    ASSERT_TRUE(PumpUntil(*dropped, [&] { return dropped->GetReadyState() == WsClient::Closed; }));
    ASSERT_EQ(errors.size(), 1u);
    // The client may see the drop as an end of the stream or as a failed read, so either code
    // passes.
    EXPECT_TRUE(errors[0].code == WsError::Closed || errors[0].code == WsError::ReceiveError);

    auto malformed = WsClient::FromUrlMasked(Plain("/malformed"));
    ASSERT_NE(malformed, nullptr);
    ASSERT_TRUE(PumpUntil(*malformed, [&] { return malformed->GetReadyState() == WsClient::Closed; }));
    // messages has not been cleared since the test began, so this covers the dropped stream as
    // well, and the counts below start from zero.
    EXPECT_TRUE(messages.empty());

    auto fragments = WsClient::FromUrlMasked(Secure("/fragments"));
    ASSERT_NE(fragments, nullptr);
    ASSERT_TRUE(PumpUntil(*fragments, [&] { return messages.size() == 1; }));
    EXPECT_EQ(messages[0], "hello world");
    // An echo after the fragments shows that the reader stopped exactly at the end of the last
    // one; leftover bytes would be taken for the next frame header.
    fragments->SendText("still in step");
    ASSERT_TRUE(PumpUntil(*fragments, [&] { return messages.size() == 2; }));
    EXPECT_EQ(messages[1], std::string("still in step") + '\0');
}

} // namespace
