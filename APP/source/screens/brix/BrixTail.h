#pragma once
// What the Brix induction page keeps of a day bar beside its induction bar (InductionBar): the two
// comparison series of the sibling service found for the bar's date, the financial indicator of
// that date, the long and short signal marks of the strategy list, and five values of its own
// indicator pass: the weighted price, its five-bar change, the true range with its 20-bar average,
// the 20-bar average of the opens and the close's place in the band they make.
#include "screens/induction/InductionBar.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct BrixTail {
    float compare130Data { 0 };
    float compare129Value4 { 0 };
    float compare129Value5 { 0 };
    float compare129Value6 { 0 };
    bool hasCompare129 { false };
    bool hasCompare130 { false };
    float weightedPrice { 0 };
    float weightedPriceChange { 0 };
    float atrBandPosition { 0 };
    float trueRange { 0 };
    float trueRangeMa20 { 0 };
    float openMa20 { 0 };
    int32_t indicatorValue32 { 0 };
    bool longSignalMark { false };
    bool shortSignalMark { false };
};

// The pass over the bars from `first` on (the tails as many as the bars; bars[i].ma[2] must hold
// the 20-bar average already). A value whose history is too short keeps what its tail holds: the
// five-bar change before bar 5 or while the 20-bar average is 0, the band place while the true
// ranges' average is 0.
void ComputeBrixTail(const std::vector<InductionBar>& bars, std::vector<BrixTail>& tails, std::size_t first = 0);
