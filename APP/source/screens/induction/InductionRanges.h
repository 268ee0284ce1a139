#pragma once
// The value ranges of an induction chart over its visible window of bars: the price axis with its
// six labels, the volume axis, the slots of the highest high and the lowest low, and the ranges the
// indicator sub-panels scale by. Recomputed whenever the bars, the window or the panel size change;
// the drawing only reads them.
#include "shell/BarSpan.h"

#include <string>
#include <vector>

template <typename T>
struct ValueRange {
    T max { 0 };
    T min { 0 };
};

// The visible window: the first bar shown, the number of bar slots, the width of one slot and the
// chart's width. Slot i is centred (i + 0.5) x barWidth right of the chart's left edge.
struct ChartWindow {
    int first { 0 };
    int visibleBars { 0 };
    float barWidth { 0 };
    float chartWidth { 0 };

    float Centre(int slot) const { return (static_cast<float>(slot) + 0.5f) * barWidth; }
    // The slot lies (at least partly) over the chart, with `slack` pixels of tolerance on the right;
    // a slot past the series' end never takes part.
    bool TakesPart(int slot, std::size_t barCount, float slack = 0.0f) const;
};

struct InductionRanges {
    float priceMax { 0 };
    float priceMin { 0 };
    std::vector<std::string> axisLabels; // six, top to bottom
    double volumeAxisMax { 100 };
    int highestBarIndex { 0 }; // slots, relative to the window's first bar
    int lowestBarIndex { 0 };
    ValueRange<int> mainforce;
    ValueRange<int> foreign;
    ValueRange<int> investment;
    ValueRange<int> selfEmploy;
    ValueRange<int> indicatorValue6;
    ValueRange<float> macd;
    ValueRange<float> kd { 110.0f, -10.0f };
    ValueRange<float> rsi { 100.0f, 0.0f };
    ValueRange<float> dmi;
    ValueRange<float> bias { 1.0f, -1.0f };
    ValueRange<float> atr;
};

// The moving averages that widen the price axis: the stock screens' five (8, 22, 5, 10 and 20 days),
// or the LM screen's 5- and 20-day averages alone.
enum class PriceAverages { All, FiveAndTwenty };

// Recomputes the ranges over the slots of the window that take part; false, leaving them as they
// are, when no slot does (no bars, or a window that shows none of them).
bool ComputeInductionRanges(BarSpan bars, const ChartWindow& window, InductionRanges& ranges,
    PriceAverages averages = PriceAverages::All);

// A price's y in an area of the height below its top, for the range; the area's middle when the
// range is empty.
float PriceY(float price, float priceMax, float priceMin, float top, float height);
