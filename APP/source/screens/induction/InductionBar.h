#pragma once
// One daily bar of an induction chart: the K-line bar record (its induction names are mapped in
// KBarRecord.h; sma8 and sma22 are the record's own) and the turning-point kinds marked on it, "H",
// "L" or both in the order they were found.
#include "shell/KBarRecord.h"

#include <string>

struct InductionBar : KBarRecord {
    std::string turnMark;
};
