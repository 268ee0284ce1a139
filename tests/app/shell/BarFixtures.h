#pragma once
// Bar series for the indicator tests: pseudo-random daily bars, bars from closes, and every
// indicator field of a bar as a list of numbers.
#include "shell/KBarRecord.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Pseudo-random daily bars; reference/bar_indicators.py builds the same ones.
inline BarSeries MakeBars(uint32_t seed, int count, bool inShares)
{
    uint32_t state = seed;
    auto rand = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    BarSeries bars(count);
    int previous = 10000;
    for (KBarRecord& bar : bars) {
        const int close = std::max(500, previous + rand() % 301 - 150);
        const int open = std::max(500, previous + rand() % 101 - 50);
        const int high = std::max(open, close) + rand() % 80;
        const int low = std::min(open, close) - rand() % 80;
        int volume = 100 + rand() % 5000;
        if (rand() % 17 == 0)
            volume = 0;
        bar.amount = volume * 1000.0 * (close / 100.0) * (0.99 + (rand() % 21) / 1000.0);
        bar.costWeight[0] = rand() % 1000;
        bar.costWeight[1] = rand() % 4 == 0 ? 0 : rand() % 500;
        bar.costWeight[2] = rand() % 200 - 120;
        bar.close = static_cast<float>(close / 100.0);
        bar.open = static_cast<float>(open / 100.0);
        bar.high = static_cast<float>(high / 100.0);
        bar.low = static_cast<float>(low / 100.0);
        bar.volume = volume;
        bar.volumeInShares = inShares;
        previous = close;
    }
    return bars;
}

// Every indicator field, in the order the reference script prints them.
inline std::vector<double> IndicatorFields(const KBarRecord& b)
{
    std::vector<double> v;
    for (float x : b.ma) v.push_back(x);
    for (float x : b.ema) v.push_back(x);
    for (float x : b.volumeMa) v.push_back(x);
    v.insert(v.end(), { b.ema23, b.macdFast, b.macdSlow, b.macdSignalState, b.macdHistogram });
    for (float x : b.rsiShort) v.push_back(x);
    for (float x : b.rsiLong) v.push_back(x);
    v.insert(v.end(), { b.kValue, b.dValue, b.bollUpper1, b.bollLower1, b.bollUpper2, b.bollLower2, b.atr10,
                        b.bandUpper, b.bandMiddle, b.bandLower, b.atr14, b.plusDm14, b.minusDm14, b.plusDi,
                        b.minusDi, b.adx });
    for (float x : b.cost) v.push_back(x);
    v.insert(v.end(), { double(b.trend), b.bias20, b.sar, double(b.sarDirection), b.sarExtreme, b.sarStep,
                        double(b.sarFlipped) });
    return v;
}

inline const char* const kFieldNames[] = {
    "ma5", "ma10", "ma20", "ma60", "ma120", "ma240", "ema5", "ema10", "ema20", "ema60", "ema120", "ema240",
    "volumeMa5", "volumeMa10", "volumeMa20", "volumeMa60", "volumeMa120", "volumeMa240", "ema23",
    "macdFast", "macdSlow", "macdSignal", "macdHistogram", "rsi3", "rsi3Up", "rsi3Down", "rsi6", "rsi6Up",
    "rsi6Down", "k", "d", "bollUpper1", "bollLower1", "bollUpper2", "bollLower2", "atr10", "bandUpper",
    "bandMiddle", "bandLower", "atr14", "plusDm14", "minusDm14", "plusDi", "minusDi", "adx", "cost0",
    "cost1", "cost2", "trend", "bias20", "sar", "sarDirection", "sarExtreme", "sarStep", "sarFlipped",
};

// Bars of the given closes, each one above and below its close, with a volume of 100.
inline BarSeries BarsFromCloses(const std::vector<float>& closes)
{
    BarSeries bars;
    for (float close : closes) {
        KBarRecord bar;
        bar.open = bar.close = close;
        bar.high = close + 1;
        bar.low = close - 1;
        bar.volume = 100;
        bars.push_back(bar);
    }
    return bars;
}

// A live tick moving the newest bar's close by the amount, its high or low with it, and adding volume.
inline void MoveNewestBar(BarSeries& bars, float move)
{
    KBarRecord& last = bars.back();
    last.close += move;
    last.high = std::max(last.high, last.close);
    last.low = std::min(last.low, last.close);
    last.volume += 10;
}
