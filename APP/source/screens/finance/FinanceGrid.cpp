/*
 * Chooses a round step for the chart's value axis and lays out its labels; ScaleFinanceGrid takes
 * its step from FinanceGridStep.
 */
#include "screens/finance/FinanceGrid.h"

#include "shell/NumberFormat.h"
#include "shell/StringPrintf.h"

#include <cmath>

double FinanceGridStep(double range)
{
    const std::string quarter = StringPrintf("%.0f", range * 0.25);
    // A range of 3456 has the quarter 864, so the step is 900. A quarter that rounds to 0 still
    // gives a step of 1.
    const int digit = quarter.empty() ? 0 : quarter[0] - '0';
    return (digit + 1) * std::pow(10.0, static_cast<double>(quarter.size()) - 1);
}

bool ScaleFinanceGrid(double max, double min, int height, FinanceGrid& grid)
{
    if (!(max > min) || !std::isfinite(max) || !std::isfinite(min))
        return false;
    const double g = FinanceGridStep(max - min);
    // The first step above the largest value and the step just below the smallest, however far
    // from zero they lie.
    const long high = static_cast<long>(std::floor(max / g)) + 1;
    // For values from 0 to 3456 the steps run from -1 to 4, so the chart spans -900 to 3600 with
    // six labels.
    const long low = static_cast<long>(std::ceil(min / g)) - 1;
    grid.top = static_cast<double>(high) * g;
    grid.bottom = static_cast<double>(low) * g;
    grid.labels.clear();
    for (long k = low; k <= high; ++k) {
        AxisLabel label;
        FormatAmountWithUnit(static_cast<double>(k) * g, label.text, 2, false);
        label.position = static_cast<int>(height * (grid.top - static_cast<double>(k) * g) / (grid.top - grid.bottom));
        grid.labels.push_back(std::move(label));
    }
    return true;
}
