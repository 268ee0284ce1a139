#include "screens/convertible/CBChartScales.h"

#include "shell/IndicatorPresence.h"
#include "shell/AxisScale.h"
#include "shell/MacdFigures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNoHigh = 0;
constexpr float kNoLow = 999999;
constexpr float kNoMaximum = -999999;

struct Extremes {
    float largest { kNoMaximum };
    float smallest { kNoLow };
    void Add(float value)
    {
        largest = std::max(largest, value);
        smallest = std::min(smallest, value);
    }
    // The larger absolute value of the two (the smallest's on a tie).
    float Reach() const { return std::fabs(largest) > std::fabs(smallest) ? std::fabs(largest) : std::fabs(smallest); }
};

// The largest value as a whole number, raised by one when odd and positive.
int EvenTop(float largest)
{
    const int top = static_cast<int>(largest);
    return top > 0 && top % 2 != 0 ? top + 1 : top;
}

} // namespace

int VolumeAxisTop(int largest)
{
    const int step = largest < 1000 ? 100 : 1000;
    return largest + step - largest % step;
}

void CBChartScales::Compute(const std::vector<CBBarRecord>& bars, int first, int count, float cellWidth,
    float panelWidth, bool slotsInsidePanel)
{
    if (bars.empty())
        return;
    float low = kNoLow;
    float high = kNoHigh;
    float highestHigh = 0;
    float lowestLow = kNoLow;
    highestBarIndex = lowestBarIndex = 0;
    int largestVolume = 0;
    int largestBondVolume = 0;
    float bondMaximum = 0;
    float bondMinimum = kNoLow;
    float bondHighestHigh = 0;
    float bondLowestLow = kNoLow;
    bondHighestIndex = bondLowestIndex = 0;
    Extremes mainforce, foreign, investment, selfEmploy, indicator, derived, macd, dmi, chipsA, chipsB;
    Extremes bias { -100, 100 };
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        if (index < 0 || index >= static_cast<int>(bars.size()))
            continue;
        if (slotsInsidePanel) {
            const float centre = (static_cast<float>(i) + 0.5f) * cellWidth;
            if (centre + cellWidth / 2 < 0 || centre - cellWidth / 2 > panelWidth)
                continue;
        }
        const CBBarRecord& bar = bars[static_cast<std::size_t>(index)];
        for (float value : { bar.low, bar.high }) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
        for (float average : { bar.ma[2], bar.ma[5] }) {
            if (average > 0) {
                low = std::min(low, average);
                high = std::max(high, average);
            }
        }
        if (bar.high > highestHigh) {
            highestHigh = bar.high;
            highestBarIndex = i;
        }
        if (bar.low < lowestLow) {
            lowestLow = bar.low;
            lowestBarIndex = i;
        }
        largestVolume = std::max(largestVolume, bar.volume);
        largestBondVolume = std::max(largestBondVolume, bar.bondVolume);
        // The marks name the bars of the highest high and the lowest low; an average beyond them
        // widens the axis but never takes a mark away from its bar.
        if (bar.bondHigh > 0 && bar.bondHigh > bondHighestHigh) {
            bondHighestHigh = bar.bondHigh;
            bondHighestIndex = i;
        }
        if (bar.bondLow > 0 && bar.bondLow < bondLowestLow) {
            bondLowestLow = bar.bondLow;
            bondLowestIndex = i;
        }
        for (float value : { bar.bondHigh, bar.bondLow, bar.bondMa[0], bar.bondMa[2], bar.bondMa[3] }) {
            if (value > 0) {
                bondMaximum = std::max(bondMaximum, value);
                bondMinimum = std::min(bondMinimum, value);
            }
        }
        mainforce.Add(static_cast<float>(bar.chips[1]));
        foreign.Add(static_cast<float>(bar.chips[2]));
        investment.Add(static_cast<float>(bar.chips[3]));
        selfEmploy.Add(static_cast<float>(bar.chips[4]));
        // The dealers' panel draws their hedging line on the scale of their own account.
        selfEmploy.Add(static_cast<float>(bar.chips[5]));
        indicator.Add(static_cast<float>(bar.screenValue3));
        derived.Add(static_cast<float>(bar.derivedChipsValue));
        chipsA.Add(static_cast<float>(bar.chips[6]));
        chipsB.Add(static_cast<float>(bar.chips[7]));
        for (float figure : MacdPanelFigures(bar))
            macd.Add(figure);
        TakeDirectional(bar, [&dmi](float value) { dmi.Add(value); });
        bias.Add(bar.bias20);
    }
    const float middle = (low + high) / 2;
    const float half = NiceAxisLimit(high - low) / 2;
    priceTop = middle + half;
    priceBottom = middle - half;
    volumeTop = VolumeAxisTop(largestVolume);
    bondVolumeTop = VolumeAxisTop(largestBondVolume);
    // A whole-number centre a step above the middle, widened where the nice half would leave the
    // window's lowest low (or highest high) off the axis, its mark then standing on the candles.
    const int bondCentre = static_cast<int>(bondMinimum + bondMaximum) / 2 + 1;
    const float bondHalf = std::max({ NiceAxisLimit(bondMaximum - bondMinimum) / 2,
        static_cast<float>(bondCentre) - bondMinimum, bondMaximum - static_cast<float>(bondCentre) });
    bondPriceTop = static_cast<float>(bondCentre) + bondHalf;
    bondPriceBottom = static_cast<float>(bondCentre) - bondHalf;
    // Without a bond price in the window there is no bond range (it would read 500000 around 0).
    if (bondMaximum <= 0)
        bondPriceTop = bondPriceBottom = 0;
    mainforceTop = static_cast<int>(mainforce.Reach());
    foreignTop = static_cast<int>(foreign.Reach());
    investmentTop = static_cast<int>(investment.Reach());
    selfEmployTop = static_cast<int>(selfEmploy.Reach());
    indicatorValueTop = static_cast<int>(indicator.Reach());
    derivedChipsTop = static_cast<int>(derived.Reach());
    chipsValueATop = EvenTop(chipsA.largest);
    chipsValueBTop = EvenTop(chipsB.largest);
    macdTop = macd.Reach();
    dmiTop = dmi.largest;
    dmiBottom = dmi.smallest;
    biasTop = static_cast<float>(static_cast<int>(bias.Reach()) + 1);
}
