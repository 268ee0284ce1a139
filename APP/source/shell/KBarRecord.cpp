/*
 * Finds a bar by front-to-back scan; the pointer lasts until the series reallocates its storage.
 */
#include "shell/KBarRecord.h"

#include <algorithm>

KBarRecord* FindBarByTimeKey(BarSeries& bars, int32_t timeKey)
{
    const auto found = std::find_if(bars.begin(), bars.end(), [timeKey](const KBarRecord& bar) { return bar.timeKey == timeKey; });
    return found == bars.end() ? nullptr : &*found;
}
