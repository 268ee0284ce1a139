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
    { "spill", "LoadingUI", "BgPanel", "the turning spinner's corners pass its square box" },
    { "overlap", "ConvertibleBondUI", "ItemListPanel+SearchListBox", "the search's suggestions drop over the bond rows, drawn opaque above them" },
    // Still to mend.
    { "overlap", "AnalyseCBInductionUI", "CardViewer+TriggerListBox", "the signal bond tab in the bond overview's stock tab: the bond card's auction lines run on under the trigger rows below it" },
    { "overlap", "AnalyseCBInductionUI", "MarkLabel+SubDescriptionViewer1", "the signal bond tab in the bond overview's stock tab: the bond's high mark can stand on the lower sub-chart's info line" },
    { "cut", "AnalyseBrixRealtimeChartUI", "*", "the Brix intraday tab as menu pages 13, 14, 29 and 30 show it (the Brix walk at full width is clean): its tick list's six columns, the time labels and the lower panels' buttons are cut" },
    { "overlap", "AnalyseBrixRealtimeChartUI", "*", "the Brix intraday tab on those pages, as above: time labels on mark labels, the index check boxes on their captions and the day boxes" },
    { "cut", "AnalyseChartUI", "*", "the industry page's narrow chart tabs (631 wide): the tick list's six columns of 38, the hour labels, the book's price columns at 1280x720, the extreme marks and the lower panels' buttons are cut" },
    { "cut", "AnalyseBrixChartUI", "*", "the industry page's narrow chart tabs, as AnalyseChartUI's" },
    { "cut", "AnalyseTavChartUI", "*", "the industry page's narrow chart tabs, as AnalyseChartUI's" },
    { "cut", "AnalyseRealtimeChartMiniUI", "BuyLabel", "the compact book's price column at 1280x720: a two-decimal price fills it to a pixel" },
    { "cut", "AnalyseRealtimeChartMiniUI", "SellLabel", "the compact book's price column at 1280x720, as the buy side's" },
    { "cut", "AnalyseRealtimeChartUI", "DetailListBox", "the market calendar's stock column is lower than the intraday tab's design (639 of 744): its tick list narrows with it, too narrow for six columns of its font" },
    { "spill", "AnalyseRealtimeChartUI", "RealTimePanel", "the last price's flag on the price axis, as in the other intraday tabs (the calendar's column)" },
    { "outside", "AnalyseRealtimeChartUI", "RealBasePanel", "the market calendar's stock column is lower than the intraday tab's design: its base panel hangs below the window" },
};

} // namespace screencheck
