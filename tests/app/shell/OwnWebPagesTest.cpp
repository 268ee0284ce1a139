// Which pages may steer the program: the origin of a URL as the web messages' check compares it, and
// the setting's list of our own origins.
#include "shell/OwnWebPages.h"
#include "shell/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(WebOrigin, IsSchemeHostAndPortOfHttpsUrlsOnly)
{
    struct Case {
        const char* url;
        const char* origin;
    } cases[] = {
        { "https://127.0.0.1:47443/course/list.do?id=1", "https://127.0.0.1:47443" },
        { "HTTPS://Example.COM/a", "https://example.com:443" },
        { "https://example.com:443#x", "https://example.com:443" },
        { "https://example.com:0443/", "https://example.com:443" },
        { "https://[::1]:8443/p", "https://[::1]:8443" },
        { "https://example.com", "https://example.com:443" },
        // Not ours to judge: other schemes, user information, broken ports, no host.
        { "http://127.0.0.1:47443/", "" },
        { "file:///etc/passwd", "" },
        { "javascript:alert(1)", "" },
        { "https://127.0.0.1:47443@evil.example/", "" },
        { "https://example.com:44x3/", "" },
        { "https://example.com:123456/", "" },
        { "https:///path", "" },
        { "https://[::1/", "" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebOrigin(c.url), c.origin) << c.url;
}

TEST(OwnWebPages, AreThoseOfTheListedOrigins)
{
    Settings& settings = Settings::Instance();
    const std::string kept = settings.Get("web.own_origins");
    settings.Set("web.own_origins", "https://127.0.0.1:47443, https://pages.example.com");
    EXPECT_TRUE(IsOwnWebPage("https://127.0.0.1:47443/course/list.do"));
    EXPECT_TRUE(IsOwnWebPage("https://PAGES.example.com:443/news"));
    EXPECT_FALSE(IsOwnWebPage("https://127.0.0.1:47444/course/list.do")) << "another port";
    EXPECT_FALSE(IsOwnWebPage("https://example.com/"));
    EXPECT_FALSE(IsOwnWebPage("https://pages.example.com.evil.example/"));
    EXPECT_FALSE(IsOwnWebPage("http://127.0.0.1:47443/course/list.do")) << "not https";
    settings.Set("web.own_origins", "");
    EXPECT_FALSE(IsOwnWebPage("https://127.0.0.1:47443/course/list.do")) << "no list, no own pages";
    settings.Set("web.own_origins", kept);
}

} // namespace
