/*
 * Prepares the ranked lists of the industry page as list box text and reads that text back for
 * drawing. Rows are sorted first, since Cells finds the largest magnitude at the two ends of the
 * list. ReadBar and BarIn then turn a drawn cell's text into a coloured bar's length and place.
 */
#include "screens/industry/IndustryListCells.h"

#include "Plinth/base/TextConvert.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"

#include <algorithm>
#include <cmath>

namespace industry_list {

namespace {

constexpr int kRatioFormatText = 9;

} // namespace

void SortRows(std::deque<IndustryListRow>& rows, bool largestFirst)
{
    std::sort(rows.begin(), rows.end(), [largestFirst](const IndustryListRow& a, const IndustryListRow& b) {
        return largestFirst ? a.value > b.value : a.value < b.value;
    });
}

// Values that are not finite take no part in choosing the unit and are written as 0.
void KeepOneUnit(std::deque<IndustryListRow>& rows)
{
    double largest = 0;
    for (const IndustryListRow& row : rows) {
        if (std::isfinite(row.value))
            largest = std::max(largest, std::fabs(static_cast<double>(row.value)));
    }
    const double unit = AmountUnitFor(largest);
    for (IndustryListRow& row : rows)
        FormatAmountInUnit(std::isfinite(row.value) ? static_cast<double>(row.value) : 0.0, unit, row.valueText, 2, true);
}

std::vector<std::string> Cells(const std::deque<IndustryListRow>& rows)
{
    std::vector<std::string> cells;
    if (rows.empty())
        return cells;
    // In a sorted list the largest magnitude is at one end. Values 5, -2 and -8 give the scale 8
    // and the ratios 0.625, 0.25 and 1.
    const float first = std::fabs(rows.front().value);
    const float last = std::fabs(rows.back().value);
    const float scale = first > last ? first : last;
    cells.reserve(rows.size() * 3);
    for (const IndustryListRow& row : rows) {
        // A list of zeros has no scale: its bars have no length rather than an unreadable ratio.
        const float ratio = scale > 0 && std::isfinite(scale) ? std::fabs(row.value) / scale : 0.0f;
        cells.push_back(GetString(kRatioFormatText, static_cast<double>(std::isfinite(ratio) ? ratio : 0.0f)));
        // The value must stand first: ReadBar takes the number from the front of this cell.
        cells.push_back(row.valueText + " " + row.name);
        cells.push_back(row.changeText);
    }
    return cells;
}

Bar ReadBar(const std::string& ratioCell, const std::string& valueCell)
{
    Bar bar;
    ExtractFloat(ratioCell, bar.ratio);
    ExtractFloat(valueCell, bar.value);
    if (!std::isfinite(bar.ratio))
        bar.ratio = 0;
    if (!std::isfinite(bar.value))
        bar.value = 0;
    return bar;
}

} // namespace industry_list

namespace industry_list {

// A cell from 0 to 40, 200 wide, with ratio 0.5 gets a bar 100 long and 5 high at top 34. In very
// low rows the bar keeps 2 pixels of height and does not rise above the cell's top.
BarRect BarIn(int left, int top, int right, int bottom, float ratio)
{
    // The text stands centred in the row; an eighth of the row under it stays free of its glyphs.
    const int h = std::max(2, (bottom - top) / 8);
    const float length = static_cast<float>(right - left) * ratio;
    return { left, std::max(top, bottom - h - 1), std::isfinite(length) ? static_cast<int>(length) : 0, h };
}

} // namespace industry_list
