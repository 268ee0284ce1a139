// The watch-list chart view's scales and window moves: the volume top, the centred price span and
// its six labels, the net-flow and sub-chart ranges, the places of the extreme price marks, the
// wheel zoom and the date-range window.
#include "screens/watchchart/KamaScales.h"
#include "screens/watchchart/KamaWindowMoves.h"

#include <gtest/gtest.h>

namespace {

BarSeries Flat(int count, float price, int volume)
{
    BarSeries bars(static_cast<std::size_t>(count));
    for (KBarRecord& bar : bars) {
        bar.open = bar.close = bar.high = bar.low = price;
        bar.volume = volume;
    }
    return bars;
}

kama::ChartWindow WindowOf(int count)
{
    kama::ChartWindow window;
    window.visibleBars = count;
    window.barWidth = 10;
    window.chartWidth = 10.0f * static_cast<float>(count);
    window.chartHeight = 300;
    return window;
}

} // namespace

TEST(KamaScales, VolumeTopLiesAboveTheLargestVolume)
{
    struct Case {
        int volume;
        int top;
    };
    for (const Case& c : { Case { 0, 100 }, Case { 2000, 3000 }, Case { 999, 1000 }, Case { 1234, 2000 }, Case { 50, 100 } }) {
        kama::Scales scales;
        kama::ComputeScales(Flat(3, 10, c.volume), WindowOf(3), {}, scales);
        EXPECT_EQ(scales.volumeTop, c.top) << c.volume;
    }
    // With the short averages shown their volume averages count.
    BarSeries bars = Flat(3, 10, 100);
    bars[2].volumeMa[1] = 2500;
    kama::Scales scales;
    kama::ComputeScales(bars, WindowOf(3), {}, scales);
    EXPECT_EQ(scales.volumeTop, 200);
    kama::Overlays shortOn;
    shortOn.shortAverages = true;
    kama::ComputeScales(bars, WindowOf(3), shortOn, scales);
    EXPECT_EQ(scales.volumeTop, 3000);
}

TEST(KamaScales, PriceSpanSixLabelsAndExtremeSlots)
{
    BarSeries bars = Flat(4, 100, 10);
    bars[1].high = 104;
    bars[3].high = 104; // a tie keeps the first slot
    bars[2].low = 98;
    kama::Scales scales;
    const kama::ChartWindow window = WindowOf(4);
    kama::ComputeScales(bars, window, {}, scales);
    EXPECT_EQ(scales.highestSlot, 1);
    EXPECT_EQ(scales.lowestSlot, 2);
    ASSERT_EQ(scales.priceAxisLabels.size(), 6u);
    EXPECT_LE(scales.priceBottom, 98.01f);
    EXPECT_GE(scales.priceTop, 103.99f);
    EXPECT_EQ(scales.priceAxisLabels.front().position, 0);
    EXPECT_EQ(scales.priceAxisLabels.back().position, 300);
    // Data filling less than three quarters of the rounded span sit in its middle.
    const float slack = (scales.priceTop - scales.priceBottom) - 6.0f;
    if (slack / (scales.priceTop - scales.priceBottom) > 0.25f) {
        EXPECT_NEAR(scales.priceTop - 104.0f, 98.0f - scales.priceBottom, 0.02f) << "centred";
    }
}

TEST(KamaScales, ExtremeMarksStayInsideThePanelBesideTheirBarWhenThereIsNoRoomAboveOrBelow)
{
    // A mark 72 by 22 over a panel 1256 by 300; bodies 6 wide.
    struct Case {
        const char* name;
        bool high;
        float x, y;
        float left, top;
    } cases[] = {
        { "a high with room above", true, 100, 50, 64, 28 },
        { "a high near the left edge", true, 10, 50, 0, 28 },
        { "a high on the panel's top", true, 100, 5, 105, 0 },
        { "a high on the top at the right edge", true, 1250, 0, 1173, 0 },
        { "a low with room below", false, 100, 200, 64, 200 },
        { "a low on the panel's bottom", false, 100, 295, 105, 278 },
    };
    for (const Case& c : cases) {
        const kama::MarkPlace place = kama::PlaceExtremeMark(c.high, c.x, c.y, 6, 72, 22, 1256, 300);
        EXPECT_FLOAT_EQ(place.left, c.left) << c.name;
        EXPECT_FLOAT_EQ(place.top, c.top) << c.name;
        EXPECT_GE(place.top, 0.0f) << c.name;
        EXPECT_LE(place.top + 22, 300.0f) << c.name;
    }
}

TEST(KamaScales, SubChartAndNetFlowRanges)
{
    struct Case {
        float flow;
        float scale;
    };
    for (const Case& c : { Case { 37.5f, 40 }, Case { -40, 50 }, Case { 95, 100 }, Case { 0, 100 }, Case { 1e9f, 100 } }) {
        BarSeries bars = Flat(2, 10, 1);
        bars[1].spareValue2 = c.flow;
        kama::Scales scales;
        kama::ComputeScales(bars, WindowOf(2), {}, scales);
        EXPECT_EQ(scales.netFlowRange.top, c.scale) << c.flow;
        EXPECT_EQ(scales.netFlowRange.bottom, -c.scale) << c.flow;
    }
    BarSeries bars = Flat(2, 10, 1);
    bars[0].chips[2] = -700;
    bars[1].chips[2] = 300;
    bars[1].macdSignal = 1.5f;
    bars[1].macdHistogram = -4;
    kama::Scales scales;
    kama::ComputeScales(bars, WindowOf(2), {}, scales);
    EXPECT_EQ(scales.netBuyRanges[1].top, 700);
    EXPECT_EQ(scales.netBuyRanges[1].bottom, -700);
    // All zero: (0, 0).
    EXPECT_EQ(scales.netBuyRanges[0].top, 0);
    EXPECT_EQ(scales.netBuyRanges[0].bottom, 0);
    // The histogram of -4 between a signal of 1.5 and a DIF of -2.5 reaches furthest.
    EXPECT_FLOAT_EQ(scales.macdRange.top, 4);
    EXPECT_EQ(scales.kdRange.top, 110);
    EXPECT_EQ(scales.kdRange.bottom, -10);
    // No positive DI or ADX in view: no range, never the pass's start values.
    EXPECT_EQ(scales.dmiRange.top, 0.0f);
    EXPECT_EQ(scales.dmiRange.bottom, 0.0f);
}

TEST(KamaWindowMoves, WheelZoomKeepsTheBarsRightOfTheWindow)
{
    struct Case {
        int count, first, visible;
        float delta;
        int wantFirst, wantVisible;
    };
    const Case cases[] = {
        { 500, 380, 120, 360, 384, 116 },  // 120 - 3.6 truncated
        { 500, 380, 120, -360, 377, 123 }, // 120 + 3.6 truncated
        { 500, 300, 120, 360, 304, 116 },  // 80 bars to the right stay to the right
        { 500, 480, 12, 1200, 482, 10 },   // never fewer than 10
        { 7, 0, 7, 360, 0, 7 },            // with fewer than 10 bars all of them
        { 7, 0, 7, -3600, 0, 7 },          // never more than the bar count
    };
    for (const Case& c : cases) {
        const kama::WindowMove move = kama::ZoomWindow(c.count, c.first, c.visible, c.delta);
        EXPECT_EQ(move.visibleBars, c.wantVisible) << c.count << " " << c.delta;
        EXPECT_EQ(move.first, c.wantFirst) << c.count << " " << c.delta;
        EXPECT_EQ(c.count - move.first - move.visibleBars, std::max(0, c.count - c.first - c.visible)) << c.delta;
    }
}

TEST(KamaWindowMoves, DateRangeWindow)
{
    BarSeries bars(6);
    const char* days[] = { "2025/03/03", "2025/03/04", "2025/03/05", "2025/03/06", "2025/03/07", "2025/03/10" };
    for (int i = 0; i < 6; ++i)
        bars[static_cast<std::size_t>(i)].dateLabel2 = days[i];
    struct Case {
        const char* start;
        const char* end;
        bool taken;
        int first, visible;
    };
    const Case cases[] = {
        { "20250304", "20250307", true, 1, 4 },
        { "20250101", "20250305", true, 0, 3 },  // a start on no bar: from the oldest
        { "20250304", "20250308", false, 0, 0 }, // an end on no bar: ignored
        { "20250307", "20250304", false, 0, 0 }, // reversed: ignored
        { "20250305", "20250305", true, 2, 1 },
    };
    for (const Case& c : cases) {
        const auto move = kama::DateRangeWindow(bars, c.start, c.end);
        ASSERT_EQ(move.has_value(), c.taken) << c.start << "-" << c.end;
        if (move) {
            EXPECT_EQ(move->first, c.first) << c.start;
            EXPECT_EQ(move->visibleBars, c.visible) << c.start;
        }
    }
    // Minute bars: from the first bar of the start day to the last bar of the end day.
    BarSeries minutes(4);
    const char* stamps[] = { "2025/03/11 13:30", "2025/03/12 09:01", "2025/03/12 13:30", "2025/03/13 09:01" };
    for (int i = 0; i < 4; ++i)
        minutes[static_cast<std::size_t>(i)].dateLabel2 = stamps[i];
    const auto move = kama::DateRangeWindow(minutes, "20250312", "20250312");
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->first, 1);
    EXPECT_EQ(move->visibleBars, 2);
}
