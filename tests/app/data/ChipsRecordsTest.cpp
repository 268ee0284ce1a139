// Chips records, the broker tables and the institutional ranking table read from reply rows.
#include "data/GameCenterRecords.h"
#include "tests/app/data/ReplyRows.h"
#include "tests/support/StringTableFixture.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each field read from a numbered row must hold the number of its column.
using FieldColumns = std::vector<std::pair<double, int>>;

void ExpectColumns(const FieldColumns& fields, const char* what)
{
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_DOUBLE_EQ(fields[i].first, fields[i].second) << what << " field " << i;
}

void ExpectZero(const FieldColumns& fields, const char* what)
{
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].first, 0) << what << " field " << i;
}

FieldColumns CorporateFields(const GameCenter::CorporateData& d)
{
    return { { d.column3, 3 }, { d.column4, 4 }, { d.foreign, 5 }, { d.column6, 6 }, { d.column7, 7 }, { d.column8, 8 },
        { d.column9, 9 }, { d.column10, 10 }, { d.column11, 11 }, { d.investment, 12 }, { d.column13, 13 },
        { d.column14, 14 }, { d.column15, 15 }, { d.selfHedging, 23 }, { d.column16, 16 }, { d.column17, 17 },
        { d.column18, 18 }, { d.selfEmploy, 19 }, { d.column20, 20 }, { d.column21, 21 }, { d.column22, 22 },
        { d.column25, 25 }, { d.column26, 26 }, { d.column27, 27 }, { d.column28, 28 }, { d.column29, 29 },
        { d.column30, 30 }, { d.column31, 31 }, { d.column32, 32 }, { d.column33, 33 }, { d.column37, 37 },
        { d.column40, 40 }, { d.column39, 39 }, { d.column41, 41 }, { d.column42, 42 }, { d.column43, 43 },
        { d.column44, 44 }, { d.column45, 45 }, { d.column46, 46 }, { d.column47, 47 }, { d.column48, 48 },
        { d.column49, 49 }, { d.column50, 50 }, { d.column34, 34 }, { d.mainforceTotal, 35 }, { d.column36, 36 },
        { d.column38, 38 } };
}

TEST(ChipsRecords, InstitutionalRowsReadTheirColumnsOnlyFromLongEnoughRows)
{
    GameCenter::CorporateData full;
    full.ReadJson(NumberedRow(51));
    EXPECT_EQ(full.date, "0");
    ExpectColumns(CorporateFields(full), "51 columns");

    GameCenter::CorporateData shortRow;
    shortRow.ReadJson(NumberedRow(50));
    EXPECT_EQ(shortRow.date, "");
    ExpectZero(CorporateFields(shortRow), "50 columns");

    // Empty and null values within a long row.
    TreeNode row = NumberedRow(51);
    row.children[5].value = "";
    row.children[12].value = "null";
    row.children[33].value = "1234567890123";
    GameCenter::CorporateData mixed;
    mixed.ReadJson(row);
    EXPECT_EQ(mixed.foreign, 0);
    EXPECT_EQ(mixed.investment, 0);
    EXPECT_DOUBLE_EQ(mixed.column33, 1234567890123.0);

    GameCenter::NetSellBuyInShares net;
    net.ReadJson(NumberedRow(9));
    EXPECT_EQ(net.text1, "2");
    EXPECT_EQ(net.text2, "0");
    ExpectColumns({ { net.value1, 5 }, { net.value2, 8 }, { net.intValue1, 6 }, { net.intValue2, 7 }, { net.intValue3, 4 } },
        "net sell/buy");
    GameCenter::NetSellBuyInShares netShort;
    netShort.ReadJson(NumberedRow(8));
    EXPECT_EQ(netShort.text1, "");
    ExpectZero({ { netShort.value1, 5 }, { netShort.intValue3, 4 } }, "net sell/buy of 8 columns");

    GameCenter::TXFChipsData chips;
    chips.ReadJson(NumberedRow(17));
    EXPECT_EQ(chips.date, "0");
    ExpectColumns({ { chips.column5, 5 }, { chips.column6, 6 }, { chips.column7, 7 }, { chips.column8, 8 },
                      { chips.column9, 9 }, { chips.column10, 10 }, { chips.column11, 11 }, { chips.column12, 12 },
                      { chips.column13, 13 }, { chips.column15, 15 }, { chips.column16, 16 } },
        "index-future chips");
    GameCenter::TXFChipsData chipsShort;
    chipsShort.ReadJson(NumberedRow(16));
    EXPECT_EQ(chipsShort.date, "");
    EXPECT_EQ(chipsShort.column16, 0);
}

TEST(ChipsRecords, MarketRowsTakeTheirTextsFromTheirOwnColumns)
{
    TreeNode row = PositionalRow(R"("TWSE","x","20240105","1.5","2.5","-3.5","4e3","extra")");
    GameCenter::MarketCorporateData current;
    current.ReadJson(row);
    EXPECT_EQ(current.text1, "TWSE");
    EXPECT_EQ(current.text2, "20240105");
    EXPECT_EQ(current.date, "x") << "the current row's day stands in its second column";
    GameCenter::MarketCorporateData history;
    history.ReadHistoryJson(row);
    EXPECT_EQ(history.text1, "TWSE");
    EXPECT_EQ(history.text2, "TWSE");
    EXPECT_EQ(history.date, "TWSE") << "a history row's day stands first";
    for (const auto* record : { &current, &history }) {
        EXPECT_DOUBLE_EQ(record->value1, 1.5);
        EXPECT_DOUBLE_EQ(record->value2, 2.5);
        EXPECT_DOUBLE_EQ(record->value3, -3.5);
        EXPECT_DOUBLE_EQ(record->value4, 4000);
    }
    TreeNode shortRow = PositionalRow(R"("TWSE","x","20240105","1.5","2.5","-3.5")");
    GameCenter::MarketCorporateData none;
    none.ReadHistoryJson(shortRow);
    none.ReadJson(shortRow);
    EXPECT_EQ(none.text1, "");
    EXPECT_EQ(none.value1, 0);
}

TEST(ChipsRecords, ForwardedInstitutionalBarsCarryTheFiveFigures)
{
    GameCenter::CorporateData day;
    day.ReadJson(NumberedRow(51));
    TreeNode node;
    node.name = "object";
    day.WriteKbarJson(node);
    EXPECT_EQ(node.name, "kbars");
    std::vector<std::pair<std::string, std::string>> members;
    for (const TreeNode& child : node.children)
        members.emplace_back(child.name, child.value);
    const std::vector<std::pair<std::string, std::string>> expected { { "date", "0" }, { "foreign", "5" },
        { "investment", "12" }, { "selfEmploy", "19" }, { "selfHedging", "23" }, { "mainforceTotal", "35" } };
    EXPECT_EQ(members, expected);
}

class OverBuyRecords : public StringTableFixture { };

TEST_F(OverBuyRecords, MembersNamedByTheStringTable)
{
    LoadTexts("10031\tp\t價\tp\n10032\ta\t額\ta\n10033\tv\t量\tv\n10034\tb\t家\tb\n10035\td\t天\td");
    struct Case {
        const char* json;
        float value1;
        double value2;
        int32_t ints[3];
    };
    const Case cases[] = {
        { R"({"datetime":"20240105","symbol":"2330","價":"580.5","額":"123456789.5","量":"12","家":"3","天":"4"})", 580.5f,
            123456789.5, { 12, 3, 4 } },
        { R"({"datetime":"20240105","symbol":"2330","價":"","額":null,"量":"x","家":"2.9"})", 0, 0, { 0, 2, 0 } },
        { R"({"p":"1","a":"2","v":"3"})", 0, 0, { 0, 0, 0 } }, // another language's names
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::MainforceOverBuyInShares overBuy;
        overBuy.ReadJson(row);
        EXPECT_FLOAT_EQ(overBuy.value1, c.value1) << c.json;
        EXPECT_DOUBLE_EQ(overBuy.value2, c.value2) << c.json;
        EXPECT_EQ(overBuy.intValue1, c.ints[0]) << c.json;
        EXPECT_EQ(overBuy.intValue2, c.ints[1]) << c.json;
        EXPECT_EQ(overBuy.intValue3, c.ints[2]) << c.json;
    }
}

TEST(BrokerTables, BuySellRowsReplaceThoseOfTheirPeriodOnly)
{
    TreeNode reply = KeyedRow(R"({"buyTop15":[
        {"rownum":"1","broker_id":"9600","date":"20240105","broker_name":"A","buy_volume":"3000000000","sell_volume":"",
         "total":"-12","buy_amount":"1.5e9","sell_amount":"2","amount":"3","volume":"7","avg_price":"580.25",
         "buy_avg_price":"581","sell_avg_price":"579"},
        {"rownum":"2","broker_id":"9A00"}],
        "sellTop15":[{"rownum":"1","broker_id":"1020","volume":"-"}]})");
    BrokerBuySellTables tables;
    tables.ReadJson(240, reply);
    const auto& last = tables.periods[10];
    ASSERT_EQ(last.buy.size(), 2u);
    ASSERT_EQ(last.sell.size(), 1u);
    const BrokerTradeRow& row = last.buy[0];
    EXPECT_EQ(row.broker_id, "9600");
    EXPECT_EQ(row.broker_name, "A");
    EXPECT_EQ(row.buy_volume, 3000000000u);
    EXPECT_EQ(row.sell_volume, 0u);
    EXPECT_EQ(row.total, -12);
    EXPECT_DOUBLE_EQ(row.buy_amount, 1.5e9);
    EXPECT_FLOAT_EQ(row.avg_price, 580.25f);
    EXPECT_EQ(last.buy[1].rownum, 2);
    EXPECT_EQ(last.buy[1].volume, 0u);
    EXPECT_EQ(last.sell[0].broker_id, "1020");

    tables.ReadJson(0, reply);
    EXPECT_EQ(tables.RowsOf(0), &tables.periods[11]);
    EXPECT_EQ(tables.periods[11].buy.size(), 2u);
    tables.ReadJson(240, reply); // replaces, does not append
    EXPECT_EQ(tables.periods[10].buy.size(), 2u);

    for (int code : { 7, -1, 241, 1000 }) {
        tables.ReadJson(code, reply);
        EXPECT_EQ(tables.RowsOf(code), nullptr) << code;
    }
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(tables.periods[i].buy.empty()) << i;

    TreeNode empty = KeyedRow(R"({"other":"1"})");
    tables.ReadJson(240, empty);
    EXPECT_TRUE(tables.periods[10].buy.empty());
    tables.brokerChoices.push_back("9600 A");
    tables.dailyRows.push_back(row);
    tables.Clear();
    EXPECT_TRUE(tables.periods[11].buy.empty());
    EXPECT_TRUE(tables.brokerChoices.empty());
    EXPECT_TRUE(tables.dailyRows.empty());
}

TEST(BrokerTables, TopListsAccumulateUntilCleared)
{
    TreeNode reply = KeyedRow(R"({"buyTop15":[{"symbol":"2330","total":"15"},{"total":"3"},{"symbol":"2317"}],
        "sellTop15":{"symbol":"2454","total":"-9"},"buyTop10":[{"symbol":"1101","total":"1"}]})");
    BrokerTopLists lists;
    lists.ReadDaysTop15(100, reply);
    const auto* hundred = lists.EntriesOf(100);
    ASSERT_EQ(hundred, &lists.pairs[9]);
    ASSERT_EQ(hundred->buy.size(), 3u);
    EXPECT_EQ(hundred->buy[0].symbol, "2330");
    EXPECT_EQ(hundred->buy[0].total, 15);
    EXPECT_EQ(hundred->buy[1].symbol, "");
    EXPECT_EQ(hundred->buy[2].total, 0);
    ASSERT_EQ(hundred->sell.size(), 1u);
    EXPECT_EQ(hundred->sell[0].total, -9);

    lists.ReadDaysTop15(100, reply);
    EXPECT_EQ(hundred->buy.size(), 6u);
    for (int days : { 0, 6, 120, 240 }) {
        lists.ReadDaysTop15(days, reply);
        EXPECT_EQ(lists.EntriesOf(days), nullptr) << days;
    }
    EXPECT_TRUE(lists.pairs[0].buy.empty());
    lists.ReadLatestTop10(reply);
    ASSERT_EQ(lists.pairs[0].buy.size(), 1u);
    EXPECT_EQ(lists.pairs[0].buy[0].symbol, "1101");
    EXPECT_TRUE(lists.pairs[0].sell.empty());
    lists.Clear();
    for (const auto& pair : lists.pairs)
        EXPECT_TRUE(pair.buy.empty() && pair.sell.empty());
}

TEST(LegalRanking, RowsLandInTheCellOfTheirGroupSideAndPeriod)
{
    struct Case {
        const char* row;
        int cell; // -1: the table stays as it was
    };
    const Case cases[] = {
        { R"("2330","x","Foreign buy","TSMC","B","1","q")", 0 },
        { R"("2330","x","Dealers sell","TSMC","S","60","t")", 55 },
        { R"("2317","x","Trust buy","Hon Hai","B","5","d")", 2 * 14 + 0 * 7 + 3 },
        { R"("2330","x","label","n","S","4","t")", -1 },
        { R"("2330","x","label","n","s","1","q")", -1 },
        { R"("2330","x","label","n","B","1","Q")", -1 },
        { R"("2330","x","label","n","B","1")", -1 },
        { R"("2330","x","label","n","B","1",{"g":"q"})", -1 },
    };
    for (const Case& c : cases) {
        LegalRankingTable table;
        table.ReadJson(PositionalRow(c.row));
        for (size_t i = 0; i < table.cells.size(); ++i) {
            if (static_cast<int>(i) == c.cell) {
                EXPECT_FALSE(table.cells[i].label.empty()) << c.row;
                EXPECT_EQ(table.cells[i].items.size(), 2u) << c.row;
            } else {
                EXPECT_TRUE(table.cells[i].label.empty() && table.cells[i].items.empty()) << c.row << " cell " << i;
            }
        }
    }

    LegalRankingTable table;
    table.ReadJson(PositionalRow(R"("2330","x","Foreign buy","TSMC","B","1","f")"));
    table.ReadJson(PositionalRow(R"("2317","x","Foreign buy 2","Hon Hai","B","1","f")"));
    const auto& cell = table.cells[static_cast<size_t>(LegalRankingTable::CellIndex("f", "B", "1"))];
    EXPECT_EQ(cell.label, "Foreign buy 2");
    EXPECT_EQ(cell.items, (std::vector<std::string> { "2330", "TSMC", "2317", "Hon Hai" }));

    TaiwanClock::Freeze(1704418200); // 2024-01-05 01:30:00 UTC
    table.MarkUpdated();
    TaiwanClock::UseSystemClock();
    EXPECT_EQ(table.updated, "2024/01/05 09:30:00");
    table.Clear();
    EXPECT_EQ(table.updated, "");
    EXPECT_TRUE(cell.label.empty() && cell.items.empty());
}

} // namespace
