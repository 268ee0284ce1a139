#pragma once
// The Brix induction page's own sub-panel drawers, beside the induction drawers it shares
// (InductionPanels.h): the weighted price's change as a line, the band place and the first
// comparison series as columns, the second comparison series as a line coloured by its side of
// zero over a shade that fades towards the zero line, and the financial indicator as columns with
// its 500 level. Each reads the bars' Brix values (one tail a bar) over the window of the area.
#include "screens/brix/BrixTail.h"
#include "screens/induction/InductionPanels.h"

#include <vector>

namespace brix {

// The line of weightedPriceChange, from the second bar of the series on.
void DrawWeightedChangePanel(const induction::SubPanelArea& area, const std::vector<BrixTail>& tails,
    ValueRange<float> range);
// Columns of one value of the tails above and below zero, from the second bar on (the band place
// and the comparison values 4 to 6), the range labelled with three decimals.
void DrawTailColumnsPanel(const induction::SubPanelArea& area, const std::vector<BrixTail>& tails,
    float BrixTail::*field, ValueRange<float> range);
// The second comparison series: red above zero, green below, changing colour where the line
// crosses zero, with a shade between the line and the zero level.
void DrawCompareLinePanel(const induction::SubPanelArea& area, const std::vector<BrixTail>& tails,
    ValueRange<float> range);
// The financial indicator from the second bar on as red columns on the bottom line, with the 500
// level when the range reaches past it.
void DrawIndicatorValuePanel(const induction::SubPanelArea& area, const std::vector<BrixTail>& tails,
    ValueRange<int> range);
// K, D and J with their 80 and 20 zones; the month separators, from a fifth to four fifths of the
// height, stand at least a date label's width apart.
void DrawKdjPanel(const induction::SubPanelArea& area);

} // namespace brix
