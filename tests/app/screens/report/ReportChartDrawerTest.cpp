// The financial report tab's charts on the recording painter: bars against their baseline, lines
// and strips, candles, period texts, value texts and the empty chart.
#include "tests/app/data/ShippedTablesFixture.h"

#include "Plinth/ui/VC_Label.h"
#include "screens/report/ReportChartDrawer.h"
#include "shell/StringPreset.h"
#include "tests/support/RecordingChartPainter.h"

#include <gtest/gtest.h>

namespace {

class ReportChartTest : public ShippedTablesFixture {
protected:
    void SetUp() override
    {
        ShippedTablesFixture::SetUp();
        for (VC_Label* label : { &left, &right, &date, &mark, &noData }) {
            label->SetWidth(60);
            label->SetHeight(20);
        }
        scene.left = 100;
        scene.top = 50;
        scene.width = 300;
        scene.height = 200;
        scene.rows = &rows;
        scene.palette = &palette;
        scene.firstLabels = &first;
        scene.secondLabels = &second;
        scene.leftNumbers = &left;
        scene.rightNumbers = &right;
        scene.dateLabel = &date;
        scene.markLabel = &mark;
        scene.noDataLabel = &noData;
        scene.seriesOn.fill(true);
    }
    // Rows given oldest first, as they stand from left to right; stored newest first.
    void Slots(std::initializer_list<std::array<double, 6>> values, const char* label = "4Q23")
    {
        rows.clear();
        for (const auto& v : values) {
            ReportPeriod row;
            row.label = label;
            for (std::size_t k = 0; k < v.size(); ++k)
                row.values[k] = v[k];
            rows.insert(rows.begin(), row);
        }
        const int count = static_cast<int>(rows.size());
        scene.window = { count, 300.0f / static_cast<float>(count), 0, 0 };
    }
    void Range(int axis, float top, float bottom)
    {
        scene.maxValue[static_cast<std::size_t>(axis)] = top;
        scene.minValue[static_cast<std::size_t>(axis)] = bottom;
    }
    void Paint(ReportChart chart) { ReportChartDrawer(painter, scene).Paint(chart); }
    // The rectangles of a triangle list: top and bottom (panel offsets) and colour.
    struct Box {
        float left, top, right, bottom;
        std::uint8_t r, g, b;
    };
    std::vector<Box> Boxes(std::size_t call) const
    {
        std::vector<Box> boxes;
        const auto& list = painter.vertices.at(call).vertices;
        for (std::size_t i = 0; i + 5 < list.size(); i += 6)
            boxes.push_back({ list[i].x - 100, list[i].y - 50, list[i + 2].x - 100, list[i + 2].y - 50, list[i].r, list[i].g, list[i].b });
        return boxes;
    }
    std::vector<const RecordingChartPainter::DrawnStamp*> Stamps(const VC_Label& label) const { return painter.StampsOf(&label); }

    RecordingChartPainter painter;
    ReportChartScene scene;
    ReportRows rows;
    std::vector<ColorF> palette { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 }, { 1, 1, 0, 1 }, { 0, 1, 1, 1 } };
    std::vector<AxisLabel> first { { "150", 0 }, { "-50", 200 } };
    std::vector<AxisLabel> second;
    VC_Label left, right, date, mark, noData;
};

TEST_F(ReportChartTest, ZeroBaselineBarsGrowFromTheZeroLine)
{
    // The profit chart's EPS bars: -50 to 150 on 200 pixels puts zero at 150.
    Slots({ { 0, 0, 0, 0, 0, 50 }, { 0, 0, 0, 0, 0, -25 }, { 0, 0, 0, 0, 0, 0 } });
    Range(FirstAxis, 150, -50);
    scene.seriesOn = { true, false, false, false, false };
    Paint(ReportChart::Profit);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const std::vector<Box> boxes = Boxes(0);
    ASSERT_EQ(boxes.size(), 2u); // a value of 0 adds no bar
    EXPECT_FLOAT_EQ(boxes[0].top, 100);
    EXPECT_FLOAT_EQ(boxes[0].bottom, 150);
    EXPECT_FLOAT_EQ(boxes[1].top, 150);
    EXPECT_FLOAT_EQ(boxes[1].bottom, 175);
    // Half a slot wide, on the slot's centre.
    EXPECT_FLOAT_EQ(boxes[0].left, 25);
    EXPECT_FLOAT_EQ(boxes[0].right, 75);
    EXPECT_EQ(boxes[0].r, 255);

    // A range below zero hangs the bars from the top.
    painter.Clear();
    Slots({ { 0, 0, 0, 0, 0, -20 } });
    Range(FirstAxis, 0, -40);
    Paint(ReportChart::Profit);
    EXPECT_FLOAT_EQ(Boxes(0)[0].top, 0);
    EXPECT_FLOAT_EQ(Boxes(0)[0].bottom, 100);
}

TEST_F(ReportChartTest, AxisNumbersGridAndClip)
{
    Slots({ { 1, 2, 3, 4 } });
    Range(FirstAxis, 150, -50);
    Paint(ReportChart::Cash);
    // The left numbers stand left of the panel, centred on their grid line.
    const auto numbers = Stamps(left);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[1]->caption, "-50");
    EXPECT_EQ(numbers[1]->left, 40);
    EXPECT_EQ(numbers[1]->top, 50 - 10 + 200);
    EXPECT_TRUE(numbers[1]->coloured);
    ASSERT_EQ(painter.lines.size(), 2u);
    EXPECT_FLOAT_EQ(painter.lines[1].y1, 250);
    EXPECT_FLOAT_EQ(painter.lines[1].x2, 400);
    ASSERT_EQ(painter.clips.size(), 1u);
    EXPECT_EQ(painter.clips[0].height, 220); // room for the period texts under the panel
}

TEST_F(ReportChartTest, AnEmptyChartShowsOnlyTheStatusOverItsPanel)
{
    Paint(ReportChart::Income);
    ASSERT_EQ(painter.stamps.size(), 1u);
    EXPECT_EQ(painter.stamps[0].control, &noData);
    EXPECT_EQ(noData.GetWidth(), 300);
    EXPECT_EQ(noData.GetHeight(), 200);
    EXPECT_TRUE(painter.lines.empty());
    EXPECT_TRUE(painter.vertices.empty());
}

TEST_F(ReportChartTest, PeriodTextsNeverCloserThanALabel)
{
    rows.clear();
    for (int i = 0; i < 15; ++i) {
        ReportPeriod row;
        row.label = std::to_string(4 - i % 4) + "Q" + std::to_string(23 - i / 4);
        rows.push_back(row);
    }
    scene.window = { 15, 20.0f, 0, 0 };
    Range(FirstAxis, 10, 0);
    Paint(ReportChart::Cash);
    const auto texts = Stamps(date);
    // Slots 0, 3, 6, 9 and 12 of 20 pixels under a label 60 wide; the quarter form turns 1Q21 into 21-1.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0]->left, 100 + 10 - 30);
    EXPECT_EQ(texts[1]->left, 100 + 70 - 30);
    EXPECT_EQ(texts[0]->top, 250);
    EXPECT_EQ(texts[0]->caption, "20-2");
}

TEST_F(ReportChartTest, QuarterMonthsAndShortLabels)
{
    rows.clear();
    for (const char* label : { "202404", "202403", "202402", "202401", "2023" })
        rows.push_back(ReportPeriod { label, {}, {} });
    rows.push_back(ReportPeriod { "Q", {}, {} });
    scene.window = { 6, 50.0f, 0, 0 };
    Paint(ReportChart::Per);
    std::vector<std::string> texts;
    for (const auto* stamp : Stamps(date))
        texts.push_back(stamp->caption);
    // Only the first months of quarters, spaced; a label too short to cut shows whole.
    EXPECT_EQ(texts, (std::vector<std::string> { "Q", "202401", "202404" }));

    painter.Clear();
    Paint(ReportChart::Debts);
    texts.clear();
    for (const auto* stamp : Stamps(date))
        texts.push_back(stamp->caption);
    EXPECT_EQ(texts.front(), "Q"); // too short to turn
}

TEST_F(ReportChartTest, LinesSkipAbsentValuesAndTheStripJoinsTheGap)
{
    // Per: the ratio in value 0 (0 is no ratio) and close, open, high and low in values 1 to 4.
    Slots({ { 10, 50, 50, 55, 45 }, { 11, 52, 50, 53, 49 }, { 0, 50, 50, 50, 50 }, { 12, 48, 50, 51, 47 },
        { 13, 50, 50, 50, 50 } });
    Range(FirstAxis, 20, 0);
    Range(SecondAxis, 60, 40);
    Paint(ReportChart::Per);
    // The segments to and from the middle slot are left out; the strip joins the neighbours.
    ASSERT_EQ(painter.strips.size(), 1u);
    const auto& points = painter.strips[0].points;
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FLOAT_EQ(points[1].x, 100 + 90);
    EXPECT_FLOAT_EQ(points[2].x, 100 + 210);
    EXPECT_FLOAT_EQ(points[1].y, 50 + 90);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const std::vector<Box> candles = Boxes(0);
    ASSERT_EQ(candles.size(), 10u);
    // Equal ends: a white body one pixel high; a close above the open red, below green.
    EXPECT_EQ(candles[0].r, 255);
    EXPECT_EQ(candles[0].g, 255);
    EXPECT_FLOAT_EQ(candles[0].bottom - candles[0].top, 1);
    EXPECT_EQ(candles[2].r, 0xe1);
    EXPECT_EQ(candles[2].g, 0x3b);
    EXPECT_EQ(candles[6].g, 0xa9);
    EXPECT_FLOAT_EQ(candles[3].right - candles[3].left, 1); // the wick
    EXPECT_FLOAT_EQ(candles[3].top, 70);
    EXPECT_FLOAT_EQ(candles[3].bottom, 110);
}

// Pbr: a month without a ratio (flagged) is neither drawn nor written; the strip joins the months
// beside it instead of falling to 0.
TEST_F(ReportChartTest, ThePriceToBookStripPassesOverAMonthWithoutARatio)
{
    Slots({ { 2, 50, 50, 55, 45 }, { 2.5, 52, 50, 53, 49 }, { 0, 50, 50, 50, 50 }, { 3, 48, 50, 51, 47 },
        { 3.5, 50, 50, 50, 50 } });
    rows[2].missing[0] = 1;
    Range(FirstAxis, 4, 1);
    Range(SecondAxis, 60, 40);
    scene.valueTexts = true;
    Paint(ReportChart::Pbr);
    ASSERT_EQ(painter.strips.size(), 1u);
    const auto& points = painter.strips[0].points;
    ASSERT_EQ(points.size(), 4u);
    for (const auto& point : points)
        EXPECT_LE(point.y, 50 + 200) << "no point at 0, below the panel";
    EXPECT_FLOAT_EQ(points[1].x, 100 + 90);
    EXPECT_FLOAT_EQ(points[2].x, 100 + 210);
    EXPECT_EQ(Stamps(mark).size(), 4u) << "the month without a ratio writes none";
}

TEST_F(ReportChartTest, TheDividendChartStacksCashOverTheTotal)
{
    Slots({ { 3, 2, 5 } });
    Range(FirstAxis, 10, 0);
    scene.valueTexts = true;
    Paint(ReportChart::Dividend);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const std::vector<Box> bars = Boxes(0);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0].top, 100); // the total, 5
    EXPECT_EQ(bars[0].g, 255);
    EXPECT_FLOAT_EQ(bars[1].top, 140); // the cash over it, 3
    EXPECT_EQ(bars[1].r, 255);
    EXPECT_FLOAT_EQ(bars[0].left, bars[1].left);
    std::vector<std::string> texts;
    for (const auto* stamp : Stamps(mark))
        texts.push_back(stamp->caption);
    EXPECT_EQ(texts, (std::vector<std::string> { GetString(9, 3.0), GetString(9, 2.0) }));
    // Only the stock box: the stock dividend alone.
    painter.Clear();
    scene.seriesOn = { false, true, false, false, false };
    Paint(ReportChart::Dividend);
    ASSERT_EQ(Boxes(0).size(), 1u);
    EXPECT_FLOAT_EQ(Boxes(0)[0].top, 160);
}

TEST_F(ReportChartTest, ValueTextsStandAboveAndNegativesBelow)
{
    // Expend: the bar's texts take the sign placement, the lines print only values below the sentinel.
    Slots({ { -10, kReportNoValue, 5 }, { 20, 8, 6 } });
    Range(FirstAxis, 30, -30);
    Range(SecondAxis, 10, 0);
    scene.valueTexts = true;
    Paint(ReportChart::Expend);
    const auto texts = Stamps(mark);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0]->caption, GetString(9, -10.0));
    EXPECT_EQ(texts[0]->top, 50 + 133 + 10); // below its point by half a label
    EXPECT_EQ(texts[1]->caption, GetString(9, 5.0));
    EXPECT_EQ(texts[2]->top, 50 + 33 - 30); // above by one and a half
    EXPECT_FLOAT_EQ(texts[0]->textColor.r, 1);
    // The line of value 1 has no segment into the slot at the sentinel.
    ASSERT_EQ(painter.segmentLists.size(), 1u);
    EXPECT_FLOAT_EQ(painter.segmentLists[0].colour.b, 1); // value 2's colour

    // Unchecking the value switch leaves out every text; unchecking a series its shapes and texts.
    painter.Clear();
    scene.valueTexts = false;
    scene.seriesOn = { false, true, true, false, false };
    Paint(ReportChart::Expend);
    EXPECT_TRUE(Stamps(mark).empty());
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_EQ(Stamps(left).size(), 2u);
}

TEST_F(ReportChartTest, ARangeWithEqualEndsDrawsOnTheMiddleLine)
{
    Slots({ { 5, 5, 5, 5 }, { 5, 5, 5, 5 } });
    Paint(ReportChart::Cash);
    ASSERT_FALSE(painter.segmentLists.empty());
    for (const PointF& point : painter.segmentLists[0].points)
        EXPECT_FLOAT_EQ(point.y, 150);
}


// A value without its figure (flagged missing, or at the no-value sentinel, as its list cell reads
// "-") is no point, bar or text on any chart: before, the charts whose series test nothing drew it
// as 0 with "0.00", and the net-value chart wrote the sentinel far above its panel.
TEST_F(ReportChartTest, AValueWithoutItsFigureIsNeitherDrawnNorWritten)
{
    struct Case {
        ReportChart chart;
        std::size_t value;
        bool sentinel;
    };
    const Case cases[] = {
        { ReportChart::Cash, 0, false }, { ReportChart::Cash, 3, false }, { ReportChart::Loss, 2, false },
        { ReportChart::Eps, 0, false }, { ReportChart::Eps, 3, false }, { ReportChart::Reward, 0, false },
        { ReportChart::Stock, 0, false }, { ReportChart::Profit, 5, false }, { ReportChart::Manage, 0, false },
        { ReportChart::Income, 3, false }, { ReportChart::Contract, 0, false }, { ReportChart::Netvalue, 0, true },
        { ReportChart::Netvalue, 1, true }, { ReportChart::Per, 0, false },
    };
    constexpr double kMarked = 7.75;
    const auto drawn = [&] {
        std::size_t count = 0;
        for (const auto& list : painter.vertices)
            count += list.vertices.size();
        for (const auto& strip : painter.strips)
            count += strip.points.size();
        for (const auto& segments : painter.segmentLists)
            count += segments.points.size();
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chart) * 100 + static_cast<int>(c.value));
        Slots({ { 5, 5, 5, 5, 5, 5 }, { 6, 6, 6, 6, 6, 6 }, { 5, 5, 5, 5, 5, 5 } });
        rows[1].values[c.value] = kMarked;
        for (int axis : { FirstAxis, SecondAxis, ThirdRange })
            Range(axis, 20, -20);
        scene.valueTexts = true;
        painter.Clear();
        Paint(c.chart);
        const std::size_t whole = drawn();
        const std::string marked = GetString(9, kMarked);
        bool written = false;
        for (const auto* stamp : Stamps(mark))
            written = written || stamp->caption == marked;
        ASSERT_TRUE(written) << "the figure is written while it is one";

        if (c.sentinel)
            rows[1].values[c.value] = kReportNoValue;
        else
            rows[1].missing[c.value] = 1;
        painter.Clear();
        Paint(c.chart);
        EXPECT_LT(drawn(), whole) << "no shape at the period without the figure";
        for (const auto* stamp : Stamps(mark)) {
            EXPECT_NE(stamp->caption, marked);
            EXPECT_NE(stamp->caption, GetString(9, kReportNoValue));
            EXPECT_GE(stamp->top, 50 - 2 * 20) << stamp->caption;
        }
    }
}


// A figure at the top of its axis is written under its point, inside the chart, not over the series
// switches and figures above the panel; a negative one at the bottom over its point, not over the
// period texts under the panel.
TEST_F(ReportChartTest, ValueTextsAtTheEndsOfTheAxisStayOverTheChart)
{
    // Eps: both halves write their figures, negatives below their point.
    Slots({ { 19.5, 0, 0, 2, 0, 0 }, { -19.5, 0, 0, -2, 0, 0 } });
    Range(FirstAxis, 20, -20);
    scene.valueTexts = true;
    Paint(ReportChart::Eps);
    const auto texts = Stamps(mark);
    ASSERT_EQ(texts.size(), 4u);
    for (const auto* text : texts) {
        EXPECT_GE(text->top, 50) << text->caption;
        EXPECT_LE(text->top + 20, 50 + 200) << text->caption;
    }
    EXPECT_GT(texts[0]->top, 50 + 2) << "19.50 under its point at the top";
    EXPECT_LT(texts[2]->top, 50 + 198 - 20) << "-19.50 over its point at the bottom";
    // Away from the ends the texts keep their sides: 2.00 over its point, -2.00 under it.
    EXPECT_EQ(texts[1]->top, 50 + 90 - 30);
    EXPECT_EQ(texts[3]->top, 50 + 110 + 10);
}

} // namespace
