/*
 * Fills the indicator values of the tails in one pass over the bars. Later bars build on tails
 * written before them, so the order of the bars and of the steps within a bar matters.
 */
#include "screens/brix/BrixTail.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kChangeBars = 5;
constexpr std::size_t kAverageBars = 20;

float TrueRange(const std::vector<InductionBar>& bars, std::size_t i)
{
    if (i == 0)
        return 0;
    const InductionBar& bar = bars[i];
    const float previousClose = bars[i - 1].close;
    // The gap from the previous close counts too: high 105 and low 103 after a close of 100 give
    // 5, not 2.
    return std::max({ bar.high - bar.low, std::fabs(bar.high - previousClose), std::fabs(bar.low - previousClose) });
}

template <typename Value>
float WindowAverage(std::size_t i, std::size_t n, Value value)
{
    // Without this test the unsigned start of the loop would wrap below 0.
    if (i + 1 < n)
        return 0;
    float sum = 0;
    for (std::size_t k = i + 1 - n; k <= i; ++k)
        sum += value(k);
    return sum / static_cast<float>(n);
}

} // namespace

void ComputeBrixTail(const std::vector<InductionBar>& bars, std::vector<BrixTail>& tails, std::size_t first)
{
    const std::size_t count = std::min(bars.size(), tails.size());
    // Starting past 0 needs the earlier tails already computed: bar i reads the weighted price
    // five back and the true ranges of the 19 bars before it.
    for (std::size_t i = first; i < count; ++i) {
        const InductionBar& bar = bars[i];
        BrixTail& tail = tails[i];
        tail.weightedPrice = (bar.high + bar.low + 2.0f * bar.close) * 0.25f;
        const float ma20 = bar.ma[2];
        if (i >= kChangeBars && ma20 > 0)
            tail.weightedPriceChange = (tail.weightedPrice - tails[i - kChangeBars].weightedPrice) * 100.0f / ma20;
        tail.trueRange = TrueRange(bars, i);
        // Bar 0 has no true range (no close before it): the average starts with bar 20's, over bars 1 to 20.
        tail.trueRangeMa20 = i < kAverageBars ? 0.0f
                                              : WindowAverage(i, kAverageBars, [&tails](std::size_t k) { return tails[k].trueRange; });
        tail.openMa20 = WindowAverage(i, kAverageBars, [&bars](std::size_t k) { return bars[k].open; });
        if (tail.trueRangeMa20 > 0)
            tail.atrBandPosition = (bar.close - tail.openMa20) * 4.0f / tail.trueRangeMa20;
    }
}
