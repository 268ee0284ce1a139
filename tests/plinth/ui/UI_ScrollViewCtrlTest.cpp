// The scroll view controller: where the content may go, the axis a drag locks to, the resisting
// pull of an elastic axis against the free one, the spring-back and the fling.

#include "Plinth/ui/UI_ScrollViewCtrl.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The owner is declared before the view because the view takes its address on construction and is
// destroyed ahead of it.
class ScrollViewTest : public ::testing::Test {
protected:
    // Rectangles are left, top, right, bottom, so the content is 100 by 100 in a view of 400 by
    // 300. A test may call this again to put the content back.
    void SetUp() override
    {
        view.SetViewRect({ 0, 0, 400, 300 });
        view.SetContentRect({ 0, 0, 100, 100 });
        view.SetOverscroll(100, 100);
    }
    // Runs ten seconds of frames, long enough for a spring-back or a fling to come to rest.
    void Settle()
    {
        for (int frame = 0; frame < 600; ++frame)
            view.Update(1.0f / 60.0f);
    }

    uitest::TestScreen owner;
    UI_ScrollViewCtrl view { &owner };
};

} // namespace

TEST_F(ScrollViewTest, ContentMovesBetweenTheNearEdgeAndTheFarEdgeLessItsSize)
{
    EXPECT_TRUE(view.FitsInView());
    EXPECT_EQ(view.GetAxisX().min, 0);
    // The near edge of the content may go as far as 400 - 100 = 300 across and 300 - 100 = 200
    // down.
    EXPECT_EQ(view.GetAxisX().max, 300);
    EXPECT_EQ(view.GetAxisY().max, 200);
    view.SetContentRect({ 0, 0, 800, 600 });
    EXPECT_FALSE(view.FitsInView());
    // Content larger than the view leaves a range of one point, not a maximum below the minimum.
    EXPECT_EQ(view.GetAxisX().max, view.GetAxisX().min);
    EXPECT_EQ(view.GetAxisY().max, view.GetAxisY().min);
}

TEST_F(ScrollViewTest, TheFirstMovementPicksTheAxisForTheWholeDrag)
{
    view.SetContentRect({ 100, 100, 200, 200 });
    struct Step {
        int x, y;
        Rect content;
    };
    // The drag starts at (10, 10). The last step is 25 to the right of that, so left is 125, and
    // its 80 downwards are dropped because the axis is already x.
    const Step steps[] = {
        { 15, 12, { 105, 100, 205, 200 } }, // (5, 2): x
        { 15, 42, { 105, 100, 205, 200 } }, // (0, 30): ignored
        { 35, 90, { 125, 100, 225, 200 } },
    };
    view.OnPointerDown(10, 10);
    for (const Step& s : steps) {
        view.OnPointerMove(s.x, s.y);
        EXPECT_EQ(view.GetContentRect(), s.content) << s.x << "," << s.y;
    }
    view.OnPointerUp(35, 90);
    // A new drag chooses again; a tie goes to y.
    view.OnPointerDown(0, 0);
    // No Update ran since the first release, so the content still starts at 125.
    view.OnPointerMove(4, 4);
    EXPECT_EQ(view.GetContentRect().left, 125);
    EXPECT_EQ(view.GetContentRect().top, 104);
}

TEST_F(ScrollViewTest, PullingPastAnEndResistsOnAnElasticAxisAndFollowsOnAFreeOne)
{
    struct Case {
        bool elastic;
        int pull;
        float position;
        bool pulledFar;
    };
    // With an overscroll of 100 the elastic results fit pull * (1 - pull / 100): 80 leaves 16, 50
    // leaves 25. A free axis keeps the whole pull, even past the overscroll.
    const Case cases[] = {
        { true, 80, -16.0f, true },
        { true, 50, -25.0f, false },
        { true, 300, 0.0f, true }, // beyond the overscroll nothing is kept
        { false, 80, -80.0f, false },
        { false, 150, -150.0f, true },
    };
    for (const Case& c : cases) {
        SetUp();
        view.SetElastic(c.elastic, true);
        view.OnPointerDown(100, 50);
        view.OnPointerMove(100 - c.pull, 50);
        EXPECT_FLOAT_EQ(view.GetAxisX().position, c.position) << c.elastic << " " << c.pull;
        EXPECT_EQ(view.GetAxisX().pulledFar, c.pulledFar) << c.elastic << " " << c.pull;
        EXPECT_TRUE(view.GetAxisX().overscrolled);
        view.OnPointerUp(100 - c.pull, 50);
        Settle();
        EXPECT_FLOAT_EQ(view.GetAxisX().position, 0.0f) << "springs back to the end";
        EXPECT_EQ(view.GetContentRect().left, 0);
    }
    // A free axis without an overscroll distance still comes back.
    SetUp();
    // With no distance to spring over, the first Update after the release puts the position
    // straight back to 0.
    view.SetOverscroll(0, 0);
    view.SetElastic(false, false);
    view.OnPointerDown(100, 50);
    view.OnPointerMove(40, 50);
    EXPECT_FLOAT_EQ(view.GetAxisX().position, -60.0f);
    view.OnPointerUp(40, 50);
    view.Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(view.GetAxisX().position, 0.0f);
}

TEST_F(ScrollViewTest, AFlingGlidesOnAfterTheReleaseAndStopsAtTheEnd)
{
    view.SetContentRect({ 100, 100, 200, 200 });
    view.OnPointerDown(100, 100);
    // Ten pixels a frame is 600 a second, well above the 300 expected below. The Update after each
    // move gives the controller the time that a speed needs.
    for (int i = 1; i <= 5; ++i) {
        view.OnPointerMove(100 + 10 * i, 100);
        view.Update(1.0f / 60.0f);
    }
    view.OnPointerUp(150, 100);
    EXPECT_GT(view.GetAxisX().velocity, 300.0f);
    const int released = view.GetContentRect().left;
    view.Update(1.0f / 60.0f);
    EXPECT_GT(view.GetContentRect().left, released) << "keeps moving with the pointer";
    Settle();
    EXPECT_EQ(view.GetAxisX().velocity, 0.0f);
    EXPECT_LE(view.GetContentRect().left, 300);
    EXPECT_EQ(view.GetContentRect().top, 100);
}
