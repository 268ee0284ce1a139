#pragma once
// What the screen check (ScreenCheck.h) still finds in the screens the road tests reach, each with
// its reason: { rule, screen class, control ("*": any), reason }. An entry goes when its screen is
// mended; a new finding is mended, not added here, unless the screen draws it on purpose.
#include "tests/support/ScreenCheck.h"

#include <vector>

namespace screencheck {

inline const std::vector<Exception> kExceptions {
    // Drawn so on purpose.
    { "spill", "AnalyseTavRealtimeChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "LoadingUI", "BgPanel", "the turning spinner's corners pass its square box" },
    // Still to mend.
    { "cut", "AnalyseRealtimeChartUI", "*", "the intraday tab squeezed into the industry page's stock column: no compact layout yet" },
    { "overlap", "AnalyseRealtimeChartUI", "*", "the same squeezed intraday tab: book, ticks and axis over each other" },
    { "spill", "AnalyseRealtimeChartUI", "*", "the same squeezed intraday tab: its price flag past the chart" },
    { "outside", "AnalyseRealtimeChartUI", "RealBasePanel", "the intraday tab's base panel hangs below the window in a narrow column" },
};

} // namespace screencheck
