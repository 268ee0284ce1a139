#pragma once
// The twelve price-change bands of the rise/fall page, falling to rising, and the four intraday
// series they add up to: A the stocks up 2 % and more, B up 4 % and more, C down 2 % and more, D
// down 4 % and more, one value per minute from 09:00 (slot 0) to 13:30 (slot 270).
#include "Plinth/display/ColorF.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rise_fall {

constexpr int kBandCount = 12;
constexpr int kSeriesCount = 4;
// Slots 0 to 270: 09:00 to 13:30.
constexpr int kSlotCount = 271;
constexpr int kSessionMinutes = 270;

struct Band {
    const char* key;
    const char* label;
    // Bit s: the band adds to series s.
    unsigned series;
};

const std::array<Band, kBandCount>& Bands();
const std::array<ColorF, kSeriesCount>& SeriesColours();

// The slot of a time hhmm, or -1 outside 09:00 to 13:30.
int SlotOf(int32_t hhmm);

// The four series built from the bands' trend points.
class Trends {
public:
    // Adds the points (hhmm, count) of the band at that place in Bands().
    void Add(int band, const std::vector<std::pair<int32_t, int32_t>>& points);
    // Cuts every series after the last slot with a point, and sets the axis top from the largest
    // value: the next multiple of 4 above it (0 gives 4, 12 gives 16).
    void Finish();

    const std::array<std::vector<int32_t>, kSeriesCount>& Series() const { return m_series; }
    int32_t Maximum() const { return m_maximum; }
    // The four values at a slot, 0 past a series' end.
    std::array<int32_t, kSeriesCount> ValuesAt(int slot) const;

private:
    std::array<std::vector<int32_t>, kSeriesCount> m_series { std::vector<int32_t>(kSlotCount),
        std::vector<int32_t>(kSlotCount), std::vector<int32_t>(kSlotCount), std::vector<int32_t>(kSlotCount) };
    int m_used { 0 };
    int32_t m_largest { 0 };
    int32_t m_maximum { 4 };
};

// The minute under x on a chart w pixels wide (a slot within half a step of x), or -1.
int MinuteAt(int x, int width);

} // namespace rise_fall
