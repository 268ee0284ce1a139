// WebP through libwebp: read as RGB or RGBA, written lossy or (at quality 100) lossless with the
// colours under transparent pixels kept.

#include "Plinth/display/ImageCodecs.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>

bool DecodeWebp(const std::uint8_t* data, std::size_t size, ImageInfo& info, std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    if (!data || size == 0)
        return false;
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK)
        return false;
    const int channels = features.has_alpha ? 4 : 3;
    // A lossless stream can describe a flat picture of any size in a few bytes, and the decoder
    // allocates the whole picture before it reads a pixel: beyond the free size the data must back it.
    if (!ImageSizeAcceptable(features.width, features.height, channels)
        || !ImagePixelsBackedByData(std::int64_t(features.width) * features.height, size))
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(features.width) * channels;
    info.width = features.width;
    info.height = features.height;
    info.channels = channels;
    info.rowBytes = static_cast<int>(rowBytes);
    info.orientation = 0;
    if (!pixels)
        return true;
    std::vector<std::uint8_t> buffer(rowBytes * features.height);
    const std::uint8_t* decoded = channels == 4
        ? WebPDecodeRGBAInto(data, size, buffer.data(), buffer.size(), static_cast<int>(rowBytes))
        : WebPDecodeRGBInto(data, size, buffer.data(), buffer.size(), static_cast<int>(rowBytes));
    if (!decoded)
        return false;
    if (bottomFirst) {
        // Rows swapped in place: no second picture.
        for (int y = 0, z = features.height - 1; y < z; ++y, --z)
            std::swap_ranges(buffer.data() + y * rowBytes, buffer.data() + (y + 1) * rowBytes, buffer.data() + z * rowBytes);
    }
    *pixels = std::move(buffer);
    return true;
}

namespace {

// The picture and the encoder's output, both freed on every way out (a refused copy of the output
// too). Freeing a picture never allocated, or a writer never written, frees nothing.
struct WebpEncoding {
    WebPPicture picture {};
    WebPMemoryWriter writer {};
    WebpEncoding() { WebPMemoryWriterInit(&writer); }
    ~WebpEncoding()
    {
        WebPMemoryWriterClear(&writer);
        WebPPictureFree(&picture);
    }
    WebpEncoding(const WebpEncoding&) = delete;
    WebpEncoding& operator=(const WebpEncoding&) = delete;
};

} // namespace

bool EncodeWebp(int width, int height, int channels, int rowBytes, const std::uint8_t* pixels, int quality,
    bool bottomFirst, std::vector<std::uint8_t>& out)
{
    if (!pixels || channels < 3 || !ImageSizeAcceptable(width, height, channels) || rowBytes < width * channels)
        return false;
    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 75.0f))
        return false;
    config.lossless = quality >= 100 ? 1 : 0;
    config.quality = static_cast<float>(quality);
    config.exact = 1;
    if (!WebPValidateConfig(&config))
        return false;
    WebpEncoding e;
    WebPPicture& picture = e.picture;
    if (!WebPPictureInit(&picture))
        return false;
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    if (!WebPPictureAlloc(&picture))
        return false;
    for (int n = 0; n < height; ++n) {
        const std::uint8_t* source = pixels + static_cast<std::size_t>(bottomFirst ? height - 1 - n : n) * rowBytes;
        std::uint32_t* target = picture.argb + static_cast<std::size_t>(n) * picture.argb_stride;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = source + static_cast<std::size_t>(x) * channels;
            const std::uint32_t alpha = channels == 4 ? p[3] : 255;
            target[x] = alpha << 24 | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        }
    }
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &e.writer;
    if (!WebPEncode(&config, &picture))
        return false;
    out.assign(e.writer.mem, e.writer.mem + e.writer.size);
    return true;
}

bool ReadWebp(const std::string& path, ImageInfo& info, bool sizeOnly, std::vector<std::uint8_t>* pixels, bool bottomFirst)
{
    return DecodeImageFile(path, DecodeWebp, info, sizeOnly, pixels, bottomFirst);
}

bool WriteWebp(const std::string& path, int width, int height, int channels, int rowBytes, const std::uint8_t* pixels,
    int quality, bool bottomFirst)
{
    std::vector<std::uint8_t> encoded;
    return EncodeWebp(width, height, channels, rowBytes, pixels, quality, bottomFirst, encoded)
        && ReplaceFileContents(path, encoded);
}
