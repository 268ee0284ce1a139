// Industry, ETF, warrant and news records read from the market-data centre's rows.
#include "data/GameCenterRecords.h"
#include "data/NewsItem.h"
#include "tests/app/data/ReplyRows.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads the string table that the sector and warrant readers depend on: the member names they look
// up and the unit and type words they compare with come from its entries. Without these texts the
// Chinese members in the rows below would not be found.
class IndustryRecords : public StringTableFixture {
protected:
    void SetUp() override
    {
        // A line holds an entry's number and its texts in three languages, split by tabs. The
        // tests use the second text until one of them switches to language 0, the first. Entries
        // 35 and 36 are the unit words, 60 names the amount member, and value68, value152 and
        // value160 are read from the members named by the entries with those numbers.
        LoadTexts("35\t x10K\t萬\t万\n36\t x100M\t億\t亿\n60\tamount\t成交金額\ta\n68\tchange\t漲跌幅\tc\n"
                  "152\tshare\t成交比重\ts\n160\tflow\t資金流向\tf\n8222\tCall\t認購\t认购\n"
                  "8224\tcall money\t認購金額\tcm\n8225\tput money\t認售金額\tpm");
    }
};

TEST_F(IndustryRecords, SectorAmountsAreScaledByTheirUnitWord)
{
    struct Case {
        const char* amount;
        float expected;
    };
    // The number is multiplied by 10,000 or 100,000,000 according to the word behind it: "-3萬"
    // gives -3 × 10,000 = -30,000. A space before the word is allowed. A word that does not match
    // leaves the number unscaled, and a unit without a number gives 0.
    const Case cases[] = {
        { "12.5億", 12.5f * 100000000.0f },
        { "12.5 萬", 12.5f * 10000.0f },
        { "12.5", 12.5f },
        { "12.5 千", 12.5f },   // another unit word
        { "12.5萬元", 12.5f },  // the whole rest must be the unit word
        { "萬", 0 },
        { "", 0 },
        { "-3萬", -30000 },
    };
    for (const Case& c : cases) {
        // The row is joined from pieces so that the amount text can vary; its member name must be
        // the second text of entry 60.
        TreeNode row = KeyedRow(std::string(R"({"sector":"Semiconductors","成交金額":")") + c.amount + "\"}");
        GameCenter::Industry industry;
        industry.ReadJson(row);
        EXPECT_FLOAT_EQ(industry.amount, c.expected) << c.amount;
    }
}

TEST_F(IndustryRecords, ASectorIsNamedByItsFirstMemberWhateverItIsCalled)
{
    // The first member supplies the name whatever it is called. The later member that really is
    // called "name" must not replace it.
    TreeNode row = KeyedRow(R"({"類股":"Semiconductors","name":"other","資金流向":"1.5","成交比重":"2.5",
        "漲跌幅":"-0.75"})");
    GameCenter::Industry industry;
    industry.ReadJson(row);
    EXPECT_EQ(industry.name, "Semiconductors");
    // The key under which a sector is filed is the same text as its name.
    EXPECT_EQ(industry.key, "Semiconductors");
    EXPECT_FLOAT_EQ(industry.value160, 1.5f);
    EXPECT_FLOAT_EQ(industry.value152, 2.5f);
    EXPECT_FLOAT_EQ(industry.value68, -0.75f);
    EXPECT_FLOAT_EQ(industry.amount, 0);

    // A node without children has no first member to take a name from; the read must leave both
    // texts empty.
    TreeNode empty;
    GameCenter::Industry nameless;
    nameless.ReadJson(empty);
    EXPECT_EQ(nameless.name, "");
    EXPECT_EQ(nameless.key, "");

    // Another language's member names are another service's.
    SetStringLanguage(0);
    // With language 0 the lookups use "amount" and "change", while the name still comes from the
    // first member, here "n".
    TreeNode english = KeyedRow(R"({"n":"Banks","amount":"3 x10K","change":"1"})");
    GameCenter::Industry bank;
    bank.ReadJson(english);
    EXPECT_FLOAT_EQ(bank.amount, 3); // the English unit word has no multi-byte character to start from
    EXPECT_FLOAT_EQ(bank.value68, 1);
}

TEST_F(IndustryRecords, WarrantsAndTheirMoneyFlow)
{
    struct Case {
        const char* json;
        int32_t type;
    };
    // The type is decided by an exact match with entry 8222. A trailing space or an empty text
    // already makes the warrant a put; a missing or null member leaves the type at 0, neither call
    // nor put.
    const Case cases[] = {
        { R"({"wartp_type":"認購","coid":"030001","tsenm_c":"TSMC call"})", GameCenter::WarrantData::kCall },
        { R"({"wartp_type":"認售","coid":"030001"})", GameCenter::WarrantData::kPut },
        { R"({"wartp_type":"認購 ","coid":"030001"})", GameCenter::WarrantData::kPut },
        { R"({"wartp_type":"","coid":"030001"})", GameCenter::WarrantData::kPut },
        { R"({"coid":"030001"})", 0 },
        { R"({"wartp_type":null,"coid":"030001"})", 0 },
    };
    for (const Case& c : cases) {
        TreeNode row = KeyedRow(c.json);
        GameCenter::WarrantData warrant;
        warrant.ReadJson(row);
        EXPECT_EQ(warrant.warrantType, c.type) << c.json;
        EXPECT_EQ(warrant.coid, "030001");
        EXPECT_EQ(warrant.KeyText(), "030001");
    }

    TreeNode flowRow = KeyedRow(R"({"symbol":"2330","認購金額":"123456789012.5","認售金額":"-"})");
    GameCenter::WarrantFundsFlowData flow;
    flow.ReadJson(flowRow);
    EXPECT_EQ(flow.symbol, "2330");
    // Thirteen significant digits, more than a float can hold, so the amount has to be read and
    // kept as a double.
    EXPECT_DOUBLE_EQ(flow.firstFlow, 123456789012.5);
    EXPECT_DOUBLE_EQ(flow.secondFlow, 0);
}

// These rows use fixed English member names, so the test needs no string table.
TEST(IndustryRecordsPlain, ConceptsSectorStocksAndEtfs)
{
    TreeNode conceptRow = KeyedRow(R"({"name":"AI servers","mvPercentage":"12.5"})");
    GameCenter::IndustryDistrib distrib;
    distrib.ReadJson(conceptRow);
    EXPECT_EQ(distrib.name, "AI servers");
    EXPECT_EQ(distrib.key, "AI servers");
    EXPECT_FLOAT_EQ(distrib.mvPercentage, 12.5f);
    // The row says nothing about kind, which stays 0.
    EXPECT_EQ(distrib.kind, 0);
    TreeNode nameless = KeyedRow(R"({"mvPercentage":"x"})");
    GameCenter::IndustryDistrib noName;
    noName.ReadJson(nameless);
    EXPECT_EQ(noName.key, "");
    EXPECT_FLOAT_EQ(noName.mvPercentage, 0);

    TreeNode stockRow = KeyedRow(R"({"symbol":"2330","name":"TSMC","sector":"Semiconductors"})");
    GameCenter::IndustryStock stock;
    stock.ReadJson(stockRow);
    EXPECT_EQ(stock.symbol, "2330");
    EXPECT_EQ(stock.name, "TSMC");
    EXPECT_EQ(stock.sector, "Semiconductors");

    struct Etf {
        const char* json;
        bool hot;
        bool captain;
    };
    // A flag is set by the text "1" alone among these cases: "0", "true" and a missing member
    // leave it false.
    for (const Etf& e : { Etf { R"({"etf_id":"0050","is_hot":"1","is_captain_choose":"0"})", true, false },
             Etf { R"({"etf_id":"0050","is_hot":"true","is_captain_choose":"1"})", false, true },
             Etf { R"({"etf_id":"0050"})", false, false } }) {
        TreeNode row = KeyedRow(e.json);
        GameCenter::EtfStock etf;
        etf.ReadJson(row);
        EXPECT_EQ(etf.etf_id, "0050");
        EXPECT_EQ(etf.is_hot, e.hot) << e.json;
        EXPECT_EQ(etf.is_captain_choose, e.captain) << e.json;
    }
}

TEST(IndustryRecordsPlain, EtfEquityGroupsHoldEachStockOnce)
{
    // The middle entry has no stock_code and is still kept, with an empty symbol, so the group
    // holds three stocks in the order of the list.
    TreeNode row = KeyedRow(R"({"sort":"1","list":[{"stock_code":"2330"},{"name":"no code"},{"stock_code":"2317"}]})");
    auto group = RefPtr<GameCenter::EtfEquity>::Adopt(new GameCenter::EtfEquity);
    group->ReadJson(row);
    // Read twice on purpose: a reader that appended would end up with six stocks.
    group->ReadJson(row);
    EXPECT_EQ(group->key, "1");
    std::vector<std::string> symbols;
    for (const auto& stock : group->holdings.records) {
        symbols.push_back(stock->symbol);
        // The "sort" of the row belongs to the group and becomes its key; the stocks do not
        // inherit it.
        EXPECT_EQ(stock->sort, 0);
    }
    EXPECT_EQ(symbols, (std::vector<std::string> { "2330", "", "2317" }));

    RefPtr<GameCenter::Stock> kept = group->holdings.At(0);
    TreeNode empty = KeyedRow(R"({"sort":"2","list":[]})");
    group->ReadJson(empty);
    EXPECT_EQ(group->key, "2");
    EXPECT_EQ(group->holdings.Count(), 0);
    EXPECT_EQ(kept->symbol, "2330"); // a held stock outlives its group's refill
    EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST(IndustryRecordsPlain, NewsRowsFillTheFiveTextsInOrder)
{
    NewsItem item;
    // A sixth column is ignored.
    item.ReadRow(PositionalRow(R"("n1","Headline","https://news.example/1","Wire","20240105093000","extra")"));
    EXPECT_EQ(item.id, "n1");
    EXPECT_EQ(item.title, "Headline");
    EXPECT_EQ(item.url, "https://news.example/1");
    EXPECT_EQ(item.source, "Wire");
    EXPECT_EQ(item.publishTime, "20240105093000");

    NewsItem shortItem;
    // News rows have no minimum length: three columns fill the first three texts, the rest stay
    // empty, and a null title reads as an empty text.
    shortItem.ReadRow(PositionalRow(R"("n2",null,"u")"));
    EXPECT_EQ(shortItem.id, "n2");
    EXPECT_EQ(shortItem.title, "");
    EXPECT_EQ(shortItem.url, "u");
    EXPECT_EQ(shortItem.source, "");
    EXPECT_EQ(shortItem.publishTime, "");
}

} // namespace
