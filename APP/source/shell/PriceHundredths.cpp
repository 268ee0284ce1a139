#include "shell/PriceHundredths.h"

#include <cmath>
#include <span>
#include <cstdlib>

namespace {

struct Band {
    int64_t bound; // prices below it belong to the band
    int64_t tick;
};

// Each table's bands, the last one open above.
constexpr Band kStockBands[] = { { 1000, 1 }, { 5000, 5 }, { 10000, 10 }, { 50000, 50 }, { 100000, 100 }, { 0, 500 } };
constexpr Band kEtfBands[] = { { 5000, 1 }, { 0, 5 } };

std::span<const Band> BandsOf(TickTable table)
{
    return table == TickTable::Etf ? std::span<const Band>(kEtfBands) : std::span<const Band>(kStockBands);
}
constexpr int kMostIntegerDigits = 10;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool ParseHundredths(std::string_view text, int64_t& out)
{
    int64_t whole = 0;
    int64_t fraction = 0;
    int integerDigits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            if (point)
                return false;
            point = true;
            continue;
        }
        if (!IsDigit(c))
            return false;
        const int digit = c - '0';
        if (!point) {
            if (++integerDigits > kMostIntegerDigits)
                return false;
            whole = whole * 10 + digit;
        } else if (fractionDigits < 2) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (digit != 0) {
            return false; // a price finer than a hundredth is no price of this market
        }
    }
    if (integerDigits + fractionDigits == 0)
        return false;
    if (fractionDigits == 1)
        fraction *= 10;
    out = whole * 100 + fraction;
    return true;
}

std::string FormatHundredths(int64_t price)
{
    const int64_t magnitude = std::llabs(price);
    std::string cents = std::to_string(magnitude % 100);
    if (cents.size() < 2)
        cents.insert(0, "0");
    return (price < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

int64_t HundredthsOf(double price)
{
    return std::isfinite(price) ? std::llround(price * 100.0) : 0;
}

int64_t TickAbove(int64_t price, TickTable table)
{
    const std::span<const Band> bands = BandsOf(table);
    for (const Band& band : bands.first(bands.size() - 1)) {
        if (price < band.bound)
            return band.tick;
    }
    return bands.back().tick;
}

int64_t TickBelow(int64_t price, TickTable table)
{
    // A band's bound is the lowest price of the band above: below it lie the smaller ticks.
    const std::span<const Band> bands = BandsOf(table);
    for (const Band& band : bands.first(bands.size() - 1)) {
        if (price == band.bound)
            return band.tick;
    }
    return TickAbove(price, table);
}

bool IsOnTick(int64_t price, TickTable table)
{
    return price > 0 && price % TickAbove(price, table) == 0;
}
