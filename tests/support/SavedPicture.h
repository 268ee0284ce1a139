#pragma once
// A picture the program saved, read back through the engine's codecs, top row first.
#include "Plinth/display/ImageCodecs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SavedPicture {
    ImageInfo info;
    std::vector<std::uint8_t> pixels;

    bool Read(const std::string& path) { return ReadPng(path, info, false, &pixels, false); }
    std::array<int, 3> At(int x, int y) const
    {
        const std::uint8_t* p = &pixels[static_cast<size_t>(y) * info.rowBytes + static_cast<size_t>(x) * info.channels];
        return { p[0], p[1], p[2] };
    }
};
