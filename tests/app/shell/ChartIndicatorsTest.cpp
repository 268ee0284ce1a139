// The chart families' indicator variants: what they share, where they differ, and the newest-bar
// pass against a full pass. The textbook indicators are checked against an independent computation
// in ChartIndicatorsOracleTest.
#include "shell/ChartIndicators.h"

#include "tests/app/shell/BarFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Variant {
    const char* name;
    IndicatorVariant variant;
};

const Variant kProgramWide { "ProgramWide", IndicatorVariant::ProgramWide() };
const Variant kBigKIndex { "BigKIndex", IndicatorVariant::BigKIndex(1) };
const Variant kBigKIndexProduct2 { "BigKIndexProduct2", IndicatorVariant::BigKIndex(2) };
const Variant kBigKFuture { "BigKFuture", IndicatorVariant::BigKFuture(1) };
const Variant kBigKFutureProduct2 { "BigKFutureProduct2", IndicatorVariant::BigKFuture(2) };
const Variant kKLineTab { "KLineTab", IndicatorVariant::KLineTab() };
const Variant kInduction { "Induction", IndicatorVariant::Induction() };
const Variant kLMInduction { "LMInduction", IndicatorVariant::LMInduction() };
const Variant kWatchList { "WatchListChart", IndicatorVariant::WatchListChart() };
const Variant kBrixInduction { "BrixInduction", IndicatorVariant::BrixInduction() };
const Variant kTavInduction { "TavInduction", IndicatorVariant::TavInduction() };
const Variant kConvertibleBond { "ConvertibleBond", IndicatorVariant::ConvertibleBond() };

const Variant kAllVariants[] = { kProgramWide, kBigKIndex, kBigKIndexProduct2, kBigKFuture, kKLineTab, kInduction,
                                 kLMInduction, kWatchList, kBrixInduction, kTavInduction, kConvertibleBond };
// The variants that compute a series of one bar.
const Variant kChartVariants[] = { kBigKIndex, kBigKFuture, kKLineTab, kInduction, kLMInduction, kWatchList,
                                   kBrixInduction, kTavInduction, kConvertibleBond };

float WeightedPrice(const KBarRecord& bar)
{
    return (2.0f * bar.close + bar.high + bar.low) / 4.0f;
}

// Every indicator field, with the induction averages.
std::vector<double> AllIndicatorFields(const KBarRecord& bar)
{
    std::vector<double> fields = IndicatorFields(bar);
    fields.insert(fields.end(), { bar.sma8, bar.sma22, bar.macdSignal, bar.bandMiddleState });
    return fields;
}

std::string FieldName(size_t f)
{
    const size_t named = std::size(kFieldNames);
    const char* const extra[] = { "sma8", "sma22", "macdSignalLine", "bandState" };
    return f < named ? kFieldNames[f] : extra[f - named];
}

bool IsBandField(const std::string& name)
{
    return name == "bandUpper" || name == "bandMiddle" || name == "bandLower" || name == "bandState";
}

// The fields the index-future charts' newest-bar pass recomputes.
bool IsPriceOscillatorField(const std::string& name)
{
    for (const char* prefix : { "ma", "volumeMa", "rsi", "macd", "boll" })
        if (name.rfind(prefix, 0) == 0)
            return true;
    return name == "k" || name == "d";
}

} // namespace

TEST(ChartIndicators, EmptyAndSingleBarSeries)
{
    for (const Variant& v : kAllVariants) {
        BarSeries none;
        ComputeChartIndicators(none, v.variant);
        RecomputeLastChartBar(none, v.variant);
        EXPECT_TRUE(none.empty());
    }

    for (const Variant& v : kChartVariants) {
        SCOPED_TRACE(v.name);
        BarSeries one = BarsFromCloses({ 10 });
        one[0].high = 12;
        one[0].plusDi = one[0].adx = 7; // before the first full period: no directional line
        ComputeChartIndicators(one, v.variant);
        const KBarRecord& bar = one[0];
        for (float average : bar.ma)
            EXPECT_EQ(average, 0.0f);
        for (float average : bar.volumeMa)
            EXPECT_EQ(average, 0.0f);
        EXPECT_EQ(bar.ema23, v.variant.ema23 ? 10.0f : 0.0f);
        EXPECT_EQ(bar.rsiShort[0], 0.0f);
        EXPECT_EQ(bar.rsiLong[0], 0.0f);
        EXPECT_EQ(bar.kValue, 0.0f);
        EXPECT_EQ(bar.dValue, 0.0f);
        EXPECT_EQ(bar.macdFast, WeightedPrice(bar));
        EXPECT_EQ(bar.macdSlow, WeightedPrice(bar));
        EXPECT_EQ(bar.macdSignal, 0.0f);
        EXPECT_EQ(bar.macdHistogram, 0.0f);
        EXPECT_EQ(bar.bollUpper2, 0.0f);
        EXPECT_EQ(bar.atr14, 0.0f);
        EXPECT_EQ(bar.plusDi, 0.0f);
        EXPECT_EQ(bar.adx, 0.0f);
        EXPECT_EQ(bar.bandMiddle, 0.0f);
        EXPECT_EQ(bar.sar, 0.0);
        EXPECT_EQ(bar.sarDirection, 0);
        EXPECT_EQ(bar.trend, 0);
        EXPECT_EQ(bar.bias20, 0.0f);
    }

    // The program-wide pass leaves a single bar as it is.
    BarSeries one = BarsFromCloses({ 10 });
    ComputeChartIndicators(one, kProgramWide.variant);
    RecomputeLastChartBar(one, kProgramWide.variant);
    EXPECT_EQ(one[0].ema23, 0.0f);
}

TEST(ChartIndicators, RsiSeedOfEachFamily)
{
    // Changes +1, -1, +2: the induction screens seed from all three, the others leave out the change
    // into the seed bar.
    struct Case {
        Variant v;
        float gain, loss, rsi;
    };
    const Case cases[] = {
        { kInduction, 1.0f, 1.0f / 3.0f, 75.0f },
        { kLMInduction, 1.0f, 1.0f / 3.0f, 75.0f },
        { kKLineTab, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
        { kBigKIndex, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
        { kBigKFuture, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
        { kProgramWide, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
        { kWatchList, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
        { kBrixInduction, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
        { kTavInduction, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
        { kConvertibleBond, 1.0f / 3.0f, 1.0f / 3.0f, 50.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.name);
        BarSeries bars = BarsFromCloses({ 10, 11, 10, 12, 12, 12, 13 });
        ComputeChartIndicators(bars, c.v.variant);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bars[i].rsiShort, (std::array<float, 3> { 0, 0, 0 })) << i;
        EXPECT_FLOAT_EQ(bars[3].rsiShort[1], c.gain);
        EXPECT_FLOAT_EQ(bars[3].rsiShort[2], c.loss);
        EXPECT_FLOAT_EQ(bars[3].rsiShort[0], c.rsi);
        // The next bar smooths by a third: a flat close adds nothing to either average.
        EXPECT_FLOAT_EQ(bars[4].rsiShort[1], c.gain * 2.0f / 3.0f);
        EXPECT_EQ(bars[5].rsiLong[0], 0.0f);
        EXPECT_GT(bars[6].rsiLong[0], 0.0f);
    }
}

// DMI starts at its first full period, as Bollinger, KD and RSI do: nothing before the bar with 14
// moves behind it (the second bar's one move gave an ADX of 100, which scaled the panel), then DI of
// the 14 moves' means and an ADX of the DX so far, Wilder's from the period's second end on.
TEST(ChartIndicators, DmiStartsAtItsFirstFullPeriod)
{
    std::vector<float> closes;
    for (int i = 0; i < 40; ++i)
        closes.push_back(50.0f + static_cast<float>(i % 7) + static_cast<float>(i) * 0.3f);
    for (const Variant& v : kAllVariants) {
        SCOPED_TRACE(v.name);
        BarSeries bars = BarsFromCloses(closes);
        ComputeChartIndicators(bars, v.variant);
        for (std::size_t i = 0; i < 14; ++i) {
            EXPECT_EQ(bars[i].plusDi, 0.0f) << i;
            EXPECT_EQ(bars[i].minusDi, 0.0f) << i;
            EXPECT_EQ(bars[i].adx, 0.0f) << i;
        }
        const auto dx = [&](std::size_t i) {
            const float sum = bars[i].plusDi + bars[i].minusDi;
            return std::fabs(bars[i].plusDi - bars[i].minusDi) / sum * 100.0f;
        };
        ASSERT_GT(bars[14].plusDi + bars[14].minusDi, 0.0f);
        EXPECT_FLOAT_EQ(bars[14].plusDi, bars[14].plusDm14 / bars[14].atr14 * 100.0f);
        EXPECT_FLOAT_EQ(bars[14].adx, dx(14));
        float mean = 0;
        for (std::size_t i = 14; i <= 27; ++i)
            mean += dx(i);
        EXPECT_NEAR(bars[27].adx, mean / 14.0f, 1e-3f) << "Wilder's seed: the mean of the first 14 DX";
        EXPECT_NEAR(bars[28].adx, (13.0f * bars[27].adx + dx(28)) / 14.0f, 1e-3f);
    }
}

TEST(ChartIndicators, StochasticStartsFromFiftyOnTheFirstFullWindow)
{
    for (const Variant& v : kAllVariants) {
        SCOPED_TRACE(v.name);
        BarSeries bars = BarsFromCloses({ 10, 11, 12, 13, 14, 14 });
        bars[4].high = bars[5].high = 14; // bar 4 closes on the window's high: RSV 100
        bars[5].low = 14;
        ComputeChartIndicators(bars, v.variant);
        EXPECT_EQ(bars[3].kValue, 0.0f);
        EXPECT_EQ(bars[3].dValue, 0.0f);
        EXPECT_NEAR(bars[4].kValue, 66.666664f, 1e-4);
        EXPECT_NEAR(bars[4].dValue, 55.555553f, 1e-4);
    }
    // A window whose highest high equals its lowest low gives RSV 0.
    BarSeries flat(6);
    for (KBarRecord& bar : flat)
        bar.open = bar.close = bar.high = bar.low = 7;
    for (const Variant& v : { kInduction, kConvertibleBond }) {
        SCOPED_TRACE(v.name);
        ComputeChartIndicators(flat, v.variant);
        EXPECT_NEAR(flat[4].kValue, 33.33f, 0.005f);
        EXPECT_NEAR(flat[4].dValue, 44.44f, 0.005f);
        EXPECT_LT(flat[5].kValue, flat[4].kValue);
    }
}

TEST(ChartIndicators, Ema23FactorOfEachFamily)
{
    struct Case {
        Variant v;
        float alpha;
    };
    const Case cases[] = {
        { kBigKIndexProduct2, 1.0f / 23.0f }, { kBigKFutureProduct2, 1.0f / 23.0f }, { kBigKIndex, 2.0f / 24.0f },
        { kBigKFuture, 2.0f / 24.0f },        { kKLineTab, 2.0f / 24.0f },           { kInduction, 2.0f / 24.0f },
        { kProgramWide, 2.0f / 24.0f },       { kBrixInduction, 2.0f / 24.0f },          { kConvertibleBond, 2.0f / 24.0f },
    };
    for (const Case& c : cases) {
        BarSeries bars = BarsFromCloses({ 10, 34, 34 });
        ComputeChartIndicators(bars, c.v.variant);
        EXPECT_EQ(bars[0].ema23, 10.0f) << c.v.name;
        EXPECT_FLOAT_EQ(bars[1].ema23, 10.0f + 24.0f * c.alpha) << c.v.name;
        EXPECT_FLOAT_EQ(bars[2].ema23, bars[1].ema23 + (34.0f - bars[1].ema23) * c.alpha) << c.v.name;
    }
}

TEST(ChartIndicators, TavInductionLeavesEma23AsTheBuilderGaveIt)
{
    BarSeries bars = BarsFromCloses({ 10, 34, 34 });
    for (KBarRecord& bar : bars)
        bar.ema23 = 7.0f;
    ComputeChartIndicators(bars, kTavInduction.variant);
    RecomputeLastChartBar(bars, kTavInduction.variant);
    for (const KBarRecord& bar : bars)
        EXPECT_EQ(bar.ema23, 7.0f);
}

TEST(ChartIndicators, BiasOfEachFamilyIsZeroUntilItsAverageExists)
{
    struct Case {
        Variant v;
        int period;
    };
    const Case cases[] = { { kProgramWide, 20 }, { kBigKIndex, 20 }, { kBigKFuture, 20 },
                           { kKLineTab, 5 },     { kInduction, 5 },  { kLMInduction, 5 },
                           { kBrixInduction, 5 }, { kTavInduction, 5 }, { kConvertibleBond, 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.name);
        BarSeries bars;
        for (int i = 0; i < 25; ++i)
            bars.push_back(BarsFromCloses({ 10.0f + static_cast<float>(i) })[0]);
        ComputeChartIndicators(bars, c.v.variant);
        for (int i = 0; i + 1 < c.period; ++i)
            EXPECT_EQ(bars[i].bias20, 0.0f) << i;
        const size_t first = static_cast<size_t>(c.period) - 1;
        const float average = 10.0f + static_cast<float>(first) - static_cast<float>(c.period - 1) / 2.0f;
        EXPECT_FLOAT_EQ(bars[first].bias20, (bars[first].close - average) / average * 100.0f);
    }
}

TEST(ChartIndicators, VolumeAveragesOfEachFamily)
{
    struct Case {
        Variant v;
        bool inShares;
        float expected;
    };
    const Case cases[] = {
        { kBigKIndex, false, 3.25f },  // the traded amount
        { kBigKFuture, false, 1500.0f }, // contracts
        { kKLineTab, true, 1.5f },     // shares counted in trading units
        { kKLineTab, false, 1500.0f },
        { kInduction, true, 1.5f },
        { kProgramWide, true, 1.5f },
    };
    for (const Case& c : cases) {
        BarSeries bars = BarsFromCloses({ 1, 2, 3, 4, 5 });
        for (KBarRecord& bar : bars) {
            bar.volume = 1500;
            bar.volumeInShares = c.inShares;
            bar.amount = 3.25;
        }
        ComputeChartIndicators(bars, c.v.variant);
        EXPECT_EQ(bars[3].volumeMa[0], 0.0f) << c.v.name;
        EXPECT_FLOAT_EQ(bars[4].volumeMa[0], c.expected) << c.v.name;
    }
}

TEST(ChartIndicators, FieldsAFamilyDoesNotComputeKeepWhatTheBuildersGaveThem)
{
    struct Case {
        Variant v;
        bool emas, inductionAverages, costs;
    };
    const Case cases[] = {
        { kProgramWide, true, false, true }, { kBigKIndex, false, false, false }, { kBigKFuture, false, false, false },
        { kKLineTab, true, false, true },    { kInduction, false, true, true },   { kLMInduction, false, false, true },
        { kBrixInduction, false, false, true }, { kTavInduction, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.name);
        BarSeries bars = MakeBars(5, 30, false);
        for (KBarRecord& bar : bars) {
            bar.ema[0] = bar.sma8 = bar.sma22 = bar.cost[0] = -1;
            bar.volume = 1000;
        }
        ComputeChartIndicators(bars, c.v.variant);
        const KBarRecord& last = bars.back();
        EXPECT_EQ(last.ema[0] != -1, c.emas);
        EXPECT_EQ(last.sma8 != -1, c.inductionAverages);
        EXPECT_EQ(last.cost[0] != -1, c.costs);
        if (c.inductionAverages) {
            float sum = 0;
            for (size_t k = 8; k < 30; ++k)
                sum += bars[k].close;
            EXPECT_FLOAT_EQ(last.sma22, sum / 22.0f);
            EXPECT_EQ(bars[6].sma8, 0.0f);
            EXPECT_GT(bars[7].sma8, 0.0f);
            EXPECT_EQ(bars[20].sma22, 0.0f);
        }
    }
}

TEST(ChartIndicators, CostLinesOfTheKLineTabAndTheInductionScreens)
{
    for (const Variant& v : { kKLineTab, kInduction, kConvertibleBond }) {
        SCOPED_TRACE(v.name);
        // Volumes whose share count passes 2^31: each line is still the traded average price.
        BarSeries bars(24);
        for (KBarRecord& bar : bars) {
            bar.open = bar.close = bar.high = bar.low = 50;
            bar.volume = 3'000'000;
            bar.amount = 3'000'000.0 * 1000 * 50.25;
            bar.costWeight = { 10, 20, 30 };
        }
        // A bar without volume is left out of the sums; its weight would otherwise count.
        bars[5].volume = 0;
        bars[5].costWeight = { 100000, 100000, 100000 };
        // Weights summing to nothing or less give 0.
        for (KBarRecord& bar : bars)
            bar.costWeight[2] = -1;
        bars[22].costWeight[1] = 0;
        bars[23].costWeight[1] = 0;
        ComputeChartIndicators(bars, v.variant);
        EXPECT_EQ(bars[20].cost[0], 0.0f);
        EXPECT_EQ(bars[20].cost[1], 0.0f);
        EXPECT_FLOAT_EQ(bars[21].cost[0], 50.25f);
        EXPECT_FLOAT_EQ(bars[21].cost[1], 50.25f);
        EXPECT_EQ(bars[21].cost[2], 0.0f);
        // A bar without a credit quantity repeats the credit line of the bar before it.
        bars[22].cost[1] = 1.0f;
        RecomputeLastChartBar(bars, v.variant);
        EXPECT_EQ(bars[23].cost[1], 1.0f);
    }
}

TEST(ChartIndicators, ChannelStartOfEachFamily)
{
    struct Case {
        Variant v;
        float middleShare; // bar 1's middle line as a share of its typical price
        bool writesBarZero;
    };
    const Case cases[] = {
        { kProgramWide, 1.0f, false }, { kBigKIndex, 1.0f, false },           { kBigKFuture, 1.0f, false },
        { kInduction, 1.0f, true },    { kKLineTab, 1.0f, true },
        { kWatchList, 1.0f, false },   { kBrixInduction, 1.0f, true }, { kTavInduction, 1.0f, true },
        { kConvertibleBond, 1.0f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.name);
        BarSeries bars = BarsFromCloses({ 10, 12, 12 });
        const float typical = 12.0f; // (13 + 11 + 2 x 12) / 4
        ComputeChartIndicators(bars, c.v.variant);
        EXPECT_EQ(bars[0].bandMiddle, 0.0f);
        EXPECT_EQ(bars[0].bandUpper, 0.0f);
        EXPECT_FLOAT_EQ(bars[1].bandMiddle, typical * c.middleShare);
        EXPECT_FLOAT_EQ(bars[1].bandUpper, bars[1].bandMiddle + bars[1].atr10);
        EXPECT_FLOAT_EQ(bars[1].bandLower, bars[1].bandMiddle - bars[1].atr10);
        EXPECT_EQ(bars[0].bandMiddleState, c.writesBarZero ? typical : 0.0f);
        EXPECT_FLOAT_EQ(bars[2].bandMiddle, bars[1].bandMiddle + (typical - bars[1].bandMiddle) * 2.0f / 11.0f);
    }
}

TEST(ChartIndicators, NewestBarPassEqualsAFullPass)
{
    const BarSeries source = MakeBars(99, 262, false);
    const Variant variants[] = { kProgramWide, kBigKIndex, kBigKIndexProduct2, kKLineTab, kInduction, kLMInduction,
        kWatchList, kBrixInduction, kTavInduction, kConvertibleBond };
    for (const Variant& v : variants) {
        for (size_t n = 1; n <= source.size(); n += n < 30 ? 1 : 37) {
            const std::string where = std::string(v.name) + ", length " + std::to_string(n);
            BarSeries full(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(n));
            ComputeChartIndicators(full, v.variant);

            // A bar appended to a computed series.
            BarSeries appended(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(n - 1));
            ComputeChartIndicators(appended, v.variant);
            appended.push_back(source[n - 1]);
            RecomputeLastChartBar(appended, v.variant);
            const std::vector<double> expected = AllIndicatorFields(full.back());
            const std::vector<double> actual = AllIndicatorFields(appended.back());
            for (size_t f = 0; f < expected.size(); ++f)
                ASSERT_EQ(actual[f], expected[f]) << where << " appended, field " << FieldName(f);

            // Live ticks moving the newest bar, against a full pass over the moved bars.
            BarSeries live = full;
            BarSeries fresh(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(n));
            for (float move : { -3.5f, 2.25f, 0.5f }) {
                for (BarSeries* series : { &live, &fresh })
                    MoveNewestBar(*series, move);
                RecomputeLastChartBar(live, v.variant);
                BarSeries recomputed = fresh;
                ComputeChartIndicators(recomputed, v.variant);
                const std::vector<double> want = AllIndicatorFields(recomputed.back());
                const std::vector<double> got = AllIndicatorFields(live.back());
                for (size_t f = 0; f < want.size(); ++f) {
                    // Bar 0's channel state, written from bar 1's first price, stays when bar 1 moves.
                    if (n == 2 && v.variant.bandSeed != BandSeed::FromFirstPrice && IsBandField(FieldName(f)))
                        continue;
                    ASSERT_EQ(got[f], want[f]) << where << " tick, field " << FieldName(f);
                }
            }
        }
    }
}

TEST(ChartIndicators, IndexFutureNewestBarPassRecomputesThePriceOscillatorsOnly)
{
    for (const Variant& v : { kBigKFuture, kBigKFutureProduct2 }) {
        SCOPED_TRACE(v.name);
        const BarSeries source = MakeBars(41, 80, false);
        BarSeries live = source;
        ComputeChartIndicators(live, v.variant);
        const std::vector<double> before = AllIndicatorFields(live.back());

        BarSeries fresh = source;
        for (BarSeries* series : { &live, &fresh }) {
            series->back().close -= 4.0f;
            series->back().low -= 4.0f;
        }
        RecomputeLastChartBar(live, v.variant);
        ComputeChartIndicators(fresh, v.variant);
        const std::vector<double> after = AllIndicatorFields(live.back());
        const std::vector<double> full = AllIndicatorFields(fresh.back());
        size_t changed = 0;
        for (size_t f = 0; f < after.size(); ++f) {
            const std::string name = FieldName(f);
            if (IsPriceOscillatorField(name)) {
                EXPECT_EQ(after[f], full[f]) << name;
            } else {
                EXPECT_EQ(after[f], before[f]) << name;
                changed += full[f] != before[f];
            }
        }
        EXPECT_GT(changed, 0u); // a full pass would have moved some of the kept ones

        // A bar appended since the last full pass holds zero in what the pass leaves out.
        BarSeries appended = source;
        ComputeChartIndicators(appended, v.variant);
        appended.push_back(source.back());
        RecomputeLastChartBar(appended, v.variant);
        const KBarRecord& bar = appended.back();
        EXPECT_GT(bar.ma[0], 0.0f);
        EXPECT_GT(bar.rsiShort[0], 0.0f);
        EXPECT_EQ(bar.ema23, 0.0f);
        EXPECT_EQ(bar.atr14, 0.0f);
        EXPECT_EQ(bar.bandMiddle, 0.0f);
        EXPECT_EQ(bar.sar, 0.0);
    }
}

TEST(ChartIndicators, SarReversalMarkFollowsTheNewestBar)
{
    for (const Variant& v : kAllVariants) {
        SCOPED_TRACE(v.name);
        // Rising highs and lows, then a bar whose low falls under the stop.
        BarSeries bars = BarsFromCloses({ 10, 11, 12, 13, 14, 9 });
        ComputeChartIndicators(bars, v.variant);
        for (size_t i = 1; i < 5; ++i) {
            EXPECT_EQ(bars[i].sarDirection, 1) << i;
            EXPECT_FALSE(bars[i].sarFlipped) << i;
        }
        EXPECT_EQ(bars[5].sarDirection, -1);
        EXPECT_TRUE(bars[5].sarFlipped);
        // The stop jumps to the extreme high, the factor restarts at the step and the extreme is the
        // reversing bar's low.
        EXPECT_FLOAT_EQ(static_cast<float>(bars[5].sar), 15.0f);
        EXPECT_FLOAT_EQ(bars[5].sarStep, 0.02f);
        EXPECT_FLOAT_EQ(bars[5].sarExtreme, 8.0f);

        // A tick that lifts the newest bar back above the stop takes the reversal and its mark back;
        // the index-future charts' newest-bar pass leaves the SAR as the full pass left it.
        bars[5].close = bars[5].low = 14;
        bars[5].high = 15;
        RecomputeLastChartBar(bars, v.variant);
        const bool recomputes = v.variant.lastBarScope == LastBarScope::Everything;
        EXPECT_EQ(bars[5].sarDirection, recomputes ? 1 : -1);
        EXPECT_EQ(bars[5].sarFlipped, !recomputes);
    }
}

TEST(ChartIndicators, SarStartsFlatUntilANewExtreme)
{
    // Bar 1 is only seeded (rising: its low is not below bar 0's), with no acceleration factor, so
    // the stop stays on bar 0's low until a high above the seed's extreme raises the factor.
    BarSeries bars = BarsFromCloses({ 10, 10, 10, 11 });
    bars[1].high = 10.5f;
    bars[1].low = 9.5f;
    bars[2].high = 12;
    bars[2].low = 9.8f;
    ComputeChartIndicators(bars, kBigKIndex.variant);
    EXPECT_EQ(bars[0].sar, 0.0);
    EXPECT_EQ(bars[0].sarDirection, 0);
    EXPECT_EQ(bars[1].sarDirection, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(bars[1].sar), 9.0f);
    EXPECT_FLOAT_EQ(bars[1].sarExtreme, 11.0f);
    EXPECT_EQ(bars[1].sarStep, 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(bars[2].sar), 9.0f);
    EXPECT_EQ(bars[2].sarStep, 0.0f);
    EXPECT_FLOAT_EQ(bars[3].sarStep, 0.02f);
    EXPECT_FLOAT_EQ(bars[3].sarExtreme, 12.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(bars[3].sar), 9.0f + 0.02f * 3.0f);

    // A falling seed: bar 1 under bar 0 on both ends.
    BarSeries down = BarsFromCloses({ 10, 8 });
    ComputeChartIndicators(down, kInduction.variant);
    EXPECT_EQ(down[1].sarDirection, -1);
    EXPECT_FLOAT_EQ(static_cast<float>(down[1].sar), 11.0f);
    EXPECT_FLOAT_EQ(down[1].sarExtreme, 9.0f);
}

TEST(ChartIndicators, BreakoutStateLooksBackTwoCloses)
{
    struct Case {
        std::vector<float> closes;
        std::vector<int> trends;
    };
    const Case cases[] = {
        { { 10, 12 }, { 0, 1 } },        // bar 1 compares with bar 0 only
        { { 10, 8 }, { 0, -1 } },
        { { 10, 10 }, { 0, 0 } },
        { { 10, 12, 11, 9 }, { 0, 1, 1, -1 } }, // inside the two closes before: the state carries
        { { 10, 12, 11, 11.5f, 13 }, { 0, 1, 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        for (const Variant& v : { kBigKIndex, kKLineTab, kInduction }) {
            BarSeries bars = BarsFromCloses(c.closes);
            ComputeChartIndicators(bars, v.variant);
            for (size_t i = 0; i < bars.size(); ++i)
                EXPECT_EQ(bars[i].trend, c.trends[i]) << v.name << " bar " << i;
        }
    }
}

TEST(ChartIndicators, FlatPricesGuardEveryDivision)
{
    for (const Variant& v : kAllVariants) {
        SCOPED_TRACE(v.name);
        BarSeries bars(30);
        for (KBarRecord& bar : bars) {
            bar.open = bar.close = bar.high = bar.low = 25;
            bar.plusDi = bar.minusDi = bar.adx = 3; // kept: there is no true range to divide by
        }
        ComputeChartIndicators(bars, v.variant);
        const KBarRecord& last = bars.back();
        EXPECT_EQ(last.atr14, 0.0f);
        EXPECT_EQ(last.plusDi, 3.0f);
        EXPECT_EQ(last.adx, 3.0f);
        EXPECT_EQ(last.rsiShort[0], 0.0f);
        EXPECT_LT(last.kValue, 1.0f);
        EXPECT_EQ(last.bollUpper2, 25.0f);
        EXPECT_EQ(last.bollLower2, 25.0f);
        EXPECT_EQ(last.bias20, 0.0f);
        EXPECT_EQ(last.cost[1], 0.0f); // no volume at all
        EXPECT_EQ(last.volumeMa[5], 0.0f);
    }
}

namespace {

// A screen's bar with members of its own after the record.
struct MarkedBar : KBarRecord {
    std::string turnMark { "keep" };
    double extra { 42.5 };
};

} // namespace

TEST(ChartIndicators, DerivedBarsComputeLikePlainRecords)
{
    const BarSeries plain = MakeBars(12, 60, true);
    std::vector<MarkedBar> marked;
    for (const KBarRecord& bar : plain) {
        MarkedBar copy;
        static_cast<KBarRecord&>(copy) = bar;
        marked.push_back(copy);
    }
    BarSeries expected = plain;
    ComputeChartIndicators(expected, kInduction.variant);
    ComputeChartIndicators(marked, kInduction.variant);
    marked.back().close += 1;
    expected.back().close += 1;
    RecomputeLastChartBar(marked, kInduction.variant);
    RecomputeLastChartBar(expected, kInduction.variant);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(AllIndicatorFields(marked[i]), AllIndicatorFields(expected[i])) << i;
        EXPECT_EQ(marked[i].turnMark, "keep");
        EXPECT_EQ(marked[i].extra, 42.5);
    }
}

TEST(ChartIndicators, WatchListChartOverFiveBars)
{
    // Closes 10, 11, 10, 12, 13, each bar one above and below its close.
    BarSeries bars = BarsFromCloses({ 10, 11, 10, 12, 13 });
    ComputeChartIndicators(bars, kWatchList.variant);
    struct Case {
        const char* what;
        size_t bar;
        float value;
        float KBarRecord::*field;
    };
    const Case cases[] = {
        { "5-bar average before its window", 3, 0, nullptr },
        { "short RSI before its seed", 2, 0, nullptr },
        { "KD before its first window", 3, 0, &KBarRecord::kValue },
        { "D before its first window", 3, 0, &KBarRecord::dValue },
        // RSV (13 - 9) / (14 - 9) = 80 smoothed from the seeds 50 and 50 by a third.
        { "K from the seed 50", 4, 60.0f, &KBarRecord::kValue },
        { "D from the seed 50", 4, 50.0f + 10.0f / 3.0f, &KBarRecord::dValue },
        { "Bollinger band of 20 bars", 4, 0, &KBarRecord::bollUpper2 },
    };
    for (const Case& c : cases) {
        if (c.field) {
            EXPECT_FLOAT_EQ(bars[c.bar].*c.field, c.value) << c.what;
        }
    }
    for (size_t i = 0; i < bars.size(); ++i) {
        for (int slot = 1; slot < 6; ++slot)
            EXPECT_EQ(bars[i].ma[slot], 0.0f) << i;
        EXPECT_EQ(bars[i].ma[0], i < 4 ? 0.0f : 11.2f) << i;
        EXPECT_EQ(bars[i].rsiLong[0], 0.0f) << i;
        EXPECT_EQ(bars[i].cost, (std::array<float, 3> { 0, 0, 0 })) << i;
        if (i < 3) {
            EXPECT_EQ(bars[i].rsiShort[0], 0.0f) << i;
        }
    }
    // The seed at bar 3 takes the changes +1 and -1 only (not the +2 into bar 3), each over 3.
    EXPECT_FLOAT_EQ(bars[3].rsiShort[1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(bars[3].rsiShort[2], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(bars[3].rsiShort[0], 50.0f);

    // Identical bars have no true range: from the first full period on DI and ADX keep what they held.
    BarSeries flat(17);
    for (KBarRecord& bar : flat) {
        bar.open = bar.close = bar.high = bar.low = 7;
        bar.plusDi = 11;
        bar.minusDi = 12;
        bar.adx = 13;
    }
    ComputeChartIndicators(flat, kWatchList.variant);
    RecomputeLastChartBar(flat, kWatchList.variant);
    for (std::size_t i = 14; i < flat.size(); ++i) {
        const KBarRecord& bar = flat[i];
        EXPECT_EQ(bar.atr14, 0.0f);
        EXPECT_EQ(bar.plusDi, 11.0f);
        EXPECT_EQ(bar.minusDi, 12.0f);
        EXPECT_EQ(bar.adx, 13.0f);
    }
}

TEST(ChartIndicators, WatchListChartPricesCostLinesByTheLoadedVolume)
{
    // A live quote moves the newest bar's volume but not its amount; the loaded volume still prices it.
    BarSeries bars(23);
    for (KBarRecord& bar : bars) {
        bar.open = bar.close = bar.high = bar.low = 50;
        bar.volume = 4000;
        bar.volumeCopy = 2000;
        bar.amount = 2000.0 * 1000 * 50;
        bar.costWeight = { 10, 20, 30 };
    }
    // A bar appended by a live quote has no loaded volume and adds nothing.
    bars[22].volumeCopy = 0;
    bars[22].amount = 0;
    bars[22].costWeight = { 500, 500, 500 };
    ComputeChartIndicators(bars, kWatchList.variant);
    EXPECT_FLOAT_EQ(bars[21].cost[0], 50.0f);
    EXPECT_FLOAT_EQ(bars[22].cost[0], 50.0f);
    EXPECT_FLOAT_EQ(bars[22].cost[2], 50.0f);
    BarSeries byVolume = bars;
    ComputeChartIndicators(byVolume, kKLineTab.variant);
    EXPECT_FLOAT_EQ(byVolume[21].cost[0], 25.0f);
}

TEST(ChartIndicators, WatchListChannelRestartsAfterAnUnseededBar)
{
    // Bar 1 has no price, so its middle line is 0: bar 2 starts again from its own typical price.
    BarSeries bars = BarsFromCloses({ 10, 0, 12 });
    ComputeChartIndicators(bars, kWatchList.variant);
    EXPECT_EQ(bars[1].bandMiddleState, 0.0f);
    EXPECT_FLOAT_EQ(bars[2].bandMiddle, 12.0f);
    EXPECT_EQ(bars[0].bandMiddleState, 0.0f);
    BarSeries programWide = BarsFromCloses({ 10, 0, 12 });
    ComputeChartIndicators(programWide, kProgramWide.variant);
    EXPECT_FLOAT_EQ(programWide[2].bandMiddle, 12.0f * 2.0f / 11.0f);
}
