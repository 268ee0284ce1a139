#pragma once
// Decoding of a picture reply (JPEG, PNG, GIF or BMP, by its content type) into the pixels an
// image response carries: top row first, 3 or 4 bytes a pixel.

#include <cstdint>
#include <string_view>
#include <vector>

struct ImageReply {
    int width { 0 };
    int height { 0 };
    int pixelType { 0 }; // 1: three bytes a pixel, 2: four
    std::vector<uint8_t> pixels;
};

// False for another image type or a picture that does not decode.
bool DecodeImageReply(std::string_view contentType, const std::vector<uint8_t>& bytes, ImageReply& out);
