// The K-line tab's bars: the day, week, month and minute builders from the hub's lists and the
// live bar that follows the stock's last trade.
#include "tests/app/screens/klinetab/KLineTabFixture.h"
#include "tests/app/shell/PeriodFoldCases.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/UiMessage.h"
#include "data/DataHubEvents.h"
#include "tests/support/TaiwanMoment.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

class KLineTabBarsTest : public KLineTabFixture {
protected:
    KTabProbe* Built(int period)
    {
        if (!tab)
            OpenTab();
        tab->SelectPeriod(tab->PeriodButton(period));
        for (int stage = 0; stage < AnalyseKUI::kStageCount; ++stage)
            tab->Countdown(stage) = 0;
        tab->RebuildBars();
        return tab;
    }
};

TEST_F(KLineTabBarsTest, DayBarsLabelMonthsAndYearsAndTakeRestoredPricesWhenAsked)
{
    OpenTab();
    auto& days = hub().dayKLineList;
    days.Clear();
    for (const char* date : { "20241231", "20250102", "20250103", "20250203" })
        days.PushBack(Candle(date, 10, 12, 9, 11, 500));
    SetKey(days, "2330");
    auto* restored = new GameCenter::CandleData();
    restored->date = "20250103";
    restored->value1 = 5;
    restored->value2 = 6;
    restored->value3 = 4;
    restored->value4 = 5.5f;
    hub().dayCandleList.PushBack(restored);
    SetKey(hub().dayCandleList, "2330");

    Built(AnalyseKUI::Day);
    ASSERT_EQ(tab->bars.size(), 4u);
    const char* labels[] = { "12", "2025", "", "02" };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(tab->bars[i].periodLabel, labels[i]) << i;
    EXPECT_FLOAT_EQ(tab->bars[2].close, 11.0f);

    tab->restoreButton->SetDown(true);
    tab->RebuildBars();
    ASSERT_EQ(tab->bars.size(), 4u);
    EXPECT_FLOAT_EQ(tab->bars[2].open, 5.0f);
    EXPECT_FLOAT_EQ(tab->bars[2].high, 6.0f);
    EXPECT_FLOAT_EQ(tab->bars[2].low, 4.0f);
    EXPECT_FLOAT_EQ(tab->bars[2].close, 5.5f);
    EXPECT_EQ(tab->bars[2].volume, 500);
    EXPECT_FLOAT_EQ(tab->bars[1].close, 11.0f);
}

TEST_F(KLineTabBarsTest, CalendarKindOneIsMarkedOnceAMonthAndNegativeKindsAreSkipped)
{
    OpenTab();
    FillDays(30);
    auto& calendar = hub().calendarList;
    calendar.PushBack(Event(Day(0), 1));
    calendar.PushBack(Event(Day(0), 3));
    calendar.PushBack(Event(Day(2), 1)); // the same month: not again
    calendar.PushBack(Event(Day(3), -1));
    calendar.PushBack(Event(Day(25), 1)); // February
    SetKey(calendar, "2330");
    Built(AnalyseKUI::Day);
    ASSERT_EQ(tab->bars.size(), 30u);
    EXPECT_EQ(tab->bars[0].values, (std::vector<int32_t> { 1, 3 }));
    EXPECT_TRUE(tab->bars[2].values.empty());
    EXPECT_TRUE(tab->bars[3].values.empty());
    EXPECT_EQ(tab->bars[25].values, (std::vector<int32_t> { 1 }));
}

TEST_F(KLineTabBarsTest, ListsOfAnotherStockGiveNoBarsNorChips)
{
    OpenTab();
    FillDays(10, "2317");
    Built(AnalyseKUI::Day);
    EXPECT_TRUE(tab->bars.empty());

    FillDays(10);
    auto* chips = new GameCenter::CorporateData();
    chips->date = Day(1);
    chips->foreign = 700;
    hub().corporateLists[0].PushBack(chips);
    SetKey(hub().corporateLists[0], "2317");
    tab->RebuildBars();
    ASSERT_EQ(tab->bars.size(), 10u);
    EXPECT_EQ(tab->bars[1].chips[2], 0);
    SetKey(hub().corporateLists[0], "2330");
    tab->RebuildBars();
    EXPECT_EQ(tab->bars[1].chips[2], 700);
}

// A day's institutional figures come after its close: the newest day, without its row while it
// trades, has none (not zeros): no point at 0 on the dealers' hedging line; the days with rows keep
// theirs.
TEST_F(KLineTabBarsTest, ADayWithoutItsInstitutionalRowHasNoFigures)
{
    OpenTab();
    FillDays(30);
    // The hedging line's points on the dealers' panel with rows for the given days.
    const auto hedgingPoints = [this](int days) {
        auto& rows = hub().corporateLists[0];
        rows.Clear();
        for (int i = 0; i < days; ++i) {
            auto* row = new GameCenter::CorporateData();
            row->date = Day(i);
            row->foreign = 20;
            row->selfEmploy = 40;
            row->selfHedging = 50;
            row->column3 = 100;
            row->column10 = 60;
            rows.PushBack(row);
        }
        SetKey(rows, "2330");
        Built(AnalyseKUI::Day);
        painter.Clear();
        tab->DrawSubPanelOf(8, *tab->Control("VolumePanel"));
        std::size_t points = 0;
        for (const auto& strip : painter.strips)
            points = std::max(points, strip.points.size());
        return points;
    };
    const std::size_t every = hedgingPoints(30);
    ASSERT_GT(every, 1u);
    EXPECT_EQ(hedgingPoints(29), every - 1);
    ASSERT_EQ(tab->bars.size(), 30u);
    EXPECT_TRUE(tab->bars[28].hasChips);
    EXPECT_FALSE(tab->bars[29].hasChips);
}

// A reply for the stock shown before still fills a list after the switch: nothing of it joins the
// shown stock's bars, while the same rows labelled for the shown stock do.
TEST_F(KLineTabBarsTest, ListsOfTheStockBeforeAddNothingToTheShownStocksBars)
{
    struct Case {
        const char* name;
        int period;
        std::function<void(const std::string& of)> fill; // the list as a reply for `of` leaves it
        std::function<bool(const AnalyseKBarRecord&)> carries;
    };
    const Case cases[] = {
        { "restored prices", AnalyseKUI::Day,
            [&](const std::string& of) {
                auto* restored = new GameCenter::CandleData();
                restored->date = Day(3);
                restored->value1 = restored->value2 = restored->value3 = restored->value4 = 5.5f;
                hub().dayCandleList.PushBack(restored);
                SetKey(hub().dayCandleList, of);
                tab->restoreButton->SetDown(true);
            },
            [](const AnalyseKBarRecord& bar) { return bar.close == 5.5f; } },
        { "calendar events", AnalyseKUI::Day,
            [&](const std::string& of) {
                hub().calendarList.PushBack(Event(Day(3), 3));
                SetKey(hub().calendarList, of);
            },
            [](const AnalyseKBarRecord& bar) { return !bar.values.empty(); } },
        { "dividend dates", AnalyseKUI::Day,
            [&](const std::string& of) {
                hub().stockCalendar10033List.PushBack(Event(Day(3), 8));
                SetKey(hub().stockCalendar10033List, of);
            },
            [](const AnalyseKBarRecord& bar) { return !bar.values.empty(); } },
        { "the index's bars (another index keyed the list)", AnalyseKUI::Day,
            [&](const std::string& of) {
                auto* index = new GameCenter::MarketChartData();
                index->date = Day(3);
                index->close = 9999;
                hub().marketKLineLists[0].PushBack(index);
                SetKey(hub().marketKLineLists[0], of == "2330" ? "Y9999" : "OTC99");
            },
            [](const AnalyseKBarRecord& bar) { return bar.indexClose == 9999; } },
        { "one-minute money flow", AnalyseKUI::Min1,
            [&](const std::string& of) { PutMinutesWithFlow(hub(), of); },
            [](const AnalyseKBarRecord& bar) { return bar.spareValue2 == 77; } },
    };
    TaiwanClock::Freeze(TaiwanMoment(8, 50)); // no live bar
    OpenTab();
    for (const Case& c : cases) {
        for (const std::string of : { "2317", "2330" }) {
            SCOPED_TRACE(std::string(c.name) + " of " + of);
            tab->restoreButton->SetDown(false);
            FillDays(10);
            hub().dayCandleList.Clear();
            hub().calendarList.Clear();
            hub().stockCalendar10033List.Clear();
            hub().marketKLineLists[0].Clear();
            hub().minuteKLineLists[0].Clear();
            hub().sellBuyMinuteList.Clear();
            c.fill(of);
            Built(c.period);
            if (c.period == AnalyseKUI::Min1) {
                UiMessage flows { EventSellBuyMinutesReady, 0, 0, nullptr, {} };
                bool handled = false;
                tab->OnEvent(flows, handled);
            }
            ASSERT_FALSE(tab->bars.empty());
            const auto carrying = std::count_if(tab->bars.begin(), tab->bars.end(), c.carries);
            EXPECT_EQ(carrying, of == "2330" ? 1 : 0);
        }
    }
}

TEST_F(KLineTabBarsTest, MinuteBarsRunTheDaysVolumeAndStartAgainEachDay)
{
    OpenTab();
    auto& list = hub().minuteKLineLists[0];
    list.Clear();
    for (const char* key : { "202503110901", "202503110902", "202503120901", "202503120902", "202503120903" })
        list.PushBack(Minute(key, 100, 10));
    SetKey(list, "2330");
    TaiwanClock::Freeze(TaiwanMoment(8, 50)); // no live bar
    Built(AnalyseKUI::Min1);
    ASSERT_EQ(tab->bars.size(), 5u);
    const int totals[] = { 10, 20, 10, 20, 30 };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(tab->bars[i].volumeCopy, totals[i]) << i;
    // The volume line over a bar tells the bar's own volume, as its column does, never the day's
    // running total.
    tab->selectedFunction = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(tab->bars[i].volume, 10) << i;
        const std::string line = tab->SubPanelLine(tab->bars[i], i > 0 ? &tab->bars[i - 1] : nullptr);
        EXPECT_TRUE(line.starts_with(GetString(122, GetString(16, 10)))) << i << ": " << line;
    }
    // One-minute bars label the first bar of each hour.
    EXPECT_EQ(tab->bars[0].periodLabel, "03/11 09:01");
    EXPECT_EQ(tab->bars[1].periodLabel, "");
    EXPECT_EQ(tab->bars[4].dateLabel2, "2025/03/12 09:03");
    // A list of another stock leaves the bars as they are.
    SetKey(list, "2317");
    tab->bars.pop_back();
    EXPECT_FALSE(tab->BuildMinuteBars());
    EXPECT_EQ(tab->bars.size(), 4u);
}

TEST_F(KLineTabBarsTest, LiveTradesLandInTheMinuteBarTheyEndIn)
{
    const struct {
        int minutes, hour, minute, second;
        const char* key; // the newest bar's key afterwards; empty: no bar appended
    } cases[] = { { 1, 9, 0, 30, "2025/03/12 09:01" }, { 5, 13, 31, 10, "2025/03/12 13:30" },
        { 60, 13, 10, 0, "2025/03/12 14:00" }, { 1, 14, 0, 0, "" }, { 3, 10, 0, 0, "2025/03/12 10:00" },
        { 3, 10, 0, 1, "2025/03/12 10:03" } };
    OpenTab();
    for (const auto& c : cases) {
        tab->bars.assign(1, AnalyseKBarRecord {});
        tab->bars[0].dateLabel2 = "2025/03/12 09:00";
        tab->bars[0].volumeCopy = 100;
        tab->UpdateLiveMinuteBar(c.minutes, "2025/03/12", c.hour, c.minute, c.second, 50.0f, 160);
        if (*c.key == '\0') {
            EXPECT_EQ(tab->bars.size(), 1u) << c.hour << ":" << c.minute;
            continue;
        }
        ASSERT_EQ(tab->bars.size(), 2u) << c.key;
        EXPECT_EQ(tab->bars[1].dateLabel2, c.key);
        // Counted from the running volume of the bar before, of the same day.
        EXPECT_EQ(tab->bars[1].volume, 60) << c.key;
    }
}

// A minute bar holds its own minute's volume only, whatever order the trades come in.
TEST_F(KLineTabBarsTest, ALiveMinuteBarTakesOnlyItsOwnShareOfTheDaysVolume)
{
    OpenTab();
    tab->bars.assign(1, AnalyseKBarRecord {});
    tab->bars[0].dateLabel2 = "2025/03/12 09:00";
    tab->bars[0].volumeCopy = 100;
    const struct {
        int minute, second, running;
        std::size_t bars;
        int volume; // of the newest bar afterwards
        const char* what;
    } steps[] = {
        { 0, 10, 130, 2, 30, "a new minute" },
        { 0, 40, 170, 2, 70, "the same minute later" },
        { 1, 5, 190, 3, 20, "the next minute counts from the last running volume" },
        { 0, 50, 160, 3, 20, "a stalled stream's trade behind the newest bar" },
        { 2, 5, 150, 4, 0, "a running volume behind the bars'" },
    };
    for (const auto& s : steps) {
        tab->UpdateLiveMinuteBar(1, "2025/03/12", 9, s.minute, s.second, 50.0f, s.running);
        ASSERT_EQ(tab->bars.size(), s.bars) << s.what;
        EXPECT_EQ(tab->bars.back().volume, s.volume) << s.what;
    }
}

TEST_F(KLineTabBarsTest, DayAndWeekBarsFollowTheLastTrade)
{
    OpenTab();
    FillDays(5); // 2025-01-02 (Thu) to 2025-01-08 (Wed)
    TaiwanClock::Freeze(TaiwanMoment(8, 50));
    Built(AnalyseKUI::Day);
    ASSERT_EQ(tab->bars.size(), 5u);
    TaiwanClock::Freeze(TaiwanMoment(10, 0));
    // A trade of a new day appends its bar, opening at the day's first trade: the latest price
    // while the day's trades are not in (the trade's fourth value, 100, is the reference).
    PutTrade("2330", "104.5", "20250312100000", 3000);
    tab->UpdateLiveBar();
    ASSERT_EQ(tab->bars.size(), 6u);
    EXPECT_EQ(tab->bars.back().dateLabel2, "2025/03/12");
    EXPECT_FLOAT_EQ(tab->bars.back().close, 104.5f);
    EXPECT_FLOAT_EQ(tab->bars.back().open, 104.5f);
    EXPECT_EQ(tab->bars.back().volume, 3000);
    // A later trade of the same day only moves the bar.
    PutTrade("2330", "105", "20250312100500", 3500);
    tab->UpdateLiveBar();
    ASSERT_EQ(tab->bars.size(), 6u);
    EXPECT_FLOAT_EQ(tab->bars.back().close, 105.0f);
    EXPECT_EQ(tab->bars.back().volume, 3500);
    EXPECT_EQ(tab->bars.back().volumeCopy, 3500) << "the day's total its volume line shows";
    EXPECT_NE(tab->bars.back().ma[0], 0.0f); // the newest bar's indicators follow
}

// The shared week and month cases: weeks compared by their Mondays (the week across the new year is
// one bar), the day's lots added only to a row dated before the day.
TEST_F(KLineTabBarsTest, WeekAndMonthBarsFoldTheDayByTheSharedRule)
{
    OpenTab();
    using namespace period_fold;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const bool week = c.period == Period::Week;
        auto& list = week ? hub().weekKLineList : hub().monthKLineList;
        list.Clear();
        list.PushBack(Candle(c.rowDate, 10, 12, 9, 11, kRowVolume));
        SetKey(list, "2330");
        // Built before any trade of the case.
        SubscriptionHub::Instance().Clear();
        TaiwanClock::Freeze(TaiwanMoment(8, 50));
        Built(week ? AnalyseKUI::Week : AnalyseKUI::Month);
        ASSERT_EQ(tab->bars.size(), 1u);
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        char time[16];
        std::snprintf(time, sizeof time, "%04d%02d%02d100000", c.year, c.month, c.day);
        PutTrade("2330", "11.5", time, kDayTotal);
        tab->UpdateLiveBar();
        ASSERT_EQ(tab->bars.size(), c.joins ? 1u : 2u);
        EXPECT_EQ(tab->bars.back().volume, FoldedVolume(c));
        EXPECT_FLOAT_EQ(tab->bars.back().close, 11.5f);
    }
}

// An emerging-board stock's week and month rows count shares, as its day rows and its live day do:
// the bars say so (the volume panel and the averages give lots) and their turnover takes the same
// count, built and live.
TEST_F(KLineTabBarsTest, AnEmergingStocksWeekAndMonthBarsCountShares)
{
    OpenTab();
    StockInfo* stock = frame->GetOpenedStock();
    ASSERT_NE(stock, nullptr);
    stock->isEmerging = true;
    stock->shares = 1000000;
    for (const int period : { static_cast<int>(AnalyseKUI::Week), static_cast<int>(AnalyseKUI::Month) }) {
        SCOPED_TRACE(period);
        auto& list = period == AnalyseKUI::Week ? hub().weekKLineList : hub().monthKLineList;
        list.Clear();
        list.PushBack(Candle("20250310", 10, 12, 9, 11, 123456));
        SetKey(list, "2330");
        SubscriptionHub::Instance().Clear();
        TaiwanClock::Freeze(TaiwanMoment(8, 50));
        Built(period);
        ASSERT_EQ(tab->bars.size(), 1u);
        EXPECT_TRUE(tab->bars.front().volumeInShares);
        EXPECT_FLOAT_EQ(tab->bars.front().turnoverRate, 123456.0f * 100.0f / 1000.0f / 1000000.0f);
        // A trade later in the same week and month adds the day's shares to the row's.
        TaiwanClock::Freeze(TaiwanMoment(10, 0));
        PutTrade("2330", "11.5", "20250312100000", 5000);
        tab->UpdateLiveBar();
        ASSERT_EQ(tab->bars.size(), 1u);
        EXPECT_EQ(tab->bars.front().volume, 128456);
        EXPECT_FLOAT_EQ(tab->bars.front().turnoverRate, 128456.0f * 100.0f / 1000.0f / 1000000.0f);
    }
}

TEST_F(KLineTabBarsTest, NoLiveBarFromAPreOpeningTrialOrAnEarlierDaysTrade)
{
    OpenTab();
    FillDays(5);
    TaiwanClock::Freeze(TaiwanMoment(8, 59));
    struct Case {
        const char* what;
        const char* time;
        bool today;
        bool trial;
    };
    for (const Case c : { Case { "a trial match of the pre-opening", "20250312085900", true, true },
             Case { "the last trade of the day before", "20250311133000", false, false } }) {
        PutTrade("2330", "104.5", c.time, 3000);
        {
            SubscriptionHub& hubs = SubscriptionHub::Instance();
            CS_AutoLock lock(hubs.Lock());
            hubs.GetOrCreateStock("2330").todayMatch = c.today;
            hubs.GetOrCreateStock("2330").preOpenMatch = c.trial;
            // Before the session the exchange reports it closed.
            hubs.GetOrCreateStock("2330").tradingSession = 1;
        }
        Built(AnalyseKUI::Day);
        EXPECT_EQ(tab->bars.size(), 5u) << c.what;
    }
}

} // namespace
