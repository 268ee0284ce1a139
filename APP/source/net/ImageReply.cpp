/*
 * Turns the bytes of a picture reply into rows of pixels, choosing the decoder by content type.
 * JPEG and PNG go through DecodeCoded, GIF and BMP through DecodeOwn, which also flips the rows.
 * Both fill the reply only once a decode has succeeded, so a false result leaves the caller's
 * ImageReply as it was.
 */
#include "net/ImageReply.h"

#include "shell/TextRoutines.h"

#include "Plinth/display/ImageCodecs.h"
#include "Plinth/display/ImageFiles.h"

#include <cstring>

namespace {

using CodedDecoder = bool (*)(const uint8_t*, size_t, ImageInfo&, std::vector<uint8_t>*, bool);
using OwnDecoder = bool (*)(const uint8_t*, size_t, bool, DecodedPicture&, std::string&);

// PNG and JPEG decode top row first, as the reply carries them. A server may label one as the
// other, so the second is tried too.
bool DecodeCoded(CodedDecoder first, CodedDecoder second, const std::vector<uint8_t>& bytes, ImageReply& out)
{
    ImageInfo info;
    for (CodedDecoder decode : { first, second }) {
        std::vector<uint8_t> pixels;
        // A decode with any channel count other than 3 or 4 counts as a failure, since pixelType
        // can express only those two; the other decoder then starts with a fresh pixel vector.
        if (decode(bytes.data(), bytes.size(), info, &pixels, false) && (info.channels == 3 || info.channels == 4)) {
            out.width = info.width;
            out.height = info.height;
            out.pixelType = info.channels == 4 ? 2 : 1;
            out.pixels = std::move(pixels);
            return true;
        }
    }
    return false;
}

// The engine's own readers give the bottom row first; the rows are turned round.
bool DecodeOwn(OwnDecoder decode, const std::vector<uint8_t>& bytes, ImageReply& out)
{
    DecodedPicture picture;
    std::string error;
    if (!decode(bytes.data(), bytes.size(), false, picture, error) || !picture.hasPixels)
        return false;
    const size_t row = static_cast<size_t>(picture.width) * (picture.rgba ? 4 : 3);
    const size_t height = static_cast<size_t>(picture.height);
    // The copy below reads row * height bytes, so a shorter buffer is refused first: 5 by 2 RGB
    // needs 15 * 2 = 30 bytes.
    if (picture.pixels.size() < row * height)
        return false;
    out.pixels.resize(row * height);
    // With height 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (size_t y = 0; y < height; ++y)
        std::memcpy(out.pixels.data() + (height - 1 - y) * row, picture.pixels.data() + y * row, row);
    out.width = picture.width;
    out.height = picture.height;
    out.pixelType = picture.rgba ? 2 : 1;
    return true;
}

} // namespace

bool DecodeImageReply(std::string_view contentType, const std::vector<uint8_t>& bytes, ImageReply& out)
{
    if (bytes.empty())
        return false;
    // Only the start is compared, so parameters after the type do no harm.
    if (StartsWithNoCase(contentType, "image/jpeg"))
        return DecodeCoded(DecodeJpeg, DecodePng, bytes, out);
    if (StartsWithNoCase(contentType, "image/png"))
        return DecodeCoded(DecodePng, DecodeJpeg, bytes, out);
    if (StartsWithNoCase(contentType, "image/gif"))
        return DecodeOwn(ParseGif, bytes, out);
    if (StartsWithNoCase(contentType, "image/bmp"))
        return DecodeOwn(ParseBmp, bytes, out);
    return false;
}
