// The pace of every ask repeated after a refused reply: 1 s, doubling to 30 s, over after a good reply.
#include "shell/RetryPause.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RetryPause, EachRefusalWaitsTwiceThePauseBeforeUpToHalfAMinuteAndAGoodReplyStartsOver)
{
    RetryPause pace;
    std::vector<float> pauses;
    for (int refusal = 0; refusal < 8; ++refusal)
        pauses.push_back(pace.Refused());
    EXPECT_EQ(pauses, (std::vector<float> { 1, 2, 4, 8, 16, 30, 30, 30 }));
    pace.Answered();
    EXPECT_FLOAT_EQ(pace.Refused(), 1.0f);
}

TEST(RetryPause, ArmingKeepsACountdownDueSooner)
{
    struct Case {
        float countdown;
        float armed;
    };
    // The first refusal's pause is 1 s: an idle countdown starts it, a sooner one keeps its time,
    // a later one (a poll's) is brought forward.
    const Case cases[] = { { 0, 1 }, { -2, 1 }, { 0.25f, 0.25f }, { 15, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        RetryPause pace;
        float countdown = c.countdown;
        pace.Arm(countdown);
        EXPECT_FLOAT_EQ(countdown, c.armed);
        EXPECT_FLOAT_EQ(pace.Next(), 2.0f);
    }
}

} // namespace
