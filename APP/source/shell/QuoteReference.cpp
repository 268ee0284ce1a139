#include "shell/QuoteReference.h"

#include <algorithm>
#include <cmath>

bool HasReference(double reference)
{
    return std::isfinite(reference) && reference > 0;
}

std::optional<ShownChange> ChangeFromReference(double price, double reference)
{
    if (!HasReference(reference) || !std::isfinite(price) || !(price > 0))
        return std::nullopt;
    const double change = price - reference;
    return ChangeAndPercentText(change, change / reference * 100.0);
}

int SideOfReference(double price, double reference)
{
    if (!HasReference(reference) || !std::isfinite(price))
        return 0;
    return ShownSign(price - reference, 2);
}

double UnmovedHalfRange(double centre, double high, double low)
{
    if (!HasReference(centre))
        return 0;
    const bool noExtremes = !(high > 0) || !(low > 0) || !std::isfinite(high) || !std::isfinite(low);
    if (!noExtremes && (ShownSign(high - centre, 2) != 0 || ShownSign(low - centre, 2) != 0))
        return 0;
    return centre / 100;
}

double AxisCentre(double reference, double high, double low, double last)
{
    if (HasReference(reference))
        return reference;
    if (high > 0 && low > 0)
        return (high + low) / 2;
    if (high > 0 || low > 0)
        return std::max(high, low);
    return last > 0 ? last : 0;
}
