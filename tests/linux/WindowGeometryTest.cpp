// Sizes of the main window from the work area, the limits on how wide a window may get, and where
// windows of no chosen place and detached windows stand.

#include "linux/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, MainWindowIsFourFifthsOfTheWorkAreaAtSixteenByNine)
{
    struct Case { int workHeight, width, height; } cases[] = {
        { 1040, 1479, 832 },  // 832 * 16 / 9 = 1479.1, truncated
        { 1080, 1536, 864 },
        { 1200, 1706, 960 },
        { 768, 1091, 614 },   // 614.4 truncated first, then 1091.5 truncated
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        MainClientSize(c.workHeight, width, height);
        EXPECT_EQ(width, c.width) << c.workHeight;
        EXPECT_EQ(height, c.height) << c.workHeight;
    }
}

TEST(WindowGeometry, DraggingCutsTheWidthToOnePointNineTimesTheHeight)
{
    struct Case { int width, height, limited; } cases[] = {
        { 2000, 1000, 1900 },
        { 1901, 1000, 1900 },
        { 1900, 1000, 1900 }, // exactly 1.9 is left alone
        { 1200, 1000, 1200 },
        { 400, 0, 400 },      // no height: nothing to compare with
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitSizingWidth(c.width, c.height), c.limited) << c.width << "x" << c.height;
}

TEST(WindowGeometry, MaximisingIsLimitedOnlyOnSlightlyWideWorkAreas)
{
    struct Case { int workWidth, workHeight, x, y; bool limited; int width, height; } cases[] = {
        { 2560, 1200, -8, -8, true, 2296, 1216 }, // ratio 2.13
        { 2560, 1200, 0, 0, true, 2280, 1200 },
        { 2560, 1040, -8, -8, false, 0, 0 },      // ratio 2.46: ultra-wide, not limited
        { 1920, 1080, -8, -8, false, 0, 0 },      // ratio 1.78
        { 1900, 1000, 0, 0, false, 0, 0 },        // ratio exactly 1.9
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        EXPECT_EQ(LimitMaximizedSize(c.workWidth, c.workHeight, c.x, c.y, width, height), c.limited) << c.workWidth << "x" << c.workHeight;
        EXPECT_EQ(width, c.width) << c.workWidth << "x" << c.workHeight;
        EXPECT_EQ(height, c.height) << c.workWidth << "x" << c.workHeight;
    }
}

TEST(WindowGeometry, WindowsOfNoChosenPlaceCascadeInsideTheWorkArea)
{
    struct Case { int order, areaLeft, areaWidth, windowWidth, left; } cases[] = {
        { 1, 0, 1920, 1536, 32 },      // the first detached window, one step right of the main one
        { 3, 0, 1920, 1536, 96 },
        { 20, 0, 1920, 1536, 384 },    // never past the right edge of the area
        { 2, 64, 1856, 1152, 128 },    // an area that starts right of a side panel
        { 1, 0, 1280, 1536, 0 },       // wider than the area: at its left edge
        { -1, 0, 1920, 800, 0 },
    };
    for (const Case& c : cases) {
        const int left = CascadedWindowLeft(c.order, c.areaLeft, c.areaWidth, c.windowWidth);
        EXPECT_EQ(left, c.left) << c.order << " " << c.windowWidth;
        EXPECT_GE(left, c.areaLeft);
    }
}

TEST(WindowGeometry, DetachedWindowsStandBesideTheMainWindowWhereTheAreaHasRoom)
{
    struct Case {
        const char* what;
        int order;
        HorizontalSpan area, main;
        int windowWidth, left;
    } cases[] = {
        { "1300 free right of the main window", 1, { 0, 2560 }, { 0, 1260 }, 1260, 1260 },
        { "the next ones cascade inside that room", 2, { 0, 2560 }, { 0, 1260 }, 1260, 1292 },
        { "never past the area's right edge", 9, { 0, 2560 }, { 0, 1260 }, 1260, 1300 },
        { "room only left of the main window", 1, { 0, 2560 }, { 1300, 1260 }, 1200, 100 },
        { "an area that starts right of a side panel", 1, { 64, 3776 }, { 64, 1536 }, 1536, 1600 },
        { "no room either side: cascaded over the main window", 1, { 0, 1920 }, { 0, 1536 }, 1536, 32 },
        { "a window wider than the area", 1, { 0, 1280 }, { 0, 1280 }, 1536, 0 },
    };
    for (const Case& c : cases) {
        const int left = DetachedWindowLeft(c.order, c.area, c.main, c.windowWidth);
        EXPECT_EQ(left, c.left) << c.what;
        const bool room = c.area.Right() - c.main.Right() >= c.windowWidth || c.main.left - c.area.left >= c.windowWidth;
        if (room) {
            EXPECT_TRUE(left >= c.main.Right() || left + c.windowWidth <= c.main.left) << c.what << ": covers the main window";
        }
        EXPECT_GE(left, c.area.left) << c.what;
    }
}

} // namespace
