#pragma once
// Four-float colour of controls, text styles and the canvas pen; packed for the display as 0xAABBGGRR.

#include <cstdint>

class ColorF {
public:
    ColorF() = default;
    constexpr ColorF(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // Each component clamped to 0..1, scaled by 255 and truncated; red in the low byte.
    static std::uint32_t ToPackedRGBA(const ColorF& colour);
    void FromRGBA(std::uint32_t packed);
    // From a 0xBBGGRR colour (red in the low byte), opaque.
    void FromRGB(std::uint32_t colour);

    bool operator==(const ColorF&) const = default;

    float r { 0.0f };
    float g { 0.0f };
    float b { 0.0f };
    float a { 0.0f };
};
