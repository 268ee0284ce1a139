// The order-entry host's time and scale: idle five seconds after the last input, frames measured
// across the millisecond clock's wrap, no time for the screens while stopped, the design kept in
// shape.
#include "screens/order/OrderHostTiming.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(OrderHostTiming, IdleFiveSecondsAfterTheLastInput)
{
    OrderHostTiming timing;
    timing.Restart(1000);
    EXPECT_FALSE(timing.IsIdle());
    EXPECT_FLOAT_EQ(timing.Frame(3500), 2.5f);
    EXPECT_FALSE(timing.IsIdle());
    timing.Frame(6000);
    EXPECT_TRUE(timing.IsIdle());
    timing.Touch(); // a pointer move
    EXPECT_FALSE(timing.IsIdle());
    timing.Frame(10999);
    EXPECT_FALSE(timing.IsIdle());
    timing.Frame(11001);
    EXPECT_TRUE(timing.IsIdle());

    // Stopped: idle, and the screens get no time while the frames still measure it.
    timing.Touch();
    timing.SetStopped(true);
    EXPECT_TRUE(timing.IsIdle());
    const float seconds = timing.Frame(12001);
    EXPECT_FLOAT_EQ(seconds, 1.0f);
    EXPECT_EQ(timing.ScreenSeconds(seconds), 0.0f);
    timing.SetStopped(false);
    EXPECT_FLOAT_EQ(timing.ScreenSeconds(seconds), 1.0f);

    // Across the wrap of the 32-bit clock.
    timing.Restart(UINT32_MAX - 499);
    EXPECT_FLOAT_EQ(timing.Frame(500), 1.0f);
}

TEST(OrderHostTiming, TheDesignKeepsItsShape)
{
    struct Case {
        int width;
        int height;
        float scale;
    };
    const Case cases[] = { { 960, 1024, 0.5f }, { 1920, 1024, 1.0f }, { 1920, 512, 0.5f }, { 3840, 2048, 2.0f },
        { 1280, 720, 0.6666667f }, { 0, 0, 0.0f } };
    for (const Case& c : cases) {
        const auto [x, y] = OrderHostScale(c.width, c.height);
        EXPECT_FLOAT_EQ(x, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(y, c.scale) << c.width << "x" << c.height;
    }
}

} // namespace
