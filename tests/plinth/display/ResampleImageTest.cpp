// Resampling of pictures for textures too large for the device and for bitmap resizing.

#include "Plinth/display/ResampleImage.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ResampleImage, NextPowerOfTwo)
{
    const std::pair<int, int> cases[] = { { -5, 0 }, { 0, 0 }, { 1, 1 }, { 3, 4 }, { 64, 64 }, { 65, 128 }, { 3000, 4096 } };
    for (auto [n, expected] : cases)
        EXPECT_EQ(NextPowerOfTwo(n), expected) << n;
}

TEST(ResampleImage, HalvingAveragesEachTwoByTwoBlockAndTruncates)
{
    // 4 x 4 grey to 2 x 2: each target pixel is the mean of its block, truncated.
    const std::vector<std::uint8_t> source = {
        0, 1, 10, 10,
        2, 2, 10, 11,
        100, 100, 255, 255,
        100, 101, 255, 254,
    };
    std::vector<std::uint8_t> target(4, 0xAA);
    ResampleImage(4, 4, 1, source.data(), 2, 2, target.data());
    EXPECT_EQ(target, (std::vector<std::uint8_t> { 1, 10, 100, 254 }));
}

TEST(ResampleImage, AreaAveragingWeighsPartlyCoveredPixels)
{
    // 3 x 1 to 2 x 1: each target covers 1.5 source pixels.
    const std::vector<std::uint8_t> source = { 0, 90, 180, 0, 0, 0 };
    std::vector<std::uint8_t> target(2);
    ResampleImage(3, 1, 1, source.data(), 2, 1, target.data());
    EXPECT_EQ(target[0], 30);  // (0 x 1 + 90 x 0.5) / 1.5
    EXPECT_EQ(target[1], 150); // (90 x 0.5 + 180 x 1) / 1.5

    // 6 x 6 to 4 x 4 keeps a uniform picture uniform and each channel apart.
    std::vector<std::uint8_t> uniform(6 * 6 * 4);
    for (std::size_t i = 0; i < uniform.size(); i += 4) {
        uniform[i] = 255;
        uniform[i + 1] = 7;
        uniform[i + 2] = 0;
        uniform[i + 3] = 128;
    }
    std::vector<std::uint8_t> out(4 * 4 * 4);
    ResampleImage(6, 6, 4, uniform.data(), 4, 4, out.data());
    for (std::size_t i = 0; i < out.size(); i += 4) {
        EXPECT_EQ(out[i], 255);
        EXPECT_EQ(out[i + 1], 7);
        EXPECT_EQ(out[i + 2], 0);
        EXPECT_EQ(out[i + 3], 128);
    }
}

TEST(ResampleImage, EnlargesAndIgnoresEmptyTargets)
{
    const std::vector<std::uint8_t> source = { 10, 200 };
    std::vector<std::uint8_t> target(4);
    ResampleImage(2, 1, 1, source.data(), 4, 1, target.data());
    EXPECT_EQ(target, (std::vector<std::uint8_t> { 10, 10, 200, 200 }));

    std::vector<std::uint8_t> untouched(4, 7);
    ResampleImage(2, 1, 1, source.data(), 0, 1, untouched.data());
    EXPECT_EQ(untouched, (std::vector<std::uint8_t>(4, 7)));
}
