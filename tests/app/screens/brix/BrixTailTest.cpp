// The Brix page's own indicator pass beside the chart kernels, and its ranges: the sub-charts'
// ranges over the window and a small chart's two ranges.
#include "screens/brix/BrixRanges.h"
#include "screens/brix/BrixTail.h"
#include "shell/ChartIndicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<InductionBar> Bars(int count)
{
    std::vector<InductionBar> bars;
    for (int i = 0; i < count; ++i) {
        InductionBar bar;
        bar.close = 100.0f + static_cast<float>(i % 7) - static_cast<float>(i % 3);
        bar.open = bar.close - 0.5f;
        bar.high = bar.close + 1.0f + static_cast<float>(i % 2);
        bar.low = bar.open - 1.0f;
        bar.volume = 1000;
        bars.push_back(bar);
    }
    return bars;
}

ChartWindow Window(int first, int count)
{
    ChartWindow window;
    window.first = first;
    window.visibleBars = count;
    window.barWidth = 10;
    window.chartWidth = 10.0f * static_cast<float>(count);
    return window;
}

} // namespace

TEST(BrixTail, FollowsItsDefinitionsAndKeepsWhatItCannotComputeYet)
{
    std::vector<InductionBar> bars = Bars(30);
    ComputeChartIndicators(bars, IndicatorVariant::BrixInduction());
    std::vector<BrixTail> tails(bars.size());
    for (BrixTail& tail : tails)
        tail.weightedPriceChange = tail.atrBandPosition = -7.0f; // what the assembly left
    ComputeBrixTail(bars, tails);

    for (std::size_t i = 0; i < bars.size(); ++i) {
        const InductionBar& b = bars[i];
        EXPECT_FLOAT_EQ(tails[i].weightedPrice, (b.high + b.low + 2 * b.close) * 0.25f) << i;
        if (i == 0)
            EXPECT_EQ(tails[i].trueRange, 0.0f);
        else
            EXPECT_FLOAT_EQ(tails[i].trueRange, std::max({ b.high - b.low, std::fabs(b.high - bars[i - 1].close),
                                                    std::fabs(b.low - bars[i - 1].close) }));
    }
    // Bars 0-4 have no bar five back, bars 5-18 no 20-bar average: both keep their value.
    for (std::size_t i = 0; i < 19; ++i) {
        EXPECT_EQ(tails[i].weightedPriceChange, -7.0f) << i;
        EXPECT_EQ(tails[i].trueRangeMa20, 0.0f) << i;
        EXPECT_EQ(tails[i].openMa20, 0.0f) << i;
        EXPECT_EQ(tails[i].atrBandPosition, -7.0f) << i;
    }
    // Bar 0 has no true range (no close before it): the first average of twenty true ranges is
    // bar 20's, over bars 1 to 20, and bar 19 has no band place.
    EXPECT_GT(tails[19].openMa20, 0.0f);
    EXPECT_EQ(tails[19].trueRangeMa20, 0.0f);
    EXPECT_EQ(tails[19].atrBandPosition, -7.0f);
    float firstRanges = 0;
    for (std::size_t k = 1; k <= 20; ++k)
        firstRanges += tails[k].trueRange;
    EXPECT_FLOAT_EQ(tails[20].trueRangeMa20, firstRanges / 20);
    const std::size_t last = bars.size() - 1;
    EXPECT_FLOAT_EQ(tails[last].weightedPriceChange,
        (tails[last].weightedPrice - tails[last - 5].weightedPrice) * 100.0f / bars[last].ma[2]);
    float trueRanges = 0, opens = 0;
    for (std::size_t k = last - 19; k <= last; ++k) {
        trueRanges += tails[k].trueRange;
        opens += bars[k].open;
    }
    EXPECT_FLOAT_EQ(tails[last].trueRangeMa20, trueRanges / 20);
    EXPECT_FLOAT_EQ(tails[last].openMa20, opens / 20);
    EXPECT_FLOAT_EQ(tails[last].atrBandPosition, (bars[last].close - tails[last].openMa20) * 4 / tails[last].trueRangeMa20);

    // The newest bar alone gives what the whole pass gave.
    std::vector<BrixTail> again = tails;
    again[last] = BrixTail();
    ComputeBrixTail(bars, again, last);
    EXPECT_FLOAT_EQ(again[last].weightedPriceChange, tails[last].weightedPriceChange);
    EXPECT_FLOAT_EQ(again[last].atrBandPosition, tails[last].atrBandPosition);
}

TEST(BrixRanges, TheSubChartRangesCountOnlyWhatTheBarsHold)
{
    std::vector<BrixTail> tails(4);
    tails[1].hasCompare129 = true;
    tails[1].compare129Value4 = -3.5f;
    tails[1].compare129Value5 = 2.0f;
    tails[2].hasCompare129 = true;
    tails[2].compare129Value4 = 1.0f;
    tails[3].compare129Value4 = 50.0f; // a row that was not found does not count
    tails[0].weightedPriceChange = 0.0f;
    tails[2].weightedPriceChange = -0.25f;
    tails[1].indicatorValue32 = 7;
    BrixTailRanges ranges;
    ASSERT_TRUE(ComputeBrixTailRanges(tails, Window(0, 4), ranges));
    EXPECT_EQ(ranges.compareValue4.max, 3.5f);
    EXPECT_EQ(ranges.compareValue4.min, -3.5f);
    EXPECT_EQ(ranges.compareValue5.max, 2.0f);
    // A series no bar in view has scales nothing: its range is empty, not the search's start values.
    EXPECT_EQ(ranges.compareData.max, 0.0f) << "no bar has the second series";
    EXPECT_EQ(ranges.compareData.min, 0.0f);
    EXPECT_EQ(ranges.weightedChange.max, 0.25f);
    EXPECT_EQ(ranges.atrBand.max, 0.0f);
    EXPECT_EQ(ranges.atrBand.min, 0.0f);
    EXPECT_EQ(ranges.indicatorValue.max, 8);
    EXPECT_EQ(ranges.indicatorValue.min, 0);
    tails[3].indicatorValue32 = 8;
    ASSERT_TRUE(ComputeBrixTailRanges(tails, Window(0, 4), ranges));
    EXPECT_EQ(ranges.indicatorValue.max, 10);
    EXPECT_FALSE(ComputeBrixTailRanges(tails, Window(4, 4), ranges)) << "a window past the bars";
}

TEST(BrixRanges, ASmallChartCentresItsPricesAndRangesItsCellByKind)
{
    std::vector<KBarRecord> series(3);
    const float highs[] = { 10.8f, 10.5f, 10.6f };
    const float lows[] = { 10.2f, 10.3f, 10.4f };
    for (std::size_t i = 0; i < series.size(); ++i) {
        series[i].high = highs[i];
        series[i].low = lows[i];
        series[i].volumeCopy = 500 + static_cast<int>(i);
        series[i].macdSignal = -2.0f;
        series[i].macdHistogram = 0.5f;
        // The cell draws every bar's three lines, the first bar's (no values yet) and the -DI and
        // ADX of 0 at 0: the range holds them.
        series[i].plusDi = static_cast<float>(i) * 10.0f;
    }
    ValueRange<float> price, cell;
    const struct {
        SmallChartKind kind;
        float max, min;
    } cases[] = {
        { SmallChartKind::Macd, 2.0f, -2.0f },
        { SmallChartKind::Volume, 502.0f, 0.0f },
        { SmallChartKind::Kd, 110.0f, -10.0f },
        { SmallChartKind::Rsi, 100.0f, 0.0f },
        { SmallChartKind::Dmi, 20.0f, 0.0f },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ComputeSmallChartRange(series, 0, 3, c.kind, price, cell));
        EXPECT_FLOAT_EQ(price.max, 11.0f);
        EXPECT_FLOAT_EQ(price.min, 10.0f);
        EXPECT_FLOAT_EQ(cell.max, c.max) << static_cast<int>(c.kind);
        EXPECT_FLOAT_EQ(cell.min, c.min) << static_cast<int>(c.kind);
    }
    EXPECT_FALSE(ComputeSmallChartRange({}, 0, 3, SmallChartKind::Macd, price, cell));

    // A DIF of 60 over a signal of -40 draws a histogram bar of 100, longer than either line: the
    // cell's range takes it in, so the bar stays inside the cell.
    series[1].macdSignal = -40;
    series[1].macdHistogram = 100;
    ASSERT_TRUE(ComputeSmallChartRange(series, 0, 3, SmallChartKind::Macd, price, cell));
    EXPECT_FLOAT_EQ(cell.max, 100.0f);
    EXPECT_FLOAT_EQ(cell.min, -100.0f);
}

TEST(BrixRanges, ThePriceAxisIsCentredOnANiceSpanAndTheVolumeAxisIsTheNextRoundStepAbove)
{
    std::vector<InductionBar> bars(2);
    bars[0].high = 10.8f;
    bars[0].low = 10.2f;
    bars[1].high = 10.6f;
    bars[1].low = 10.4f;
    bars[0].ma[0] = 10.5f; // a shown average inside the prices
    const struct {
        int volume;
        bool inShares;
        double axis;
    } cases[] = { { 999, false, 1000 }, { 1000, false, 2000 }, { 1500, false, 2000 }, { 99, false, 100 },
        { 1500, true, 100 } /* 1500 shares are 2 lots */ };
    for (const auto& c : cases) {
        bars[0].volume = c.volume;
        bars[0].volumeInShares = c.inShares;
        InductionRanges ranges;
        ASSERT_TRUE(ComputeInductionRanges(bars, Window(0, 2), ranges));
        EXPECT_FLOAT_EQ(ranges.priceMax, 11.0f);
        EXPECT_FLOAT_EQ(ranges.priceMin, 10.0f);
        EXPECT_EQ(ranges.axisLabels,
            (std::vector<std::string> { "11.00", "10.80", "10.60", "10.40", "10.20", "10.00" }));
        EXPECT_EQ(ranges.volumeAxisMax, c.axis) << c.volume;
        EXPECT_EQ(ranges.highestBarIndex, 0);
        EXPECT_EQ(ranges.lowestBarIndex, 0);
    }
}
