#pragma once
// The info texts of the big-K charts, as the bodies of their HTML documents (the screens wrap each
// in "<b>" and "</b>"): the price chart's legend of one bar with the overlays switched on, the
// sub-panel's line for the selected function, the real-time line of one minute and the real-time
// description of the day. Every value has a change mark against the bar before it (none: the
// unchanged mark). Words, formats and colours come from the string table; texts of the data are
// escaped for HTML. No fixed-size buffer: nothing is cut.
#include "shell/KBarRecord.h"

#include <array>
#include <string>
#include <vector>

// Which overlays count (shown and ticked): short averages, long averages, EMA, Bollinger band 1,
// Bollinger band 2, the Keltner channel, the SAR.
using BigKOverlays = std::array<bool, 7>;

std::string BigKPriceLegend(const KBarRecord& bar, const KBarRecord* previous, const BigKOverlays& on);
// future: the index-future charts (volume in contracts, no institutional nets).
std::string BigKFunctionInfo(int function, const KBarRecord& bar, const KBarRecord* previous, const BigKOverlays& on,
    bool future);
// A minute's price against the previous close ("--" for the change while there is none).
// priceColour: the price and change in that colour instead of their side's (an old quote's grey).
std::string BigKRealtimeInfo(const KBarRecord& bar, float previousClose, bool future, const char* priceColour = nullptr);

// The description lines under the real-time panel: the day's open, high and low against the
// previous close and the amount (index) or the session's volume (future), and the index estimate
// of the whole day's amount while it is above the amount so far.
struct BigKDayFigures {
    float previousClose { 0 };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    double totalAmount { 0 };   // index: the newest minute's running amount
    double quoteAmount { 0 };   // index: in 100 millions
    double estimatedAmount { 0 };
    int sessionVolume { 0 };    // future
};
std::vector<std::string> BigKRealtimeDescription(const BigKDayFigures& day, bool future);
