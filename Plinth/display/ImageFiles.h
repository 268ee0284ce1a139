#pragma once
// The engine's own readers of BMP, TGA and GIF pictures (GIF: the first image, opaque) and its
// BMP writer, over bytes in memory. Pixels come out bottom row first, red first, 3 (RGB) or 4
// (RGBA) bytes a pixel. A failing reader gives its message; sizes beyond the picture limits
// (ImageCodecs.h) are refused before anything is allocated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedPicture {
    int width { 0 };
    int height { 0 };
    bool rgba { false };
    bool hasPixels { false };
    std::vector<std::uint8_t> pixels;
};

bool ParseBmp(const std::uint8_t* data, std::size_t size, bool sizeOnly, DecodedPicture& out, std::string& error);
bool ParseTga(const std::uint8_t* data, std::size_t size, bool sizeOnly, DecodedPicture& out, std::string& error);
bool ParseGif(const std::uint8_t* data, std::size_t size, bool sizeOnly, DecodedPicture& out, std::string& error);

// Reads GIF sub-blocks from data[position]; the reader's state belongs to one call. cutShort is set
// when the file ended while the data still wanted bytes.
struct GifBlockReader {
    const std::uint8_t* data { nullptr };
    std::size_t size { 0 };
    std::size_t position { 0 };
    bool cutShort { false };
};
// Variable-length LZW of a GIF image into buffer (size bytes, rows of rowWidth); written tells how
// many bytes were filled. 0 when the data ended (with or without the end code); negative on failure
// (-20: a code size outside 2-9).
int GifLzwDecode(GifBlockReader& reader, std::uint8_t* buffer, std::size_t size, int rowWidth, std::size_t& written);
// The most index bytes LZW data of that many bytes can expand to (each code adds at most one byte
// to the longest string so far), so a header cannot claim a frame its data cannot fill.
std::size_t GifMaxDecodedBytes(std::size_t dataBytes);

// 24-bit BMP of bottom-first pixels of 3 or 4 bytes; alpha is dropped.
bool EncodeBmp(int width, int height, int channels, const std::uint8_t* pixels, std::vector<std::uint8_t>& out);
