// Indicators of daily K-line series: ten years of daily bars (about 2,500) per stock, as the chart
// screens compute them for a whole series and then for live updates of the newest bar.
#include "shell/BarIndicators.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kBarsPerStock = 2500;  // ten years of trading days
constexpr int kStocks = 2000;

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
    BarSeries bars(kBarsPerStock);
    FillBars(bars, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeBarIndicators(bars));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBarsPerStock);
}
BENCHMARK(BM_ComputeOneStock)->Unit(benchmark::kMillisecond);

// The whole market: every stock's series filled and computed in turn (filling is a small share).
void BM_ComputeAllStocks(benchmark::State& state)
{
    BarSeries bars(kBarsPerStock);
    for (auto _ : state) {
        for (int stock = 0; stock < kStocks; ++stock) {
            FillBars(bars, static_cast<uint32_t>(stock + 1));
            benchmark::DoNotOptimize(ComputeBarIndicators(bars));
        }
    }
    // Seconds per stock.
    state.counters["per_stock"] = benchmark::Counter(
        kStocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeAllStocks)->Unit(benchmark::kSecond)->Iterations(1);

void BM_UpdateLastBar(benchmark::State& state)
{
    BarSeries bars(kBarsPerStock);
    FillBars(bars, 1);
    ComputeBarIndicators(bars);
    float tick = 0;
    for (auto _ : state) {
        bars.back().close += (tick = -tick + 0.05f);
        UpdateLastBarIndicators(bars);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateLastBar)->Unit(benchmark::kMicrosecond);

} // namespace
