#pragma once
// The value ranges of the convertible-bond chart and its sub-charts over the bars of the window:
// the main chart's price range with its highest and lowest bar, the volume tops, the bond's price
// range, the symmetric ranges of the institutional values and the oscillators' ranges. The drawers
// only read them.
#include "screens/convertible/CBBarRecord.h"

#include <vector>

struct CBChartScales {
    float priceTop { 0 };
    float priceBottom { 0 };
    int highestBarIndex { 0 };
    int lowestBarIndex { 0 };
    int volumeTop { 0 };
    float bondPriceTop { 0 };
    float bondPriceBottom { 0 };
    int bondVolumeTop { 0 };
    int bondHighestIndex { 0 };
    int bondLowestIndex { 0 };
    // mainforceTotal, foreign, investment, selfEmploy (chips[1..4]), indicatorValue (screenValue3)
    // and derivedChipsValue: each from -top to top; the dealers' top takes in their hedging line
    // (chips[5]) too.
    int mainforceTop { 0 };
    int foreignTop { 0 };
    int investmentTop { 0 };
    int selfEmployTop { 0 };
    int indicatorValueTop { 0 };
    int derivedChipsTop { 0 };
    // chipsValueA and chipsValueB (chips[6] and chips[7]): from 0 to an even top.
    int chipsValueATop { 0 };
    int chipsValueBTop { 0 };
    float macdTop { 0 };
    float oscillatorTop { 110 };
    float oscillatorBottom { -10 };
    float percentTop { 100 };
    float percentBottom { 0 };
    float dmiTop { 0 };
    float dmiBottom { 0 };
    float biasTop { 0 };

    // Over bars first .. first + count - 1 (those that exist). With slotsInsidePanel (the analysis
    // tab) a bar whose cell of cellWidth lies outside a panel panelWidth wide takes no part.
    // Nothing changes without bars.
    void Compute(const std::vector<CBBarRecord>& bars, int first, int count, float cellWidth, float panelWidth,
        bool slotsInsidePanel);
};

// The top of a volume axis a step above the largest volume: steps of 100 below 1000, else 1000.
int VolumeAxisTop(int largest);
