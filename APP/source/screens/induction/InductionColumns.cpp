#include "screens/induction/InductionColumns.h"

#include <algorithm>

namespace induction {

namespace {

// The signal list's share of a narrow host, unless the proportional share is more or its design
// width at the window's scale less: at this share its rows and filter tabs still hold their texts.
constexpr float kListShare = 0.45f;
// A host within this of the design at the window's scale is the design's own host (widths are
// whole pixels: the stock page gives 1087 where the design at 0.8 is 1087.2).
constexpr float kOwnHost = 0.99f;

} // namespace

ColumnFit FitColumns(int width, int designWidth, int listDesignWidth, float windowScale)
{
    ColumnFit fit;
    if (width <= 0 || designWidth <= 0)
        return fit;
    const float proportional = static_cast<float>(width) / static_cast<float>(designWidth);
    fit.horizontal = fit.vertical = proportional;
    if (!(windowScale > 0.0f) || proportional >= windowScale * kOwnHost)
        return fit;
    fit.narrow = true;
    fit.vertical = windowScale;
    fit.horizontal = windowScale;
    if (listDesignWidth > 0 && listDesignWidth < designWidth) {
        const float list = static_cast<float>(listDesignWidth);
        const float share = std::clamp(kListShare * static_cast<float>(width), list * proportional, list * windowScale);
        fit.horizontal = share / list;
    }
    // The width the relayout gives the design (its sizes round half up), less the host's.
    fit.shift = std::max(0, static_cast<int>(static_cast<float>(designWidth) * fit.horizontal + 0.5f) - width);
    return fit;
}

} // namespace induction
