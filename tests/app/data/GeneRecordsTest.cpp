// Screening records: genes merged per stock across replies, the comparison sheet, the surprise index,
// filter conditions and saved tactics.
#include "data/GameCenterRecords.h"
#include "tests/app/data/ReplyRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The steps share one list and build on each other: two list replies go through MergeStocks, then
// single-stock replies through Merge. Later expectations rest on values left by earlier replies,
// so the order of the steps matters.
TEST(GeneRecords, GenesOfAStockMergeIntoOneRecord)
{
    LockedRecordList<GameCenter::GeneStock> list;
    // Four rows but two records: the row with an empty stockNo and the row without one have no key
    // to be filed under, so the count is 2.
    TreeNode first = KeyedRow(R"({"stocks":[{"stockNo":"2330","sort":"7","PER":"15.5","industryId":"24"},
        {"stockNo":"","sort":"1"},{"sort":"2"},{"stockNo":"2317","rebot1":"1"}]})");
    GameCenter::GeneStock::MergeStocks(list, first);
    ASSERT_EQ(list.Count(), 2);
    // This reference is held to the end of the test. Later merges are checked through it, which
    // works because a merge fills the record already in the list.
    RefPtr<GameCenter::GeneStock> tsmc = list.FindByKey("2330");
    ASSERT_TRUE(tsmc);
    EXPECT_EQ(tsmc->sort, 7);
    EXPECT_FLOAT_EQ(tsmc->PER, 15.5f);
    EXPECT_EQ(tsmc->industryId, "24");
    EXPECT_EQ(tsmc->sortRank, -1);

    // Brings one new figure and a null. Members that are absent and members that are null both
    // leave the earlier value, so sort stays 7 and PER stays 15.5 while rebot3 becomes 4.
    TreeNode second = KeyedRow(R"({"stocks":[{"stockNo":"2330","rebot3":"4","PER":null}]})");
    GameCenter::GeneStock::MergeStocks(list, second);
    EXPECT_EQ(list.Count(), 2);
    // Compares addresses, not contents: a merge that swapped in a new record would leave earlier
    // holders with one that no longer changes.
    EXPECT_EQ(list.FindByKey("2330").Get(), tsmc.Get());
    EXPECT_EQ(tsmc->sort, 7);
    EXPECT_EQ(tsmc->rebot3, 4);
    EXPECT_FLOAT_EQ(tsmc->PER, 15.5f);
    EXPECT_FALSE(tsmc->valuationLevels) << "a list reply brings no river levels";

    // A single-stock reply is one object for the request's own stock.
    TreeNode single = KeyedRow(R"({"RO":"3","PE2":"12.25","net_worth_ratio5":"0.5","facial":"10"})");
    // The reply itself carries no stockNo, so the key has to come from the last argument.
    GameCenter::GeneStock::Merge(list, single, "2454");
    // An empty key files nothing, which is why the count below goes from 2 to 3 and not to 4.
    GameCenter::GeneStock::Merge(list, single, "");
    ASSERT_EQ(list.Count(), 3);
    RefPtr<GameCenter::GeneStock> mediatek = list.FindByKey("2454");
    ASSERT_TRUE(mediatek);
    EXPECT_EQ(mediatek->RO, 3);
    EXPECT_FLOAT_EQ(mediatek->PE2, 12.25f);
    EXPECT_FLOAT_EQ(mediatek->net_worth_ratio5, 0.5f);
    EXPECT_EQ(mediatek->facial, "10");
    EXPECT_EQ(mediatek->sortRank, -1);
    EXPECT_TRUE(mediatek->valuationLevels);
    // The same reply merged into a stock already listed: RO is filled in, rebot3 keeps the 4 from
    // the second list reply, and valuationLevels turns true.
    GameCenter::GeneStock::Merge(list, single, "2330");
    EXPECT_EQ(tsmc->RO, 3);
    EXPECT_EQ(tsmc->rebot3, 4);
    EXPECT_TRUE(tsmc->valuationLevels);
    // A later list reply keeps them.
    GameCenter::GeneStock::MergeStocks(list, second);
    EXPECT_TRUE(tsmc->valuationLevels);
}

TEST(GeneRecords, EveryMemberFillsTheFieldOfItsName)
{
    // The numbers differ from member to member, so a member read into a neighbour's field shows up
    // as a wrong figure. The fractions end in .5, which float holds exactly, so comparing them as
    // doubles is exact.
    TreeNode gene = KeyedRow(R"({"stockNo":"2330","sort":"1","RO":"2","make_loss":"3","dividend":"4",
        "dividendYield":"5.5","PER":"6.5","EPS":"7.5","rebot1":"11","rebot2":"12","rebot3":"13","rebot4":"14",
        "rebot5":"15","rebot6":"16","rebot7":"17","industryId":"24","facial":"10","ROE_sort":"18","ROA_sort":"19",
        "PE1":"21","PE2":"22","PE3":"23","PE4":"24","PE5":"25","net_worth_ratio1":"31","net_worth_ratio2":"32",
        "net_worth_ratio3":"33","net_worth_ratio4":"34","net_worth_ratio5":"35","sortRank":"9"})");
    GameCenter::GeneStock stock;
    stock.ReadJson(gene);
    // Integer and float fields are widened to double so that one loop can check them; texts such
    // as industryId are left out. The last entry expects -1 although the row says "9": sortRank is
    // not taken from a reply.
    const std::vector<std::pair<double, double>> fields { { stock.sort, 1 }, { stock.RO, 2 }, { stock.make_loss, 3 },
        { stock.dividend, 4 }, { stock.dividendYield, 5.5 }, { stock.PER, 6.5 }, { stock.EPS, 7.5 },
        { stock.rebot1, 11 }, { stock.rebot2, 12 }, { stock.rebot3, 13 }, { stock.rebot4, 14 }, { stock.rebot5, 15 },
        { stock.rebot6, 16 }, { stock.rebot7, 17 }, { stock.ROE_sort, 18 }, { stock.ROA_sort, 19 }, { stock.PE1, 21 },
        { stock.PE2, 22 }, { stock.PE3, 23 }, { stock.PE4, 24 }, { stock.PE5, 25 }, { stock.net_worth_ratio1, 31 },
        { stock.net_worth_ratio2, 32 }, { stock.net_worth_ratio3, 33 }, { stock.net_worth_ratio4, 34 },
        { stock.net_worth_ratio5, 35 }, { stock.sortRank, -1 } };
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_DOUBLE_EQ(fields[i].first, fields[i].second) << "gene field " << i;

    // The figures are numbered 1 to 26 in the order of the array below, so the value at index i
    // must be i + 1; PEG, at index 25, is 26. A new figure has to go into the same place in both.
    TreeNode sheet = KeyedRow(R"({"stockNo":"2330","stockName":"TSMC","PER":"1","PB":"2","YoY":"3","gross_margin":"4",
        "operating_profit_ratio":"5","QoQ":"6","inventory_turnover":"7","current_ratio":"8","quick_ratio":"9",
        "debt_ratio":"10","ROA":"11","ROE":"12","EPS":"13","YoY_data":"14","YoY_month":"15","YoY_year":"16",
        "income_margin":"17","yield1":"18","yield5":"19","contract_liabilities":"20","capital_expenditures":"21",
        "receivables_turnover_ratio":"22","equity":"23","net_profit_after_tax":"24","close_price":"25","PEG":"26"})");
    GameCenter::GeneCompareData compare;
    compare.ReadJson(sheet);
    EXPECT_EQ(compare.stockNo, "2330");
    EXPECT_EQ(compare.stockName, "TSMC");
    const double figures[] = { compare.PER, compare.PB, compare.YoY, compare.gross_margin, compare.operating_profit_ratio,
        compare.QoQ, compare.inventory_turnover, compare.current_ratio, compare.quick_ratio, compare.debt_ratio,
        compare.ROA, compare.ROE, compare.EPS, compare.YoY_data, compare.YoY_month, compare.YoY_year,
        compare.income_margin, compare.yield1, compare.yield5, compare.contract_liabilities,
        compare.capital_expenditures, compare.receivables_turnover_ratio, compare.equity,
        compare.net_profit_after_tax, compare.close_price, compare.PEG };
    for (size_t i = 0; i < std::size(figures); ++i)
        EXPECT_DOUBLE_EQ(figures[i], static_cast<double>(i + 1)) << "comparison field " << i;

    // A dash and an empty text both leave 0, and a number is read up to the percent sign, so
    // "12.5%" gives 12.5.
    TreeNode sparse = KeyedRow(R"({"stockNo":"2330","PER":"-","PB":"","ROE":"12.5%"})");
    GameCenter::GeneCompareData partial;
    partial.ReadJson(sparse);
    EXPECT_DOUBLE_EQ(partial.PER, 0);
    EXPECT_DOUBLE_EQ(partial.PB, 0);
    EXPECT_DOUBLE_EQ(partial.ROE, 12.5);
    EXPECT_EQ(partial.stockName, "");

    // The two index values are integers and lose their fraction towards zero: "-3.9" gives -3, not
    // -4.
    TreeNode day = KeyedRow(R"({"trading_date":"2024-01-05","longESI":"12","shortESI":"-3.9"})");
    GameCenter::GeneExponentSurpriseIndex surprise;
    surprise.ReadJson(day);
    EXPECT_EQ(surprise.trading_date, "2024-01-05");
    EXPECT_EQ(surprise.longESI, 12);
    EXPECT_EQ(surprise.shortESI, -3);
}

TEST(GeneRecords, ConditionsAreShownUnlessTheyArePlainlyHidden)
{
    struct Case {
        const char* json;
        bool shown;
    };
    // A missing or null member leaves the condition shown. Once a text is present it is compared,
    // not read as a truth value: "1" shows the condition, while "0", "true" and the empty text
    // hide it.
    const Case cases[] = {
        { R"({"id":"c1"})", true },
        { R"({"id":"c1","show_data":"1"})", true },
        { R"({"id":"c1","show_data":"0"})", false },
        { R"({"id":"c1","show_data":"true"})", false },
        { R"({"id":"c1","show_data":""})", false },
        { R"({"id":"c1","show_data":null})", true },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        // A fresh condition for each case, so that a true result for a missing member is the
        // default and not left over from the case before.
        GameCenter::GeneFilterCondition condition;
        condition.ReadJson(row);
        EXPECT_EQ(condition.show_data, c.shown) << c.json;
    }
    // The three limits stay whole texts such as "0~100"; the reader does not split them into
    // bounds.
    TreeNode full = KeyedRow(R"({"id":"c2","title":"PER","sort":"3","data_limit":"0~100","show_limit":"5~50",
        "default_limit":"10~20","category":"value"})");
    GameCenter::GeneFilterCondition condition;
    condition.ReadJson(full);
    EXPECT_EQ(condition.id, "c2");
    EXPECT_EQ(condition.title, "PER");
    EXPECT_EQ(condition.sort, 3);
    EXPECT_EQ(condition.data_limit, "0~100");
    EXPECT_EQ(condition.show_limit, "5~50");
    EXPECT_EQ(condition.default_limit, "10~20");
    EXPECT_EQ(condition.category, "value");
}

// One tactic is read four times. The condition list is rebuilt on each read, even from a row
// without conditions, whereas a text member missing from the row keeps its earlier value.
TEST(GeneRecords, TacticsReplaceTheirConditionsOnEveryRead)
{
    TreeNode row = KeyedRow(R"({"id":"t1","title":"Value","condition":[{"id":"c1","sort":"1"},
        {"id":"c2","show_data":"0"}]})");
    auto tactic = RefPtr<GameCenter::GeneTactics>::Adopt(new GameCenter::GeneTactics);
    tactic->ReadJson(row);
    EXPECT_EQ(tactic->id, "t1");
    EXPECT_EQ(tactic->title, "Value");
    ASSERT_EQ(tactic->conditions.Count(), 2);
    // A second owner beside the list. It is needed to see, after the next read, that the list gave
    // up its own reference: the count is then 1.
    RefPtr<GameCenter::GeneFilterCondition> kept = tactic->conditions.At(0);
    EXPECT_EQ(kept->id, "c1");
    EXPECT_FALSE(tactic->conditions.At(1)->show_data);

    tactic->ReadJson(row); // not doubled
    EXPECT_EQ(tactic->conditions.Count(), 2);
    EXPECT_EQ(kept->GetRefCount(), 1); // the old condition left the list; this holder keeps it

    // This row has no condition member at all, and the list must still end up empty; the tactic
    // must not keep the conditions of t1.
    TreeNode bare = KeyedRow(R"({"id":"t2","title":"Empty"})");
    tactic->ReadJson(bare);
    EXPECT_EQ(tactic->conditions.Count(), 0);
    TreeNode emptyArray = KeyedRow(R"({"id":"t3","condition":[]})");
    tactic->ReadJson(emptyArray);
    EXPECT_EQ(tactic->id, "t3");
    // The t3 row has no title, so the one read from t2 stays.
    EXPECT_EQ(tactic->title, "Empty");
    EXPECT_EQ(tactic->conditions.Count(), 0);
}

} // namespace
