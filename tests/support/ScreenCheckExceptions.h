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
    { "spill", "AnalyseBrixRealtimeChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseBrixChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseTavChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseRealtimeChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "LoadingUI", "BgPanel", "the turning spinner's corners pass its square box" },
    { "overlap", "ConvertibleBondUI", "ItemListPanel+SearchListBox", "the search's suggestions drop over the bond rows, drawn opaque above them" },
};

} // namespace screencheck
