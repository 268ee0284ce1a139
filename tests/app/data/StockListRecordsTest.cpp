// Stock list and strategy-signal records read from the strategy services' rows.
#include "data/GameCenter.h"
#include "data/GameCenterRecords.h"
#include "tests/app/data/ReplyRows.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StockListRecords, StocksTakeTheLastSymbolMemberPresentAndTheirSort)
{
    struct Case {
        const char* json;
        const char* symbol;
        int32_t sort;
    };
    // The names are tried as stock_no, stockNo, symbol, and a later one replaces an earlier one:
    // the first row goes from 1101 to 2317 to 2330. A null symbol does not count as present, so
    // 1101 stays. A symbol that is an object gives an empty text. The sort takes leading digits,
    // "12abc" giving 12, and falls back to 0 when there are none; the array ["4"] reads as 4.
    const Case cases[] = {
        { R"({"stock_no":"1101","stockNo":"2317","symbol":"2330","sort":"3"})", "2330", 3 },
        { R"({"symbol":"2330","stockNo":"2317"})", "2330", 0 }, // the order of the names, not of the reply
        { R"({"stock_no":"1101","stockNo":"2317"})", "2317", 0 },
        { R"({"stock_no":"1101","symbol":null,"sort":""})", "1101", 0 },
        { R"({"sort":"abc"})", "", 0 },
        { R"({"sort":"12abc"})", "", 12 },
        { R"({"symbol":{"code":"2330"},"sort":["4"]})", "", 4 },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::Stock stock;
        stock.ReadJson(row);
        EXPECT_EQ(stock.symbol, c.symbol) << c.json;
        EXPECT_EQ(stock.sort, c.sort) << c.json;
    }

    GameCenter::Stock fromRow;
    // A positional row has no member names, so the symbol is taken from the first column and "x"
    // is ignored. A row without columns leaves the symbol empty.
    fromRow.ReadSymbolColumn(PositionalRow(R"("2330","x")"));
    EXPECT_EQ(fromRow.symbol, "2330");
    GameCenter::Stock fromEmptyRow;
    fromEmptyRow.ReadSymbolColumn(PositionalRow(""));
    EXPECT_EQ(fromEmptyRow.symbol, "");
}

TEST(StockListRecords, StrategyAndTreasureStocksReadTheirOwnSymbolMembers)
{
    TreeNode logic = KeyedRow(R"({"stockNo":"2317","symbol":"2330","sort":"5","datetime":"2024-01-05 09:30",
        "price":"580","change":"-2.5","change_range":"-0.43"})");
    GameCenter::StrategyStock strategy;
    strategy.ReadLogicJson(logic);
    EXPECT_EQ(strategy.symbol, "2330");
    // The row has a sort of "5", but this reader does not take it over, so the field keeps 0.
    EXPECT_EQ(strategy.sort, 0);
    EXPECT_EQ(strategy.datetime, "2024-01-05 09:30");
    EXPECT_FLOAT_EQ(strategy.price, 580);
    EXPECT_FLOAT_EQ(strategy.change, -2.5f);
    // Decimal texts such as -0.43 have no exact binary form, so the floats are compared with
    // gtest's small tolerance, not for equality.
    EXPECT_FLOAT_EQ(strategy.change_range, -0.43f);

    struct Case {
        const char* json;
        const char* symbol;
        float close;
    };
    // Here only stockNo gives the symbol; the "x" under symbol is not used, and the row's sort is
    // left unread. For the close, close_price wins over close in either order of the members, 11
    // over 10, but an empty close_price lets the 10 stand.
    const Case cases[] = {
        { R"({"stockNo":"2330","symbol":"x","sort":"5","close":"10","close_price":"11"})", "2330", 11 },
        { R"({"close_price":"11","close":"10"})", "", 11 },
        { R"({"close":"10"})", "", 10 },
        { R"({"close":"10","close_price":""})", "", 10 },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::TreasureStock treasure;
        treasure.ReadJson(row);
        EXPECT_EQ(treasure.symbol, c.symbol) << c.json;
        EXPECT_EQ(treasure.sort, 0) << c.json;
        EXPECT_FLOAT_EQ(treasure.close, c.close) << c.json;
    }
    TreeNode full = KeyedRow(R"({"stockNo":"2330","time":"0930","pxSpread":"1.5","pxSpreadRate":"0.26","value3":"3",
        "value4":"4"})");
    GameCenter::TreasureStock treasure;
    treasure.ReadJson(full);
    EXPECT_EQ(treasure.time, "0930");
    EXPECT_FLOAT_EQ(treasure.pxSpread, 1.5f);
    EXPECT_FLOAT_EQ(treasure.pxSpreadRate, 0.26f);
    EXPECT_FLOAT_EQ(treasure.value3, 3);
    EXPECT_FLOAT_EQ(treasure.value4, 4);

    // A copy held by value has a count of its own.
    GameCenter::TreasureStock copy(treasure);
    EXPECT_EQ(copy.symbol, "2330");
    EXPECT_EQ(copy.GetRefCount(), 1);
}

// The third column of these texts holds 價格, 漲跌 and 漲跌幅, the same words that name the price, change
// and rate members the convertible bond reader is expected to read below. They are loaded before
// each test of this fixture.
class SignalRecords : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("10058\tprice\t價格\tp\n10059\tchange\t漲跌\tc\n10060\trate\t漲跌幅\tr"); }
};

TEST_F(SignalRecords, KeysJoinTheSignalTimeAndTheSymbol)
{
    using Reader = void (GameCenter::StrategyHistory::*)(TreeNode&);
    // Pointers to member functions let one table run all five readers; the loop calls each on a
    // new record with the .* operator.
    const Reader list = &GameCenter::StrategyHistory::ReadJson;
    const Reader match = &GameCenter::StrategyHistory::ReadJsonWithMatch;
    const Reader brief = &GameCenter::StrategyHistory::ReadBriefJson;
    const Reader rebot = &GameCenter::StrategyHistory::ReadRebotJson;
    const Reader bond = &GameCenter::StrategyHistory::ReadConvertibleBondJson;
    struct Case {
        Reader reader;
        const char* json;
        const char* key;
    };
    // The key is the time text followed by the symbol, with nothing between them, and a missing
    // part adds nothing. For the list reader datetime beats date and hhmm, and triggerTime beats
    // hhmm. The match reader passes over triggerTime, and the brief reader passes over the date.
    // The rebot reader joins tradingDay and stockNo, and the bond reader ends with cbSymbol:
    // 20240105, 0930 and 23301 give 20240105093023301.
    const Case cases[] = {
        { list, R"({"date":"20240105","hhmm":"0930","symbol":"2330"})", "2024010509302330" },
        { list, R"({"datetime":"2024-01-05 09:30","date":"20240105","hhmm":"0930","symbol":"2330"})",
            "2024-01-05 09:302330" },
        { list, R"({"hhmm":"0930","triggerTime":"09:31","symbol":"2330"})", "09:312330" },
        { list, R"({"date":"20240105","symbol":"2330"})", "202401052330" },
        { list, R"({"symbol":"2330"})", "2330" },
        { list, R"({"datetime":"d"})", "d" },
        { match, R"({"triggerTime":"09:31","symbol":"2330"})", "2330" },
        { match, R"({"date":"20240105","hhmm":"0930","symbol":"2330"})", "2024010509302330" },
        { brief, R"({"date":"20240105","symbol":"2330"})", "2330" },
        { rebot, R"({"tradingDay":"2024-01-05","stockNo":"2330","symbol":"x"})", "2024-01-052330" },
        { bond, R"({"date":"20240105","hhmm":"0930","symbol":"2330","cbSymbol":"23301"})", "20240105093023301" },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::StrategyHistory history;
        (history.*c.reader)(row);
        EXPECT_EQ(history.key, c.key) << c.json;
    }
}

// The numeric members have different values, so each expected number tells which member a reader
// took it from. A reader that looked at a neighbouring member would show that member's number.
TEST_F(SignalRecords, EachReaderFillsTheShownTripleFromItsOwnMembers)
{
    // One row carrying every member any reader looks at.
    TreeNode row = KeyedRow(R"({"datetime":"t","symbol":"2330","cbSymbol":"23301","stockNo":"2317","id":"7",
        "strategy_id":"8","name":"N","strategy_name":"SN","rebot_type":"R","rebot_title":"RT","closePrice":"1",
        "pxSpread":"2","pxSpreadRate":"3","price":"4","change":"5","change_range":"6","close":"7","價格":"8",
        "漲跌":"9","漲跌幅":"10","type":"11","attack_m":"12","volume_p":"13","volume":"14","star":"15","dollar":"16",
        "current_match":"Y"})");
    struct Case {
        void (GameCenter::StrategyHistory::*reader)(TreeNode&);
        const char* symbol;
        const char* id;
        const char* name;
        // Price, change and change rate, in that order.
        float shown[3];
        // Only the list reader fills this. It shows closePrice, 1, as the price and keeps the
        // row's own price, 4, apart; the other readers leave it 0.
        float rowPrice;
        bool match;
        float attack;
    };
    // The triples trace back to closePrice, pxSpread and pxSpreadRate for the list reader, and to
    // price, change and change_range for the match and brief readers. The rebot reader mixes
    // close, 7, with the spreads 2 and 3. The id comes from strategy_id, except for the brief
    // reader, which takes id, and the rebot reader, which takes rebot_type.
    const Case cases[] = {
        { &GameCenter::StrategyHistory::ReadJson, "2330", "8", "N", { 1, 2, 3 }, 4, false, 12 },
        { &GameCenter::StrategyHistory::ReadJsonWithMatch, "2330", "8", "N", { 4, 5, 6 }, 0, true, 12 },
        { &GameCenter::StrategyHistory::ReadBriefJson, "2330", "7", "N", { 4, 5, 6 }, 0, false, 0 },
        { &GameCenter::StrategyHistory::ReadRebotJson, "2317", "R", "RT", { 7, 2, 3 }, 0, false, 0 },
        { &GameCenter::StrategyHistory::ReadConvertibleBondJson, "2330", "8", "SN", { 8, 9, 10 }, 0, false, 0 },
    };
    for (const Case& c : cases) {
        // A new record for each reader, because a reader leaves the fields it does not read as
        // they were, and values from the previous case would show through.
        GameCenter::StrategyHistory history;
        (history.*c.reader)(row);
        EXPECT_EQ(history.symbol, c.symbol);
        EXPECT_EQ(history.id, c.id);
        EXPECT_EQ(history.name, c.name);
        EXPECT_FLOAT_EQ(history.price, c.shown[0]) << c.name;
        EXPECT_FLOAT_EQ(history.change, c.shown[1]) << c.name;
        EXPECT_FLOAT_EQ(history.changeRate, c.shown[2]) << c.name;
        EXPECT_FLOAT_EQ(history.rowPrice, c.rowPrice) << c.name;
        EXPECT_EQ(history.current_match, c.match) << c.name;
        EXPECT_FLOAT_EQ(history.attack_m, c.attack) << c.name;
    }
    GameCenter::StrategyHistory bond;
    bond.ReadConvertibleBondJson(row);
    EXPECT_EQ(bond.cbSymbol, "23301");
    GameCenter::StrategyHistory listRow;
    listRow.ReadJson(row);
    // The row does carry a cbSymbol, but the list reader does not take it.
    EXPECT_EQ(listRow.cbSymbol, "");
    EXPECT_EQ(listRow.type, 11);
    EXPECT_FLOAT_EQ(listRow.volume_p, 13);
    EXPECT_EQ(listRow.volume, 14);
    // Like rowPrice, this keeps the row's change_range, 6, beside the shown rate of 3 that came
    // from pxSpreadRate.
    EXPECT_FLOAT_EQ(listRow.rowChangeRange, 6);
    EXPECT_FLOAT_EQ(listRow.star, 15);
    EXPECT_EQ(listRow.dollar, 16);
}

// Both readers run on one record, the list row first and the nested match object second. Members
// missing from the second object must not clear what the first one set.
TEST_F(SignalRecords, ASecondReaderOverwritesOnlyWhatItReads)
{
    GameCenter::StrategyHistory history;
    TreeNode listRow = KeyedRow(R"({"datetime":"t1","symbol":"2330","name":"Cow","closePrice":"580","star":"4",
        "type":"2"})");
    history.ReadJson(listRow);
    TreeNode nested = KeyedRow(R"({"date":"20240105","price":"581","current_match":"Y"})");
    // Replaces the price 580, read from closePrice, with 581 from price. The key is built anew
    // from this object alone, so the earlier t12330 is lost, although the record still holds the
    // symbol 2330.
    history.ReadJsonWithMatch(nested);
    EXPECT_EQ(history.key, "20240105"); // its key step ran: no symbol in the nested object
    EXPECT_EQ(history.symbol, "2330");
    EXPECT_EQ(history.name, "Cow");
    EXPECT_FLOAT_EQ(history.price, 581);
    // The nested object has neither star nor type, so both keep the list row's values.
    EXPECT_FLOAT_EQ(history.star, 4);
    EXPECT_EQ(history.type, 2);
    EXPECT_TRUE(history.current_match);

    struct Flag {
        const char* json;
        bool expected;
    };
    // Only the exact text "Y" sets the flag. Lower case, "1" and a trailing blank all leave it
    // false; the value is not trimmed.
    for (const Flag& f : { Flag { R"({"current_match":"Y"})", true }, Flag { R"({"current_match":"y"})", false },
             Flag { R"({"current_match":"1"})", false }, Flag { R"({"current_match":"Y "})", false } }) {
        TreeNode row = KeyedRow(f.json);
        GameCenter::StrategyHistory h;
        h.ReadJsonWithMatch(row);
        EXPECT_EQ(h.current_match, f.expected) << f.json;
        // The separate match entry must follow the same rule, so it reads the same row.
        StrategyMatchEntry entry;
        entry.ReadJson(row);
        EXPECT_EQ(entry.current_match, f.expected) << f.json;
    }
}

TEST(StockListRecords, MatchesComparisonsAndSurges)
{
    struct Case {
        const char* json;
        const char* ids;
    };
    // The ids are joined with commas into one text, whether they arrive as strings or as numbers.
    // A null is skipped without leaving a comma, so [null,3] gives "3". A missing array gives the
    // same empty text as an empty one.
    const Case cases[] = {
        { R"({"symbol":"2330","strategy_ids":[]})", "" },
        { R"({"symbol":"2330","strategy_ids":["5"]})", "5" },
        { R"({"symbol":"2330","strategy_ids":[3,7]})", "3,7" },
        { R"({"symbol":"2330","strategy_ids":[null,3]})", "3" },
        { R"({"symbol":"2330"})", "" },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::MatchLongShort match;
        match.ReadJson(row);
        EXPECT_EQ(match.symbol, "2330");
        EXPECT_EQ(match.strategy_ids, c.ids) << c.json;
    }

    TreeNode entryRow = KeyedRow(R"({"symbol":"2330","strategy_id":"12.7","current_match":"Y"})");
    StrategyMatchEntry entry;
    entry.ReadJson(entryRow);
    EXPECT_EQ(entry.symbol, "2330");
    // The fraction is cut off, not rounded: "12.7" gives 12.
    EXPECT_EQ(entry.strategy_id, 12);

    // An empty value and a lone dash both read as 0, and exponent notation is understood, "1e2"
    // giving 100.
    TreeNode compareRow = KeyedRow(R"({"trading_date":"2024-01-05","value4":"4","value5":"","value6":"-","data":"1e2"})");
    GameCenter::CompareData compare;
    compare.ReadJson(compareRow);
    EXPECT_EQ(compare.trading_date, "2024-01-05");
    EXPECT_FLOAT_EQ(compare.value4, 4);
    EXPECT_FLOAT_EQ(compare.value5, 0);
    EXPECT_FLOAT_EQ(compare.value6, 0);
    EXPECT_FLOAT_EQ(compare.data, 100);

    TreeNode surgeRow = KeyedRow(R"({"stockNo":"2330","triggerTime":"09:31","triggerPrice":"580","pxSpread":"5",
        "pxSpreadRate":"0.87"})");
    GameCenter::EnergySurgeLog surge;
    surge.ReadJson(surgeRow);
    EXPECT_EQ(surge.stockNo, "2330");
    EXPECT_EQ(surge.triggerTime, "09:31");
    EXPECT_FLOAT_EQ(surge.triggerPrice, 580);
    EXPECT_FLOAT_EQ(surge.pxSpread, 5);
    EXPECT_FLOAT_EQ(surge.pxSpreadRate, 0.87f);
    // The row has one member that the reader does not look for, so the fields keep their empty
    // defaults.
    TreeNode emptyRow = KeyedRow(R"({"x":"1"})");
    GameCenter::EnergySurgeLog none;
    none.ReadJson(emptyRow);
    EXPECT_EQ(none.stockNo, "");
    EXPECT_FLOAT_EQ(none.triggerPrice, 0);
}

} // namespace
