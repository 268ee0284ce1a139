#include "ui/HeldTopicBodies.h"

#include "Plinth/base/TaiwanClock.h"
#include "tests/app/data/MainHubPlatform.h"
#include "tests/support/TaiwanMoment.h"

#include <gtest/gtest.h>

namespace {

class HeldTopicBodiesTest : public ::testing::Test {
protected:
    void TearDown() override { TaiwanClock::UseSystemClock(); }
};

} // namespace

// A body read on Friday's session is read again over the weekend and the Monday holiday the main
// hub's calendar names (the lists of the last session stand), and no longer once the next trading
// morning's market day has begun.
TEST_F(HeldTopicBodiesTest, ABodyIsKeptThroughWeekendsAndHolidaysUntilTheNextTradingMorning)
{
    MainHubPlatform platform;
    platform.hub.nonTradingDays.Set({ "20250317" });
    HeldTopicBodies held;
    TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, 14, 10, 0));
    ASSERT_EQ(held.Take("/topic/list", "friday"), "friday");
    struct Case {
        int day, hour, minute;
        const char* body;
    };
    const Case cases[] = {
        { 15, 10, 0, "friday" },
        { 17, 8, 30, "friday" }, // the holiday's morning
        { 17, 13, 0, "friday" },
        { 18, 8, 29, "friday" },
        { 18, 8, 30, "" },
    };
    for (const Case& c : cases) {
        TaiwanClock::Freeze(TaiwanDateMoment(2025, 3, c.day, c.hour, c.minute));
        EXPECT_EQ(held.Take("/topic/list", ""), c.body) << c.day << " " << c.hour << ":" << c.minute;
    }
}
