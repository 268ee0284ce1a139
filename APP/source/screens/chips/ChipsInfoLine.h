#pragma once
// The bold HTML info line of a chips chart about one row: its date and prices coloured by the
// candle (texts 121 and 110 to 112), the change from the row before with its percentage and mark,
// and each moving average that the row has (text 7201 in the average's chart colour) with a mark
// against the row before.
#include <string>

struct ChipsRow;

// `previous` is the row before (null for the first row).
std::string ChipsInfoLine(const ChipsRow& row, const ChipsRow* previous);
