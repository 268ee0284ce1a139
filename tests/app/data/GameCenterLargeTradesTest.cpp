// Large-trade power and warrants against the simulator, and the merging of the power's series with
// crafted replies.
#include "data/IndustryRecords.h"
#include "data/QuoteRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

// Follows large trades from the reply into rows of one minute each, with buy, sell and net for
// four series, and warrants into a list with call or put decided. The simulator's replies are
// checked by rules that hold for whatever trades it makes: order, sums and time range. The merging
// of series is checked with a small reply whose totals can be worked out by hand. Helpers that
// walk a list take its lock themselves, so they are called without it.
class LargeTrades : public SimulatedHubFixture {
};

// Writes one line per minute: the key, then buy/sell/net for each of the four series, so that a
// whole list can be compared as text.
std::string Minutes(GameCenter& h)
{
    CS_AutoLock guard(h.largeTradingList.lock);
    std::string out;
    for (const auto& row : h.largeTradingList.records) {
        out += row->key + ":";
        for (size_t s = 0; s < 4; ++s)
            out += std::to_string(row->buy[s]) + "/" + std::to_string(row->sell[s]) + "/" + std::to_string(row->net[s]) + " ";
        out += "\n";
    }
    return out;
}

void ExpectMinutes(GameCenter& h)
{
    CS_AutoLock guard(h.largeTradingList.lock);
    ASSERT_GT(h.largeTradingList.records.size(), 30u);
    std::set<std::string> keys;
    bool big = false;
    // The empty string sorts before any key. Comparing keys as text gives time order because date
    // and time have a fixed width, as in 202503120901.
    std::string previous;
    for (const auto& row : h.largeTradingList.records) {
        EXPECT_TRUE(keys.insert(row->key).second) << row->key; // one row per minute
        EXPECT_LT(previous, row->key); // in time order
        previous = row->key;
        EXPECT_EQ(row->key, row->date + row->time);
        EXPECT_EQ(row->date, "20250312");
        for (size_t s = 0; s < 4; ++s)
            EXPECT_EQ(row->net[s], row->buy[s] - row->sell[s]);
        big = big || row->buy[0] + row->sell[0] > 0;
    }
    EXPECT_TRUE(big);
    // A minute is named by its end: trades of 09:00 stand under 0901, so 0900 itself must not
    // appear, and those of 10:30 may still stand under 1031.
    EXPECT_GT(*keys.begin(), "202503120900");
    EXPECT_LE(*keys.rbegin(), "202503121031");
}

// Edition 1's power runs on: each minute holds the day's totals so far, so none falls and the
// newest holds the day's big trades.
void ExpectRunningMinutes(GameCenter& h)
{
    // This call takes and releases the list's lock before the next line takes it again.
    ExpectMinutes(h);
    CS_AutoLock guard(h.largeTradingList.lock);
    const auto& rows = h.largeTradingList.records;
    for (size_t i = 1; i < rows.size(); ++i) {
        for (size_t s = 0; s < 4; ++s) {
            // Only buy and sell can be held to this. With buy going from 5 to 6 and sell from 2 to
            // 9, both rise while net falls from 3 to -3.
            EXPECT_LE(rows[i - 1]->buy[s], rows[i]->buy[s]) << rows[i]->key << " series " << s;
            EXPECT_LE(rows[i - 1]->sell[s], rows[i]->sell[s]) << rows[i]->key << " series " << s;
        }
    }
    // A failed ASSERT in ExpectMinutes ends only that function, so an empty list can still get
    // this far, and back() needs a row.
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.back()->buy[0] + rows.back()->sell[0], 0);
}

std::string Warrants(GameCenter& h)
{
    CS_AutoLock guard(h.warrantList.lock);
    std::string out = h.warrantList.key + "|";
    for (const auto& warrant : h.warrantList.records)
        out += warrant->coid + " " + std::to_string(warrant->warrantType) + ",";
    return out;
}

TEST_F(LargeTrades, PowerByEditionAndWarrants)
{
    const std::vector<Exchange> table = {
        { "power by trader group", [](GameCenter& h) { return h.RequestLargeTradingPower("2330", true, "StockUI"); },
            "realtime/tav/sellBuyGroup", "GET", "api/realtime/tav/sellBuyGroup/2330", "", EventLargeTradingPowerReady,
            0, false, Envelope::Data, ExpectMinutes, Minutes },
        { "power of edition 1",
            [](GameCenter& h) {
                // The switch stays in force for the rows that follow, so the exchange for the
                // first edition has to come before this one in the table.
                h.SelectProduct(1);
                return h.RequestLargeTradingPower("2317", false, {});
            },
            "realtime/largeTradingPower", "GET", "api/realtime/largeTradingPower/2317", "", EventLargeTradingPowerReady,
            0, false, Envelope::Data, ExpectRunningMinutes, Minutes },
        { "warrants", [](GameCenter& h) { return h.RequestWarrants("2317", "StockUI", true); }, "warrant/iss/symbol",
            "GET", "api/warrant/iss/symbol/2317", "", EventWarrantsReady, 0, false, Envelope::WithStatus,
            [](GameCenter& h) {
                CS_AutoLock guard(h.warrantList.lock);
                EXPECT_EQ(h.warrantList.key, "2317");
                for (const auto& warrant : h.warrantList.records) {
                    EXPECT_EQ(warrant->coid.size(), 6u);
                    // The expected kind is taken from the name: one containing 購 must be a call,
                    // any other a put.
                    const bool call = warrant->tsenm_c.find("購") != std::string::npos;
                    EXPECT_EQ(warrant->warrantType, call ? GameCenter::WarrantData::kCall : GameCenter::WarrantData::kPut);
                }
            },
            Warrants },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
    EXPECT_FALSE(Hub().RequestLargeTradingPower("", false, {}));
    EXPECT_FALSE(Hub().RequestWarrants("", {}, false));
    EXPECT_TRUE(Log().empty());
}

class LargeTradeReplies : public MarketDataHubFixture {
};

TEST_F(LargeTradeReplies, SeriesMergeByMinute)
{
    // Series arrays by their string texts: 161, 162, 163, 168; 167 adds to the first series.
    ASSERT_TRUE(m_hub.RequestLargeTradingPower("2330", false, {}));
    // 大單 fills the first series, 小單 the third and 零股 the fourth. 鉅額 adds to the first: at 0900 buy
    // is 5 + 10 = 15 and sell 2 + 1 = 3, net 12, under 0901. Its entry at 1100 meets no minute
    // opened by another series and gives no row. 1359 carries into the hour as 1400, and a missing
    // buy or sell counts as 0, so 零股 with only sell 4 has a net of -4.
    m_connection.AnswerNext(R"({"大單":[{"date":"20250312","hhmm":"0900","buy":"5","sell":"2"},)"
                            R"({"date":"20250312","hhmm":"1359","buy":"1"}],)"
                            R"("小單":[{"date":"20250312","hhmm":"0900","buy":"7","sell":"9"}],)"
                            R"("零股":[{"date":"20250312","hhmm":"1000","sell":"4"}],)"
                            R"("鉅額":[{"date":"20250312","hhmm":"0900","buy":"10","sell":"1"},)"
                            R"({"date":"20250312","hhmm":"1100","buy":"10"}]})");
    // In time order, though 10:01 is first seen after 14:00.
    EXPECT_EQ(Minutes(m_hub), "202503120901:15/3/12 0/0/0 7/9/-2 0/0/0 \n"
                              "202503121001:0/0/0 0/0/0 0/0/0 0/4/-4 \n"
                              "202503121400:1/0/1 0/0/0 0/0/0 0/0/0 \n");
    // Whose minutes they are, for a screen to tell a late reply for another stock.
    EXPECT_EQ(m_hub.largeTradingList.key, "2330");
    // However many series are merged, the reply is announced once, with result 0.
    EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { EventLargeTradingPowerReady, 0, 0, kWindow, "" } }));
}

} // namespace
