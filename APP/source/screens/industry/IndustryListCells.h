#pragma once
// The cells of one ranked list of the industry list: three per row, the bar ratio (the row's
// magnitude over the largest of the list, never drawn, read back by the bar), the value with the
// sector's name, and the change. A list whose largest magnitude is 0 has ratio 0 everywhere.
#include "screens/industry/IndustryListRow.h"

#include <deque>
#include <string>
#include <vector>

namespace industry_list {

// Sorts the rows by value, largest first or smallest first.
void SortRows(std::deque<IndustryListRow>& rows, bool largestFirst);

// Writes the values of a list of amounts again in one unit, that of the largest, so that the
// column does not show ten thousands beside hundred millions.
void KeepOneUnit(std::deque<IndustryListRow>& rows);

// The list box cells of the sorted rows.
std::vector<std::string> Cells(const std::deque<IndustryListRow>& rows);

// The bar of a value cell: the ratio read from the cell before it and the value from the front of
// its own text; the colour is red above 0, green below, white at 0.
struct Bar {
    float ratio { 0 };
    float value { 0 };
};
Bar ReadBar(const std::string& ratioCell, const std::string& valueCell);

} // namespace industry_list

namespace industry_list {

// Where a value cell's bar lies in the cell (left, top, right, bottom): from the cell's left edge,
// as long as the ratio of the cell's width, a low band along the cell's foot under the value and
// name, which a bar through the middle of the row would hide.
struct BarRect {
    int left, top, width, height;
};
BarRect BarIn(int left, int top, int right, int bottom, float ratio);

} // namespace industry_list
