// The daily reset empties exactly the data hub's lists that hold the previous day's data and leaves
// every other list as it was.

#include "app/DailyReset.h"
#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Fills every list under test with one record, runs ClearDailyLists once, then reads the counts
// back: 0 where the list must be emptied, 1 where it must stay. Watched hides the record type
// behind two closures, so lists of different types can stand in one table. Those closures refer to
// lists that live in the hub, so the hub must outlive both tables. The filling has to come before
// the reset, since a count of 0 says nothing about a list that never held a record.
struct Watched {
    std::string name;
    std::function<void()> fill;
    std::function<int()> count;
};

template <typename T>
Watched Watch(const std::string& name, LockedRecordList<T>& list)
{
    // The list is captured by reference, so count reads the hub's own list after the reset. fill
    // also sets a key, so the test can see whether the key goes or stays along with the records.
    return { name, [&list] { list.PushBack(new T()); list.key = "key"; }, [&list] { return list.Count(); } };
}

TEST(DailyResetListsTest, OnlyTheDaysListsAreEmptied)
{
    GameCenter hub(nullptr, nullptr);
    const std::vector<Watched> emptied = {
        Watch("media categories", hub.mediaCategoryList),
        Watch("3-day sectors", hub.SectorListsOf("IndustryListUI").summaries[0]),
        Watch("20-day sectors", hub.SectorListsOf("IndustryListUI").summaries[3]),
        Watch("market calendar", hub.marketCalendarList),
        Watch("market institutional", hub.marketCorporateList),
        Watch("market corporate", hub.corporateLists[1]),
        Watch("third treasure list", hub.treasureStockLists[2]),
        Watch("lecturer bonds", hub.lecturerBondList),
        Watch("market day K", hub.marketKLineLists[0]),
        Watch("market month K", hub.marketKLineLists[2]),
        Watch("surprise index", hub.surpriseIndexList),
        Watch("net profile", hub.netProfileList),
        Watch("treasury shares", hub.treasurySharesList),
        Watch("10024 second", hub.netSellBuy10024Lists[1]),
        Watch("10025 first", hub.netSellBuy10025Lists[0]),
        Watch("over-buy D101", hub.overBuyD101List),
        Watch("over-buy D102", hub.overBuyD102List),
        Watch("gene stocks", hub.geneStockList),
        Watch("strategy 10030", hub.strategyList10030),
        Watch("strategy 10031", hub.strategyList10031),
        Watch("concepts", hub.conceptList),
        Watch("ETF cards", hub.etfStockList),
    };
    // Members of one array stand on both sides: corporateLists[1] is emptied but corporateLists[0]
    // kept, treasureStockLists[2] emptied but [0] kept. A reset that looped over the entire array
    // would fail here.
    const std::vector<Watched> kept = {
        Watch("long sector ranking", hub.SectorListsOf("IndustryListUI").longRanking),
        Watch("short sector ranking", hub.SectorListsOf("IndustryListUI").shortRanking),
        Watch("stock calendar", hub.calendarList),
        Watch("market institutional history", hub.marketCorporateHistoryLists[0]),
        Watch("stock corporate", hub.corporateLists[0]),
        Watch("first treasure list", hub.treasureStockLists[0]),
        Watch("ranking stocks", hub.rankingStockList),
        Watch("concept stocks", hub.conceptStockList),
        Watch("group shares", hub.groupShareList),
        Watch("day K of the stock", hub.dayKLineList),
    };
    for (const Watched& list : emptied)
        list.fill();
    for (const Watched& list : kept)
        list.fill();
    hub.etf0050Holdings.Set({ "2330", "2317" });

    ClearDailyLists(hub);

    for (const Watched& list : emptied)
        EXPECT_EQ(list.count(), 0) << list.name;
    for (const Watched& list : kept)
        EXPECT_EQ(list.count(), 1) << list.name;
    // The counts don't cover the holdings or the keys, so these are checked apart.
    EXPECT_TRUE(hub.etf0050Holdings.Get().empty());
    EXPECT_TRUE(hub.strategyList10030.key.empty());
    EXPECT_EQ(hub.rankingStockList.key, "key");
}

} // namespace
