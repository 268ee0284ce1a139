// TGA files: uncompressed and run-length true-colour pictures of 24 or 32 bits.

#include "Plinth/display/ImageFiles.h"

#include "Plinth/display/ImageCodecs.h"

#include <algorithm>
#include <cstring>

// Checks the header and the amount of data, expands the pixels in file order, then rearranges them
// into bottom-first RGB or RGBA. A failure in the checks leaves out untouched; one while expanding
// leaves the size set and hasPixels false.
bool ParseTga(const std::uint8_t* data, std::size_t size, bool sizeOnly, DecodedPicture& out, std::string& error)
{
    if (size < 18) {
        error = "TGA: unsupported compression method.";
        return false;
    }
    const unsigned idLength = data[0];
    const unsigned type = data[2];
    // Sizes are stored low byte first: 0x80, 0x02 is 640.
    const int width = data[12] | data[13] << 8;
    const int height = data[14] | data[15] << 8;
    const unsigned bpp = data[16];
    const unsigned descriptor = data[17];
    if (type != 2 && type != 10) {
        error = "TGA: unsupported compression method.";
        return false;
    }
    if (bpp != 24 && bpp != 32) {
        error = "only support 24-bit RGB or 32-bit RGBA TGA file.";
        return false;
    }
    const int channels = bpp / 8;
    if (!ImageSizeAcceptable(width, height, channels)) {
        error = "Image too large.";
        return false;
    }
    // The data must be able to hold every pixel before anything is made for them: uncompressed,
    // all of them; run-length coded, at least one packet (a header and a pixel) per 128.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // The pixel data starts behind the 18-byte header and an identification field of up to 255
    // bytes.
    std::size_t position = 18 + idLength;
    // The comparison keeps the unsigned subtraction from wrapping when the identification field
    // runs past the end.
    const std::size_t available = position < size ? size - position : 0;
    // For 300 run-length coded pixels of 24 bits this asks for 3 packets of 4 bytes, 12 in all. It
    // is only a lower bound, so the loop below still checks each packet.
    const std::size_t needed = type == 2 ? count * channels : (count + 127) / 128 * (1 + channels);
    if (available < needed) {
        error = "TGA: file is truncated.";
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba = channels == 4;
    out.hasPixels = false;
    // A caller that wants only the size still gets an error for data that fails the check above.
    if (sizeOnly)
        return true;

    // The file's pixels in file order.
    std::vector<std::uint8_t> file(count * channels);
    if (type == 2) {
        std::memcpy(file.data(), data + position, file.size());
    } else {
        std::size_t pixel = 0;
        while (pixel < count && position < size) {
            const unsigned header = data[position++];
            // Header 0x83 repeats one pixel 4 times, 0x03 is followed by 4 separate pixels. The
            // run is cut to the pixels still missing, so a packet that goes too far cannot write
            // past the buffer.
            const std::size_t run = std::min<std::size_t>((header & 0x7F) + 1, count - pixel);
            const std::size_t bytes = (header & 0x80) ? channels : run * channels;
            // position is at most size here, so the subtraction cannot wrap.
            if (size - position < bytes)
                break;
            if (header & 0x80) {
                for (std::size_t k = 0; k < run; ++k)
                    std::memcpy(file.data() + (pixel + k) * channels, data + position, channels);
            } else {
                std::memcpy(file.data() + pixel * channels, data + position, bytes);
            }
            position += bytes;
            pixel += run;
        }
        // Reached with pixels missing when the data ended between packets or inside one.
        if (pixel < count) {
            error = "TGA: file is truncated.";
            return false;
        }
    }
    std::vector<std::uint8_t> pixels(count * channels);
    const bool rightToLeft = (descriptor & 0x10) != 0;
    const bool topFirst = (descriptor & 0x20) != 0;
    for (int q = 0; q < height; ++q) {
        // Memory rows run bottom first, as file rows do unless the descriptor says top first.
        const int row = topFirst ? height - 1 - q : q;
        for (int k = 0; k < width; ++k) {
            const std::uint8_t* s = file.data() + (static_cast<std::size_t>(q) * width + k) * channels;
            // With a width of 4 stored right to left, file column 0 lands in column 3.
            const int column = rightToLeft ? width - 1 - k : k;
            std::uint8_t* d = pixels.data() + (static_cast<std::size_t>(row) * width + column) * channels;
            // The file stores blue, green, red; the picture wants red first.
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            if (channels == 4)
                d[3] = s[3];
        }
    }
    out.pixels = std::move(pixels);
    out.hasPixels = true;
    return true;
}
