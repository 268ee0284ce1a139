// GIF files: the first image, its indices through the palette as opaque RGB, placed at its offset on
// the logical screen.

#include "Plinth/display/ImageFiles.h"

#include "Plinth/display/ImageCodecs.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxCodes = 4096;

// Bits least significant first from the data sub-blocks.
class CodeReader {
public:
    explicit CodeReader(GifBlockReader& reader)
        : m_reader(reader)
    {
    }
    // The next code of the given width, or -1 when the data end.
    int Read(int width)
    {
        while (m_count < width) {
            if (m_left == 0) {
                if (m_reader.position >= m_reader.size) {
                    m_reader.cutShort = true;
                    return -1;
                }
                m_left = m_reader.data[m_reader.position++];
                if (m_left == 0)
                    return -1;
            }
            if (m_reader.position >= m_reader.size) {
                m_reader.cutShort = true;
                return -1;
            }
            m_bits |= static_cast<std::uint32_t>(m_reader.data[m_reader.position++]) << m_count;
            m_count += 8;
            --m_left;
        }
        const int code = static_cast<int>(m_bits & ((1u << width) - 1));
        m_bits >>= width;
        m_count -= width;
        return code;
    }

private:
    GifBlockReader& m_reader;
    std::uint32_t m_bits { 0 };
    int m_count { 0 };
    int m_left { 0 };
};

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// Reads a colour table of (2 << (flags AND 7)) entries; false when the file ends inside it.
bool ReadPalette(const std::uint8_t* data, std::size_t size, std::size_t& position, unsigned flags,
    std::uint8_t (&palette)[256][3])
{
    const std::size_t entries = std::size_t(2) << (flags & 7);
    if (size - position < entries * 3)
        return false;
    std::memcpy(palette, data + position, entries * 3);
    position += entries * 3;
    return true;
}

// Skips the sub-blocks up to their zero-length terminator; false when the file ends first.
bool SkipSubBlocks(const std::uint8_t* data, std::size_t size, std::size_t& position)
{
    while (position < size) {
        const std::size_t length = data[position++];
        if (length == 0)
            return true;
        if (size - position < length)
            return false;
        position += length;
    }
    return false;
}

bool Truncated(std::string& error)
{
    error = "GIF: file is truncated.";
    return false;
}

} // namespace

std::size_t GifMaxDecodedBytes(std::size_t dataBytes)
{
    // Codes are at least 3 bits wide; the i-th code after a clear expands to at most i bytes, and no
    // string is longer than the table.
    const std::size_t codes = dataBytes * 8 / 3;
    const std::size_t ramp = std::min<std::size_t>(codes, kMaxCodes);
    return ramp * (ramp + 1) / 2 + (codes - ramp) * kMaxCodes;
}

int GifLzwDecode(GifBlockReader& reader, std::uint8_t* buffer, std::size_t size, int rowWidth, std::size_t& written)
{
    written = 0;
    if (reader.position >= reader.size) {
        reader.cutShort = true;
        return -1;
    }
    const int codeSize = reader.data[reader.position++];
    if (codeSize < 2 || codeSize > 9 || rowWidth <= 0)
        return -20;
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    std::vector<std::uint16_t> prefix(kMaxCodes);
    std::vector<std::uint8_t> suffix(kMaxCodes);
    std::vector<std::uint8_t> stack(kMaxCodes + 1);
    for (int i = 0; i < clear; ++i)
        suffix[i] = static_cast<std::uint8_t>(i);
    int width = codeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::uint8_t first = 0;
    CodeReader codes(reader);
    while (written < size) {
        int code = codes.Read(width);
        if (code < 0 || code == end)
            return 0;
        if (code == clear) {
            width = codeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            if (code >= next)
                code = 0;
            first = static_cast<std::uint8_t>(code);
            buffer[written++] = first;
            previous = code;
            continue;
        }
        if (code > next)
            code = next;
        const int current = code;
        int depth = 0;
        if (code == next) {
            stack[depth++] = first;
            code = previous;
        }
        // Every entry points to an earlier one, so the walk ends within the table size.
        while (code >= clear && depth < kMaxCodes) {
            stack[depth++] = suffix[code];
            code = prefix[code];
        }
        first = static_cast<std::uint8_t>(code);
        stack[depth++] = first;
        while (depth > 0 && written < size)
            buffer[written++] = stack[--depth];
        if (next < kMaxCodes && next < (1 << width)) {
            prefix[next] = static_cast<std::uint16_t>(previous);
            suffix[next] = first;
            ++next;
        }
        if (next >= (1 << width) && width < 12)
            ++width;
        previous = current;
    }
    return 0;
}

bool ParseGif(const std::uint8_t* data, std::size_t size, bool sizeOnly, DecodedPicture& out, std::string& error)
{
    if (size < 13 || (std::memcmp(data, "GIF89a", 6) != 0 && std::memcmp(data, "GIF87a", 6) != 0)) {
        error = "GIF: invalid header.";
        return false;
    }
    const int screenWidth = static_cast<int>(Le16(data + 6));
    const int screenHeight = static_cast<int>(Le16(data + 8));
    const unsigned flags = data[10];
    const unsigned backgroundIndex = data[11];
    std::uint8_t palette[256][3] = {};
    std::size_t position = 13;
    if ((flags & 0x80) && !ReadPalette(data, size, position, flags, palette))
        return Truncated(error);
    // What the first frame does not cover shows the background colour of the global palette.
    std::uint8_t background[3] = { 0, 0, 0 };
    if (flags & 0x80)
        std::memcpy(background, palette[backgroundIndex], 3);

    while (position < size) {
        const std::uint8_t byte = data[position++];
        if (byte == ';')
            return true; // the trailer before any image: nothing to show
        if (byte == '!') {
            if (position >= size || !SkipSubBlocks(data, size, ++position))
                return Truncated(error);
            continue;
        }
        if (byte != ',')
            continue;

        if (size - position < 9)
            return Truncated(error);
        const int left = static_cast<int>(Le16(data + position));
        const int top = static_cast<int>(Le16(data + position + 2));
        const int frameWidth = static_cast<int>(Le16(data + position + 4));
        const int frameHeight = static_cast<int>(Le16(data + position + 6));
        const unsigned imageFlags = data[position + 8];
        position += 9;
        // The picture is the logical screen, grown to hold the frame where the screen is too small
        // (some writers leave the screen size 0).
        const int width = std::max(screenWidth, left + frameWidth);
        const int height = std::max(screenHeight, top + frameHeight);
        if (!ImageSizeAcceptable(width, height, 3) || frameWidth == 0 || frameHeight == 0) {
            error = "Image too large.";
            return false;
        }
        if ((imageFlags & 0x80) && !ReadPalette(data, size, position, imageFlags, palette))
            return Truncated(error);
        const std::size_t framePixels = static_cast<std::size_t>(frameWidth) * frameHeight;
        if (framePixels > GifMaxDecodedBytes(size - position))
            return Truncated(error);
        // The screen around the frame is background that no data backs: only so much of it is drawn.
        if (std::int64_t(width) * height - static_cast<std::int64_t>(framePixels) > kFreeImagePixels) {
            error = "GIF: logical screen too large for its frame.";
            return false;
        }
        out.width = width;
        out.height = height;
        out.rgba = false;
        if (sizeOnly) {
            out.hasPixels = false;
            return true;
        }

        std::vector<std::uint8_t> indices(framePixels, 0);
        GifBlockReader reader { data, size, position };
        std::size_t written = 0;
        if (GifLzwDecode(reader, indices.data(), indices.size(), frameWidth, written) < 0 && !reader.cutShort) {
            error = "GIF: LZW decode failed.";
            return false;
        }
        if (written < indices.size() && reader.cutShort)
            return Truncated(error);

        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t k = 0; k < pixels.size(); k += 3)
            std::memcpy(pixels.data() + k, background, 3);
        // Decoded rows in order, or the four passes of an interlaced image.
        std::vector<int> order;
        order.reserve(frameHeight);
        if (imageFlags & 0x40) {
            const int starts[4] = { 0, 4, 2, 1 };
            const int steps[4] = { 8, 8, 4, 2 };
            for (int pass = 0; pass < 4; ++pass) {
                for (int y = starts[pass]; y < frameHeight; y += steps[pass])
                    order.push_back(y);
            }
        } else {
            for (int y = 0; y < frameHeight; ++y)
                order.push_back(y);
        }
        for (int decoded = 0; decoded < frameHeight; ++decoded) {
            const int y = top + order[decoded];
            const std::uint8_t* source = indices.data() + static_cast<std::size_t>(decoded) * frameWidth;
            std::uint8_t* target = pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + left) * 3;
            for (int x = 0; x < frameWidth; ++x)
                std::memcpy(target + x * 3, palette[source[x]], 3);
        }
        out.pixels = std::move(pixels);
        out.hasPixels = true;
        return true;
    }
    // The file ended before its trailer and before any image.
    return Truncated(error);
}
