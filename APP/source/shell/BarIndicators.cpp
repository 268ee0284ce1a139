#include "shell/BarIndicators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kAveragePeriods[6] = { 5, 10, 20, 60, 120, 240 };
constexpr int kBollingerPeriod = 20;
constexpr int kCostPeriod = 22;
constexpr float kSarStep = 0.02f;
constexpr float kSarMaxStep = 0.2f;

float TradingUnits(const KBarRecord& bar)
{
    return bar.volumeInShares ? static_cast<float>(bar.volume) / 1000.0f : static_cast<float>(bar.volume);
}

// Mean of a bar value over the n bars ending at i, summed afresh; 0 until n bars exist.
template <typename Value>
float WindowMean(const BarSeries& series, size_t i, int n, Value value)
{
    if (i + 1 < static_cast<size_t>(n))
        return 0;
    float sum = 0;
    for (size_t k = i + 1 - n; k <= i; ++k)
        sum += value(series[k]);
    return sum / static_cast<float>(n);
}

void ComputeAverages(BarSeries& series, size_t i)
{
    KBarRecord& bar = series[i];
    for (int slot = 0; slot < 6; ++slot) {
        const int n = kAveragePeriods[slot];
        bar.ma[slot] = WindowMean(series, i, n, [](const KBarRecord& b) { return b.close; });
        bar.ema[slot] = i == 0 ? bar.close : EmaStep(bar.close, series[i - 1].ema[slot], 2.0f / static_cast<float>(n + 1));
        bar.volumeMa[slot] = WindowMean(series, i, n, TradingUnits);
    }
    const float ma20 = bar.ma[2];
    bar.bias20 = ma20 > 0 ? (bar.close - ma20) / ma20 * 100.0f : 0.0f;
}

void ComputeTrend(BarSeries& series, size_t i)
{
    KBarRecord& bar = series[i];
    if (i == 0) {
        bar.trend = 0;
        return;
    }
    float highest = -99999.0f;
    float lowest = 99999.0f;
    const size_t lookback = std::min<size_t>(GetTrendLookback(), i);
    for (size_t k = i - lookback; k < i; ++k) {
        highest = std::max(highest, series[k].close);
        lowest = std::min(lowest, series[k].close);
    }
    if (bar.close > highest)
        bar.trend = 1;
    else if (bar.close < lowest)
        bar.trend = -1;
    else
        bar.trend = series[i - 1].trend;
}

void ComputeRsi(BarSeries& series, size_t i, int n, std::array<float, 3> KBarRecord::*field)
{
    std::array<float, 3>& rsi = series[i].*field;
    if (series.size() < static_cast<size_t>(n) + 1 || i < static_cast<size_t>(n)) {
        rsi = { 0, 0, 0 };
        return;
    }
    float averageUp = 0;
    float averageDown = 0;
    if (i == static_cast<size_t>(n)) {
        // The first value is seeded from the changes into bars 1 .. n - 1.
        float up = 0;
        float down = 0;
        for (int k = 1; k <= n - 1; ++k) {
            const float change = series[k].close - series[k - 1].close;
            if (change > 0)
                up += change;
            else if (change < 0)
                down -= change;
        }
        averageUp = up / static_cast<float>(n);
        averageDown = down / static_cast<float>(n);
    } else {
        const float change = series[i].close - series[i - 1].close;
        const std::array<float, 3>& previous = series[i - 1].*field;
        const float alpha = 1.0f / static_cast<float>(n);
        averageUp = EmaStep(change > 0 ? change : 0.0f, previous[1], alpha);
        averageDown = EmaStep(change < 0 ? -change : 0.0f, previous[2], alpha);
    }
    const float sum = averageUp + averageDown;
    rsi = { sum > 0 ? averageUp / sum * 100.0f : 0.0f, averageUp, averageDown };
}

void ComputeStochastic(BarSeries& series, size_t i)
{
    const int n = GetKdPeriod();
    KBarRecord& bar = series[i];
    if (series.size() < static_cast<size_t>(n) || i + 1 < static_cast<size_t>(n)) {
        bar.kValue = bar.dValue = 0;
        return;
    }
    const bool first = i + 1 == static_cast<size_t>(n);
    const float previousK = first ? 50.0f : series[i - 1].kValue;
    const float previousD = first ? 50.0f : series[i - 1].dValue;
    float highest = 0;
    float lowest = 9999999.0f;
    for (size_t k = i + 1 - n; k <= i; ++k) {
        highest = std::max(highest, series[k].high);
        lowest = std::min(lowest, series[k].low);
    }
    const float rsv = highest != lowest ? (bar.close - lowest) / (highest - lowest) * 100.0f : 0.0f;
    const float third = 1.0f / 3.0f;
    bar.kValue = EmaStep(rsv, previousK, third);
    bar.dValue = EmaStep(bar.kValue, previousD, third);
}

void ComputeMacd(BarSeries& series, size_t i)
{
    KBarRecord& bar = series[i];
    const float price = (2.0f * bar.close + bar.high + bar.low) / 4.0f;
    const float previousFast = i == 0 ? price : series[i - 1].macdFast;
    const float previousSlow = i == 0 ? price : series[i - 1].macdSlow;
    const float previousSignal = i == 0 ? 0.0f : series[i - 1].macdSignalState;
    const float fast = EmaStep(price, previousFast, 2.0f / static_cast<float>(GetMacdFastPeriod() + 1));
    const float slow = EmaStep(price, previousSlow, 2.0f / static_cast<float>(GetMacdSlowPeriod() + 1));
    const float dif = fast - slow;
    const float signal = EmaStep(dif, previousSignal, 2.0f / static_cast<float>(GetMacdSignalPeriod() + 1));
    bar.macdFast = fast;
    bar.macdSlow = slow;
    bar.macdSignalState = signal;
    bar.macdSignal = signal;
    bar.macdHistogram = dif - signal;
}

void ComputeBollinger(BarSeries& series, size_t i)
{
    KBarRecord& bar = series[i];
    if (series.size() < static_cast<size_t>(kBollingerPeriod) || i + 1 < static_cast<size_t>(kBollingerPeriod)) {
        bar.bollUpper1 = bar.bollLower1 = bar.bollUpper2 = bar.bollLower2 = 0;
        return;
    }
    const size_t first = i + 1 - kBollingerPeriod;
    float sum = 0;
    for (size_t k = first; k <= i; ++k)
        sum += series[k].close;
    const float mean = sum / kBollingerPeriod;
    float squares = 0;
    for (size_t k = first; k <= i; ++k)
        squares += (series[k].close - mean) * (series[k].close - mean);
    const float deviation = std::sqrt(squares / kBollingerPeriod);
    bar.bollUpper1 = mean + deviation;
    bar.bollLower1 = mean - deviation;
    bar.bollUpper2 = mean + 2.0f * deviation;
    bar.bollLower2 = mean - 2.0f * deviation;
}

float TrueRange(const BarSeries& series, size_t i)
{
    const KBarRecord& bar = series[i];
    const float previousClose = series[i - 1].close;
    return std::max({ bar.high - bar.low, std::fabs(bar.high - previousClose), std::fabs(bar.low - previousClose) });
}

// Wilder average of the true range whose divisor grows 1, 2, ... up to the period.
float AverageTrueRange(const BarSeries& series, size_t i, int period, float KBarRecord::*field)
{
    if (i == 0)
        return 0;
    const float n = static_cast<float>(std::min<size_t>(period, i));
    return WilderStep(TrueRange(series, i), series[i - 1].*field, n);
}

void ComputeDirectionalMovement(BarSeries& series, size_t i)
{
    KBarRecord& bar = series[i];
    bar.atr14 = AverageTrueRange(series, i, 14, &KBarRecord::atr14);
    if (i == 0) {
        bar.plusDm14 = bar.minusDm14 = 0;
    } else {
        const KBarRecord& previous = series[i - 1];
        const float upMove = bar.high - previous.high;
        const float downMove = previous.low - bar.low;
        const float plusDm = upMove > downMove && upMove > 0 ? upMove : 0.0f;
        const float minusDm = downMove > upMove && downMove > 0 ? downMove : 0.0f;
        const float n = static_cast<float>(std::min<size_t>(14, i));
        bar.plusDm14 = WilderStep(plusDm, previous.plusDm14, n);
        bar.minusDm14 = WilderStep(minusDm, previous.minusDm14, n);
    }
    if (bar.atr14 == 0)
        return;
    bar.plusDi = bar.plusDm14 != 0 ? bar.plusDm14 / bar.atr14 * 100.0f : 0.0f;
    bar.minusDi = bar.minusDm14 != 0 ? bar.minusDm14 / bar.atr14 * 100.0f : 0.0f;
    const float sum = bar.plusDi + bar.minusDi;
    const float dx = sum != 0 ? std::fabs(bar.plusDi - bar.minusDi) / sum * 100.0f : 0.0f;
    bar.adx = WilderStep(dx, series[i - 1].adx, static_cast<float>(std::min<size_t>(14, i)));
}

void ComputeCostLines(BarSeries& series, size_t i)
{
    KBarRecord& bar = series[i];
    for (int line = 0; line < 3; ++line) {
        if (i + 1 < static_cast<size_t>(kCostPeriod)) {
            bar.cost[line] = 0;
            continue;
        }
        if (line == 1 && bar.costWeight[1] == 0) {
            bar.cost[1] = series[i - 1].cost[1];
            continue;
        }
        int64_t weightSum = 0;
        double total = 0;
        for (size_t k = i + 1 - kCostPeriod; k <= i; ++k) {
            const KBarRecord& b = series[k];
            if (b.volume <= 0)
                continue;
            // The amount over the shares traded is the bar's average price per share; the share
            // count is formed in 64 bits, as a heavy day's volume in shares passes 2^31.
            weightSum += b.costWeight[line];
            total += b.costWeight[line] * b.amount / (static_cast<int64_t>(b.volume) * 1000);
        }
        bar.cost[line] = weightSum > 0 ? static_cast<float>(total / static_cast<double>(weightSum)) : 0.0f;
    }
}

void ComputeChannel(BarSeries& series, size_t i)
{
    KBarRecord& bar = series[i];
    bar.atr10 = AverageTrueRange(series, i, 10, &KBarRecord::atr10);
    if (i == 0) {
        bar.bandUpper = bar.bandMiddle = bar.bandLower = 0;
        return;
    }
    const float typical = (bar.high + bar.low + 2.0f * bar.close) / 4.0f;
    // The middle line starts from the first typical price rather than from zero.
    const float previous = i == 1 ? typical : series[i - 1].bandMiddleState;
    const float middle = EmaStep(typical, previous, 2.0f / 11.0f);
    bar.bandMiddleState = middle;
    bar.bandMiddle = middle;
    bar.bandUpper = middle + bar.atr10;
    bar.bandLower = middle - bar.atr10;
}

void ComputeSar(BarSeries& series, size_t i)
{
    if (series.size() < 2)
        return;
    if (i < 2) {
        const KBarRecord& first = series[0];
        KBarRecord& second = series[1];
        const bool falling = second.high < first.high && second.low < first.low;
        second.sar = falling ? first.high : first.low;
        second.sarExtreme = falling ? first.low : first.high;
        second.sarDirection = falling ? -1 : 1;
        return;
    }
    const KBarRecord& previous = series[i - 1];
    const KBarRecord& before = series[i - 2];
    KBarRecord& bar = series[i];
    int direction = previous.sarDirection;
    float extreme = previous.sarExtreme;
    float step = previous.sarStep;
    const float previousSar = static_cast<float>(previous.sar);
    const float candidate = std::min(kSarMaxStep, step + kSarStep);
    float sar = 0;
    if (direction > 0) {
        if (previous.high > extreme) {
            extreme = previous.high;
            step = candidate;
        }
        sar = previousSar + step * (extreme - previousSar);
        sar = std::min(sar, std::min(previous.low, before.low));
        if (sar > bar.low) {
            direction = -1;
            sar = extreme;
            step = kSarStep;
            extreme = bar.low;
        }
    } else {
        if (previous.low < extreme) {
            extreme = previous.low;
            step = candidate;
        }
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

void ComputeBar(BarSeries& series, size_t i)
{
    ComputeAverages(series, i);
    ComputeTrend(series, i);
    KBarRecord& bar = series[i];
    bar.ema23 = i == 0 ? bar.close : EmaStep(bar.close, series[i - 1].ema23, 2.0f / 24.0f);
    ComputeRsi(series, i, GetRsiShortPeriod(), &KBarRecord::rsiShort);
    ComputeRsi(series, i, GetRsiLongPeriod(), &KBarRecord::rsiLong);
    ComputeStochastic(series, i);
    ComputeMacd(series, i);
    ComputeBollinger(series, i);
    ComputeDirectionalMovement(series, i);
    ComputeCostLines(series, i);
    ComputeChannel(series, i);
    ComputeSar(series, i);
}

} // namespace

float EmaStep(float value, float previous, float alpha)
{
    return previous + (value - previous) * alpha;
}

float WilderStep(float value, float previous, float n)
{
    return (n - 1.0f) * previous / n + value / n;
}

int GetKdPeriod() { return 5; }
int GetMacdFastPeriod() { return 10; }
int GetMacdSlowPeriod() { return 20; }
int GetMacdSignalPeriod() { return 10; }
int GetRsiShortPeriod() { return 3; }
int GetRsiLongPeriod() { return 6; }
int GetTrendLookback() { return 2; }

int ComputeBarIndicators(BarSeries& series)
{
    if (series.size() < 2)
        return static_cast<int>(series.size());
    for (size_t i = 0; i < series.size(); ++i)
        ComputeBar(series, i);
    return static_cast<int>(series.size());
}

void UpdateLastBarIndicators(BarSeries& series)
{
    if (series.size() < 2)
        return;
    // A single bar is never computed, so the second bar's update starts from the first one.
    if (series.size() == 2)
        ComputeBar(series, 0);
    ComputeBar(series, series.size() - 1);
}
