// The price-volume tab over a stock page of its own making: the range request, the rebuild from the
// page's values and the hub's range lists, the chart's drawing on a recording painter, the crosshair
// and the hover hint.
#include "screens/holders/AnalysePriceUI.h"

#include "tests/app/screens/holders/HolderTabFixture.h"

#include "app/DailyReset.h"

#include "data/DataHubEvents.h"
#include "data/QuoteRecords.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/StringPreset.h"
#include "stream/SubscriptionHub.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenEvents.h"
#include "ui/StockPageHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

MinuteBar Minute(int seconds, float close, float average)
{
    MinuteBar bar;
    bar.seconds = seconds;
    bar.close = close;
    bar.averagePrice = average;
    bar.volume = 5;
    char time[32];
    std::snprintf(time, sizeof time, "2025/03/12 %02d:%02d", 9 + seconds / 3600, seconds / 60 % 60);
    bar.time = time;
    return bar;
}

bool SameColour(const ColorF& a, const ColorF& b)
{
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

class AnalysePriceUITest : public HolderTabFixture<AnalysePriceUI> {
protected:
    void SetUp() override
    {
        HolderTabFixture::SetUp();
        page.refPrice = 585;
        page.limitUpPrice = 643;
        page.limitDownPrice = 527;
        page.dayHigh = 590;
        page.dayLow = 580;
        page.matchValue = 585;
        page.lastPrice = 586;
        page.totalVolume = 100;
        page.priceVolume = { { 58000, 40 }, { 58500, 60 } };
        page.minuteBars = { Minute(0, 584, 584), Minute(60, 587, 585), Minute(300, 583, 585) };
    }
    // The hub's seven range lists as the reply leaves them, for the symbol: range k has k lots at 590,
    // 580, 575.5 (off the grid) and 570, highest first.
    void FillRanges(const std::string& symbol)
    {
        for (size_t k = 0; k < hub().priceVolumeLists.size(); ++k) {
            auto& list = hub().priceVolumeLists[k];
            list.Clear();
            for (float price : { 590.0f, 580.0f, 575.5f, 570.0f }) {
                auto* level = new GameCenter::PriceVolume();
                level->price = price;
                level->volume = static_cast<int32_t>(k + 1);
                list.PushBack(level);
            }
            KeyFor(list, symbol);
        }
    }
    size_t RangeRequests() { return TakeSent("priceVolumeSum/2330").size(); }
    void ClickRange(int k) { tab->SelectRange(tab->rangeButtons[static_cast<size_t>(k)]); }
    VC_Control& Chart() { return *tab->chartPanel; }
};

// Today alone asks for nothing; a range asks once for the stock, and clicks while the reply is on its
// way send nothing more; the reply builds the range's rows, after which no click asks again. Another
// stock asks again; a failed reply lets the next click ask again.
TEST_F(AnalysePriceUITest, RangesAreAskedForOncePerStock)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    EXPECT_EQ(RangeRequests(), 0u);
    EXPECT_GE(page.consumed, 1);
    ASSERT_EQ(tab->chart.rows.size(), 11u);
    EXPECT_EQ(tab->chart.rows[5].todayVolume, 60);

    ClickRange(3);
    const auto sent = TakeSent("priceVolumeSum/2330");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->tag, "AnalysePriceUI");
    ClickRange(4);
    ClickRange(3);
    EXPECT_EQ(RangeRequests(), 0u) << "the request is on its way";
    EXPECT_TRUE(static_cast<VC_Button*>(tab->rangeButtons[3])->IsDown());
    EXPECT_FALSE(static_cast<VC_Button*>(tab->rangeButtons[4])->IsDown());

    FillRanges("2330");
    tab->Event(EventPriceVolumeReady);
    ASSERT_EQ(tab->windowRows.size(), 4u);
    EXPECT_EQ(tab->windowRows[0].rangeVolume, 3); // range 3, the third list
    Frames(1);
    // 590 to 570 now, and 575.5 appended below as a row of no height.
    ASSERT_EQ(tab->chart.rows.size(), 22u);
    EXPECT_EQ(tab->chart.rows.front().rangeVolume, 3);
    EXPECT_FLOAT_EQ(tab->chart.rows.back().height, 0);
    EXPECT_EQ(tab->chart.rows.back().priceText, "576");
    ClickRange(7);
    EXPECT_EQ(RangeRequests(), 0u);
    EXPECT_EQ(tab->windowRows[0].rangeVolume, 7);

    // Another stock: the frame empties the lists; the chosen range asks at once.
    for (auto& list : hub().priceVolumeLists)
        list.Clear();
    page.symbol = "2317";
    tab->Event(EventStockOpened);
    EXPECT_EQ(TakeSent("priceVolumeSum/2317").size(), 1u);
    tab->Event(EventPriceVolumeReady, 9038);
    ClickRange(2);
    EXPECT_EQ(TakeSent("priceVolumeSum/2317").size(), 1u) << "a failed reply does not stop the next ask";
    // A late reply of the stock before is not taken for this one's.
    FillRanges("2330");
    tab->Event(EventPriceVolumeReady);
    EXPECT_TRUE(tab->windowRows.empty());

}

// A refused range reply leaves the range shown without its part no longer: it is asked for again at
// the refusals' pace (1 s, then 2 s), after a 401 once the new token is there, and nothing is asked
// once the ranges came. The daily reset empties the ranges of the day before, and a range shown
// over it is asked for again.
TEST_F(AnalysePriceUITest, ARefusedRangeIsAskedAgainAtThePaceOrWithTheNewTokenAndAgainAfterTheReset)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    ClickRange(3);
    ASSERT_EQ(RangeRequests(), 1u);
    for (const int pauseMs : { 1000, 2000 }) {
        SCOPED_TRACE(pauseMs);
        tab->Event(EventPriceVolumeReady, 500);
        Frames(pauseMs / 100 - 2, 100);
        EXPECT_EQ(RangeRequests(), 0u) << "not before the pause";
        Frames(4, 100);
        ASSERT_EQ(RangeRequests(), 1u) << "asked again after it";
    }
    tab->Event(EventPriceVolumeReady, 401);
    Frames(60, 100);
    EXPECT_EQ(RangeRequests(), 0u) << "not before a new token";
    hub().marketDataToken.Set("token");
    tab->Event(EventAuthTokenReady, 0);
    Frames(2, 100);
    ASSERT_EQ(RangeRequests(), 1u) << "the same ask with the new token";
    FillRanges("2330");
    tab->Event(EventPriceVolumeReady);
    Frames(2, 100);
    EXPECT_EQ(tab->chart.rows.front().rangeVolume, 3);
    Frames(100, 100);
    EXPECT_EQ(RangeRequests(), 0u) << "the ranges came: nothing more";

    ClearDailyLists(hub());
    for (auto& list : hub().priceVolumeLists)
        EXPECT_EQ(list.Count(), 0u) << "the reset empties the ranges of the day before";
    tab->Event(EventDailyReset);
    EXPECT_EQ(RangeRequests(), 1u) << "the range shown is asked for again";
    Frames(2, 100);
    EXPECT_EQ(tab->chart.rows.front().rangeVolume, 0) << "no range figure of the day before";
}

TEST_F(AnalysePriceUITest, AHiddenTabTakesNoMessages)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    ClickRange(1);
    FillRanges("2330");
    tab->SetVisible(false);
    tab->Event(EventPriceVolumeReady);
    EXPECT_TRUE(tab->windowRows.empty());
}

// Bars are boxes while the last row has height, else every bar is a line; each row as tall as a label
// is labelled with its price; the hovered row takes the lighter colours.
TEST_F(AnalysePriceUITest, BarsAreBoxesOrLinesByTheLastRowsHeight)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    tab->hoveredRow = 5;
    painter.Clear();
    tab->DrawChart(&Chart());
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].mode, 4u);
    // Two rows of lots, one box each (six vertices), the hovered one (585) lighter.
    ASSERT_EQ(painter.vertices[0].vertices.size(), 12u);
    EXPECT_GT(painter.vertices[0].vertices[0].r, 90); // 585, hovered: #62668e
    EXPECT_LT(painter.vertices[0].vertices[6].r, 60); // 580: #313347
    const VC_Control* label = FindLayoutControl(*tab, "TimeLabel");
    ASSERT_NE(label, nullptr);
    const auto stamps = painter.StampsOf(label);
    ASSERT_FALSE(stamps.empty());
    EXPECT_EQ(stamps.front()->caption, "590");

    ClickRange(1);
    FillRanges("2330");
    tab->Event(EventPriceVolumeReady);
    Frames(1);
    ASSERT_FLOAT_EQ(tab->chart.lastRowHeight, 0);
    painter.Clear();
    tab->DrawChart(&Chart());
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].mode, 1u);
    const auto& lines = painter.vertices[0].vertices;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size() % 2, 0u);
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        EXPECT_FLOAT_EQ(lines[i].y, lines[i + 1].y);
}

TEST_F(AnalysePriceUITest, WithoutRowsOnlyTheNoDataLabelIsDrawn)
{
    page.dayHigh = page.dayLow = 0;
    page.priceVolume.clear();
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    ASSERT_TRUE(tab->chart.rows.empty());
    painter.Clear();
    tab->DrawChart(&Chart());
    ASSERT_EQ(painter.stamps.size(), 1u);
    EXPECT_EQ(painter.stamps[0].control, tab->noDataLabel);
    EXPECT_EQ(painter.stamps[0].left, Chart().GetLeft());
    EXPECT_EQ(painter.stamps[0].caption, GetString(87));
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(painter.segmentLists.empty());
}

// 584 -> 587 crosses the reference (585): green up to the line, red above it; 587 -> 583 crosses back.
TEST_F(AnalysePriceUITest, APriceSegmentAcrossTheReferenceIsSplitThere)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    painter.Clear();
    tab->DrawChart(&Chart());
    const float band = static_cast<float>(Chart().GetHeight()) - tab->chart.lastRowHeight;
    const float referenceY = static_cast<float>(Chart().GetTop()) + tab->chart.lastRowHeight / 2
        + tab->chart.PriceY(585, band);
    int red = 0, green = 0, white = 0;
    for (const auto& list : painter.segmentLists) {
        const int pairs = static_cast<int>(list.points.size() / 2);
        if (SameColour(list.colour, kRiseColour))
            red += pairs;
        else if (SameColour(list.colour, kFallColour))
            green += pairs;
        else if (SameColour(list.colour, kEvenColour))
            white += pairs;
        if (SameColour(list.colour, kRiseColour) || SameColour(list.colour, kFallColour)) {
            for (size_t i = 0; i + 1 < list.points.size(); i += 2)
                EXPECT_TRUE(std::abs(list.points[i].y - referenceY) < 0.01f || std::abs(list.points[i + 1].y - referenceY) < 0.01f)
                    << "each part ends on the reference line";
        }
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(green, 2);
    EXPECT_EQ(white, 2) << "the average line";
}

// A double click puts the crosshair on the minute within half a minute of the pointer, or on the
// minute before the first one right of it; beyond the last minute it stays off; a second one hides it.
TEST_F(AnalysePriceUITest, TheCrosshairSnapsToTheNearestMinute)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    const float perMinute = static_cast<float>(Chart().GetWidth()) * 60 / 16200;
    const struct {
        float minutes;
        int index;
        bool on;
    } cases[] = { { 1.2f, 1, true }, { 0.1f, 0, true }, { 3.0f, 1, true }, { 5.2f, 2, true }, { 5.6f, -1, false } };
    for (const auto& c : cases) {
        tab->crosshairOn = false;
        tab->crosshairIndex = -1;
        tab->OnChartDoubleClick(static_cast<int>(c.minutes * perMinute), 10);
        EXPECT_EQ(tab->crosshairOn, c.on) << c.minutes;
        EXPECT_EQ(tab->crosshairIndex, c.index) << c.minutes;
    }
    tab->OnChartDoubleClick(static_cast<int>(perMinute), 10);
    ASSERT_TRUE(tab->crosshairOn);
    EXPECT_EQ(static_cast<VC_Label*>(FindLayoutControl(*tab, "XLabel"))->GetCaption(), "09:01");
    EXPECT_EQ(static_cast<VC_Label*>(FindLayoutControl(*tab, "YLabel"))->GetCaption(), GetString(9, 587.0));
    tab->OnChartDoubleClick(static_cast<int>(perMinute), 10);
    EXPECT_FALSE(tab->crosshairOn);
}

// Hovering a row of lots shows its hint on the next frame, at the chart's top for a row in the lower
// half; a row without lots shows none; leaving the chart hides it.
TEST_F(AnalysePriceUITest, TheHintFollowsARowWithLots)
{
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    VC_HTMLViewer* hint = tab->hintViewer;
    ASSERT_NE(hint, nullptr);
    const PriceVolumeRow& low = tab->chart.rows[10]; // 580, 40 lots, at the bottom
    tab->OnChartMouseEnter();
    tab->OnChartMouseMove(10, static_cast<int>(tab->chart.rows[1].y + tab->chart.rows[1].height / 2));
    Frames(1);
    EXPECT_FALSE(hint->IsVisible()) << "589 has no lots";
    tab->OnChartMouseMove(10, static_cast<int>(low.y + low.height / 2));
    EXPECT_EQ(tab->hoveredRow, 10);
    Frames(1);
    EXPECT_TRUE(hint->IsVisible());
    EXPECT_EQ(hint->GetTop(), Chart().GetTop());
    ASSERT_EQ(hint->documentText.size(), 1u);
    EXPECT_NE(hint->documentText[0].find("580.00"), std::string::npos);
    EXPECT_NE(hint->documentText[0].find("40(40.00%)"), std::string::npos);
    tab->OnChartMouseMove(10, static_cast<int>(tab->chart.rows[5].y + 2));
    Frames(1);
    EXPECT_EQ(hint->GetTop(), Chart().GetTop() + Chart().GetHeight() - hint->GetHeight());
    tab->OnChartMouseLeave();
    EXPECT_FALSE(hint->IsVisible());
    EXPECT_EQ(tab->hoveredRow, -1);
}

// The trade list is the hub's trades of the stock, newest first, in six cells a trade.
TEST_F(AnalysePriceUITest, TheDetailListShowsTheStocksTradesNewestFirst)
{
    TickStore& ticks = SubscriptionHub::Instance().GetOrCreateStock("2330").ticks;
    const auto trade = [](const char* time, double price, double bid, double ask) {
        MatchTick tick;
        tick.timeText = time;
        tick.price = price;
        tick.volume = 3;
        tick.bidPrice = bid;
        tick.askPrice = ask;
        return tick;
    };
    ticks.push_back(trade("2025/03/12 09:00:10", 584, 0, 585));
    ticks.push_back(trade("2025/03/12 09:05:10", 586, -1, 586));
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    VC_Listbox* list = tab->detailListBox;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->CellCount(), 12u);
    EXPECT_EQ(list->CellText(0), "09:05:10");
    EXPECT_EQ(list->CellText(1), "0n- -");
    EXPECT_EQ(list->CellText(7), "0n" + GetString(147));
}

} // namespace
