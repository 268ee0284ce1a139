// Packing of four-float colours into the display's 0xAABBGGRR form and back.

#include "Plinth/display/ColorF.h"

#include <gtest/gtest.h>

#include <limits>

// Checks the conversions between four floats and one 32-bit value with red in the lowest byte and
// alpha in the highest. Packing clamps each component to 0..1, scales it by 255 and truncates;
// FromRGBA divides each byte by 255, and FromRGB does so for three bytes and sets alpha to 1.
TEST(ColorF, PacksRedLowClampsAndTruncates)
{
    // 0.999 x 255 = 254.7 gives 0xFE. NaN must come out as 0, since converting it straight to an
    // integer is undefined.
    struct Case { ColorF colour; std::uint32_t packed; } cases[] = {
        { { 1, 0, 0, 1 }, 0xFF0000FFu },
        { { 0, 0, 1, 0 }, 0x00FF0000u },
        { { 2.0f, -1.0f, 0.5f, 1.5f }, 0xFF7F00FFu },        // clamped; 0.5 x 255 = 127.5 truncates
        { { 0.999f, 0.0f, 0.0f, 0.0f }, 0x000000FEu },       // truncation, not rounding
        { { -1, 2, 0, 1 }, 0xFF00FF00u },                    // bytes 0, 255, 0, 255 in memory
        { { std::numeric_limits<float>::quiet_NaN(), 0, 0, 1 }, 0xFF000000u },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorF::ToPackedRGBA(c.colour), c.packed) << std::hex << c.packed;
}

TEST(ColorF, UnpacksEveryByteToItsComponent)
{
    ColorF colour;
    colour.FromRGBA(0x80FF4000u);
    EXPECT_FLOAT_EQ(colour.r, 0.0f);
    EXPECT_FLOAT_EQ(colour.g, 64 / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, 1.0f);
    EXPECT_FLOAT_EQ(colour.a, 128 / 255.0f);
    // Every byte survives the round trip.
    for (std::uint32_t packed : { 0u, 0xFFFFFFFFu, 0x12345678u, 0xFE01807Fu }) {
        ColorF c;
        c.FromRGBA(packed);
        EXPECT_EQ(ColorF::ToPackedRGBA(c), packed) << std::hex << packed;
    }
}

TEST(ColorF, FromRGBIsOpaqueAndIgnoresTheTopByte)
{
    struct Case { std::uint32_t value; ColorF colour; } cases[] = {
        { 0xFF000000u, { 0, 0, 0, 1 } },
        { 0x00FFFFFFu, { 1, 1, 1, 1 } },
        { 0x003B3BE1u, { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 } },
    };
    for (const auto& c : cases) {
        // Starts from values that differ from every expected one, so a component left unwritten
        // shows up.
        ColorF colour { 0.5f, 0.5f, 0.5f, 0.25f };
        colour.FromRGB(c.value);
        EXPECT_FLOAT_EQ(colour.r, c.colour.r) << std::hex << c.value;
        EXPECT_FLOAT_EQ(colour.g, c.colour.g) << std::hex << c.value;
        EXPECT_FLOAT_EQ(colour.b, c.colour.b) << std::hex << c.value;
        EXPECT_FLOAT_EQ(colour.a, 1.0f) << std::hex << c.value;
    }
}
