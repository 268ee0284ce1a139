// The indicator sub-charts on a recording painter: the zone strips of KDJ and RSI with their
// crossing points, the zero line and bodies of the net histograms on both screens, the date
// separators' spacing, the lines that leave out the first bar, the trend boxes and the equivalent
// count without a count.
#include "tests/app/data/ShippedTablesFixture.h"
#include "tests/support/RecordingChartPainter.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/kline/SubChartDrawer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Recorder = RecordingChartPainter;

class SubCharts : public ShippedTablesFixture {
protected:
    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        numLabel.SetBounds(1800, 0, 80, 20);
        view.bars = &bars;
        view.ranges = &ranges;
        view.numLabel = &numLabel;
        view.barStep = 10;
        view.chartWidth = 1000;
        view.dateLabelWidth = 25;
    }
    // Bars with the given values of one field, all visible.
    template <typename Set>
    void Bars(std::size_t count, Set set)
    {
        bars.assign(count, KBarRecord {});
        for (std::size_t i = 0; i < count; ++i)
            set(bars[i], i);
        view.visibleBars = static_cast<int>(count);
    }
    void Draw(int kind, SubChartStyle style = SubChartStyle::Technical)
    {
        painter.Clear();
        drawer.Draw(kind, painter, view, style, frame);
    }
    std::vector<const Recorder::DrawnLine*> LinesAt(float y) const
    {
        std::vector<const Recorder::DrawnLine*> found;
        for (const auto& line : painter.lines) {
            if (line.y1 == y && line.y2 == y)
                found.push_back(&line);
        }
        return found;
    }
    std::vector<float> SeparatorXs() const
    {
        std::vector<float> xs;
        for (const auto& line : painter.lines) {
            if (line.x1 == line.x2)
                xs.push_back(line.x1);
        }
        return xs;
    }

    BarSeries bars;
    std::array<std::array<float, 2>, 14> ranges {};
    VC_Label numLabel;
    SubChartView view;
    PanelBox frame { 100, 200, 1000, 100 };
    SubChartDrawer drawer;
    Recorder painter;
};

TEST_F(SubCharts, KdjZoneStripsStartAndEndWhereTheLineCrossesItsLevels)
{
    ranges[5] = { 110, -10 };
    const auto Y = [&](float v) { return 200 + (110 - v) * 100 / 120; };
    const float y80 = Y(80);
    struct Case {
        const char* name;
        std::vector<float> k;
        std::vector<PointF> upper; // the K line's upper strip
    };
    const float x0 = 105, x1 = 115;
    const Case cases[] = {
        { "rising through 80: the crossing twice, then the pair of the slot above",
            { 70, 90 }, { { x0 + 10 * 0.5f, y80 }, { x0 + 10 * 0.5f, y80 }, { x1, Y(90) }, { x1, y80 } } },
        { "falling through 80: the crossing twice and nothing for the slot below", { 90, 70 },
            { { x0, Y(90) }, { x0, y80 }, { x0 + 10 * 0.5f, y80 }, { x0 + 10 * 0.5f, y80 } } },
        { "exactly 80 after a slot below: an empty pair", { 70, 80 }, { { x1, y80 }, { x1, y80 } } },
        { "exactly 80 in the first slot: nothing", { 80, 70 }, {} },
    };
    for (const Case& c : cases) {
        // D equal to K keeps J = K, so only the K strip is read here.
        Bars(c.k.size(), [&](KBarRecord& bar, std::size_t i) { bar.kValue = bar.dValue = c.k[i]; });
        Draw(1);
        std::vector<const Recorder::DrawnVertices*> strips;
        for (const auto& list : painter.vertices) {
            EXPECT_EQ(list.mode, 5u);
            strips.push_back(&list);
        }
        // K, D and J strips are equal; the first upper strip is K's.
        if (c.upper.empty()) {
            EXPECT_TRUE(strips.empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(strips.empty()) << c.name;
        const auto& got = strips.front()->vertices;
        ASSERT_EQ(got.size(), c.upper.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.upper[i].x, 1e-3) << c.name << " vertex " << i;
            EXPECT_NEAR(got[i].y, c.upper[i].y, 1e-3) << c.name << " vertex " << i;
            EXPECT_EQ(got[i].r, 225) << c.name;
            EXPECT_EQ(got[i].a, 128) << c.name;
        }
    }
}

TEST_F(SubCharts, TheLowerZoneShadesBelowTwentyInGreen)
{
    ranges[6] = { 100, 0 };
    Bars(3, [](KBarRecord& bar, std::size_t i) { bar.rsiShort[0] = bar.rsiLong[0] = i == 1 ? 10.0f : 30.0f; });
    Draw(3);
    // RSI 3 and RSI 6 lower strips: down through 20 and back up.
    ASSERT_EQ(painter.vertices.size(), 2u);
    const auto& strip = painter.vertices[0].vertices;
    ASSERT_EQ(strip.size(), 6u);
    const float y20 = 200 + 80.0f;
    EXPECT_NEAR(strip[0].x, 105 + 10 * 0.5f, 1e-3);
    EXPECT_EQ(strip[0].y, y20);
    EXPECT_EQ(strip[2].y, y20);
    EXPECT_EQ(strip[3].y, 200 + 90.0f);
    EXPECT_NEAR(strip[4].x, 115 + 10 * 0.5f, 1e-3);
    EXPECT_EQ(strip[0].g, 169);
    ASSERT_EQ(painter.strips.size(), 2u);
}

TEST_F(SubCharts, NetHistogramsPutTheZeroLineInWholePixelsOnTheDetailScreenOnly)
{
    ranges[1] = { 1000, -1000 };
    frame.height = 101;
    Bars(2, [](KBarRecord& bar, std::size_t i) { bar.chips[2] = i == 0 ? 500 : -1000; });
    Draw(5, SubChartStyle::Detail);
    EXPECT_EQ(LinesAt(250).size(), 1u) << "1000 x 101 / 2000 = 50.5, truncated";
    ASSERT_EQ(painter.fills.size(), 2u) << "each body filled on its own";
    EXPECT_EQ(painter.fills[0].y, 225);
    EXPECT_EQ(painter.fills[0].height, 25);
    EXPECT_EQ(painter.fills[0].colour.r, 225.0f / 255.0f);
    EXPECT_EQ(painter.fills[1].y, 250);
    EXPECT_EQ(painter.fills[1].height, 50);
    EXPECT_EQ(painter.fills[1].width, 7.5f);

    Draw(5, SubChartStyle::Technical);
    EXPECT_EQ(LinesAt(250.5f).size(), 1u);
    EXPECT_TRUE(painter.fills.empty());
    ASSERT_EQ(painter.vertices.size(), 1u) << "the bodies as one triangle list";
    EXPECT_EQ(painter.vertices[0].mode, 4u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 12u);
    // Labels at the frame's right edge on the technical screen.
    for (const auto& stamp : painter.stamps)
        EXPECT_EQ(stamp.left, 1100);
}

TEST_F(SubCharts, EqualBoundsDrawOnlyTheBoundLines)
{
    Bars(3, [](KBarRecord& bar, std::size_t) { bar.chips[1] = 0; });
    for (int kind : { 5, 6, 7, 8, 12 }) {
        Draw(kind);
        EXPECT_EQ(painter.lines.size(), 2u) << kind;
        EXPECT_TRUE(painter.vertices.empty()) << kind;
        EXPECT_TRUE(painter.strips.empty()) << kind;
    }
}

// A day whose institutional figures are not out (still trading) has none: the dealers' hedging line
// ends at the day before instead of dropping to 0 under the newest bar.
TEST_F(SubCharts, TheHedgingLineEndsAtTheLastDayWithFigures)
{
    ranges[3] = { 100, -100 };
    Bars(3, [](KBarRecord& bar, std::size_t i) {
        bar.chips[4] = 40;
        bar.chips[5] = 50;
        bar.hasChips = i < 2;
    });
    Draw(7);
    ASSERT_EQ(painter.strips.size(), 1u);
    const std::vector<PointF>& hedging = painter.strips[0].points;
    ASSERT_EQ(hedging.size(), 2u);
    EXPECT_FLOAT_EQ(hedging[1].y, 225.0f) << "50 of 100 above the middle";
    EXPECT_FLOAT_EQ(hedging[1].x, 115.0f) << "the second bar's centre";
}

TEST_F(SubCharts, AxisLabelsStayInsideThePanel)
{
    Bars(3, [](KBarRecord& bar, std::size_t i) {
        bar.kValue = 30.0f + 10.0f * static_cast<float>(i);
        bar.dValue = 50;
        bar.chips[1] = static_cast<int32_t>(i) * 100 - 100;
    });
    const auto tops = [&] {
        std::vector<int> found;
        for (const auto* stamp : painter.StampsOf(&numLabel))
            found.push_back(stamp->top);
        return found;
    };
    // Labels of the top and bottom lines and of lines between them, on a panel taller than a label.
    for (int kind : { 1, 5 }) {
        Draw(kind);
        const std::vector<int> found = tops();
        ASSERT_FALSE(found.empty()) << kind;
        for (int top : found) {
            EXPECT_GE(top, 200) << kind;
            EXPECT_LE(top + numLabel.GetHeight(), 300) << kind;
        }
    }
    // A panel lower than a label keeps the label on its line.
    frame.height = 10;
    Draw(5);
    ASSERT_FALSE(tops().empty());
    EXPECT_EQ(tops().front(), 200 - numLabel.GetHeight() / 2);
}

TEST_F(SubCharts, DateSeparatorsKeepTheirSpacing)
{
    // Labelled bars at slots 1, 2 and 5; the date label needs 25 pixels, a slot is 10 wide.
    ranges[1] = { 100, -100 };
    Bars(8, [](KBarRecord& bar, std::size_t i) {
        bar.chips[2] = 10;
        if (i == 1 || i == 2 || i == 5)
            bar.periodLabel = "3月";
    });
    Draw(5);
    EXPECT_EQ(SeparatorXs(), (std::vector<float> { 115, 155 })) << "the first always, the close second never";

    // The technical KDJ marks the middle half of its height; the detail KDJ every label, a fifth in.
    ranges[5] = { 110, -10 };
    Draw(1);
    for (const auto& line : painter.lines) {
        if (line.x1 == line.x2) {
            EXPECT_EQ(line.y1, 225);
            EXPECT_EQ(line.y2, 275);
        }
    }
    EXPECT_EQ(SeparatorXs().size(), 2u);
    Draw(1, SubChartStyle::Detail);
    EXPECT_EQ(SeparatorXs(), (std::vector<float> { 115, 125, 155 }));
}

TEST_F(SubCharts, SingleLinesLeaveOutTheFirstBarOfTheSeries)
{
    ranges[10] = { 4, 0 };
    ranges[9] = { 3, -3 };
    ranges[13] = { 2, 0 };
    Bars(4, [](KBarRecord& bar, std::size_t) { bar.atr14 = 2, bar.ma[2] = 10, bar.bias20 = 1, bar.turnoverRate = 1; });
    for (int kind : { 9, 10, 14 }) {
        for (int first : { 0, 1 }) {
            view.first = first;
            view.visibleBars = 3;
            Draw(kind);
            ASSERT_EQ(painter.strips.size(), 1u) << kind;
            EXPECT_EQ(painter.strips[0].points.size(), first == 0 ? 2u : 3u) << kind;
            EXPECT_EQ(painter.strips[0].points.front().x, first == 0 ? 115.0f : 105.0f) << kind;
        }
    }
    view.first = 0;
    Draw(9);
    ASSERT_EQ(painter.stamps.size(), 3u);
    EXPECT_EQ(painter.stamps[0].caption, "4.00");
    EXPECT_EQ(painter.stamps[1].caption, "2.00");
    EXPECT_TRUE(painter.stamps[0].coloured) << "white scale numbers";
}

TEST_F(SubCharts, TrendBoxesRunFromCloseToCloseAndMarkATurn)
{
    view.priceTop = 20;
    view.priceBottom = 10;
    const float closes[] = { 12, 16, 14, 14, 17 };
    const int trends[] = { 0, 1, -1, -1, 1 };
    Bars(5, [&](KBarRecord& bar, std::size_t i) { bar.close = closes[i], bar.trend = trends[i]; });
    Draw(11);
    const auto Y = [](float p) { return 200 + (20 - p) * 10; };
    // Bars 1 to 4 draw a box each; bar 4 turns from -1 to +1 above the close two bars before (14),
    // so a green box follows between the previous close and that close: both 14, an empty box.
    ASSERT_EQ(painter.fills.size(), 5u);
    EXPECT_EQ(painter.fills[0].y, Y(16));
    EXPECT_EQ(painter.fills[0].height, Y(12) - Y(16));
    EXPECT_EQ(painter.fills[1].colour.g, 169.0f / 255.0f) << "falling state: green";
    EXPECT_EQ(painter.fills[2].height, 1) << "an unchanged close: one pixel in the state's colour";
    EXPECT_EQ(painter.fills[2].colour.g, 169.0f / 255.0f);
    EXPECT_EQ(painter.fills[3].colour.r, 225.0f / 255.0f);
    EXPECT_EQ(painter.fills[4].colour.g, 169.0f / 255.0f) << "the turn's box";

    view.priceTop = view.priceBottom;
    Draw(11);
    EXPECT_TRUE(painter.lines.empty() && painter.fills.empty() && painter.stamps.empty());
}

TEST_F(SubCharts, TheEquivalentCountSkipsBarsWithoutOne)
{
    ranges[12] = { 10, 50 };
    const int counts[] = { 4, 0, 10 };
    Bars(3, [&](KBarRecord& bar, std::size_t i) { bar.screenValue4 = counts[i], bar.volume = 40; });
    Draw(13);
    ASSERT_EQ(painter.strips.size(), 1u);
    ASSERT_EQ(painter.strips[0].points.size(), 2u) << "the line joins its neighbours";
    EXPECT_EQ(painter.strips[0].points[0].y, 200 + (50 - 10) * 100 / 50.0f);
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 12u);
    EXPECT_EQ(painter.vertices[0].vertices[0].y, 200 + 60.0f);

    // No count anywhere: the labels read 0 and nothing else is drawn.
    ranges[12] = { 0, 10 };
    Bars(3, [](KBarRecord& bar, std::size_t) { bar.volume = 40; });
    Draw(13);
    EXPECT_TRUE(painter.vertices.empty() && painter.strips.empty());
    ASSERT_EQ(painter.stamps.size(), 3u);
    EXPECT_EQ(painter.stamps[1].caption, "0");
}

// The first bars of a series have no K and D, no RSI and no 20-bar average for the bias yet: the
// lines start at the first bar with a value, never at 0 (which also shaded them as oversold).
TEST_F(SubCharts, OscillatorLinesStartAtTheFirstBarWithAValue)
{
    ranges[5] = { 110, -10 };
    ranges[6] = { 100, 0 };
    ranges[9] = { 5, -5 };
    Bars(6, [](KBarRecord& bar, std::size_t i) {
        if (i < 3)
            return;
        bar.kValue = 55, bar.dValue = 50;
        bar.rsiShort = { 60, 1, 1 };
        bar.rsiLong = { 55, 1, 1 };
        bar.ma[2] = 10, bar.bias20 = 2;
    });
    struct Case {
        int kind;
        std::size_t lines;
    };
    for (const Case& c : { Case { 1, 3 }, Case { 3, 2 }, Case { 10, 1 } }) {
        for (SubChartStyle style : { SubChartStyle::Detail, SubChartStyle::Technical }) {
            Draw(c.kind, style);
            ASSERT_EQ(painter.strips.size(), c.lines) << c.kind;
            for (const auto& strip : painter.strips) {
                ASSERT_EQ(strip.points.size(), 3u) << c.kind;
                EXPECT_FLOAT_EQ(strip.points[0].x, 135.0f) << c.kind << ": the fourth bar's centre";
            }
            EXPECT_TRUE(painter.vertices.empty()) << c.kind << ": no zone below 20 for bars without a value";
        }
    }
}

TEST_F(SubCharts, DmiLeavesOutBarsWithoutValuesAndMacdBatchesItsBodies)
{
    ranges[7] = { 40, 10 };
    Bars(3, [](KBarRecord& bar, std::size_t i) {
        bar.periodLabel = "1月";
        if (i > 0)
            bar.plusDi = 20, bar.minusDi = 15, bar.adx = 30;
    });
    Draw(4);
    ASSERT_EQ(painter.strips.size(), 3u);
    EXPECT_EQ(painter.strips[0].points.size(), 2u);
    EXPECT_EQ(SeparatorXs(), (std::vector<float> { 115 })) << "no separator on the skipped bar";

    ranges[4] = { 2, -2 };
    Bars(3, [](KBarRecord& bar, std::size_t i) { bar.macdSignal = 1, bar.macdHistogram = i == 1 ? 0.0f : 1.0f; });
    Draw(2);
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 12u) << "no body for an oscillator of 0";
    ASSERT_EQ(painter.strips.size(), 2u);
    EXPECT_EQ(painter.strips[0].points.size(), 3u) << "the lines still get the point";
    EXPECT_EQ(painter.strips[0].points[0].y, 225) << "signal 1 of 2 over a zero line at 50";
}

} // namespace

// J (3K - 2D) runs past KD's fixed range, here to 115 and -15: the lines are drawn cut at the
// panel's border, and the drawing reaches outside again for what follows.
TEST_F(SubCharts, TheKdjLinesAreCutAtThePanelsBorder)
{
    ranges[5] = { 110, -10 };
    Bars(3, [](KBarRecord& bar, std::size_t i) {
        bar.kValue = i == 1 ? 5.0f : 95.0f;
        bar.dValue = i == 1 ? 15.0f : 85.0f;
    });
    const Recorder::Clip panel { 100, 200, 1000, 100 };
    for (SubChartStyle style : { SubChartStyle::Technical, SubChartStyle::Detail }) {
        Draw(1, style);
        ASSERT_EQ(painter.strips.size(), 3u);
        for (const auto& strip : painter.strips)
            EXPECT_EQ(strip.clip, panel);
        EXPECT_FALSE(painter.activeClip);
    }
}
