/*
 * Opens a WebSocket over a BaseSocket, then moves bytes between that socket and two buffers.
 * Connect has to succeed first: until the handshake sets the state to Open, Poll and Dispatch
 * return at once and sends are dropped. From then on only Poll touches the transport, with Receive
 * filling the receive buffer and Flush emptying the send buffer. Dispatch decodes what was
 * received, calls the message callback and may itself queue a pong or a close frame. CloseWith
 * queues the close frame and moves to Closing; a later Poll writes it and ends the connection.
 */
#include "net/RealWebSocket.h"

#include "net/WsFrameCodec.h"
#include "net/WsHandshake.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr std::size_t ReadStep = 16 * 1024;
// A status line longer than this is not an HTTP answer.
constexpr std::size_t MaxStatusLine = 255;
constexpr std::size_t MaxHeaderBlock = 16 * 1024;
// The text handed to the message callback when a pong arrives; its length of 6 is the four letters
// and two line feeds, with no closing 0.
constexpr std::string_view PongNotice { "PONG\n\n", 6 };

std::string TimeStamp(const std::string& name)
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[160];
    // snprintf cuts the result to 159 characters, so a very long name is shortened rather than
    // overrunning the buffer.
    std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d %s", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, name.c_str());
    return text;
}

// Debug lines show outgoing frames; the bearer token of a CONNECT frame must never reach them.
std::string Redacted(std::string_view text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        // Each line keeps its line feed, so unchanged lines are copied through exactly; a last
        // line without one runs to the end of the text.
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start + 1);
        out += line.starts_with("Bearer:") ? std::string_view("Bearer:***\n") : line;
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    return out;
}

// A gateway or service that is down for the moment (502, 503, 504) rather than refusing us.
bool IsDownForNow(const std::string& statusLine)
{
    int status = 0;
    // The version numbers are skipped and not counted by sscanf, so a result of 1 means the status
    // was read: "HTTP/1.1 503 Busy" gives 503 and true, while 404 gives false.
    return std::sscanf(statusLine.c_str(), "HTTP/%*d.%*d %3d", &status) == 1 && status >= 502 && status <= 504;
}

} // namespace

RealWebSocket::RealWebSocket(std::unique_ptr<BaseSocket> transport, const WsClient::UrlParts& parts,
    std::string url, std::string origin, bool useMask, const WsClient::Options& options)
    : useMask(useMask)
    , m_transport(std::move(transport))
    , m_options(options)
{
    // These members come from the base class, so the initializer list cannot set them.
    host = parts.host;
    path = parts.path;
    port = parts.port;
    this->url = std::move(url);
    this->origin = std::move(origin);
}

RealWebSocket::~RealWebSocket() = default;

bool RealWebSocket::Connect()
{
    readyState = WsClient::Connecting;
    // Refused is the assumption for every early return below; the paths that may succeed on a
    // later try change it to Unavailable, and only a finished handshake sets None.
    m_failure = WsClient::ConnectFailure::Refused;
    if (!m_random.IsSeeded())
        return false;
    if (!m_transport->Connect(host, port)) {
        if (!m_transport->reached)
            m_failure = WsClient::ConnectFailure::Unavailable;
        return false;
    }
    if (!Handshake())
        return false;
    m_failure = WsClient::ConnectFailure::None;
    return true;
}

// Used only during the handshake, before the transport is made non-blocking. A write may take part
// of the text, so it goes on from there until everything is out; zero or a negative result ends
// it.
bool RealWebSocket::WriteAll(const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        long written = m_transport->Write(reinterpret_cast<const std::uint8_t*>(text.data()) + done, text.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool RealWebSocket::Handshake()
{
    unsigned char keyBytes[16];
    if (!m_random.Fill(keyBytes, sizeof keyBytes))
        return false;
    // CheckResponse gets this same key later, to compare the server's Sec-WebSocket-Accept with
    // it.
    std::string key = WsHandshake::EncodeKey(keyBytes);
    if (!WriteAll(WsHandshake::BuildRequest(host, port, path, origin, key))) {
        std::printf("ERROR: could not send the upgrade request to: %s\n", url.c_str());
        m_failure = WsClient::ConnectFailure::Unavailable;
        return false;
    }

    // Read until the empty line; whatever follows it already belongs to the frames.
    std::string received;
    std::size_t headerEnd = 0;
    while (headerEnd == 0) {
        char chunk[1024];
        long count = m_transport->Read(reinterpret_cast<std::uint8_t*>(chunk), sizeof chunk);
        if (count <= 0) {
            std::printf("ERROR: no upgrade answer from: %s\n", url.c_str());
            m_failure = WsClient::ConnectFailure::Unavailable;
            return false;
        }
        received.append(chunk, static_cast<std::size_t>(count));
        // The answer may come in pieces of any size: only a status line that is already longer
        // than any real one, with or without its end, is refused before the rest arrives.
        const std::size_t lineEnd = received.find("\r\n");
        if ((lineEnd == std::string::npos ? received.size() : lineEnd) >= MaxStatusLine) {
            std::printf("ERROR: Got invalid status line connecting to: %s\n", url.c_str());
            return false;
        }
        headerEnd = WsHandshake::FindHeaderEnd(received);
        // The limit applies only while the end of the headers has not been found, so frames that
        // arrive together with a complete answer do not count against it.
        if (headerEnd == 0 && received.size() > MaxHeaderBlock) {
            std::printf("ERROR: upgrade answer too long from: %s\n", url.c_str());
            return false;
        }
    }

    std::string statusLine;
    switch (WsHandshake::CheckResponse(std::string_view(received).substr(0, headerEnd), key, statusLine)) {
    case WsHandshake::Result::Accepted:
        break;
    case WsHandshake::Result::BadStatusLine:
        std::printf("ERROR: Got invalid status line connecting to: %s\n", url.c_str());
        return false;
    case WsHandshake::Result::BadStatus:
        std::printf("ERROR: Got bad status connecting to %s: %s\n", url.c_str(), statusLine.c_str());
        if (IsDownForNow(statusLine))
            m_failure = WsClient::ConnectFailure::Unavailable;
        return false;
    case WsHandshake::Result::NotUpgraded:
        std::printf("ERROR: the server did not upgrade the connection: %s\n", url.c_str());
        return false;
    case WsHandshake::Result::BadAccept:
        std::printf("ERROR: wrong Sec-WebSocket-Accept from: %s\n", url.c_str());
        return false;
    }
    // Frames may arrive in the same read as the answer: with 264 bytes received and headers ending
    // at 129, the remaining 135 are kept and the next Dispatch can decode them without another
    // read.
    receiveBuffer.assign(received.begin() + static_cast<std::ptrdiff_t>(headerEnd), received.end());
    m_receiveStart = 0;

    readyState = WsClient::Open;
    // Has to come after the handshake, whose loops treat a read or write without progress as a
    // failure; from here on Poll relies on calls that return instead of waiting.
    m_transport->SetNonBlocking();
    if (debugLog)
        std::printf("%s Connected to: %s\n", TimeStamp(logName).c_str(), url.c_str());
    return true;
}

void RealWebSocket::NextMaskKey(std::uint8_t key[4])
{
    // The pool of 256 bytes yields 64 keys of 4 bytes. m_maskUsed starts at 256, so the first call
    // fills the pool; the key at offset 252 still fits, and the one after it causes the next fill.
    if (m_maskUsed + 4 > sizeof m_maskPool) {
        // Should the generator ever fail, the previous bytes still mask correctly.
        m_random.Fill(m_maskPool, sizeof m_maskPool);
        m_maskUsed = 0;
    }
    std::memcpy(key, m_maskPool + m_maskUsed, 4);
    m_maskUsed += 4;
}

void RealWebSocket::SendFrame(std::uint8_t opcode, std::string_view payload, bool terminate)
{
    // Outside Open the frame is dropped without notice, so nothing can be queued behind a close
    // frame.
    if (readyState != WsClient::Open)
        return;
    std::uint8_t key[4];
    if (useMask)
        NextMaskKey(key);
    // Every text and ping payload carries a 0 byte at its end: the STOMP frame terminator.
    std::string bytes(payload);
    if (terminate)
        bytes += '\0';
    // This only queues the frame; the bytes leave with the next Flush. Appending behind unsent
    // bytes keeps frames in the order they were sent.
    WsFrameCodec::AppendFrame(sendBuffer, opcode, true, reinterpret_cast<const std::uint8_t*>(bytes.data()),
        bytes.size(), useMask ? key : nullptr);
    if (debugLog) {
        std::printf("%s send data type(%s) - %s\n", TimeStamp(logName).c_str(), WsFrameCodec::OpcodeName(opcode),
            Redacted(payload).c_str());
    }
}

void RealWebSocket::SendText(std::string_view text)
{
    SendFrame(WsText, text, true);
}

void RealWebSocket::SendBareText(std::string_view text)
{
    SendFrame(WsText, text, false);
}

void RealWebSocket::SendPing()
{
    SendFrame(WsPing, {}, true);
}

void RealWebSocket::Close()
{
    CloseWith(0);
}

void RealWebSocket::CloseWith(std::uint16_t status)
{
    // At most one close frame is queued: a second Close, or the answer to the peer's close after
    // ours, ends here and leaves the deadline alone.
    if (readyState == WsClient::Closing || readyState == WsClient::Closed)
        return;
    readyState = WsClient::Closing;
    std::uint8_t key[4] {};
    if (useMask)
        NextMaskKey(key);
    // The status goes out high byte first: 1002 becomes 3 and 234. A status of 0 means none was
    // given, and the frame then has an empty payload.
    std::uint8_t code[2] { static_cast<std::uint8_t>(status >> 8), static_cast<std::uint8_t>(status) };
    // Appended directly, because SendFrame would refuse now that the state is Closing.
    WsFrameCodec::AppendFrame(sendBuffer, WsClose, true, code, status ? 2 : 0, useMask ? key : nullptr);
    m_closeDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.closeTimeoutMs);
}

// Drops everything received and any half-built message, then starts the close. A payload view into
// either buffer is stale afterwards, so Dispatch leaves its loop right after calling this.
void RealWebSocket::ProtocolError(std::uint16_t status, const char* reason)
{
    std::printf("%s: %s from %s, closing\n", logName.empty() ? "WebSocket" : logName.c_str(), reason, url.c_str());
    receiveBuffer.clear();
    m_receiveStart = 0;
    messageBuffer.clear();
    m_inMessage = false;
    CloseWith(status);
}

void RealWebSocket::Fail(int code, std::string text, bool ended, const WsClient::ErrorCallback& onError)
{
    m_transport->Close();
    // Set before the callback runs, so that a listener asking for the ready state already sees
    // Closed.
    readyState = WsClient::Closed;
    std::fputs(ended ? "Connection closed!\n" : "Connection error!\n", stderr);
    if (onError)
        onError(WsError { code, std::move(text) });
}

void RealWebSocket::FailTransfer(bool sending, long result, const WsClient::ErrorCallback& onError)
{
    // Saved first, since later library calls may overwrite errno. The message reports this number,
    // not the negative result.
    int error = errno;
    if (result == 0) {
        Fail(WsError::Closed, sending ? "socket send Connection closed" : "socket recv Connection closed", true, onError);
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, sending ? "socket send or SSL_write returned a nagative value(%d)"
                                             : "socket recv or SSL_read returned a nagative value(%d)", error);
    Fail(sending ? WsError::SendError : WsError::ReceiveError, text, false, onError);
}

// Reads first, then writes, so replies queued by the Dispatch before this call leave now. The
// timeout is not used. If Receive has failed the connection, Flush is skipped and the error is
// reported once.
void RealWebSocket::Poll(int, const WsClient::ErrorCallback& onError)
{
    if (readyState == WsClient::Closed || readyState == WsClient::Connecting)
        return;
    Receive(onError);
    if (readyState != WsClient::Closed)
        Flush(onError);
    if (readyState != WsClient::Closing)
        return;
    // A peer that stops reading must not keep a closing connection alive.
    if (m_sendStart == sendBuffer.size() || std::chrono::steady_clock::now() >= m_closeDeadline) {
        m_transport->Close();
        readyState = WsClient::Closed;
        if (onError)
            onError(WsError { WsError::Closed, "Connection closed" });
    }
}

void RealWebSocket::Receive(const WsClient::ErrorCallback& onError)
{
    // Reading stops once a poll has taken this much, so a flood cannot hold the frame thread.
    std::size_t limit = std::max<std::size_t>(m_options.maxMessageBytes + 16, 1u << 20);
    std::size_t taken = 0;
    // Read into a buffer of its own: growing the receive buffer for each read would clear a read
    // step's worth of bytes on every frame's poll that finds nothing.
    if (m_readStep.size() < ReadStep)
        m_readStep.resize(ReadStep);
    while (taken < limit) {
        long count = m_transport->Read(m_readStep.data(), ReadStep);
        if (count > 0) {
            receiveBuffer.insert(receiveBuffer.end(), m_readStep.begin(), m_readStep.begin() + count);
            taken += static_cast<std::size_t>(count);
            continue;
        }
        // Would-block is the normal end of a poll's reading; 0 or any other negative result closes
        // the connection.
        if (count != BaseSocket::IoWouldBlock)
            FailTransfer(false, count, onError);
        return;
    }
}

void RealWebSocket::Flush(const WsClient::ErrorCallback& onError)
{
    while (m_sendStart < sendBuffer.size()) {
        long written = m_transport->Write(sendBuffer.data() + m_sendStart, sendBuffer.size() - m_sendStart);
        if (written > 0) {
            // After a partial write only the offset moves: with 10,000 bytes queued and 4,000
            // taken, the next write starts at byte 4,000.
            m_sendStart += static_cast<std::size_t>(written);
            continue;
        }
        if (written == BaseSocket::IoWouldBlock) {
            // Keep the rest for the next poll, unless the peer has stopped reading altogether.
            if (sendBuffer.size() - m_sendStart <= m_options.maxMessageBytes + (1u << 20))
                return;
        }
        FailTransfer(true, written, onError);
        return;
    }
    sendBuffer.clear();
    m_sendStart = 0;
}

void RealWebSocket::Dispatch(const WsClient::MessageCallback& onMessage, void* user)
{
    // Closed is let through on purpose of the check: messages read before the connection ended are
    // still delivered.
    if (readyState == WsClient::Connecting)
        return;
    for (;;) {
        std::uint8_t* data = receiveBuffer.data() + m_receiveStart;
        std::size_t available = receiveBuffer.size() - m_receiveStart;
        WsFrameHeader header;
        WsHeaderResult result = WsFrameCodec::ReadHeader(data, available, header);
        if (result == WsHeaderResult::NeedMore)
            break;
        if (result == WsHeaderResult::Invalid) {
            ProtocolError(CloseProtocolError, "malformed frame");
            break;
        }
        if (header.masked) {
            ProtocolError(CloseProtocolError, "masked frame");
            break;
        }
        // Tested on the header alone, so an oversized frame is refused without collecting its
        // payload, and before the length is narrowed to size_t.
        if (header.payloadLength > m_options.maxMessageBytes) {
            ProtocolError(CloseTooBig, "frame larger than the message limit");
            break;
        }
        std::size_t size = static_cast<std::size_t>(header.payloadLength);
        if (available - header.headerSize < size)
            break;
        std::string_view payload(reinterpret_cast<const char*>(data + header.headerSize), size);
        // Moved on before the frame is handled, because ProtocolError and the close case reset it
        // to 0. The payload view stays valid meanwhile, as the bytes themselves are not moved
        // until the loop is over.
        m_receiveStart += header.headerSize + size;

        switch (header.opcode) {
        case WsContinuation:
        case WsText:
        case WsBinary: {
            bool continuation = header.opcode == WsContinuation;
            // A continuation is allowed only inside a message, and text or binary only outside
            // one. Control frames do not pass here, so a ping between two fragments leaves the
            // message intact.
            if (continuation != m_inMessage) {
                ProtocolError(CloseProtocolError, continuation ? "continuation without a message" : "new message inside a fragmented one");
                return;
            }
            // An unfragmented message skips the copy. For text without fin, then a continuation
            // with fin, the first is stored and sets m_inMessage, the second is appended and
            // clears it, and the joined text is delivered.
            if (!header.fin || m_inMessage) {
                if (messageBuffer.size() + size > m_options.maxMessageBytes) {
                    ProtocolError(CloseTooBig, "message larger than the message limit");
                    return;
                }
                messageBuffer.append(payload);
                m_inMessage = !header.fin;
                if (!header.fin)
                    break;
                payload = messageBuffer;
            }
            if (debugLog)
                DebugLine("%s recv %s\n", std::string(payload));
            if (onMessage)
                onMessage(payload, user);
            // Cleared only after the callback, since the payload of a joined message is a view
            // into this buffer.
            messageBuffer.clear();
            break;
        }
        case WsPing:
            if (debugLog)
                DebugLine("%s recv ping %s\n", std::string(payload));
            // The pong echoes the ping's application data unchanged.
            SendFrame(WsPong, payload, false);
            break;
        case WsPong:
            if (debugLog)
                DebugLine("%s recv pong \n", {});
            if (onMessage)
                onMessage(PongNotice, user);
            break;
        case WsClose:
            if (debugLog)
                DebugLine("%s recv close \n", {});
            // Answers the peer's close; when we began the closing ourselves, this does nothing.
            Close();
            // Nothing may follow a close frame.
            receiveBuffer.clear();
            m_receiveStart = 0;
            return;
        }
    }
    // Dispatched bytes leave the front in one move, not frame by frame.
    if (m_receiveStart == receiveBuffer.size()) {
        receiveBuffer.clear();
        m_receiveStart = 0;
    } else if (m_receiveStart >= 64 * 1024 || m_receiveStart * 2 >= receiveBuffer.size()) {
        // Moving the remainder costs time, so it waits until 64 KB or half the buffer is used up:
        // with 10 KB of 100 KB dispatched nothing moves, with 60 KB the other 40 KB go to the
        // front.
        receiveBuffer.erase(receiveBuffer.begin(), receiveBuffer.begin() + static_cast<std::ptrdiff_t>(m_receiveStart));
        m_receiveStart = 0;
    }
}

void RealWebSocket::DebugLine(const char* format, const std::string& text) const
{
    std::printf(format, TimeStamp(logName).c_str(), text.c_str());
}
