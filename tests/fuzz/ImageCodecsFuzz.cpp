// The PNG, JPEG and WebP readers (over libpng, libjpeg and libwebp) on any bytes: each reads the
// size alone and the whole picture, and hands out a buffer only of the size it reports.
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/display/ImageCodecs.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (ImageDecoder decode : { &DecodePng, &DecodeJpeg, &DecodeWebp }) {
        ImageInfo info;
        decode(data, size, info, nullptr, true);
        std::vector<std::uint8_t> pixels;
        ImageInfo full;
        if (decode(data, size, full, &pixels, true)
            && pixels.size() != static_cast<std::size_t>(full.rowBytes) * static_cast<std::size_t>(full.height))
            std::abort();
    }
    return 0;
}
