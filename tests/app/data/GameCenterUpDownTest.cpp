// Rise/fall statistics against the simulator, and the positional reading with crafted replies.
#include "data/MarketListRecords.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/SimulatedHubFixture.h"

namespace {

class UpDown : public SimulatedHubFixture {
};

// Writes each band as one line, such as "up1=3[A,B,](900:3,)", with its key, count, symbols and
// trend points in list order, so that whole lists can be compared as text. The lock is held for
// the whole walk, so the text shows the list at one moment.
std::string Bands(GameCenter& h)
{
    CS_AutoLock guard(h.upDownList.lock);
    std::string out;
    for (const auto& band : h.upDownList.records) {
        out += band->key + "=" + std::to_string(band->count) + "[";
        for (const std::string& symbol : band->symbols)
            out += symbol + ",";
        out += "](";
        for (const auto& [first, second] : band->trend)
            out += std::to_string(first) + ":" + std::to_string(second) + ",";
        out += ")\n";
    }
    return out;
}

TEST_F(UpDown, CountsThenMembersThenTrendLines)
{
    // The order of the entries matters: the counts create the twelve bands, and the other two
    // replies only fill bands that are already there.
    const std::vector<Exchange> table = {
        { "counts", [](GameCenter& h) { return h.RequestUpDownCount(true, "MarketUI"); }, "realtime/upDownCount", "GET",
            "api/realtime/upDownCount", "", EventUpDownCountReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                CS_AutoLock guard(h.upDownList.lock);
                // A failed ASSERT returns from this lambda, which keeps the loop below from
                // indexing past a shorter list.
                ASSERT_EQ(h.upDownList.records.size(), 12u);
                const char* keys[] = { "up8", "up6", "up4", "up2", "up1", "up0", "down8", "down6", "down4", "down2",
                    "down1", "down0" };
                int stocks = 0;
                for (size_t i = 0; i < 12; ++i) {
                    EXPECT_EQ(h.upDownList.records[i]->key, keys[i]);
                    EXPECT_EQ(h.upDownList.records[i]->name, keys[i]);
                    stocks += h.upDownList.records[i]->count;
                }
                // Every listed and OTC stock that moved is in one band; an unchanged one is in none (the
                // simulator's own tables count those against its quotes).
                EXPECT_LE(stocks, 120);
                EXPECT_GT(stocks, 60);
            },
            Bands },
        { "members", [](GameCenter& h) { return h.RequestUpDownList(false, {}); }, "realtime/upDownList", "GET",
            "api/realtime/upDownList", "", EventUpDownListReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                CS_AutoLock guard(h.upDownList.lock);
                for (const auto& band : h.upDownList.records)
                    EXPECT_EQ(band->symbols.size(), static_cast<size_t>(band->count)) << band->key;
            },
            Bands },
        { "trend lines", [](GameCenter& h) { return h.RequestUpDownTrendline({}, false); }, "realtime/upDownTrendline",
            "GET", "api/realtime/upDownTrendline", "", EventUpDownTrendlineReady, 0, false, Envelope::Data,
            [](GameCenter& h) {
                CS_AutoLock guard(h.upDownList.lock);
                for (const auto& band : h.upDownList.records) {
                    ASSERT_EQ(band->trend.size(), 91u) << band->key; // every minute from 09:00 to 10:30
                    EXPECT_EQ(band->trend.front().first, 900);
                    // Times are hours and minutes written as one number, so they jump from 959 to
                    // 1000. Index 60 is one hour after 900, and 1030 is index 90, the last of the
                    // 91 points.
                    EXPECT_EQ(band->trend[60].first, 1000);
                    EXPECT_EQ(band->trend.back().first, 1030);
                    EXPECT_EQ(band->trend.back().second, band->count) << band->key; // the last point is now
                }
            },
            Bands },
    };
    for (const Exchange& e : table)
        RunExchange(e);
    ExpectRefusedWithoutToken(table);
}

class UpDownReplies : public MarketDataHubFixture {
};

TEST_F(UpDownReplies, RowsComeFromCountsOnlyAndLabelsGiveOneCharacter)
{
    // Members before any counts: nothing to complete, still a success.
    const std::string members = R"(["+1","-1","+2","-2","+3","-3","+4","-4","+5","-5","+63","x",)"
                                R"([{"symbol":"A"},{"name":"n"},{"symbol":"B"}],[],[],[],[],[],[],[],[],[],[],[{"symbol":"C"}]])";
    // The replies are positional: twelve labels, then twelve values in the same order. Here the
    // first list belongs to "+1" and the last to "x".
    ASSERT_TRUE(m_hub.RequestUpDownList(false, {}));
    m_connection.AnswerNext(members);
    EXPECT_EQ(m_hub.upDownList.Count(), 0);
    EXPECT_EQ(Posted(), (std::vector<RecordedUiMessage> { { EventUpDownListReady, 0, 0, kWindow, "" } }));

    // The eleventh value, "7x", belongs to "+63" and is read as 7, up to the first character that
    // is no digit. The twelfth, 2, belongs to "x".
    const std::string counts = R"(["+1","-1","+2","-2","+3","-3","+4","-4","+5","-5","+63","x",)"
                               R"("3","0","1","0","0","0","0","0","0","0","7x","2"])";
    // Sent twice, because rows that were added instead of replaced would make 24.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_hub.RequestUpDownCount(false, {}));
        m_connection.AnswerNext(counts);
    }
    ASSERT_EQ(m_hub.upDownList.Count(), 12); // the second reply replaced the first's rows
    ASSERT_TRUE(m_hub.RequestUpDownList(false, {}));
    m_connection.AnswerNext(members);
    ASSERT_TRUE(m_hub.RequestUpDownTrendline({}, false));
    // Only the first band gets points. "0900" becomes 900, the pair that is not numeric becomes
    // 0:0, and the point without a value becomes 930:0; none of them is dropped.
    m_connection.AnswerNext(R"(["+1","-1","+2","-2","+3","-3","+4","-4","+5","-5","+63","x",)"
                            R"([["0900","3"],["x","y"],["0930"]]])");
    const std::string bands = Bands(m_hub);
    // The bands stand in the order of the reply's labels, not sorted by size. The member that has
    // a name but no symbol is skipped, so up1 lists two symbols beside its count of 3.
    EXPECT_TRUE(bands.starts_with("up1=3[A,B,](900:3,0:0,930:0,)\ndown1=0[]()\n")) << bands;
    EXPECT_TRUE(bands.ends_with("\nup6=7[]()\n=2[C,]()\n")) << bands; // "+63" is "up6"; "x" names no band

    // A reply shorter than its layout fills what it has.
    ASSERT_TRUE(m_hub.RequestUpDownCount(false, {}));
    // With two labels and no values, the bands after the second still exist but have an empty key,
    // and the counts are 0. The empty brackets show that the symbols and points of the earlier
    // rows went with those rows.
    m_connection.AnswerNext(R"(["+1","-1"])");
    EXPECT_TRUE(Bands(m_hub).starts_with("up1=0[]()\ndown1=0[]()\n=0[]()\n")) << Bands(m_hub);
}

} // namespace
