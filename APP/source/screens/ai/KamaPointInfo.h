#pragma once
// The texts of one KAMA point: the information line (time, open, high, low and close in the colour
// of the candle, then the change from the point before in the colour of its sign) and the headers
// of the three bands under the chart (volume, score, KAMA), as lines of the HTML viewers.
#include "screens/ai/KamaPoint.h"

#include <array>
#include <string>
#include <vector>

namespace kamainfo {

// The longest change part, in bytes, cut back to a whole character.
constexpr std::size_t kChangeLimit = 63;

// The summary of p; with the point before it (or null) the change follows.
std::string Summary(const KamaPoint& p, const KamaPoint* previous);
// The viewer lines of the information line.
std::vector<std::string> InfoLines(const KamaPoint& p, const KamaPoint* previous);
// The viewer lines of the three band headers.
std::array<std::vector<std::string>, 3> BandHeaderLines(const KamaPoint& p);

} // namespace kamainfo
