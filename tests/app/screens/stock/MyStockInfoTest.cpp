// A stock-list row from its stock-table record (tags, EPS and PER texts, the bond), and what the
// strategy feeds set on it: the cow-bear message with its marks, the match marks, the shaded flag
// and the signal filter, with strategy codes compared whole.
#include "tests/app/data/ShippedTablesFixture.h"

#include "data/StockPreset.h"
#include "screens/stock/MyStockInfo.h"
#include "screens/stock/SignalFilterSettings.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

namespace {

class MyStockInfoTest : public ShippedTablesFixture { };

// A listed stock with none of the tag conditions set, so a case shows just the letters its own
// change brings. It is returned by value, and a test may alter its copy freely.
StockPreset Stock(const char* no)
{
    StockPreset stock;
    stock.StockNo = no;
    stock.Name = "測試";
    stock.Class = "TWSE";
    stock.IndustryName = "半導體業";
    stock.Classification = "上市";
    stock.ClassifyCode = "1";
    stock.NumberOfShares = 1000;
    stock.IsListed = 1;
    return stock;
}

TEST_F(MyStockInfoTest, TagsAndTextsFromTheStockTable)
{
    // The tags are strings of one letter a condition, compared whole, so the order of the letters
    // counts: a stock with a future and class OTC must give "fo", not "of". The set member is a
    // plain function pointer, which the lambdas convert to because they capture nothing.
    struct Case {
        const char* what;
        void (*set)(StockPreset&);
        const char* typeTags;
        const char* stateTags;
        const char* banTags;
    } cases[] = {
        { "plain", [](StockPreset&) {}, "", "", "" },
        { "OTC", [](StockPreset& s) { s.Class = "OTC"; }, "o", "", "" },
        { "another spelling of OTC", [](StockPreset& s) { s.Class = "otc"; }, "", "", "" },
        { "stock future first", [](StockPreset& s) { s.CommodityCode = "CDF", s.Class = "OTC"; }, "fo", "", "" },
        { "day trading barred", [](StockPreset& s) { s.DayTradingForbidden = 1; }, "", "", "b" },
        { "states in order", [](StockPreset& s) { s.StopTrading = 1, s.InAttention = 1, s.FullDelivery = 1; }, "", "saf", "" },
        { "split and disposal give one c", [](StockPreset& s) { s.InSplit = 1, s.InDisposal = 1; }, "", "c", "" },
        { "bond after the other letters", [](StockPreset& s) { s.InDisposal = 1, s.ConvertibleBonds = "23301"; }, "", "cb", "" },
    };
    for (const Case& c : cases) {
        // A new stock and a new row for each case, so no letter is left over from the case before.
        StockPreset stock = Stock("2330");
        c.set(stock);
        MyStockInfo row;
        row.symbol = "2330";
        row.FillFromPreset(stock, true);
        EXPECT_EQ(row.typeTags, c.typeTags) << c.what;
        EXPECT_EQ(row.stateTags, c.stateTags) << c.what;
        EXPECT_EQ(row.banTags, c.banTags) << c.what;
        // The flag follows from the commodity code alone; of these cases only the one with "CDF"
        // expects 1.
        EXPECT_EQ(row.hasStockFuture, stock.CommodityCode.empty() ? 0 : 1) << c.what;
    }

    StockPreset stock = Stock("5483");
    stock.Class = "ROTC";
    // EPS stays unset while PER has a value, which shows that the PER text does not depend on an
    // EPS: 5.2 must still appear as "5.20".
    stock.PER = 5.2f;
    stock.ConvertibleBonds = "54831";
    stock.CB_ReceiveDate = "2024/06/18";
    MyStockInfo row;
    row.symbol = "5483";
    row.FillFromPreset(stock, true);
    EXPECT_EQ(row.code, "5483");
    EXPECT_TRUE(row.isEmerging);
    EXPECT_EQ(row.industryName, "半導體業");
    EXPECT_TRUE(row.epsText.empty()) << "no EPS text for an EPS of 0";
    EXPECT_EQ(row.perText, GetString(2391) + " 5.20");
    EXPECT_EQ(row.bondCode, "54831");
    EXPECT_EQ(row.bondReceiveDate, "2024/06/18");
    EXPECT_FLOAT_EQ(row.alertHigh, 9999.0f) << "no alert shows until the feed sets one";
    EXPECT_FLOAT_EQ(row.alertLow, -9999.0f);

    // The same ROTC stock filled with false as the second argument: the market stays empty and the
    // row is not emerging, although the class has not changed.
    MyStockInfo withoutMarket;
    withoutMarket.symbol = "5483";
    withoutMarket.FillFromPreset(stock, false);
    EXPECT_TRUE(withoutMarket.market.empty());
    EXPECT_FALSE(withoutMarket.isEmerging);
}

// The table's ratio is of the price its valuations were taken at (the day's first run); a row shows
// the ratio of the price beside it, as the market answers it then.
TEST_F(MyStockInfoTest, TheRatioIsOfThePriceTheRowShows)
{
    // With a price, the ratio is price over EPS: 577 / 23.11 = 24.97, not the table's 25.23. At a
    // price of 0 the table's ratio stands in. An EPS of zero or below gives no text and a ratio of
    // 0.
    const struct {
        const char* what;
        float eps, per;
        double price;
        const char* text; // after the caption, "" for no text
    } cases[] = {
        { "a price", 23.11f, 25.23f, 577.0, "24.97" },
        { "no price yet", 23.11f, 25.23f, 0.0, "25.23" },
        { "a loss", -1.5f, 0.0f, 577.0, "" },
        { "no EPS", 0.0f, 0.0f, 577.0, "" },
    };
    for (const auto& c : cases) {
        StockPreset stock = Stock("2330");
        stock.EPS = c.eps;
        stock.PER = c.per;
        MyStockInfo row;
        row.symbol = "2330";
        row.FillFromPreset(stock, true);
        // Set after the fill, so the ratio has to be worked out when it is asked for and not
        // stored while filling.
        row.price = c.price;
        EXPECT_EQ(row.ShownPerText(), *c.text ? GetString(2391) + " " + c.text : std::string()) << c.what;
        EXPECT_EQ(GetString(9, static_cast<double>(row.ShownPer())), *c.text ? c.text : "0.00") << c.what;
    }
}

TEST_F(MyStockInfoTest, CowBearMessageSetsValuesAndMarksAgainstTheThresholds)
{
    SignalFilterSettings settings;
    settings.longThreshold = 3.0f;
    MyStockInfo row;
    // The body arrives wrapped in a content field with its inner quotes unescaped, and its values
    // must still be read. The attack of 3.5 reaches the threshold of 3, which gives the cow mark,
    // and the date-time has the 12 characters of a closing call.
    row.ParseSignalMessage(R"({"content":"{"datetime":"202503121330","attack_m":"3.5","volume_p":"120","star":"2",)"
                           R"("dollar":"-1","icon":"1","types":[{"id":"103"}]}"})",
        settings);
    EXPECT_TRUE(row.cowBearParsed);
    EXPECT_FLOAT_EQ(row.attack, 3.5f);
    EXPECT_EQ(row.attackText, "3.5");
    EXPECT_FLOAT_EQ(row.volumePercent, 120.0f);
    EXPECT_TRUE(row.volumeLabel.empty()) << "the closing call's ratio is not shown";
    EXPECT_EQ(row.starCount, 2);
    EXPECT_EQ(row.barCount, -1);
    EXPECT_EQ(row.markLevels[MyStockInfo::MarkCow], 1);
    EXPECT_EQ(row.markLevels[MyStockInfo::MarkPriority], 2);

    // This body comes without the content wrapper and is read as well. Its id 10 is the beginning
    // of 101, so a comparison by prefix or substring would wrongly set the priority mark.
    MyStockInfo later;
    later.ParseSignalMessage(R"({"datetime":"2025031213301","attack_m":"1","volume_p":"80","icon":"1","types":[{"id":"10"}]})",
        settings);
    EXPECT_EQ(later.volumeLabel, "80") << "a date-time of 13 characters is not the closing call";
    EXPECT_EQ(later.markLevels[MyStockInfo::MarkCow], 0) << "an attack of 1 is below the threshold 3";
    EXPECT_EQ(later.markLevels[MyStockInfo::MarkPriority], 0) << "10 is not a code of the list 101,102,...";

    // This body has 9 characters. The next one is long enough to get past the length check but
    // holds no fields.
    MyStockInfo shortBody;
    shortBody.ParseSignalMessage("{\"a\":\"1\"}", settings);
    EXPECT_FALSE(shortBody.cowBearParsed) << "a body shorter than 12 characters is ignored";
    MyStockInfo notJson;
    // A value other than the default, so that a parse which finds nothing but still writes the
    // attack would show.
    notJson.attack = 7;
    notJson.ParseSignalMessage("this is not a JSON body", settings);
    EXPECT_TRUE(notJson.cowBearParsed) << "it still counts as a message received";
    EXPECT_FLOAT_EQ(notJson.attack, 7.0f);
}

TEST_F(MyStockInfoTest, MatchMarksShadingAndSignalFilter)
{
    SignalFilterSettings off;
    SignalFilterSettings strict;
    strict.longThreshold = 5;
    strict.shortThreshold = 4;

    MyStockInfo row;
    // The attack of 4.5 lies between the two strict thresholds, 5 for long and 4 for short, so one
    // row fails the first and reaches the second. The dimming checks further down rely on it too.
    row.attack = 4.5f;
    row.SetBirdMark(901, off);
    EXPECT_EQ(row.markLevels[MyStockInfo::MarkBird], 1) << "no threshold: every 901 marks";
    // Cleared so that the level 1 just set cannot pass for the result of the strict call.
    row.markLevels = {};
    row.SetBirdMark(901, strict);
    EXPECT_EQ(row.markLevels[MyStockInfo::MarkBird], 0) << "4.5 is below the long threshold 5";
    row.SetBirdMark(902, strict);
    EXPECT_EQ(row.markLevels[MyStockInfo::MarkBird], 2);

    // A list of codes does not give its highest level: "903,906" expects 1 although 906 alone
    // gives 2. In the last entry 1903 and 9040 contain known codes but are not equal to them, so
    // no mark is set.
    struct Crown {
        const char* codes;
        int level;
    } crowns[] = { { "903", 1 }, { "904,903", 2 }, { "905", 1 }, { "906", 2 }, { "903,906", 1 }, { "1903,9040", 0 } };
    for (const Crown& c : crowns) {
        MyStockInfo crowned;
        crowned.SetCrownMark(c.codes);
        EXPECT_EQ(crowned.markLevels[MyStockInfo::MarkCrown], c.level) << c.codes;
    }
    // Runs one code past each end of the range: 907 to 910 give levels 1 to 4, while 906 and 911
    // give 0.
    for (int code = 906; code <= 911; ++code) {
        MyStockInfo spades;
        spades.SetSpadesMark(code);
        EXPECT_EQ(spades.markLevels[MyStockInfo::MarkSpades], code >= 907 && code <= 910 ? code - 906 : 0) << code;
    }

    EXPECT_TRUE(row.UpdateDimmed("101", strict));
    EXPECT_FALSE(row.UpdateDimmed("201", strict)) << "4.5 reaches the short threshold 4";
    EXPECT_FALSE(row.UpdateDimmed("101", off));
    EXPECT_FALSE(row.UpdateDimmed("10", strict)) << "10 is in no list";

    StockPreset stock = Stock("2330");
    MyStockInfo quoted;
    quoted.price = 100;
    quoted.volumePercent = 50;
    quoted.changePercent = -3;
    SignalFilterSettings turnover;
    // The minimum is still 0 here, so even a maximum of 1 must not reject the stock.
    turnover.maxTurnover = 1;
    EXPECT_TRUE(quoted.PassesSignalFilter(stock, turnover)) << "a minimum of 0 switches the range off";
    turnover.minTurnover = 1000;
    turnover.maxTurnover = 6000;
    EXPECT_TRUE(quoted.PassesSignalFilter(stock, turnover));
    // The row passed with a maximum of 6000 and fails with 4999, which places its turnover between
    // the two.
    turnover.maxTurnover = 4999;
    EXPECT_FALSE(quoted.PassesSignalFilter(stock, turnover));
    SignalFilterSettings change;
    change.minChange = 1;
    change.maxChange = 2.5f;
    EXPECT_FALSE(quoted.PassesSignalFilter(stock, change)) << "the change's size counts: 3 is above 2.5";
    SignalFilterSettings ban;
    ban.excludeDayTradeBan = true;
    EXPECT_TRUE(quoted.PassesSignalFilter(stock, ban));
    // The ban is changed on the stock and the row is not filled again, so the filter must read it
    // from the record passed in.
    stock.DayTradingForbidden = 1;
    EXPECT_FALSE(quoted.PassesSignalFilter(stock, ban));
}

TEST_F(MyStockInfoTest, QuoteResetEmptiesEveryStreamSlot)
{
    // Each field starts with a value that differs from its reset state, so one that the reset
    // leaves out fails its check.
    MyStockInfo row;
    row.streamSymbol = "sub-2330";
    row.cowBearMessage = "sub-1";
    row.kamaMessage = "sub-2";
    row.scoringMessage = "sub-3";
    row.exchange = "TSE";
    row.updated = true;
    row.minuteKCountdown = 40;
    row.sellBuyCountdown = 7;
    row.ResetQuote();
    EXPECT_TRUE(row.streamSymbol.empty());
    EXPECT_TRUE(row.cowBearMessage.empty());
    EXPECT_TRUE(row.kamaMessage.empty());
    EXPECT_TRUE(row.scoringMessage.empty());
    EXPECT_TRUE(row.exchange.empty());
    EXPECT_FALSE(row.updated);
    // Both countdowns restart at 0.1, not at 0, whatever was left on them: 40 and 7 here.
    EXPECT_FLOAT_EQ(row.minuteKCountdown, 0.1f);
    EXPECT_FLOAT_EQ(row.sellBuyCountdown, 0.1f);
}

} // namespace
