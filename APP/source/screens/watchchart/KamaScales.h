#pragma once
// The value ranges of the watch-list chart view, computed once per refresh, scroll or zoom over the
// bars in view so that the paint handlers only map values to pixels: the price range with its six
// axis labels, the volume top, the slots of the highest and lowest bar, and the ranges of the
// sub-charts and of the net-flow panel.
#include "shell/KBarRecord.h"
#include "ui/AxisLabel.h"

#include <array>
#include <vector>

namespace kama {

// The overlays the price range takes in (a box counts only while shown and ticked).
struct Overlays {
    bool shortAverages { false };
    bool longAverages { false };
    bool bollinger { false };
    bool keltner { false };
    bool mainForceCost { false };
    bool foreignCost { false };
    bool creditCost { false };
    bool financingCost { false };
};

// The bars in view: bars[first + i] in slot i, whose centre is (i + 0.5) x barWidth.
struct ChartWindow {
    int first { 0 };
    int visibleBars { 0 };
    float barWidth { 1 };
    float chartWidth { 0 };
    float chartHeight { 0 };

    // A slot reaches into the panel.
    bool Drawn(int slot) const
    {
        const float x = (static_cast<float>(slot) + 0.5f) * barWidth;
        return x + barWidth / 2 >= 0 && x - barWidth / 2 <= chartWidth + 0.5f;
    }
};

struct Range {
    float top { 0 };
    float bottom { 0 };
};

struct Scales {
    float priceTop { 0 };
    float priceBottom { 0 };
    int volumeTop { 0 };
    int highestSlot { 0 };
    int lowestSlot { 0 };
    // Main force, foreign investors, investment trusts, dealers (whole numbers; the dealers' range
    // takes in their hedging line too).
    std::array<Range, 4> netBuyRanges {};
    Range macdRange;
    Range kdRange;
    Range rsiRange;
    Range dmiRange;
    Range netFlowRange;
    std::vector<AxisLabel> priceAxisLabels;
};

// Fills the scales from the bars in view; nothing for an empty series.
void ComputeScales(const BarSeries& bars, const ChartWindow& window, const Overlays& overlays, Scales& scales);

// Where the price mark of the highest (or lowest) bar goes, in panel coordinates.
struct MarkPlace {
    float left { 0 };
    float top { 0 };
};
// The mark of a bar centred at x whose extreme price lies at y: above the high (under the low),
// centred on the bar and kept inside the panel's width. When the panel has no room above the high
// (under the low) the mark stands beside the bar, level with the price, rather than over what lies
// above (under) the panel.
MarkPlace PlaceExtremeMark(bool high, float x, float y, float bodyWidth, float markWidth, float markHeight, float panelWidth,
    float panelHeight);

} // namespace kama
