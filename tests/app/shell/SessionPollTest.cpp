#include "shell/SessionPoll.h"

#include "Plinth/base/TaiwanClock.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SessionPollRule : public ::testing::Test {
protected:
    void TearDown() override { TaiwanClock::UseSystemClock(); }

    // The asks of the poll through the seconds, ticked a second at a time.
    static int Asks(SessionPoll& poll, int seconds, bool tradingDay = true)
    {
        int asks = 0;
        for (int i = 0; i < seconds; ++i)
            asks += poll.Tick(1.0f, tradingDay) ? 1 : 0;
        return asks;
    }
};

} // namespace

// The poll of a page kept open from one afternoon through the night, a day without trading and
// into the next trading day: it rests outside the sessions and asks through each of them.
TEST_F(SessionPollRule, APageKeptOpenIsAskedThroughEverySessionItStaysOpenFor)
{
    struct Step {
        const char* label;
        int day, hour, minute;
        bool tradingDay;
        int asks;     // in two minutes of ticks
        bool resting; // afterwards
    };
    const Step steps[] = {
        { "opened in the afternoon", 12, 14, 0, true, 1, true },
        { "at night", 12, 22, 0, true, 0, true },
        { "the next morning before the open", 13, 8, 40, true, 0, false },
        { "in its session", 13, 10, 0, true, 4, false },
        { "after its close", 13, 13, 40, true, 0, true },
        { "a weekday holiday's session", 14, 10, 0, false, 0, true },
        { "the trading day after it", 17, 10, 0, true, 4, false },
    };
    SessionPoll poll(30, 13, 35);
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 12, 14, 0));
    poll.Start();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, step.day, step.hour, step.minute));
        EXPECT_EQ(Asks(poll, 120, step.tradingDay), step.asks);
        EXPECT_EQ(poll.Resting(), step.resting);
    }
}

// A round the screen starts asks whatever the time; before the open a trading day's poll counts
// towards it, and the daily reset or a wake wakes one that rests within the same day.
TEST_F(SessionPollRule, StartedRoundsAskAtOnceAndTheResetWakesARestingPoll)
{
    struct Case {
        int hour, minute;
        bool tradingDay;
        float countdown; // after the started round
    };
    const Case cases[] = {
        { 8, 45, true, 30 }, { 10, 0, true, 30 }, { 13, 35, true, 30 }, { 13, 36, true, 0 }, { 10, 0, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        SessionPoll poll(30, 13, 35);
        poll.Start();
        EXPECT_TRUE(poll.Tick(0.016f, c.tradingDay));
        EXPECT_FLOAT_EQ(poll.Countdown(), c.countdown);
        EXPECT_FALSE(poll.AskedAgain()) << "the screen's own round";
    }
    // The period's rounds ask again for what the started one asked; a round started anew does not.
    {
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        SessionPoll poll(30, 13, 35);
        poll.Start();
        ASSERT_TRUE(poll.Tick(0.016f, true));
        ASSERT_EQ(Asks(poll, 30), 1);
        EXPECT_TRUE(poll.AskedAgain());
        poll.Start(1);
        EXPECT_TRUE(poll.AskedAgain()) << "until the next round asks";
        ASSERT_EQ(Asks(poll, 1), 1);
        EXPECT_FALSE(poll.AskedAgain());
    }

    // A poll that rested on a day the hub first took for one without trading asks once the day
    // is known to trade.
    TaiwanClock::Freeze(TaiwanMoment(9, 0));
    SessionPoll poll(30, 13, 35);
    poll.Repeat(0);
    EXPECT_FALSE(poll.Tick(1, false));
    EXPECT_TRUE(poll.Resting());
    EXPECT_EQ(Asks(poll, 60, false), 0);
    EXPECT_EQ(Asks(poll, 60, true), 2);

    // One resting within the day wakes at the reset (or a wake from a sleep) and rounds again:
    // here with the clock set back into the session.
    TaiwanClock::Freeze(TaiwanMoment(13, 40));
    EXPECT_EQ(Asks(poll, 60), 0);
    EXPECT_TRUE(poll.Resting());
    TaiwanClock::Freeze(TaiwanMoment(11, 0));
    EXPECT_EQ(Asks(poll, 60), 0) << "resting until woken";
    RearmAllSessionPolls();
    EXPECT_EQ(Asks(poll, 60), 2);

    // A stopped poll stays stopped through the reset and the day's turn.
    poll.Stop();
    RearmAllSessionPolls();
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 13, 10, 0));
    EXPECT_EQ(Asks(poll, 60), 0);
    EXPECT_FALSE(poll.Counting());
}

// A poll of the index future's night session (15:00 to 05:01 of the next morning) kept open from a
// Wednesday afternoon to the next Monday evening: the small hours ask only for the night of a day
// that traded (Saturday's for Friday's night, none on Sunday's or Monday's morning), and the
// poll counts towards the evening's open of a trading day.
TEST_F(SessionPollRule, ANightSessionAsksInTheSmallHoursOnlyAfterADayThatTraded)
{
    struct Step {
        const char* label;
        int day, hour, minute;
        bool tradingDay, dayBeforeTrades;
        bool asks;    // in two minutes of ticks
        bool resting; // afterwards
    };
    const Step steps[] = {
        { "a trading day's afternoon before the open", 12, 14, 0, true, true, false, false },
        { "its evening", 12, 15, 10, true, true, true, false },
        { "after midnight", 13, 0, 30, true, true, true, false },
        { "after the close, towards the evening", 13, 5, 30, true, true, false, false },
        { "Friday's night on Saturday morning", 15, 0, 30, false, true, true, false },
        { "Saturday after the close", 15, 5, 30, false, true, false, true },
        { "Saturday evening", 15, 15, 10, false, true, false, true },
        { "Sunday morning", 16, 0, 30, false, false, false, true },
        { "Monday morning", 17, 0, 30, true, false, false, false },
        { "Monday evening", 17, 15, 10, true, false, true, false },
    };
    SessionPoll poll(15, 15, 0, 5, 1);
    ASSERT_TRUE(poll.Overnight());
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 12, 14, 0));
    poll.Start();
    EXPECT_TRUE(poll.Tick(1, true, true)) << "the page's own round asks at once";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, step.day, step.hour, step.minute));
        int asks = 0;
        for (int i = 0; i < 120; ++i)
            asks += poll.Tick(1.0f, step.tradingDay, step.dayBeforeTrades) ? 1 : 0;
        EXPECT_EQ(asks > 0, step.asks) << asks;
        EXPECT_EQ(poll.Resting(), step.resting);
    }
    EXPECT_FALSE(SessionPoll(15, 13, 31).Overnight());
}
