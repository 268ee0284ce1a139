#pragma once
// One text rendered by a font into texture strips of the canvas width, left to right; the last
// strip is only as wide as what is left of the text.

#include "Plinth/display/ShapeTexture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TextCacheEntry {
    std::string text;
    std::string fontName;
    int style { 0 };
    int size { 0 };
    // Low 24 bits of the colours, recorded only for a coloured entry.
    std::uint32_t textColor { 0xFFFFFF };
    std::uint32_t outlineColor { 0 };
    int width { 0 };
    // Negative: the strips hold the text bottom row first; positive: top row first.
    int height { 0 };
    std::vector<std::unique_ptr<ShapeTexture>> strips;
    // The font rendered the final colours into the strips.
    bool coloured { false };
    ShapeDisplay* display { nullptr };
    // The display's frame (ShapeDisplay::EndTextFrame) in which the text was last drawn.
    std::uint64_t drawnInFrame { 0 };
};
