#include "shell/PriceFormat.h"

#include "shell/StringPrintf.h"

#include <algorithm>
#include <cmath>

namespace {

struct Band {
    float bound;      // prices below it belong to the band; 0 for the last band, which has no bound
    float tick;       // with the 0.0000005 the callers' comparisons rely on
    int hundredths;
    const char* format;
    int decimals;
};

constexpr Band kStockBands[] = {
    { 10.0f, 0.0100005f, 1, "%.02f", 2 },
    { 50.0f, 0.0500005f, 5, "%.02f", 2 },
    { 100.0f, 0.1000005f, 10, "%.01f", 1 },
    { 500.0f, 0.5000005f, 50, "%.01f", 1 },
    { 1000.0f, 1.0000005f, 100, "%.0f", 0 },
    { 0.0f, 5.0000005f, 500, "%.0f", 0 },
};
constexpr Band kEtfBands[] = {
    { 50.0f, 0.0100005f, 1, "%.02f", 2 },
    { 0.0f, 0.0500005f, 5, "%.02f", 2 },
};

struct Bands {
    const Band* bands;
    size_t count;

    size_t BandOf(float price) const
    {
        for (size_t band = 0; band + 1 < count; ++band) {
            if (price < bands[band].bound)
                return band;
        }
        return count - 1;
    }
    const Band& At(float price) const { return bands[BandOf(price)]; }
    // The band of a price in hundredths, decided on whole numbers.
    const Band& AtHundredths(int64_t price) const
    {
        for (size_t band = 0; band + 1 < count; ++band) {
            if (price < std::lround(bands[band].bound * 100.0f))
                return bands[band];
        }
        return bands[count - 1];
    }
};

Bands BandsOf(TickTable table)
{
    if (table == TickTable::Etf)
        return { kEtfBands, std::size(kEtfBands) };
    return { kStockBands, std::size(kStockBands) };
}

} // namespace

std::pair<float, float> GetPriceTicks(float price, TickTable table)
{
    const Bands bands = BandsOf(table);
    const size_t band = bands.BandOf(price);
    const bool atLowerBound = band > 0 && price == bands.bands[band - 1].bound;
    return { bands.bands[band].tick, bands.bands[atLowerBound ? band - 1 : band].tick };
}

int GetPriceFormat(float price, std::string& format, TickTable table)
{
    const Band& band = BandsOf(table).At(price);
    format = band.format;
    return band.hundredths;
}

void FormatPrice(float price, std::string& out, TickTable table)
{
    out = StringPrintf(BandsOf(table).At(price).format, price);
}

int GetPriceDecimals(float price, TickTable table)
{
    return BandsOf(table).At(price).decimals;
}

std::string PriceLevelText(int64_t hundredths, int decimals)
{
    decimals = std::clamp(decimals, 0, 2);
    const int64_t per = decimals == 2 ? 1 : decimals == 1 ? 10 : 100; // hundredths in the last digit shown
    const uint64_t magnitude = hundredths < 0 ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
    const uint64_t shown = (magnitude + static_cast<uint64_t>(per / 2)) / static_cast<uint64_t>(per);
    const uint64_t unit = static_cast<uint64_t>(100 / per); // last digits in a whole
    std::string text = (hundredths < 0 && shown > 0 ? "-" : "") + std::to_string(shown / unit);
    if (decimals > 0) {
        std::string fraction = std::to_string(shown % unit);
        fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
        text += "." + fraction;
    }
    return text;
}

std::string PriceLevelText(int64_t hundredths, TickTable table)
{
    return PriceLevelText(hundredths, BandsOf(table).AtHundredths(hundredths).decimals);
}

std::vector<TickLevel> TickLadder(int low, int high, TickTable table)
{
    std::vector<TickLevel> levels;
    const Bands bands = BandsOf(table);
    // Every band starts on a multiple of its own tick: the first at its first tick above 0.
    int from = bands.bands[0].hundredths;
    for (size_t b = 0; b < bands.count && from <= high; ++b) {
        const Band& band = bands.bands[b];
        const bool last = b + 1 == bands.count;
        const long long end = last ? static_cast<long long>(high) + 1 : std::lround(band.bound * 100.0f);
        long long c = from;
        if (low > c)
            c += (static_cast<long long>(low) - c + band.hundredths - 1) / band.hundredths * band.hundredths;
        for (; c < end && c <= high; c += band.hundredths)
            levels.push_back({ static_cast<int>(c), band.hundredths });
        if (last || end > high)
            break;
        from = static_cast<int>(end);
    }
    return levels;
}

void RoundPriceRange(float high, float low, int steps, float& top, float& bottom, std::string& format, TickTable table)
{
    const int step = GetPriceFormat(low, format, table) * std::max(1, steps);
    const int span = static_cast<int>(high * 100.0f + 0.5f) - static_cast<int>(low * 100.0f + 0.5f);
    // A flat price (a stock locked at its limit) still gets a step above it.
    const int count = std::max(1, span / step + (span % step > 0 ? 1 : 0));
    top = static_cast<float>(step * count) / 100.0f + low + 0.000005f;
    bottom = low + 0.000005f;
}

namespace {

int BigTradeLabelOfValue(float price, double value)
{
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

} // namespace

int BigTradeLabel(float price, int units)
{
    return BigTradeLabelOfValue(price, units * static_cast<double>(price) * 1000.0);
}

int BigTradeLabelOfShares(float price, int shares)
{
    return BigTradeLabelOfValue(price, shares * static_cast<double>(price));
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
