// The bond rows' own rules: the two-line dates, the code mark, listing and expiry by Taiwan time,
// the bond price cell, parity and the marks; the quote batch of the list pages; the listing
// pages' parity screens.
#include "data/ConvertibleBondRecords.h"
#include "screens/convertible/BondQuoteBatch.h"
#include "screens/convertible/CBListingRow.h"
#include "screens/convertible/CBRow.h"
#include "Plinth/base/TaiwanClock.h"
#include "screens/stock/StockCell.h"
#include "shell/StringPreset.h"
#include "tests/app/data/MainHubPlatform.h"
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::tm At(int year, int month, int day, int hour = 0, int minute = 0)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

TEST(CBRowText, DatesTakeTwoLinesOnlyWhenWhole)
{
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {
        { "2024/05/10", "05/10\n2024" },
        { "2024/5/1", "" },
        { "", "" },
        { "2024/05/10 13:30", "05/10 13:30\n2024" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTwoLines(c.date), c.shown) << c.date;
}

TEST(CBRowText, OnlyACodeEndingInOneIsMarked)
{
    EXPECT_TRUE(CodeEndsInOne("24201"));
    EXPECT_FALSE(CodeEndsInOne("24202"));
    EXPECT_FALSE(CodeEndsInOne("2420A"));
    EXPECT_FALSE(CodeEndsInOne("")) << "no last character";
}

TEST(CBRowText, ADateAlonePassesAtMidnightAndAnUnreadableOneHasPassed)
{
    const std::tm now = At(2025, 3, 12, 10, 0);
    EXPECT_TRUE(DatePassed("2025/03/12", now));
    EXPECT_FALSE(DatePassed("2025/03/13", now));
    EXPECT_FALSE(DatePassed("2025/03/12 10:01:00", now));
    EXPECT_TRUE(DatePassed("abc", now));
    // A listing date must be whole to mark a bond listed (and a listing-stage row reached).
    EXPECT_FALSE(WholeDatePassed("abc", now));
    EXPECT_FALSE(WholeDatePassed("2025/3/1", now));
    EXPECT_TRUE(WholeDatePassed("2025/03/01", now));
}

class CBRowValues : public ShippedTablesFixture { };

// A row of the page of every bond as the bond table's terms make it at 10:00 on 2025-03-12, with
// its stock at 25: the code mark, the bond price cell before a quote and the parity cell.
TEST_F(CBRowValues, TheMarkListingAndParityCellsOfRowsFromTheirTerms)
{
    const std::tm now = At(2025, 3, 12, 10, 0);
    const struct {
        const char* code;
        const char* listingDate;
        float conversionPrice;
        const char* mark;
        bool listed;
        const char* parity;
    } cases[] = {
        { "24201", "2025/03/12", 20, "V", true, "125" },
        { "24202", "2025/03/13", 25, "X", false, "100" },
        { "35181", "2025/3/12", 20, "V", false, "125" },
        { "3518A", "", 0, "X", false, nullptr },
        { "", "2025/03/01 09:00", 0, "X", true, nullptr },
    };
    for (const auto& c : cases) {
        CBRow row;
        row.code = c.code;
        row.codeEndsInOne = CodeEndsInOne(row.code);
        row.listed = WholeDatePassed(c.listingDate, now);
        row.conversionPrice = c.conversionPrice;
        row.stockPrice = 25;
        row.RecomputeParity();
        EXPECT_EQ(row.CodeMarkText(), c.mark) << c.code;
        EXPECT_EQ(row.listed, c.listed) << c.listingDate;
        EXPECT_EQ(row.BondPriceText(), c.listed ? "-" : GetString(8221)) << c.listingDate;
        EXPECT_EQ(row.ParityText(), c.parity ? GetString(9, std::stod(c.parity)) : "-") << c.conversionPrice;
        if (!c.parity) {
            EXPECT_EQ(row.parity, 0);
        }
    }
}

TEST_F(CBRowValues, TheBondPriceCellSaysNotListedOrDashWithoutAPrice)
{
    CBRow row;
    EXPECT_EQ(row.BondPriceText(), GetString(8221)) << "rows start not listed";
    row.listed = true;
    EXPECT_EQ(row.BondPriceText(), "-");
    row.bondPrice = 104.5;
    EXPECT_EQ(row.BondPriceText(), GetString(9, 104.5));
}

// A price cell of a stock or a bond without a quote yet, or a parity without a stock price, says
// "-" instead of showing 0.00 as if it were a price.
TEST_F(CBRowValues, APriceCellWithoutAPriceIsADash)
{
    EXPECT_EQ(QuotedPriceText(0), "-");
    EXPECT_EQ(QuotedPriceText(104.5), GetString(9, 104.5));
    CBRow row;
    row.conversionPrice = 20;
    row.RecomputeParity();
    EXPECT_EQ(row.ParityText(), "-") << "no stock price, no parity";
    row.stockPrice = 25;
    row.RecomputeParity();
    EXPECT_EQ(row.ParityText(), GetString(9, 125.0));
}

TEST_F(CBRowValues, ParityPremiumAndSpreadNeedTheirDivisors)
{
    CBRow row;
    row.stockPrice = 25;
    row.RecomputeParity();
    EXPECT_EQ(row.parity, 0) << "no conversion price";
    EXPECT_EQ(row.premium, kNoCBValue);
    row.conversionPrice = 20;
    row.RecomputeParity();
    EXPECT_FLOAT_EQ(row.parity, 125);
    row.ApplyQuoteLists("130,129.5", "131,131.5");
    EXPECT_DOUBLE_EQ(row.bondBid, 130);
    EXPECT_DOUBLE_EQ(row.bondAsk, 131);
    EXPECT_NEAR(row.premium, 131.0 / 125.0 - 1, 1e-5);
    EXPECT_FLOAT_EQ(row.premiumSortKey, row.premium);
    EXPECT_NEAR(row.spread, 1.0 / 131, 1e-6);
    row.ApplyQuoteLists("", "");
    EXPECT_DOUBLE_EQ(row.bondBid, 130) << "empty lists keep the quote";
    row.BuildMarks();
    EXPECT_EQ(row.marks, "1") << "only the spread (under 3 %) is met; parity 125 is outside 70 to 110";
    EXPECT_EQ(row.MarkStars(), "\u2605") << "shown as a star";
    row.parity = 90;
    row.BuildMarks();
    EXPECT_EQ(row.MarkStars(), "\u2605\u2605");
}

// The lecturer's premium ratio beside the premium: the document's figure, made at another moment,
// gives way to the row's own quote, so the ratio is always the premium a hundred more. A row
// without the figure (a signal's) gains none.
TEST_F(CBRowValues, ThePremiumRatioFollowsTheQuoteThePremiumIsMadeOf)
{
    CBRow row;
    row.conversionPrice = 20;
    row.zpFloat10068 = 106.1f;
    row.stockPrice = 25;
    row.RecomputeParity();
    EXPECT_FLOAT_EQ(row.zpFloat10068, 106.1f) << "no ask yet: the document's figure";
    const std::pair<double, const char*> quotes[] = { { 25.0, "131.25" }, { 26.0, "136.5" }, { 24.0, "120" } };
    for (const auto& [stock, ask] : quotes) {
        row.stockPrice = stock;
        row.ApplyQuoteLists("100", ask);
        ASSERT_LT(row.premium, kNoCBValue);
        EXPECT_NEAR(row.zpFloat10068, (row.premium + 1) * 100, 1e-3) << ask;
        EXPECT_NEAR(row.zpFloat10068, std::atof(ask) * 100 / row.parity, 1e-3) << ask;
    }
    CBRow signal;
    signal.conversionPrice = 20;
    signal.stockPrice = 25;
    signal.ApplyQuoteLists("130", "131");
    EXPECT_EQ(signal.zpFloat10068, 0) << "a row without the figure";
}

TEST_F(CBRowValues, ABondMatchTextGivesItsPriceAndChange)
{
    CBRow row;
    row.ApplyBondText("<data><symbol>24201</symbol><match>105,3,40,100,20250312100000,104.5,105.5</match>"
                      "<bullBearRefPx>110,90,100</bullBearRefPx><tradingSession>0</tradingSession></data>",
        true);
    EXPECT_DOUBLE_EQ(row.bondPrice, 105);
    EXPECT_DOUBLE_EQ(row.bondReference, 100);
    EXPECT_DOUBLE_EQ(row.bondChangePercent, 5);
    EXPECT_DOUBLE_EQ(row.bondBid, 104.5);
    EXPECT_DOUBLE_EQ(row.bondAsk, 105.5);
    row.ApplyBondText("not xml", true);
    EXPECT_DOUBLE_EQ(row.bondPrice, 105) << "a text without a match leaves the row";
}

// A bond's last trade, of the session before (11 March), in its row of the bond pages and in a
// stock list's bond cell at the hours of a trading day and of a day without a session: on a trading
// day the reset before the open and the session until the bond trades clear it while the pre-open and
// the closing call keep it; on a day without a session it stands at every hour.
TEST_F(CBRowValues, ABondsLastTradeStandsAtEveryHourOfADayWithoutASession)
{
    MainHubPlatform platform;
    const std::string text = "<data><symbol>24201</symbol><match>105,3,40,100,20250311133000,104.5,105.5</match>"
                             "<bullBearRefPx>110,90,100</bullBearRefPx><tradingSession>1</tradingSession></data>";
    const struct {
        int hour, minute;
        bool shownOnATradingDay;
    } moments[] = { { 0, 30, true }, { 8, 24, true }, { 8, 27, false }, { 8, 45, true }, { 10, 0, false },
        { 13, 27, true }, { 14, 0, true }, { 20, 30, true } };
    for (const bool tradingDay : { true, false }) {
        platform.hub.isTradingDay.Set(tradingDay);
        for (const auto& m : moments) {
            TaiwanClock::Freeze(TaiwanMoment(m.hour, m.minute));
            const bool shown = !tradingDay || m.shownOnATradingDay;
            const std::string at = std::to_string(m.hour) + ":" + std::to_string(m.minute) + (tradingDay ? "" : " closed");
            CBRow row;
            row.ApplyBondText(text, true);
            EXPECT_DOUBLE_EQ(row.bondPrice, shown ? 105 : 0) << at;
            EXPECT_EQ(row.bondChangeText, shown ? GetString(70, 5.0) : "-") << at;
            StockCell cell;
            cell.SetPriceFromMatch(text);
            EXPECT_EQ(cell.value, shown ? GetString(9, 105.0) : "-") << at;
        }
    }
    TaiwanClock::UseSystemClock();
}

TEST(BondQuoteBatch, TheTwentiethCodeGoesAtOnceAndFewerWaitForTheSecond)
{
    BondQuoteBatch batch;
    batch.Restart(std::vector<std::string> {}, BondQuoteBatch::kCadence);
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(batch.Add("1000" + std::to_string(i))) << i;
    EXPECT_TRUE(batch.Tick(0.5f).empty()) << "19 codes wait";
    EXPECT_FALSE(batch.Tick(0.5f).empty()) << "and go with the second";
    EXPECT_TRUE(batch.Pending().empty());

    // 25 codes due in one frame: the page stops at the twentieth and sends it in the same frame;
    // the other five go with the next look a second later.
    int added = 0;
    for (int i = 0; i < 25; ++i) {
        ++added;
        if (batch.Add("2000" + std::to_string(i))) {
            batch.SendThisFrame(0.016f);
            break;
        }
    }
    EXPECT_EQ(added, 20);
    const std::string first = batch.Tick(0.016f);
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 19) << first;
    for (int i = 20; i < 25; ++i)
        batch.Add("2000" + std::to_string(i));
    EXPECT_TRUE(batch.Tick(0.5f).empty());
    const std::string rest = batch.Tick(0.5f);
    EXPECT_EQ(rest, R"({"symbols":["200020","200021","200022","200023","200024"]})");
}

TEST(BondQuoteBatch, CodesGoInTextOrderOnceEach)
{
    BondQuoteBatch batch;
    batch.Restart(std::vector<std::string> { "53571", "11281", "53571" }, 0.1f);
    EXPECT_TRUE(batch.Tick(0.05f).empty());
    EXPECT_EQ(batch.Tick(0.05f), R"({"symbols":["11281","53571"]})");
}

CBListingRow RowAtParity(float parity, float conversionPrice = 20)
{
    CBListingRow row;
    row.conversionPrice = conversionPrice;
    row.stockLast = parity * conversionPrice / 100;
    row.hasQuote = true;
    row.ComputeParity();
    return row;
}

TEST(CBListingRowScreens, TheParityBandsOfTheA104Lists)
{
    const struct {
        float parity;
        const char* code;
        bool built;
        bool dropped;
    } cases[] = {
        { 80, "A104_1", true, false },
        { 80, "A104_2", true, false },
        { 100, "A104_2", true, false },
        { 101, "A104_2", false, true },
        { 101, "A104_1", true, false },
        { 79, "A104_1", false, true },
        { 79, "A104", true, true },
        { 120, "A104", true, false },
        { 79, "A101", true, false },
    };
    for (const auto& c : cases) {
        const CBListingRow row = RowAtParity(c.parity);
        EXPECT_EQ(row.PassesBuildScreen(c.code), c.built) << c.code << " " << c.parity;
        EXPECT_EQ(row.FailsLiveScreen(c.code), c.dropped) << c.code << " " << c.parity;
    }
    CBListingRow unpriced = RowAtParity(90, 0);
    EXPECT_EQ(unpriced.parity, 0) << "no conversion price, no parity";
    EXPECT_FALSE(unpriced.PassesBuildScreen("A104_1"));
    // A list built before the stocks' first quotes keeps its rows until the quotes judge them.
    CBListingRow unquoted = RowAtParity(50);
    unquoted.hasQuote = false;
    unquoted.stockLast = 0;
    unquoted.ComputeParity();
    EXPECT_TRUE(unquoted.PassesBuildScreen("A104_1"));
    EXPECT_TRUE(unquoted.PassesBuildScreen("A104_2"));
    EXPECT_FALSE(unquoted.FailsLiveScreen("A104_1")) << "no live screen before the stock's first values";
}

TEST(CBListingRowScreens, TheMarksComeFromTheMembersOfTheTypeCode)
{
    GameCenter::ConvertibleBondStrategy record;
    record.flag26 = true;  // 10023
    record.flag29 = true;  // 10026
    record.flag32 = true;  // 10030
    const struct {
        const char* code;
        bool a;
        bool b;
    } cases[] = { { "A101", true, false }, { "A102", false, true }, { "A103", false, false }, { "A104_1", false, false } };
    for (const auto& c : cases) {
        CBListingRow row;
        row.ReadRecord(record, c.code);
        EXPECT_EQ(row.markA, c.a) << c.code;
        EXPECT_EQ(row.markB, c.b) << c.code;
        EXPECT_TRUE(row.markC) << c.code;
    }
}

} // namespace
