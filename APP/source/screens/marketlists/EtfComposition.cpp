/*
 * Turns a fund's holdings into table rows and the slices of an industry pie, and sorts rows or
 * compares two code lists. Build groups weights by industry in order of first appearance, turns
 * the sums into shares, sorts them largest first and lays the fans end to end. Colour numbers are
 * given out before that sort, so they follow the order of the holdings, not the size of the
 * slices.
 */
#include "screens/marketlists/EtfComposition.h"

#include "ui/ChartGeometry.h"

#include <algorithm>
#include <unordered_set>

namespace etf_composition {

std::vector<ColorF> BuildPalette()
{
    constexpr int kSteps = 64;
    constexpr float kStep = 1.0f / kSteps;
    // Each segment moves one component: +blue, -red, +green, -blue, +red, -green.
    constexpr int kComponent[6] = { 2, 0, 1, 2, 0, 1 };
    constexpr float kDirection[6] = { 1, -1, 1, -1, 1, -1 };
    float rgb[3] = { 1, 0, 0 };
    std::vector<ColorF> palette;
    palette.reserve(kPaletteSize);
    for (int segment = 0; segment < 6; ++segment) {
        for (int step = 0; step < kSteps; ++step) {
            float& c = rgb[kComponent[segment]];
            // A 64th is exact in binary, so each segment ends exactly on 0 or 1. The first entry
            // is (1, 0, 1/64) and the last is pure red.
            c += kDirection[segment] * kStep;
            if (c > 1.0f)
                c -= 1.0f;
            c = std::clamp(c, 0.0f, 1.0f);
            palette.emplace_back(rgb[0], rgb[1], rgb[2]);
        }
    }
    return palette;
}

int PaletteEntry(int colourIndex)
{
    // Negative numbers count as 0 and large ones wrap round, so the result stays within
    // kPaletteSize.
    return (std::max(colourIndex, 0) * kPaletteStride) % kPaletteSize;
}

Composition Build(const std::vector<HoldingInput>& holdings, const std::vector<ColorF>& palette)
{
    Composition out;
    float total = 0;
    for (const HoldingInput& holding : holdings) {
        out.constituents.push_back({ holding.code, holding.name, holding.value, holding.weight, holding.change });
        // Holdings without an industry still count in the total, so the pie can stay open: weights
        // 60 and 20 with an industry and 20 without leave 72 degrees empty.
        total += holding.weight;
        if (holding.industry.empty())
            continue;
        auto slice = std::find_if(out.slices.begin(), out.slices.end(),
            [&](const IndustrySlice& s) { return s.name == holding.industry; });
        if (slice != out.slices.end()) {
            slice->weightSum += holding.weight;
        } else {
            IndustrySlice added;
            added.name = holding.industry;
            added.weightSum = holding.weight;
            added.colourIndex = static_cast<int>(out.slices.size());
            added.colour = ColorF(0, 0, 0);
            out.slices.push_back(std::move(added));
        }
    }
    for (IndustrySlice& slice : out.slices)
        slice.share = total > 0 ? slice.weightSum / total : 0.0f;
    std::sort(out.slices.begin(), out.slices.end(),
        [](const IndustrySlice& a, const IndustrySlice& b) { return a.share > b.share; });
    float angle = 0;
    for (IndustrySlice& slice : out.slices) {
        const int entry = PaletteEntry(slice.colourIndex);
        // An entry beyond a shorter palette leaves the slice black.
        if (entry < static_cast<int>(palette.size()))
            slice.colour = palette[static_cast<std::size_t>(entry)];
        const float end = angle + slice.share * 360.0f;
        // A slice of no share has nothing to cover.
        if (slice.share > 0)
            BuildRadialWipeFan(angle, end, slice.fan);
        angle = end;
    }
    return out;
}

void Sort(std::vector<ConstituentRow>& rows, int column, bool ascending)
{
    const auto key = [column](const ConstituentRow& row) {
        return column == 0 ? row.value : column == 1 ? row.weight : row.change;
    };
    // An unknown column leaves the rows in their present order.
    if (column < 0 || column > 2)
        return;
    std::sort(rows.begin(), rows.end(), [&](const ConstituentRow& a, const ConstituentRow& b) {
        return ascending ? key(a) < key(b) : key(a) > key(b);
    });
}

Changes Compare(const std::vector<std::string>& first, const std::vector<std::string>& second)
{
    // The sets serve only for lookup; the results keep the order of the lists. A, B against B, C
    // gives C added and A removed.
    const std::unordered_set<std::string> inFirst(first.begin(), first.end());
    const std::unordered_set<std::string> inSecond(second.begin(), second.end());
    Changes out;
    for (const std::string& code : second) {
        if (!inFirst.contains(code))
            out.added.push_back(code);
    }
    for (const std::string& code : first) {
        if (!inSecond.contains(code))
            out.removed.push_back(code);
    }
    return out;
}

} // namespace etf_composition
