#pragma once
// The convertible-bond chart's own sub-chart drawers, beside the induction drawers it shares
// (InductionPanels.h): the bond's candles with its highest-high and lowest-low marks, the bond's
// volume and the unsigned chip values. Each draws over the area's window of bars.
#include "screens/convertible/CBBarRecord.h"
#include "screens/induction/InductionPanels.h"

#include <cstdint>
#include <functional>
#include <vector>

class VC_Label;

namespace cbchart {

struct BondPriceScale {
    float top { 0 };
    float bottom { 0 };
    int highestIndex { 0 };
    int lowestIndex { 0 };
};

// The top of a price mark of the given height in a band: above the high's y or below the low's; where
// that would leave the band (an extreme on the scale's edge), on the other side of the price, so the
// mark never stands on the line or chart above or below the band.
float MarkTop(float priceY, bool high, float markHeight, float bandTop, float bandHeight);

// Candles of the bond's open, close, high and low where the bar has a bond close, a three-line
// axis, and the marks of the highest high and lowest low (stamped with markLabel, framed red and
// green) in room the axis leaves for them above and below the candles; the bond's average lines
// where positive.
void DrawBondCandles(const induction::SubPanelArea& area, const std::vector<CBBarRecord>& bars,
    const BondPriceScale& scale, VC_Label* markLabel);
// The bond's volume from the bottom, coloured by its close against the bar before.
void DrawBondVolume(const induction::SubPanelArea& area, const std::vector<CBBarRecord>& bars, int volumeTop);
// An unsigned value as blue bars from the bottom over 0 .. top, the middle labelled with top / 2.
void DrawUnsignedBars(const induction::SubPanelArea& area, const std::function<int32_t(const KBarRecord&)>& value,
    int top);

} // namespace cbchart
