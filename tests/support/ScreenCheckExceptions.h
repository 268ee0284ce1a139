/*
 * Holds the two tables that decide how findings of the screen check count: one names whole rules,
 * the other single findings tied to a rule, a screen class and a control. A finding is first a
 * question of its rule, so naming a rule in the first table touches every screen, while a row in
 * the second reaches no further than the screen class it spells out. The first table is empty at
 * present, which leaves no rule softened to a note in the road walks. Both are inline constants,
 * so all test sources that include this header share one copy of each and cannot change it while
 * running. They are filled during static initialization, so read them from running tests and not
 * from another global's initializer.
 */
#pragma once
// What the screen check (ScreenCheck.h) still finds in the screens the road tests reach, each with
// its reason: { rule, screen class, control ("*": any), reason }. An entry goes when its screen is
// mended; a new finding is mended, not added here, unless the screen draws it on purpose.
#include "tests/support/ScreenCheck.h"

#include <string>
#include <vector>

namespace screencheck {

// Rules the road walks print without failing while the screens they still find there are mended
// (each finding is listed as "screen check note" in the walk's output); the in-process screen tests
// hold them as failures.
inline const std::vector<std::string> kNotedRules {};

// Each row is filled by position, so keep the order of rule, class, control, reason. Rows name one
// class apiece: the price flag's spill from RealTimePanel takes twelve rows for twelve screens,
// and a further chart screen drawing it needs its own. A plus sign joins two controls where the
// finding concerns a pair, as in NumLabel+UnitLabel. One drawing can need a row under more than
// one rule: ConvertibleBondUI's suggestion list stands under "overlap" as
// ItemListPanel+SearchListBox and under "over" as SearchListBox alone. The "*" for LoadingUI
// covers any control but just for "dim"; its "spill" row names BgPanel only. Keep names as narrow
// as the reason allows, since a wider row would also hide unrelated findings.
inline const std::vector<Exception> kExceptions {
    // Drawn so on purpose.
    { "spill", "AnalyseTavRealtimeChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseRealtimeChartMiniUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseBrixRealtimeChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseBrixChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseTavChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseRealtimeChartUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseUnlistedChartMiniUI", "RealTimePanel", "the last price's flag stands on the price axis right of the chart" },
    { "spill", "AnalyseUnlistedChartUI", "RealTimePanel", "the reference price's flag stands on the price axis right of the chart" },
    { "spill", "MarketBigKUI", "RealTimePanel", "the previous close's flag stands on the price axis right of the chart" },
    { "spill", "MarketFutureBigKUI", "RealTimePanel", "the previous close's flag stands on the price axis right of the chart" },
    { "spill", "MarketFutureAfterHoursBigKUI", "RealTimePanel", "the previous close's flag stands on the price axis right of the chart" },
    { "spill", "LoadingUI", "BgPanel", "the turning spinner's corners pass its square box" },
    { "dim", "LoadingUI", "*", "the busy sign stands in front of every screen while requests are outstanding, a dialog and its backdrop too" },
    { "overlap", "ConvertibleBondUI", "ItemListPanel+SearchListBox", "the search's suggestions drop over the bond rows, drawn opaque above them" },
    { "over", "AnalyseRealtimeChartUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseRealtimeChartUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseRealtimeChartMiniUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseRealtimeChartMiniUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseBrixRealtimeChartUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseBrixRealtimeChartUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseTavRealtimeChartUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseTavRealtimeChartUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseChartUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseChartUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseBrixChartUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseBrixChartUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseTavChartUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseTavChartUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseUnlistedChartMiniUI", "BuyPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "AnalyseUnlistedChartMiniUI", "SellPanel", "the five prices' volume bands stand under their price and volume figures" },
    { "over", "ConvertibleBondUI", "SearchEdit", "the edit's caret stands in its text" },
    { "over", "ConvertibleBondUI", "SearchListBox", "the search's suggestions drop over the bond rows and their title, drawn opaque above them" },
    { "over", "IndustryPageframeUI", "RateLabel+IndustryListPanel", "a ranked sector's amount stands on its own bar, which keeps to the amount's column" },
    { "spill", "RiseFallPageframeUI", "GroupPanel", "the bands' fall and rise ratio bar stands under the band chart" },
    { "runs", "AnalyseCalculateUI", "NumLabel+UnitLabel", "an amount's unit stands small right after its figure and reads with it (\"+1.00萬\")" },
};

} // namespace screencheck
