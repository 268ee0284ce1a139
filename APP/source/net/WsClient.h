#pragma once
// WebSocket client connections (RFC 6455) over TCP or TLS. Connecting blocks and belongs on the
// worker thread; afterwards the owner polls the connection once per frame, which never waits.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Handed to the poll error callback.
struct WsError {
    enum : int { ReceiveError = 2, Closed = 3, SendError = 4 };
    int code { 0 };
    std::string text;
};

namespace WsClient {

enum ReadyState : int { Closing = 0, Closed = 1, Connecting = 2, Open = 3 };

// Each message is handed over with the bytes exactly as sent, 0 bytes included.
using MessageCallback = std::function<void(std::string_view message, void* user)>;
using ErrorCallback = std::function<void(const WsError& error)>;

class WebSocket {
public:
    virtual ~WebSocket() = default;
    virtual bool Connect() = 0;
    // Moves bytes between the socket and the buffers without waiting; the time-out is not used.
    virtual void Poll(int timeout, const ErrorCallback& onError) = 0;
    virtual void SendText(std::string_view text) = 0;
    // A text message of exactly these bytes: SendText ends every message with the 0 byte that
    // terminates a STOMP frame, which a bare heart-beat line must not carry.
    virtual void SendBareText(std::string_view text) = 0;
    virtual void SendPing() = 0;
    virtual void Close() = 0;
    virtual int GetReadyState() const = 0;
    // Hands every complete data message in the receive buffer to the callback.
    virtual void Dispatch(const MessageCallback& onMessage, void* user) = 0;

    std::string host;
    std::string path;  // without the leading "/"
    std::string url;
    std::string origin;
    std::string logName;
    bool debugLog { false };
    int port { 0 };
};

// Program-wide connection settings: from the settings files ("tls.ca_file",
// "stream.max_message_bytes", "stream.connect_timeout_ms") until SetOptions replaces them.
struct Options {
    std::string caFile;                          // trusted besides the system CA store
    std::size_t maxMessageBytes { 4u << 20 };    // a larger frame or message closes the connection
    int connectTimeoutMs { 10000 };              // name lookup excepted: TCP, TLS and upgrade together
    // Once TCP has connected, the TLS handshake and the upgrade answer together: a path that takes
    // connections but answers nothing is tried again soon instead of after the whole time-out.
    int answerTimeoutMs { 3000 };
    int closeTimeoutMs { 2000 };                 // how long a closing connection may take to flush
};
void SetOptions(const Options& options);
Options GetOptions();

// Why a connection could not be made. Unavailable: the peer was not there (no TCP connection, no
// answer to the upgrade, or an answer that it is down for now: 502, 503, 504); it may be back any
// moment. Refused: it answered and said no (another status, a certificate we do not accept), or the
// URL itself is refused; asking again soon will not change that.
enum class ConnectFailure : int { None = 0, Unavailable = 1, Refused = 2 };

// Parses a "ws://" or "wss://" URL, connects and upgrades; null on any failure, whose kind goes to
// failure when given. Plain "ws" is accepted only for loopback hosts.
std::unique_ptr<WebSocket> FromUrl(const std::string& url, bool useMask, const std::string& origin,
    ConnectFailure* failure = nullptr);
std::unique_ptr<WebSocket> FromUrlMasked(const std::string& url, const std::string& origin = {},
    ConnectFailure* failure = nullptr);
std::unique_ptr<WebSocket> FromUrlUnmasked(const std::string& url, const std::string& origin = {});

// The parts of a "ws" or "wss" URL as the address parser reads it (shell/ServiceUrl.h): the port
// 80 or 443 when none is given, the path without its "/" up to the first blank. False for any
// other text.
struct UrlParts {
    bool secure { false };
    std::string host;
    int port { 0 };
    std::string path;
};
bool ParseUrl(const std::string& url, UrlParts& parts);

} // namespace WsClient
