// The shared readers of the stream records: the text clean-up, trade date-times and time texts,
// and the content member of a message body.
#include "Plinth/base/DateTime.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "stream/StreamText.h"
#include "stream/TickTimeText.h"

#include <gtest/gtest.h>

// Checks the helpers that clean, cut and read the texts of stream records. Two of the tests use
// another reader as their yardstick, ExtractDateTime for date-times and JsonDocument for the
// content member, so a malformed text has to give the same answer as there rather than one written
// down here. The other tests compare with fixed results. No test leaves state for another.
TEST(StreamText, ReadsDateTimesAsTheEngineReaderDoes)
{
    const char* texts[] = { "2025/03/12 10:30:05", "", "2025/03/1", "2025/03/12 13:", "+5/-3/x", "99999999999/1/1 0:0:0",
                            " 2025 / 03/12 01:02:03", "2025/03/12 10:30:05.5", "/ / : :", "2025-03-12T08:45:00", "2024/xx/05",
                            "2025/03/99999999999", "2025/03/+", "2025/03/12 -", "2025/03/12 10:3a" };
    for (const char* text : texts) {
        // Both structs start zeroed, so a field that a reader leaves alone on a broken text
        // compares as 0 instead of as an undefined value.
        std::tm engine {};
        std::tm ours {};
        ExtractDateTime(text, engine);
        ReadTimeFields(text, ours);
        EXPECT_EQ(std::make_tuple(ours.tm_year, ours.tm_mon, ours.tm_mday, ours.tm_hour, ours.tm_min, ours.tm_sec),
                  std::make_tuple(engine.tm_year, engine.tm_mon, engine.tm_mday, engine.tm_hour, engine.tm_min, engine.tm_sec))
            << text;
    }
}

TEST(StreamText, NormalisingKeepsWellFormedTextAndCutsAtTheFirstFault)
{
    struct Case {
        // A std::string with an explicit length can carry a zero byte; a plain literal would
        // already end at it.
        std::string in;
        std::string out;
    } cases[] = {
        { "{\"a\":1}", "{\"a\":1}" },
        { std::string("abc\0def", 7), "abc" },
        { "\xE5\x83\xB9\xE6\xA0\xBC", "\xE5\x83\xB9\xE6\xA0\xBC" },
        { "ok \xF0\x9F\x93\x88 up", "ok \xF0\x9F\x93\x88 up" },
        { "ab\xC3(cd", "ab" },
        { "\x80rest", "" },
    };
    // In the fifth case C3 opens a two-byte character but "(" cannot continue it, so the cut falls
    // after "ab". In the last, 80 is a continuation byte with no lead, so nothing is left.
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseUtf8(c.in), c.out) << c.in;
    // The repair keeps the rest and marks the fault instead.
    EXPECT_EQ(RepairUtf8("ab\xC3(cd"), "ab\xEF\xBF\xBD(cd");
    // A zero byte is not repaired: it ends the text here too.
    EXPECT_EQ(RepairUtf8(std::string("x\0y", 3)), "x");
}

TEST(StreamText, TimeTextsAreCutFromTheDigitsByPosition)
{
    EXPECT_EQ(TimeTextFromDigits("20250312093015"), "2025/03/12 09:30:15");
    EXPECT_EQ(TimeTextFromDigits("20250312093015123"), "2025/03/12 09:30:15");
    // Short input is no error. The year takes 2025, the month 03 and the day the one digit left,
    // while the separators are written even around empty parts.
    EXPECT_EQ(TimeTextFromDigits("2025031"), "2025/03/1 ::");
    EXPECT_EQ(TimeTextFromDigits(""), "// ::");
}

// Worked out: 2025-03-12 00:00 UTC is 1741737600, and two and a half hours add 9000.
TEST(StreamText, CalendarSecondsAreThoseOfTaiwanTime)
{
    // 2025-03-12 10:30 in Taiwan is 02:30 UTC, whatever the machine's zone.
    EXPECT_EQ(TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0), 1741746600);
}

TEST(StreamText, TickTimesHoldTheirTextInPlace)
{
    TickTimeText time("2025/03/12 09:30:15");
    EXPECT_EQ(time, "2025/03/12 09:30:15");
    // The form from year to second fills 19 characters; what follows is dropped.
    EXPECT_EQ(TickTimeText("2025/03/12 09:30:15 and more"), "2025/03/12 09:30:15");
    // Fixed-width parts running from year to second make text order the same as time order.
    EXPECT_LT(TickTimeText("2025/03/12 09:30:14"), time);
    EXPECT_TRUE(TickTimeText().empty());
    time = "";
    EXPECT_EQ(time.size(), 0u);
}

// The content member read straight from a body that is only that member answers as reading the
// body as a document does, and every other body is read as a document.
TEST(StreamText, TheContentMemberReadsAsTheDocumentReaderReadsIt)
{
    // The yardstick: it answers false both for a body that does not parse and for one without the
    // member, and sets content only on success.
    const auto parsed = [](const std::string& body, std::string& content) {
        TreeNode root;
        if (!JsonDocument(&root).ParseObject(body))
            return false;
        const TreeNode* member = root.FindChild("content");
        if (!member)
            return false;
        content = member->value;
        return true;
    };
    const std::string bodies[] = {
        R"({"content":"{\"match\":\"10.5,3\",\"seq\":7}"})",
        " { \"content\" : \"a\\\\b\\\"c\" }\n",
        R"({"content":"\u53f0\u7a4d \/ \n"})",
        R"({"content":"\ud83d\udcc8 up"})",
        R"({"content":""})",
        R"({"content":"x","seq":1})",
        R"({"seq":1,"content":"x"})",
        R"({"content":"unended})",
        R"({"content":"ends with a backslash\"})",
        R"({"other":"x"})",
        R"(["content","x"])",
        "not json",
        "",
    };
    for (const std::string& body : bodies) {
        std::string expected = "unchanged";
        std::string read = "unchanged";
        const bool ok = parsed(body, expected);
        EXPECT_EQ(ReadContentMember(body, read), ok) << body;
        // The texts are compared only where the document reader found the member; otherwise the
        // answer alone counts.
        if (ok) {
            EXPECT_EQ(read, expected) << body;
        }
    }
}

// The match member may be one string or an array, and repeated members add up: "one" followed by
// ["two"] gives two items. An escape in another member, as in the note case, is enough to refuse
// the body.
TEST(StreamText, DetailsItemsOfThePlainFormAreReadStraightAndAnyOtherFormIsLeft)
{
    struct Case {
        const char* body;
        bool plain;
        // Views own no characters. The bodies are literals, so a view into one stays valid
        // throughout the test.
        std::vector<std::string_view> items;
    } cases[] = {
        { R"({"symbol":"2330","match":["a,1","b,2"]})", true, { "a,1", "b,2" } },
        { " {\n \"exchange\" : \"TSE\" ,\"match\" : [ \"a\" , \"b\" ] , \"count\":12 }\r\n", true, { "a", "b" } },
        { R"({"match":"one","match":["two"],"x":[]})", true, { "one", "two" } },
        { R"({"match":[]})", true, {} },
        { "{\"match\":[\"\xe7\x89\xb9\xe5\xa4\xa7\"]}", true, { "\xe7\x89\xb9\xe5\xa4\xa7" } },
        { "{\"match\":[\"bad \xe7\x89\"]}", false, {} },       // a cut character
        { R"({"match":["a\"b"]})", false, {} },                 // an escape
        { R"({"note":"x\\y","match":["a"]})", false, {} },
        { R"({"match":[{"price":1}]})", false, {} },            // nested
        { R"({"match":[1,2]})", false, {} },                    // bare items
        { R"({"match":null})", false, {} },
        { R"({"a":null,"match":["x"]})", false, {} },
        { R"({"match":["a"]} trailing)", false, {} },
        { R"({"match":["a"] "b":"c"})", false, {} },            // a comma left out
        { R"({})", false, {} },
        { R"(["a"])", false, {} },
        { R"({"match":["a")", false, {} },
    };
    for (const Case& c : cases) {
        // Starting with a leftover item proves that the list is emptied, for an empty array as
        // well as for a refused body.
        std::vector<std::string_view> items { "left over" };
        EXPECT_EQ(ReadDetailsItems(c.body, items), c.plain) << c.body;
        EXPECT_EQ(items, c.items) << c.body;
    }
}
