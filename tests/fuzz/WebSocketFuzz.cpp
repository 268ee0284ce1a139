// WebSocket frames on any bytes: a connection whose upgrade succeeded receives the input from the
// server in pieces (sized by its first byte) and decodes messages, control frames, fragments and
// faults of the peer until the input ends, under a small message limit.
#include "tests/fuzz/FuzzInput.h"

#include "net/RealWebSocket.h"
#include "net/WsHandshake.h"

#include <algorithm>
#include <memory>

namespace {

// The server's side: answers the upgrade, then hands out the input in pieces, then ends.
class ScriptedTransport : public BaseSocket {
public:
    ScriptedTransport(std::string_view input, std::size_t piece)
        : m_input(input)
        , m_piece(piece)
    {
    }
    bool Connect(const std::string&, int) override { return true; }
    void Close() override { m_closed = true; }
    void SetNonBlocking() override { m_blocking = false; }
    long Write(const std::uint8_t* data, std::size_t count) override
    {
        if (m_closed)
            return IoError;
        // Writes are gathered only until SetNonBlocking; whatever the client sends later is
        // reported as fully written and dropped.
        if (m_blocking) {
            m_request.append(reinterpret_cast<const char*>(data), count);
            const std::size_t at = m_request.find("Sec-WebSocket-Key: ");
            if (at != std::string::npos && m_request.find("\r\n\r\n") != std::string::npos) {
                // 19 is the length of "Sec-WebSocket-Key: ". With the name at 100 and its line end
                // at 143, the key is the 143 - 100 - 19 = 24 characters from 119.
                const std::string key = m_request.substr(at + 19, m_request.find("\r\n", at) - at - 19);
                m_answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Accept: " + WsHandshake::AcceptFor(key) + "\r\n\r\n";
            }
        }
        return static_cast<long>(count);
    }
    long Read(std::uint8_t* buffer, std::size_t count) override
    {
        if (m_closed)
            return IoError;
        // The upgrade answer goes out before any input and ignores the piece size; only the
        // caller's count splits it.
        if (!m_answer.empty()) {
            const std::size_t take = std::min(count, m_answer.size());
            std::copy_n(m_answer.begin(), take, buffer);
            m_answer.erase(0, take);
            return static_cast<long>(take);
        }
        // The input is held back until the socket turns non-blocking, so no fuzzed byte can be
        // read as part of the upgrade answer.
        if (m_blocking)
            return 0;
        if (m_input.empty())
            return 0;
        const std::size_t take = std::min({ count, m_piece, m_input.size() });
        std::copy_n(m_input.begin(), take, buffer);
        m_input.remove_prefix(take);
        return static_cast<long>(take);
    }
    bool Drained() const { return m_input.empty(); }

private:
    // A view into the fuzzer's own buffer, shortened from the front as pieces are read.
    std::string_view m_input;
    std::size_t m_piece;
    std::string m_request;
    std::string m_answer;
    bool m_blocking { true };
    bool m_closed { false };
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The + 1 keeps a piece from being empty, which would read as the end while input is left:
    // byte 0 gives pieces of 1, byte 255 of 1786.
    auto transport = std::make_unique<ScriptedTransport>(fuzz::Text(data + 1, size - 1), std::size_t(data[0]) * 7 + 1);
    // Taken before the move, which hands over the pointer and leaves the object where it is, so
    // Drained can still be asked in the loop.
    const ScriptedTransport& server = *transport;
    WsClient::Options options;
    options.maxMessageBytes = 4096;
    options.closeTimeoutMs = 0;
    const WsClient::UrlParts parts { false, "127.0.0.1", 47080, "stream/websocket" };
    RealWebSocket socket(std::move(transport), parts, "ws://127.0.0.1:47080/stream/websocket", "", true, options);
    if (!socket.Connect())
        return 0;
    std::size_t messages = 0;
    for (int round = 0; round < 100000 && socket.GetReadyState() != WsClient::Closed; ++round) {
        socket.Poll(0, [](const WsError&) { });
        socket.Dispatch([&messages](std::string_view, void*) { ++messages; }, nullptr);
        // Even an input drained at once gets four rounds (0 to 3) unless the socket closes sooner,
        // so what was already received can still be decoded and dispatched.
        if (server.Drained() && round > 2)
            break;
    }
    socket.Close();
    socket.Poll(0, [](const WsError&) { });
    return 0;
}
