// The emerging board's intraday chart, where it differs from the listed stocks' chart: the day to
// 15:00, the live point one minute after the last, volumes in thousands of shares, the substitute
// band in the book, the automatic range of "ES" stocks, the axis that always widens, the marker of a
// single point, bars for volumes and the arrow keys on the cursor.
#include "tests/app/screens/charts/IntradayChartFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/support/ScreenCheckExceptions.h"

#include "screens/charts/AnalyseUnlistedChartMiniUI.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/ShellEvents.h"
#include "stream/MatchTick.h"
#include "stream/SubscriptionHub.h"
#include "ui/ScreenEvents.h"

#include <gtest/gtest.h>

namespace {

using EmergingChart = ChartProbe<AnalyseUnlistedChartUI>;

// The compact chart under its own class name, for the screen check's named exceptions, with its book.
class CompactProbe : public ChartProbe<AnalyseUnlistedChartMiniUI> {
public:
    using ChartProbe::ChartProbe;
    std::string GetClassName() const override { return "AnalyseUnlistedChartMiniUI"; }
    using AnalyseRealtimeChartUI::book;
};

// The full chart under its own class name, for the screen check's named exceptions.
class FullProbe : public ChartProbe<AnalyseUnlistedChartUI> {
public:
    using ChartProbe::ChartProbe;
    std::string GetClassName() const override { return "AnalyseUnlistedChartUI"; }
};

class UnlistedChart : public IntradayChartFixture {
protected:
    void Ticks(const std::vector<std::string>& trades)
    {
        SubscriptionHub& hubs = SubscriptionHub::Instance();
        DravelStock& record = hubs.GetOrCreateStock("2330");
        CS_AutoLock lock(hubs.Lock());
        record.ticks.clear();
        for (const std::string& trade : trades) {
            MatchTick tick;
            tick.Parse(trade);
            record.ticks.push_back(tick);
        }
    }
};

TEST_F(UnlistedChart, TheDayRunsToThreeAndTheLivePointFollowsTheLastMinute)
{
    EmergingChart* chart = OpenChart<AnalyseUnlistedChartUI>();
    const int width = chart->c.realTimePanel->GetWidth();
    ASSERT_EQ(chart->timeAxisLabels.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(chart->timeAxisLabels[i].position, static_cast<int>(i) * width / 6) << i;
    EXPECT_EQ(chart->timeAxisLabels[6].text, "15:00");

    // The live point is one minute after the last, at the last price, with the last minute's volume;
    // the quote's own time plays no part.
    Quote(101, 99, 100.5, 1500, "09:02:30");
    Minutes(chart, { Minute(60, 100, 1500), Minute(14400, 101, 2500) });
    EXPECT_EQ(chart->livePoint.seconds, 14460);
    EXPECT_FLOAT_EQ(chart->livePoint.close, 100.5f);
    EXPECT_EQ(chart->livePoint.volume, 2500);
    // Volume bars for the minutes only, three quarters of a minute wide.
    VC_Control& volumes = *chart->c.realTimeVolumePanel;
    painter.Clear();
    chart->DrawVolumeChart(&volumes);
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_NEAR(painter.fills[0].width, volumes.GetWidth() / 21600.0f * 45, 1e-3);
    EXPECT_FLOAT_EQ(painter.fills[1].y, static_cast<float>(volumes.GetTop()));

    // A last minute at 15:00 has no live point after it: one point, a marker and no fill.
    Minutes(chart, { Minute(21600, 101, 10) });
    EXPECT_EQ(chart->livePoint.seconds, -1);
    painter.Clear();
    chart->DrawPriceChart(chart->c.realTimePanel);
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_EQ(painter.StampsOf(chart->c.shineCenterPanel).size(), 1u);
}

TEST_F(UnlistedChart, EmergingStocksKeepTheAutomaticRangeAndTheAxisAlwaysWidens)
{
    EmergingChart* chart = OpenChart<AnalyseUnlistedChartUI>();
    VC_Button* mode = chart->c.modeButton;
    mode->SetDown(true);
    frame->exchange = "ES";
    Post(EventStockOpened);
    Frames(1);
    EXPECT_FALSE(mode->IsVisible());
    EXPECT_FALSE(mode->IsDown());

    // Without limits and a day 25 % up the band is ±30 %; a price beyond the axis still widens it,
    // even on the limit axis of another market.
    frame->exchange = "OTC";
    Post(EventStockOpened);
    Frames(1);
    EXPECT_TRUE(mode->IsVisible());
    mode->SetDown(true);
    Quote(125, 100, 125, 10, "10:00:00", 9999, 9999);
    Minutes(chart, { Minute(60, 100, 10), Minute(120, 125, 10, 135, 100) });
    EXPECT_NEAR(chart->limitUp, 130, 1e-9);
    EXPECT_NEAR(chart->limitDown, 70, 1e-9);
    EXPECT_NEAR(chart->valueHigh, 135, 1e-4);
    EXPECT_NEAR(chart->valueLow, 65, 1e-4);
}

TEST_F(UnlistedChart, TheTickListHasFiveColumnsWithVolumesInThousands)
{
    EmergingChart* chart = OpenChart<AnalyseUnlistedChartUI>();
    Quote(101, 99, 100, 10, "10:00:00", 9999, 9999);
    // price, volume, total, value4, time, bid, ask, seq; prices from 50 show one decimal
    Ticks({ "100,1500,1500,0,20250312100001,0,-1,1", "110,250,1750,0,20250312100002,99,101,2" });
    Post(EventQuoteRefreshed);
    Frames(1);
    const std::vector<std::string> items = Cells(*chart->c.detailListBox);
    const std::vector<std::string> expected = {
        "10:00:02", "0g99.0", "0r101.0", "0r110.0", "0r0.25", // the raw limits of 9999 mark no trade
        "10:00:01", "0n\xe5\xb8\x82\xe5\x83\xb9", "0n- -", "0n100.0", "0n1.5", // no bid or ask: by the reference
    };
    EXPECT_EQ(items, expected);
}

TEST_F(UnlistedChart, TheArrowKeysMoveTheCursorWithinTheDay)
{
    EmergingChart* chart = OpenChart<AnalyseUnlistedChartUI>();
    Quote(101, 99, 100, 10, "10:00:00");
    Minutes(chart, { Minute(60, 100, 10), Minute(120, 101, 10) });
    chart->OnChartDoubleClick(nullptr, 0, 1, 10);
    ASSERT_TRUE(chart->cursorOn);
    ASSERT_EQ(chart->cursorMinute, 0);
    struct Step {
        int key;
        int minute;
    };
    const Step steps[] = { { 37, 0 }, { 39, 1 }, { 39, 1 }, { 65, 1 }, { 37, 0 } };
    for (const Step& step : steps) {
        Post(EventKeyDown, step.key);
        Frames(1);
        EXPECT_EQ(chart->cursorMinute, step.minute) << step.key;
    }
}

} // namespace

TEST_F(UnlistedChart, TheFirstShowingFillsThePulseOfThirteenKeysScaledByTheDotAndLaterShowingsKeepIt)
{
    EmergingChart* chart = OpenChart<AnalyseUnlistedChartUI>();
    VC_Control* dot = ControlOf(*chart, "DotPanel");
    ASSERT_NE(dot, nullptr);
    const float w = static_cast<float>(dot->GetWidth());
    ASSERT_GT(w, 0.0f);
    KeyFrameSet<Vector2<float>>& pulse = chart->pulseTrack;
    ASSERT_EQ(pulse.GetKeyCount(), 13);
    EXPECT_EQ(pulse.GetInterpolationMode(), 1);
    EXPECT_FLOAT_EQ(pulse.GetLastTime(), 2.0f);
    // Swelling at half a second, shrinking at a second and a half, back where it began at two;
    // linear between the keys.
    const struct {
        float time, x, y;
    } points[] = { { 0.0f, 1.0f, -1.0f }, { 0.5f, 1.1f, 0.0f }, { 1.0f, 1.0f, 1.0f }, { 1.5f, 0.8f, 0.0f },
        { 2.0f, 1.0f, -1.0f }, { 1.25f, (0.97322f + 0.9f) / 2, (0.866f + 0.5f) / 2 } };
    for (const auto& point : points) {
        const Vector2<float> value = pulse.Evaluate(point.time);
        EXPECT_NEAR(value.x, point.x * w, 1e-3f * w) << point.time;
        EXPECT_NEAR(value.y, point.y * w, 1e-3f * w) << point.time;
    }
    // Another showing with a wider dot keeps the track.
    chart->SetVisible(false);
    dot->SetWidth(dot->GetWidth() * 2);
    chart->SetVisible(true);
    Frames(1);
    ASSERT_EQ(pulse.GetKeyCount(), 13);
    EXPECT_NEAR(pulse.Evaluate(0.5f).x, 1.1f * w, 1e-3f * w);
}

namespace {

// The board's chart in a narrow column (the industry and combined-strategy pages' stock column) at
// the sizes that column has in the windows users keep, with a day of minutes, the book and the
// trades: every text whole, on its own and apart from the others.
TEST_F(UnlistedChart, TheCompactChartKeepsEveryTextWholeInANarrowColumn)
{
    struct Column {
        int width, height;
    };
    struct Window {
        int width, height;
        // The industry page's column and the combined-strategy page's.
        Column columns[2];
    };
    const Window windows[] = { { 1280, 720, { { 421, 534 }, { 532, 534 } } }, { 1920, 1024, { { 631, 744 }, { 798, 744 } } },
        { 2560, 1440, { { 842, 1066 }, { 1064, 1066 } } } };
    for (const Window& window : windows) {
        Host(window.width, window.height);
        PrepareHub();
        OpenFrame();
        auto* chart = new CompactProbe(*frame);
        ASSERT_TRUE(OpenAsTab(*chart));
        Frames(1);
        Quote(1262.5, 1187, 1245, 3864000, "14:20:00", 9999, 9999);
        frame->refPrice = 1230;
        std::vector<MinuteBar> bars;
        for (int32_t s = 60; s <= 19200; s += 60) {
            const float price = 1200 + static_cast<float>((s / 60 * 37) % 120) / 2;
            bars.push_back(Minute(s, price, 12000 + (s / 60 * 977) % 90000, price + 2.5f, price - 2.5f));
        }
        Minutes(chart, bars);
        Ticks({ "1250,8000,3699000,0,20250312141900,1245,1250,1", "1240,153000,3852000,0,20250312141940,1240,1245,2",
            "1245,12000,3864000,0,20250312142000,1240,1245,3" });
        chart->book.bids = { { 1240, 23000 }, { 1235, 118000 }, { 1230, 9000 }, { 1225, 40000 }, { 1220, 1250000 } };
        chart->book.asks = { { 1245, 5000 }, { 1250, 72000 }, { 1255, 31000 }, { 1260, 880000 }, { 1262.5f, 6000 } };
        chart->book.Recount();
        Post(EventQuoteRefreshed);
        Frames(1);
        ASSERT_EQ(Cells(*chart->c.detailListBox).size(), 15u) << "three trades of five columns";
        for (const Column& column : window.columns) {
            const std::string size = std::to_string(column.width) + "x" + std::to_string(column.height);
            SCOPED_TRACE(size + " in " + std::to_string(window.width));
            chart->SetSize(column.width, column.height);
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            ASSERT_TRUE(record.Shows("AnalyseUnlistedChartMiniUI"));
            EXPECT_EQ(screentest::FindingsOf(record, "AnalyseUnlistedChartMiniUI", screencheck::kExceptions), "");
            Save("intraday_chart_emerging_compact_" + size);
        }
    }
}

// The full chart in the stock page's analysis area: like every other intraday chart it stands its
// reference price's flag on the price axis right of the chart, past its panel, on purpose; the check
// finds nothing else at the smallest and the largest window.
TEST_F(UnlistedChart, TheFullChartDrawsPastItsPanelOnlyTheReferenceFlag)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        Host(width, height);
        PrepareHub();
        OpenFrame();
        auto* chart = new FullProbe(*frame);
        ASSERT_TRUE(OpenAsTab(*chart));
        ShowInFrame(*chart);
        Frames(1);
        Quote(1262.5, 1187, 1245, 3864000, "14:20:00", 9999, 9999);
        frame->refPrice = 1230;
        std::vector<MinuteBar> bars;
        for (int32_t s = 60; s <= 19200; s += 60) {
            const float price = 1200 + static_cast<float>((s / 60 * 37) % 120) / 2;
            bars.push_back(Minute(s, price, 12000 + (s / 60 * 977) % 90000, price + 2.5f, price - 2.5f));
        }
        Minutes(chart, bars);
        Post(EventQuoteRefreshed);
        Frames(2);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        ASSERT_TRUE(record.Shows("AnalyseUnlistedChartUI"));
        EXPECT_NE(screentest::FindingsOf(record, "AnalyseUnlistedChartUI").find("spill AnalyseUnlistedChartUI/RealTimePanel"),
            std::string::npos)
            << "the flag stands past the chart's panel";
        EXPECT_EQ(screentest::FindingsOf(record, "AnalyseUnlistedChartUI", screencheck::kExceptions), "");
        Save("intraday_chart_emerging_full_" + size);
    }
}

} // namespace
