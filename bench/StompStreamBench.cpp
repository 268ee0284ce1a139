// MESSAGE frames from a local server through one STOMP client into a counting handler: how many
// frames a second one client takes, what a frame costs the frame thread, and how long a frame takes
// from the server's write to the handler.
#include "net/BaseSocket.h"
#include "net/RealWebSocket.h"
#include "net/StompFrame.h"
#include "net/TukStompClient.h"
#include "net/WsFrameCodec.h"
#include "net/WsHandshake.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A quote update of the usual size.
const std::string QuoteBody =
    R"({"s":"2330","t":"133001","p":"612.00","v":"3","tv":"28817","b":"611.00","a":"612.00","h":"618.00","l":"605.00"})";

std::string ServerFrame(const std::string& text)
{
    // The closing null leaves the frame unmasked, as the WebSocket standard has servers send;
    // ReadFrame, on the receiving side, counts the four mask bytes that a client's frame carries.
    std::vector<std::uint8_t> out;
    WsFrameCodec::AppendFrame(out, WsText, true, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), nullptr);
    return std::string(out.begin(), out.end());
}

std::string MessageFrame(const std::string& body)
{
    // The header list is flat, with each name followed by its value. The NUL that ends a STOMP
    // frame is added after Serialize, so one WebSocket message holds one whole STOMP frame.
    StompFrame frame("MESSAGE", { "subscription", "sub-1", "destination", "/topic/stock.2330" }, body);
    return ServerFrame(frame.Serialize() + '\0');
}

class CountingClient : public TukStompClient {
public:
    std::string GetName() const override { return "BenchStomp"; }
    std::string GetUrl() const override { return url; }
    void SendConnect() override { SendConnectFrame("bench-token"); }
    void OnMessage(const std::string&, const std::string&, const std::string& body) override
    {
        // Plain members without a lock: the benchmarks read them on the same thread that calls
        // Tick or OnMessage, and the server thread never touches them.
        ++count;
        lastBody = body;
    }
    std::string url;
    std::size_t count { 0 };
    std::string lastBody;
};

// A WebSocket server on a loopback port for one client: the upgrade, CONNECTED, then frames.
class LocalServer {
public:
    LocalServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing leaves the port at 0, so the kernel picks a free one, and getsockname below
        // reads it back. The socket already listens when the constructor returns, so a client may
        // connect before the server thread reaches accept.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~LocalServer()
    {
        // The flag must be set before the join, because the bodies given to Serve loop until they
        // see it or a write fails. m_peer is written on the server thread, so it is read only
        // after the join.
        stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listen);
    }
    // Runs body(socket) on the server thread once the client has connected and sent CONNECT.
    template<typename Body> void Serve(Body body)
    {
        // To be called once per server, since assigning over a running std::thread ends the
        // process. The thread holds its own copy of body but only a pointer to the server, which
        // the destructor keeps valid by joining. accept does not watch stop, so a client has to
        // connect before that join can finish.
        m_thread = std::thread([this, body] {
            m_peer = ::accept(m_listen, nullptr, nullptr);
            // Without this, Nagle's algorithm could hold back a small frame until earlier data is
            // acknowledged, and the latency figure would include that wait.
            int on = 1;
            ::setsockopt(m_peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            std::string request = ReadUntil("\r\n\r\n");
            // 19 is the length of "Sec-WebSocket-Key: ", so the key runs from there to the end of
            // its line. The client checks the accept value derived from it.
            std::size_t at = request.find("Sec-WebSocket-Key: ") + 19;
            std::string key = request.substr(at, request.find("\r\n", at) - at);
            WriteAll("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
                + WsHandshake::AcceptFor(key) + "\r\n\r\n");
            // The first frame after the upgrade is taken to be CONNECT and dropped unread. The
            // reply's heart-beat of 0,0 turns heartbeats off in both directions, and its NUL is
            // appended as a string because one inside the literal would end the conversion from
            // const char*.
            ReadFrame();
            WriteAll(ServerFrame("CONNECTED\nversion:1.1\nheart-beat:0,0\n\n" + std::string(1, '\0')));
            body(*this);
        });
    }
    bool WriteAll(const std::string& bytes)
    {
        // send may take only part of the bytes, so the loop goes on from where it stopped. stop is
        // looked at between sends, not during one that blocks on a full buffer. The result is
        // false if the peer is gone or stop cut the write short; MSG_NOSIGNAL turns a closed peer
        // into that false instead of a SIGPIPE.
        std::size_t done = 0;
        while (done < bytes.size() && !stop) {
            ssize_t sent = ::send(m_peer, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += static_cast<std::size_t>(sent);
        }
        return done == bytes.size();
    }
    // Skips one client frame (masked, shorter than 64 KiB).
    void ReadFrame()
    {
        std::string header = ReadCount(2);
        // The low seven bits are the length and the top bit is the mask flag. A value of 126 means
        // the length is in the next two bytes, high byte first: 0x01 0x2C gives 256 + 44 = 300,
        // and then 4 mask bytes and 300 payload bytes are skipped.
        std::size_t length = static_cast<std::uint8_t>(header[1]) & 0x7F;
        if (length == 126) {
            std::string extended = ReadCount(2);
            length = (static_cast<std::uint8_t>(extended[0]) << 8) | static_cast<std::uint8_t>(extended[1]);
        }
        ReadCount(4 + length);
    }
    std::string ReadCount(std::size_t count)
    {
        // The result has count bytes even if the connection ends early, with the rest left as
        // zeros, so ReadFrame can index it without a check.
        std::string bytes(count, '\0');
        std::size_t done = 0;
        while (done < count) {
            ssize_t got = ::recv(m_peer, bytes.data() + done, count - done, 0);
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return bytes;
    }
    std::string ReadUntil(const std::string& end)
    {
        std::string text;
        // One byte at a time, so that nothing past the end marker is consumed and a frame right
        // behind the request is still there for ReadFrame.
        char c;
        while (text.find(end) == std::string::npos && ::recv(m_peer, &c, 1, 0) == 1)
            text += c;
        return text;
    }

    int port { 0 };
    std::atomic<bool> stop { false };
    // A counter of frames asked for, not a time: the latency benchmark raises it by one and the
    // server answers with one frame.
    std::atomic<long> sendAt { 0 };

private:
    int m_listen { -1 };
    int m_peer { -1 };
    std::thread m_thread;
};

void ConnectClient(CountingClient& client, int port)
{
    client.url = "ws://127.0.0.1:" + std::to_string(port) + "/bench";
    // Work handed to this service runs inside the call, on the caller's thread, so no other thread
    // enters the handler through it.
    TukStompClient::SetServices({ {}, {}, [](std::function<void()> work) {
        work();
        return true;
    } });
    client.Connect();
    client.Tick(0);
    client.Connect();
    // Serve must have been called before this, for the loop has no time limit and ends only once
    // the server thread has answered the upgrade and sent CONNECTED.
    while (client.GetState() != TukStompClient::Connected)
        client.Tick(0);
}

// Frames per second through one client over loopback TCP; the server writes as fast as it can.
void BM_MessageThroughput(benchmark::State& state)
{
    LocalServer server;
    // 256 frames go out per WriteAll, which keeps the server's share of system calls a frame low,
    // so the client is more likely to be the limit.
    std::string batch;
    for (int i = 0; i < 256; ++i)
        batch += MessageFrame(QuoteBody);
    server.Serve([batch](LocalServer& self) {
        while (!self.stop && self.WriteAll(batch)) { }
    });
    CountingClient client;
    ConnectClient(client, server.port);
    std::size_t target = 0;
    for (auto _ : state) {
        // The target adds up over iterations because one Tick may deliver more than is needed. If
        // the first iteration ends at 1,040 messages, the second waits for only 960 more to reach
        // 2,000, and no surplus is lost.
        target += 1000;
        while (client.count < target)
            client.Tick(0);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(target));
    server.stop = true;
    client.Disconnect();
}
BENCHMARK(BM_MessageThroughput)->Unit(benchmark::kMillisecond);

// From the server's write of one frame to the handler, the client polling without pause.
void BM_FrameLatency(benchmark::State& state)
{
    LocalServer server;
    server.Serve([](LocalServer& self) {
        long sent = 0;
        while (!self.stop) {
            long wanted = self.sendAt.load();
            if (wanted == sent) {
                std::this_thread::yield();
                continue;
            }
            sent = wanted;
            // Taken before the frame is built, so the measured time includes serialising it. The
            // stamp travels as the message body.
            long stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
            if (!self.WriteAll(MessageFrame(std::to_string(stamp))))
                return;
        }
    });
    CountingClient client;
    ConnectClient(client, server.port);
    for (auto _ : state) {
        std::size_t before = client.count;
        server.sendAt.fetch_add(1);
        while (client.count == before)
            client.Tick(0);
        // The clock is read once Tick has returned. Both stamps come from the same steady clock in
        // one process, so they can be subtracted; 45,000 ns is reported as 0.000045 s.
        long now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        state.SetIterationTime(static_cast<double>(now - std::stol(client.lastBody)) / 1e9);
    }
    server.stop = true;
    client.Disconnect();
}
// Manual time counts only what SetIterationTime reports, which leaves out the server thread's
// delay in noticing sendAt.
BENCHMARK(BM_FrameLatency)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What one frame costs the frame thread: WebSocket decoding, STOMP parsing and the handler, with
// the bytes already received (an in-memory transport).
class MemoryTransport : public BaseSocket {
public:
    bool Connect(const std::string&, int) override { return true; }
    void Close() override { }
    void SetNonBlocking() override { }
    // Answers the upgrade request; everything later is taken and dropped.
    long Write(const std::uint8_t* data, std::size_t count) override
    {
        // The first write is expected to hold the whole upgrade request, key line included.
        if (!m_upgraded) {
            std::string request(reinterpret_cast<const char*>(data), count);
            std::size_t at = request.find("Sec-WebSocket-Key: ") + 19;
            pending = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
                + WsHandshake::AcceptFor(request.substr(at, request.find("\r\n", at) - at)) + "\r\n\r\n";
            m_upgraded = true;
        }
        return static_cast<long>(count);
    }
    long Read(std::uint8_t* buffer, std::size_t count) override
    {
        // An empty buffer means nothing has arrived yet, not that the connection closed.
        if (pending.empty())
            return IoWouldBlock;
        std::size_t take = std::min(count, pending.size());
        std::copy_n(pending.begin(), take, buffer);
        // What did not fit stays for the next call. Moving the remainder to the front is part of
        // the measured time.
        pending.erase(0, take);
        return static_cast<long>(take);
    }
    std::string pending;

private:
    bool m_upgraded { false };
};

void BM_DecodePerFrame(benchmark::State& state)
{
    auto transport = std::make_unique<MemoryTransport>();
    // The socket takes ownership of the transport, so this pointer is kept to refill it and is
    // valid only while the socket holds it.
    MemoryTransport* wire = transport.get();
    WsClient::UrlParts parts { false, "127.0.0.1", 1, "" };
    RealWebSocket socket(std::move(transport), parts, "ws://127.0.0.1:1/", "", true, WsClient::Options {});
    if (!socket.Connect()) {
        state.SkipWithError("the in-memory upgrade failed");
        return;
    }
    std::string batch;
    for (int i = 0; i < 1000; ++i)
        batch += MessageFrame(QuoteBody);
    CountingClient handler;
    for (auto _ : state) {
        // The refill is inside the timed loop, so each iteration also pays for copying the batch.
        wire->pending = batch;
        socket.Poll(0, {});
        socket.Dispatch([&](std::string_view message, void*) {
            StompFrame frame;
            frame.Parse(message);
            handler.OnMessage(std::string(frame.GetHeader("subscription")), std::string(frame.GetHeader("destination")), frame.body);
        }, nullptr);
    }
    // The handler's own count is used, so the rate rests on messages actually delivered and not on
    // an assumed 1,000 an iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(handler.count));
}
BENCHMARK(BM_DecodePerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
