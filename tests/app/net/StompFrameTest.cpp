#include "net/StompFrame.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::string command;
    std::vector<std::string> headers;
    std::string body;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class StompFrameParse : public testing::TestWithParam<ParseCase> {};

TEST_P(StompFrameParse, ReadsCommandHeadersAndBody)
{
    const ParseCase& c = GetParam();
    StompFrame frame { "OLD", { "stale", "value" }, "old body" };
    frame.Parse(c.text);
    EXPECT_EQ(frame.command, c.command);
    EXPECT_EQ(frame.headers, c.headers);
    EXPECT_EQ(frame.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(Cases, StompFrameParse, testing::Values(
    ParseCase { "Message", "MESSAGE\nsubscription:sub-1\ndestination:/topic/a\n\n{\"p\":1}\0"s,
        "MESSAGE", { "subscription", "sub-1", "destination", "/topic/a" }, "{\"p\":1}" },
    ParseCase { "BodyLinesJoined", "MESSAGE\n\nab\n\ncd\nef\n\0"s, "MESSAGE", {}, "abcdef" },
    ParseCase { "Pong", "PONG\n\n", "PONG", {}, "" },
    ParseCase { "ColonsInValue", "CONNECTED\nserver:a:b:c\nempty:\n\n", "CONNECTED",
        { "server", "a:b:c", "empty", "" }, "" },
    ParseCase { "CarriageReturnsStay", "CONNECTED\r\nversion:1.1\r\n\r\n", "CONNECTED\r",
        { "version", "1.1\r" }, "" },
    ParseCase { "CommandAlone", "CONNECTED", "CONNECTED", {}, "" },
    ParseCase { "Empty", "", "", {}, "" },
    ParseCase { "NoEmptyLineNoBody", "MESSAGE\na:1\nb:2", "MESSAGE", { "a", "1", "b", "2" }, "" },
    ParseCase { "HeaderLookingBodyLine", "MESSAGE\n\nx:1\n", "MESSAGE", {}, "x:1" },
    ParseCase { "LineWithoutColonSkipped", "MESSAGE\nnocolon\na:1\n\n", "MESSAGE", { "a", "1" }, "" },
    ParseCase { "DuplicatesKeptInOrder", "MESSAGE\nd:1\nd:2\n\n", "MESSAGE", { "d", "1", "d", "2" }, "" },
    ParseCase { "EscapesDecoded", "MESSAGE\ndestination:/a\\cb\\\\c\\nd\n\n", "MESSAGE",
        { "destination", "/a:b\\c\nd" }, "" },
    ParseCase { "ConnectedKeepsBackslashes", "CONNECTED\nserver:a\\cb\n\n", "CONNECTED", { "server", "a\\cb" }, "" }),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(StompFrame, SerializesClientFrames)
{
    EXPECT_EQ(StompFrame("CONNECT", { "accept-version", "1.1,1.0" }).Serialize(), "CONNECT\naccept-version:1.1,1.0\n\n");
    EXPECT_EQ(StompFrame("CONNECT", { "accept-version", "1.1,1.0", "Bearer", "tok:en" }).Serialize(),
        "CONNECT\naccept-version:1.1,1.0\nBearer:tok:en\n\n");
    EXPECT_EQ(StompFrame("SUBSCRIBE", { "id", "sub-3", "destination", "/topic/stock.2330" }).Serialize(),
        "SUBSCRIBE\nid:sub-3\ndestination:/topic/stock.2330\n\n");
    EXPECT_EQ(StompFrame("UNSUBSCRIBE", { "id", "sub-3" }).Serialize(), "UNSUBSCRIBE\nid:sub-3\n\n");
}

TEST(StompFrame, SerializeEscapesSoValuesCannotAddHeaders)
{
    StompFrame frame("SUBSCRIBE", { "id", "sub-1", "destination", "/topic/x\nreceipt:evil\\:" });
    std::string text = frame.Serialize();
    EXPECT_EQ(text, "SUBSCRIBE\nid:sub-1\ndestination:/topic/x\\nreceipt\\cevil\\\\\\c\n\n");
    StompFrame back;
    back.Parse(text);
    EXPECT_EQ(back.headers, frame.headers);
}

// STOMP 1.1: of repeated header entries only the first is used, so a value a relay appends cannot
// move a message to another subscription or destination.
TEST(StompFrame, ARepeatedHeaderKeepsItsFirstValue)
{
    StompFrame frame;
    frame.Parse("MESSAGE\nsubscription:sub-1\ndestination:/topic/a\nsubscription:sub-2\ndestination:/topic/b\n"
                "content-length:\n\nbody");
    EXPECT_EQ(frame.GetHeader("subscription"), "sub-1");
    EXPECT_EQ(frame.GetHeader("destination"), "/topic/a");
    EXPECT_EQ(frame.GetHeader("content-length"), "");
    EXPECT_EQ(frame.GetHeader("receipt"), "");
}

} // namespace
