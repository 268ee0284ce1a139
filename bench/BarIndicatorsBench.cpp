// Indicators of daily K-line series: ten years of daily bars (about 2,500) per stock, as each chart
// family computes them for a whole series and then for live updates of the newest bar. The argument
// picks the family's variant (0 program-wide, 1 big-K index, 2 big-K index future, 3 K-line tab,
// 4 induction).
#include "shell/ChartIndicators.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kBarsPerStock = 2500;  // ten years of trading days
constexpr int kStocks = 2000;

IndicatorVariant VariantOf(int64_t index)
{
    switch (index) {
    case 1: return IndicatorVariant::BigKIndex(1);
    case 2: return IndicatorVariant::BigKFuture(1);
    case 3: return IndicatorVariant::KLineTab();
    case 4: return IndicatorVariant::Induction();
    default: return IndicatorVariant::ProgramWide();
    }
}

void VariantArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("variant")->DenseRange(0, 4);
}

void FillBars(BarSeries& bars, uint32_t seed)
{
    uint32_t state = seed;
    auto rand = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    int previous = 10000;
    for (KBarRecord& bar : bars) {
        const int close = std::max(500, previous + rand() % 301 - 150);
        bar.close = close / 100.0f;
        bar.open = previous / 100.0f;
        bar.high = std::max(bar.open, bar.close) + (rand() % 80) / 100.0f;
        bar.low = std::min(bar.open, bar.close) - (rand() % 80) / 100.0f;
        bar.volume = 100 + rand() % 5000;
        bar.amount = bar.volume * 1000.0 * bar.close;
        bar.costWeight = { rand() % 1000, rand() % 500, rand() % 200 - 100 };
        previous = close;
    }
}

void BM_ComputeOneStock(benchmark::State& state)
{
    const IndicatorVariant variant = VariantOf(state.range(0));
    BarSeries bars(kBarsPerStock);
    FillBars(bars, 1);
    for (auto _ : state) {
        ComputeChartIndicators(bars, variant);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBarsPerStock);
}
BENCHMARK(BM_ComputeOneStock)->Apply(VariantArguments)->Unit(benchmark::kMillisecond);

// The whole market: every stock's series filled and computed in turn (filling is a small share).
void BM_ComputeAllStocks(benchmark::State& state)
{
    const IndicatorVariant variant = VariantOf(state.range(0));
    BarSeries bars(kBarsPerStock);
    for (auto _ : state) {
        for (int stock = 0; stock < kStocks; ++stock) {
            FillBars(bars, static_cast<uint32_t>(stock + 1));
            ComputeChartIndicators(bars, variant);
            benchmark::ClobberMemory();
        }
    }
    // Seconds per stock.
    state.counters["per_stock"] = benchmark::Counter(
        kStocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeAllStocks)->Apply(VariantArguments)->Unit(benchmark::kSecond)->Iterations(1);

void BM_UpdateLastBar(benchmark::State& state)
{
    const IndicatorVariant variant = VariantOf(state.range(0));
    BarSeries bars(kBarsPerStock);
    FillBars(bars, 1);
    ComputeChartIndicators(bars, variant);
    float tick = 0;
    for (auto _ : state) {
        bars.back().close += (tick = -tick + 0.05f);
        RecomputeLastChartBar(bars, variant);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateLastBar)->Apply(VariantArguments)->Unit(benchmark::kMicrosecond);

} // namespace
