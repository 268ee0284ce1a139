// Trades of a stock's tick list: live trade texts, details items of both forms, the outside and
// inside split and the kind words.
#include "stream/MatchTick.h"
#include "stream/StreamText.h"
#include "tests/support/StreamTestSupport.h"

#include <gtest/gtest.h>

TEST(MatchTick, DetailsItemsWithAndWithoutMillisecondsReadAlike)
{
    stream_test::LoadShippedStrings();
    MatchTick longForm;
    MatchTick shortForm;
    longForm.Parse("585,3,1200,580,20250312093015123,584,585,77," + GetString(161));
    shortForm.Parse("585,3,1200,580,20250312093015,584,585,77");
    for (const MatchTick* tick : { &longForm, &shortForm }) {
        EXPECT_EQ(std::make_tuple(tick->price, tick->volume, tick->totalVolume, tick->value4, tick->bidPrice,
                                  tick->askPrice, tick->seq),
                  std::make_tuple(585.0, 3, 1200, 580.0, 584.0, 585.0, 77));
        EXPECT_EQ(tick->timeText, "2025/03/12 09:30:15");
        EXPECT_EQ(tick->timeValue, TaiwanCalendarSeconds(2025, 3, 12, 9, 30, 15));
        // At the ask: an outside trade of 3 lots.
        EXPECT_EQ(tick->outsideVolume, 3);
        EXPECT_DOUBLE_EQ(tick->outsideAmount, 3 * 585 * 1000.0);
        EXPECT_EQ(tick->insideVolume, 0);
    }
    EXPECT_EQ(longForm.tickKind, 161);
    EXPECT_EQ(shortForm.tickKind, 0); // no kind word, even though the table has no text 167
}

TEST(MatchTick, KindWordsAreBoundedAndCompared)
{
    stream_test::LoadShippedStrings();
    MatchTick other;
    other.Parse("10,1,1,10,20250312093015000,9.9,10,1,word");
    EXPECT_EQ(other.tickKind, 0);
    // A kind word longer than its field is cut, never written past it.
    MatchTick long_;
    long_.Parse("10,1,1,10,20250312093015000,9.9,10,1," + std::string(4000, 'x'));
    EXPECT_EQ(long_.tickKind, 0);
    EXPECT_EQ(long_.seq, 1);
    MatchTick empty;
    empty.Parse("");
    EXPECT_EQ(std::make_tuple(empty.timeText, empty.tickKind, empty.price), std::make_tuple("", -1, 0.0));
    // Date parts are read in their widths only.
    MatchTick wide;
    wide.Parse("10,1,1,10,99999999999999999999,9.9,10,1");
    EXPECT_EQ(wide.timeText.substr(0, 10), "9999/99/99");
}

TEST(MatchTick, LiveTradesSplitByTheNearerBestPrice)
{
    struct Case {
        const char* text;
        int outsideVolume, insideVolume;
        bool closing;
    } cases[] = {
        { "100,5,50,99,20250312100000,99.5,100", 5, 0, false },  // at the ask
        { "99.5,5,50,99,20250312100000,99.5,100", 0, 5, false }, // at the bid
        { "99.75,5,50,99,20250312100000,99.5,100", 0, 0, false }, // between: neither
        { "100,5,50,99,20250312133000,99.5,100,9", 5, 0, true },
        { "100,5,50,99,20250312133100,99.5,100,9", 5, 0, false },
    };
    for (const Case& c : cases) {
        const MatchTick tick = MatchTick::FromMatchText(c.text);
        EXPECT_EQ(std::make_tuple(tick.outsideVolume, tick.insideVolume, tick.closingTrade, tick.tickKind, tick.timeValue),
                  std::make_tuple(c.outsideVolume, c.insideVolume, c.closing, -1, int64_t { 0 }))
            << c.text;
        EXPECT_DOUBLE_EQ(tick.outsideAmount + tick.insideAmount, (c.outsideVolume + c.insideVolume) * tick.price * 1000);
    }
    const MatchTick shortText = MatchTick::FromMatchText("100,5,50");
    EXPECT_EQ(std::make_tuple(shortText.timeText, shortText.price, shortText.closingTrade), std::make_tuple("", 0.0, false));
}
