// The K-line detail page's series: the minute builder's labels and running volume, the live bar's
// interval, the week and month merges, the calendar tags, the list key of a late reply, and the
// scales that the drawing reads.
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/app/shell/PeriodFoldCases.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "screens/kline/ViewIndependentDetailUI.h"
#include "stream/MatchTick.h"
#include "stream/StreamEvents.h"
#include "stream/SubscriptionHub.h"
#include "ui/StockInfo.h"
#include "Plinth/ui/VC_Scrollbar.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using KLineSeries = KLineFixture;

TEST_F(KLineSeries, MinuteBarsLabelTheirHoursOrDaysAndRunTheDaysVolume)
{
    OpenPage("2330", ViewDetailUI::Min1);
    auto& one = hub().minuteKLineLists[0];
    for (const char* date : { "202503110958", "202503110959", "202503111000", "202503120900", "202503120901" })
        one.PushBack(Minute(date, 100, 10));
    SetKey(one, "2330");
    ASSERT_TRUE(screen->BuildMinuteBars());
    ASSERT_EQ(screen->bars.size(), 5u);
    const std::vector<std::string> labels = { "03/11 09:58", "", "03/11 10:00", "03/12 09:00", "" };
    const std::vector<int> running = { 10, 20, 30, 10, 20 };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(screen->bars[i].periodLabel, labels[i]) << i;
        EXPECT_EQ(screen->bars[i].volumeCopy, running[i]) << i;
    }
    EXPECT_EQ(screen->bars[2].dateLabel2, "2025/03/11 10:00");
    EXPECT_EQ(screen->bars[2].label, "10:00");

    // Fifteen-minute bars label only the first bar of each day.
    screen->periodIndex = ViewDetailUI::Min15;
    auto& fifteen = hub().minuteKLineLists[3];
    for (const char* date : { "202503111300", "202503111315", "202503120915", "202503121000" })
        fifteen.PushBack(Minute(date, 100, 10));
    SetKey(fifteen, "2330");
    ASSERT_TRUE(screen->BuildMinuteBars());
    std::vector<std::string> got;
    for (const KBarRecord& bar : screen->bars)
        got.push_back(bar.periodLabel);
    EXPECT_EQ(got, (std::vector<std::string> { "03/11 13:00", "", "03/12 09:15", "" }));
}

TEST_F(KLineSeries, AListFilledForAnotherStockIsNotShown)
{
    OpenPage("2330", ViewDetailUI::Min5);
    auto& five = hub().minuteKLineLists[2];
    five.PushBack(Minute("202503120905", 50, 10));
    SetKey(five, "2317");
    EXPECT_FALSE(screen->BuildMinuteBars());
    EXPECT_TRUE(screen->bars.empty());

    FillDays(40, "2317");
    screen->periodIndex = ViewDetailUI::Day;
    screen->BuildDayBars();
    EXPECT_TRUE(screen->bars.empty());
    FillDays(40, "2330");
    screen->BuildDayBars();
    EXPECT_EQ(screen->bars.size(), 40u);
}

// Lists a reply for the stock shown before filled after the switch add nothing to the shown stock's
// day bars and minutes; the same rows labelled for the shown stock do.
TEST_F(KLineSeries, RowsOfTheStockBeforeJoinNoBarOfTheShownStock)
{
    struct Case {
        const char* name;
        int period;
        std::function<void(const std::string& of)> fill;
        std::function<bool(const KBarRecord&)> carries;
    };
    const Case cases[] = {
        { "institutional rows", ViewDetailUI::Day,
            [&](const std::string& of) {
                auto* row = new GameCenter::CorporateData();
                row->date = "20250306";
                row->foreign = 700;
                hub().corporateLists[0].PushBack(row);
                SetKey(hub().corporateLists[0], of);
            },
            [](const KBarRecord& bar) { return bar.chips[2] != 0; } },
        { "indicators", ViewDetailUI::Day,
            [&](const std::string& of) {
                auto* row = new GameCenter::IndicatorData();
                row->column0 = "20250306";
                row->column6 = 55;
                hub().indicatorList.PushBack(row);
                SetKey(hub().indicatorList, of);
            },
            [](const KBarRecord& bar) { return bar.screenValue3 != 0; } },
        { "calendar events", ViewDetailUI::Day,
            [&](const std::string& of) {
                auto* row = new GameCenter::CalendarData();
                row->text3 = "20250306";
                row->categoryIndex = 3;
                hub().calendarList.PushBack(row);
                SetKey(hub().calendarList, of);
            },
            [](const KBarRecord& bar) { return !bar.values.empty(); } },
        { "one-minute money flow", ViewDetailUI::Min1,
            [&](const std::string& of) { PutMinutesWithFlow(hub(), of); },
            [](const KBarRecord& bar) { return bar.spareValue2 == 77; } },
    };
    for (const Case& c : cases) {
        for (const std::string of : { "2317", "2330" }) {
            SCOPED_TRACE(std::string(c.name) + " of " + of);
            OpenPage("2330", c.period);
            FillDays(12);
            c.fill(of);
            if (c.period == ViewDetailUI::Min1) {
                ASSERT_TRUE(screen->BuildMinuteBars());
                screen->ApplyNetFlow();
            } else {
                screen->BuildDayBars();
            }
            ASSERT_FALSE(screen->bars.empty());
            EXPECT_EQ(std::count_if(screen->bars.begin(), screen->bars.end(), c.carries), of == "2330" ? 1 : 0);
            screen->Close();
            Frames(1);
        }
    }
}

TEST_F(KLineSeries, ATradeJoinsTheBarOfItsInterval)
{
    OpenPage("2330", ViewDetailUI::Min5);
    struct Case {
        int minutes, hour, minute, second;
        const char* bar; // the newest bar's time afterwards, empty when the trade was ignored
    };
    const Case cases[] = {
        { 5, 9, 5, 0, "09:05" },
        { 5, 9, 5, 1, "09:10" },
        { 5, 13, 35, 0, "13:30" },
        { 60, 13, 35, 0, "14:00" },
        { 60, 9, 0, 1, "10:00" },
        { 1, 13, 29, 30, "13:30" },
        { 5, 14, 0, 0, "" },
    };
    for (const Case& c : cases) {
        screen->bars.clear();
        KBarRecord first;
        first.dateLabel2 = "2025/03/12 09:00";
        first.label = "09:00";
        first.open = first.high = first.low = first.close = 100;
        first.volumeCopy = 500;
        screen->bars.push_back(first);
        screen->MergeLiveMinuteBar(c.minutes, "2025/03/12", c.hour, c.minute, c.second, 101, 800);
        if (!*c.bar) {
            EXPECT_EQ(screen->bars.size(), 1u) << c.hour << ":" << c.minute;
            continue;
        }
        EXPECT_EQ(screen->bars.back().label, c.bar) << c.minutes << " min " << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(screen->bars.back().dateLabel2, std::string("2025/03/12 ") + c.bar);
    }
}

TEST_F(KLineSeries, TheLiveMinuteBarCountsItsOwnVolume)
{
    OpenPage("2330", ViewDetailUI::Min1);
    // A new bar of the same day takes the volume since the bar before; a bar of a new day the
    // whole running volume.
    KBarRecord yesterday;
    yesterday.dateLabel2 = "2025/03/11 13:30";
    yesterday.volumeCopy = 9000;
    screen->bars = { yesterday };
    screen->MergeLiveMinuteBar(1, "2025/03/12", 9, 0, 30, 100, 300);
    EXPECT_EQ(screen->bars.back().volume, 300);
    screen->MergeLiveMinuteBar(1, "2025/03/12", 9, 1, 30, 102, 450);
    EXPECT_EQ(screen->bars.back().volume, 150);
    // Updating the bar: running volume less its predecessor's.
    screen->MergeLiveMinuteBar(1, "2025/03/12", 9, 1, 40, 99, 480);
    EXPECT_EQ(screen->bars.back().volume, 180);
    EXPECT_EQ(screen->bars.back().high, 102);
    EXPECT_EQ(screen->bars.back().low, 99);
    // The next minute counts from the bar's last running volume, not its first.
    screen->MergeLiveMinuteBar(1, "2025/03/12", 9, 2, 10, 100, 520);
    EXPECT_EQ(screen->bars.back().volume, 40);
    // A stalled stream's trade behind the newest bar changes nothing; a running volume behind the
    // bars' makes no negative bar.
    screen->MergeLiveMinuteBar(1, "2025/03/12", 9, 0, 50, 90, 400);
    ASSERT_EQ(screen->bars.size(), 4u);
    EXPECT_EQ(screen->bars.back().low, 100);
    screen->MergeLiveMinuteBar(1, "2025/03/12", 9, 3, 10, 100, 500);
    EXPECT_EQ(screen->bars.back().volume, 0);

    // A series of one bar: updated with the day's running volume, no neighbour read.
    KBarRecord only;
    only.dateLabel2 = "2025/03/12 09:05";
    only.open = only.high = only.low = only.close = 50;
    only.volumeCopy = 100;
    screen->bars = { only };
    screen->MergeLiveMinuteBar(5, "2025/03/12", 9, 4, 0, 51, 140);
    ASSERT_EQ(screen->bars.size(), 1u);
    EXPECT_EQ(screen->bars.back().volume, 140);
    EXPECT_EQ(screen->bars.back().close, 51);
}

// The shared week and month cases: the day's lots join a week or month row dated before the day,
// a row the service dated today holds them already, and the week across the new year is one bar.
TEST_F(KLineSeries, WeekAndMonthBarsFoldTheDayByTheSharedRule)
{
    OpenPage("2330", ViewDetailUI::Week);
    using namespace period_fold;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const bool week = c.period == Period::Week;
        screen->periodIndex = week ? ViewDetailUI::Week : ViewDetailUI::Month;
        auto& list = week ? hub().weekKLineList : hub().monthKLineList;
        list.Clear();
        list.PushBack(Candle("20230102", 90, 95, 85, 92, 7000));
        list.PushBack(Candle(c.rowDate, 100, 110, 95, 105, kRowVolume));
        SetKey(list, "2330");
        char time[16];
        std::snprintf(time, sizeof time, "%04d%02d%02d100000", c.year, c.month, c.day);
        PutTrade("2330", "120", time, kDayTotal);
        Frames(1);
        if (week)
            screen->BuildWeekBars();
        else
            screen->BuildMonthBars();
        ASSERT_EQ(screen->bars.size(), c.joins ? 2u : 3u);
        const KBarRecord& last = screen->bars.back();
        EXPECT_EQ(last.close, 120);
        EXPECT_EQ(last.dateLabel2, GetString(107, c.year, c.month, c.day));
        EXPECT_EQ(last.volume, FoldedVolume(c));
        if (c.joins) {
            // The high only rises, the low only falls.
            EXPECT_EQ(last.high, 130);
            EXPECT_EQ(last.low, 90);
        } else {
            EXPECT_TRUE(last.date.empty()) << "a live bar carries no date text";
        }
    }
}

TEST_F(KLineSeries, CalendarEventsTagTheirDaysWithOneAnnualMeetingKindAMonth)
{
    OpenPage();
    FillDays(12);
    auto& calendar = hub().calendarList;
    const auto event = [](const char* date, int kind) {
        // The stock calendar's rows carry the event's day in their first column.
        auto* row = new GameCenter::CalendarData();
        row->text3 = date;
        row->text1 = "2330";
        row->categoryIndex = kind;
        return row;
    };
    calendar.PushBack(event("20250304", 1));
    calendar.PushBack(event("20250306", 1));
    calendar.PushBack(event("20250306", 3));
    calendar.PushBack(event("20250310", 3));
    calendar.PushBack(event("20250311", -1));
    SetKey(calendar, "2330");
    screen->BuildDayBars();
    std::map<std::string, std::vector<int>> tagged;
    for (const KBarRecord& bar : screen->bars) {
        if (!bar.values.empty())
            tagged[bar.date] = bar.values;
    }
    const std::map<std::string, std::vector<int>> expected = { { "20250304", { 1 } }, { "20250306", { 3 } },
        { "20250310", { 3 } } };
    EXPECT_EQ(tagged, expected);
}

TEST_F(KLineSeries, DayBarsLabelMonthsAndYearsAndSkipShortDates)
{
    OpenPage();
    auto& list = hub().dayKLineList;
    for (const char* date : { "20241230", "20241231", "2025010", "20250102", "20250103", "20250203" })
        list.PushBack(Candle(date, 10, 11, 9, 10, 100));
    SetKey(list, "2330");
    screen->BuildDayBars();
    std::vector<std::string> labels;
    for (const KBarRecord& bar : screen->bars)
        labels.push_back(bar.periodLabel);
    EXPECT_EQ(labels, (std::vector<std::string> { "12", "", "2025", "", "02" }));
    EXPECT_EQ(screen->bars[0].dateLabel2, "2024/12/30");
    EXPECT_EQ(screen->bars[0].label, "12/30");
}

TEST_F(KLineSeries, TheVolumeAxisEndsAboveTheLargestVolume)
{
    OpenPage();
    const std::pair<int, int> cases[] = { { 999, 1000 }, { 1000, 2000 }, { 0, 100 }, { 99, 100 }, { 100, 200 },
        { 15300, 16000 } };
    for (const auto& [largest, top] : cases) {
        KBarRecord bar;
        bar.open = bar.close = 10;
        bar.high = 11;
        bar.low = 9;
        bar.volume = largest;
        screen->bars = { bar, bar };
        screen->bars[0].volume = largest / 2;
        screen->visibleBars = 2;
        screen->ComputeScales();
        EXPECT_EQ(screen->volumeTop, top) << largest;
    }
}

TEST_F(KLineSeries, PriceRangeLabelsAndProfileFollowTheVisibleBars)
{
    OpenPage();
    screen->CheckBox(ViewDetailUI::VolumeCheck)->SetChecked(true);
    KBarRecord a;
    a.open = 23.4f, a.close = 24.0f, a.high = 24.2f, a.low = 23.4f, a.volume = 10;
    // Pairs from the highest price down, as the day's price-volume list gives them.
    a.pairs = { { 24.2f, 5 }, { 23.8f, 7 }, { 23.4f, 3 } };
    KBarRecord b = a;
    b.high = 25.1f;
    // A live bar's pairs ascend: the range is still the true lowest and highest price.
    b.pairs = { { 24.0f, 2 }, { 25.1f, 9 } };
    screen->bars = { a, b };
    screen->visibleBars = 2;
    screen->ComputeScales();
    ASSERT_EQ(screen->priceLabels.size(), 6u);
    EXPECT_GT(screen->priceTop, 25.1f);
    EXPECT_LT(screen->priceBottom, 23.4f);
    EXPECT_EQ(screen->priceLabels.front().y, 0);
    ASSERT_FALSE(screen->priceProfile.empty());
    EXPECT_NEAR(screen->priceProfile.front().price, 23.4f, 0.001f);
    EXPECT_NEAR(screen->priceProfile.back().price, 25.1f, 0.001f);
    EXPECT_EQ(screen->priceProfile.size(), 35u) << "one level per 0.05 from 23.40 to 25.10";
    EXPECT_EQ(screen->priceProfileMax, 9);
    EXPECT_EQ(screen->highBarSlot, 1);
    EXPECT_EQ(screen->lowBarSlot, 0);

    // Switching the profile off empties it at the next scale; equal prices keep a positive range.
    screen->CheckBox(ViewDetailUI::VolumeCheck)->SetChecked(false);
    KBarRecord flat;
    flat.open = flat.close = flat.high = flat.low = 50;
    screen->bars = { flat };
    screen->visibleBars = 1;
    screen->ComputeScales();
    EXPECT_TRUE(screen->priceProfile.empty());
    EXPECT_GT(screen->priceTop, screen->priceBottom);
    for (const PriceLabel& label : screen->priceLabels)
        EXPECT_EQ(label.text.find("nan"), std::string::npos);
}

// A stream trade counts at its price's own level in whole hundredths, in every tick band, also where
// the price arrives as the binary number just below it (40.80 as 40.7999...).
TEST_F(KLineSeries, StreamTradesCountAtTheirOwnPriceLevel)
{
    OpenPage();
    ASSERT_NE(screen->quote, nullptr);
    const std::pair<double, int> cases[] = { { 9.99, 999 }, { 18.4, 1840 }, { 18.65, 1865 }, { 40.8, 4080 }, { 70.3, 7030 },
        { 153.35, 15335 }, { 153.5, 15350 }, { 578.0, 57800 }, { 1005.0, 100500 } };
    SubscriptionHub& hubs = SubscriptionHub::Instance();
    {
        DravelStock& record = hubs.GetOrCreateStock("2330");
        CS_AutoLock lock(hubs.Lock());
        record.match = "40.8,3,1500,100,20250312095959,40.8,40.8,7";
        for (const auto& [price, level] : cases) {
            MatchTick tick;
            tick.price = price;
            tick.volume = level % 7 + 1;
            record.ticks.push_back(tick);
        }
    }
    screen->quote->matchTime = "2025/03/12 09:59:59";
    screen->detailsLoaded = true;
    screen->ticksConsumed = 0;
    screen->tickVolumeByPrice.clear();
    screen->CountStreamTicks();
    std::map<int, int> expected;
    for (const auto& [price, level] : cases)
        expected[level] = level % 7 + 1;
    EXPECT_EQ(screen->tickVolumeByPrice, expected);
}

TEST_F(KLineSeries, TheCrosshairFindsTheSlotUnderThePointer)
{
    OpenPage();
    FillDays(20);
    screen->windowSlots = screen->visibleBars = 10;
    screen->RebuildSeries();
    ASSERT_EQ(screen->bars.size(), 20u);
    const float step = screen->barStep;
    ASSERT_GT(step, 0);
    ASSERT_EQ(screen->MainScrollBar()->GetPosition(), 10);
    struct Case {
        float x;    // in slots
        int slot;
    };
    const Case cases[] = { { 0.5f, 0 }, { 3.2f, 3 }, { 9.9f, 9 }, { 1.0f, 1 } };
    // A double click shows the crosshair; the pointer then moves it.
    screen->OnChartDoubleClick(nullptr, 0, 0, 10);
    for (const Case& c : cases) {
        screen->OnChartPointerMove(nullptr, static_cast<int>(c.x * step), 10);
        EXPECT_TRUE(screen->cursorShown);
        EXPECT_EQ(screen->cursorSlot, c.slot) << c.x;
        EXPECT_EQ(screen->cursorX, static_cast<int>((static_cast<float>(c.slot) + 0.5f) * step)) << c.x;
    }
    EXPECT_TRUE(screen->scrolledBack);
}

TEST_F(KLineSeries, TheWheelZoomsAroundTheNewestVisibleBar)
{
    OpenPage();
    FillDays(30);
    screen->windowSlots = screen->visibleBars = 12;
    screen->RebuildSeries();
    const int lastVisible = screen->MainScrollBar()->GetPosition() + screen->visibleBars;
    screen->OnWheel(nullptr, 0, 0, 5);
    EXPECT_EQ(screen->visibleBars, 10) << "never fewer than ten";
    EXPECT_EQ(screen->MainScrollBar()->GetPosition() + screen->visibleBars, lastVisible);
    screen->OnWheel(nullptr, 0, 0, -100);
    EXPECT_EQ(screen->visibleBars, 30);
    EXPECT_EQ(screen->MainScrollBar()->GetPosition(), 0);

    FillDays(5);
    screen->RebuildSeries();
    screen->OnWheel(nullptr, 0, 0, 3);
    EXPECT_EQ(screen->visibleBars, 5) << "the minimum is capped by the bars there are";
    EXPECT_EQ(screen->MainScrollBar()->GetMax(), 0);
}

// A series of one bar or a few stands at the width a full window gives each bar, not stretched over
// the chart; a trade that raises the newest bar's volume raises the volume axis with it, and one
// that opens a new bar brings it into the window at once.
TEST_F(KLineSeries, AFewBarsKeepTheirWidthAndTheLiveBarStaysUnderTheAxes)
{
    OpenPage();
    ASSERT_FALSE(screen->streamId.empty());
    FillDays(1);
    screen->RebuildSeries();
    ASSERT_EQ(screen->bars.size(), 1u);
    const float slot = static_cast<float>(ControlOf(*screen, "ChartPanel")->GetWidth()) / 120;
    EXPECT_FLOAT_EQ(screen->barStep, slot) << "one bar is not as wide as the chart";

    PutTrade("2330", "101", "20250303100000", 50000);
    Post(EventStockStreamReady, 0, 1, screen->streamId);
    Frames(1);
    ASSERT_EQ(screen->bars.size(), 1u);
    ASSERT_EQ(screen->bars.back().volume, 50000);
    EXPECT_GE(screen->volumeTop, 50000) << "the axis tops at or above the bar the trade raised";

    PutTrade("2330", "102", "20250304100000", 60000);
    Post(EventStockStreamReady, 0, 1, screen->streamId);
    Frames(1);
    ASSERT_EQ(screen->bars.size(), 2u) << "a new day";
    EXPECT_EQ(screen->visibleBars, 2) << "the window takes in the bar the trade added";
    EXPECT_FLOAT_EQ(screen->barStep, slot);
}

TEST_F(KLineSeries, APeriodSwitchStartsItsChainAndResetsTheView)
{
    OpenPage();
    screen->subChartType = 9;
    screen->visibleBars = 40;
    screen->SelectPeriod(screen->PeriodButton(ViewDetailUI::Week));
    EXPECT_EQ(screen->periodIndex, ViewDetailUI::Week);
    EXPECT_EQ(screen->subChartType, 0) << "week bars offer no ATR panel";
    EXPECT_EQ(screen->visibleBars, 120);
    EXPECT_GT(screen->ChainCountdown(ViewDetailUI::WeekKStep), 0);
    EXPECT_EQ(screen->ChainCountdown(ViewDetailUI::DayKStep), 0);
    EXPECT_FALSE(screen->IsInCheckStrip(screen->CheckBox(ViewDetailUI::SarCheck)));
    screen->SelectLowerType(screen->TypeButton(ViewDetailUI::kGuideType));
    screen->SelectPeriod(screen->PeriodButton(ViewDetailUI::Min1));
    EXPECT_EQ(screen->subChartType, ViewDetailUI::kGuideType) << "the guide is offered by every period";
    EXPECT_TRUE(screen->rebuildPending);
    EXPECT_TRUE(ControlOf(*screen, "NetFlowPanel")->IsVisible());
    EXPECT_FALSE(ControlOf(*screen, "RestoreButton")->IsVisible());
    screen->SelectPeriod(screen->PeriodButton(ViewDetailUI::Min3));
    EXPECT_FALSE(ControlOf(*screen, "NetFlowPanel")->IsVisible());
}

TEST_F(KLineSeries, TheDetachedPageFillsItsWindow)
{
    auto* detached = new ViewIndependentDetailUI();
    screen = detached;
    ASSERT_TRUE(detached->Open(false));
    detached->OpenStock("2330", ViewDetailUI::Day);
    detached->SetVisible(true);
    detached->SetSize(1280, 720);
    Frames(2);
    VC_Control* background = ControlOf(*detached, "BgPanel");
    VC_Control* filter = ControlOf(*detached, "FilterPanel");
    VC_Control* chart = ControlOf(*detached, "ChartPanel");
    EXPECT_EQ(background->GetWidth(), 1280);
    EXPECT_EQ(filter->GetTop() + filter->GetHeight(), background->GetTop() + background->GetHeight())
        << "the filter row sits at the page's bottom";
    EXPECT_LE(filter->GetTop() + filter->GetHeight(), 720) << "inside the window";
    EXPECT_GT(chart->GetHeight(), 0);
    EXPECT_EQ(detached->periodIndex, ViewDetailUI::Day);
    EXPECT_TRUE(detached->PeriodButton(ViewDetailUI::Day)->IsDown());
    // No bars yet: the page says so.
    EXPECT_TRUE(ControlOf(*detached, "NoneLabel")->IsVisible());
    Save("kline_detached_no_data");
    FillDays(20);
    detached->RebuildSeries();
    EXPECT_FALSE(ControlOf(*detached, "NoneLabel")->IsVisible());
    Frames(2);
    Save("kline_detached_1280");
}

} // namespace

// The dealers' panel draws their hedging line, often many times their own account's net, on the
// panel's range: the range takes in both.
TEST_F(KLineSeries, TheDealersRangeTakesInTheirHedging)
{
    OpenPage();
    KBarRecord bar;
    bar.open = bar.close = bar.high = bar.low = 10;
    bar.chips[4] = 40;
    bar.chips[5] = 600;
    KBarRecord other = bar;
    other.chips[4] = -20;
    other.chips[5] = -300;
    screen->bars = { bar, other };
    screen->visibleBars = 2;
    screen->ComputeScales();
    EXPECT_GE(screen->subChartRange[3][0], 600.0f);
    EXPECT_LE(screen->subChartRange[3][1], -300.0f);
}

// A DIF of 60 over a signal of -40 draws a histogram bar of 100, longer than either line: the
// MACD panel's range takes in the histogram, so its largest bar stays inside the panel.
TEST_F(KLineSeries, TheMacdRangeTakesInTheHistogram)
{
    OpenPage();
    KBarRecord bar;
    bar.open = bar.close = bar.high = bar.low = 10;
    bar.macdSignal = -40;
    bar.macdHistogram = 100;
    KBarRecord other = bar;
    other.macdSignal = 20;
    other.macdHistogram = -30;
    screen->bars = { bar, other };
    screen->visibleBars = 2;
    screen->ComputeScales();
    EXPECT_FLOAT_EQ(screen->subChartRange[4][0], 100.0f);
    EXPECT_FLOAT_EQ(screen->subChartRange[4][1], -100.0f);
}
