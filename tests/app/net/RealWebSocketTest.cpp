/*
 * Runs RealWebSocket against an in-memory peer, from the upgrade request through framing, limits
 * and closing. A test keeps a Wire that it shares with the FakeTransport inside the socket: it
 * queues server bytes there, drives the socket with PollAndDispatch, then reads back what the
 * client wrote. While the transport still blocks, it answers the upgrade request itself; once the
 * socket switches it to non-blocking, it only moves bytes. Open binds the socket to the wire
 * current at that moment, so a test that needs a new peer replaces the wire before calling Open.
 */
#include "net/RealWebSocket.h"
#include "net/StompFrame.h"
#include "net/WsFrameCodec.h"
#include "net/WsHandshake.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both ends of an in-memory connection: what the client wrote, and what the server has sent.
struct Wire {
    // Bytes not read yet. Read takes them from the front, and the upgrade answer is inserted at
    // the front, so frames queued before Connect come out behind the answer.
    std::string fromServer;
    // Everything the transport has accepted, upgrade request included. Nothing is removed from it,
    // so sizes and frames are judged over the whole connection.
    std::string fromClient;
    bool connectOk { true };
    bool upgrade { true };            // answer the upgrade request with a proper 101
    std::string answer;               // or with this text
    bool ended { false };             // the server closed: reads return 0 once the data is taken
    bool readError { false };
    bool endless { false };           // reads never run dry
    std::size_t writeRoom { SIZE_MAX }; // bytes the socket takes before a write would block
    std::size_t firstRead { SIZE_MAX };  // the most one read gives: the first one
    std::size_t laterReads { SIZE_MAX }; // and every one after it
    // Counts only the reads that had queued bytes to give. A read that finds nothing does not use
    // up firstRead.
    int reads { 0 };
    bool closed { false };
    // True until the socket calls SetNonBlocking. It marks the handshake phase: only then does a
    // write trigger the upgrade answer, and only then does an empty read mean end of stream on its
    // own.
    bool blocking { true };
};

class FakeTransport : public BaseSocket {
public:
    explicit FakeTransport(std::shared_ptr<Wire> wire) : m_wire(std::move(wire)) {}
    bool Connect(const std::string&, int) override { return m_wire->connectOk; }
    void Close() override { m_wire->closed = true; }
    void SetNonBlocking() override { m_wire->blocking = false; }
    long Write(const std::uint8_t* data, std::size_t count) override
    {
        // After Close both directions fail, so a socket that goes on using its transport gets an
        // error instead of quietly adding bytes.
        if (m_wire->closed)
            return IoError;
        std::size_t take = std::min(count, m_wire->writeRoom);
        if (take == 0)
            return IoWouldBlock;
        // SIZE_MAX means no limit and must stay untouched. Any other value is a budget that runs
        // down: with room for 10, a 107-byte write takes 10, and the next one would block.
        m_wire->writeRoom -= m_wire->writeRoom == SIZE_MAX ? 0 : take;
        m_wire->fromClient.append(reinterpret_cast<const char*>(data), take);
        // The request text stays in fromClient, so without this check every later frame written
        // would find it again and put another answer in front of the server's data.
        if (m_wire->blocking)
            AnswerUpgrade();
        return static_cast<long>(take);
    }
    long Read(std::uint8_t* buffer, std::size_t count) override
    {
        if (m_wire->closed || m_wire->readError)
            return IoError;
        // The pair 0x81 0x00 is a whole unmasked text frame of length zero, so two bytes make one
        // message. The flag has to be set after Connect, because it hides fromServer and with it
        // the upgrade answer.
        if (m_wire->endless) {
            // Empty text frames without end.
            for (std::size_t i = 0; i < count; ++i)
                buffer[i] = i % 2 ? 0x00 : 0x81;
            return static_cast<long>(count);
        }
        // A blocking read with nothing queued returns 0 instead of waiting, so an incomplete
        // upgrade answer looks like a peer that hung up and the test cannot hang. Once
        // non-blocking, only ended gives 0.
        if (m_wire->fromServer.empty())
            return m_wire->ended || m_wire->blocking ? 0 : IoWouldBlock;
        const std::size_t most = m_wire->reads++ == 0 ? m_wire->firstRead : m_wire->laterReads;
        std::size_t take = std::min({ count, m_wire->fromServer.size(), most });
        std::copy_n(m_wire->fromServer.begin(), take, buffer);
        m_wire->fromServer.erase(0, take);
        return static_cast<long>(take);
    }

private:
    void AnswerUpgrade()
    {
        // The request may come in several writes; it is answered only when the blank line that
        // ends its header has been written.
        if (m_wire->fromClient.find("\r\n\r\n") == std::string::npos)
            return;
        if (!m_wire->upgrade) {
            m_wire->fromServer.insert(0, m_wire->answer);
            return;
        }
        // 19 is the length of the header label with its colon and space, so the key starts right
        // behind it and runs to the line end.
        std::size_t at = m_wire->fromClient.find("Sec-WebSocket-Key: ") + 19;
        std::string key = m_wire->fromClient.substr(at, m_wire->fromClient.find("\r\n", at) - at);
        m_wire->fromServer.insert(0, "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                     "Sec-WebSocket-Accept: " + WsHandshake::AcceptFor(key) + "\r\n\r\n");
    }
    std::shared_ptr<Wire> m_wire;
};

// The null mask argument leaves the frame unmasked, as a server must send it. With fin false the
// frame opens or continues a fragmented message.
std::string ServerFrame(std::uint8_t opcode, std::string_view payload, bool fin = true)
{
    std::vector<std::uint8_t> out;
    WsFrameCodec::AppendFrame(out, opcode, fin, reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size(), nullptr);
    return std::string(out.begin(), out.end());
}

struct ClientFrame {
    std::uint8_t opcode;
    std::string payload;
    std::string key;
};

// Decodes what the client wrote after its upgrade request.
std::vector<ClientFrame> ClientFrames(const Wire& wire)
{
    std::vector<ClientFrame> frames;
    // A copy, because unmasking below works in place; the wire keeps the raw bytes and can be
    // decoded again.
    std::string bytes = wire.fromClient.substr(wire.fromClient.find("\r\n\r\n") + 4);
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::size_t at = 0;
    WsFrameHeader header;
    // Stops when the rest holds no complete header. Payloads are taken to be there in full, so
    // call this only once the client's pending bytes have been written.
    while (WsFrameCodec::ReadHeader(data + at, bytes.size() - at, header) == WsHeaderResult::Complete) {
        EXPECT_TRUE(header.masked);
        // Has to come before the payload is copied out: data points into bytes, so the substr
        // below then yields plain text.
        WsFrameCodec::ApplyMask(data + at + header.headerSize, header.payloadLength, header.maskKey);
        frames.push_back({ header.opcode, bytes.substr(at + header.headerSize, header.payloadLength),
            std::string(reinterpret_cast<char*>(header.maskKey), 4) });
        at += header.headerSize + header.payloadLength;
    }
    return frames;
}

class RealWebSocketTest : public testing::Test {
protected:
    // Only builds the socket; each test calls Connect itself, so it can still change the wire or
    // check a failed connect.
    std::unique_ptr<RealWebSocket> Open(WsClient::Options options = {})
    {
        WsClient::UrlParts parts { false, "127.0.0.1", 47080, "stream/websocket" };
        auto socket = std::make_unique<RealWebSocket>(std::make_unique<FakeTransport>(wire), parts,
            "ws://127.0.0.1:47080/stream/websocket", "", true, options);
        return socket;
    }
    void PollAndDispatch(RealWebSocket& socket)
    {
        // Errors are collected from Poll and messages from Dispatch. Polling first lets one call
        // both read a frame and hand it over.
        socket.Poll(0, [this](const WsError& error) { errors.push_back(error); });
        socket.Dispatch([this](std::string_view message, void*) { messages.emplace_back(message); }, nullptr);
    }

    std::shared_ptr<Wire> wire = std::make_shared<Wire>();
    std::vector<std::string> messages;
    std::vector<WsError> errors;
};

TEST_F(RealWebSocketTest, UpgradesWithAFreshKeyAndKeepsFramesThatFollowTheAnswer)
{
    // Queued before Connect, so one read can return the answer and this frame together. The bytes
    // behind the answer must survive the handshake.
    wire->fromServer = ServerFrame(WsText, "early");
    auto socket = Open();
    ASSERT_TRUE(socket->Connect());
    EXPECT_EQ(socket->GetReadyState(), WsClient::Open);
    EXPECT_FALSE(wire->blocking);
    EXPECT_TRUE(wire->fromClient.starts_with("GET /stream/websocket HTTP/1.1\r\nHost: 127.0.0.1:47080\r\n"));
    // The key is 16 bytes in base64, which is always 24 characters.
    std::string firstKey = wire->fromClient.substr(wire->fromClient.find("Sec-WebSocket-Key: ") + 19, 24);

    PollAndDispatch(*socket);
    EXPECT_EQ(messages, std::vector<std::string> { "early" });

    auto wire2 = std::make_shared<Wire>();
    // The fixture's wire is now the new one. The first socket still holds the old one through its
    // transport.
    std::swap(wire, wire2);
    auto second = Open();
    ASSERT_TRUE(second->Connect());
    EXPECT_NE(wire->fromClient.substr(wire->fromClient.find("Sec-WebSocket-Key: ") + 19, 24), firstKey);
}

TEST_F(RealWebSocketTest, RefusesBadUpgradeAnswersAndTellsAnAbsentPeerFromARefusingOne)
{
    using enum WsClient::ConnectFailure;
    const struct {
        const char* name;
        std::string answer;
        WsClient::ConnectFailure failure;
    } answers[] = {
        { "forbidden", "HTTP/1.1 403 Forbidden\r\n\r\n", Refused },
        { "wrong accept", "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: x\r\n\r\n", Refused },
        { "not http", std::string(300, 'x'), Refused },
        // The peer hung up in the middle of its answer: it is away, not refusing.
        { "cut short", "HTTP/1.1 101 Switching", Unavailable },
        { "nothing", "", Unavailable },
        { "restarting", "HTTP/1.1 503 Service Unavailable\r\n\r\n", Unavailable },
        { "gateway down", "HTTP/1.1 502 Bad Gateway\r\n\r\n", Unavailable },
        { "gateway timed out", "HTTP/1.1 504 Gateway Timeout\r\n\r\n", Unavailable },
    };
    for (const auto& [name, answer, failure] : answers) {
        wire = std::make_shared<Wire>();
        // The table's text is sent as it stands, and after it the blocking read returns 0. "not
        // http" and "cut short" both end without a blank line, so only the bytes received can tell
        // them apart.
        wire->upgrade = false;
        wire->answer = answer;
        auto socket = Open();
        EXPECT_FALSE(socket->Connect()) << name;
        EXPECT_NE(socket->GetReadyState(), WsClient::Open) << name;
        EXPECT_EQ(socket->GetConnectFailure(), failure) << name;
    }
    wire = std::make_shared<Wire>();
    wire->connectOk = false;
    auto unreachable = Open();
    EXPECT_FALSE(unreachable->Connect());
    EXPECT_EQ(unreachable->GetConnectFailure(), Unavailable);
}

TEST_F(RealWebSocketTest, AnAnswerArrivingInPiecesConnectsWhereverItIsCut)
{
    // The upgrade answer and the STOMP server's first frame behind it, cut into two reads at every
    // byte, and read in steady pieces of a few bytes.
    const std::string connected = StompFrame("CONNECTED", { "version", "1.1", "heart-beat", "10000,10000" }).Serialize() + '\0';
    const std::string frame = ServerFrame(WsText, connected);
    // The header text without its accept value, plus 28 characters for that value: a 20-byte SHA-1
    // digest in base64.
    const std::size_t answerSize = std::string("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                               "Sec-WebSocket-Accept: \r\n\r\n").size() + 28;
    struct Pieces {
        std::size_t first;
        std::size_t later;
    };
    std::vector<Pieces> cuts;
    // Stops one short of the total, so the second read has at least one byte. The cut equal to
    // answerSize falls exactly between the answer and the frame.
    for (std::size_t cut = 1; cut < answerSize + frame.size(); ++cut)
        cuts.push_back({ cut, SIZE_MAX });
    for (std::size_t step : { 1u, 2u, 16u, 39u })
        cuts.push_back({ step, step });
    for (const Pieces& pieces : cuts) {
        SCOPED_TRACE("first read " + std::to_string(pieces.first) + ", later ones " + std::to_string(pieces.later));
        wire = std::make_shared<Wire>();
        wire->fromServer = frame;
        wire->firstRead = pieces.first;
        wire->laterReads = pieces.later;
        messages.clear();
        auto socket = Open();
        ASSERT_TRUE(socket->Connect());
        EXPECT_EQ(socket->GetConnectFailure(), WsClient::ConnectFailure::None);
        // The bound turns a frame that never completes into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 3 && messages.empty(); ++i)
            PollAndDispatch(*socket);
        ASSERT_EQ(messages, std::vector<std::string> { connected });
        StompFrame read;
        read.Parse(messages.front());
        EXPECT_EQ(read.command, "CONNECTED");
        EXPECT_EQ(read.GetHeader("heart-beat"), "10000,10000");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(RealWebSocketTest, ReceivesMessagesOfEveryLengthForm)
{
    auto socket = Open();
    ASSERT_TRUE(socket->Connect());
    // The edges of the three length forms: 125 is the last to fit the 7-bit field, 126 and 65535
    // bound the 16-bit form, and 65536 is the first to need 64 bits.
    for (std::size_t size : { 125u, 126u, 65535u, 65536u, 300000u }) {
        std::string text(size, 'q');
        // Replaces the last character, so the size stays the same. The message must arrive with
        // this zero byte still in it.
        text.back() = '\0';
        wire->fromServer += ServerFrame(WsText, text);
    }
    for (int i = 0; i < 10; ++i)
        PollAndDispatch(*socket);
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].size(), 125u);
    EXPECT_EQ(messages[1].size(), 126u);
    EXPECT_EQ(messages[2].size(), 65535u);
    EXPECT_EQ(messages[3].size(), 65536u);
    EXPECT_EQ(messages[4], std::string(299999, 'q') + '\0');
    EXPECT_TRUE(errors.empty());
}

TEST_F(RealWebSocketTest, SendsMaskedFramesWithTheTerminatorAndAFreshMaskEach)
{
    auto socket = Open();
    ASSERT_TRUE(socket->Connect());
    socket->SendText("CONNECT\n\n");
    // SendText adds a zero byte, so this becomes a payload of 70001 bytes and needs the 64-bit
    // length form.
    socket->SendText(std::string(70000, 's'));
    socket->SendPing();
    socket->SendBareText("\n");
    PollAndDispatch(*socket);
    auto frames = ClientFrames(*wire);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[3].opcode, WsText);
    EXPECT_EQ(frames[3].payload, "\n") << "a heart-beat line carries no terminator";
    EXPECT_EQ(frames[0].opcode, WsText);
    EXPECT_EQ(frames[0].payload, std::string("CONNECT\n\n", 9) + '\0');
    EXPECT_EQ(frames[1].payload.size(), 70001u);
    EXPECT_EQ(frames[2].opcode, WsPing);
    EXPECT_EQ(frames[2].payload, std::string(1, '\0'));
    EXPECT_NE(frames[0].key, frames[1].key);
    EXPECT_NE(frames[1].key, frames[2].key);
}

TEST_F(RealWebSocketTest, JoinsFragmentsAndAnswersAPingBetweenThem)
{
    auto socket = Open();
    ASSERT_TRUE(socket->Connect());
    wire->fromServer = ServerFrame(WsText, "MESSAGE\n", false) + ServerFrame(WsContinuation, "\nbo", false)
        + ServerFrame(WsPing, "between") + ServerFrame(WsContinuation, "dy") + ServerFrame(WsPong, "");
    // One byte at a time: half frames wait in the buffer for the rest.
    std::string bytes = std::exchange(wire->fromServer, {});
    for (char c : bytes) {
        wire->fromServer += c;
        PollAndDispatch(*socket);
    }
    // The fragments join once "dy" arrives, ahead of the pong. A pong from the server is handed
    // over as a text message, here 6 characters without a terminator.
    EXPECT_EQ(messages, (std::vector<std::string> { "MESSAGE\n\nbody", std::string("PONG\n\n", 6) }));
    auto frames = ClientFrames(*wire);
    // Only the ping is answered, with its own payload; the server's pong causes no frame.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].opcode, WsPong);
    EXPECT_EQ(frames[0].payload, "between");
}

struct FaultCase {
    const char* name;
    std::string bytes;
    std::uint16_t status;
};

TEST_F(RealWebSocketTest, FaultyFramesEndInACloseFrameAndAClosedSocket)
{
    std::string maskedByServer = ServerFrame(WsText, "x");
    // 0x81 is the mask bit plus length 1. The four zero key bytes inserted next leave the payload
    // "x" unchanged, so the mask bit is the only fault.
    maskedByServer[1] = static_cast<char>(0x81);
    maskedByServer.insert(2, "\0\0\0\0", 4);
    // 0x7F announces a 64-bit length, here 0x100001 or 1048577 bytes. That payload never arrives,
    // so the header alone must be enough to refuse the frame.
    std::string tooBig = "\x82\x7F" + std::string("\0\0\0\0\0\x10\0\x01", 8);
    const FaultCase cases[] = {
        { "reserved bits", "\xF1\x01\x41", RealWebSocket::CloseProtocolError },
        { "unknown opcode", "\x83\x00", RealWebSocket::CloseProtocolError },
        { "continuation without start", ServerFrame(WsContinuation, "x"), RealWebSocket::CloseProtocolError },
        { "new message inside fragments", ServerFrame(WsText, "a", false) + ServerFrame(WsText, "b"), RealWebSocket::CloseProtocolError },
        { "masked by the server", maskedByServer, RealWebSocket::CloseProtocolError },
        { "frame over the limit", tooBig, RealWebSocket::CloseTooBig },
        { "fragments over the limit", ServerFrame(WsText, std::string(800, 'a'), false) + ServerFrame(WsContinuation, std::string(300, 'b')),
            RealWebSocket::CloseTooBig },
    };
    for (const FaultCase& c : cases) {
        wire = std::make_shared<Wire>();
        errors.clear();
        messages.clear();
        WsClient::Options options;
        // In the fragment case 800 and 300 bytes each fit this limit, but their sum of 1100 does
        // not, so the joined size has to be checked.
        options.maxMessageBytes = 1000;
        auto socket = Open(options);
        ASSERT_TRUE(socket->Connect());
        // The good frame behind the fault must not be delivered, which the empty messages list
        // confirms.
        wire->fromServer = c.bytes + ServerFrame(WsText, "after");
        PollAndDispatch(*socket);
        EXPECT_EQ(socket->GetReadyState(), WsClient::Closing) << c.name;
        PollAndDispatch(*socket);
        EXPECT_EQ(socket->GetReadyState(), WsClient::Closed) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
        auto frames = ClientFrames(*wire);
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(frames[0].opcode, WsClose) << c.name;
        // The status travels high byte first; 1000, for instance, would be 0x03 0xE8.
        EXPECT_EQ(frames[0].payload, std::string({ static_cast<char>(c.status >> 8), static_cast<char>(c.status & 0xFF) })) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].code, WsError::Closed) << c.name;
        EXPECT_TRUE(wire->closed) << c.name;
    }
}

TEST_F(RealWebSocketTest, ServerCloseIsAnsweredAndEndsTheConnection)
{
    auto socket = Open();
    ASSERT_TRUE(socket->Connect());
    // 0x03E8 is status 1000, a normal closure. The text frame behind it must be dropped, and the
    // later SendText must add no frame.
    wire->fromServer = ServerFrame(WsClose, "\x03\xE8") + ServerFrame(WsText, "ignored");
    PollAndDispatch(*socket);
    socket->SendText("too late");
    PollAndDispatch(*socket);
    EXPECT_EQ(socket->GetReadyState(), WsClient::Closed);
    EXPECT_TRUE(messages.empty());
    auto frames = ClientFrames(*wire);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].opcode, WsClose);
}

TEST_F(RealWebSocketTest, AWriteThatWouldBlockKeepsItsBytesForTheNextPoll)
{
    auto socket = Open();
    ASSERT_TRUE(socket->Connect());
    std::size_t upgradeBytes = wire->fromClient.size();
    // Set after Connect, since the upgrade request needs room too. Ten bytes hold the 2-byte
    // header, the 4-byte mask and 4 of the 101 payload bytes, so the write stops inside the
    // payload.
    wire->writeRoom = 10;
    socket->SendText(std::string(100, 'w'));
    PollAndDispatch(*socket);
    EXPECT_EQ(socket->GetReadyState(), WsClient::Open);
    EXPECT_EQ(wire->fromClient.size(), upgradeBytes + 10);
    wire->writeRoom = SIZE_MAX;
    PollAndDispatch(*socket);
    auto frames = ClientFrames(*wire);
    // One intact frame shows that sending went on at byte 11; starting again from the header would
    // spoil the decoding.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, std::string(100, 'w') + '\0');
    EXPECT_TRUE(errors.empty());
}

TEST_F(RealWebSocketTest, ClosingGivesUpOnAPeerThatReadsNothing)
{
    WsClient::Options options;
    // With no time allowed for the close, a single poll is enough to end it although the close
    // frame can never be written.
    options.closeTimeoutMs = 0;
    auto socket = Open(options);
    ASSERT_TRUE(socket->Connect());
    wire->writeRoom = 0;
    socket->Close();
    socket->Close();
    socket->SendText("after close");
    PollAndDispatch(*socket);
    EXPECT_EQ(socket->GetReadyState(), WsClient::Closed);
    // Closing twice and sending afterwards must still report just one error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Connection closed");
}

TEST_F(RealWebSocketTest, EndOfStreamAndReadErrorsCloseWithTheirCodes)
{
    auto socket = Open();
    ASSERT_TRUE(socket->Connect());
    wire->fromServer = ServerFrame(WsText, "last words");
    // Data queued before the end is still read first: the message is delivered even though the
    // same poll finds the stream finished and closes.
    wire->ended = true;
    PollAndDispatch(*socket);
    EXPECT_EQ(socket->GetReadyState(), WsClient::Closed);
    EXPECT_EQ(messages, std::vector<std::string> { "last words" });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, WsError::Closed);
    EXPECT_EQ(errors[0].text, "socket recv Connection closed");

    wire = std::make_shared<Wire>();
    errors.clear();
    auto second = Open();
    ASSERT_TRUE(second->Connect());
    // Set only after Connect, because the handshake would fail on it as well.
    wire->readError = true;
    PollAndDispatch(*second);
    EXPECT_EQ(second->GetReadyState(), WsClient::Closed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, WsError::ReceiveError);
}

TEST_F(RealWebSocketTest, AFloodDoesNotHoldThePoll)
{
    WsClient::Options options;
    options.maxMessageBytes = 4096;
    auto socket = Open(options);
    ASSERT_TRUE(socket->Connect());
    wire->endless = true;
    std::size_t count = 0;
    for (int i = 0; i < 3; ++i) {
        socket->Poll(0, {});
        // Counts instead of storing, as the flood can bring hundreds of thousands of messages in a
        // poll.
        socket->Dispatch([&count](std::string_view, void*) { ++count; }, nullptr);
    }
    // Each poll stops after a bounded amount (1 MiB here), so three polls hand over a bounded count.
    EXPECT_GT(count, 0u);
    // 1 MiB at two bytes a frame is 524288 messages a poll, so at most 1572864 for three.
    EXPECT_LE(count, 3u * (1u << 20) / 2);
    EXPECT_EQ(socket->GetReadyState(), WsClient::Open);
}

} // namespace
