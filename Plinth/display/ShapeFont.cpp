#include "Plinth/display/ShapeFont.h"

bool ShapeFont::SetColors(const std::string& text, int style, std::uint32_t, std::uint32_t)
{
    // A UTF-8 lead byte of 0xF0 or above starts a four-byte character (outside the 16-bit range).
    for (unsigned char c : text) {
        if (c >= 0xF0)
            return true;
    }
    return (style & (StyleOutline | StyleShadow)) != 0;
}
