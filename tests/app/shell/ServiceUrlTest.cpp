// The one URL parser of the address policy and the connectors: the parts it reads, and the texts
// that readers of URLs could split differently, which it refuses.
#include "shell/ServiceUrl.h"
#include "shell/UrlPolicy.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceUrl, PartsOfTheAcceptedForms)
{
    struct Case {
        std::string url;
        std::string scheme, userInfo, host;
        int port;
        std::string target;
    } cases[] = {
        { "https://tuk.example/tuk2-api/api/data/x?a=1#f", "https", "", "tuk.example", 0, "/tuk2-api/api/data/x?a=1#f" },
        { "WSS://Quotes.Example:9443", "wss", "", "Quotes.Example", 9443, "" },
        { "http://user:pw@127.0.0.1:47080/x", "http", "user:pw", "127.0.0.1", 47080, "/x" },
        { "ws://192.0.2.2:47999@127.0.0.1/x", "ws", "192.0.2.2:47999", "127.0.0.1", 0, "/x" },
        { "http://[::1]:8080?q", "http", "", "::1", 8080, "?q" },
        { "http://127.0.0.1#@elsewhere.example/", "http", "", "127.0.0.1", 0, "#@elsewhere.example/" },
        { "https://a.b/c d", "https", "", "a.b", 0, "/c d" },
    };
    for (const Case& c : cases) {
        ServiceUrl url;
        ASSERT_TRUE(ParseServiceUrl(c.url, url)) << c.url;
        EXPECT_EQ(url.scheme, c.scheme) << c.url;
        EXPECT_EQ(url.userInfo, c.userInfo) << c.url;
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.target, c.target) << c.url;
    }
    ServiceUrl ipv6;
    ASSERT_TRUE(ParseServiceUrl("ws://[::1]/x", ipv6));
    EXPECT_EQ(ipv6.HostForUrl(), "[::1]");
}

TEST(ServiceUrl, TextsReadersSplitDifferentlyAreRefused)
{
    const std::string refused[] = {
        std::string("http://127.0.0.1/\0x", 19),
        "http://127.0.0.1/a\nHost: elsewhere",
        "http://127.0.0.1\r/",
        "http://127.0.0.1/\t",
        "https://example.com/\x7F",
        "http://elsewhere.example\\@127.0.0.1/",
        "http://a@b@127.0.0.1/",
        "http://127.0.0.1:/",
        "http://127.0.0.1:0/",
        "http://127.0.0.1:65536/",
        "http://127.0.0.1:80x/",
        "http://127.0.0.1:+80/",
        "http://[::1/",
        "http://[::1]x/",
        "http://[fe80::1%25eth0]/",
        "http://exa mple.com/",
        "http://example.com;x/",
        "http:///path",
        "://host/",
        "1http://host/",
        "host/no-scheme",
        "",
    };
    for (const std::string& url : refused) {
        ServiceUrl parsed;
        EXPECT_FALSE(ParseServiceUrl(url, parsed)) << url;
        EXPECT_FALSE(IsUrlAllowed(url)) << url;
    }
}

// The host the policy judges is the parser's: user info before a loopback host does not make the
// address another machine's, and a loopback name in the user info does not make it this one's.
TEST(ServiceUrl, ThePolicyJudgesTheHostTheParserReads)
{
    const struct {
        const char* url;
        bool allowed;
        const char* host;
    } cases[] = {
        { "ws://192.0.2.2:47999@127.0.0.1/x", true, "127.0.0.1" },
        { "http://127.0.0.1:47080@192.0.2.2/x", false, "192.0.2.2" },
        { "http://127.0.0.1#@192.0.2.2/", true, "127.0.0.1" },
        { "http://192.0.2.2#@127.0.0.1/", false, "192.0.2.2" },
        { "http://192.0.2.2?@127.0.0.1/", false, "192.0.2.2" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUrlAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
    }
}

// A base and a path meet with exactly one "/", whichever side brings it.
TEST(ServiceUrl, BaseAndPathJoinWithOneSlash)
{
    const struct {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        { "https://data.example/tuk2-api/", "api/realtime/priceVolumeSum/2330", "https://data.example/tuk2-api/api/realtime/priceVolumeSum/2330" },
        { "https://data.example/tuk2-api/", "/api/realtime/priceVolumeSum/2330/20250312/3", "https://data.example/tuk2-api/api/realtime/priceVolumeSum/2330/20250312/3" },
        { "https://data.example/tuk2-api", "auth", "https://data.example/tuk2-api/auth" },
        { "https://data.example/tuk2-api", "/auth", "https://data.example/tuk2-api/auth" },
        { "https://data.example/tuk2-api//", "//api/x?a=1&b=/c", "https://data.example/tuk2-api/api/x?a=1&b=/c" },
        { "https://data.example", "updatelist.txt", "https://data.example/updatelist.txt" },
        { "http://127.0.0.1:8080/files/", "v2/app.zip", "http://127.0.0.1:8080/files/v2/app.zip" },
        // An address configured whole, and no service at all.
        { "https://trade.example/dataTransNoAes.do", "", "https://trade.example/dataTransNoAes.do" },
        { "", "api/x", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinServiceUrl(c.base, c.path), c.url) << c.base << " + " << c.path;
}

} // namespace
