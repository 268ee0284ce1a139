// The chips charts' window: fitting to the rows, the wheel zoom that keeps the newest visible row in
// the last slot, and which slots count as shown.
#include "screens/chips/ChipsWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(ChipsWindowTest, FittingPutsTheNewestRowInTheLastSlotAndNeverMoreSlotsThanRows)
{
    ChipsWindow window;
    window.Fit(100, 600.0f);
    EXPECT_EQ(window.visibleCount, 60);
    EXPECT_FLOAT_EQ(window.barWidth, 10.0f);
    EXPECT_EQ(window.maximum, 40);
    EXPECT_EQ(window.first, 40);

    ChipsWindow few;
    few.Fit(59, 590.0f);
    EXPECT_EQ(few.visibleCount, 59);
    EXPECT_EQ(few.maximum, 0);
    EXPECT_EQ(few.first, 0);
    // A later rebuild with more rows keeps the narrower window.
    few.Fit(200, 590.0f);
    EXPECT_EQ(few.visibleCount, 59);
    EXPECT_EQ(few.first, 141);
}

TEST(ChipsWindowTest, TheWheelZoomsBetweenTenSlotsAndTheRowsKeepingTheRightEdge)
{
    struct Case {
        int rows;
        int count;
        int first;
        float steps;
        int expectCount;
        int expectFirst;
    };
    const Case cases[] = {
        { 100, 60, 40, 1.2f, 58, 42 }, // cut toward zero: 58.8 gives 58
        { 100, 58, 42, -1.2f, 59, 41 }, // 59.2 gives 59
        { 100, 12, 88, 5.0f, 10, 90 }, // never below 10
        { 100, 95, 5, -20.0f, 100, 0 }, // never more than the rows
        { 7, 7, 0, 3.0f, 7, 0 }, // 7 rows keep 7 slots
        { 7, 7, 0, -3.0f, 7, 0 },
        { 100, 60, 20, 10.0f, 50, 30 }, // 20 rows right of the window stay right of it
        { 100, 60, 40, 1.0e12f, 10, 90 }, // a huge turn
    };
    for (const Case& c : cases) {
        ChipsWindow window;
        window.visibleCount = c.count;
        window.maximum = c.rows - c.count;
        window.first = c.first;
        window.Zoom(c.rows, c.steps, 1000.0f);
        EXPECT_EQ(window.visibleCount, c.expectCount) << c.rows << " rows, " << c.count << " slots, " << c.steps;
        EXPECT_EQ(window.first, c.expectFirst) << c.rows << " rows, " << c.count << " slots, " << c.steps;
        EXPECT_EQ(window.maximum, c.rows - c.expectCount);
        EXPECT_FLOAT_EQ(window.barWidth, 1000.0f / static_cast<float>(c.expectCount));
    }
}

TEST(ChipsWindowTest, ASlotIsShownWhileItsSpanReachesIntoThePanelWithTheTolerance)
{
    ChipsWindow window;
    window.visibleCount = 4;
    window.barWidth = 10.0f;
    // Slot 4 spans 40 to 50 (and a twentieth of a thousandth): past a panel 39.9 wide, inside 40.
    EXPECT_FALSE(window.Shows(4, 39.9f, 0.0f));
    EXPECT_TRUE(window.Shows(4, 39.9f, 0.5f));
    // A slot starting just past the edge is not shown without a tolerance.
    EXPECT_FALSE(window.Shows(3, 30.0f, 0.0f));
    EXPECT_TRUE(window.Shows(2, 30.0f, 0.0f));
    EXPECT_FALSE(window.Shows(-2, 100.0f, 0.5f));
}

} // namespace
