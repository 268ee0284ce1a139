/*
 * Folds the counts of the twelve change bands into four per-minute series and maps times and
 * pixels to minutes. A band's bit mask names the series it feeds, and Trends::Add spreads its
 * points by that mask. Finish comes once, after the last Add: it shortens the series, so a later
 * Add could write past their end.
 */
#include "screens/overview/RiseFallBands.h"

#include <algorithm>

namespace rise_fall {

namespace {

// Bit s stands for series s, as Add tests 1u << s: C is 4, so series 2.
constexpr unsigned A = 1, B = 2, C = 4, D = 8;

} // namespace

const std::array<Band, kBandCount>& Bands()
{
    static const std::array<Band, kBandCount> bands { {
        { "down8", "-8%", C | D },
        { "down6", "-6%", C | D },
        { "down4", "-4%", C | D },
        { "down2", "-2%", C },
        { "down1", "-1%", 0 },
        { "down0", "-0%", 0 },
        { "up0", "+0%", 0 },
        { "up1", "+1%", 0 },
        { "up2", "+2%", A },
        { "up4", "+4%", A | B },
        { "up6", "+6%", A | B },
        { "up8", "+8%", A | B },
    } };
    return bands;
}

const std::array<ColorF, kSeriesCount>& SeriesColours()
{
    static const std::array<ColorF, kSeriesCount> colours { {
        { 1.0f, 0.0f, 25 / 255.0f, 1.0f },
        { 1.0f, 180 / 255.0f, 0.0f, 1.0f },
        { 0.0f, 1.0f, 0.0f, 1.0f },
        { 118 / 255.0f, 218 / 255.0f, 199 / 255.0f, 1.0f },
    } };
    return colours;
}

int SlotOf(int32_t hhmm)
{
    // 930 splits into 9 and 30, giving 570 - 540 = slot 30. 1330 gives 270, the last slot, and 960
    // is refused for its 60 minutes.
    const int32_t hours = hhmm / 100;
    const int32_t minutes = hhmm - hours * 100;
    if (hhmm < 0 || minutes >= 60)
        return -1;
    const int32_t slot = hours * 60 + minutes - 540;
    return slot >= 0 && slot < kSlotCount ? static_cast<int>(slot) : -1;
}

void Trends::Add(int band, const std::vector<std::pair<int32_t, int32_t>>& points)
{
    if (band < 0 || band >= kBandCount)
        return;
    const unsigned mask = Bands()[static_cast<std::size_t>(band)].series;
    for (const auto& [time, count] : points) {
        const int slot = SlotOf(time);
        if (slot < 0)
            continue;
        m_used = std::max(m_used, slot + 1);
        for (int s = 0; s < kSeriesCount; ++s) {
            if (!(mask & (1u << s)))
                continue;
            int32_t& value = m_series[static_cast<std::size_t>(s)][static_cast<std::size_t>(slot)];
            value += count;
            m_largest = std::max(m_largest, value);
        }
    }
}

void Trends::Finish()
{
    for (std::vector<int32_t>& series : m_series)
        series.resize(static_cast<std::size_t>(m_used));
    // A largest value of 13 gives 12 + 4 = 16, so the top always divides into four whole steps.
    m_maximum = (m_largest / 4) * 4 + 4;
}

std::array<int32_t, kSeriesCount> Trends::ValuesAt(int slot) const
{
    std::array<int32_t, kSeriesCount> values {};
    for (std::size_t s = 0; s < values.size(); ++s) {
        if (slot >= 0 && slot < static_cast<int>(m_series[s].size()))
            values[s] = m_series[s][static_cast<std::size_t>(slot)];
    }
    return values;
}

int MinuteAt(int x, int width)
{
    const float step = static_cast<float>(width) / kSessionMinutes;
    if (!(step > 0))
        return -1;
    const float px = static_cast<float>(x);
    // The division only estimates the minute, and the loop tests the 20 candidates around it. At
    // width 540 a step is 2 pixels, so x 20 lies between 19 and 21 and gives minute 10.
    const int start = std::max(0, static_cast<int>(px / step) - 10);
    for (int i = start; i < start + 20; ++i) {
        if ((static_cast<float>(i) - 0.5f) * step < px && px < (static_cast<float>(i) + 0.5f) * step)
            return i;
    }
    return -1;
}

} // namespace rise_fall
