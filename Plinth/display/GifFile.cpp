// GIF files: the first image, its indices through the palette as opaque RGB.

#include "Plinth/display/ImageFiles.h"

#include "Plinth/display/ImageCodecs.h"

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
                if (m_reader.position >= m_reader.size)
                    return -1;
                m_left = m_reader.data[m_reader.position++];
                if (m_left == 0)
                    return -1;
            }
            if (m_reader.position >= m_reader.size)
                return -1;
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

} // namespace

int GifLzwDecode(GifBlockReader& reader, std::uint8_t* buffer, std::size_t size, int rowWidth)
{
    if (reader.position >= reader.size)
        return -1;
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
    std::size_t written = 0;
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
    // A GIF89a image is taken only after an extension block has been seen.
    bool waiting = data[4] == '9';
    std::uint8_t palette[256][3] = {};
    const unsigned flags = data[10];
    std::size_t position = 13;
    if (flags & 0x80) {
        const std::size_t entries = std::size_t(2) << (flags & 7);
        for (std::size_t i = 0; i < entries && position + 3 <= size; ++i, position += 3)
            std::memcpy(palette[i], data + position, 3);
    }
    int width = 0, height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t> indices;
    bool haveImage = false;
    while (position < size && !haveImage) {
        const std::uint8_t byte = data[position++];
        if (byte == '!') {
            ++position; // label
            while (position < size) {
                const std::size_t length = data[position++];
                if (length == 0)
                    break;
                position += length;
            }
            waiting = false;
        } else if (byte == ',') {
            if (waiting)
                continue;
            if (position + 9 > size)
                break;
            width = static_cast<int>(Le16(data + position + 4));
            height = static_cast<int>(Le16(data + position + 6));
            const unsigned imageFlags = data[position + 8];
            position += 9;
            if (!ImageSizeAcceptable(width, height, 3)) {
                error = "Image too large.";
                return false;
            }
            out.width = width;
            out.height = height;
            out.rgba = false;
            if (sizeOnly) {
                out.hasPixels = false;
                return true;
            }
            if (imageFlags & 0x80) {
                const std::size_t entries = std::size_t(2) << (imageFlags & 7);
                for (std::size_t i = 0; i < entries && position + 3 <= size; ++i, position += 3)
                    std::memcpy(palette[i], data + position, 3);
            }
            interlaced = (imageFlags & 0x40) != 0;
            indices.assign(static_cast<std::size_t>(width) * height, 0);
            GifBlockReader reader { data, size, position };
            if (GifLzwDecode(reader, indices.data(), indices.size(), width) < 0) {
                error = "GIF: LZW decode failed.";
                return false;
            }
            haveImage = true;
        } else if (byte == ';') {
            break;
        }
    }
    if (!haveImage)
        return true;

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    // Decoded rows in order, or the four passes of an interlaced image.
    std::vector<int> order;
    order.reserve(height);
    if (interlaced) {
        const int starts[4] = { 0, 4, 2, 1 };
        const int steps[4] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = starts[pass]; y < height; y += steps[pass])
                order.push_back(y);
        }
    } else {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
    }
    for (int decoded = 0; decoded < height; ++decoded) {
        const int y = order[decoded];
        const std::uint8_t* source = indices.data() + static_cast<std::size_t>(decoded) * width;
        std::uint8_t* target = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * 3;
        for (int x = 0; x < width; ++x)
            std::memcpy(target + x * 3, palette[source[x]], 3);
    }
    out.pixels = std::move(pixels);
    out.hasPixels = true;
    return true;
}
