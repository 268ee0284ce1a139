// BMP files: uncompressed 1, 2, 4, 8, 24 and 32 bits a pixel read; 24 bits written.

#include "Plinth/display/ImageFiles.h"

#include "Plinth/display/ImageCodecs.h"

#include <cstdlib>
#include <cstring>

namespace {

// Bytes are joined by hand, low byte first, so the result does not depend on the machine's byte
// order or on alignment.
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
// The top byte is widened to unsigned before its shift, since 128 or more shifted by 24 would not
// fit a signed int.
std::uint32_t Le32(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24; }
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); }
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) { Put16(out, v & 0xFFFF); Put16(out, v >> 16); }

} // namespace

// Checks the headers, then the palette, then that the rows are present, and writes to out only
// after all of that has passed. A failed read therefore sets error and leaves out as it was.
bool ParseBmp(const std::uint8_t* data, std::size_t size, bool sizeOnly, DecodedPicture& out, std::string& error)
{
    // 18 bytes are the 14-byte file header and the 4-byte size of the info header, enough for the
    // two reads that follow.
    if (size < 18 || data[0] != 'B' || data[1] != 'M') {
        error = "Not a BMP format.";
        return false;
    }
    const std::uint32_t pixelOffset = Le32(data + 10);
    const std::uint32_t headerSize = Le32(data + 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    switch (headerSize) {
    case 40: case 52: case 56: case 108: case 124:
        // 34 bytes reach to the end of the compression field, the last one read here.
        if (size < 14 + 20) {
            error = "Unsupport BMP info header.";
            return false;
        }
        width = static_cast<std::int32_t>(Le32(data + 18));
        height = static_cast<std::int32_t>(Le32(data + 22));
        bits = Le16(data + 28);
        compression = Le32(data + 30);
        break;
    case 12:
        if (size < 14 + 12) {
            error = "Unsupport BMP info header.";
            return false;
        }
        // Sizes are unsigned 16-bit here, so the height is never negative and the rows are always
        // bottom first.
        width = Le16(data + 18);
        height = Le16(data + 20);
        bits = Le16(data + 24);
        break;
    case 16: case 64:
        // The OS/2 2.x header keeps 32-bit sizes.
        if (size < 14 + 16) {
            error = "Unsupport BMP info header.";
            return false;
        }
        width = static_cast<std::int32_t>(Le32(data + 18));
        height = static_cast<std::int32_t>(Le32(data + 22));
        bits = Le16(data + 28);
        break;
    default:
        error = "Unsupport BMP info header.";
        return false;
    }
    if (compression != 0) {
        error = "Compressed file format is not supported yet.";
        return false;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        error = "Only support 32 or 24-bit bitmap.";
        return false;
    }
    // A negative height marks rows stored top first. The 64-bit type lets even the lowest 32-bit
    // value be negated without overflow.
    const bool topFirst = height < 0;
    height = std::llabs(height);
    const int channels = bits == 32 ? 4 : 3;
    if (!ImageSizeAcceptable(width, height, channels)) {
        error = "Image too large.";
        return false;
    }
    // The palette follows the info header; once it is read, position stands just behind it, where
    // the pixels start unless a usable pixelOffset says otherwise.
    std::size_t position = 14 + static_cast<std::size_t>(headerSize);
    // Zeroed so that entries missing from the file come out black. With 256 entries, no index of
    // up to 8 bits can fall outside.
    std::uint8_t palette[256][4] = {};
    if (bits <= 8) {
        // The OS/2 1.x header keeps 3-byte palette entries; the others keep 4.
        const std::size_t entrySize = headerSize == 12 ? 3 : 4;
        // For example, 4 bits a pixel means 16 entries, or 64 bytes at 4 bytes each.
        const std::size_t entries = std::size_t(1) << bits;
        for (std::size_t i = 0; i < entries && position + entrySize <= size; ++i, position += entrySize)
            std::memcpy(palette[i], data + position, entrySize);
    }
    // The pixel rows start where the file header says, when that lies inside the file.
    if (pixelOffset >= 14 + 12 && pixelOffset < size)
        position = pixelOffset;

    // Every row must be in the file (the last one may lack its padding) before anything is made
    // for them: a cut file is a failed read, and a header alone cannot claim memory.
    const std::size_t rowSize = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
    // The last row without padding: 5 pixels of 24 bits take 15 bytes, while rowSize is 16, so two
    // such rows need at least 31 bytes.
    const std::size_t lastRow = (static_cast<std::size_t>(bits) * width + 7) / 8;
    // position is compared first because the subtraction is unsigned and would wrap to a huge
    // number if it lay past the end.
    if (position > size || size - position < rowSize * (height - 1) + lastRow) {
        error = "BMP: file is truncated.";
        return false;
    }

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba = channels == 4;
    out.hasPixels = false;
    if (sizeOnly)
        return true;

    const std::size_t targetRow = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> pixels(targetRow * height, 0);
    for (std::int64_t r = 0; r < height; ++r) {
        const std::uint8_t* row = data + position;
        // Less than rowSize only when the last row lacks its padding.
        const std::size_t available = std::min(rowSize, size - position);
        position += rowSize;
        // The target is bottom row first. In a top-first picture 3 rows high, file row 0 goes to
        // target row 2.
        const std::int64_t targetIndex = topFirst ? height - 1 - r : r;
        std::uint8_t* target = pixels.data() + targetRow * targetIndex;
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint8_t* p = target + x * channels;
            if (bits >= 24) {
                const std::size_t at = static_cast<std::size_t>(x) * (bits / 8);
                if (at + bits / 8 > available)
                    break;
                // The file keeps blue first, the target red first.
                p[0] = row[at + 2];
                p[1] = row[at + 1];
                p[2] = row[at];
                // The fourth byte of a 32-bit pixel is not read; the picture comes out fully
                // opaque.
                if (channels == 4)
                    p[3] = 255;
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                if (bit / 8 >= available)
                    break;
                // The leftmost pixel sits in the highest bits. At 4 bits a pixel, x = 0 shifts by
                // 4 and x = 1 by 0.
                const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
                const unsigned index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
                p[0] = palette[index][2];
                p[1] = palette[index][1];
                p[2] = palette[index][0];
            }
        }
    }
    out.pixels = std::move(pixels);
    out.hasPixels = true;
    return true;
}

// Takes unpadded rows, bottom row first, and drops any alpha. The file is built in a local buffer,
// so out keeps its old content on failure.
bool EncodeBmp(int width, int height, int channels, const std::uint8_t* pixels, std::vector<std::uint8_t>& out)
{
    if (!pixels || (channels != 3 && channels != 4) || !ImageSizeAcceptable(width, height, channels))
        return false;
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const std::uint32_t rowSize = (3u * width + 3) / 4 * 4;
    const std::uint32_t imageSize = rowSize * height;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(54 + imageSize);
    bytes.push_back('B');
    bytes.push_back('M');
    Put32(bytes, 54 + imageSize);
    Put32(bytes, 0);
    // The pixels start right after the 14-byte file header and the 40-byte info header.
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, static_cast<std::uint32_t>(width));
    // A positive height declares the bottom row first, which is the order of the input, so the
    // rows are written without being turned over.
    Put32(bytes, static_cast<std::uint32_t>(height));
    Put16(bytes, 1);
    Put16(bytes, 24);
    Put32(bytes, 0);
    Put32(bytes, imageSize);
    Put32(bytes, 4724);
    Put32(bytes, 4724);
    Put32(bytes, 0);
    Put32(bytes, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * channels;
            bytes.push_back(p[2]);
            bytes.push_back(p[1]);
            bytes.push_back(p[0]);
        }
        for (std::uint32_t pad = 3u * width; pad < rowSize; ++pad)
            bytes.push_back(0);
    }
    out = std::move(bytes);
    return true;
}
