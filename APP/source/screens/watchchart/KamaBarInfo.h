#pragma once
// The three information lines of the watch-list chart view about one bar: the price line with the
// values of the overlays shown, the net money flow, and the values of the lower sub-chart. Every
// value that can be compared with the bar before carries a rise, fall or flat marker.
#include "screens/watchchart/KamaScales.h"
#include "shell/KBarRecord.h"

#include <string>

namespace kama {

struct BarInfoLines {
    std::string price;
    std::string netFlow;
    std::string subChart;
};

// `previous` is the bar before (null for the first bar of the series). The overlays are those shown
// and ticked; `subChartType` 0 to 8.
BarInfoLines DescribeBar(const KBarRecord& bar, const KBarRecord* previous, const Overlays& overlays, int subChartType);

} // namespace kama
