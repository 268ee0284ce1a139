#pragma once
// The cells of the Brix induction page's small multi-period charts: the candles of a "MainPanel"
// with their dates under it, and the indicator of a "SubPanel" (MACD, volume, KD with J, RSI or
// DMI). A cell takes every slot of its own window, draws no month separators and labels its grid
// lines with the layout's cell label; a cell whose series is empty or whose range is empty draws
// nothing at all.
#include "screens/brix/BrixRanges.h"
#include "screens/induction/InductionPanels.h"

class VC_Label;

namespace brix {

// The candles over the price range, and the short dates under the cell at least a date label's
// width apart (whole pixels).
void DrawCellCandles(const induction::SubPanelArea& area, ValueRange<float> range, VC_Label* dateLabel);
// The indicator cell of the kind over its range.
void DrawIndicatorCell(const induction::SubPanelArea& area, SmallChartKind kind, ValueRange<float> range);

} // namespace brix
