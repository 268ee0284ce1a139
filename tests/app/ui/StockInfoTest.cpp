// The quote block of a stock refreshed from its record in the subscription hub: price, change and
// volume texts, colours and price states at the reference, above, below and at the limits, the
// buy/sell balance, the trading-window states on the injected clock, the emerging board, and the
// minute bars of the day of the latest trade.

#include "Plinth/base/cslock.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TreeNode.h"
#include "shell/NumberFormat.h"
#include "stream/DravelStock.h"
#include "stream/StreamText.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/MainHubPlatform.h"
#include "tests/support/StringTableFixture.h"
#include "tests/support/TaiwanMoment.h"
#include "ui/StockInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct Quote {
    std::string match;
    std::string exchange { "TSE" };
    std::string buy;
    std::string sell;
    int session { 0 };
};

Quote Traded(std::string match, std::string exchange = "TSE", std::string buy = {}, std::string sell = {}, int session = 0)
{
    return { std::move(match), std::move(exchange), std::move(buy), std::move(sell), session };
}

class StockInfoTest : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("1\tup\t▲\t▲\n2\tdown\t▼\t▼\n50\tlots\t張\t张\n60\tAmount\t成交金額\t成交金额\n69\tNet inflow\t資金淨流入\t资金净流入\n"
                  "71\tPre\t試撮\t试撮\n72\tOn\t盤中\t盘中\n109\t%02d:%02d\t%02d:%02d\t%02d:%02d\n"
                  "16\t%d\t%d\t%d\n35\t x10K\t萬\t万\n36\t x100M\t億\t亿");
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        info.symbol = "2330";
    }
    void TearDown() override
    {
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        StringTableFixture::TearDown();
    }

    void Put(const Quote& quote)
    {
        SubscriptionHub& hub = SubscriptionHub::Instance();
        DravelStock& record = hub.GetOrCreateStock("2330");
        CS_AutoLock lock(hub.Lock());
        record.bullBearRefPx = reference;
        record.match = quote.match;
        record.dayHighLow = "111,89";
        record.exchange = quote.exchange;
        record.buy = quote.buy;
        record.sell = quote.sell;
        record.tradingSession = quote.session;
    }

    static std::string Trade(const char* price, int total = 1500)
    {
        return std::string(price) + ",3," + std::to_string(total) + ",101,20250312100000,100,101,7";
    }

    StockInfo info;
    std::string reference { "110,90,100" };
};

TEST_F(StockInfoTest, PriceChangeColourAndStateFollowTheReferenceAndTheLimits)
{
    struct Case {
        const char* price;
        const char* priceText;
        const char* changeText;
        int32_t colour;
        const char* state;
    } cases[] = {
        { "102.5", "102.50 ", "+2.50(+2.50%)▲", StockInfo::kRed, "4" },
        { "110", "110.00 ", "+10.00(+10.00%)▲", StockInfo::kWhite, "5" },
        { "98", "98.00 ", "-2.00(-2.00%)▼", StockInfo::kGreen, "2" },
        { "90", "90.00 ", "-10.00(-10.00%)▼", StockInfo::kWhite, "1" },
        { "100", "100.00 ", "0.00(0.00%)", StockInfo::kWhite, "3" },
    };
    for (const Case& c : cases) {
        Put(Traded(Trade(c.price)));
        info.UpdateFromStream();
        EXPECT_TRUE(info.updated);
        EXPECT_EQ(info.priceText, c.priceText) << c.price;
        EXPECT_EQ(info.changeText, c.changeText) << c.price;
        EXPECT_EQ(info.quoteColour, c.colour) << c.price;
        EXPECT_EQ(info.priceState, c.state) << c.price;
        EXPECT_EQ(info.volumeText, "1500張");
        EXPECT_EQ(info.matchTime, "2025/03/12 10:00:00");
        EXPECT_DOUBLE_EQ(info.referencePrice, 100);
        EXPECT_DOUBLE_EQ(info.dayHigh, 111);
        EXPECT_TRUE(info.statusText.empty());
    }
}

TEST_F(StockInfoTest, WithoutAReferencePriceTheChangeIsNotTold)
{
    for (const char* given : { "", "0,0,0" }) {
        reference = given;
        Put(Traded(Trade("22.65")));
        info.UpdateFromStream();
        EXPECT_EQ(info.priceText, "22.65 ") << given;
        EXPECT_EQ(info.changeText, "--") << given;
        EXPECT_FLOAT_EQ(info.changePercent, 0.0f) << given;
        EXPECT_EQ(info.quoteColour, StockInfo::kWhite) << given;
        EXPECT_EQ(info.priceState, "3") << given;
    }

    // Out of the session a stock that has not traded shows its reference unchanged; one without a
    // reference shows the dash and no change, never a price of 0.00 with "0.00(0.00%)", and one
    // that traded its last price without a change. One that has not traded shows the dash in the
    // pre-open too.
    const struct {
        int hour, minute;
        const char* price;
        const char* priceText;
        const char* changeText;
    } windows[] = {
        { 13, 35, "22.65", "22.65 ", "--" },
        { 13, 35, "0", "- -", "--" },
        { 8, 45, "0", "- -", "--" },
        { 7, 50, "0", "- -", "--" },
    };
    reference = "0,0,0";
    for (const auto& w : windows) {
        TaiwanClock::Freeze(TaiwanMoment(w.hour, w.minute));
        Put(Traded(Trade(w.price), "TSE", {}, {}, 1));
        info.RefreshQuoteTexts(0);
        EXPECT_EQ(info.priceText, w.priceText) << w.hour << ":" << w.minute << " " << w.price;
        EXPECT_EQ(info.changeText, w.changeText) << w.hour << ":" << w.minute << " " << w.price;
    }
}

// The buy less the sell amount is a net money flow, which may be negative: its caption is the net
// flow's, never a turnover's ("成交金額-2.33億"), with the sign the figure shows.
TEST_F(StockInfoTest, TheNetFlowIsCaptionedAsANetFlowNeverAsATurnover)
{
    const struct {
        const char* buy;
        const char* sell;
        const char* label;
    } cases[] = { { "600", "400", "資金淨流入+" }, { "400", "600", "資金淨流入-" }, { "500", "500", "資金淨流入" } };
    for (const auto& c : cases) {
        Put(Traded(Trade("102.5", 1000), "TSE", c.buy, c.sell));
        info.RefreshQuoteTexts(0);
        EXPECT_EQ(info.netAmountLabel, c.label) << c.buy << " bought, " << c.sell << " sold";
        EXPECT_EQ(info.netAmountLabel.find("成交金額"), std::string::npos);
    }
}

TEST_F(StockInfoTest, EmergingVolumesBalanceAndAnEmptyRecord)
{
    info.UpdateFromStream();
    EXPECT_TRUE(info.updated) << "an empty record still counts as news";
    EXPECT_TRUE(info.priceText.empty());
    EXPECT_FALSE(info.sellRatioKnown) << "no split before the day's buy and sell volumes";

    Put(Traded(Trade("102.5", 1500), "ES", "600", "400"));
    info.RefreshQuoteTexts(0);
    EXPECT_EQ(info.volumeText, "1.5張");
    EXPECT_FLOAT_EQ(info.sellRatio, 40.0f);
    EXPECT_TRUE(info.sellRatioKnown);
    EXPECT_DOUBLE_EQ(info.buyAmount, 600 * 102.5 * 1000);
    EXPECT_FLOAT_EQ(info.netAmount, static_cast<float>(200 * 102.5 * 1000));
    EXPECT_EQ(info.netAmountLabel, "資金淨流入+");
    std::string expected;
    FormatAmountWithUnit(200 * 102.5 * 1000, expected, 2, false);
    EXPECT_EQ(info.netAmountText, expected);

    Put(Traded(Trade("102.5"), "TSE", "0", "0"));
    info.RefreshQuoteTexts(0);
    EXPECT_FLOAT_EQ(info.sellRatio, 40.0f) << "no volumes keep the ratio";

    EXPECT_TRUE(info.SetMarket("ROTC"));
    EXPECT_TRUE(info.isEmerging);
    EXPECT_FALSE(info.SetMarket("TWSE"));
}

TEST_F(StockInfoTest, TradingWindowsDecideTheStateText)
{
    struct Case {
        int hour, minute;
        const char* priceText;
        const char* statusText;
        const char* changeText;
    } cases[] = {
        { 8, 27, "- -", "", "" },
        { 8, 45, "102.50 ", "試撮", "+2.50(+2.50%)▲" },
        { 10, 0, "102.50 ", "盤中", "+2.50(+2.50%)▲" },
        { 13, 27, "102.50 ", "試撮", "+2.50(+2.50%)▲" },
        { 13, 35, "102.50 ", "", "+2.50(+2.50%)▲" },
    };
    for (const Case& c : cases) {
        TaiwanClock::Freeze(TaiwanMoment(c.hour, c.minute));
        Put(Traded(Trade("102.5"), "TSE", {}, {}, 1));
        info.RefreshQuoteTexts(0);
        EXPECT_EQ(info.priceText, c.priceText) << c.hour << ":" << c.minute;
        EXPECT_EQ(info.statusText, c.statusText) << c.hour << ":" << c.minute;
        EXPECT_EQ(info.changeText, c.changeText) << c.hour << ":" << c.minute;
    }
    // Reset keeps the reference price; without the dash it also clears the flags.
    info.updated = true;
    info.exchange = "TSE";
    info.Reset(false);
    EXPECT_TRUE(info.priceText.empty());
    EXPECT_FALSE(info.updated);
    EXPECT_TRUE(info.exchange.empty());
    EXPECT_DOUBLE_EQ(info.referencePrice, 100);
    EXPECT_EQ(info.quoteColour, StockInfo::kWhite);
    EXPECT_FLOAT_EQ(info.sellRatio, 50.0f);
    EXPECT_FALSE(info.sellRatioKnown);
}

// From the close to the next session's reset at 08:25 a stock shows the day's last trade: its
// price, its change against the reference and the day's volume, at every hour of the evening, the
// night and the early morning; one that did not trade shows its reference unchanged.
TEST_F(StockInfoTest, AfterTheCloseEveryHourShowsTheDaysLastPriceChangeAndVolume)
{
    reference = "32.55,26.65,29.6";
    const std::pair<int, int> times[] = { { 13, 31 }, { 14, 0 }, { 14, 46 }, { 17, 0 }, { 20, 30 }, { 23, 59 },
        { 0, 0 }, { 3, 0 }, { 7, 59 }, { 8, 24 } };
    for (const auto& [hour, minute] : times) {
        TaiwanClock::Freeze(TaiwanMoment(hour, minute));
        const std::string at = std::to_string(hour) + ":" + std::to_string(minute);
        StockInfo header;
        header.symbol = "2330";
        Put(Traded("29.4,1,14324,29.45,20250312133000,29.4,29.45,7", "TSE", {}, {}, 1));
        header.UpdateFromStream();
        EXPECT_EQ(std::tie(header.priceText, header.changeText, header.volumeText),
            std::make_tuple("29.40 ", "-0.20(-0.68%)▼", "14324張"))
            << at;
        EXPECT_EQ(header.quoteColour, StockInfo::kGreen) << at;
        EXPECT_EQ(header.priceState, "2") << at;
        EXPECT_DOUBLE_EQ(header.price, 29.4) << at;
        EXPECT_EQ(header.totalVolume, 14324) << at;

        Put(Traded("0,0,0,29.6,20250312090000,0,0,7", "TSE", {}, {}, 1));
        header.RefreshQuoteTexts(0);
        EXPECT_EQ(std::tie(header.priceText, header.changeText), std::make_tuple("29.60 ", "0.00(0.00%)"))
            << "not traded, " << at;
    }
}

// The last session's close (29.40 against 29.60, 14324 lots) at every hour of a trading day, of a
// Saturday and of a holiday, as the hub knows the day. It stands from the close to the next trading
// day's 08:25 reset and all day on a day without a session; on a trading day the reset blanks it, the
// pre-open and the closing call caption it 試撮 and the session blanks it until the stock trades.
TEST_F(StockInfoTest, TheLastSessionsFiguresStandAtEveryHourUntilTheNextTradingDaysReset)
{
    reference = "32.55,26.65,29.6";
    enum Shown { Stands, Blank, Trial };
    const struct {
        const char* name;
        int year, month, day;
        bool trades;
        bool withHub;
    } days[] = {
        { "trading day", 2025, 3, 13, true, true },
        { "Saturday", 2025, 3, 15, false, true },
        { "holiday", 2027, 1, 1, false, true },
        { "Saturday without a hub", 2025, 3, 15, false, false },
    };
    // Every hour, and the minutes where the day's windows begin and end.
    std::vector<std::pair<int, int>> moments;
    for (int hour = 0; hour < 24; ++hour)
        moments.emplace_back(hour, 0);
    for (const auto& edge : { std::pair { 8, 24 }, std::pair { 8, 25 }, std::pair { 8, 29 }, std::pair { 8, 30 },
             std::pair { 8, 59 }, std::pair { 13, 24 }, std::pair { 13, 25 }, std::pair { 13, 29 }, std::pair { 13, 30 },
             std::pair { 23, 59 } })
        moments.push_back(edge);
    const auto onTradingDay = [](int hour, int minute) {
        const int at = hour * 60 + minute;
        if (at < 8 * 60 + 25 || at >= 13 * 60 + 30)
            return Stands;
        if (at < 8 * 60 + 30 || (at >= 9 * 60 && at < 13 * 60 + 25))
            return Blank;
        return Trial;
    };
    // The stream's state after the close (1), or still the session's (0) when no message came after
    // the last trade (a stock that closed unchanged gets none when the reference rolls at 08:25).
    for (const int session : { 1, 0 }) {
        for (const auto& d : days) {
            std::optional<MainHubPlatform> platform;
            if (d.withHub)
                platform.emplace();
            for (const auto& [hour, minute] : moments) {
                TaiwanClock::Freeze(TaiwanCalendarSeconds(d.year, d.month, d.day, hour, minute, 0));
                if (platform)
                    platform->hub.isTradingDay.Set(d.trades); // the answer of that day
                const std::string at = std::string(d.name) + " " + std::to_string(hour) + ":" + std::to_string(minute)
                    + " state " + std::to_string(session);
                StockInfo header;
                header.symbol = "2330";
                Put(Traded("29.4,1,14324,29.45,20250312133000,29.4,29.45,7", "TSE", {}, {}, session));
                SubscriptionHub::Instance().GetOrCreateStock("2330").todayMatch = false;
                header.UpdateFromStream();
                const Shown shown = d.trades ? onTradingDay(hour, minute) : Stands;
                if (shown == Blank) {
                    EXPECT_EQ(std::tie(header.priceText, header.changeText, header.volumeText, header.statusText),
                        std::make_tuple("- -", "", "", ""))
                        << at;
                    continue;
                }
                EXPECT_EQ(std::tie(header.priceText, header.changeText, header.volumeText),
                    std::make_tuple("29.40 ", "-0.20(-0.68%)▼", "14324張"))
                    << at;
                EXPECT_EQ(header.statusText, shown == Trial ? "試撮" : "") << at;
                EXPECT_EQ(header.quoteColour, StockInfo::kGreen) << at;
            }
        }
    }
}

// Until the hub holds today's answer to whether the day trades (before it comes, after a failed ask,
// past the midnight after the last answer) the clock and the calendar the hub holds decide: a trial
// price at 08:45 of a weekday is captioned 試撮 and the 08:25 reset blanks the last close, as with
// the answer "1", while a holiday the calendar names keeps its last close standing.
TEST_F(StockInfoTest, WithoutTodaysAnswerTheClockAndTheCalendarDecideTheHours)
{
    LoadTexts("1\tup\t▲\t▲\n2\tdown\t▼\t▼\n50\tlots\t張\t张\n60\tAmount\t成交金額\t成交金额\n69\tNet inflow\t資金淨流入\t资金净流入\n"
              "71\tPre\t試撮\t试撮\n72\tOn\t盤中\t盘中\n109\t%02d:%02d\t%02d:%02d\t%02d:%02d\n"
              "16\t%d\t%d\t%d\n35\t x10K\t萬\t万\n36\t x100M\t億\t亿\n108\t%04d%02d%02d\t%04d%02d%02d\t%04d%02d%02d");
    enum Answer { Today, None, Yesterday };
    const struct {
        const char* name;
        int day; // of March 2025: the 10th a Monday, the 17th a Monday the calendar closes
        Answer answer;
        bool answerTrades;
        bool trades;
    } cases[] = {
        { "answered today", 12, Today, true, true },
        { "no answer yet, or the ask failed", 12, None, false, true },
        { "Sunday's answer on Monday", 10, Yesterday, false, true },
        { "a holiday of the calendar, no answer", 17, None, false, false },
        { "a holiday's answer", 17, Today, false, false },
    };
    const std::pair<int, int> moments[] = { { 8, 20 }, { 8, 27 }, { 8, 45 }, { 10, 0 }, { 13, 27 }, { 14, 0 } };
    for (const auto& c : cases) {
        MainHubPlatform platform;
        platform.hub.nonTradingDays.Set({ "20250317" });
        if (c.answer == Yesterday) {
            TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, c.day - 1, 20, 0, 0));
            platform.hub.isTradingDay.Set(c.answerTrades);
        }
        for (const auto& [hour, minute] : moments) {
            TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, c.day, hour, minute, 0));
            if (c.answer == Today)
                platform.hub.isTradingDay.Set(c.answerTrades);
            const std::string at = std::string(c.name) + " " + std::to_string(hour) + ":" + std::to_string(minute);
            EXPECT_EQ(platform.hub.TradesToday(), c.trades) << at;
            Put(Traded(Trade("102.5"), "TSE", {}, {}, 1));
            SubscriptionHub::Instance().GetOrCreateStock("2330").todayMatch = false;
            StockInfo header;
            header.symbol = "2330";
            header.UpdateFromStream();
            const int minutes = hour * 60 + minute;
            const bool trial = c.trades && ((minutes >= 8 * 60 + 30 && minutes < 9 * 60) || (minutes >= 13 * 60 + 25 && minutes < 13 * 60 + 30));
            const bool blank = c.trades && !trial && minutes >= 8 * 60 + 25 && minutes < 13 * 60 + 30;
            if (blank) {
                EXPECT_EQ(std::tie(header.priceText, header.changeText, header.statusText), std::make_tuple("- -", "", "")) << at;
                continue;
            }
            EXPECT_EQ(std::tie(header.priceText, header.changeText, header.statusText),
                std::make_tuple("102.50 ", "+2.50(+2.50%)▲", trial ? "試撮" : ""))
                << at;
        }
    }
}

TEST_F(StockInfoTest, TheValuesTheScreensKeepOutliveAResetButTheStreamSlotAndCountdowns)
{
    const auto keep = [](StockInfo& row) {
        row.top = 110;
        row.height = 110;
        row.order = 3;
        row.hasStockFuture = 1;
        row.visible = false;
        row.stale = true;
        row.screenValue = 5;
        row.code = "2330";
        row.typeTags = "f";
        row.stateTags = "s";
        row.banTags = "b";
        row.classifyCode = "24";
        row.classification = "半導體";
        row.shares = 1000;
        row.screenValue3 = 6;
        row.selected = true;
        row.drawn = true;
        row.screenText8 = "kept?";
        row.screenDoubles = { 1.5, 2.5 };
        row.streamSymbol = "2330.TW";
        row.sellBuyCountdown = row.minuteKCountdown = row.refreshCountdown = 3.0f;
    };
    for (const bool dash : { false, true }) {
        StockInfo row;
        keep(row);
        row.Reset(dash);
        EXPECT_EQ(std::tie(row.top, row.height, row.order, row.hasStockFuture, row.screenValue, row.shares, row.screenValue3),
            std::make_tuple(110, 110, 3, 1, 5, 1000, 6))
            << dash;
        EXPECT_FALSE(row.visible);
        EXPECT_TRUE(row.stale && row.selected && row.drawn);
        EXPECT_EQ(row.code + row.typeTags + row.stateTags + row.banTags + row.classifyCode + row.classification, "2330fsb24半導體");
        // The quote's own scratch values go with the quote.
        EXPECT_TRUE(row.screenText8.empty()) << dash;
        EXPECT_EQ(row.screenDoubles, (std::array<double, 2> { 0, 0 })) << dash;
        // The dash keeps the stream slot and countdowns; a full reset puts them back.
        EXPECT_EQ(row.streamSymbol, dash ? "2330.TW" : "") << dash;
        const float countdown = dash ? 3.0f : 0.1f;
        EXPECT_EQ(std::tie(row.sellBuyCountdown, row.minuteKCountdown, row.refreshCountdown), std::tie(countdown, countdown, countdown))
            << dash;
    }
}

TEST_F(StockInfoTest, PriceColoursCompareWithTheReference)
{
    info.referencePrice = 100;
    EXPECT_EQ(info.GetPriceColor(100.5f), ColorF(225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1));
    EXPECT_EQ(info.GetPriceColor(99.5f), ColorF(49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1));
    EXPECT_EQ(info.GetPriceColor(100.0f), ColorF(1, 1, 1, 1));
}

TEST_F(StockInfoTest, MinuteBarsAreTheDaysAfterNineInIncreasingTime)
{
    info.matchTime = "2025/03/12 10:00:00";
    TreeNode reply;
    ASSERT_TRUE(JsonDocument(&reply).ParseObject(R"({"mks":[
        {"date":"20250311","hhmm":"0901","open":1,"high":1,"low":1,"close":1,"volume":1},
        {"date":"20250312","hhmm":"0900","open":2,"high":2,"low":2,"close":2,"volume":2},
        {"date":"20250312","hhmm":"0901","open":100,"high":101,"low":99,"close":100.5,"volume":30,"avgPrice":100.2},
        {"date":"20250312","hhmm":"0903","open":100.5,"high":102,"low":100,"close":101.5,"volume":12},
        {"date":"20250312","hhmm":"0902","open":4,"high":4,"low":4,"close":4,"volume":4},
        {"date":"20250312","hhmm":"0903","open":5,"high":5,"low":5,"close":5,"volume":5},
        {"date":"20250312","hhmm":"0905","open":101.5,"high":101.5,"low":101,"close":101,"volume":8}
    ]})"));
    info.ParseKBarReply(reply);
    EXPECT_TRUE(info.barsRebuilt);
    ASSERT_EQ(info.bars.size(), 3u);
    EXPECT_EQ(info.bars[0].label, "09:01");
    EXPECT_FLOAT_EQ(info.bars[0].close, 100.5f);
    EXPECT_FLOAT_EQ(info.bars[0].averagePrice, 100.2f);
    EXPECT_EQ(info.bars[0].volume, 30);
    EXPECT_EQ(info.bars[1].label, "09:03");
    EXPECT_FLOAT_EQ(info.bars[1].high, 102.0f);
    EXPECT_EQ(info.bars[2].label, "09:05");

    info.matchTime = "12:00";
    info.ParseKBarReply(reply);
    EXPECT_TRUE(info.bars.empty()) << "no day to draw without a date";
}

// The day's open lies within its range: the first minute bar's, before the bars the latest price,
// and the reference only before any trade. The market names the quote stream's exchange until the
// quote names its own.
TEST_F(StockInfoTest, TheOpenIsNeverTheReferenceOnceTradedAndTheMarketNamesItsExchange)
{
    info.referencePrice = 100;
    EXPECT_DOUBLE_EQ(info.OpenPrice(), 100) << "before any trade";
    info.price = 104.5;
    EXPECT_DOUBLE_EQ(info.OpenPrice(), 104.5) << "before the bars";
    info.bars.resize(2);
    info.bars[0].open = 103;
    info.bars[1].open = 105;
    EXPECT_DOUBLE_EQ(info.OpenPrice(), 103);

    const std::pair<const char*, const char*> markets[] = { { "TSE", "TSE" }, { "OTC", "OTC" }, { "ROTC", "ES" }, { "", "" } };
    for (const auto& [market, exchange] : markets) {
        StockInfo stock;
        stock.SetMarket(market);
        EXPECT_EQ(stock.MarketExchange(), exchange) << market;
    }
}

} // namespace
