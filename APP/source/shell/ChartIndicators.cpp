/*
 * Computes chart indicators bar by bar and stores both the results and the smoothing states in the
 * bars. The full pass and the live update both go through ComputeBar, which runs one routine per
 * indicator for bar i. Window indicators are summed afresh from the bars that end at i, while
 * recursive ones continue from the state in bar i - 1, so bars must be computed oldest first. An
 * IndicatorVariant selects the optional indicators, the seeds and the volume sources.
 */
#include "shell/ChartIndicators.h"

#include "shell/BarIndicators.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAveragePeriods[6] = { 5, 10, 20, 60, 120, 240 };
constexpr int kBollingerPeriod = 20;
constexpr int kDmiPeriod = 14;
constexpr int kCostPeriod = 22;
constexpr int kChannelPeriod = 10;
// The EMA factor 2 / (n + 1) for the channel's 10 bars.
constexpr float kChannelAlpha = 2.0f / 11.0f;
constexpr float kSarStep = 0.02f;
constexpr float kSarMaxStep = 0.2f;

// True while fewer than n bars end at i: for n = 5 it holds up to i = 3. Callers test it before
// forming i + 1 - n, which is unsigned and would wrap.
bool Before(size_t i, int n)
{
    return i + 1 < static_cast<size_t>(n);
}

// Volumes held in shares are divided by 1000, so that bars of either unit can be summed in one
// average.
float TradingUnits(const KBarRecord& bar)
{
    return bar.volumeInShares ? static_cast<float>(bar.volume) / 1000.0f : static_cast<float>(bar.volume);
}

// Mean close of the n bars ending at i, summed afresh in index order; 0 until n bars exist.
float CloseAverage(BarSpan bars, size_t i, int n)
{
    if (Before(i, n))
        return 0;
    float sum = 0;
    for (size_t k = i + 1 - n; k <= i; ++k)
        sum += bars[k].close;
    return sum / static_cast<float>(n);
}

// The mean close and mean volume of the n bars ending at i, each summed afresh in index order; both
// 0 until n bars exist. The two sums share one walk over the window.
void WindowMeans(BarSpan bars, size_t i, int n, VolumeAverageSource source, float& close, float& volume)
{
    if (Before(i, n)) {
        close = volume = 0;
        return;
    }
    float closeSum = 0;
    float volumeSum = 0;
    if (source == VolumeAverageSource::Amount) {
        for (size_t k = i + 1 - n; k <= i; ++k) {
            closeSum += bars[k].close;
            // The amount is added in double and the sum kept in single precision.
            volumeSum = static_cast<float>(volumeSum + bars[k].amount);
        }
    } else {
        for (size_t k = i + 1 - n; k <= i; ++k) {
            closeSum += bars[k].close;
            volumeSum += TradingUnits(bars[k]);
        }
    }
    close = closeSum / static_cast<float>(n);
    volume = volumeSum / static_cast<float>(n);
}

// The close, volume and EMA slots share kAveragePeriods, so slot 2 means 20 bars in each of them.
// Window means stay 0 until the window is full, while an EMA has a value from the first bar, which
// seeds it with its own close.
void ComputeAverages(BarSpan bars, size_t i, const IndicatorVariant& variant)
{
    KBarRecord& bar = bars[i];
    for (int slot = 0; slot < 6; ++slot)
        WindowMeans(bars, i, kAveragePeriods[slot], variant.volumeSource, bar.ma[slot], bar.volumeMa[slot]);
    if (variant.closeEmas) {
        for (int slot = 0; slot < 6; ++slot) {
            const float alpha = 2.0f / static_cast<float>(kAveragePeriods[slot] + 1);
            bar.ema[slot] = i == 0 ? bar.close : EmaStep(bar.close, bars[i - 1].ema[slot], alpha);
        }
    }
    if (variant.inductionAverages) {
        bar.sma8 = CloseAverage(bars, i, 8);
        bar.sma22 = CloseAverage(bars, i, 22);
    }
}

// Reads the average that ComputeAverages has just stored in the bar, so it must run after it. A
// period that is not in kAveragePeriods finds no slot and gives 0. A close of 105 over an average
// of 100 gives 5. The result goes to bias20 whatever the period is.
void ComputeBias(KBarRecord& bar, int period)
{
    const auto slot = std::find(std::begin(kAveragePeriods), std::end(kAveragePeriods), period) - std::begin(kAveragePeriods);
    const float average = slot < 6 ? bar.ma[slot] : 0.0f;
    bar.bias20 = average > 0 ? (bar.close - average) / average * 100.0f : 0.0f;
}

void ComputeTrend(BarSpan bars, size_t i)
{
    KBarRecord& bar = bars[i];
    if (i == 0) {
        bar.trend = 0;
        return;
    }
    float highest = -99999.0f;
    float lowest = 99999.0f;
    // The second bar has only one close before it, so the lookback shrinks to 1 there.
    const size_t lookback = std::min<size_t>(GetTrendLookback(), i);
    for (size_t k = i - lookback; k < i; ++k) {
        highest = std::max(highest, bars[k].close);
        lowest = std::min(lowest, bars[k].close);
    }
    // The bar's own close is not in the window, and only a close strictly beyond it sets a
    // direction; otherwise the last one carries on. Closes of 10, 12, 11 give 0, 1, 1, and a
    // following 9 gives -1.
    if (bar.close > highest)
        bar.trend = 1;
    else if (bar.close < lowest)
        bar.trend = -1;
    else
        bar.trend = bars[i - 1].trend;
}

// The field holds the RSI in element 0 and the average rise and fall in elements 1 and 2, which
// the next bar continues from. Bar n seeds the averages from the first changes of the series, and
// later bars smooth them with a factor of 1 / n.
void ComputeRsi(BarSpan bars, size_t i, int n, RsiSeed seed, std::array<float, 3> KBarRecord::*field)
{
    std::array<float, 3>& rsi = bars[i].*field;
    if (bars.size() < static_cast<size_t>(n) + 1 || i < static_cast<size_t>(n)) {
        rsi = { 0, 0, 0 };
        return;
    }
    float averageUp = 0;
    float averageDown = 0;
    if (i == static_cast<size_t>(n)) {
        // The shorter seed leaves out the change into bar n itself, yet both seeds divide by n.
        const int lastChange = seed == RsiSeed::FullWindow ? n : n - 1;
        float up = 0;
        float down = 0;
        for (int k = 1; k <= lastChange; ++k) {
            const float change = bars[k].close - bars[k - 1].close;
            if (change > 0)
                up += change;
            else if (change < 0)
                down -= change;
        }
        averageUp = up / static_cast<float>(n);
        averageDown = down / static_cast<float>(n);
    } else {
        const float change = bars[i].close - bars[i - 1].close;
        const std::array<float, 3>& previous = bars[i - 1].*field;
        const float alpha = 1.0f / static_cast<float>(n);
        averageUp = EmaStep(change > 0 ? change : 0.0f, previous[1], alpha);
        averageDown = EmaStep(change < 0 ? -change : 0.0f, previous[2], alpha);
    }
    const float sum = averageUp + averageDown;
    // With n = 3 and a full window of changes +2, -1, +1, the averages are 1 and 1/3 and the RSI
    // is 75. Rises alone give 100, and a series without changes gives 0.
    rsi = { sum > 0 ? averageUp / sum * 100.0f : 0.0f, averageUp, averageDown };
}

void ComputeStochastic(BarSpan bars, size_t i)
{
    const int n = GetKdPeriod();
    KBarRecord& bar = bars[i];
    if (bars.size() < static_cast<size_t>(n) || Before(i, n)) {
        bar.kValue = bar.dValue = 0;
        return;
    }
    // The first full window has no earlier K and D to continue from, so both start at the neutral
    // 50.
    const bool first = i + 1 == static_cast<size_t>(n);
    const float previousK = first ? 50.0f : bars[i - 1].kValue;
    const float previousD = first ? 50.0f : bars[i - 1].dValue;
    float highest = 0;
    float lowest = 9999999.0f;
    for (size_t k = i + 1 - n; k <= i; ++k) {
        highest = std::max(highest, bars[k].high);
        lowest = std::min(lowest, bars[k].low);
    }
    const float rsv = highest != lowest ? (bar.close - lowest) / (highest - lowest) * 100.0f : 0.0f;
    const float third = 1.0f / 3.0f;
    // D smooths the new K, so K must come first. In the first window an rsv of 80 gives K = 50 +
    // 30 / 3 = 60 and D = 50 + 10 / 3 = 53.3.
    bar.kValue = EmaStep(rsv, previousK, third);
    bar.dValue = EmaStep(bar.kValue, previousD, third);
}

void ComputeMacd(BarSpan bars, size_t i)
{
    KBarRecord& bar = bars[i];
    const float price = (2.0f * bar.close + bar.high + bar.low) / 4.0f;
    // On the first bar both averages start at its price, so the difference, the signal and the
    // histogram are all 0 there.
    const float previousFast = i == 0 ? price : bars[i - 1].macdFast;
    const float previousSlow = i == 0 ? price : bars[i - 1].macdSlow;
    const float previousSignal = i == 0 ? 0.0f : bars[i - 1].macdSignalState;
    const float fast = EmaStep(price, previousFast, 2.0f / static_cast<float>(GetMacdFastPeriod() + 1));
    const float slow = EmaStep(price, previousSlow, 2.0f / static_cast<float>(GetMacdSlowPeriod() + 1));
    const float dif = fast - slow;
    const float signal = EmaStep(dif, previousSignal, 2.0f / static_cast<float>(GetMacdSignalPeriod() + 1));
    bar.macdFast = fast;
    bar.macdSlow = slow;
    // The next bar continues from macdSignalState; macdSignal holds the same value. The difference
    // itself is not stored, but it is macdFast - macdSlow.
    bar.macdSignalState = signal;
    bar.macdSignal = signal;
    bar.macdHistogram = dif - signal;
}

void ComputeBollinger(BarSpan bars, size_t i)
{
    KBarRecord& bar = bars[i];
    if (bars.size() < static_cast<size_t>(kBollingerPeriod) || Before(i, kBollingerPeriod)) {
        bar.bollUpper1 = bar.bollLower1 = bar.bollUpper2 = bar.bollLower2 = 0;
        return;
    }
    const size_t first = i + 1 - kBollingerPeriod;
    float sum = 0;
    for (size_t k = first; k <= i; ++k)
        sum += bars[k].close;
    const float mean = sum / kBollingerPeriod;
    float squares = 0;
    for (size_t k = first; k <= i; ++k)
        squares += (bars[k].close - mean) * (bars[k].close - mean);
    // Divides by the full 20, the population form of the deviation. With a mean of 100 and a
    // deviation of 2, the bands are 102 and 98, then 104 and 96. The mean is not stored here, as
    // ma[2] holds the same 20-bar mean.
    const float deviation = std::sqrt(squares / kBollingerPeriod);
    bar.bollUpper1 = mean + deviation;
    bar.bollLower1 = mean - deviation;
    bar.bollUpper2 = mean + 2.0f * deviation;
    bar.bollLower2 = mean - 2.0f * deviation;
}

// Needs a bar before i. The previous close brings gaps in: a high of 12 and a low of 11 after a
// close of 9 give 3, not 1.
float TrueRange(BarSpan bars, size_t i)
{
    const KBarRecord& bar = bars[i];
    const float previousClose = bars[i - 1].close;
    return std::max({ bar.high - bar.low, std::fabs(bar.high - previousClose), std::fabs(bar.low - previousClose) });
}

// Wilder average of the true range whose divisor grows 1, 2, ... up to the period: a plain running
// mean of the true ranges until the period is reached.
float AverageTrueRange(BarSpan bars, size_t i, int period, float KBarRecord::*field)
{
    if (i == 0)
        return 0;
    // The divisor is 1 at the second bar, so the 0 of the first bar drops out. True ranges of 2
    // and 4 give 2, then 2 / 2 + 4 / 2 = 3. The caller must store the result in the same field,
    // since the next bar reads it from there.
    const float n = static_cast<float>(std::min<size_t>(period, i));
    return WilderStep(TrueRange(bars, i), bars[i - 1].*field, n);
}

void ComputeDirectionalMovement(BarSpan bars, size_t i)
{
    KBarRecord& bar = bars[i];
    bar.atr14 = AverageTrueRange(bars, i, kDmiPeriod, &KBarRecord::atr14);
    if (i == 0) {
        bar.plusDm14 = bar.minusDm14 = 0;
    } else {
        const KBarRecord& previous = bars[i - 1];
        const float upMove = bar.high - previous.high;
        const float downMove = previous.low - bar.low;
        // Only the larger of the two moves counts: a high up by 3 with a low down by 1 gives 3 and
        // 0. Equal moves, or none outward, give 0 for both.
        const float plusDm = upMove > downMove && upMove > 0 ? upMove : 0.0f;
        const float minusDm = downMove > upMove && downMove > 0 ? downMove : 0.0f;
        // The same divisor as in AverageTrueRange, so that the movement and the range are averaged
        // over the same bars when one is divided by the other.
        const float n = static_cast<float>(std::min<size_t>(kDmiPeriod, i));
        bar.plusDm14 = WilderStep(plusDm, previous.plusDm14, n);
        bar.minusDm14 = WilderStep(minusDm, previous.minusDm14, n);
    }
    // The directional lines start at their first full period, the bar with 14 moves behind it (the
    // running means before it, over one move at the second bar, would draw a DI of the one move
    // and an ADX of 100).
    if (i < static_cast<size_t>(kDmiPeriod)) {
        bar.plusDi = bar.minusDi = bar.adx = 0;
        return;
    }
    // Without a true range the bar keeps the directional values it holds.
    if (bar.atr14 == 0)
        return;
    bar.plusDi = bar.plusDm14 != 0 ? bar.plusDm14 / bar.atr14 * 100.0f : 0.0f;
    bar.minusDi = bar.minusDm14 != 0 ? bar.minusDm14 / bar.atr14 * 100.0f : 0.0f;
    const float sum = bar.plusDi + bar.minusDi;
    // With an ATR of 4 and averaged moves of 1 and 0.5, the lines are 25 and 12.5 and the DX is
    // 12.5 / 37.5 * 100 = 33.3.
    const float dx = sum != 0 ? std::fabs(bar.plusDi - bar.minusDi) / sum * 100.0f : 0.0f;
    // The ADX is the running mean of the DX from that bar on until it spans the period (Wilder's
    // seed, reached at the period's second end), then Wilder's average.
    const size_t counted = i + 1 - static_cast<size_t>(kDmiPeriod);
    // At i = 14 counted is 1, so the ADX equals that bar's DX and the stored 0 before it has no
    // effect. From i = 27 the divisor stays at 14.
    bar.adx = WilderStep(dx, bars[i - 1].adx, static_cast<float>(std::min<size_t>(kDmiPeriod, counted)));
}

// Each line is a weighted mean of the average prices of 22 bars. The weights are only read here,
// so the bars must carry them before the pass.
void ComputeCostLines(BarSpan bars, size_t i, CostVolume source)
{
    KBarRecord& bar = bars[i];
    for (int line = 0; line < 3; ++line) {
        if (Before(i, kCostPeriod)) {
            bar.cost[line] = 0;
            continue;
        }
        if (line == 1 && bar.costWeight[1] == 0) {
            bar.cost[1] = bars[i - 1].cost[1];
            continue;
        }
        int64_t weightSum = 0;
        double total = 0;
        for (size_t k = i + 1 - kCostPeriod; k <= i; ++k) {
            const KBarRecord& b = bars[k];
            const int32_t volume = source == CostVolume::LoadedVolume ? b.volumeCopy : b.volume;
            // A bar without volume has no average price; skipping it avoids a division by zero and
            // leaves its weight out of the sum as well.
            if (volume <= 0)
                continue;
            // The amount over the shares traded is the bar's average price per share; the share
            // count is formed in 64 bits, as a heavy day's volume in shares passes 2^31.
            weightSum += b.costWeight[line];
            total += b.costWeight[line] * b.amount / static_cast<double>(static_cast<int64_t>(volume) * 1000);
        }
        // Average prices of 50 with weight 2 and 60 with weight 1 give 160 / 3 = 53.3.
        bar.cost[line] = weightSum > 0 ? static_cast<float>(total / static_cast<double>(weightSum)) : 0.0f;
    }
}

void ComputeChannel(BarSpan bars, size_t i, BandSeed seed)
{
    KBarRecord& bar = bars[i];
    bar.atr10 = AverageTrueRange(bars, i, kChannelPeriod, &KBarRecord::atr10);
    if (i == 0) {
        bar.bandUpper = bar.bandMiddle = bar.bandLower = 0;
        return;
    }
    const float typical = (bar.high + bar.low + 2.0f * bar.close) / 4.0f;
    KBarRecord& before = bars[i - 1];
    // A middle state of 0 or less counts as not yet seeded.
    const bool unseeded = before.bandMiddleState <= 0;
    float previous = before.bandMiddleState;
    // Seeding with the bar's own typical price makes the middle equal to it. WriteBackBefore also
    // stores that price in the earlier bar, so a later live update smooths from the stored seed,
    // while FromPriceWhenUnseeded takes the current price again at each update.
    if (seed == BandSeed::FromFirstPrice && i == 1)
        previous = typical;
    else if (seed == BandSeed::WriteBackBefore && unseeded)
        previous = before.bandMiddleState = typical;
    else if (seed == BandSeed::FromPriceWhenUnseeded && unseeded)
        previous = typical;
    const float middle = EmaStep(typical, previous, kChannelAlpha);
    // The next bar smooths from bandMiddleState, so it has to be written together with the middle
    // that is shown.
    bar.bandMiddleState = middle;
    bar.bandMiddle = middle;
    bar.bandUpper = middle + bar.atr10;
    bar.bandLower = middle - bar.atr10;
}

void ComputeSar(BarSpan bars, size_t i)
{
    if (bars.size() < 2)
        return;
    // There is no earlier SAR to follow, so the second bar is seeded from the first two, and the
    // calls for bars 0 and 1 write the same seed. Only a lower high together with a lower low
    // starts a fall; anything else starts a rise, with the SAR at the first low.
    if (i < 2) {
        const KBarRecord& first = bars[0];
        KBarRecord& second = bars[1];
        const bool falling = second.high < first.high && second.low < first.low;
        second.sar = falling ? first.high : first.low;
        second.sarExtreme = falling ? first.low : first.high;
        second.sarDirection = falling ? -1 : 1;
        return;
    }
    const KBarRecord& previous = bars[i - 1];
    const KBarRecord& before = bars[i - 2];
    KBarRecord& bar = bars[i];
    int direction = previous.sarDirection;
    float extreme = previous.sarExtreme;
    float step = previous.sarStep;
    const float previousSar = static_cast<float>(previous.sar);
    // The step grows by 0.02 up to 0.2, and it is taken over only when the previous bar set a new
    // extreme.
    const float candidate = std::min(kSarMaxStep, step + kSarStep);
    float sar = 0;
    if (direction > 0) {
        if (previous.high > extreme) {
            extreme = previous.high;
            step = candidate;
        }
        // Moves part of the way to the extreme: from 100 towards 110 with a step of 0.04 gives
        // 100.4.
        sar = previousSar + step * (extreme - previousSar);
        // In a rise the SAR may not stand above the lows of the two bars before, so it is capped
        // before the test for a reversal.
        sar = std::min(sar, std::min(previous.low, before.low));
        if (sar > bar.low) {
            direction = -1;
            // On a reversal the SAR jumps to the extreme of the ended rise, so it must be taken
            // before extreme is set to this bar's low. The step starts again at its smallest.
            sar = extreme;
            step = kSarStep;
            extreme = bar.low;
        }
    } else {
        if (previous.low < extreme) {
            extreme = previous.low;
            step = candidate;
        }
        // The extreme lies below the SAR in a fall, so the same formula moves it down, and the
        // highs of the two bars before limit it from below.
        sar = previousSar + step * (extreme - previousSar);
        sar = std::max(sar, std::max(previous.high, before.high));
        if (bar.high > sar) {
            direction = 1;
            sar = extreme;
            step = kSarStep;
            extreme = bar.high;
        }
    }
    bar.sar = sar;
    bar.sarDirection = direction;
    bar.sarExtreme = extreme;
    bar.sarStep = step;
    // Assigned, not only set: a live update that takes a reversal back must clear the mark.
    bar.sarFlipped = direction != previous.sarDirection;
}

void ComputeBar(BarSpan bars, size_t i, const IndicatorVariant& variant, LastBarScope scope)
{
    const bool everything = scope == LastBarScope::Everything;
    KBarRecord& bar = bars[i];
    // The averages come first because ComputeBias reads them from the bar.
    ComputeAverages(bars, i, variant);
    if (everything) {
        ComputeBias(bar, variant.biasPeriod);
        ComputeTrend(bars, i);
        if (variant.ema23)
            bar.ema23 = i == 0 ? bar.close : EmaStep(bar.close, bars[i - 1].ema23, variant.ema23Alpha);
    }
    ComputeRsi(bars, i, GetRsiShortPeriod(), variant.rsiSeed, &KBarRecord::rsiShort);
    ComputeRsi(bars, i, GetRsiLongPeriod(), variant.rsiSeed, &KBarRecord::rsiLong);
    ComputeStochastic(bars, i);
    ComputeMacd(bars, i);
    ComputeBollinger(bars, i);
    // The narrower scope ends here, with the averages, RSI, stochastic, MACD and Bollinger bands
    // renewed.
    if (!everything)
        return;
    ComputeDirectionalMovement(bars, i);
    if (variant.costLines)
        ComputeCostLines(bars, i, variant.costVolume);
    ComputeChannel(bars, i, variant.bandSeed);
    ComputeSar(bars, i);
}

bool TooShort(BarSpan bars, const IndicatorVariant& variant)
{
    // Emptiness is tested on its own, since a shortest length of 0 would let an empty series
    // through and size() - 1 would then wrap.
    return bars.empty() || bars.size() < static_cast<size_t>(variant.shortestSeries);
}

} // namespace

void ComputeChartIndicators(BarSpan bars, const IndicatorVariant& variant)
{
    if (TooShort(bars, variant))
        return;
    for (size_t i = 0; i < bars.size(); ++i)
        ComputeBar(bars, i, variant, LastBarScope::Everything);
}

void RecomputeLastChartBar(BarSpan bars, const IndicatorVariant& variant)
{
    if (TooShort(bars, variant))
        return;
    const size_t last = bars.size() - 1;
    // Below this length nothing was computed, so the earlier bars get a full pass first, even when
    // the variant limits the newest bar to fewer indicators. A series that passes this length by
    // several bars between calls needs ComputeChartIndicators, because only the last bar is
    // computed beyond it.
    if (bars.size() == static_cast<size_t>(variant.shortestSeries)) {
        for (size_t i = 0; i < last; ++i)
            ComputeBar(bars, i, variant, LastBarScope::Everything);
    }
    ComputeBar(bars, last, variant, variant.lastBarScope);
}
