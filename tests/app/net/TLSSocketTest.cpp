// The TLS transport against the scripted server on loopback: what a non-blocking write reports
// while the peer has stopped reading.
#include "net/TLSSocket.h"
#include "tests/support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using TLSSocketNetwork = ScriptedServerTest;

// A write that would block has been taken whole by the TLS layer all the same, and is finished by
// the next write, whatever the caller has queued behind it meanwhile: that write must count only
// the bytes that went, or the bytes queued behind them are taken for sent and never go.
TEST_F(TLSSocketNetwork, AWriteThatWouldBlockCountsOnlyItsOwnBytesWhenItGoes)
{
    TLSSocket socket(60000, server->caFile);
    ASSERT_TRUE(socket.Connect("127.0.0.1", static_cast<int>(server->wssPort)));
    const std::string upgrade = "GET /stall/4000 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                "Sec-WebSocket-Version: 13\r\n\r\n";
    ASSERT_EQ(socket.Write(reinterpret_cast<const std::uint8_t*>(upgrade.data()), upgrade.size()),
        static_cast<long>(upgrade.size()));
    std::string answer;
    while (answer.find("\r\n\r\n") == std::string::npos) {
        std::uint8_t chunk[512];
        const long count = socket.Read(chunk, sizeof chunk);
        ASSERT_GT(count, 0);
        answer.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(count));
    }
    socket.SetNonBlocking();

    // Small writes until the peer's silence fills every buffer on the way.
    std::vector<std::uint8_t> queued(4096, 'q');
    constexpr std::size_t kSmall = 10;
    long result = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((result = socket.Write(queued.data(), kSmall)) == static_cast<long>(kSmall))
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the peer never stopped taking bytes";
    ASSERT_EQ(result, BaseSocket::IoWouldBlock);

    // More is queued behind the blocked bytes, as a WebSocket's send buffer grows; the peer reads
    // again after its pause.
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the peer never read again";
        result = socket.Write(queued.data(), queued.size());
    } while (result == BaseSocket::IoWouldBlock);
    EXPECT_EQ(result, static_cast<long>(kSmall));
    // The bytes behind them go as bytes of their own.
    do {
        result = socket.Write(queued.data(), queued.size());
    } while (result == BaseSocket::IoWouldBlock && std::chrono::steady_clock::now() < giveUp);
    EXPECT_EQ(result, static_cast<long>(queued.size()));
}

} // namespace
