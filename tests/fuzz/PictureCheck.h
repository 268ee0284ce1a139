#pragma once
// The engine's own picture readers under fuzzing: the size-only read and the full read agree, and a
// read that hands out pixels hands out exactly width x height of them.

#include "Plinth/display/ImageFiles.h"

#include <cstdlib>
#include <string>

namespace fuzz {

using PictureParser = bool (*)(const std::uint8_t*, std::size_t, bool, DecodedPicture&, std::string&);

inline void CheckPicture(PictureParser parse, const std::uint8_t* data, std::size_t size)
{
    DecodedPicture sized;
    DecodedPicture full;
    std::string error;
    const bool sizeRead = parse(data, size, true, sized, error);
    if (!parse(data, size, false, full, error) || !full.hasPixels)
        return;
    const std::size_t expected = static_cast<std::size_t>(full.width) * full.height * (full.rgba ? 4 : 3);
    if (full.pixels.size() != expected || !sizeRead || sized.width != full.width || sized.height != full.height)
        std::abort();
}

} // namespace fuzz
