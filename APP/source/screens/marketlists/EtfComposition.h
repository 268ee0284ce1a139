#pragma once
// The composition of one ETF as its page draws it: the industries of its constituents as pie slices
// (weighted by the constituents' weights, largest first, clockwise from the top), the constituents
// as sortable rows, the palette the slices take their colours from, and the constituents that
// differ between two holdings snapshots.
#include "Plinth/display/ColorF.h"

#include <string>
#include <vector>

struct IndustrySlice {
    std::string name;
    float weightSum { 0 };
    float share { 0 };
    // Order of the industry's first appearance among the constituents.
    int colourIndex { 0 };
    ColorF colour;
    // The slice's triangle fan in unit-square coordinates, the centre first.
    std::vector<float> fan;
};

struct ConstituentRow {
    std::string code;
    std::string name;
    float value { 0 };
    float weight { 0 };
    float change { 0 };
};

// One holding as the holdings reply gives it.
struct HoldingInput {
    std::string code;
    std::string name;
    std::string industry;
    float value { 0 };
    float weight { 0 };
    float change { 0 };
};

namespace etf_composition {

inline constexpr int kPaletteSize = 384;
inline constexpr int kPaletteStride = 19;

// 384 colours around the hue wheel from red through magenta, blue, cyan, green and yellow.
std::vector<ColorF> BuildPalette();
// The palette entry of an industry by the order of its first appearance.
int PaletteEntry(int colourIndex);

struct Composition {
    std::vector<IndustrySlice> slices;
    std::vector<ConstituentRow> constituents;
};
// The constituents in order and the industries they weigh: a constituent without an industry
// counts in the total but in no slice; a total of 0 or less gives every slice share 0.
Composition Build(const std::vector<HoldingInput>& holdings, const std::vector<ColorF>& palette);

// By column 0 value, 1 weight, 2 change (another column sorts nothing), ascending or descending.
void Sort(std::vector<ConstituentRow>& rows, int column, bool ascending);

struct Changes {
    std::vector<std::string> added;   // in the second snapshot only, in its order
    std::vector<std::string> removed; // in the first snapshot only, in its order
};
Changes Compare(const std::vector<std::string>& first, const std::vector<std::string>& second);

} // namespace etf_composition
