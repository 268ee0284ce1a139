#pragma once
// One daily bar of an induction chart: the K-line bar record (its induction names are mapped in
// KBarRecord.h; sma8 and sma22 are the record's own) and the turning-point kinds marked on it, "H",
// "L" or both in the order they were found, and (the LM screen's) the week's holding ratio.
#include "shell/KBarRecord.h"

#include <string>

struct InductionBar : KBarRecord {
    std::string turnMark;
    // The LM screen's bars: the holding ratio of the bar's week in percent (the shares held in the
    // four largest holding levels), 0 where no week matches.
    float holdingRatio { 0 };
};

// The LM induction screen's daily bar.
using LMBarRecord = InductionBar;
