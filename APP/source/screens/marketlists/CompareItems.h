#pragma once
// The 21 items of the stock comparison table, in line order: their values from a comparison
// record and the text of a value in its line.
#include "data/GameCenter.h"

#include <array>
#include <string>

namespace compare_items {

inline constexpr int kCount = 21;
inline constexpr int kFirstTitleText = 6801;
inline constexpr int kPegLine = 9;

// The values in line order; the capital expenditure is shown as the outflow it is (times -1).
std::array<double, kCount> ValuesOf(const GameCenter::GeneCompareData& record);
// "%.02f" of the value; a negative PEG has no meaning and shows "-".
std::string ValueText(int line, double value);

} // namespace compare_items
