// The shared readers of the stream records: the text clean-up, trade date-times and time texts.
#include "Plinth/base/DateTime.h"
#include "stream/StreamText.h"
#include "stream/TickTimeText.h"

#include <gtest/gtest.h>

TEST(StreamText, ReadsDateTimesAsTheEngineReaderDoes)
{
    const char* texts[] = { "2025/03/12 10:30:05", "", "2025/03/1", "2025/03/12 13:", "+5/-3/x", "99999999999/1/1 0:0:0",
                            " 2025 / 03/12 01:02:03", "2025/03/12 10:30:05.5", "/ / : :", "2025-03-12T08:45:00" };
    for (const char* text : texts) {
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
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseUtf8(c.in), c.out) << c.in;
    // The repair keeps the rest and marks the fault instead.
    EXPECT_EQ(RepairUtf8("ab\xC3(cd"), "ab\xEF\xBF\xBD(cd");
    EXPECT_EQ(RepairUtf8(std::string("x\0y", 3)), "x");
}

TEST(StreamText, TimeTextsAreCutFromTheDigitsByPosition)
{
    EXPECT_EQ(TimeTextFromDigits("20250312093015"), "2025/03/12 09:30:15");
    EXPECT_EQ(TimeTextFromDigits("20250312093015123"), "2025/03/12 09:30:15");
    EXPECT_EQ(TimeTextFromDigits("2025031"), "2025/03/1 ::");
    EXPECT_EQ(TimeTextFromDigits(""), "// ::");
}

TEST(StreamText, CalendarSecondsAreThoseOfTaiwanTime)
{
    // 2025-03-12 10:30 in Taiwan is 02:30 UTC, whatever the machine's zone.
    EXPECT_EQ(TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0), 1741746600);
}

TEST(StreamText, TickTimesHoldTheirTextInPlace)
{
    TickTimeText time("2025/03/12 09:30:15");
    EXPECT_EQ(time, "2025/03/12 09:30:15");
    EXPECT_EQ(TickTimeText("2025/03/12 09:30:15 and more"), "2025/03/12 09:30:15");
    EXPECT_LT(TickTimeText("2025/03/12 09:30:14"), time);
    EXPECT_TRUE(TickTimeText().empty());
    time = "";
    EXPECT_EQ(time.size(), 0u);
}
