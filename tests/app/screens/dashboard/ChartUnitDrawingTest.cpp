// The chart tile's drawing on a recording painter: a line that crosses the reference is green up to
// the middle line and red after it, the fill band fades to the middle, a flat range draws on the
// middle line, and a chart without bars draws its frame, hour lines and middle line only.
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StringTableFixture.h"

#include "screens/dashboard/ChartUnitDrawing.h"

#include <gtest/gtest.h>

namespace {

const ColorF kRed { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kGreen { 0.192f, 0.663f, 0.192f, 1.0f };

bool Same(const ColorF& a, const ColorF& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class ChartUnitDrawing : public StringTableFixture {
protected:
    void SetUp() override { LoadTexts("10\t%d\t%d\t%d"); }

    std::vector<RecordingChartPainter::DrawnLine> PriceLines() const
    {
        std::vector<RecordingChartPainter::DrawnLine> found;
        for (const auto& line : painter.lines) {
            if (Same(line.colour, kRed) || Same(line.colour, kGreen))
                found.push_back(line);
        }
        return found;
    }

    RecordingChartPainter painter;
    PanelBox panel { 10, 20, 162, 100 };
};

TEST_F(ChartUnitDrawing, ALineCrossingTheReferenceTurnsAtTheMiddle)
{
    ChartUnitBars bars(2);
    bars[0] = { 0, 0, 0, 0, 95, 0 };     // below the reference: y 75
    bars[1] = { 1620, 0, 0, 0, 105, 0 }; // above: y 25
    ChartUnitPicture picture;
    picture.bars = &bars;
    picture.range = { 110, 90 };
    picture.reference = 100;
    picture.axis = ChartUnitAxis::Index;
    DrawChartUnit(painter, panel, picture, nullptr);

    const auto lines = PriceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Same(lines[0].colour, kGreen));
    EXPECT_FLOAT_EQ(lines[0].y1, 20 + 75);
    EXPECT_FLOAT_EQ(lines[0].y2, 20 + 50);
    EXPECT_TRUE(Same(lines[1].colour, kRed));
    EXPECT_FLOAT_EQ(lines[1].y1, 20 + 50);
    EXPECT_FLOAT_EQ(lines[1].y2, 20 + 25);
    // The crossing lies half way: x of 810 seconds at 162 / 16200 pixels a second.
    EXPECT_NEAR(lines[0].x2, 10 + 8.1f + 0.005f * 0.01f, 0.01f);

    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& fill = painter.vertices[0].vertices;
    ASSERT_EQ(fill.size(), 6u);
    EXPECT_EQ(painter.vertices[0].mode, 5u);
    EXPECT_EQ(fill[0].a, 63); // (75 - 50) * 127 / 50, below the middle
    EXPECT_EQ(fill[1].a, 0);
    EXPECT_EQ(fill[2].a, 0); // the two crossing vertices are clear
    EXPECT_EQ(fill[3].a, 0);
    EXPECT_EQ(fill[4].a, 63);
}

TEST_F(ChartUnitDrawing, AFlatRangeDrawsOnTheMiddleLine)
{
    ChartUnitBars bars(2);
    bars[0] = { 0, 0, 0, 0, 100, 0 };
    bars[1] = { 60, 0, 0, 0, 101, 0 };
    ChartUnitPicture picture;
    picture.bars = &bars;
    picture.range = { 0, 0 }; // the future before its first trade
    picture.reference = 100;
    picture.axis = ChartUnitAxis::Future;
    DrawChartUnit(painter, panel, picture, nullptr);
    const auto lines = PriceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].y1, 20 + 50);
    EXPECT_FLOAT_EQ(lines[0].y2, 20 + 50);
    for (const auto& vertex : painter.vertices[0].vertices)
        EXPECT_FLOAT_EQ(vertex.y, 20 + 50);
}

TEST_F(ChartUnitDrawing, WithoutBarsOnlyTheFrameHoursAndMiddle)
{
    ChartUnitBars bars;
    ChartUnitPicture picture;
    picture.bars = &bars;
    picture.axis = ChartUnitAxis::Future;
    DrawChartUnit(painter, panel, picture, nullptr);
    // Four sides, the hours 09 to 13, the middle line.
    EXPECT_EQ(painter.lines.size(), 4u + 5u + 1u);
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(PriceLines().empty());
    // 09:00 is the second quarter hour after 08:45: step 162 / 20 = 8 pixels.
    EXPECT_FLOAT_EQ(painter.lines[4].x1, 10 + 8);
}

} // namespace

namespace {

// A price beyond the range (a bar newer than the quote's high or low) is drawn at the tile's edge:
// every line and fill vertex stays inside the tile, none on its neighbours above or below.
TEST_F(ChartUnitDrawing, PricesBeyondTheRangeStayInsideTheTile)
{
    for (const ChartUnitAxis axis : { ChartUnitAxis::Index, ChartUnitAxis::Future }) {
        painter.Clear();
        ChartUnitBars bars(4);
        bars[0] = { 0, 0, 0, 0, 104, 0 };
        bars[1] = { 600, 0, 0, 0, 130, 0 };
        bars[2] = { 1200, 0, 0, 0, 70, 0 };
        bars[3] = { 1800, 0, 0, 0, 96, 0 };
        ChartUnitPicture picture;
        picture.bars = &bars;
        picture.range = { 110, 90 };
        picture.reference = 100;
        picture.axis = axis;
        DrawChartUnit(painter, panel, picture, nullptr);
        ASSERT_FALSE(PriceLines().empty());
        for (const auto& line : PriceLines()) {
            for (float y : { line.y1, line.y2 }) {
                EXPECT_GE(y, panel.top);
                EXPECT_LE(y, panel.top + panel.height);
            }
        }
        ASSERT_EQ(painter.vertices.size(), 1u);
        for (const auto& vertex : painter.vertices[0].vertices) {
            EXPECT_GE(vertex.y, panel.top);
            EXPECT_LE(vertex.y, panel.top + panel.height);
        }
    }
}

// Bars whose time lies outside the axis (a row of the day before, one after the session) are not
// drawn: every point and fill vertex stays on the panel.
TEST_F(ChartUnitDrawing, BarsOutsideTheAxisStayOffThePanel)
{
    struct Case {
        const char* name;
        ChartUnitAxis axis;
        int32_t outside;
    };
    const Case cases[] = {
        { "index, a row of the day before", ChartUnitAxis::Index, -86400 + 600 },
        { "index future, a row after 13:45", ChartUnitAxis::Future, 18000 + 3600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter.Clear();
        ChartUnitBars bars(3);
        bars[0] = { c.outside, 0, 0, 0, 95, 0 };
        bars[1] = { 600, 0, 0, 0, 105, 0 };
        bars[2] = { 1200, 0, 0, 0, 104, 0 };
        if (c.outside > 0)
            std::swap(bars[0], bars[2]);
        ChartUnitPicture picture;
        picture.bars = &bars;
        picture.range = { 110, 90 };
        picture.reference = 100;
        picture.axis = c.axis;
        DrawChartUnit(painter, panel, picture, nullptr);
        for (const auto& line : PriceLines()) {
            for (float x : { line.x1, line.x2 }) {
                EXPECT_GE(x, panel.left);
                EXPECT_LE(x, panel.left + panel.width);
            }
        }
        EXPECT_EQ(PriceLines().size(), 1u);
        ASSERT_EQ(painter.vertices.size(), 1u);
        EXPECT_EQ(painter.vertices[0].vertices.size(), 4u);
        for (const auto& vertex : painter.vertices[0].vertices) {
            EXPECT_GE(vertex.x, panel.left);
            EXPECT_LE(vertex.x, panel.left + panel.width);
        }
    }
}

} // namespace
