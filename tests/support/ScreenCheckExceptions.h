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
    { "spill", "LoadingUI", "BgPanel", "the turning spinner's corners pass its square box" },
    // Still to mend.
    { "cut", "AnalyseBrixRealtimeChartUI", "*", "the Brix intraday tab is new and not yet walked: its tick list's six columns, the volume ratio's number labels and the time labels are cut" },
    { "spill", "AnalyseBrixRealtimeChartUI", "*", "the Brix intraday tab, as above: the last price's flag on the price axis" },
    { "overlap", "AnalyseBrixRealtimeChartUI", "*", "the Brix intraday tab, as above: time labels on mark labels, the index check boxes on their captions" },
    { "cut", "AnalyseRealtimeChartMiniUI", "BuyLabel", "the compact book's price column at 1280x720: a two-decimal price fills it to a pixel" },
    { "cut", "AnalyseRealtimeChartMiniUI", "SellLabel", "the compact book's price column at 1280x720, as the buy side's" },
    { "cut", "AnalyseRealtimeChartUI", "DetailListBox", "the market calendar's stock column is lower than the intraday tab's design (639 of 744): its tick list narrows with it, too narrow for six columns of its font" },
    { "spill", "AnalyseRealtimeChartUI", "RealTimePanel", "the last price's flag on the price axis, as in the other intraday tabs (the calendar's column)" },
    { "outside", "AnalyseRealtimeChartUI", "RealBasePanel", "the market calendar's stock column is lower than the intraday tab's design: its base panel hangs below the window" },
};

} // namespace screencheck
