// The index mini chart's geometry on a recording painter: the empty grid, the value labels and
// their colours, the line split at the middle with its fading fill, the middle line of the two
// screens (integer half against exact half), a range without extent, and the time axis.
#include "screens/market/MiniChartData.h"
#include "screens/market/MiniChartDrawing.h"
#include "Plinth/ui/VC_Label.h"
#include "tests/support/RecordingChartPainter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const ColorF kRise { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kFall { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kGrid { 76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f };

class MiniChartDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        valueLabel.SetBounds(8, 500, 80, 20);
        timeLabel.SetBounds(0, 0, 40, 20);
        emptyLabel.SetBounds(0, 0, 200, 30);
        frame.left = 100;
        frame.top = 200;
        frame.width = 540;
        frame.height = 100;
        frame.spanSeconds = 16200;
    }
    void Draw(const MiniChartData& chart)
    {
        painter.Clear();
        DrawMiniChart(painter, chart, frame, { &valueLabel, &timeLabel, &emptyLabel });
    }
    float X(int seconds) const { return static_cast<float>(frame.left) + (static_cast<float>(seconds) + 0.005f) * 540.0f / 16200.0f; }
    // The lines that are not grid lines: the value line's segments.
    std::vector<RecordingChartPainter::DrawnLine> Segments() const
    {
        std::vector<RecordingChartPainter::DrawnLine> segments;
        for (const auto& line : painter.lines) {
            if (!(line.colour == kGrid))
                segments.push_back(line);
        }
        return segments;
    }
    static MiniChartData Chart(float top, float bottom, std::vector<MiniChartPoint> points)
    {
        MiniChartData chart;
        chart.top = top;
        chart.bottom = bottom;
        chart.points = std::move(points);
        return chart;
    }

    VC_Label valueLabel, timeLabel, emptyLabel;
    MiniChartFrame frame;
    RecordingChartPainter painter;
};

// Without points and without a range a grey grid and the empty caption, and no value label: never
// "0" on every line.
TEST_F(MiniChartDrawing, WithoutPointsAGreyGridWithoutValuesAndTheEmptyCaption)
{
    Draw(Chart(0, 9999999, {}));
    ASSERT_EQ(painter.lines.size(), 6u);
    for (int k = 0; k < 5; ++k) {
        const auto& line = painter.lines[static_cast<std::size_t>(k)];
        EXPECT_EQ(line.y1, 200 + k * 25);
        EXPECT_EQ(line.x1, 100);
        EXPECT_EQ(line.x2, 640);
        EXPECT_EQ(line.colour, kGrid);
    }
    EXPECT_EQ(painter.lines[5].x1, 100) << "the left edge";
    EXPECT_EQ(painter.lines[5].y2, 300);
    EXPECT_TRUE(painter.StampsOf(&valueLabel).empty());
    const auto empty = painter.StampsOf(&emptyLabel);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->left, 100 + (540 - 200) / 2) << "in the middle of its own chart";
    EXPECT_TRUE(painter.vertices.empty());
}

// Before the first point of the day the range around the reference labels the grid.
TEST_F(MiniChartDrawing, WithoutPointsTheRangesLabelsStandOnTheGrid)
{
    MiniChartData chart = Chart(101, 99, {});
    chart.labels = { { "101.00", 0 }, { "100.50", 25 }, { "100.00", 50 }, { "99.50", 75 }, { "99.00", 100 } };
    Draw(chart);
    const auto stamps = painter.StampsOf(&valueLabel);
    ASSERT_EQ(stamps.size(), 5u);
    const ColorF colours[] = { kRise, kRise, kWhite, kFall, kFall };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stamps[static_cast<std::size_t>(i)]->caption, chart.labels[static_cast<std::size_t>(i)].text);
        EXPECT_EQ(stamps[static_cast<std::size_t>(i)]->textColor, colours[i]) << i;
    }
    ASSERT_EQ(painter.lines.size(), 6u) << "five grid lines and the left edge";
    EXPECT_EQ(painter.StampsOf(&emptyLabel).size(), 1u);
}

TEST_F(MiniChartDrawing, ValueLabelsAreRedAboveWhiteInTheMiddleAndGreenBelow)
{
    MiniChartData chart = Chart(101, 99, { { "", 60, 100.2f } });
    chart.labels = { { "101.00", 0 }, { "100.50", 25 }, { "100.00", 50 }, { "99.50", 75 }, { "99.00", 100 } };
    Draw(chart);
    const auto stamps = painter.StampsOf(&valueLabel);
    ASSERT_EQ(stamps.size(), 5u);
    const ColorF colours[] = { kRise, kRise, kWhite, kFall, kFall };
    // Centred on their lines, but the outer two stay inside the chart (200 to 300, labels 20 high).
    const int tops[] = { 200, 215, 240, 265, 280 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stamps[static_cast<std::size_t>(i)]->textColor, colours[i]) << i;
        EXPECT_EQ(stamps[static_cast<std::size_t>(i)]->top, tops[i]) << i;
    }
    EXPECT_EQ(stamps[1]->caption, "100.50");
}

TEST_F(MiniChartDrawing, ALineCrossingTheMiddleIsSplitThereAndTheFillMeetsTheMiddleClear)
{
    Draw(Chart(110, 90, { { "", 0, 95 }, { "", 60, 105 } }));
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), 2u);
    const float crossX = (X(0) + X(60)) / 2;
    EXPECT_EQ(segments[0].colour, kFall);
    EXPECT_FLOAT_EQ(segments[0].y1, 275);
    EXPECT_NEAR(segments[0].x2, crossX, 0.01);
    EXPECT_FLOAT_EQ(segments[0].y2, 250);
    EXPECT_EQ(segments[1].colour, kRise);
    EXPECT_FLOAT_EQ(segments[1].y2, 225);

    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& strip = painter.vertices[0];
    EXPECT_EQ(strip.mode, 5u);
    ASSERT_EQ(strip.vertices.size(), 6u);
    // The first point (below, half way to the edge), the crossing (clear, green then red), the second.
    EXPECT_EQ(strip.vertices[0].g, 169);
    EXPECT_EQ(strip.vertices[0].a, static_cast<int>(25.0f * 511.0f / 100.0f));
    EXPECT_EQ(strip.vertices[1].a, 0);
    EXPECT_NEAR(strip.vertices[2].x, crossX, 0.01);
    EXPECT_EQ(strip.vertices[2].a, 0);
    EXPECT_EQ(strip.vertices[2].g, 169);
    EXPECT_EQ(strip.vertices[3].r, 225);
    EXPECT_EQ(strip.vertices[3].a, 0);
    EXPECT_EQ(strip.vertices[4].r, 225);
    EXPECT_FLOAT_EQ(strip.vertices[4].y, 225);
}

// A chart whose range stands on no reference (a quote without one) rises and falls from nothing: its
// labels, its line (crossing the middle or not) and its fill are white.
TEST_F(MiniChartDrawing, WithoutAReferenceEverythingIsWhite)
{
    MiniChartData chart = Chart(110, 90, { { "", 0, 95 }, { "", 60, 105 }, { "", 120, 108 } });
    chart.labels = { { "110.00", 0 }, { "105.00", 25 }, { "100.00", 50 }, { "95.00", 75 }, { "90.00", 100 } };
    chart.referenced = false;
    Draw(chart);
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), 3u);
    for (const auto& segment : segments)
        EXPECT_EQ(segment.colour, kWhite);
    for (const auto* stamp : painter.StampsOf(&valueLabel))
        EXPECT_EQ(stamp->textColor, kWhite) << stamp->caption;
    ASSERT_EQ(painter.vertices.size(), 1u);
    for (const auto& vertex : painter.vertices[0].vertices)
        EXPECT_TRUE(vertex.r == 255 && vertex.g == 255 && vertex.b == 255) << int(vertex.r) << "," << int(vertex.g) << "," << int(vertex.b);
}

TEST_F(MiniChartDrawing, APointOnTheMiddleValueKeepsTheSideItComesFrom)
{
    struct Case {
        float from;
        ColorF want;
    };
    for (const Case& c : { Case { 95, kFall }, Case { 105, kRise }, Case { 100, kWhite } }) {
        Draw(Chart(110, 90, { { "", 0, c.from }, { "", 60, 100 } }));
        const auto segments = Segments();
        ASSERT_EQ(segments.size(), 1u) << c.from;
        EXPECT_EQ(segments[0].colour, c.want) << c.from;
    }
}

TEST_F(MiniChartDrawing, TheTwoScreensDrawTheMiddleLineAtTheirOwnHalf)
{
    frame.height = 101;
    for (const bool exact : { false, true }) {
        frame.exactMiddle = exact;
        Draw(Chart(110, 90, { { "", 0, 90 } }));
        ASSERT_EQ(painter.vertices.size(), 1u);
        const auto& fill = painter.vertices[0].vertices;
        ASSERT_EQ(fill.size(), 2u);
        EXPECT_FLOAT_EQ(fill[1].y, 200 + (exact ? 50.5f : 50.0f));
        // A point on the bottom edge is opaque in both; the integer half would go past 255 and wrap
        // round to clear if the alpha were not limited.
        EXPECT_EQ(fill[0].a, 255) << exact;
    }
}

TEST_F(MiniChartDrawing, ARangeWithoutExtentDrawsAFlatLineOnTheMiddle)
{
    for (const auto& [top, bottom] : { std::pair { 0.0f, 0.0f }, std::pair { 0.0f, 9999999.0f } }) {
        Draw(Chart(top, bottom, { { "", 0, 22000 }, { "", 600, 22100 } }));
        const auto segments = Segments();
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_FLOAT_EQ(segments[0].y1, 250);
        EXPECT_FLOAT_EQ(segments[0].y2, 250);
        for (const auto& vertex : painter.vertices[0].vertices) {
            EXPECT_FALSE(std::isnan(vertex.y));
            EXPECT_EQ(vertex.a, 0);
        }
    }
}

// A value beyond the range (a minute newer than the quote's high or low) is drawn at the chart's
// edge: the line and its fill stay on the chart, none on the band above or below.
TEST_F(MiniChartDrawing, ValuesBeyondTheRangeStayOnTheChart)
{
    MiniChartData chart = Chart(110, 90, { { "", 0, 104 }, { "", 600, 130 }, { "", 1200, 70 }, { "", 1800, 96 } });
    chart.referenced = true;
    Draw(chart);
    ASSERT_FALSE(Segments().empty());
    for (const auto& line : Segments()) {
        for (float y : { line.y1, line.y2 }) {
            EXPECT_GE(y, frame.top);
            EXPECT_LE(y, frame.top + frame.height);
        }
    }
    ASSERT_FALSE(painter.vertices.empty());
    for (const auto& batch : painter.vertices) {
        for (const auto& vertex : batch.vertices) {
            EXPECT_GE(vertex.y, frame.top);
            EXPECT_LE(vertex.y, frame.top + frame.height);
        }
    }
}

TEST_F(MiniChartDrawing, TheTimeAxisStartsAtTheLeftEdgeAndEndsAtTheClose)
{
    Draw(Chart(110, 90, { { "9", 0, 100 }, { "10", 3600, 101 }, { "", 16140, 102 }, { "", 16260, 103 } }));
    const auto hours = painter.StampsOf(&timeLabel);
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_EQ(hours[0]->caption, "9");
    EXPECT_EQ(hours[0]->left, static_cast<int>(X(0) - 20));
    EXPECT_EQ(hours[0]->top, 300) << "just below the panel";
    EXPECT_EQ(hours[1]->left, static_cast<int>(X(3600) - 20));
    // 16260 s (13:31) lies beyond the width: two segments for three points drawn.
    EXPECT_EQ(Segments().size(), 2u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 6u);
    EXPECT_NEAR(painter.vertices[0].vertices[0].x, 100 + 0.005f * 540.0f / 16200.0f, 1e-4);
}

TEST(MiniChartSideColor, AboveRedBelowGreenOnTheMiddleWhite)
{
    EXPECT_EQ(MiniChartSideColor(110, 90, 100.5f), kRise);
    EXPECT_EQ(MiniChartSideColor(110, 90, 99.5f), kFall);
    EXPECT_EQ(MiniChartSideColor(110, 90, 100), kWhite);
}

} // namespace
