#include "shell/PriceFormat.h"

#include "shell/StringPrintf.h"

#include <algorithm>

namespace {

struct Band {
    float bound;      // prices below it belong to the band
    float tick;       // with the 0.0000005 the callers' comparisons rely on
    int hundredths;
};

constexpr Band kBands[] = {
    { 10.0f, 0.0100005f, 1 },
    { 50.0f, 0.0500005f, 5 },
    { 100.0f, 0.1000005f, 10 },
    { 500.0f, 0.5000005f, 50 },
    { 1000.0f, 1.0000005f, 100 },
    { 0.0f, 5.0000005f, 500 }, // everything from 1000 on
};
constexpr size_t kLastBand = std::size(kBands) - 1;

size_t BandOf(float price)
{
    for (size_t band = 0; band < kLastBand; ++band) {
        if (price < kBands[band].bound)
            return band;
    }
    return kLastBand;
}

const char* DecimalsFormat(float price)
{
    return price < 50.0f ? "%.02f" : price < 500.0f ? "%.01f" : "%.0f";
}

} // namespace

std::pair<float, float> GetPriceTicks(float price)
{
    const size_t band = BandOf(price);
    const bool atLowerBound = band > 0 && price == kBands[band - 1].bound;
    return { kBands[band].tick, kBands[atLowerBound ? band - 1 : band].tick };
}

int GetPriceFormat(float price, std::string& format)
{
    format = DecimalsFormat(price);
    return kBands[BandOf(price)].hundredths;
}

void FormatPrice(float price, std::string& out)
{
    out = StringPrintf(DecimalsFormat(price), price);
}

void RoundPriceRange(float high, float low, int steps, float& top, float& bottom, std::string& format)
{
    const int step = GetPriceFormat(low, format) * std::max(1, steps);
    const int span = static_cast<int>(high * 100.0f + 0.5f) - static_cast<int>(low * 100.0f + 0.5f);
    const int count = span / step + (span % step > 0 ? 1 : 0);
    top = static_cast<float>(step * count) / 100.0f + low + 0.000005f;
    bottom = low + 0.000005f;
}

int BigTradeLabel(float price, int units)
{
    const double value = units * static_cast<double>(price) * 1000.0;
    double lower = 0;
    double upper = 0;
    if (price < 0) {
        lower = upper = 0;
    } else if (price < 30) {
        lower = 400000, upper = 800000;
    } else if (price < 50) {
        lower = 500000, upper = 1000000;
    } else if (price < 100) {
        lower = 700000, upper = 1200000;
    } else if (price < 200) {
        lower = 1200000, upper = 2000000;
    } else if (price < 500) {
        lower = 2000000, upper = 4000000;
    } else {
        lower = 2500000, upper = 4000000;
    }
    if (value > upper)
        return 169;
    if (value > lower)
        return 161;
    return -1;
}

int BigTradeLabelByRatio(int, int units, float reference, int fallback)
{
    if (!(reference * 8 > 0 && reference * 4 > 0))
        return fallback;
    if (static_cast<float>(units) > 8 * reference)
        return 169;
    if (static_cast<float>(units) > 4 * reference)
        return 161;
    return 0;
}
