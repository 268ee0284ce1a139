// The futures record and its stock base: quote contents, bar arrays, details documents, the
// session windows and the order of live ticks.
#include "stream/SubscribedFuture.h"
#include "tests/support/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using stream_test::Body;
using stream_test::EncodeDetails;
using stream_test::FrozenClock;

namespace {

// 2025-03-12 at the given Taiwan time.
int64_t At(int hour, int minute, int day = 12)
{
    return stream_test::TradingMorningUtc + (day - 12) * 86400 + (hour - 10) * 3600 + (minute - 30) * 60;
}

std::string Quote(const std::string& match, int seq, int session = 0)
{
    return R"({"bullBearRefPx":"22000,18000,20000","dayHighLow":"20100,19900","tradingSession":)" +
           std::to_string(session) + R"(,"exchange":"TAIFEX","seq":)" + std::to_string(seq) + R"(,"match":")" + match +
           R"(","depthBuy":"20000,5,19999,7","depthSell":"20001,3","spread":"-12","spreadRatio":"-0.06"})";
}

// A future whose details have arrived, in the day session.
SubscribedFuture DaySessionFuture()
{
    SubscribedFuture record;
    record.tradingSession = 0;
    record.ProcessPending();
    return record;
}

} // namespace

TEST(FutureTick, TradeTextsOfEachLength)
{
    struct Case {
        std::string text;
        std::string time;
        double price;
        int total, extra1, extra2, seq;
    } cases[] = {
        { "20000,2,100,19990,20250312093015,19999,20001", "2025/03/12 09:30:15", 20000, 100, 0, 0, 0 },
        { "20000,2,100,19990,20250312093015,19999,20001,42", "2025/03/12 09:30:15", 20000, 100, 0, 0, 42 },
        { "20000,2,100,19990,20250312093015,19999,20001,7,8", "2025/03/12 09:30:15", 20000, 100, 0, 0, 0 },
        { "20000,2,100,19990,20250312093015,19999,20001,7,8,42", "2025/03/12 09:30:15", 20000, 100, 7, 8, 42 },
        // An empty value moves the later ones forward: the fourth is read as the total.
        { "20000,2,,100,20250312093015,19999,20001,7", "1999/9/ ::", 20000, 100, 0, 0, 0 },
        { "20000,2,,19990,20250312093015,19999,20001", "", 0, 0, 0, 0, 0 },
        { "", "", 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        const FutureTick tick = FutureTick::FromMatchText(c.text);
        EXPECT_EQ(tick.timeText.substr(0, c.time.size()), c.time) << c.text;
        EXPECT_EQ(std::make_tuple(tick.price, tick.totalVolume, tick.extraValue1, tick.extraValue2, tick.seq),
                  std::make_tuple(c.price, c.total, c.extra1, c.extra2, c.seq))
            << c.text;
        EXPECT_EQ(tick.timeValue, 0);
    }
}

TEST(SubscribedFuture, QuoteContentKeepsItsTextsAndTheTradeWithItsSeq)
{
    FrozenClock clock(At(10, 30));
    SubscribedFuture record;
    record.OnMessage(Body(Quote("20000,2,100,19990,20250312103000,19999,20001", 17)));
    EXPECT_EQ(record.match, "20000,2,100,19990,20250312103000,19999,20001,17");
    EXPECT_EQ(record.seq, -1); // the futures content keeps seq in the trade text only
    EXPECT_EQ(record.tradingSession, 0);
    EXPECT_EQ(record.depthBuy, "20000,5,19999,7");
    float spread = 0, ratio = 0;
    ASSERT_TRUE(record.GetSpread(spread));
    ASSERT_TRUE(record.GetSpreadRatio(ratio));
    EXPECT_FLOAT_EQ(spread, -12);
    EXPECT_FLOAT_EQ(ratio, -0.06f);
    std::vector<std::pair<float, float>> levels;
    record.GetDepthBuy(levels);
    EXPECT_EQ(levels.size(), 2u);
    // Live trades wait for the first details.
    EXPECT_TRUE(record.tickRows.empty());

    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0, extra1 = -1, extra2 = -1;
    std::string time;
    EXPECT_FALSE(record.GetMatchEx(price, volume, total, value4, time, bid, ask, extra1, extra2));
    EXPECT_DOUBLE_EQ(price, 20000); // the seven values are there all the same
    EXPECT_EQ(time, "20250312103000");
    EXPECT_EQ(extra1, -1);
    record.match = "20000,2,100,19990,20250312103000,19999,20001,7,8,42";
    EXPECT_TRUE(record.GetMatchEx(price, volume, total, value4, time, bid, ask, extra1, extra2));
    EXPECT_EQ(std::make_pair(extra1, extra2), std::make_pair(7, 8));
}

// A trade text's fourth value is the reference (19990, below the session's range): the session's
// open is its first trade once the details are in, the latest price before.
TEST(SubscribedFuture, TheSessionsOpenIsItsFirstTradeNeverTheReference)
{
    FrozenClock clock(At(10, 30));
    SubscribedFuture record;
    record.tradingSession = 0;
    EXPECT_EQ(record.GetSessionOpen(), 0);
    record.OnMessage(Body(Quote("20005,1,4,19990,20250312090002,20004,20006", 3)));
    EXPECT_EQ(record.GetSessionOpen(), 20005);
    record.SetPendingFutureDetails(R"({"match":["20000,1,1,19990,20250312090000,19999,20001,1",)"
                                   R"("20001,2,3,19990,20250312090001,20000,20002,2"]})");
    record.ProcessPending();
    EXPECT_EQ(record.GetSessionOpen(), 20000);
}

TEST(SubscribedFuture, DetailsBecomeTicksAndBarsThenQueuedTradesFollow)
{
    FrozenClock clock(At(10, 30));
    SubscribedFuture record;
    record.tradingSession = 0;
    record.SetPendingFutureDetails(R"({"match":["20000,1,1,19990,20250312090000,19999,20001,1",)"
                                   R"("20001,2,3,19990,20250312090001,20000,20002,2"],)"
                                   R"("kbars":[{"date":"20250312","hhmm":"0900","open":"20000","high":"20001",)"
                                   R"("low":"20000","close":"20001","volume":"3"}]})");
    record.OnMessage(Body(Quote("20005,1,4,19990,20250312090002,20004,20006", 3)));
    EXPECT_EQ(record.queuedMatches.size(), 1u);
    record.ProcessPending();
    ASSERT_EQ(record.tickRows.size(), 3u);
    EXPECT_EQ(record.tickRows[2].seq, 3);
    EXPECT_EQ(record.tickRows[1].timeText, "2025/03/12 09:00:01");
    ASSERT_EQ(record.kbarRows.size(), 1u);
    EXPECT_EQ(record.kbarRows[0].volume, 3);
    EXPECT_FALSE(record.awaitingDetails);
    EXPECT_TRUE(record.pendingDetails.empty());

    // The same details again replace the ticks rather than list them twice.
    record.SetPendingFutureDetails(R"({"match":["20000,1,1,19990,20250312090000,19999,20001,1"]})");
    record.ProcessPending();
    EXPECT_EQ(record.tickRows.size(), 1u);
}

TEST(SubscribedFuture, LiveTicksFollowTheirSequence)
{
    FrozenClock clock(At(10, 30));
    struct Step {
        int seq;
        bool appended;
    } steps[] = { { 5, true }, { 5, false }, { 4, false }, { 6, true }, { 1000003, false }, { 2000006, true }, { -1, false } };
    SubscribedFuture record = DaySessionFuture();
    for (const Step& step : steps) {
        const size_t before = record.tickRows.size();
        record.ApplyMatch("20000,1,1,19990,20250312100000,19999,20001," + std::to_string(step.seq));
        EXPECT_EQ(record.tickRows.size() > before, step.appended) << step.seq;
    }
}

TEST(SubscribedFuture, SessionWindowsDecideWhichTradesCount)
{
    struct Case {
        int session;
        int nowHour, nowMinute, nowDay;
        const char* time;
        bool appended;
    } cases[] = {
        { 0, 10, 30, 12, "20250312084500", true },
        { 0, 10, 30, 12, "20250312084459", false },
        { 0, 10, 30, 12, "20250312134559", true },
        { 0, 10, 30, 12, "20250312134600", false },
        { 0, 10, 30, 12, "20250311100000", false },   // another day
        { 2, 20, 0, 12, "20250312150000", true },
        { 2, 20, 0, 12, "20250312140000", false },    // hours 6 to 14 are no night trades
        { 2, 2, 0, 13, "20250312233000", true },      // last evening, seen after midnight
        { 2, 16, 0, 13, "20250312233000", false },    // last evening, seen the next afternoon
        { 2, 2, 0, 13, "20250313013000", true },
        { 2, 2, 0, 13, "20250313050000", true },
        { 2, 2, 0, 13, "20250313050100", false },
        { 2, 0, 30, 13, "20250313001500", true },     // the night runs on past midnight
        { 2, 0, 0, 13, "20250313000000", true },
        { 2, 0, 30, 12, "20250313001500", false },    // not of the night now trading
        { 1, 10, 30, 12, "20250312100000", false },   // no ticks outside the two sessions
    };
    for (const Case& c : cases) {
        FrozenClock clock(At(c.nowHour, c.nowMinute, c.nowDay));
        SubscribedFuture record = DaySessionFuture();
        record.tradingSession = c.session;
        record.ApplyMatch(std::string("20000,1,1,19990,") + c.time + ",19999,20001,1");
        EXPECT_EQ(!record.tickRows.empty(), c.appended) << c.session << " " << c.time << " now " << c.nowDay << " "
                                                        << c.nowHour << ":" << c.nowMinute;
    }
}

// A night trade belongs to the night its own date and time fall in (15:00 of its day to 05:00 of the
// next). At every quarter hour of the clock from the 12th's 15:00 to the 13th's 23:45 the record
// takes the trades of the night the clock is in, or after its 05:00 close that night's until the next
// begins at 15:00: the evening's, the small hours' up to the close, and none of the night before or
// after, nor of the hours between.
TEST(SubscribedFuture, ANightTradeBelongsToTheNightOfItsOwnDateAndTimeAtEveryHour)
{
    struct Moment {
        int day, hour, minute;
    };
    const auto stamp = [](const Moment& m) {
        char text[16];
        std::snprintf(text, sizeof text, "202503%02d%02d%02d00", m.day, m.hour, m.minute);
        return std::string(text);
    };
    const auto taken = [&](const Moment& now, const Moment& trade) {
        FrozenClock clock(At(now.hour, now.minute, now.day));
        SubscribedFuture record = DaySessionFuture();
        record.tradingSession = 2;
        record.ApplyMatch("20000,1,1,19990," + stamp(trade) + ",19999,20001,1");
        return !record.tickRows.empty();
    };
    // Each trade with the day its night began (0: no night trades then).
    const struct {
        Moment at;
        int night;
    } trades[] = {
        { { 12, 3, 0 }, 11 },   // the small hours of the night before
        { { 12, 5, 0 }, 11 },   // its close
        { { 12, 10, 0 }, 0 },   // the day session's hours
        { { 12, 15, 0 }, 12 },  // the night's opening
        { { 12, 23, 59 }, 12 }, // its evening, before midnight
        { { 13, 0, 0 }, 12 },   // past midnight
        { { 13, 4, 59 }, 12 },  // the small hours
        { { 13, 5, 0 }, 12 },   // the close
        { { 13, 5, 1 }, 0 },    // after the close
        { { 13, 14, 59 }, 0 },
        { { 13, 15, 0 }, 13 },  // the next night
        { { 14, 1, 0 }, 13 },
    };
    std::vector<Moment> clocks;
    for (int m = 15 * 60; m < 48 * 60; m += 15)
        clocks.push_back({ 12 + m / (24 * 60), (m / 60) % 24, m % 60 });
    for (const Moment& edge : { Moment { 13, 0, 1 }, Moment { 13, 5, 1 }, Moment { 13, 14, 59 } })
        clocks.push_back(edge);
    for (const Moment& now : clocks) {
        const int clockNight = now.hour >= 15 ? now.day : now.day - 1;
        for (const auto& trade : trades) {
            EXPECT_EQ(taken(now, trade.at), trade.night == clockNight)
                << "trade " << stamp(trade.at) << " of the night of the " << trade.night << "th, now " << now.day << " "
                << now.hour << ":" << now.minute;
        }
    }
}

// A record kept open from a session into the next one (the night page across 15:00, a day record
// across days) holds the new session only: its first trade, whose number starts again, begins the
// ticks anew, and its first minute bar the bars, so that nothing of the ended session stands beside
// it (the session's open, the tick list, the minute chart).
TEST(SubscribedFuture, TheFirstTradeOrBarOfANewSessionBeginsTheRecordAnew)
{
    struct Case {
        const char* name;
        int session;
        int heldHour, heldDay; // the clock while the ended session's trades came
        std::vector<std::string> heldTimes;
        std::vector<std::string> heldBars; // date hhmm
        int nowHour, nowMinute, nowDay;
        std::string newTime;
        std::string newBar;
        std::string laterTime; // the new session's next trade, numbered on from its first
        std::string laterBar;  // and its next minute
    } cases[] = {
        { "night across 15:00", 2, 14, 12, { "20250312045900", "20250312050000" }, { "20250311 1500", "20250312 0459", "20250312 0500" },
          15, 1, 12, "20250312150000", "20250312 1500", "20250312150030", "20250312 1501" },
        { "night past its midnight", 2, 14, 12, { "20250312045900", "20250312050000" }, { "20250311 2359", "20250312 0500" },
          0, 30, 13, "20250312150000", "20250312 1500", "20250313001500", "20250313 0015" },
        { "day across days", 0, 13, 12, { "20250312134400", "20250312134500" }, { "20250312 1344", "20250312 1345" },
          8, 46, 13, "20250313084500", "20250313 0845", "20250313084530", "20250313 0846" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubscribedFuture record = DaySessionFuture();
        record.tradingSession = c.session;
        {
            FrozenClock clock(At(c.heldHour, 0, c.heldDay));
            int seq = 900;
            for (const std::string& time : c.heldTimes)
                record.ApplyMatch("21978,1,1,22000," + time + ",21977,21979," + std::to_string(seq++));
        }
        ASSERT_EQ(record.tickRows.size(), c.heldTimes.size());
        std::string bars = "[";
        for (const std::string& bar : c.heldBars)
            bars += (bars.size() > 1 ? "," : "") + std::string(R"({"date":")") + bar.substr(0, 8) + R"(","hhmm":")" + bar.substr(9)
                + R"(","close":"21978"})";
        ASSERT_TRUE(record.ParseContent(bars + "]"));
        ASSERT_EQ(record.kbarRows.size(), c.heldBars.size());

        FrozenClock clock(At(c.nowHour, c.nowMinute, c.nowDay));
        record.ApplyMatch("22103,2,2,22102," + c.newTime + ",22102,22104,1");
        ASSERT_EQ(record.tickRows.size(), 1u) << "the ended session's ticks are gone";
        EXPECT_EQ(record.tickRows[0].price, 22103);
        EXPECT_EQ(record.GetSessionOpen(), 22103);
        record.ApplyMatch("22110,1,3,22102," + c.laterTime + ",22109,22111,2");
        EXPECT_EQ(record.tickRows.size(), 2u);

        const auto bar = [](const std::string& at, const char* close) {
            return std::string(R"([{"date":")") + at.substr(0, 8) + R"(","hhmm":")" + at.substr(9) + R"(","close":")" + close
                + R"("}])";
        };
        ASSERT_TRUE(record.ParseContent(bar(c.newBar, "22103")));
        ASSERT_EQ(record.kbarRows.size(), 1u) << "the ended session's bars are gone";
        EXPECT_EQ(record.kbarRows[0].date + " " + record.kbarRows[0].hhmm, c.newBar);
        ASSERT_TRUE(record.ParseContent(bar(c.laterBar, "22110")));
        EXPECT_EQ(record.kbarRows.size(), 2u);
        ASSERT_TRUE(record.ParseContent(bar(c.newBar, "22104")));
        ASSERT_EQ(record.kbarRows.size(), 2u) << "a bar of the session's own minute replaces it";
        EXPECT_EQ(record.kbarRows[0].close, 22104);
    }
}

TEST(SubscribedFuture, BarArraysReplaceTheBarOfTheirMinute)
{
    SubscribedFuture record;
    EXPECT_TRUE(record.ParseContent(R"([{"date":"20250312","hhmm":"0900","close":"1","volume":"5"},)"
                                    R"({"date":"20250312","hhmm":"0901","close":"2","volume":"6"}])"));
    EXPECT_TRUE(record.ParseContent(R"([{"date":"20250312","hhmm":"0900","close":"3","volume":"7"}])"));
    ASSERT_EQ(record.kbarRows.size(), 2u);
    EXPECT_EQ(record.kbarRows[0].volume, 7);
    EXPECT_DOUBLE_EQ(record.kbarRows[0].close, 3);
    EXPECT_FALSE(record.ParseContent("[{"));
    EXPECT_FALSE(record.ParseContent("nope"));

    record.queuedMatches = { "q" };
    record.detailRows = { "d" };
    record.match = "m";
    record.spread = "s";
    record.Clear();
    EXPECT_TRUE(record.kbarRows.empty());
    EXPECT_EQ(std::make_tuple(record.match, record.spread, record.tradingSession), std::make_tuple("", "", -1));
    EXPECT_EQ(record.queuedMatches.size() + record.detailRows.size(), 2u);
}

TEST(SubscribedStock, BaseContentQueuesWhileDetailsWaitAndBuildsRows)
{
    SubscribedStock record;
    const std::string details = EncodeDetails(R"([["090000",100,1,99.5,100.5,1,1]])");
    EXPECT_TRUE(record.ParseContent(R"({"details":")" + details + R"(","match":"101,2,3,100,090001,100.5,101.5","seq":9})"));
    EXPECT_EQ(record.seq, 9);
    EXPECT_EQ(record.match, "101,2,3,100,090001,100.5,101.5");
    EXPECT_TRUE(record.queuedMatches.empty()); // the content that brought details is not queued
    EXPECT_TRUE(record.ParseContent(R"({"match":"102,1,4,100,090002,101.5,102.5"})"));
    EXPECT_EQ(record.queuedMatches.size(), 1u);
    record.ProcessPending();
    EXPECT_EQ(record.detailRows, (std::vector<std::string> { "090000,100,1,99.5,100.5,1,1", "090002,102,1,101.5,102.5,4,2" }));

    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, total = 0;
    std::string time = "held";
    record.match = "102,1,4,100,090002,101.5";
    EXPECT_FALSE(record.GetMatch(price, volume, total, value4, time, bid, ask));
    EXPECT_EQ(time, "held");
    double high = 0, low = 0, a = 0, b = 0, c = 0;
    record.dayHighLow = "105.5";
    EXPECT_FALSE(record.GetDayHighLow(high, low));
    record.dayHighLow = "105.5,,99";
    EXPECT_TRUE(record.GetDayHighLow(high, low));
    EXPECT_EQ(std::make_pair(high, low), std::make_pair(105.5, 99.0));
    record.bullBearRefPx = "110,90,100";
    EXPECT_TRUE(record.GetBullBearRefPx(a, b, c));
    EXPECT_DOUBLE_EQ(c, 100);
    EXPECT_FALSE(record.ParseContent("{"));
}
