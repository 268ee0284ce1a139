#include "ui/ScreenInsets.h"

#include <gtest/gtest.h>

TEST(ScreenInsets, KeepTopAndBottomAndWriteOnlyWhatIsAsked)
{
    SetScreenInsets(12, 34);
    int top = -1, bottom = -1, left = -1, right = -1;
    GetScreenInsets(&top, &bottom, &left, &right);
    EXPECT_EQ(top, 12);
    EXPECT_EQ(bottom, 34);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    int onlyBottom = -1;
    GetScreenInsets(nullptr, &onlyBottom, nullptr, nullptr);
    EXPECT_EQ(onlyBottom, 34);
    SetScreenInsets(0, 0);
}
