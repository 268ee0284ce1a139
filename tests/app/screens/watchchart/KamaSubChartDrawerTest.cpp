// The lower sub-charts of the watch-list chart view on a recording painter: grid lines and their
// labels, volume bars standing on the bottom, a zero range drawing only its borders, and the DMI
// gap where a bar has no directional values.
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/watchchart/KamaSubChartDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Drawn {
    RecordingChartPainter painter;
    VC_Label label;
    kama::Scales scales;
    BarSeries bars;
    kama::SubChartDrawer drawer;

    void Draw(int type)
    {
        painter.Clear();
        kama::SubChartView view;
        view.bars = &bars;
        view.window.visibleBars = static_cast<int>(bars.size());
        view.window.barWidth = 10;
        view.window.chartWidth = 10.0f * static_cast<float>(bars.size());
        view.scales = &scales;
        view.numLabel = &label;
        drawer.Draw(type, painter, view, PanelBox { 100, 200, 40, 80 });
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> texts;
        for (const auto& stamp : painter.stamps)
            texts.push_back(stamp.caption);
        return texts;
    }
};

} // namespace

TEST(KamaSubChartDrawer, VolumeBarsAndGrid)
{
    Drawn d;
    d.bars.resize(4);
    const float closes[] = { 10, 11, 11, 9 };
    for (int i = 0; i < 4; ++i) {
        d.bars[static_cast<std::size_t>(i)].close = closes[i];
        d.bars[static_cast<std::size_t>(i)].volume = 50;
    }
    d.scales.volumeTop = 100;
    d.Draw(0);
    EXPECT_EQ(d.Labels(), (std::vector<std::string> { "100", "50", "0" }));
    ASSERT_EQ(d.painter.fills.size(), 4u);
    // Half the top stands half the panel high on its bottom edge, 7.5 wide about the slot's centre.
    const auto& bar = d.painter.fills[1];
    EXPECT_FLOAT_EQ(bar.height, 40);
    EXPECT_FLOAT_EQ(bar.y + bar.height, 280);
    EXPECT_FLOAT_EQ(bar.x, 100 + 15 - 3.75f);
    // The first slot white, then up red, unchanged white, down green.
    EXPECT_EQ(d.painter.fills[0].colour, (ColorF { 1, 1, 1, 1 }));
    EXPECT_GT(d.painter.fills[1].colour.r, d.painter.fills[1].colour.g);
    EXPECT_EQ(d.painter.fills[2].colour, (ColorF { 1, 1, 1, 1 }));
    EXPECT_GT(d.painter.fills[3].colour.g, d.painter.fills[3].colour.r);
}

TEST(KamaSubChartDrawer, ZeroRangeDrawsItsBordersOnly)
{
    Drawn d;
    d.bars.resize(3);
    d.Draw(6);
    EXPECT_EQ(d.Labels(), (std::vector<std::string> { "0", "0" }));
    EXPECT_EQ(d.painter.lines.size(), 2u);
    EXPECT_TRUE(d.painter.fills.empty());
}

TEST(KamaSubChartDrawer, NetBuyBarsAboutTheZeroLine)
{
    Drawn d;
    d.bars.resize(2);
    d.bars[0].chips[2] = 100;
    d.bars[1].chips[2] = -50;
    d.scales.netBuyRanges[1] = { 100, -100 };
    d.Draw(6);
    EXPECT_EQ(d.Labels(), (std::vector<std::string> { "100", "-100", "0" }));
    ASSERT_EQ(d.painter.fills.size(), 2u);
    // The zero line at half height: +100 reaches the top, -50 half way down.
    EXPECT_FLOAT_EQ(d.painter.fills[0].y, 200);
    EXPECT_FLOAT_EQ(d.painter.fills[0].height, 40);
    EXPECT_FLOAT_EQ(d.painter.fills[1].y, 240);
    EXPECT_FLOAT_EQ(d.painter.fills[1].height, 20);
}

TEST(KamaSubChartDrawer, DmiLeavesAGapWhereABarHasNoValues)
{
    Drawn d;
    d.bars.resize(3);
    for (std::size_t i = 1; i < 3; ++i) {
        d.bars[i].plusDi = 20;
        d.bars[i].minusDi = 10;
        d.bars[i].adx = 15;
    }
    d.scales.dmiRange = { 20, 10 };
    d.Draw(4);
    ASSERT_EQ(d.painter.strips.size(), 3u);
    for (const auto& strip : d.painter.strips)
        EXPECT_EQ(strip.points.size(), 2u);
    // Top and bottom of the range and the middle line, in two decimals.
    EXPECT_EQ(d.Labels(), (std::vector<std::string> { "20.00", "10.00", "15.00" }));
}

// Bars without DMI values give no range: the bound lines carry no figure.
TEST(KamaSubChartDrawer, DmiWithoutValuesShowsNoFigures)
{
    Drawn d;
    d.bars.resize(3);
    d.scales.dmiRange = { 0, 0 };
    d.Draw(4);
    EXPECT_TRUE(d.Labels().empty());
    EXPECT_EQ(d.painter.lines.size(), 2u);
    EXPECT_TRUE(d.painter.strips.empty());
}

// The first bars of a series have no K and D or RSI yet: the lines start at the first bar with a
// value instead of running at 0 (the oversold floor) under them; an RSI line whose period has no
// value yet starts later than the other.
TEST(KamaSubChartDrawer, KdAndRsiLinesStartAtTheFirstBarWithAValue)
{
    struct Case {
        const char* name;
        int type;
        std::size_t points[2];
    } const cases[] = {
        { "KD", 1, { 2, 2 } },
        { "RSI", 3, { 3, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn d;
        d.bars.resize(4);
        for (std::size_t i = 2; i < 4; ++i) {
            d.bars[i].kValue = 60;
            d.bars[i].dValue = 55;
            d.bars[i].rsiLong = { 45, 1, 1 };
        }
        for (std::size_t i = 1; i < 4; ++i)
            d.bars[i].rsiShort = { 50, 1, 1 };
        d.scales.kdRange = { 100, 0 };
        d.scales.rsiRange = { 100, 0 };
        d.Draw(c.type);
        ASSERT_EQ(d.painter.strips.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(d.painter.strips[k].points.size(), c.points[k]) << k;
            for (const auto& point : d.painter.strips[k].points)
                EXPECT_LT(point.y, 279.0f) << "no point on the 0 floor";
        }
    }
}

// A day whose institutional figures are not out (still trading) has none: the dealers' hedging line
// ends at the day before instead of dropping to 0 under the newest bar.
TEST(KamaSubChartDrawer, TheHedgingLineEndsAtTheLastDayWithFigures)
{
    Drawn d;
    d.bars.resize(3);
    for (KBarRecord& bar : d.bars) {
        bar.chips[4] = 40;
        bar.chips[5] = 50;
    }
    d.bars[2].hasChips = false;
    d.scales.netBuyRanges[3] = { 100, -100 };
    d.Draw(8);
    ASSERT_EQ(d.painter.strips.size(), 1u);
    const std::vector<PointF>& hedging = d.painter.strips[0].points;
    ASSERT_EQ(hedging.size(), 2u);
    EXPECT_FLOAT_EQ(hedging[1].x, 100 + 15) << "the second bar's centre";
    EXPECT_FLOAT_EQ(hedging[1].y, 200 + 20) << "50 of 100 above the middle";
}

// The dealers' hedging runs many times their own account's net: the range of the bars in view takes
// in both, so the hedging line and the bars stay inside the panel (top 200, 80 high).
TEST(KamaSubChartDrawer, TheHedgingLineStaysInsideTheDealersPanel)
{
    Drawn d;
    d.bars.resize(3);
    const int nets[] = { 40, -20, 10 };
    const int hedging[] = { 600, -300, 450 };
    for (std::size_t i = 0; i < 3; ++i) {
        d.bars[i].open = d.bars[i].close = d.bars[i].high = d.bars[i].low = 10;
        d.bars[i].chips[4] = nets[i];
        d.bars[i].chips[5] = hedging[i];
    }
    kama::ChartWindow window;
    window.visibleBars = 3;
    window.barWidth = 10;
    window.chartWidth = 30;
    window.chartHeight = 80;
    kama::ComputeScales(d.bars, window, kama::Overlays {}, d.scales);
    d.Draw(8);
    ASSERT_EQ(d.painter.strips.size(), 1u);
    ASSERT_EQ(d.painter.strips[0].points.size(), 3u);
    for (const PointF& point : d.painter.strips[0].points) {
        EXPECT_GE(point.y, 200.0f);
        EXPECT_LE(point.y, 280.0f);
    }
    ASSERT_EQ(d.painter.fills.size(), 3u);
    for (const auto& fill : d.painter.fills) {
        EXPECT_GE(fill.y, 200.0f);
        EXPECT_LE(fill.y + fill.height, 280.0f);
    }
}

// A DIF of 60 over a signal of -40 draws a histogram bar of 100, longer than either line: the range
// of the bars in view takes in the histogram, so the largest bar and both lines stay inside the
// panel (top 200, 80 high).
TEST(KamaSubChartDrawer, TheLargestMacdBarStaysInsideItsPanel)
{
    Drawn d;
    d.bars.resize(3);
    const float signals[] = { 10, -40, 20 };
    const float histograms[] = { 5, 100, -30 };
    for (std::size_t i = 0; i < 3; ++i) {
        d.bars[i].open = d.bars[i].close = d.bars[i].high = d.bars[i].low = 10;
        d.bars[i].macdSignal = signals[i];
        d.bars[i].macdHistogram = histograms[i];
    }
    kama::ChartWindow window;
    window.visibleBars = 3;
    window.barWidth = 10;
    window.chartWidth = 30;
    window.chartHeight = 80;
    kama::ComputeScales(d.bars, window, kama::Overlays {}, d.scales);
    d.Draw(2);
    ASSERT_EQ(d.painter.fills.size(), 3u);
    float tallest = 0;
    for (const auto& fill : d.painter.fills) {
        EXPECT_GE(fill.y, 200.0f);
        EXPECT_LE(fill.y + fill.height, 280.0f);
        tallest = std::max(tallest, fill.height);
    }
    EXPECT_NEAR(tallest, 40.0f, 1.0f) << "the largest bar reaches the panel's top";
    ASSERT_EQ(d.painter.strips.size(), 2u);
    for (const auto& strip : d.painter.strips) {
        for (const PointF& point : strip.points) {
            EXPECT_GE(point.y, 200.0f);
            EXPECT_LE(point.y, 280.0f);
        }
    }
}
