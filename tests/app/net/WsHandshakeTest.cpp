/*
 * Checks the text side of a WebSocket connection against fixed strings: the key and its accept
 * proof, the upgrade request, the judgement of server answers and the reading of URLs. The answers
 * run as a parameterised suite, in which the header end must be found before the block is judged
 * against the sample key. The URL tests hold the connector's parser against the address policy, so
 * that both see the same host. The last test goes through the connecting call itself, with plain
 * URLs it must turn down.
 */
#include "net/WsClient.h"
#include "net/WsHandshake.h"
#include "shell/UrlPolicy.h"

#include <gtest/gtest.h>

namespace {

// The worked example of RFC 6455, section 1.3.
constexpr const char* SampleKey = "dGhlIHNhbXBsZSBub25jZQ==";
constexpr const char* SampleAccept = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=";

TEST(WsHandshake, AcceptProofMatchesTheProtocolExample)
{
    EXPECT_EQ(WsHandshake::AcceptFor(SampleKey), SampleAccept);
    // The protocol's key is the base64 form of sixteen raw bytes, here the ones behind the sample
    // key, so the result can be compared with a fixed string.
    const unsigned char bytes[16] = { 't', 'h', 'e', ' ', 's', 'a', 'm', 'p', 'l', 'e', ' ', 'n', 'o', 'n', 'c', 'e' };
    EXPECT_EQ(WsHandshake::EncodeKey(bytes), SampleKey);
}

TEST(WsHandshake, RequestNamesThePortUnlessItIs80)
{
    // Only port 80 is left out of the Host line, so 443 is written even though it is the default
    // for wss. The path comes without its slash, which the request adds, and an empty origin gives
    // no Origin line.
    EXPECT_EQ(WsHandshake::BuildRequest("example.org", 443, "ws", "", "KEY"),
        "GET /ws HTTP/1.1\r\nHost: example.org:443\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: KEY\r\nSec-WebSocket-Version: 13\r\n\r\n");
    // An empty path becomes "/", and a given origin gets its own line before the key.
    EXPECT_EQ(WsHandshake::BuildRequest("h", 80, "", "http://o", "KEY"),
        "GET / HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nOrigin: http://o\r\n"
        "Sec-WebSocket-Key: KEY\r\nSec-WebSocket-Version: 13\r\n\r\n");
}

struct ResponseCase {
    const char* name;
    std::string response;
    WsHandshake::Result result;
};

void PrintTo(const ResponseCase& c, std::ostream* out)
{
    *out << c.name;
}

class WsHandshakeResponse : public testing::TestWithParam<ResponseCase> {};

TEST_P(WsHandshakeResponse, IsJudged)
{
    std::string statusLine;
    std::string block = GetParam().response;
    // Each case ends with its blank line, so the end of the header is the end of the block.
    ASSERT_EQ(WsHandshake::FindHeaderEnd(block), block.size());
    EXPECT_EQ(WsHandshake::CheckResponse(block, SampleKey, statusLine), GetParam().result);
    // The status line is handed back for refused answers as well, without its line break.
    EXPECT_EQ(statusLine, block.substr(0, block.find("\r\n")));
}

// Each header line ends in CRLF, so a case closes its block with one more CRLF.
const std::string Upgrade = "Upgrade: websocket\r\nConnection: Upgrade\r\n";
const std::string Accept = std::string("Sec-WebSocket-Accept: ") + SampleAccept + "\r\n";

// The status is judged before the headers: 200 with a correct proof is still BadStatus. 1010 must
// not pass as 101 with a trailing digit. Header names match in any case, Connection may list
// several tokens, and a missing proof counts the same as a wrong one.
INSTANTIATE_TEST_SUITE_P(Answers, WsHandshakeResponse, testing::Values(
    ResponseCase { "Accepted", "HTTP/1.1 101 Switching Protocols\r\n" + Upgrade + Accept + "\r\n", WsHandshake::Result::Accepted },
    ResponseCase { "HeaderNamesAnyCase", "HTTP/1.1 101\r\nupgrade: WebSocket\r\nconnection: keep-alive, upgrade\r\n"
        "sec-websocket-accept:" + std::string(SampleAccept) + "\r\n\r\n", WsHandshake::Result::Accepted },
    ResponseCase { "Forbidden", "HTTP/1.1 403 Forbidden\r\n\r\n", WsHandshake::Result::BadStatus },
    ResponseCase { "Ok", "HTTP/1.1 200 OK\r\n" + Upgrade + Accept + "\r\n", WsHandshake::Result::BadStatus },
    ResponseCase { "NotHttp", "SSH-2.0-OpenSSH\r\n\r\n", WsHandshake::Result::BadStatusLine },
    ResponseCase { "StatusRunsOn", "HTTP/1.1 1010\r\n\r\n", WsHandshake::Result::BadStatusLine },
    ResponseCase { "NoUpgradeHeader", "HTTP/1.1 101 x\r\nConnection: Upgrade\r\n" + Accept + "\r\n", WsHandshake::Result::NotUpgraded },
    ResponseCase { "NoAccept", "HTTP/1.1 101 x\r\n" + Upgrade + "\r\n", WsHandshake::Result::BadAccept },
    ResponseCase { "WrongAccept", "HTTP/1.1 101 x\r\n" + Upgrade + "Sec-WebSocket-Accept: AAAA\r\n\r\n", WsHandshake::Result::BadAccept }),
    [](const testing::TestParamInfo<ResponseCase>& info) { return info.param.name; });

struct UrlCase {
    const char* url;
    bool ok;
    bool secure;
    std::string host;
    int port;
    std::string path;
};

TEST(WsClientUrl, AcceptedFormsAndDefaultPorts)
{
    // The default port is 443 for wss and 80 for ws. The path loses its leading slash and ends at
    // a space, so "/a b" gives "a". Another scheme, port 0, a port above 65535 and an empty host
    // are refused.
    const UrlCase cases[] = {
        { "wss://quotes.example/ws", true, true, "quotes.example", 443, "ws" },
        { "ws://127.0.0.1:8080", true, false, "127.0.0.1", 8080, "" },
        { "ws://127.0.0.1:47080/stream/portfolio/websocket", true, false, "127.0.0.1", 47080, "stream/portfolio/websocket" },
        { "ws://localhost/a b", true, false, "localhost", 80, "a" },
        { "wss://h:9443/", true, true, "h", 9443, "" },
        { "wss://h", true, true, "h", 443, "" },
        { "http://h/ws", false, false, "", 0, "" },
        { "ws://h:0/x", false, false, "", 0, "" },
        { "ws://h:70000", false, false, "", 0, "" },
        { "ws://", false, false, "", 0, "" },
    };
    for (const UrlCase& c : cases) {
        WsClient::UrlParts parts;
        ASSERT_EQ(WsClient::ParseUrl(c.url, parts), c.ok) << c.url;
        // After a refusal the parts carry no promise, so they are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(parts.secure, c.secure) << c.url;
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.port, c.port) << c.url;
        EXPECT_EQ(parts.path, c.path) << c.url;
    }
    WsClient::UrlParts parts;
    // A path that is too long is refused as a whole, not cut short.
    EXPECT_FALSE(WsClient::ParseUrl("wss://h/" + std::string(260, 'x'), parts));
}

// The connector reads a URL with the address policy's parser: the host the policy allowed is the
// one connected to, and whatever the policy cannot read is not connected to at all.
TEST(WsClientUrl, TheConnectorConnectsToTheHostThePolicyJudged)
{
    // In most of these a second address stands where another parser could take it for the host:
    // around an "@", after "#" or "?", or behind a backslash. The line break would otherwise begin
    // a new header line in the request.
    const char* urls[] = {
        "ws://192.0.2.2:47999@127.0.0.1/x",
        "ws://127.0.0.1:47999@192.0.2.2/x",
        "ws://127.0.0.1#@192.0.2.2/x",
        "ws://192.0.2.2?@127.0.0.1:80/x",
        "ws://localhost:47080/stream",
        "wss://quotes.example/ws",
        "ws://127.0.0.1\\@192.0.2.2/x",
        "ws://127.0.0.1/x\nHost: elsewhere",
    };
    for (const char* url : urls) {
        WsClient::UrlParts parts;
        const bool parsed = WsClient::ParseUrl(url, parts);
        if (!parsed) {
            EXPECT_FALSE(IsUrlAllowed(url)) << url;
            continue;
        }
        EXPECT_EQ(parts.host, UrlHost(url)) << url;
        // For a plain URL the policy must allow exactly the loopback hosts; for wss only the host
        // is compared.
        if (!parts.secure) {
            EXPECT_EQ(IsUrlAllowed(url), IsLoopbackHost(parts.host)) << url;
        }
    }
    WsClient::UrlParts parts;
    // What stands before the "@" is user information, so 47999 is not the port, and the port falls
    // back to 80.
    ASSERT_TRUE(WsClient::ParseUrl("ws://192.0.2.2:47999@127.0.0.1/x", parts));
    EXPECT_EQ(parts.host, "127.0.0.1");
    EXPECT_EQ(parts.port, 80);
    EXPECT_EQ(parts.path, "x");
    // The explicit length keeps the 0 byte and the x after it; a C string would end after 15
    // characters.
    EXPECT_FALSE(WsClient::ParseUrl(std::string("ws://127.0.0.1/\0x", 17), parts));
}

TEST(WsClientUrl, PlainStreamsOnlyToLoopback)
{
    // Refused before any connection is tried: nothing listens on these.
    EXPECT_EQ(WsClient::FromUrlMasked("ws://quotes.example/ws"), nullptr);
    EXPECT_EQ(WsClient::FromUrlMasked("ws://128.0.0.1:1/ws"), nullptr);
}

} // namespace
