// The K-line, chips, fundamentals, holder and calendar data sets on a recording connection: what each
// request refuses, and how each reply fills, guards, merges or forwards its list and what it posts.
// The simulator-backed test (MarketDataSimTest) checks the wire side of every request.
#include "data/ChipsRecords.h"
#include "data/FundamentalsRecords.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "tests/app/data/MarketDataHubFixture.h"
#include "tests/app/data/RecordListKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<RecordedUiMessage>;

// A row of `width` texts: the given ones first, then each column's number.
std::string Row(std::initializer_list<std::string> first, int width)
{
    // A text is copied between the quotes without escaping, so it must not hold a quote or
    // backslash of its own. Row({ "x", "202501" }, 39) gives ["x","202501","2",...,"38"]: the
    // filler is the column's own index, so a value read from the wrong column shows which one it
    // came from.
    std::string row = "[";
    int column = 0;
    for (const std::string& text : first) {
        row += (column ? ",\"" : "\"") + text + "\"";
        ++column;
    }
    // Only fills up to the width, never cuts: with one text and width 1 the loop does not run and
    // the row is just ["short"], which the tests below use as a row too short for its reader.
    for (; column < width; ++column)
        row += ",\"" + std::to_string(column) + "\"";
    return row + "]";
}

std::string Data(std::initializer_list<std::string> rows)
{
    std::string body = "{\"Data\":[";
    // The last character decides the comma: it is '[' only before the first row, since a finished
    // row ends in ']'. Data({}) gives {"Data":[]}, a valid reply with no rows, which is a
    // different case from a reply without "Data".
    for (const std::string& row : rows)
        body += (body.back() == '[' ? "" : ",") + row;
    return body + "]}";
}

using Strings = std::vector<std::string>;

class MarketDataSets : public MarketDataHubFixture {
protected:
    void TearDown() override
    {
        // The subscription hub is a singleton and outlives the test, so the texts that forwarded
        // replies left in its stock records must go, or the next test would find them.
        SubscriptionHub::Instance().Clear();
        MarketDataHubFixture::TearDown();
    }

    // The ASSERT leaves only this helper, not the test that called it: when no request is waiting
    // the failure is recorded here and the test runs on with its old lists.
    void Answer(const std::string& body, int status = 200) { ASSERT_TRUE(m_connection.AnswerNext(body, status)); }

    // The only data event posted since the last look (busy notices aside); a default message when
    // none or several were posted.
    RecordedUiMessage Event()
    {
        // Posted() empties the recorder, so a second call sees only what came after the first.
        // Tests that expect two events, or want to drop one, call Posted() themselves before the
        // next Event().
        const Messages posted = Posted();
        return posted.size() == 1 ? posted[0] : RecordedUiMessage {};
    }

    // The busy notices that ended since the last look, without taking the other messages.
    int EndedBusy()
    {
        int ended = 0;
        // A busy notice carries 1 when it begins, as Posted() counts it, and 0 when it ends; the
        // comparison adds as 0 or 1.
        for (const RecordedUiMessage& message : m_messages.Take())
            ended += message.id == EventBusyIndicator && message.a == 0;
        return ended;
    }
};

TEST_F(MarketDataSets, RequestsRefuseWithoutATokenAndMostRefuseAnEmptySymbol)
{
    using Send = std::function<bool(GameCenter&, const std::string&)>;
    // One request reduced to a common shape: the lambda fixes the arguments other than the symbol.
    // sendsEmptySymbol is both the expected return value for "" and whether a request must then
    // reach the connection.
    struct Case {
        const char* name;
        Send send;
        bool sendsEmptySymbol;
    };
    const std::vector<Case> cases {
        { "week", [](GameCenter& h, const std::string& s) { return h.RequestWeekKLine(s, 9, false, false, {}); }, false },
        { "month", [](GameCenter& h, const std::string& s) { return h.RequestMonthKLine(s, 9, false, false, {}); }, false },
        { "index day", [](GameCenter& h, const std::string& s) { return h.RequestMarketDayKLine(s, 9, false, false, {}); }, false },
        { "index week", [](GameCenter& h, const std::string& s) { return h.RequestMarketWeekKLine(s, 9, false, false, {}); }, false },
        { "index month", [](GameCenter& h, const std::string& s) { return h.RequestMarketMonthKLine(s, 9, false, false, {}); }, false },
        { "second day", [](GameCenter& h, const std::string& s) { return h.RequestSecondDayKLine(s, 9, false, {}); }, false },
        { "light day", [](GameCenter& h, const std::string& s) { return h.RequestDayCandleData(s, 9, false, {}); }, true },
        { "light week", [](GameCenter& h, const std::string& s) { return h.RequestWeekCandleData(s, 9, false, {}); }, true },
        { "light month", [](GameCenter& h, const std::string& s) { return h.RequestMonthCandleData(s, 9, false, {}); }, true },
        { "corporate", [](GameCenter& h, const std::string& s) { return h.RequestCorporateData(s, 9, false, false, {}); }, false },
        { "history", [](GameCenter& h, const std::string& s) { return h.RequestMarketCorporateHistory(s, 9, false, {}); }, false },
        { "basic", [](GameCenter& h, const std::string& s) { return h.RequestBasicData(s, 9, false, {}); }, false },
        { "capex", [](GameCenter& h, const std::string& s) { return h.RequestCapitalExpenditure(s, false, {}); }, false },
        { "etf dividends", [](GameCenter& h, const std::string& s) { return h.RequestEtfDividends(s, 9, {}, false); }, false },
        { "indicator", [](GameCenter& h, const std::string& s) { return h.RequestIndicatorData(s, 9, false, {}); }, false },
        { "net profile", [](GameCenter& h, const std::string& s) { return h.RequestNetProfileData(s, 9, false, {}); }, false },
        { "season dividends", [](GameCenter& h, const std::string& s) { return h.RequestSeasonDividends(s, 9, false, {}); }, false },
        { "distribution", [](GameCenter& h, const std::string& s) { return h.RequestShareHoldingDistribution(s, 9, false, {}); }, false },
        { "supervisors", [](GameCenter& h, const std::string& s) { return h.RequestSupervisorHoldings(s, 9, false, {}); }, false },
        { "pledging", [](GameCenter& h, const std::string& s) { return h.RequestShareHoldingStaking(s, false, {}); }, true },
        { "holders 10016", [](GameCenter& h, const std::string& s) { return h.RequestShareHolders10016(s, false, {}); }, false },
        { "holders 10020", [](GameCenter& h, const std::string& s) { return h.RequestShareHolders10020(s, false, {}); }, false },
        { "market calendar", [](GameCenter& h, const std::string& s) { return h.RequestMarketCalendar(s, false, {}); }, true },
        { "calendar 10036", [](GameCenter& h, const std::string& s) { return h.RequestStockCalendar10036(s, false, {}); }, true },
        { "calendar 10033", [](GameCenter& h, const std::string& s) { return h.RequestStockCalendar10033(s, false, {}); }, true },
        { "calendar 10034", [](GameCenter& h, const std::string& s) { return h.RequestStockCalendar10034(s, false, {}); }, true },
    };
    // The return value and the connection are checked apart, so a request that returns false but
    // still sends is caught. Clearing the sent list lets each case count from zero.
    for (const Case& c : cases) {
        EXPECT_EQ(c.send(m_hub, ""), c.sendsEmptySymbol) << c.name;
        EXPECT_EQ(m_connection.sent.size(), c.sendsEmptySymbol ? 1u : 0u) << c.name;
        m_connection.sent.clear();
    }
    // With an empty symbol the path keeps its empty segment.
    ASSERT_TRUE(m_hub.RequestDayCandleData("", 999, false, {}));
    EXPECT_EQ(NextPath(), "api/data/BU1-10021a//999");

    // The symbol is now a valid one, so the missing token is the only reason left to refuse; the
    // requests that accepted an empty symbol must refuse here too. The four calls after the loop
    // take no symbol and so do not fit the table.
    m_hub.marketDataToken.Set({});
    for (const Case& c : cases)
        EXPECT_FALSE(c.send(m_hub, "2330")) << c.name;
    EXPECT_FALSE(m_hub.RequestTxfDayKLine(true, {}));
    EXPECT_FALSE(m_hub.RequestTxAfterHoursMonthKLine(true, {}));
    EXPECT_FALSE(m_hub.RequestMarketCorporateData(true, {}));
    EXPECT_FALSE(m_hub.RequestTxfChips(9, true, {}));
    EXPECT_TRUE(m_connection.sent.empty());
    // Take() and not Posted(), because Posted() would hide a busy notice. Nothing was taken
    // earlier in this test, so the check also covers the sends accepted above: with their flags
    // false they post nothing before a reply comes.
    EXPECT_TRUE(m_messages.Take().empty());
}

TEST_F(MarketDataSets, StockBarsAreStoredReversedUnderTheSymbolOrForwardedReversed)
{
    ASSERT_TRUE(m_hub.RequestMonthKLine("2330", 999, true, false, "AnalyseKUI"));
    // The month reader takes its date from the second column, while the week and day rows below
    // carry it in the first. The reply runs from January to March and the list must hold March
    // first.
    Answer(Data({ Row({ "x", "202501" }, 39), Row({ "x", "202502" }, 39), Row({ "x", "202503" }, 39) }));
    EXPECT_EQ(Keys(m_hub.monthKLineList), (Strings { "202503", "202502", "202501" }));
    EXPECT_EQ(KeyOf(m_hub.monthKLineList), "2330");
    // The first number is the error, 0 for success; the second tells the series, 3 for month here
    // and 2 for week below, since both post the same event.
    EXPECT_EQ(Event(), (RecordedUiMessage { EventKLineReady, 0, 3, kWindow, "" }));

    // Forwarded week bars reach the subscription hub newest first; the list keeps its bars.
    ASSERT_TRUE(m_hub.RequestWeekKLine("2330", 2, false, false, {}));
    Answer(Data({ Row({ "20250307" }, 38) }));
    // Drops the event of the stored reply, so that the count of two below belongs to the forwarded
    // reply alone.
    Posted();
    ASSERT_TRUE(m_hub.RequestWeekKLine("2317", 2, false, true, "DashboardUnit"));
    Answer(Data({ Row({ "20250307" }, 38), Row({ "20250314" }, 38) }));
    EXPECT_EQ(Keys(m_hub.weekKLineList), (Strings { "20250307" }));
    EXPECT_EQ(KeyOf(m_hub.weekKLineList), "2330");
    const std::string forwarded = SubscriptionHub::Instance().GetOrCreateStock("2317").GetWeekKText();
    EXPECT_LT(forwarded.find("20250314"), forwarded.find("20250307")) << forwarded;
    const Messages posted = Posted();
    // A forwarded reply posts twice: first that the text in the subscription hub is ready, then
    // the same ready event a stored reply posts, although the week list did not change.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].id, EventWeekKTextReady);
    EXPECT_EQ(posted[1], (RecordedUiMessage { EventKLineReady, 0, 2, kWindow, "" }));
}

TEST_F(MarketDataSets, TheIndexDayListTakesOneReplyForTheSymbolItsKeyNames)
{
    // Index 0 of the market lists is the day series and index 1 the week series, which the end of
    // this test uses.
    auto& day = m_hub.marketKLineLists[0];
    const std::string rows = Data({ Row({ "20250311" }, 53), Row({ "20250312" }, 53) });

    // No key written: the reply is dropped unread, only the busy notice ends.
    ASSERT_TRUE(m_hub.RequestMarketDayKLine("Y9999", 999, true, false, {}));
    Answer(rows);
    EXPECT_EQ(day.Count(), 0);
    EXPECT_EQ(EndedBusy(), 1);
    EXPECT_TRUE(Posted().empty());

    // A failed reply keeps the key; the stored one labels the rows with their symbol.
    day.key = "Y9999";
    ASSERT_TRUE(m_hub.RequestMarketDayKLine("Y9999", 999, true, false, {}));
    Answer("", 503);
    EXPECT_EQ(KeyOf(day), "Y9999");
    // A status of 503 reaches the event as 9050, while a 404 in the tests below arrives as 404.
    // The second number is 1, the day series.
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMarketKLineReady, 9050, 1, kWindow, "" }));
    ASSERT_TRUE(m_hub.RequestMarketDayKLine("Y9999", 999, true, false, {}));
    Answer(rows);
    EXPECT_EQ(Keys(day), (Strings { "20250312", "20250311" }));
    EXPECT_EQ(KeyOf(day), "Y9999");
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMarketKLineReady, 0, 1, kWindow, "" }));
    // Another symbol's reply is dropped: the rows stay those of the symbol the key names.
    ASSERT_TRUE(m_hub.RequestMarketDayKLine("OTC99", 999, true, false, {}));
    // An empty reply makes the check sharp: had it been accepted for OTC99, the two rows would be
    // gone.
    Answer(Data({}));
    EXPECT_EQ(day.Count(), 2);
    EXPECT_EQ(KeyOf(day), "Y9999");

    // Forwarded with the key in place: the hub's list and key stay.
    day.key = "001";
    ASSERT_TRUE(m_hub.RequestMarketDayKLine("001", 60, false, true, {}));
    Answer(rows);
    EXPECT_EQ(day.Count(), 2);
    EXPECT_EQ(KeyOf(day), "001");
    EXPECT_LT(SubscriptionHub::Instance().GetOrCreateStock("001").GetDayKText().find("20250312"),
        SubscriptionHub::Instance().GetOrCreateStock("001").GetDayKText().find("20250311"));
    // Forwarded for another index than the key names: it reaches that index's record all the same
    // (two index units ask at once), and the list keeps its rows and key.
    ASSERT_TRUE(m_hub.RequestMarketDayKLine("101", 60, false, true, {}));
    // The key guard protects only the list. A forwarded reply goes to the record of the symbol
    // that was asked for, so "101" gets its text while the key still says "001".
    Answer(rows);
    EXPECT_EQ(day.Count(), 2);
    EXPECT_EQ(KeyOf(day), "001");
    EXPECT_NE(SubscriptionHub::Instance().GetOrCreateStock("101").GetDayKText().find("20250312"), std::string::npos);

    // The week and month lists alike: another symbol's reply is dropped, the awaited one labelled.
    ASSERT_TRUE(m_hub.RequestMarketWeekKLine("101", 9, false, false, {}));
    // The week list has no key of its own yet, and the key "001" of the day list does not help it:
    // the guard looks at the list the reply is meant for.
    Answer(Data({ Row({ "20250307" }, 38) }));
    EXPECT_EQ(m_hub.marketKLineLists[1].Count(), 0);
    m_hub.marketKLineLists[1].key = "101";
    ASSERT_TRUE(m_hub.RequestMarketWeekKLine("101", 9, false, false, {}));
    Answer(Data({ Row({ "20250307" }, 38) }));
    EXPECT_EQ(m_hub.marketKLineLists[1].Count(), 1);
    EXPECT_EQ(KeyOf(m_hub.marketKLineLists[1]), "101");
}

TEST_F(MarketDataSets, EachIndexFutureSessionFillsTheListOnlyWhileTheKeyNamesIt)
{
    // Each session has lists of its own; a reply of the other session is dropped.
    auto& day = m_hub.txfKLineLists[0];
    auto& night = m_hub.txfAfterHoursKLineLists[0];
    // Here the key names the session and not a symbol: "AfterHours" or "TXF". The regular list is
    // given the other session's key, so the regular session's reply finds no match and is dropped
    // without a data event.
    day.key = "AfterHours";
    ASSERT_TRUE(m_hub.RequestTxfDayKLine(false, {}));
    Answer(Data({ Row({ "20250312" }, 13) }));
    EXPECT_EQ(day.Count(), 0);
    EXPECT_TRUE(Posted().empty());

    night.key = "AfterHours";
    ASSERT_TRUE(m_hub.RequestTxAfterHoursDayKLine(false, {}));
    // The after-hours day rows are 11 columns wide and the regular ones 13: the sessions have row
    // layouts of their own. As with the stock bars, the newest row ends up first.
    Answer(Data({ Row({ "20250311" }, 11), Row({ "20250312" }, 11) }));
    EXPECT_EQ(Keys(night), (Strings { "20250312", "20250311" }));
    EXPECT_EQ(KeyOf(night), "AfterHours") << "the key stays as the label of the rows";
    EXPECT_EQ(day.Count(), 0);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventTxfDayKLineReady, 0, 1, kWindow, "" }));
    ASSERT_TRUE(m_hub.RequestTxAfterHoursDayKLine(false, {}));
    // The key was not written again before this request. Since the first reply left it in place it
    // still matches, so the empty reply is accepted and clears the list.
    Answer(Data({}));
    EXPECT_EQ(night.Count(), 0) << "a later reply of the session replaces the rows";
    EXPECT_EQ(Event(), (RecordedUiMessage { EventTxfDayKLineReady, 0, 1, kWindow, "" }));

    // The regular session's week bars: their own reader, and a failure leaves the key for a retry.
    auto& week = m_hub.txfKLineLists[1];
    week.key = "TXF";
    ASSERT_TRUE(m_hub.RequestTxfWeekKLine(false, {}));
    Answer("", 404);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventTxfWeekKLineReady, 404, 2, kWindow, "" }));
    EXPECT_EQ(KeyOf(week), "TXF");
    ASSERT_TRUE(m_hub.RequestTxfWeekKLine(false, {}));
    // The regular week row starts with a week name and has its date in the second column, which
    // must land in text2.
    Answer(Data({ Row({ "2025W11", "20250312" }, 14) }));
    ASSERT_EQ(week.Count(), 1);
    EXPECT_EQ(week.At(0)->text2, "20250312");
}

TEST_F(MarketDataSets, TheSecondDayListNamesItsSymbolAndTheLightSeriesKeepNoKey)
{
    ASSERT_TRUE(m_hub.RequestDayKLine("2330", 9, false, false, {}));
    Answer(Data({ Row({ "20250312" }, 53) }));
    ASSERT_TRUE(m_hub.RequestSecondDayKLine("2317", 9, false, {}));
    // The second day list is filled and labelled without a key written first, unlike the index
    // lists, and apart from the main day list, which keeps its single bar of 2330.
    Answer(Data({ Row({ "20250311" }, 53), Row({ "20250312" }, 53) }));
    EXPECT_EQ(Keys(m_hub.secondDayKLineList), (Strings { "20250312", "20250311" }));
    EXPECT_EQ(KeyOf(m_hub.secondDayKLineList), "2317") << "a late reply for another bond is told apart";
    EXPECT_EQ(Keys(m_hub.dayKLineList), (Strings { "20250312" }));
    Posted();

    ASSERT_TRUE(m_hub.RequestMonthCandleData("2330", 9, false, {}));
    // The short row has 9 columns where 10 are needed. It is not skipped but kept as a record with
    // empty fields, and as the list is reversed this last row comes first.
    Answer(Data({ Row({ "20250131" }, 10), Row({ "20250228" }, 10), Row({ "short" }, 9) }));
    EXPECT_EQ(Keys(m_hub.monthCandleList), (Strings { "", "20250228", "20250131" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventCandleDataReady, 0, 3, kWindow, "" }));
}

TEST_F(MarketDataSets, MarketCorporateRowsNeedTheKeyStockRowsGetOneAndForwardedRowsAreReversed)
{
    // List 0 holds a stock's rows and list 1 a market index's; the symbol decides which one a
    // reply goes to, and only the market list asks for a key beforehand.
    auto& stock = m_hub.corporateLists[0];
    auto& market = m_hub.corporateLists[1];
    const std::string rows = Data({ Row({ "20250310" }, 51), Row({ "20250311" }, 51), Row({ "20250312" }, 51) });

    // "001" is a market symbol (string text 3002): without its key the reply is dropped.
    market.key = "101";
    ASSERT_TRUE(m_hub.RequestCorporateData("001", 3, false, true, {}));
    Answer(rows);
    EXPECT_EQ(market.Count(), 0);
    EXPECT_EQ(EndedBusy(), 1);
    EXPECT_TRUE(Posted().empty());

    market.key = "001";
    ASSERT_TRUE(m_hub.RequestCorporateData("001", 3, true, true, {}));
    Answer(rows);
    // Stored corporate rows keep the order of the reply, unlike the K-line bars; only the
    // forwarded text further down is reversed.
    EXPECT_EQ(Keys(market), (Strings { "20250310", "20250311", "20250312" }));
    EXPECT_EQ(KeyOf(market), "001");
    EXPECT_EQ(stock.Count(), 0);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventCorporateDataReady, 0, 0, kWindow, "" }));
    // The rows stay labelled with their index: the other index's reply is dropped.
    ASSERT_TRUE(m_hub.RequestCorporateData("101", 3, false, true, {}));
    Answer(Data({}));
    EXPECT_EQ(market.Count(), 3);

    // No key was written to the stock list: the reply is accepted and labels the list with 2330
    // itself.
    ASSERT_TRUE(m_hub.RequestCorporateData("2330", 3, false, true, {}));
    Answer(rows);
    EXPECT_EQ(Keys(stock), (Strings { "20250310", "20250311", "20250312" }));
    EXPECT_EQ(KeyOf(stock), "2330");
    Posted();

    // The second flag works the other way round from the K-line requests: there true forwards the
    // rows, here true stores them and false forwards them. The stock list therefore keeps its rows
    // and its label 2330.
    ASSERT_TRUE(m_hub.RequestCorporateData("2317", 3, true, false, {}));
    Answer(rows);
    EXPECT_EQ(KeyOf(stock), "2330");
    const std::string forwarded = SubscriptionHub::Instance().GetOrCreateStock("2317").GetCorporateText();
    EXPECT_LT(forwarded.find("20250312"), forwarded.find("20250310")) << forwarded;
    const Messages posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].id, EventCorporateTextReady);
}

TEST_F(MarketDataSets, TheHistoryGoesToTheListOfItsSymbolAndNamesItsNumber)
{
    // The list a symbol's rows go to and the number its event carries are not the same: GB999
    // fills list 3 but posts number 1, X9999 fills list 1 and posts 2. A symbol that has no list,
    // OTC99, expects -1 for both.
    struct Case {
        const char* symbol;
        int list;
        int number;
    };
    for (const Case& c : { Case { "Y9999", 0, 0 }, Case { "GB999", 3, 1 }, Case { "X9999", 1, 2 }, Case { "Z9999", 2, 3 },
             Case { "OTC99", -1, -1 } }) {
        // Emptied before each symbol, so that rows in a list can only come from the reply of this
        // pass.
        for (auto& list : m_hub.marketCorporateHistoryLists)
            list.Clear();
        ASSERT_TRUE(m_hub.RequestMarketCorporateHistory(c.symbol, 20, false, {}));
        Answer(Data({ Row({ "20250311" }, 7), Row({ "20250312" }, 7) }));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m_hub.marketCorporateHistoryLists[i].Count(), i == c.list ? 2 : 0) << c.symbol << " list " << i;
        // The error is 0 for OTC99 too: its reply was read well and its rows had nowhere to go,
        // which only the number -1 tells.
        EXPECT_EQ(Event(), (RecordedUiMessage { EventMarketCorporateHistoryReady, 0, c.number, kWindow, "" })) << c.symbol;
    }
    ASSERT_TRUE(m_hub.RequestMarketCorporateHistory("Y9999", 20, false, {}));
    // A success status with a body that is not valid JSON gives error 9049. The number is then -1
    // even for Y9999, whose good reply posts 0, so a receiver cannot tell from a failure which
    // list was meant.
    Answer("{", 200);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMarketCorporateHistoryReady, 9049, -1, kWindow, "" }));
    EXPECT_EQ(m_hub.marketCorporateHistoryLists[0].Count(), 0);
}

TEST_F(MarketDataSets, PlainFundamentalsReplaceTheirListInReplyOrderUnderTheSymbol)
{
    // The getters are functions so that the list is read again after each of the three replies.
    // The width is what that data set's reader needs for a full row.
    struct Case {
        const char* name;
        std::function<bool()> send;
        std::function<Strings()> keys;
        std::function<std::string()> key;
        int width;
        int event;
    };
    GameCenter& h = m_hub;
    const std::vector<Case> cases {
        { "basic", [&] { return h.RequestBasicData("2330", 1, false, {}); }, [&] { return Keys(h.basicDataList); },
            [&] { return KeyOf(h.basicDataList); }, 30, EventBasicDataReady },
        { "capex", [&] { return h.RequestCapitalExpenditure("2330", false, {}); },
            [&] { return Keys(h.capitalExpenditureList); }, [&] { return KeyOf(h.capitalExpenditureList); }, 2,
            EventCapitalExpenditureReady },
        { "etf dividends", [&] { return h.RequestEtfDividends("2330", 4, {}, false); },
            [&] { return Keys(h.etfDividendList); }, [&] { return KeyOf(h.etfDividendList); }, 8, EventEtfDividendsReady },
        { "indicator", [&] { return h.RequestIndicatorData("2330", 4, false, {}); }, [&] { return Keys(h.indicatorList); },
            [&] { return KeyOf(h.indicatorList); }, 33, EventIndicatorDataReady },
        { "net profile", [&] { return h.RequestNetProfileData("2330", 4, false, {}); },
            [&] { return Keys(h.netProfileList); }, [&] { return KeyOf(h.netProfileList); }, 6, EventNetProfileDataReady },
        { "season dividends", [&] { return h.RequestSeasonDividends("2330", 4, false, {}); },
            [&] { return Keys(h.seasonDividendList); }, [&] { return KeyOf(h.seasonDividendList); }, 33,
            EventSeasonDividendsReady },
        { "distribution", [&] { return h.RequestShareHoldingDistribution("2330", 4, false, {}); },
            [&] { return Keys(h.shareHoldingDistributionList); }, [&] { return KeyOf(h.shareHoldingDistributionList); },
            51, EventShareHoldingDistributionReady },
        { "supervisors", [&] { return h.RequestSupervisorHoldings("2330", 4, false, {}); },
            [&] { return Keys(h.supervisorHoldingList); }, [&] { return KeyOf(h.supervisorHoldingList); }, 6,
            EventSupervisorHoldingsReady },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send()) << c.name;
        // The fourth row is too short and still takes its place as a record with an empty key, so
        // the lists count four. The order is that of the reply.
        Answer(Data({ Row({ "A" }, c.width), Row({ "B" }, c.width), Row({ "C" }, c.width), Row({ "short" }, 1) }));
        EXPECT_EQ(c.keys(), (Strings { "A", "B", "C", "" })) << c.name;
        EXPECT_EQ(c.key(), "2330") << c.name;
        EXPECT_EQ(Event(), (RecordedUiMessage { c.event, 0, 0, kWindow, "" })) << c.name;

        ASSERT_TRUE(c.send()) << c.name;
        // A failure must leave the four rows standing, so a screen keeps what it shows.
        Answer("busy", 503);
        EXPECT_EQ(c.keys().size(), 4u) << c.name;
        EXPECT_EQ(Event(), (RecordedUiMessage { c.event, 9050, 0, kWindow, "" })) << c.name;

        ASSERT_TRUE(c.send()) << c.name;
        // A readable reply without "Data" is not a failure: it counts as no rows, empties the list
        // and keeps the label of the stock that was asked for.
        Answer(R"({"result":"0"})");
        EXPECT_TRUE(c.keys().empty()) << c.name;
        EXPECT_EQ(c.key(), "2330") << c.name;
        Posted();
    }
}

TEST_F(MarketDataSets, ShareholdersAreJoinedAcrossTheirTwoDataSetsByColumnTwo)
{
    // Writes a holder as column 2, column 1, the pair from 10016 and the pair from 10020, so
    // "1:first:k3/c3:/" has only the first pair. Both pairs come from the fifth and seventh
    // columns of their own reply, which is why the record keeps them in separate fields.
    auto holders = [this] {
        Strings out;
        CS_AutoLock guard(m_hub.shareHolderList.lock);
        for (const auto& h : m_hub.shareHolderList.records)
            out.push_back(h->column2 + ":" + h->column1 + ":" + h->column4 + "/" + h->column6 + ":" + h->column4B + "/"
                + h->column6B);
        return out;
    };
    // The later data set alone appends its holders with only its own pair.
    ASSERT_TRUE(m_hub.RequestShareHolders10020("2330", false, {}));
    Answer(Data({ R"(["d","old","1","5","kind-old","1.5","chg-old"])" }));
    EXPECT_EQ(holders(), (Strings { "1:old:/:kind-old/chg-old" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventShareHoldersReady, 0, 2, kWindow, "" }));

    // 10016 starts again; a repeated column 2 keeps the first row's fields and the last pair.
    ASSERT_TRUE(m_hub.RequestShareHolders10016("2330", false, {}));
    // Traced: "again" has column 2 equal to "1", so it makes no new record but replaces k1/c1 with
    // k3/c3, while the name stays "first". The two short rows both have an empty column 2 and so
    // join into one empty record.
    Answer(Data({ R"(["d","first","1","5","k1","1.5","c1"])", R"(["d","second","2","5","k2","1.5","c2"])",
        R"(["d","again","1","5","k3","1.5","c3"])", "[\"short\"]", "[\"short\"]" }));
    EXPECT_EQ(holders(), (Strings { "1:first:k3/c3:/", "2:second:k2/c2:/", "::/:/" }));
    EXPECT_EQ(KeyOf(m_hub.shareHolderList), "2330");
    EXPECT_EQ(Event(), (RecordedUiMessage { EventShareHoldersReady, 0, 1, kWindow, "" }));

    // 10020 of the same stock completes them without emptying; a holder only it knows is added.
    ASSERT_TRUE(m_hub.RequestShareHolders10020("2330", false, {}));
    // Holder "2" gets only its second pair, k2b/c2b; the name stays "second" and not "x". Holder
    // "3" is unknown and goes to the end, with its first pair empty.
    Answer(Data({ R"(["d","x","2","5","k2b","1.5","c2b"])", R"(["d","third","3","5","k3b","1.5","c3b"])" }));
    EXPECT_EQ(holders(), (Strings { "1:first:k3/c3:/", "2:second:k2/c2:k2b/c2b", "::/:/", "3:third:/:k3b/c3b" }));
    EXPECT_EQ(KeyOf(m_hub.shareHolderList), "2330");
    ASSERT_TRUE(m_hub.RequestShareHolders10020("2330", false, {}));
    // For the same stock an empty 10020 reply has nothing to add and must not clear the four
    // holders; only 10016 or another stock starts the list again.
    Answer(R"({"Data":[]})");
    EXPECT_EQ(holders().size(), 4u);

    // 10020 of another stock (a late reply for the stock a screen showed before) never joins this
    // stock's holders: it starts the list over under its own stock.
    ASSERT_TRUE(m_hub.RequestShareHolders10020("2317", false, {}));
    Answer(Data({ R"(["d","x","2","5","k2b","1.5","c2b"])" }));
    EXPECT_EQ(holders(), (Strings { "2:x:/:k2b/c2b" }));
    EXPECT_EQ(KeyOf(m_hub.shareHolderList), "2317");
}

// Each reply replaces the rows, labelled with its stock; a failed one leaves them.
TEST_F(MarketDataSets, PledgingRowsAreReplacedAndTheEventGoesToTheWindowThatAsked)
{
    // Both requests are under way before the first reply. The replies come in the order of
    // sending, and each must label the rows with the stock of its own request: after the first the
    // key is 2330, although 2317 was asked for last.
    ASSERT_TRUE(m_hub.RequestShareHoldingStaking("2330", false, {}));
    ASSERT_TRUE(m_hub.RequestShareHoldingStaking("2317", false, {}));
    Answer(Data({ Row({ "A" }, 9), Row({ "B" }, 9) }));
    EXPECT_EQ(Keys(m_hub.shareHoldingStakingList), (Strings { "A", "B" }));
    EXPECT_EQ(KeyOf(m_hub.shareHoldingStakingList), "2330");
    Answer(Data({ Row({ "C" }, 9) }));
    EXPECT_EQ(Keys(m_hub.shareHoldingStakingList), (Strings { "C" }));
    EXPECT_EQ(KeyOf(m_hub.shareHoldingStakingList), "2317");
    const Messages posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    // Addressed to the window that asked, whose hub holds the rows, whichever window is current
    // when the reply is handled.
    EXPECT_EQ(posted[0], (RecordedUiMessage { EventShareHoldingStakingReady, 0, 0, kWindow, "" }));
    ASSERT_TRUE(m_hub.RequestShareHoldingStaking("2330", false, {}));
    Answer("", 404);
    EXPECT_EQ(m_hub.shareHoldingStakingList.Count(), 1);
    EXPECT_EQ(Posted().at(0).a, 404);
}

TEST_F(MarketDataSets, CalendarsCategoriseTheirEventsByTheStringTableNames)
{
    // Text 174: the market's names; its third is "除權" (index 2).
    ASSERT_TRUE(m_hub.RequestMarketCalendar("", false, {}));
    EXPECT_EQ(NextPath(), "api/data/D7-14600b/");
    // NextPath() already took the request from the connection to look at its path, so the reply
    // goes to the request kept in m_last and not through Answer().
    m_connection.Answer(*m_last, Data({ R"(["1101","A","20250301","除權","p",""])", R"(["1102","B","20250302","none","p",""])",
        R"(["1103","C","20250303","股東常會","p",""])" }));
    auto categories = [](LockedRecordList<GameCenter::CalendarData>& list) {
        Strings out;
        CS_AutoLock guard(list.lock);
        for (const auto& event : list.records)
            out.push_back(event->text1 + ":" + event->text3 + ":" + std::to_string(event->categoryIndex));
        return out;
    };
    // The list is the reply reversed. The category is the position of the event's name among the
    // names of the text: "股東常會" is 0 and "除權" is 2, while "none" is not among them and gives -1.
    EXPECT_EQ(categories(m_hub.marketCalendarList), (Strings { "1103:20250303:0", "1102:20250302:-1", "1101:20250301:2" }));
    // Despite its name this event comes with three rows stored: it answers the request made with
    // an empty month, and a failed request for a month as well.
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMarketCalendarEmpty, 0, 0, kWindow, "" }));

    // A month's events go to the shared calendar list, without categories; a failure is 179 too.
    ASSERT_TRUE(m_hub.RequestMarketCalendar("202503", false, {}));
    Answer(Data({ R"(["1101","A","20250301","除權","p",""])" }));
    EXPECT_EQ(categories(m_hub.calendarList), (Strings { "1101:20250301:-1" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventCalendarReady, 0, 0, kWindow, "" }));
    ASSERT_TRUE(m_hub.RequestMarketCalendar("202503", false, {}));
    Answer("", 404);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventMarketCalendarEmpty, 404, 0, kWindow, "" }));

    // Text 175's second name ("法說會") counts only with a note in the sixth text.
    ASSERT_TRUE(m_hub.RequestStockCalendar10036("2330", false, {}));
    // These rows start with the date and have the symbol second, the reverse of the market
    // calendar, yet text1 is still the symbol and text3 the date. Of the two "法說會" rows only the
    // one with "note" gets category 1, the other -1. The short row gives an empty record, first
    // because of the reversal.
    Answer(Data({ R"(["20250301","2330","N","法說會","p",""])", R"(["20250302","2330","N","法說會","p","note"])",
        R"(["20250303","2330","N","除息","p",""])", "[\"short\"]" }));
    EXPECT_EQ(categories(m_hub.calendarList), (Strings { "::-1", "2330:20250303:3", "2330:20250302:1", "2330:20250301:-1" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventCalendarReady, 0, 0, kWindow, "" }));
}

TEST_F(MarketDataSets, DatedCalendarRowsGiveTwoRecordsEachWithTheirDatesAsDigits)
{
    auto events = [](LockedRecordList<GameCenter::CalendarData>& list) {
        Strings out;
        CS_AutoLock guard(list.lock);
        for (const auto& event : list.records)
            out.push_back(event->text1 + ":" + event->text3 + ":" + event->text4 + ":" + std::to_string(event->categoryIndex));
        return out;
    };
    ASSERT_TRUE(m_hub.RequestStockCalendar10033("2330", false, {}));
    // The fifth and sixth columns give one record each, categories 8 and 9, in reply order. The
    // 2024 row lacks its second date and gives no record at all, not even for the first.
    // "2025-09-12 00:00:00" loses its time and becomes 20250912, and "2023/06" stays short as
    // 202306.
    Answer(Data({ R"(["2025","2330","N","k","2025/08/11","2025-09-12 00:00:00","",""])",
        R"(["2024","2330","N","k","2024/08/14","","",""])", R"(["2023","2330","N","k","2023/06","2023/07/01","",""])" }));
    EXPECT_EQ(events(m_hub.stockCalendar10033List),
        (Strings { "2330:20250811:除息交易日:8", "2330:20250912:現金股利發放日:9", "2330:202306:除息交易日:8",
            "2330:20230701:現金股利發放日:9" }));
    EXPECT_EQ(Event(), (RecordedUiMessage { EventStockCalendar10033Ready, 0, 0, kWindow, "" }));

    ASSERT_TRUE(m_hub.RequestStockCalendar10034("2330", false, {}));
    // 10034 reads the seventh and eighth columns instead, with categories 10 and 11; the two empty
    // columns before them do not make the row incomplete.
    Answer(Data({ R"(["2025","2330","N","k","","","2025/07/11","2025/08/11"])" }));
    EXPECT_EQ(events(m_hub.stockCalendar10034List), (Strings { "2330:20250711:除權交易日:10", "2330:20250811:股票股利發放日:11" }));
    Posted();
    ASSERT_TRUE(m_hub.RequestStockCalendar10034("2330", false, {}));
    Answer("", 404);
    EXPECT_EQ(m_hub.stockCalendar10034List.Count(), 2);
    EXPECT_EQ(Event(), (RecordedUiMessage { EventStockCalendar10034Ready, 404, 0, kWindow, "" }));
}

} // namespace
