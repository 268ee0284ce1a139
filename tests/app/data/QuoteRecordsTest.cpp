// Quote, volume and money-flow records read from reply rows.
#include "data/GameCenterRecords.h"
#include "tests/app/data/ReplyRows.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Levels = std::vector<std::pair<std::string, int32_t>>;

Levels LevelsOf(LockedRecordList<GameCenter::PriceVolume>& list)
{
    Levels levels;
    for (int i = 0; i < list.Count(); ++i) {
        auto level = list.At(static_cast<size_t>(i));
        levels.emplace_back(level->priceText, level->volume);
    }
    return levels;
}

TEST(QuoteRecords, PriceVolumeNodesPairPricesWithVolumesByPosition)
{
    struct Case {
        const char* json;
        Levels expected;
    };
    const Case cases[] = {
        { R"({"a":"10","b":"10.5","c":"11","d":"100","e":"200","f":"300"})",
            { { "10", 100 }, { "10.5", 200 }, { "11", 300 } } },
        { R"({"a":"10","b":"11","c":"5","d":"6","z":"7"})", { { "10", 5 }, { "11", 6 } } }, // odd: last unread
        { R"({"a":"10"})", {} },
        { R"({"a":"x","b":""})", { { "x", 0 } } },
    };
    for (const Case& c : cases) {
        TreeNode node = KeyedRow(c.json);
        LockedRecordList<GameCenter::PriceVolume> levels;
        GameCenter::PriceVolume::SplitLevels(node, levels);
        EXPECT_EQ(LevelsOf(levels), c.expected) << c.json;
    }
    TreeNode node = KeyedRow(R"({"a":"10.25","b":"7"})");
    LockedRecordList<GameCenter::PriceVolume> levels;
    GameCenter::PriceVolume::SplitLevels(node, levels);
    EXPECT_FLOAT_EQ(levels.At(0)->price, 10.25f);
}

TEST(QuoteRecords, DayPriceVolumeCountsItsDateAsAChild)
{
    // Prices, volumes and then "date": 2k+1 children give k levels and the date.
    TreeNode after = KeyedRow(R"({"p1":"50","p2":"51","v1":"8","v2":"9","date":"20240105"})");
    auto day = RefPtr<GameCenter::DayPriceVolume>::Adopt(new GameCenter::DayPriceVolume);
    day->ReadJson(after);
    EXPECT_EQ(day->date, "20240105");
    EXPECT_EQ(LevelsOf(day->levels), (Levels { { "50", 8 }, { "51", 9 } }));

    // A "date" in front is read as the first price.
    TreeNode before = KeyedRow(R"({"date":"20240105","p1":"50","v1":"8","x":"1"})");
    auto first = RefPtr<GameCenter::DayPriceVolume>::Adopt(new GameCenter::DayPriceVolume);
    first->ReadJson(before);
    EXPECT_EQ(LevelsOf(first->levels), (Levels { { "20240105", 8 }, { "50", 1 } }));

    TreeNode empty = KeyedRow(R"({"x":"1"})");
    auto none = RefPtr<GameCenter::DayPriceVolume>::Adopt(new GameCenter::DayPriceVolume);
    none->ReadJson(empty);
    EXPECT_EQ(none->date, "");
    EXPECT_EQ(none->levels.Count(), 0);
}

class MinuteRecords : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("11\t%04d\t%04d\t%04d\n68\tflow2\tflow2\tflow2\n69\tflow1\tflow1\tflow1"); }
};

TEST_F(MinuteRecords, MinuteLabelsNameTheNextMinute)
{
    struct Case {
        const char* json;
        const char* key;
    };
    const Case cases[] = {
        { R"({"date":"20240105","hhmm":"0959"})", "202401051000" },
        { R"({"date":"20240105","hhmm":"1200"})", "202401051201" },
        { R"({"date":"20240105","hhmm":"1358"})", "202401051359" },
        { R"({"date":"20240105","hhmm":"1359"})", "202401051400" },
        { R"({"date":"20240105","hhmm":"2359"})", "202401052400" }, // no wrap at midnight
        { R"({"date":"20240105"})", "202401050001" },                // absent: minute 0
        { R"({"date":"20240105","hhmm":"x"})", "202401050001" },
        { R"({"hhmm":"930"})", "0931" },
        { R"({"date":"d","hhmm":"99999999999"})", "d2147483648" }, // the int limit still labels
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        auto trade = RefPtr<GameCenter::LargeTradingData>::Adopt(new GameCenter::LargeTradingData);
        trade->ReadJson(row);
        EXPECT_EQ(trade->key, c.key) << c.json;
        EXPECT_EQ(trade->date + trade->time, trade->key);
        auto flow = RefPtr<GameCenter::FundsNetFlowData>::Adopt(new GameCenter::FundsNetFlowData);
        flow->ReadJson(row);
        EXPECT_EQ(flow->key, c.key) << c.json;
    }
}

TEST_F(MinuteRecords, LargeTradesFillOneSeriesAndGroupRowsAddUp)
{
    auto trade = RefPtr<GameCenter::LargeTradingData>::Adopt(new GameCenter::LargeTradingData);
    TreeNode first = KeyedRow(R"({"date":"20240105","hhmm":"0930","buy":"10","sell":"4"})");
    TreeNode second = KeyedRow(R"({"date":"20240105","hhmm":"0930","buy":"5","sell":"8"})");
    trade->ReadGroupBuySellSeries(first, 0);
    trade->ReadGroupBuySellSeries(second, 0);
    EXPECT_EQ(trade->buy[0], 15);
    EXPECT_EQ(trade->sell[0], 12);
    EXPECT_EQ(trade->net[0], 3);

    trade->ReadBuySellSeries(first, 2); // replaces, in its own series
    trade->ReadBuySellSeries(second, 2);
    EXPECT_EQ(trade->buy[2], 5);
    EXPECT_EQ(trade->net[2], -3);
    EXPECT_EQ(trade->buy[0], 15);
    EXPECT_EQ(trade->key, "202401050931");

    TreeNode missing = KeyedRow(R"({"date":"20240105","hhmm":"0930","buy":"abc"})");
    trade->ReadBuySellSeries(missing, 1);
    EXPECT_EQ(trade->buy[1], 0);
    EXPECT_EQ(trade->sell[1], 0);

    // A series outside the four and extreme volumes read nothing out of place and never overflow.
    trade->ReadBuySellSeries(first, 4);
    trade->ReadBuySellSeries(first, -1);
    TreeNode huge = KeyedRow(R"({"buy":"2147483647","sell":"-2147483648"})");
    trade->ReadGroupBuySellSeries(huge, 3);
    trade->ReadGroupBuySellSeries(huge, 3);
    EXPECT_EQ(trade->buy[3], INT_MAX);
    EXPECT_EQ(trade->sell[3], INT_MIN);
    EXPECT_EQ(trade->net[3], INT_MAX);
}

TEST_F(MinuteRecords, MoneyFlowValuesComeFromMembersTheStringTableNames)
{
    struct Case {
        const char* json;
        double value1;
        float value2;
    };
    const Case cases[] = {
        { R"({"date":"20240105","hhmm":"0930","flow1":"123456789.25","flow2":"1.5"})", 123456789.25, 1.5f },
        { R"({"date":"20240105","hhmm":"0930","flow1":"","flow2":"null"})", 0, 0 },
        { R"({"date":"20240105","value1":"9","value2":"9"})", 0, 0 }, // only the table's names count
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::FundsNetFlowData flow;
        flow.ReadJson(row);
        EXPECT_DOUBLE_EQ(flow.value1, c.value1) << c.json;
        EXPECT_FLOAT_EQ(flow.value2, c.value2) << c.json;
        // Values kept in arrays copy every field and start with a count of their own.
        GameCenter::FundsNetFlowData copy(flow);
        EXPECT_EQ(copy.key, flow.key);
        EXPECT_EQ(copy.GetRefCount(), 1);
    }
}

TEST(QuoteRecords, SymbolRowsTakeTheirMembers)
{
    TreeNode best = KeyedRow(R"({"symbol":"2330","depthBuy":"580,12|579,30","depthSell":"581,4"})");
    GameCenter::StockBest5 best5;
    best5.ReadJson(best);
    EXPECT_EQ(best5.symbol, "2330");
    EXPECT_EQ(best5.depthBuy, "580,12|579,30");
    EXPECT_EQ(best5.depthSell, "581,4");

    struct Case {
        const char* json;
        const char* symbol;
        float volume;
        int32_t sell;
        int32_t buy;
    };
    const Case cases[] = {
        { R"({"symbol":"2330","datetime":"20240105 0930","volume":"1234.5","sell":"12.7","buy":"30"})", "2330", 1234.5f, 12,
            30 },
        { R"({"symbol":"2317","volume":null,"sell":"-","buy":""})", "2317", 0, 0, 0 },
        { R"({"volume":{"a":"1"},"sell":{"b":"4"}})", "", 0, 0, 0 },
        { R"({"x":"1"})", "", 0, 0, 0 },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::StockEstimateVolume estimate;
        estimate.ReadJson(row);
        GameCenter::StockSellBuy sellBuy;
        sellBuy.ReadJson(row);
        EXPECT_EQ(estimate.symbol, c.symbol) << c.json;
        EXPECT_FLOAT_EQ(estimate.volume, c.volume) << c.json;
        EXPECT_EQ(sellBuy.symbol, c.symbol) << c.json;
        EXPECT_EQ(sellBuy.sell, c.sell) << c.json;
        EXPECT_EQ(sellBuy.buy, c.buy) << c.json;
    }
}

} // namespace
