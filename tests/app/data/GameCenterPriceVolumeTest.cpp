// The price-volume distribution over seven windows and day by day, and the last average volume that
// goes to the stock's stream record, against the simulator.
#include "data/QuoteRecords.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

// Price-volume requests run against the simulator through a table of exchanges, filling one list
// per window or a list of days that each hold their own levels. The last average volume takes
// another path: success goes to the stock's stream record and failure to a message for the window,
// so it has a test of its own. A second fixture feeds in a reply with most windows missing.
class PriceVolume : public SimulatedHubFixture {
};

// Gives the key and then each level, as in "2330:12.35=1500,". It prints the price's text, not its
// float, so rounding does not show. It takes the list's lock itself.
std::string Levels(LockedRecordList<GameCenter::PriceVolume>& levels)
{
    CS_AutoLock guard(levels.lock);
    std::string out = levels.key + ":";
    for (const auto& level : levels.records)
        out += level->priceText + "=" + std::to_string(level->volume) + ",";
    return out;
}

TEST_F(PriceVolume, WindowsAndDays)
{
    const std::vector<Exchange> table = {
        { "seven windows", [](GameCenter& h) { return h.RequestPriceVolume("2330", true, "PriceVolumeUI"); },
            "realtime/priceVolumeSum", "GET", "api/realtime/priceVolumeSum/2330", "", EventPriceVolumeReady, 0, false,
            Envelope::Data,
            [](GameCenter& h) {
                // Carries the level count from one window to the next. The lists must therefore be
                // ordered from the shortest window to the longest.
                size_t before = 0;
                for (auto& levels : h.priceVolumeLists) {
                    CS_AutoLock guard(levels.lock);
                    EXPECT_EQ(levels.key, "2330");
                    ASSERT_GE(levels.records.size(), before); // longer windows span more prices
                    before = levels.records.size();
                    const auto& top = levels.records.front();
                    EXPECT_FLOAT_EQ(top->price, std::stof(top->priceText));
                    EXPECT_GT(top->volume, 0);
                }
                // Now the count of the longest window, which must span more than the eleven prices
                // of a single day.
                EXPECT_GT(before, 11u);
            },
            [](GameCenter& h) {
                std::string out;
                for (auto& levels : h.priceVolumeLists)
                    out += Levels(levels) + "\n";
                return out;
            } },
        { "by day", [](GameCenter& h) { return h.RequestDayPriceVolume("2330", "20250312", 3, "unused", false); },
            "realtime/priceVolumeSum", "GET", "api/realtime/priceVolumeSum/2330/20250312/3", "",
            EventDayPriceVolumeReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                CS_AutoLock guard(h.dayPriceVolumeList.lock);
                // Fatal, because the days are indexed below. They run oldest first and end on the
                // date asked for: three days to 20250312 begin at 20250310.
                ASSERT_EQ(h.dayPriceVolumeList.records.size(), 3u);
                EXPECT_EQ(h.dayPriceVolumeList.key, "2330");
                EXPECT_EQ(h.dayPriceVolumeList.records[0]->date, "20250310");
                EXPECT_EQ(h.dayPriceVolumeList.records[2]->date, "20250312");
                // Eleven prices and as many volumes, then the date, which is not read as a level.
                EXPECT_EQ(h.dayPriceVolumeList.records[2]->levels.Count(), 11);
            },
            [](GameCenter& h) {
                // This lock covers the list of days; Levels then takes the lock of each day's own
                // list inside it.
                CS_AutoLock guard(h.dayPriceVolumeList.lock);
                std::string out;
                for (const auto& day : h.dayPriceVolumeList.records)
                    out += day->date + " " + Levels(day->levels) + "\n";
                return out;
            } },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestPriceVolume("", false, {}));
    EXPECT_FALSE(Hub().RequestLastAverageVolume("", false, {}));
    EXPECT_TRUE(Log().empty());
}

TEST_F(PriceVolume, TheLastAverageVolumeGoesToTheStreamRecordAndFailuresToAMessage)
{
    ASSERT_TRUE(Hub().RequestLastAverageVolume("2317", true, "StockUI"));
    ASSERT_TRUE(WaitFor(EventStockStreamReady));
    EXPECT_EQ(Find(EventStockStreamReady)->text, "sub-2317");
    EXPECT_EQ(Find(EventStockStreamReady)->windowId, kWindow);
    // GetOrCreateStock would make an empty record if none existed, so it is the text that proves
    // the reply arrived.
    const std::string latest = SubscriptionHub::Instance().GetOrCreateStock("2317").latestValueText;
    EXPECT_TRUE(latest.starts_with(R"({"symbol":"2317","avgVolume5":")")) << latest;
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].path, "api/stock/lastAverageVolume/2317");
    EXPECT_EQ(m_events.size(), 1u); // the stream record's message only
    SubscriptionHub::Instance().Clear();

    const std::string tail = "->" + s_sim->Https(kService).substr(8) + "api/stock/lastAverageVolume/2317";
    struct Case {
        int status;
        bool online;
        std::string message; // empty: nothing shown
    };
    // A 404 shows its own text with the address. A 503 shows one of two texts, depending on
    // whether the machine is online, followed by a common ending. A 401 shows nothing.
    const Case cases[] = {
        { 404, true, GetString(404) + tail },
        { 503, true, GetString(9038) + GetString(9042) },
        { 503, false, GetString(9039) + GetString(9042) },
        { 401, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        TakeEvents();
        m_online.online = c.online;
        FailNext("stock/lastAverageVolume", c.status);
        ASSERT_TRUE(Hub().RequestLastAverageVolume("2317", false, {}));
        ASSERT_TRUE(WaitForReplies(1));
        // Waits its full time, as the condition never holds, so that an unwanted message would be
        // seen by the checks below.
        WaitUntil([] { return false; }, 0.05);
        if (c.message.empty()) {
            EXPECT_TRUE(m_events.empty());
            continue;
        }
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events[0].id, EventShowMessage);
        EXPECT_EQ(m_events[0].text, c.message);
        EXPECT_EQ(m_events[0].windowId, kWindow);
        // The text shown is also kept in the hub, and the two must agree.
        EXPECT_EQ(Hub().errorDetailText.Get(), c.message);
    }
    m_online.online = true;
}

class PriceVolumeReplies : public MarketDataHubFixture {
};

TEST_F(PriceVolumeReplies, MissingWindowsStayEmptyButKeyed)
{
    ASSERT_TRUE(m_hub.RequestPriceVolume("2330", false, {}));
    // Prices and volumes are paired by position, 12.35 with 1500 and so on. The extra "x", which
    // is not an array, must not disturb them.
    m_connection.AnswerNext(R"({"pre9Sum":{"p":["12.35","12.40","12.45"],"v":["1500","300","20"],"x":"odd"}})");
    EXPECT_EQ(Levels(m_hub.priceVolumeLists[2]), "2330:12.35=1500,12.40=300,12.45=20,");
    // A window the reply lacks still gets the symbol as its key, with no levels.
    EXPECT_EQ(Levels(m_hub.priceVolumeLists[6]), "2330:");
    EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { EventPriceVolumeReady, 0, 0, kWindow, "" } }));
}

} // namespace
