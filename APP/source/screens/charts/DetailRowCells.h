#pragma once
// The six values a minute of the large-trade flow shows (DetailRow), their scales and their
// captions, as the flow panels beside the charts draw them: for each of the three series its running
// net and its change from the minute before (the first minute counts whole), in every edition, so
// that each caption's figure is the same whichever service's form the rows came from.
#include "screens/charts/DetailRow.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LargeTradeMinute;

using DetailRowCells = std::array<int32_t, 6>;

// The rows of the page frame's large-trade minutes, without money flow.
void CopyDetailRows(const std::vector<LargeTradeMinute>& minutes, std::vector<DetailRow>& rows);

// The cells of row `index` (all 0 for an index the rows do not have).
DetailRowCells DetailRowCellValues(const std::vector<DetailRow>& rows, std::size_t index);
// The largest magnitude of each cell over the rows; a row whose series value is 0 scales neither
// cell of that series.
DetailRowCells DetailRowCellScales(const std::vector<DetailRow>& rows);
// The HTML caption of a cell: its kind (value or change), the series' name and the value coloured by
// its sign, signed or (magnitude) without its sign.
std::string DetailRowCellCaption(std::size_t cell, int32_t value, bool magnitude);
