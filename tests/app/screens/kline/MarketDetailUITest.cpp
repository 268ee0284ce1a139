// The index detail page: the texts each index opens with, its request chain on the index's data
// symbols, the day, week and month bars of the index lists with the institutions' values, the key
// tests that keep another index's lists off the chart, and the live merge of the index stream.
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/app/shell/PeriodFoldCases.h"

#include "screens/kline/MarketDetailUI.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"

#include <array>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

class MarketDetail : public KLineFixture {
protected:
    void TearDown() override
    {
        page = nullptr;
        TukExponentStompClient::Instance().ClearInstance();
        KLineFixture::TearDown();
    }

    template <typename T>
    static std::string KeyOf(LockedRecordList<T>& list)
    {
        CS_AutoLock guard(list.lock);
        return list.key;
    }
    MarketDetailUI* OpenIndex(const std::string& symbol = "001", int period = ViewDetailUI::Day)
    {
        page = new MarketDetailUI();
        EXPECT_TRUE(page->Open(false));
        page->OpenStock(symbol, period);
        page->SetVisible(true);
        Frames(1);
        return page;
    }
    static GameCenter::MarketChartData* IndexBar(const std::string& date, float close, double amount, int chips = 0)
    {
        auto* bar = new GameCenter::MarketChartData();
        bar->date = date;
        bar->open = close - 10;
        bar->high = close + 20;
        bar->low = close - 30;
        bar->close = close;
        bar->volume = 5000000;
        bar->amount = amount;
        bar->extraInt1 = chips;
        bar->extraInt2 = chips + 1;
        bar->extraInt3 = chips + 2;
        return bar;
    }
    static GameCenter::CorporateData* Chips(const std::string& date, float foreign, float trusts, float dealers)
    {
        auto* row = new GameCenter::CorporateData();
        row->date = date;
        row->column8 = foreign;
        row->column15 = trusts;
        row->column22 = dealers;
        return row;
    }
    // The exchange index's stream record: index, volume, value traded so far, time, and the day's
    // open, high and low.
    static void PutIndex(const std::string& price, int volume, const std::string& value, const std::string& time,
        const std::string& high, const std::string& low)
    {
        auto record = std::make_unique<SubscribedExponent>();
        record->data = price + "," + std::to_string(volume) + ",12.5," + value + "," + time + ",20000";
        record->open = "20010";
        record->high = high;
        record->low = low;
        TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));
    }

    MarketDetailUI* page { nullptr };
};

TEST_F(MarketDetail, EachIndexOpensWithItsTitleListKeyAndStream)
{
    struct Case {
        const char* symbol;
        std::string title, listKey, destination, dataSymbol;
    };
    // Another symbol has no title of its own and keeps the texts of the index before.
    const Case cases[] = {
        { "001", GetString(3001), GetString(3002), GetString(3003), "Y9999" },
        { "101", GetString(3004), GetString(3005), GetString(3006), "OTC99" },
        { "2330", GetString(0), GetString(3005), GetString(3006), "" },
    };
    auto* index = new MarketDetailUI();
    ASSERT_TRUE(index->Open(false));
    for (const Case& c : cases) {
        hub().minuteKLineLists[2].PushBack(Minute("202503120905", 100, 1));
        hub().marketKLineLists[1].PushBack(IndexBar("20250307", 100, 1));
        hub().corporateLists[1].PushBack(Chips("20250312", 1, 2, 3));
        index->OpenStock(c.symbol, ViewDetailUI::Min5);
        EXPECT_EQ(index->indexTitle, c.title) << c.symbol;
        EXPECT_EQ(index->indexSymbol, c.symbol);
        EXPECT_EQ(index->indexListKey, c.listKey) << c.symbol;
        EXPECT_EQ(index->indexStreamDestination, c.destination) << c.symbol;
        EXPECT_EQ(index->indexDataSymbol, c.dataSymbol) << c.symbol;
        EXPECT_EQ(index->periodIndex, ViewDetailUI::Min5);
        EXPECT_EQ(index->Quote(), nullptr);
        // The index lists are emptied, so that the chain asks for the index's own.
        EXPECT_EQ(hub().minuteKLineLists[2].Count(), 0);
        EXPECT_EQ(hub().marketKLineLists[1].Count(), 0);
        EXPECT_EQ(hub().corporateLists[1].Count(), 0);
    }
}

TEST_F(MarketDetail, TheChainAsksForTheIndexsOwnData)
{
    OpenIndex("101");
    Frames(2);
    std::vector<std::string> sent = TakeSent();
    EXPECT_TRUE(Has(sent, "BU1-10001a/OTC99/999")) << "the day bars under the index's data symbol";
    EXPECT_EQ(KeyOf(hub().marketKLineLists[0]), "OTC99");

    // Day bars held for the index: the institutional rows next, under the list key the hub guards.
    for (int i = 0; i < 31; ++i)
        hub().marketKLineLists[0].PushBack(IndexBar("202502" + std::to_string(10 + i % 18), 100, 1));
    page->SelectPeriod(page->PeriodButton(ViewDetailUI::Day));
    Frames(3);
    sent = TakeSent();
    EXPECT_FALSE(Has(sent, "BU1-10001a"));
    EXPECT_TRUE(Has(sent, "BU1-10002a/101/999"));
    EXPECT_EQ(KeyOf(hub().corporateLists[1]), "101");

    // Day bars of the other index are not this index's: they are asked for again.
    SetKey(hub().marketKLineLists[0], "Y9999");
    page->SelectPeriod(page->PeriodButton(ViewDetailUI::Day));
    Frames(2);
    EXPECT_TRUE(Has(TakeSent(), "BU1-10001a/OTC99/999"));

    // Week, month and minute bars under the symbol the page was given.
    const std::pair<int, const char*> periods[] = { { ViewDetailUI::Week, "BU1-12181a/101/999" },
        { ViewDetailUI::Month, "BU1-12179a/101/999" }, { ViewDetailUI::Min5, "mkHistory/5/101" } };
    for (const auto& [period, path] : periods) {
        page->SelectPeriod(page->PeriodButton(period));
        Frames(4, 50);
        EXPECT_TRUE(Has(TakeSent(), path)) << path;
    }
}

TEST_F(MarketDetail, DayBarsJoinTheIndexsInstitutionalRows)
{
    OpenIndex("001");
    auto& days = hub().marketKLineLists[0];
    days.PushBack(IndexBar("20250228", 20000, 345678.9));
    days.PushBack(IndexBar("2025031", 20100, 1)); // unreadable date
    days.PushBack(IndexBar("20250303", 20200, 298765.4));
    days.PushBack(IndexBar("20250304", 20300, 300000));
    SetKey(days, "Y9999");
    auto& chips = hub().corporateLists[1];
    chips.PushBack(Chips("20250303", -123.98f, 45.6f, -0.7f));
    chips.PushBack(Chips("20250304", 3e12f, 1, 1)); // beyond what a bar holds
    SetKey(chips, "001");

    ASSERT_TRUE(page->BuildDayBars());
    ASSERT_EQ(page->bars.size(), 3u);
    const KBarRecord& first = page->bars[0];
    EXPECT_EQ(first.periodLabel, "02");
    EXPECT_EQ(page->bars[1].periodLabel, "03");
    EXPECT_EQ(first.dateLabel2, GetString(107, 2025, 2, 28));
    EXPECT_EQ(first.label, GetString(106, 2, 28));
    EXPECT_TRUE(first.dateLabel.empty());
    // The amount in hundred millions, its whole part the second volume figure.
    EXPECT_DOUBLE_EQ(first.amount, 3456.789);
    EXPECT_EQ(first.volumeCopy, 3456);
    EXPECT_EQ(first.volume, 5000000);
    EXPECT_EQ(first.chips[2], 0) << "no row that day";
    EXPECT_EQ((std::array<int32_t, 3> { page->bars[1].chips[2], page->bars[1].chips[3], page->bars[1].chips[4] }),
        (std::array<int32_t, 3> { -123, 45, 0 }));
    EXPECT_EQ(page->bars[2].chips[2], std::numeric_limits<int32_t>::max());

    // The other index's institutional rows, or its day bars, are not joined or shown.
    SetKey(chips, "101");
    ASSERT_TRUE(page->BuildDayBars());
    EXPECT_EQ(page->bars[1].chips[2], 0);
    SetKey(days, "OTC99");
    ASSERT_TRUE(page->BuildDayBars());
    EXPECT_TRUE(page->bars.empty());
}

TEST_F(MarketDetail, WeekAndMonthBarsCarryTheirRowsOwnValues)
{
    OpenIndex("001", ViewDetailUI::Month);
    auto& months = hub().marketKLineLists[2];
    months.PushBack(IndexBar("20241231", 20000, 9000000, 7));
    months.PushBack(IndexBar("20250131", 20500, 8000000, -40));
    months.PushBack(IndexBar("20250228", 20700, 7000000, 12));
    SetKey(months, "001");
    ASSERT_TRUE(page->BuildMonthBars());
    ASSERT_EQ(page->bars.size(), 3u);
    std::vector<std::string> labels, dates;
    for (const KBarRecord& bar : page->bars) {
        labels.push_back(bar.periodLabel);
        dates.push_back(bar.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string> { "2024", "2025", "" }));
    EXPECT_EQ(dates, (std::vector<std::string> { "12/31", "01/31", "02/28" }));
    EXPECT_EQ((std::array<int32_t, 3> { page->bars[1].chips[2], page->bars[1].chips[3], page->bars[1].chips[4] }),
        (std::array<int32_t, 3> { -40, -39, -38 }));
    EXPECT_EQ(page->bars[1].volumeCopy, 80000);

    // A week list filled for the other index is not shown.
    page->periodIndex = ViewDetailUI::Week;
    auto& weeks = hub().marketKLineLists[1];
    weeks.PushBack(IndexBar("20250307", 20000, 100, 5));
    SetKey(weeks, "101");
    ASSERT_TRUE(page->BuildWeekBars());
    EXPECT_TRUE(page->bars.empty());
    SetKey(weeks, "001");
    ASSERT_TRUE(page->BuildWeekBars());
    ASSERT_EQ(page->bars.size(), 1u);
    EXPECT_EQ(page->bars[0].chips[4], 7);
}

TEST_F(MarketDetail, MinuteBarsAreTheShownIndexsOnly)
{
    OpenIndex("001", ViewDetailUI::Min1);
    auto& one = hub().minuteKLineLists[0];
    for (const char* date : { "202503120901", "202503120902" })
        one.PushBack(Minute(date, 20000, 300));
    SetKey(one, "101");
    EXPECT_FALSE(page->BuildMinuteBars());
    EXPECT_TRUE(page->bars.empty());
    SetKey(one, "001");
    ASSERT_TRUE(page->BuildMinuteBars());
    ASSERT_EQ(page->bars.size(), 2u);
    EXPECT_EQ(page->bars[1].volumeCopy, 600);
    // An index has no net money flow to ask for.
    EXPECT_EQ(page->ChainCountdown(ViewDetailUI::NetFlowStep), 0);
}

TEST_F(MarketDetail, TheIndexStreamFoldsIntoTheNewestBar)
{
    OpenIndex("001");
    auto& days = hub().marketKLineLists[0];
    days.PushBack(IndexBar("20250311", 20000, 300000));
    days.PushBack(IndexBar("20250312", 20100, 200000));
    SetKey(days, "Y9999");

    // A quote of the newest bar's day updates it; the value (dollars) becomes the amount.
    PutIndex("20150.5", 4000000, "321000000000", "20250312100000", "20180", "19950");
    ASSERT_TRUE(page->BuildDayBars());
    ASSERT_EQ(page->bars.size(), 2u);
    const KBarRecord& today = page->bars[1];
    EXPECT_FLOAT_EQ(today.close, 20150.5f);
    EXPECT_FLOAT_EQ(today.high, 20180);
    EXPECT_FLOAT_EQ(today.low, 19950);
    EXPECT_DOUBLE_EQ(today.amount, 3210);
    EXPECT_EQ(today.volumeCopy, 3210);
    EXPECT_EQ(today.volume, 5000000) << "the day update keeps the bar's volume";

    // A quote of a later day appends its bar; an index of more than 21 billion dollars still counts.
    PutIndex("20200", 4500000, "350000000000", "20250313093000", "", "");
    ASSERT_TRUE(page->MergeLiveQuote());
    ASSERT_EQ(page->bars.size(), 3u);
    const KBarRecord& next = page->bars[2];
    EXPECT_EQ(next.dateLabel2, GetString(107, 2025, 3, 13));
    EXPECT_TRUE(next.date.empty());
    EXPECT_FLOAT_EQ(next.low, 20200) << "no day low in the stream yet: the index itself";
    EXPECT_EQ(next.volume, 4500000);
    EXPECT_EQ(next.volumeCopy, 3500);

    // Week bars: the same week raises the high only when higher; the amount is the bar's own
    // second figure plus the value so far.
    page->periodIndex = ViewDetailUI::Week;
    auto& weeks = hub().marketKLineLists[1];
    weeks.PushBack(IndexBar("20250307", 20000, 400000));
    weeks.PushBack(IndexBar("20250311", 20100, 100000));
    SetKey(weeks, "001");
    PutIndex("20150", 4000000, "321000000000", "20250312100000", "20110", "19000");
    ASSERT_TRUE(page->BuildWeekBars());
    ASSERT_EQ(page->bars.size(), 2u);
    EXPECT_FLOAT_EQ(page->bars[1].high, 20120);
    EXPECT_FLOAT_EQ(page->bars[1].low, 19000);
    EXPECT_DOUBLE_EQ(page->bars[1].amount, 1000 + 3210);

    // Five-minute bars: the trade at 10:00:01 opens the 10:05 bar with the volume since 10:00.
    page->periodIndex = ViewDetailUI::Min5;
    auto& five = hub().minuteKLineLists[2];
    five.PushBack(Minute("202503120955", 20100, 3900000));
    five.PushBack(Minute("202503121000", 20120, 100000));
    SetKey(five, "001");
    PutIndex("20130", 4000100, "321000000000", "20250312100001", "20180", "19950");
    ASSERT_TRUE(page->BuildMinuteBars());
    ASSERT_EQ(page->bars.size(), 3u);
    EXPECT_EQ(page->bars[2].dateLabel2, "2025/03/12 10:05");
    EXPECT_EQ(page->bars[2].volume, 100);
}

// The shared week and month cases: the index's amount (hundred millions) takes the day's value only
// into a row dated before the day, and the week across the new year is one bar.
TEST_F(MarketDetail, WeekAndMonthBarsFoldTheDayByTheSharedRule)
{
    OpenIndex("001", ViewDetailUI::Week);
    using namespace period_fold;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const bool week = c.period == Period::Week;
        page->periodIndex = week ? ViewDetailUI::Week : ViewDetailUI::Month;
        auto& list = hub().marketKLineLists[week ? 1 : 2];
        list.Clear();
        list.PushBack(IndexBar(c.rowDate, 20100, kRowVolume * 100.0));
        SetKey(list, "001");
        char time[16];
        std::snprintf(time, sizeof time, "%04d%02d%02d100000", c.year, c.month, c.day);
        PutIndex("20150", 4000000, std::to_string(kDayTotal) + "00000000", time, "20110", "19000");
        ASSERT_TRUE(week ? page->BuildWeekBars() : page->BuildMonthBars());
        ASSERT_EQ(page->bars.size(), c.joins ? 1u : 2u);
        EXPECT_DOUBLE_EQ(page->bars.back().amount, FoldedVolume(c));
        EXPECT_FLOAT_EQ(page->bars.back().close, 20150);
    }
}

TEST_F(MarketDetail, NothingMergesWithoutAUsableQuote)
{
    OpenIndex("001");
    EXPECT_FALSE(page->MergeLiveQuote()) << "no bars";
    auto& days = hub().marketKLineLists[0];
    days.PushBack(IndexBar("20250311", 20000, 300000));
    SetKey(days, "Y9999");
    ASSERT_TRUE(page->BuildDayBars());
    auto record = std::make_unique<SubscribedExponent>();
    record->data = "20100,5,1,2"; // fewer than six values
    TukExponentStompClient::Instance().AddSubscription(GetString(3003), std::move(record));
    EXPECT_TRUE(page->MergeLiveQuote());
    ASSERT_EQ(page->bars.size(), 1u);
    // Before the session the stream is not read.
    TaiwanClock::Freeze(TaiwanMoment(8, 50));
    PutIndex("20150", 1, "1", "20250312085000", "", "");
    EXPECT_TRUE(page->MergeLiveQuote());
    EXPECT_EQ(page->bars.size(), 1u);
}

} // namespace
