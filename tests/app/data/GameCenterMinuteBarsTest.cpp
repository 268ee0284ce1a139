// Minute bars of a stock and of the index future against the simulator: stored by period, or handed
// to the stream records as a stream would.
#include "data/KLineRecords.h"
#include "data/QuickLanePaths.h"
#include "shell/asynctask.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

class MinuteBars : public SimulatedHubFixture {
};

std::string Bars(LockedRecordList<GameCenter::MinK>& bars)
{
    CS_AutoLock guard(bars.lock);
    std::string out = bars.key + ":";
    for (const auto& bar : bars.records)
        out += bar->date + " " + std::to_string(bar->close) + ",";
    return out;
}

// The list's key, its bar count, its first and last bar times.
void ExpectBars(LockedRecordList<GameCenter::MinK>& bars, const char* key, size_t count, const char* first,
    const char* last)
{
    CS_AutoLock guard(bars.lock);
    EXPECT_EQ(bars.key, key);
    ASSERT_EQ(bars.records.size(), count);
    EXPECT_EQ(bars.records.front()->date, first);
    EXPECT_EQ(bars.records.back()->date, last);
    for (const auto& bar : bars.records) {
        EXPECT_GE(bar->high, bar->low);
        EXPECT_GT(bar->volume, 0);
    }
}

TEST_F(MinuteBars, StoredByPeriod)
{
    const std::vector<Exchange> table = {
        { "today's bars", [](GameCenter& h) { return h.RequestMinuteKLine("2330", false, true, "TickUI"); }, "stock/mk",
            "GET", "api/stock/mk/2330", "", EventMinuteKLineReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                ExpectBars(h.minuteKLineLists[0], "2330", 90, "202503120901", "202503121030");
                EXPECT_GT(h.minuteKLineLists[0].At(0)->avgPrice, 0);
            },
            [](GameCenter& h) { return Bars(h.minuteKLineLists[0]); } },
        { "five-minute history", [](GameCenter& h) { return h.RequestMinuteKLineHistory(5, "2330", false, false, {}); },
            "stock/mkHistory", "GET", "api/stock/mkHistory/5/2330", "", EventMinuteKLineHistoryReady, 5, false,
            Envelope::Data,
            [](GameCenter& h) { ExpectBars(h.minuteKLineLists[2], "2330", 54 + 54 + 18, "202503100905", "202503121030"); },
            [](GameCenter& h) { return Bars(h.minuteKLineLists[2]); } },
        { "recent quarter hours", [](GameCenter& h) { return h.RequestRecentMinuteKLine(15, "2317", 4, false, false, {}); },
            "stock/mkRecently", "GET", "api/stock/mkRecently/15/2317/4", "", EventMinuteKLineHistoryReady, 15, false,
            Envelope::Data,
            [](GameCenter& h) { ExpectBars(h.minuteKLineLists[3], "2317", 4, "202503120945", "202503121030"); },
            [](GameCenter& h) { return Bars(h.minuteKLineLists[3]); } },
        // The index future trades from 08:45; its last half hour is in progress.
        { "index future", [](GameCenter& h) { return h.RequestTxfMinuteKLine(30, false, false, {}); },
            "futures/txfMkHistory", "GET", "api/futures/txfMkHistory/30", "", EventTxfMinuteKLineReady, 30, false,
            Envelope::Data,
            [](GameCenter& h) { ExpectBars(h.minuteKLineLists[4], "TXF", 5, "202503120900", "202503121100"); },
            [](GameCenter& h) { return Bars(h.minuteKLineLists[4]); } },
        { "index future after hours", [](GameCenter& h) { return h.RequestTxfAfterHoursMinuteKLine(60, false, false, {}); },
            "futures/txfMkAfterHoursHistory", "GET", "api/futures/txfMkAfterHoursHistory/60", "",
            EventTxfMinuteKLineReady, 60, false, Envelope::Data,
            [](GameCenter& h) { ExpectBars(h.minuteKLineLists[5], "AfterHours", 14, "202503111600", "202503120500"); },
            [](GameCenter& h) { return Bars(h.minuteKLineLists[5]); } },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestMinuteKLine("", false, false, {}));
    EXPECT_FALSE(Hub().RequestMinuteKLineHistory(5, "", false, false, {}));
    EXPECT_FALSE(Hub().RequestRecentMinuteKLine(5, "", 3, false, false, {}));

    // A period without a list stores nothing and still reports success with its period.
    const std::string before = Bars(Hub().minuteKLineLists[0]) + Bars(Hub().minuteKLineLists[1]);
    TakeEvents();
    ASSERT_TRUE(Hub().RequestMinuteKLineHistory(2, "2330", false, false, {}));
    ASSERT_TRUE(WaitFor(EventMinuteKLineHistoryReady));
    EXPECT_EQ(Find(EventMinuteKLineHistoryReady)->a, 0);
    EXPECT_EQ(Find(EventMinuteKLineHistoryReady)->b, 2);
    EXPECT_EQ(Bars(Hub().minuteKLineLists[0]) + Bars(Hub().minuteKLineLists[1]), before);
}

TEST_F(MinuteBars, ForwardedBarsReachTheStreamRecords)
{
    struct Case {
        std::function<bool(GameCenter&)> send;
        int hubEvent;
        intptr_t period;
        int streamEvent;
        const char* name;
        std::function<std::string(DravelStock&)> text;
        const char* begins;
    };
    const Case cases[] = {
        { [](GameCenter& h) { return h.RequestMinuteKLine("2330", true, false, {}); }, EventMinuteKLineReady, 0,
            EventMinuteKBarsReady, "sub-2330", [](DravelStock& s) { return s.kbars1Text; },
            R"({"kbars":[{"date":"20250312","hhmm":"0901",)" },
        { [](GameCenter& h) { return h.RequestMinuteKLineHistory(5, "2330", false, true, {}); },
            EventMinuteKLineHistoryReady, 5, EventKBars5Ready, "sub-2330", [](DravelStock& s) { return s.kbars5Text; },
            R"([{"date":"20250310","hhmm":"0905",)" },
        { [](GameCenter& h) { return h.RequestTxfMinuteKLine(1, false, true, {}); }, EventTxfMinuteKLineReady, 1,
            EventKBars1Ready, "sub-TXF", [](DravelStock& s) { return s.kbars1Text; },
            R"([{"date":"20250312","hhmm":"0846",)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeEvents();
        ASSERT_TRUE(c.send(Hub()));
        ASSERT_TRUE(WaitFor(c.hubEvent));
        EXPECT_EQ(Find(c.hubEvent)->b, c.period);
        const RecordedUiMessage* stream = Find(c.streamEvent);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->text, c.name);
        EXPECT_EQ(stream->windowId, kWindow);
        const std::string text = c.text(SubscriptionHub::Instance().GetOrCreateStock(std::string(c.name).substr(4)));
        EXPECT_TRUE(text.starts_with(c.begins)) << text.substr(0, 80);
    }
    for (auto& bars : Hub().minuteKLineLists)
        EXPECT_EQ(bars.Count(), 0);
    SubscriptionHub::Instance().Clear();
}

// The reply for the stock just left is held (a slow service): the next stock's bars, on the quick
// lane as the program sends them, come without waiting for it, and they stay the list's.
TEST_F(MinuteBars, AHeldReplyForTheStockLeftHoldsUpNotTheNextStocksBars)
{
    TaskScheduler lane;
    ASSERT_TRUE(lane.Start(kQuickLaneWorkers));
    m_connection.SetQuickLane(&lane, QuickLanePathMarks());
    // Held for far longer than the next stock's bars take (the transfer gives up on it after its
    // half a minute without a byte): the first reply that comes is the next stock's.
    ASSERT_EQ(s_sim->Control("fault", R"({"path":"mkHistory/1/2303","delay_ms":30000,"times":1})"), 200);
    ASSERT_TRUE(Hub().RequestMinuteKLineHistory(1, "2303", false, false, {}));
    // The held request has reached the service (and holds a worker) before the next one goes.
    ASSERT_TRUE(WaitUntil([&] {
        for (const Received& received : Log()) {
            if (received.path.ends_with("mkHistory/1/2303"))
                return true;
        }
        return false;
    }));
    TakeEvents();
    ASSERT_TRUE(Hub().RequestMinuteKLineHistory(1, "2330", false, false, {}));
    ASSERT_TRUE(WaitFor(EventMinuteKLineHistoryReady)) << "the next stock's bars waited behind the held reply";
    EXPECT_EQ(Find(EventMinuteKLineHistoryReady)->a, 0);
    EXPECT_EQ(Find(EventMinuteKLineHistoryReady)->b, 1);
    EXPECT_EQ(Hub().minuteKLineLists[0].key, "2330");
    EXPECT_GT(Hub().minuteKLineLists[0].Count(), 0);
    m_connection.SetQuickLane(nullptr);
    lane.Stop();
    EXPECT_EQ(Hub().minuteKLineLists[0].key, "2330") << "the held reply, cancelled, stored nothing";
}

} // namespace
