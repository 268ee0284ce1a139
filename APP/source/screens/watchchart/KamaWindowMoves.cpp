#include "screens/watchchart/KamaWindowMoves.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kama {

namespace {

// The first eight digits of a date text: year, month and day.
std::string DayDigits(const std::string& text)
{
    std::string digits;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        if (digits.size() == 8)
            break;
    }
    return digits;
}

} // namespace

WindowMove ZoomWindow(int barCount, int first, int visibleBars, float delta)
{
    const int right = barCount - first - visibleBars;
    float wanted = std::trunc(static_cast<float>(visibleBars) - delta / 100.0f);
    if (!std::isfinite(wanted))
        wanted = static_cast<float>(visibleBars);
    int visible = static_cast<int>(std::clamp(wanted, -1e6f, 1e6f));
    visible = std::min(std::max(visible, 10), barCount);
    const int maximum = std::max(0, barCount - visible);
    return { std::clamp(barCount - right - visible, 0, maximum), visible };
}

std::optional<WindowMove> DateRangeWindow(const BarSeries& bars, const std::string& start, const std::string& end)
{
    const std::string startDay = DayDigits(start);
    const std::string endDay = DayDigits(end);
    if (endDay.size() != 8)
        return std::nullopt;
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        const std::string day = DayDigits(bars[static_cast<std::size_t>(i)].dateLabel2);
        if (first < 0 && !startDay.empty() && day == startDay)
            first = i;
        if (day == endDay)
            last = i;
    }
    first = std::max(first, 0);
    if (last < first)
        return std::nullopt;
    return WindowMove { first, last - first + 1 };
}

} // namespace kama
