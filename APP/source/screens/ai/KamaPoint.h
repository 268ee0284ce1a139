#pragma once
// One minute of the KAMA tab's series: the stock's minute bar with the KAMA value and score the
// KAMA stream gives that minute (their texts empty while it gave none).
#include <array>
#include <cstdint>
#include <string>

struct KamaPoint {
    std::string rawTime;
    // "YYYY/MM/DD hh:mm".
    std::string timeText;
    // "hh:mm" on the half hours (seconds a multiple of 1800), else empty: the time axis's marks.
    std::string axisText;
    // From 09:00:00 of the day to the end of the minute.
    int32_t seconds { 0 };
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t cumulativeVolume { 0 };
    int32_t volume { 0 };
    std::array<int32_t, 7> spare {};
    float kama { 0 };
    int32_t score { 0 };
    std::string kamaText;
    std::string scoreText;
};
