#pragma once
// Pixels of no pattern, which compress badly: a small picture makes a large file.
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> Noise(int width, int height, int channels)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : pixels) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return pixels;
}
