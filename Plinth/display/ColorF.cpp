/*
 * Converts colours between float components and one 32-bit value, red in the lowest byte and alpha
 * in the highest.
 */
#include "Plinth/display/ColorF.h"

namespace {

std::uint32_t ToByte(float component)
{
    // Written so that NaN also lands on 0.
    if (!(component > 0.0f))
        return 0;
    if (component >= 1.0f)
        return 255;
    // Truncates instead of rounding: 0.5 gives 127.5 and so 127.
    return static_cast<std::uint32_t>(component * 255.0f);
}

} // namespace

std::uint32_t ColorF::ToPackedRGBA(const ColorF& colour)
{
    return ToByte(colour.r) | ToByte(colour.g) << 8 | ToByte(colour.b) << 16 | ToByte(colour.a) << 24;
}

void ColorF::FromRGBA(std::uint32_t packed)
{
    r = static_cast<float>(packed & 0xFF) / 255.0f;
    g = static_cast<float>((packed >> 8) & 0xFF) / 255.0f;
    b = static_cast<float>((packed >> 16) & 0xFF) / 255.0f;
    a = static_cast<float>(packed >> 24) / 255.0f;
}

void ColorF::FromRGB(std::uint32_t colour)
{
    // Whatever the top byte held is replaced by 255, making the colour opaque.
    FromRGBA((colour & 0xFFFFFFu) | 0xFF000000u);
}
