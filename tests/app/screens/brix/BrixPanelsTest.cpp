// The Brix induction page's sub-chart drawers and small-chart cells on a recording painter: the KD
// panel's fixed range and its zones on the grid, the comparison line's colour change at the
// interpolated zero and its fading shade, the financial indicator's columns and 500 level, the
// bars the panels leave out, and the cells (nothing over an empty range, candles, every slot).
#include "screens/brix/BrixPanels.h"
#include "screens/brix/BrixRanges.h"
#include "screens/brix/SmallChartCells.h"
#include "Plinth/ui/VC_Label.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/StringTableFixture.h"

#include <gtest/gtest.h>

namespace {

class BrixPanels : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("9\t%.2f\t%.2f\t%.2f\n");
        numLabel.SetBounds(500, 0, 40, 10);
        dateLabel.SetBounds(0, 0, 30, 10);
    }
    induction::SubPanelArea Area(std::vector<KBarRecord>& bars, int slots, float height = 120)
    {
        induction::SubPanelArea area { painter, BarSpan(bars), {} };
        area.window = { 0, slots, 10.0f, 10.0f * static_cast<float>(slots) };
        area.numLabel = &numLabel;
        area.width = 10.0f * static_cast<float>(slots);
        area.height = height;
        return area;
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> texts;
        for (const auto* stamp : painter.StampsOf(&numLabel))
            texts.push_back(stamp->caption);
        return texts;
    }
    // The grid lines (horizontal lines across the area) by their y.
    std::vector<float> GridYs() const
    {
        std::vector<float> ys;
        for (const auto& line : painter.lines) {
            if (line.y1 == line.y2 && line.x1 == 0)
                ys.push_back(line.y1);
        }
        return ys;
    }
    RecordingChartPainter painter;
    VC_Label numLabel;
    VC_Label dateLabel;
};

TEST_F(BrixPanels, KdWithJLabelsItsFixedRangeAndItsZonesLieOnTheFirstAndThirdGridLines)
{
    std::vector<KBarRecord> bars(3);
    for (auto& bar : bars) {
        bar.kValue = 90;
        bar.dValue = 10;
    }
    induction::DrawKdPanel(Area(bars, 3), true);
    EXPECT_EQ(Labels(), (std::vector<std::string> { "80.00", "50.00", "20.00" }));
    const std::vector<float> grid = GridYs();
    ASSERT_EQ(grid.size(), 3u);
    // K above 80 fills down to the 80 level, D below 20 up to the 20 level.
    ASSERT_GE(painter.vertices.size(), 2u);
    EXPECT_FLOAT_EQ(painter.vertices[0].vertices[1].y, grid[0]);
    const auto& below = painter.vertices.back().vertices;
    EXPECT_FLOAT_EQ(below[0].y, grid[2]);
    EXPECT_EQ(painter.strips.size(), 3u) << "K, D and J";
}

TEST_F(BrixPanels, KdWithJKeepsItsMonthSeparatorsADateLabelApart)
{
    std::vector<KBarRecord> bars(6);
    for (std::size_t i : { 1u, 2u, 5u })
        bars[i].periodLabel = "03";
    induction::SubPanelArea area = Area(bars, 6);
    area.dateLabelWidth = 30;
    brix::DrawKdjPanel(area);
    std::vector<float> separators;
    for (const auto& line : painter.lines) {
        if (line.x1 == line.x2) {
            separators.push_back(line.x1);
            EXPECT_FLOAT_EQ(line.y1, 120.0f / 5);
            EXPECT_FLOAT_EQ(line.y2, 4 * 120.0f / 5);
        }
    }
    // The month starting one bar (10 px) after the one before it gets no separator.
    EXPECT_EQ(separators, (std::vector<float> { 15, 55 }));
}

TEST_F(BrixPanels, RsiExactlyAtEightyOnTheFirstSlotGetsNoStripThere)
{
    std::vector<KBarRecord> bars(3);
    const float values[] = { 80, 85, 85 };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].rsiShort[0] = values[i];
        bars[i].rsiLong[0] = 50;
    }
    induction::DrawRsiPanel(Area(bars, 3, 100));
    ASSERT_FALSE(painter.vertices.empty());
    const auto& strip = painter.vertices.front().vertices;
    ASSERT_EQ(strip.size(), 4u) << "slots 1 and 2 only";
    EXPECT_FLOAT_EQ(strip[0].x, 15.0f);
    EXPECT_EQ(Labels(), (std::vector<std::string> { "80.00", "20.00", "50.00" }));
}

TEST_F(BrixPanels, TheComparisonLineChangesColourAtTheInterpolatedZero)
{
    std::vector<KBarRecord> bars(2);
    std::vector<BrixTail> tails(2);
    tails[0].compare130Data = 3;
    tails[1].compare130Data = -1;
    tails[0].hasCompare130 = tails[1].hasCompare130 = true;
    brix::DrawCompareLinePanel(Area(bars, 2, 100), tails, { 4, -4 });
    EXPECT_EQ(Labels(), (std::vector<std::string> { "4.0", "-4.0", "0" }));
    ASSERT_EQ(painter.vertices.size(), 2u);
    const auto& segments = painter.vertices[0];
    EXPECT_EQ(segments.mode, 1u);
    ASSERT_EQ(segments.vertices.size(), 4u);
    // y(3) = 12.5, y(-1) = 62.5, zero at 50: the crossing lies three quarters of the way.
    EXPECT_FLOAT_EQ(segments.vertices[1].x, 12.5f);
    EXPECT_FLOAT_EQ(segments.vertices[1].y, 50.0f);
    EXPECT_EQ(segments.vertices[0].r, 0xe1) << "red above zero";
    EXPECT_EQ(segments.vertices[2].r, 0x31) << "green below";
    const auto& shade = painter.vertices[1];
    EXPECT_EQ(shade.mode, 5u);
    ASSERT_EQ(shade.vertices.size(), 4u);
    EXPECT_EQ(shade.vertices[0].a, 0) << "the crossing";
    EXPECT_EQ(shade.vertices[2].a, static_cast<int>(127 * 12.5f / 50)) << "the line's point below zero";
    EXPECT_EQ(shade.vertices[3].a, 0) << "the zero level";
}

// A bar without a comparison value (today's bar while the service has none for it, a day before
// the series' first) adds no point: the line joins the bars that have one. It fell to the zero line
// at the newest bar of every session.
TEST_F(BrixPanels, TheComparisonLineBreaksAtABarWithoutAValueAndNeverFallsToZero)
{
    std::vector<KBarRecord> bars(4);
    std::vector<BrixTail> tails(4);
    const float values[] = { 2, 0, 2, 2 };
    for (std::size_t i = 0; i < tails.size(); ++i) {
        tails[i].compare130Data = values[i];
        tails[i].hasCompare130 = i != 1;
    }
    brix::DrawCompareLinePanel(Area(bars, 4, 100), tails, { 4, -4 });
    ASSERT_FALSE(painter.vertices.empty());
    const auto& segments = painter.vertices[0].vertices;
    ASSERT_EQ(segments.size(), 2u) << "one segment, from bar 2 to bar 3";
    EXPECT_FLOAT_EQ(segments[0].x, 25.0f);
    EXPECT_FLOAT_EQ(segments[1].x, 35.0f);
    for (const auto& v : segments)
        EXPECT_FLOAT_EQ(v.y, 25.0f) << "y(2), never the zero line";
}

TEST_F(BrixPanels, TheIndicatorColumnsStandOnTheBottomAndThe500LevelShowsOnlyAboveIt)
{
    std::vector<KBarRecord> bars(4);
    std::vector<BrixTail> tails(4);
    const int values[] = { 900, 600, 0, -5 };
    for (std::size_t i = 0; i < tails.size(); ++i)
        tails[i].indicatorValue32 = values[i];
    brix::DrawIndicatorValuePanel(Area(bars, 4, 100), tails, { 1000, 0 });
    ASSERT_EQ(painter.vertices.size(), 1u);
    ASSERT_EQ(painter.vertices[0].vertices.size(), 6u) << "bar 0 is left out, 0 and below draw nothing";
    EXPECT_FLOAT_EQ(painter.vertices[0].vertices[0].y, 40.0f);
    EXPECT_FLOAT_EQ(painter.vertices[0].vertices[1].y, 100.0f);
    EXPECT_FLOAT_EQ(painter.lines.back().y1, 50.0f) << "the 500 level";
    EXPECT_EQ(Labels(), (std::vector<std::string> { "1000", "0", "500" }));

    painter.Clear();
    brix::DrawIndicatorValuePanel(Area(bars, 4, 100), tails, { 500, 0 });
    EXPECT_FLOAT_EQ(painter.lines.back().y1, 50.0f) << "the middle grid line, no level line after it";
    EXPECT_EQ(painter.lines.size(), 3u);
}

TEST_F(BrixPanels, WeightedChangeAndBandLeaveOutTheSeriesFirstBarAndAFlatRangeDrawsOnlyItsBounds)
{
    std::vector<KBarRecord> bars(3);
    std::vector<BrixTail> tails(3);
    for (auto& tail : tails) {
        tail.weightedPriceChange = 0.5f;
        tail.atrBandPosition = -0.5f;
    }
    brix::DrawWeightedChangePanel(Area(bars, 3, 100), tails, { 1, -1 });
    ASSERT_EQ(painter.strips.size(), 1u);
    EXPECT_EQ(painter.strips[0].points.size(), 2u);
    EXPECT_FLOAT_EQ(painter.strips[0].points[0].x, 15.0f);
    EXPECT_FLOAT_EQ(painter.strips[0].points[0].y, 25.0f);

    painter.Clear();
    brix::DrawTailColumnsPanel(Area(bars, 3, 100), tails, &BrixTail::atrBandPosition, { 1, -1 });
    ASSERT_EQ(painter.vertices.size(), 1u);
    EXPECT_EQ(painter.vertices[0].vertices.size(), 12u);
    EXPECT_FLOAT_EQ(painter.vertices[0].vertices[0].y, 50.0f) << "hanging from the zero line";
    EXPECT_EQ(painter.vertices[0].vertices[0].g, 0xa9);

    painter.Clear();
    brix::DrawTailColumnsPanel(Area(bars, 3, 100), tails, &BrixTail::compare129Value4, { 0, 0 });
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(Labels().empty()) << "an empty range's lines carry no figure";
}

TEST_F(BrixPanels, CellsDrawNothingOverAnEmptyRangeAndEveryBarOtherwise)
{
    std::vector<KBarRecord> bars(3);
    for (auto& bar : bars) {
        bar.open = bar.close = 10;
        bar.high = 11;
        bar.low = 9;
        bar.label = "03/08";
    }
    bars[1].plusDi = 20;
    for (const auto kind : { SmallChartKind::Macd, SmallChartKind::Volume, SmallChartKind::Dmi }) {
        painter.Clear();
        brix::DrawIndicatorCell(Area(bars, 3), kind, { 5, 5 });
        EXPECT_TRUE(painter.lines.empty() && painter.stamps.empty() && painter.strips.empty()) << static_cast<int>(kind);
    }
    painter.Clear();
    brix::DrawCellCandles(Area(bars, 3), { 5, 5 }, &dateLabel);
    EXPECT_TRUE(painter.lines.empty() && painter.vertices.empty());

    // DMI in a cell takes the bars without values too (a sub-panel leaves them out).
    painter.Clear();
    induction::SubPanelArea cell = Area(bars, 3, 100);
    cell.cell = true;
    brix::DrawIndicatorCell(cell, SmallChartKind::Dmi, { 40, 0 });
    ASSERT_EQ(painter.strips.size(), 3u);
    EXPECT_EQ(painter.strips[0].points.size(), 3u);
    EXPECT_EQ(Labels(), (std::vector<std::string> { "40.00", "20.00", "0.00" }));
    painter.Clear();
    induction::DrawDmiPanel(Area(bars, 3, 100), { 40, 0 });
    ASSERT_EQ(painter.strips.size(), 3u);
    EXPECT_EQ(painter.strips[0].points.size(), 1u);

    // A candle whose close equals its open is green and one pixel high; the dates stand a label
    // apart (10-pixel bars, 30-pixel labels: slots 0 and 3).
    bars.resize(5, bars[0]);
    painter.Clear();
    brix::DrawCellCandles(Area(bars, 5, 100), { 20, 0 }, &dateLabel);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& body = painter.vertices[0].vertices;
    EXPECT_EQ(body[0].g, 0xa9);
    EXPECT_FLOAT_EQ(body[1].y - body[0].y, 1.0f);
    const auto dates = painter.StampsOf(&dateLabel);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0]->left, 5 - 15);
    EXPECT_EQ(dates[1]->left, 35 - 15);
}

TEST_F(BrixPanels, ACellKeepsItsGridLabelsInsideAndLeavesOutALabelThatWouldTouchAnother)
{
    std::vector<KBarRecord> bars(3);
    for (auto& bar : bars)
        bar.close = 10;
    const auto stampTops = [&] {
        std::vector<int> tops;
        for (const auto* stamp : painter.StampsOf(&numLabel))
            tops.push_back(stamp->top);
        return tops;
    };
    // 10-pixel labels. A 40-pixel MACD cell: the top and bottom labels move inside, all three stay.
    induction::SubPanelArea macd = Area(bars, 3, 40);
    macd.top = 100;
    macd.cell = true;
    brix::DrawIndicatorCell(macd, SmallChartKind::Macd, { 2, -2 });
    EXPECT_EQ(Labels(), (std::vector<std::string> { "2.00", "0.00", "-2.00" }));
    EXPECT_EQ(stampTops(), (std::vector<int> { 100, 115, 130 }));

    // In a 30-pixel cell the three would stand edge to edge, in a 38-pixel one four pixels apart:
    // the middle one is left out, the bounds stay.
    for (const float height : { 30.0f, 38.0f }) {
        painter.Clear();
        induction::SubPanelArea narrow = Area(bars, 3, height);
        narrow.cell = true;
        brix::DrawIndicatorCell(narrow, SmallChartKind::Macd, { 2, -2 });
        EXPECT_EQ(Labels(), (std::vector<std::string> { "2.00", "-2.00" })) << height;
    }

    // KD's three levels in a 30-pixel cell lie 7.5 pixels apart: the middle one is left out.
    painter.Clear();
    induction::SubPanelArea kd = Area(bars, 3, 30);
    kd.cell = true;
    brix::DrawIndicatorCell(kd, SmallChartKind::Kd, { 100, 0 });
    EXPECT_EQ(Labels(), (std::vector<std::string> { "80.00", "20.00" }));

    // The same levels in a sub-panel keep every label where its line is.
    painter.Clear();
    induction::DrawKdPanel(Area(bars, 3, 30), true);
    EXPECT_EQ(Labels(), (std::vector<std::string> { "80.00", "50.00", "20.00" }));
}

TEST_F(BrixPanels, TheBiasPanelTurnsTheNumberLabelWhiteForTheDrawersAfterIt)
{
    std::vector<KBarRecord> bars(3);
    TextStyle font = numLabel.GetFont();
    font.textColor = { 1.0f, 0.0f, 0.0f, 1.0f };
    numLabel.SetFont(font);
    induction::DrawBiasPanel(Area(bars, 3), { 3, -3 }, 5);
    const ColorF colour = numLabel.GetFont().textColor;
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 1.0f);
    EXPECT_EQ(colour.b, 1.0f);
    EXPECT_EQ(painter.StampsOf(&numLabel).size(), 3u);
}

} // namespace

// Bars the comparison series has no row for (before it starts, or a stock it lacks) have no figure:
// the line leaves them out instead of running along zero, and with none in view the panel's axis
// carries no figure at all.
TEST_F(BrixPanels, TheComparisonLineLeavesOutTheBarsWithoutARow)
{
    std::vector<KBarRecord> bars(4);
    std::vector<BrixTail> tails(4);
    tails[2].compare130Data = 3;
    tails[3].compare130Data = 1;
    tails[2].hasCompare130 = tails[3].hasCompare130 = true;
    brix::DrawCompareLinePanel(Area(bars, 4, 100), tails, { 4, -4 });
    ASSERT_FALSE(painter.vertices.empty());
    const auto& segments = painter.vertices[0].vertices;
    ASSERT_EQ(segments.size(), 2u) << "one segment, from bar 2 to bar 3";
    EXPECT_FLOAT_EQ(segments[0].x, 25.0f);
    EXPECT_FLOAT_EQ(segments[1].x, 35.0f);

    painter.Clear();
    std::vector<BrixTail> none(4);
    BrixTailRanges ranges;
    ChartWindow window { 0, 4, 10.0f, 40.0f };
    ASSERT_TRUE(ComputeBrixTailRanges(none, window, ranges));
    brix::DrawCompareLinePanel(Area(bars, 4, 100), none, ranges.compareData);
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(Labels().empty()) << "no 999999 for a series with no row in view";
}

// A short series' first bars hold no weighted change (no bar five back, no 20-bar average): the
// line does not run along 0 over them.
TEST_F(BrixPanels, TheWeightedChangeLineStartsAtTheFirstBarThatHoldsIt)
{
    std::vector<KBarRecord> bars(5);
    std::vector<BrixTail> tails(5);
    tails[3].weightedPriceChange = 0.5f;
    tails[4].weightedPriceChange = -0.5f;
    brix::DrawWeightedChangePanel(Area(bars, 5, 100), tails, { 1, -1 });
    ASSERT_EQ(painter.strips.size(), 1u);
    ASSERT_EQ(painter.strips[0].points.size(), 2u);
    EXPECT_FLOAT_EQ(painter.strips[0].points[0].x, 35.0f);
}
