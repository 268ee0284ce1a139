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
    { "spill", "AnalyseRealtimeChartMiniUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseRealtimeChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "LoadingUI", "BgPanel", "the turning spinner's corners pass its square box" },
    // Still to mend.
    { "cut", "AnalyseKNInductionMiniUI", "*", "the compact diagnosis is laid out for the full tab's 1359 width: the industry page's tab of about 640 squeezes it until it has a narrow layout" },
    { "overlap", "AnalyseKNInductionMiniUI", "*", "the compact diagnosis squeezed into the industry page's narrow tab, as above" },
};

} // namespace screencheck
