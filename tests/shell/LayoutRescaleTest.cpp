// The layout rectangle with its bars, the covering design rectangle and the rounding of scaled
// design values.

#include "LayoutRescale.h"

#include <gtest/gtest.h>

namespace {

std::string Show(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
        std::to_string(r.bottom);
}

TEST(LayoutRescale, LetterboxBarsFollowTheWindowsShape)
{
    struct Case {
        int width, height;
        bool fullWidth;
        Rect expected;
    };
    const Case cases[] = {
        { 1920, 1024, true, { 0, 0, 1920, 1024 } },
        { 1920, 1024, false, { 0, 0, 1920, 1024 } },
        // Taller than the design: bars of 88 above and below.
        { 1920, 1200, true, { 0, 88, 1920, 1112 } },
        { 1920, 1200, false, { 0, 88, 1920, 1112 } },
        // 16:9 is a little taller than the design: 682 rows of layout, 19 above.
        { 1280, 720, true, { 0, 19, 1280, 701 } },
        { 1280, 720, false, { 0, 19, 1280, 701 } },
        // Wider than the design: side bars of 64, or with the full width cut above and below.
        { 2048, 1024, false, { 64, 0, 1984, 1024 } },
        { 2048, 1024, true, { 0, -34, 2048, 1058 } },
        { 0, 0, false, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        const Rect r = GetLetterboxRect(c.width, c.height, c.fullWidth);
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height << (c.fullWidth ? " full width" : "") << ": "
                                 << Show(r);
    }
}

TEST(LayoutRescale, TheDesignViewportCoversTheScreen)
{
    struct Case {
        int width, height;
        Rect expected;
    };
    const Case cases[] = {
        { 1920, 1024, { 0, 0, 1920, 1024 } },
        { 1280, 720, { -35, 0, 1315, 720 } },
        { 2048, 1024, { 0, -34, 2048, 1058 } },
        { 960, 512, { 0, 0, 960, 512 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDesignViewport(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(LayoutRescale, CoverFitKeepsTheAspectAndCentres)
{
    EXPECT_EQ(CoverFit({ 0, 0, 1920, 1024 }, 100, 50), (Rect { -64, 0, 1984, 1024 }));
    EXPECT_EQ(CoverFit({ -35, 0, 1315, 720 }, 1920, 1024), (Rect { -35, 0, 1315, 720 }));
    EXPECT_EQ(CoverFit({ 0, 0, 100, 100 }, 50, 200), (Rect { 0, -150, 100, 250 }));
    EXPECT_EQ(CoverFit({ 10, 20, 110, 120 }, 0, 50), (Rect { 10, 20, 10, 20 })) << "nothing to scale";
}

TEST(LayoutRescale, ScaledDesignValuesRoundAwayFromZero)
{
    struct Case {
        float value;
        int expected;
    };
    for (const Case c : { Case { -5.0f, -5 }, Case { 2.5f, 3 }, Case { -2.5f, -3 }, Case { 0.0f, 0 }, Case { 0.49f, 0 },
             Case { -0.49f, 0 }, Case { 767.9f, 768 } })
        EXPECT_EQ(RoundAwayFromZero(c.value), c.expected) << c.value;
    // A design left of -10 at half scale.
    EXPECT_EQ(RoundAwayFromZero(-10.0f * 960.0f / 1920.0f), -5);
}

} // namespace
