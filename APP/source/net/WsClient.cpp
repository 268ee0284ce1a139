/*
 * Turns a WebSocket URL into a connected socket, or into null with the kind of failure. FromUrl
 * checks the lengths, parses the URL, asks the address policy, then hands a TLS or TCP transport
 * to a RealWebSocket and connects it. The options are the one shared state, guarded by a lock and
 * filled from the settings on first use unless SetOptions came before.
 */
#include "net/WsClient.h"

#include "net/RealWebSocket.h"
#include "net/TCPSocket.h"
#include "net/TLSSocket.h"
#include "shell/Configuration.h"
#include "shell/ServiceUrl.h"
#include "shell/Settings.h"
#include "shell/UrlPolicy.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace WsClient {
namespace {

std::mutex g_optionsLock;
std::optional<Options> g_options;

Options OptionsFromSettings()
{
    Options options;
    options.caFile = GetTlsCaFile();
    const Settings& settings = Settings::Instance();
    options.maxMessageBytes = static_cast<std::size_t>(settings.GetNumber("stream.max_message_bytes",
        static_cast<long>(options.maxMessageBytes), 1024, 256L << 20));
    options.connectTimeoutMs = static_cast<int>(settings.GetNumber("stream.connect_timeout_ms", options.connectTimeoutMs, 100, 120000));
    return options;
}

constexpr std::size_t MaxUrl = 256;
constexpr std::size_t MaxOrigin = 200;

} // namespace

void SetOptions(const Options& options)
{
    std::lock_guard lock(g_optionsLock);
    g_options = options;
}

Options GetOptions()
{
    std::lock_guard lock(g_optionsLock);
    // The settings are read once, so a later change to them has no effect here. This runs with the
    // lock held, and the mutex is not recursive: OptionsFromSettings must not call GetOptions or
    // SetOptions.
    if (!g_options)
        g_options = OptionsFromSettings();
    // The copy is made before the lock is released, so a connection keeps the values it started
    // with even when SetOptions runs meanwhile.
    return *g_options;
}

bool ParseUrl(const std::string& url, UrlParts& parts)
{
    // The address policy reads the URL with the same parser, so the host it allowed is the one
    // connected to.
    ServiceUrl parsed;
    // On false, parts is left untouched. A URL of 255 characters still passes the length test, one
    // of 256 does not.
    if (url.size() >= MaxUrl || !ParseServiceUrl(url, parsed) || (parsed.scheme != "ws" && parsed.scheme != "wss"))
        return false;
    parts.secure = parsed.scheme == "wss";
    parts.host = parsed.host;
    // Port 0 means that the URL named none, which gives 443 for "wss" and 80 for "ws";
    // parts.secure must be set before this line.
    parts.port = parsed.port != 0 ? parsed.port : parts.secure ? 443 : 80;
    // The path goes into the request line after its "/", up to the first blank.
    std::string_view path = parsed.target;
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // A target of "/a/b c" gives "a/b"; without a blank, find returns npos and the whole rest is
    // taken.
    parts.path.assign(path.substr(0, path.find(' ')));
    return true;
}

std::unique_ptr<WebSocket> FromUrl(const std::string& url, bool useMask, const std::string& origin, ConnectFailure* failure)
{
    ConnectFailure ignored;
    ConnectFailure& outcome = failure ? *failure : ignored;
    // Set ahead of the checks, so each early return below reports Refused; just the result of
    // Connect replaces it.
    outcome = ConnectFailure::Refused;
    if (url.size() >= MaxUrl) {
        std::printf("ERROR: url size limit exceeded: %s\n", url.c_str());
        return nullptr;
    }
    if (origin.size() >= MaxOrigin) {
        std::printf("ERROR: origin size limit exceeded: %s\n", origin.c_str());
        return nullptr;
    }
    UrlParts parts;
    if (!ParseUrl(url, parts)) {
        std::printf("ERROR: Could not parse WebSocket url: %s\n", url.c_str());
        return nullptr;
    }
    // Unencrypted streams would carry the bearer token in the clear.
    if (!IsUrlAllowed(url)) {
        std::printf("ERROR: plain ws is refused for a host that is not loopback: %s\n", url.c_str());
        return nullptr;
    }
    std::printf("WsClient: connecting: host=%s port=%d path=/%s\n", parts.host.c_str(), parts.port, parts.path.c_str());

    Options options = GetOptions();
    std::unique_ptr<BaseSocket> transport;
    if (parts.secure)
        transport = std::make_unique<TLSSocket>(options.connectTimeoutMs, options.caFile, options.answerTimeoutMs);
    else
        transport = std::make_unique<TCPSocket>(options.connectTimeoutMs, options.answerTimeoutMs);
    // The socket takes over the transport, so dropping the socket after a failed Connect releases
    // both.
    auto socket = std::make_unique<RealWebSocket>(std::move(transport), parts, url, origin, useMask, options);
    if (!socket->Connect()) {
        // The reason lives in the socket, so it has to be read before the return destroys it.
        outcome = socket->GetConnectFailure();
        return nullptr;
    }
    outcome = ConnectFailure::None;
    return socket;
}

std::unique_ptr<WebSocket> FromUrlMasked(const std::string& url, const std::string& origin, ConnectFailure* failure)
{
    return FromUrl(url, true, origin, failure);
}

std::unique_ptr<WebSocket> FromUrlUnmasked(const std::string& url, const std::string& origin)
{
    return FromUrl(url, false, origin);
}

} // namespace WsClient
