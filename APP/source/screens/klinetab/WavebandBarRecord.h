#pragma once
// The swing-band tab's bar: a 30-minute bar (the program's KBarRecord, named as the K-line tab names
// its fields: dateText is date, shortDateText label, axisLabel periodLabel, longDateText dateLabel,
// dayKeyText dateLabel2, totalVolume volumeCopy, and closeEma23 ema23, which holds the product's
// 30-minute EMA here) followed by the marks of the long/short strategy.
#include "shell/KBarRecord.h"

#include <cstdint>
#include <vector>

struct WavebandBarRecord : KBarRecord {
    // 1 for long strategy "903" on this bar, 2 for "904".
    uint8_t longMark { 0 };
    // 1 for a short buy/sell log of 905 with status 1, 2 for 906 with status 1.
    uint8_t shortMark { 0 };
    // The newest long mark before this bar (0 on a marked bar and before the first mark).
    uint8_t longState { 0 };
    // 1 for a short log of 905 or 906 with another status.
    uint8_t shortLogMark { 0 };
};

using WavebandBars = std::vector<WavebandBarRecord>;
