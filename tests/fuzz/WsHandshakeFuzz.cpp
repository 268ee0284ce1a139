// The WebSocket upgrade answer on any text, "{accept}" in it standing for the proof of the key that
// was sent: checked as a header block, and read by a connecting socket from a server that answers
// the text in pieces (sized by the first byte), whatever follows the empty line taken as frames.
// An answer is accepted only with the proof of the key sent.
#include "tests/fuzz/FuzzInput.h"

#include "net/RealWebSocket.h"
#include "net/WsHandshake.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr std::string_view kKey = "dGhlIHNhbXBsZSBub25jZQ==";
constexpr std::string_view kAcceptMark = "{accept}";

std::string WithAccept(std::string_view text, std::string_view key)
{
    const std::string accept = WsHandshake::AcceptFor(key);
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = text.find(kAcceptMark, at);
        out.append(text.substr(at, mark == std::string_view::npos ? std::string_view::npos : mark - at));
        if (mark == std::string_view::npos)
            break;
        out += accept;
        at = mark + kAcceptMark.size();
    }
    return out;
}

// A server that reads the upgrade request, then answers the text (its marks replaced for the key
// the request carried) in pieces, then ends.
class AnsweringTransport : public BaseSocket {
public:
    AnsweringTransport(std::string_view answer, std::size_t piece) : m_template(answer), m_piece(piece) { }
    bool Connect(const std::string&, int) override
    {
        reached = true;
        return true;
    }
    void Close() override { m_closed = true; }
    void SetNonBlocking() override { }
    long Write(const std::uint8_t* data, std::size_t count) override
    {
        if (m_closed)
            return IoError;
        m_request.append(reinterpret_cast<const char*>(data), count);
        const std::size_t at = m_request.find("Sec-WebSocket-Key: ");
        if (m_answer.empty() && at != std::string::npos && m_request.find("\r\n\r\n") != std::string::npos) {
            const std::size_t start = at + 19;
            m_answer = WithAccept(m_template, m_request.substr(start, m_request.find("\r\n", start) - start));
        }
        return static_cast<long>(count);
    }
    long Read(std::uint8_t* buffer, std::size_t count) override
    {
        if (m_closed)
            return IoError;
        const std::size_t take = std::min({ count, m_piece, m_answer.size() - m_sent });
        std::copy_n(m_answer.begin() + static_cast<std::ptrdiff_t>(m_sent), take, buffer);
        m_sent += take;
        return static_cast<long>(take);
    }

private:
    std::string_view m_template;
    std::size_t m_piece;
    std::string m_request;
    std::string m_answer;
    std::size_t m_sent { 0 };
    bool m_closed { false };
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);

    const std::string answer = WithAccept(text, kKey);
    WsHandshake::FindHeaderEnd(answer);
    std::string statusLine;
    if (WsHandshake::CheckResponse(answer, kKey, statusLine) == WsHandshake::Result::Accepted
        && answer.find(WsHandshake::AcceptFor(kKey)) == std::string::npos)
        std::abort(); // accepted without the proof

    // Pieces of 1 to 256 bytes.
    auto transport = std::make_unique<AnsweringTransport>(text, std::size_t(data[0]) + 1);
    WsClient::Options options;
    options.maxMessageBytes = 4096;
    options.closeTimeoutMs = 0;
    const WsClient::UrlParts parts { false, "127.0.0.1", 47080, "stream/websocket" };
    RealWebSocket socket(std::move(transport), parts, "ws://127.0.0.1:47080/stream/websocket", "", true, options);
    if (socket.Connect()) {
        socket.Poll(0, [](const WsError&) { });
        socket.Dispatch([](std::string_view, void*) { }, nullptr);
        socket.Close();
        socket.Poll(0, [](const WsError&) { });
    }
    return 0;
}
