// The record base: message bodies and the encoded details backlog.
#include "stream/SubscribedFivePrice.h"
#include "tests/support/StreamTestSupport.h"

#include <gtest/gtest.h>

using stream_test::Body;
using stream_test::EncodeDetails;

// Feeds the record base through SubscribedFivePrice: message bodies enter by OnMessage, encoded
// backlogs by pendingDetails and DecodeDetails, and depth texts come out as pairs of price and
// volume. The tables of cases take a fresh record for each case, so no state carries over from one
// to the next.
TEST(Subscription, OnlyANonEmptyContentOfAJsonBodyIsParsed)
{
    // lastParseResult starts true here, so a false shows that the parser ran and refused.
    struct Case {
        const char* what;
        std::string body;
        bool changed;
        bool lastParseResult;
    } cases[] = {
        { "depth content", Body(R"({"depthBuy":"10,1","depthSell":"11,2"})"), true, true },
        { "not JSON", "depthBuy", false, true },
        { "no content", R"({"depthBuy":"10,1"})", false, true },
        { "empty content", R"({"content":""})", false, true },
        { "content not JSON", Body("10,1"), false, false },
        { "malformed UTF-8 cuts the body", "{\"content\":\"{\\\"depthBuy\\\":\\\"1\xC3(\"}", false, true },
    };
    for (const Case& c : cases) {
        SubscribedFivePrice record;
        record.lastParseResult = true;
        record.OnMessage(c.body);
        EXPECT_EQ(!record.IsEmpty(), c.changed) << c.what;
        EXPECT_EQ(record.lastParseResult, c.lastParseResult) << c.what;
    }
}

TEST(Subscription, EncodedDetailsAreCutIntoItems)
{
    // The outer brackets and the quotes are dropped and an empty item leaves no entry, so
    // [[1],[],[2]] gives "1" and "2". A lone "[" still counts as decoded, with no items.
    struct Case {
        std::string inflated;
        std::vector<std::string> items;
    } cases[] = {
        { "[[1,2],[3]]", { "1,2", "3" } },
        { "[[5]]", { "5" } },
        { R"([["20250312090000",1.5],["20250312090005",2]])", { "20250312090000,1.5", "20250312090005,2" } },
        { "[[1],[],[2]]", { "1", "2" } },
        { "[]", {} },
        { "[", {} },
    };
    for (const Case& c : cases) {
        SubscribedFivePrice record;
        record.pendingDetails = EncodeDetails(c.inflated);
        // The entry held beforehand must be gone afterwards, even when the backlog decodes to an
        // empty list.
        std::vector<std::string> out { "held" };
        record.DecodeDetails(out);
        EXPECT_EQ(out, c.items) << c.inflated;
        EXPECT_TRUE(record.HasNoPendingDetails()) << c.inflated;
    }
}

TEST(Subscription, DetailsThatDoNotDecodeStayPending)
{
    // The digits alone are one over the limit, so this case is refused for its size although its
    // brackets are well formed.
    std::string huge(Subscription::MaxInflatedDetails + 1, '1');
    const std::string cases[] = { "not base64 at all!", "aGVsbG8=" /* "hello", not compressed */, EncodeDetails(""),
                                  EncodeDetails("[[" + huge + "]]") };
    for (const std::string& pending : cases) {
        SubscribedFivePrice record;
        record.pendingDetails = pending;
        std::vector<std::string> out { "held" };
        record.DecodeDetails(out);
        // A failed decode touches neither the output nor the pending text.
        EXPECT_EQ(out, std::vector<std::string> { "held" });
        EXPECT_EQ(record.pendingDetails, pending);
    }
}

TEST(Subscription, DepthTextsGiveTheirCompletePairs)
{
    SubscribedFivePrice record;
    // Five numbers make two pairs, 100.5 with 3 and 100 with 12; the last price, 99.5, has no
    // volume and is left out.
    record.OnMessage(Body(R"({"depthBuy":"100.5,3,100,12,99.5","depthSell":""})"));
    // The level put in here shows that the getter replaces the list and does not append to it.
    SubscribedFivePrice::DepthLevels levels { { 1, 1 } };
    record.GetDepthBuy(levels);
    EXPECT_EQ(levels, (SubscribedFivePrice::DepthLevels { { 100.5f, 3.f }, { 100.f, 12.f } }));
    record.GetDepthSell(levels);
    EXPECT_TRUE(levels.empty());
    // One side with levels is enough for the record to count as filled.
    EXPECT_FALSE(record.IsEmpty());
}
