#pragma once
// The bold HTML info line of a chips chart about one row: its date and prices coloured by the
// candle (texts 121 and 110 to 112), the change from the row before with its percentage and mark,
// and each moving average that the row has (text 7201 in the average's chart colour) with a mark
// against the row before.
#include <array>
#include <string>

struct ChipsRow;

// `previous` is the row before (null for the first row); `averages` names the 5, 20 and 60-row averages
// the line shows.
std::string ChipsInfoLine(const ChipsRow& row, const ChipsRow* previous, const std::array<bool, 3>& averages = { true, true, true });
