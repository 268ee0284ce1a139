// Today's live records of the big-K screens from the stream records: the index ticks around the
// close, the tick list's amounts, and the futures session bars with their hour marks.
#include "screens/bigk/BigKLiveRows.h"
#include "tests/support/StringTableFixture.h"

#include <string>
#include <vector>

namespace {

// Checks the functions that turn raw stream records into live bars, and bars or ticks into flat
// lists of strings, four per tick: time, price, own figure, running figure. The index path runs
// from comma-separated texts through BuildIndexLiveBars into the fixture's series, which
// IndexTickItems then formats; futures ticks go to FutureTickItems directly, and futures session
// rows become bars through BuildFutureLiveBars. An index build replaces what the series held, so a
// test can build into it again.
class BigKLive : public StringTableFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadShippedTable()); }
    BarSeries live;
};

TEST_F(BigKLive, IndexTicksAroundTheClose)
{
    // The third field is the tick's volume and the fifth the running amount. The 13:33:05 tick
    // overwrites the 13:30:00 record but leaves its time: volume becomes 30, not 20 + 30 = 50, and
    // the running amount 400.
    BuildIndexLiveBars({ "20240329132500,20100.5,10,0,100,1", "20240329133000,20110,20,0,250,2",
                           "20240329133305,20120,30,0,400,3", "20240329140000,1,1,0,1,4", "20240329132600,1,2" },
        live);
    ASSERT_EQ(live.size(), 2u) << "the 13:33:05 tick closes the 13:30 record; 14:00 and short texts are dropped";
    EXPECT_EQ(live[1].dateLabel2, "13:30:00");
    EXPECT_EQ(live[1].label, "2024/03/29 13:30:00");
    EXPECT_FLOAT_EQ(live[1].close, 20120);
    EXPECT_EQ(live[1].volume, 30);
    EXPECT_DOUBLE_EQ(live[1].totalAmount, 400);

    BuildIndexLiveBars({ "20240329133305,20120,30,0,400,3", "20240329133000,20110,20,0,250,2" }, live);
    ASSERT_EQ(live.size(), 1u) << "a closing tick with no record before it is dropped";
    EXPECT_EQ(live[0].dateLabel2, "13:30:00");
}

TEST_F(BigKLive, TheTickListShowsEachTicksOwnAmountNewestFirst)
{
    // The texts bring running amounts, so a tick's own amount is the difference to the tick before
    // it: 400 - 250 = 150, 250 - 100 = 150, and the first tick keeps its whole 100.
    BuildIndexLiveBars({ "20240329090000,1,1,0,100,1", "20240329090100,2,1,0,250,2", "20240329090200,3,1,0,400,3" }, live);
    const std::vector<std::string> items = IndexTickItems(live);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], "09:02:00");
    EXPECT_EQ(items[1], "3.00");
    const std::vector<std::string> own { items[2], items[6], items[10] };
    const std::vector<std::string> running { items[3], items[7], items[11] };
    EXPECT_EQ(own, (std::vector<std::string> { "150.00", "150.00", "100.00" }));
    EXPECT_EQ(running, (std::vector<std::string> { "400.00", "250.00", "100.00" }));
}

// An OTC morning: ticks of 9.4 million beside ticks of 27 and 50 million. Each amount column keeps
// the unit of its largest amount, and a small amount still shows its first digit.
TEST_F(BigKLive, EachAmountColumnOfTheTickListKeepsOneUnit)
{
    // The own amounts are 8,580,000,000, then 49,000,000, 9,419,200 and 27,000,000. The largest
    // puts the column in 億 (100,000,000), so 9,419,200 reads 0.09億 instead of changing to 萬 on its
    // own.
    BuildIndexLiveBars({ "20240329090000,252.8,1,0,8580000000,1", "20240329090010,252.8,1,0,8629000000,2",
                           "20240329090020,252.8,1,0,8638419200,3", "20240329090030,252.7,1,0,8665419200,4" },
        live);
    const std::vector<std::string> items = IndexTickItems(live);
    ASSERT_EQ(items.size(), 16u);
    const std::vector<std::string> own { items[2], items[6], items[10], items[14] };
    const std::vector<std::string> running { items[3], items[7], items[11], items[15] };
    EXPECT_EQ(own, (std::vector<std::string> { "0.27億", "0.09億", "0.49億", "85.80億" }));
    EXPECT_EQ(running, (std::vector<std::string> { "86.65億", "86.38億", "86.29億", "85.80億" }));

    // The largest own amount is now 1,290,000 - 50,000 = 1,240,000, which puts the column in 萬
    // (10,000). The last tick's 1,290,500 - 1,290,000 = 500 therefore reads 0.05萬.
    BuildIndexLiveBars({ "20240329090000,252.8,1,0,50000,1", "20240329090010,252.8,1,0,1290000,2",
                           "20240329090020,252.8,1,0,1290500,3" },
        live);
    const std::vector<std::string> small = IndexTickItems(live);
    ASSERT_EQ(small.size(), 12u);
    EXPECT_EQ((std::vector<std::string> { small[2], small[6], small[10] }),
        (std::vector<std::string> { "0.05萬", "124.00萬", "5.00萬" }))
        << "a column under a hundred million keeps ten thousands, 500 too";
}

TEST_F(BigKLive, FutureSessionBarsCarryHourMarksAndARunningVolume)
{
    std::vector<FutureKBar> rows(3);
    rows[0].date = "20240329";
    rows[0].hhmm = "0959";
    rows[0].volume = 5;
    rows[1].date = "20240329";
    rows[1].hhmm = "1000";
    rows[1].volume = 7;
    rows[2].date = "2024"; // short texts give empty pieces, never a cut past the end
    rows[2].hhmm = "1";
    rows[2].volume = 1;
    BuildFutureLiveBars(rows, live);
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0].label, "2024/03/29 09:59:00");
    // 09:59 is not a full hour and gets no mark; 10:00 carries the date in periodLabel and the
    // hour in dateLabel2.
    EXPECT_TRUE(live[0].periodLabel.empty());
    EXPECT_EQ(live[1].periodLabel, "2024/03/29");
    EXPECT_EQ(live[1].dateLabel2, "10:00");
    // The running volume is summed over the rows: 5 + 7 = 12.
    EXPECT_EQ(live[1].volumeCopy, 12);
    EXPECT_TRUE(live[2].periodLabel.empty());
}

TEST_F(BigKLive, FutureTickItemsFromAGivenTick)
{
    std::vector<FutureTick> ticks(3);
    for (int i = 0; i < 3; ++i) {
        ticks[static_cast<std::size_t>(i)].timeText = "2024/03/29 10:00:0" + std::to_string(i);
        ticks[static_cast<std::size_t>(i)].price = 20000 + i;
        ticks[static_cast<std::size_t>(i)].volume = i + 1;
        // These totals are not the sums of the volumes, so the 12 expected below has to come from
        // the tick itself; adding up would give 1 + 2 + 3 = 6.
        ticks[static_cast<std::size_t>(i)].totalVolume = 10 + i;
    }
    std::vector<std::string> items = FutureTickItems(ticks, 0);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], "10:00:02");
    EXPECT_EQ(items[1], "20002.00");
    EXPECT_EQ(items[2], "3");
    EXPECT_EQ(items[3], "12");
    // The second argument is the index of the oldest tick to list: 2 leaves the third tick alone,
    // which makes four strings.
    items = FutureTickItems(ticks, 2);
    EXPECT_EQ(items.size(), 4u);
    // A start beyond the last tick gives an empty list.
    EXPECT_TRUE(FutureTickItems(ticks, 5).empty());
}

} // namespace
