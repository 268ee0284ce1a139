#include "screens/rankings/ChipsAxes.h"

#include "shell/AxisScale.h"
#include "shell/StringPrintf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int Whole(float value)
{
    return static_cast<int>(std::fabs(value));
}

} // namespace

ChipsAxis RetailRatioAxis(float minRatio, float maxRatio)
{
    ChipsAxis axis;
    axis.top = (Whole(maxRatio) / 10 + 1) * 10;
    // The bars stand on 0: ratios all of ten and more still start the axis at 0, or the zero line
    // would lie under the chart and every bar reach down past it.
    axis.bottom = minRatio < 0 ? -(Whole(minRatio) / 10) * 10 - 10 : 0;
    axis.steps = std::max(1, (axis.top - axis.bottom) / 10);
    for (int k = 0; k <= axis.steps; ++k)
        axis.labels.push_back({ StringPrintf("%d%%", axis.bottom + k * 10), 0 });
    return axis;
}

ChipsAxis IndexCloseAxis(float minClose, float maxClose, int steps)
{
    ChipsAxis axis;
    axis.steps = std::max(1, steps);
    int step = std::max(1, NiceGridStep(maxClose - minClose) * 5 / axis.steps);
    const int mid = (static_cast<int>((maxClose - minClose) * 0.5f + minClose) / 10 + 1) * 10;
    // The middle, raised to the next ten, can leave the lowest close under a span with less than
    // that to spare: the step grows until the span holds every close, so that the line stays
    // inside its chart.
    const auto holds = [&] {
        return static_cast<float>(mid - axis.steps * step / 2) <= minClose && static_cast<float>(mid + axis.steps * step / 2) >= maxClose;
    };
    for (int grown = 0; grown < 64 && !holds(); ++grown)
        ++step;
    const int half = axis.steps * step / 2;
    axis.top = mid + half;
    axis.bottom = mid - half;
    for (int k = 0; k <= axis.steps; ++k)
        axis.labels.push_back({ StringPrintf("%d", axis.bottom + k * step), 0 });
    return axis;
}

ChipsAxis PerAxis(float minPer, float maxPer)
{
    ChipsAxis axis;
    const int step = std::max(1, NiceGridStep(maxPer - minPer));
    axis.top = step * (Whole(maxPer) / step + 1);
    const int d = Whole(minPer) / step;
    axis.bottom = minPer < 0 ? -step * (d + 1) : step * d;
    axis.steps = std::max(1, (axis.top - axis.bottom) / step);
    for (int k = 0; k <= axis.steps; ++k)
        axis.labels.push_back({ StringPrintf("%d", axis.bottom + k * step), 0 });
    return axis;
}

int FlowScale(double minValue, double maxValue)
{
    return std::max(NiceGridStep(static_cast<float>(std::fabs(maxValue))) * 5,
        NiceGridStep(static_cast<float>(std::fabs(minValue))) * 5);
}

void PlaceAxisLabels(std::vector<AxisLabel>& labels, int height)
{
    const std::size_t m = labels.size();
    for (std::size_t k = 0; k < m; ++k) {
        labels[k].position = m > 1
            ? static_cast<int>(static_cast<float>(m - k - 1) * static_cast<float>(height) / static_cast<float>(m - 1))
            : 0;
    }
}

std::string MonthDayOf(const std::string& date)
{
    return date.size() >= 8 ? date.substr(4, 4) : std::string();
}

std::string DateTail(const std::string& date)
{
    return date.size() >= 4 ? date.substr(4) : std::string();
}

int MonthOf(const std::string& date)
{
    if (date.size() < 6)
        return 0;
    return std::atoi(date.substr(4, 2).c_str());
}
