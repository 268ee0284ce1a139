#include "net/UrlEncode.h"

#include <gtest/gtest.h>

TEST(UrlEncode, EncodesByByteClass)
{
    struct Case {
        const char* text;
        bool spaceAsPercent;
        const char* encoded;
    };
    const Case cases[] = {
        { "a b", false, "a+b" },
        { "a b", true, "a%20b" },
        { "AZaz09-_.~", false, "AZaz09-_.~" },
        { "/?&=+%", false, "%2F%3F%26%3D%2B%25" },
        { "\xC3\xA9", false, "%C3%A9" },
        { "\x01\x7F\xFF", true, "%01%7F%FF" },
        { "", false, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEncode(c.text, c.spaceAsPercent), c.encoded) << c.text;
}

TEST(UrlEncode, LoggedUrlsHideQueryValuesAndCredentials)
{
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        { "https://h/a/b", "https://h/a/b" },
        { "https://h/a?token=abc&x=1", "https://h/a?token=*&x=*" },
        { "https://user:secret@h:8443/p?q=1#frag", "https://h:8443/p?q=*" },
        { "https://h/admin/index.do?memberToken=", "https://h/admin/index.do?memberToken=*" },
        { "https://h/p?sessiontoken123", "https://h/p?*" },
        { "https://h/p?a=1&&b", "https://h/p?a=*&&*" },
        { "https://h/p/user@x", "https://h/p/user@x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlForLog(c.url), c.logged) << c.url;
}
