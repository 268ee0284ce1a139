#include "screens/chips/ChipsInfoLine.h"

#include "screens/chips/ChipsRow.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/StringPrintf.h"

namespace {

// Texts of the average's period, its value and its chart colour (texts 7001, 7003, 7004).
struct Average {
    float ChipsRow::*value;
    int period;
    int colourText;
};
constexpr Average kAverages[] = { { &ChipsRow::ma5, 5, 7001 }, { &ChipsRow::ma20, 20, 7003 }, { &ChipsRow::ma60, 60, 7004 } };

// Text 1 (higher than the row before), 2 (lower) or 3 (equal, or nothing to compare with).
int Mark(float value, float before)
{
    if (!(before > 0) || value == before)
        return 3;
    return value > before ? 1 : 2;
}

} // namespace

std::string ChipsInfoLine(const ChipsRow& row, const ChipsRow* previous, const std::array<bool, 3>& averages)
{
    const int priceText = row.close > row.open ? 111 : row.close < row.open ? 112 : 110;
    const auto price = [priceText](float v) { return GetString(priceText, static_cast<double>(v)); };
    std::string html = "<b>" + GetString(121, row.shortDate, price(row.open), price(row.high), price(row.low), price(row.close));
    // A row before without a close is no reference: there is no change to tell.
    if (previous && previous->close > 0) {
        const double change = static_cast<double>(row.close) - static_cast<double>(previous->close);
        const double percent = change / static_cast<double>(previous->close) * 100.0;
        const ShownChange shown = ChangeAndPercentText(change, percent);
        const char* colour = shown.sign > 0 ? "#e13b3b" : shown.sign < 0 ? "#31a931" : "#ffffff";
        const std::string arrow = shown.Arrow();
        html += StringPrintf("<font color=\"%s\">%s%s</font> ", colour, shown.text.c_str(), arrow.c_str());
    }
    for (std::size_t k = 0; k < std::size(kAverages); ++k) {
        const Average& average = kAverages[k];
        const float value = row.*average.value;
        if (!(value > 0) || !averages[k])
            continue;
        const int mark = previous ? Mark(value, previous->*average.value) : 3;
        html += GetString(7201, GetString(average.colourText), average.period, static_cast<double>(value), GetString(mark));
    }
    return html + "</b>";
}
