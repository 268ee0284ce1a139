// The frame-driven screen controllers: kinetic scrolling with its resisting overscroll, spring-back
// and fling, slides with their capped steps, and fades that hide their screen.

#include "tests/plinth/ui/UiTestSupport.h"

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/UI_FadeCtrl.h"
#include "Plinth/ui/UI_ScrollCtrl.h"
#include "Plinth/ui/UI_SlideCtrl.h"
#include "Plinth/ui/VC_Scrollbar.h"

#include <cmath>

namespace {

using uitest::TestScreen;
using uitest::UiFixture;
using uitest::XmlLayout;
using uitest::XmlObject;

// A vertical bar from 0 to 500, standing at the start, with 100 pixels of overscroll. The
// controller is declared last, so it is destroyed before the bar and the screen it points to.
class ScrollCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.SetOrientation(VC_Scrollbar::Vertical);
        bar.SetMin(0);
        bar.SetMax(500);
        bar.SetPosition(0);
        scroll.SetOverscroll(100);
        scroll.Attach(&bar, false);
    }

    TestScreen owner;
    VC_Scrollbar bar;
    UI_ScrollCtrl scroll { &owner };
};

TEST_F(ScrollCtrlTest, PullingBeyondAnEndResistsTheFurtherItGoes)
{
    struct Case {
        int pull;
        float offset;
        bool pulledFar;
    };
    // Unresisted -80 is 80 % of the overscroll: f = 0.2 keeps a fifth of the step.
    for (const Case c : { Case { 80, -16.0f, true }, Case { 50, -25.0f, false } }) {
        // Run again for each case, so that the second pull also starts at 0 with the plain range.
        SetUp();
        scroll.OnPointerDown(10, 100);
        // The whole pull arrives as one move, so one resistance factor applies to all of it: 80 *
        // 0.2 = 16 and 50 * 0.5 = 25. The longer pull therefore ends nearer to the edge. It still
        // counts as pulled far, so that flag cannot be judged from the offset.
        scroll.OnPointerMove(10, 100 + c.pull);
        EXPECT_FLOAT_EQ(scroll.GetOffset(), c.offset) << c.pull;
        EXPECT_EQ(scroll.IsPulledFar(), c.pulledFar) << c.pull;
        EXPECT_TRUE(scroll.IsOverscrolled());
        EXPECT_EQ(bar.GetPosition(), static_cast<int>(scroll.GetOffset()));
        EXPECT_EQ(bar.GetMin(), bar.GetPosition()) << "the bar's range widens to take the pull";
        EXPECT_EQ(scroll.GetMoved(), c.pull);
        scroll.OnPointerUp(10, 100 + c.pull);
        EXPECT_EQ(bar.GetMin(), 0) << "released: the real range again";
    }
    // After the release the content springs back and stays exactly at the end.
    for (int frame = 0; frame < 120; ++frame)
        scroll.Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(scroll.GetOffset(), 0.0f);
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_FALSE(scroll.IsOverscrolled());
}

TEST_F(ScrollCtrlTest, WithoutOverscrollTheContentStopsAtTheEnd)
{
    scroll.SetOverscroll(0);
    scroll.OnPointerDown(10, 100);
    // Downward movement pulls towards the start, where the content already is.
    scroll.OnPointerMove(10, 180);
    EXPECT_FLOAT_EQ(scroll.GetOffset(), 0.0f);
    // 680 pixels upwards, more than the range of 500, so the offset stops at the far end, and the
    // next 100 pixels change nothing.
    scroll.OnPointerMove(10, -500);
    EXPECT_FLOAT_EQ(scroll.GetOffset(), 500.0f);
    scroll.OnPointerMove(10, -600);
    EXPECT_FLOAT_EQ(scroll.GetOffset(), 500.0f);
}

TEST_F(ScrollCtrlTest, AFlingSlowsDownByItsFrictionAndStops)
{
    // Room enough for the whole fling (a thousand pixels at friction 1).
    bar.SetMax(5000);
    bar.SetPosition(2500);
    // Attached again after the bar was changed, so that the controller starts from the new range
    // and position.
    scroll.Attach(&bar, false);
    scroll.SetVelocity(1000.0f);
    float previous = 1000.0f;
    scroll.Update(1.0f / 60.0f);
    // The speed loses friction times frame time of itself: 1 - 1/60 = 0.9833 of it is left after
    // one frame.
    EXPECT_NEAR(scroll.GetVelocity() / previous, 1.0f - 1.0f / 60.0f, 1e-4f) << "about 1.7 % a frame";
    EXPECT_LT(scroll.GetOffset(), 2500.0f) << "a downward fling scrolls towards the start";
    int frames = 1;
    // From 1000 down to 1 at this rate takes about 411 frames. The limit of 2000 only keeps the
    // loop from running on if the fling does not stop.
    while (scroll.GetVelocity() != 0.0f && frames < 2000) {
        previous = scroll.GetVelocity();
        scroll.Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(scroll.GetVelocity(), 0.0f);
    // previous holds the speed going into the last update, so this tells how slow the fling was
    // when it was set to zero.
    EXPECT_LT(std::fabs(previous), 1.1f) << "it stops near 1 pixel per second";
}

TEST_F(ScrollCtrlTest, DisablingFreezesTheScroll)
{
    bar.SetPosition(250);
    scroll.Attach(&bar, false);
    // The speed is given before the freeze and must outlast it: the last check expects the content
    // to move again without a new fling.
    scroll.SetVelocity(1000.0f);
    scroll.SetDisabled(true);
    scroll.Update(0.1f);
    EXPECT_FLOAT_EQ(scroll.GetOffset(), 250.0f);
    // A press during the freeze must not begin a drag.
    scroll.OnPointerDown(0, 0);
    EXPECT_FALSE(scroll.IsDragging());
    scroll.SetDisabled(false);
    scroll.Update(0.1f);
    EXPECT_LT(scroll.GetOffset(), 250.0f);
}

TEST_F(ScrollCtrlTest, ScrollToMovesAtItsSpeedAndEndsOnTheTarget)
{
    scroll.ScrollTo(900, 1000.0f);
    // 1000 pixels per second for 0.1 s is 100 pixels.
    scroll.Update(0.1f);
    EXPECT_EQ(bar.GetPosition(), 100);
    // Ten more steps could cover 1000 pixels where only 400 are left, so the last ones also check
    // that it does not run past the target.
    for (int i = 0; i < 10; ++i)
        scroll.Update(0.1f);
    EXPECT_EQ(bar.GetPosition(), 500) << "the target is clamped to the range";
}

TEST_F(ScrollCtrlTest, AnotherBarGivesTheFirstItsRangeBack)
{
    scroll.OnPointerDown(10, 100);
    scroll.OnPointerMove(10, 150);
    // Without a widened range the checks after the change of bar would prove nothing.
    ASSERT_LT(bar.GetMin(), 0);
    VC_Scrollbar other;
    // The bar is changed in the middle of a drag, which ends the drag and takes the widening back
    // from the old bar.
    scroll.Attach(&other, false);
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetMax(), 500);
    EXPECT_FALSE(scroll.IsDragging());
    EXPECT_EQ(scroll.GetBar(), &other);
}

// One visible screen with a single control: the slides move the screen, and the fades are read
// from that control's alpha. The base SetUp runs first because the layout file is written with its
// helpers.
class ScreenCtrlTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        screen = new TestScreen();
        ASSERT_TRUE(screen->LoadProject(Write("screen.xml", XmlLayout({ XmlObject("Anchor", ControlPanel, {}) }))));
        screen->SetVisible(true);
    }

    TestScreen* screen { nullptr };
};

TEST_F(ScreenCtrlTest, ASlideStartsStillAndNeverStepsMoreThanAFiftiethOfASecond)
{
    UI_SlideCtrl slide(screen);
    slide.SetSpeed(1000.0f, 0.0f);
    slide.Start(0, 0, 300, 0);
    slide.Update(1.0f);
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 0) << "the first update after the start moves nothing";
    // A full second would cover 1000 pixels, past the target at 300. Cut to 0.05 s, it covers 50.
    slide.Update(1.0f);
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 50) << "a slow frame moves 0.05 s worth";
    // The speed falls with the square of the covered fraction.
    slide.Update(0.05f);
    int second = 0;
    screen->GetPosition(second, y);
    EXPECT_LT(second - x, 50);
    EXPECT_GT(slide.GetProgress(), 0.3f);
}

TEST_F(ScreenCtrlTest, ASlideThatSlowsToAStopStillArrives)
{
    UI_SlideCtrl slide(screen);
    slide.SetSpeed(1000.0f, 0.0f);
    slide.Start(0, 0, 300, 0);
    // The speed nears zero as the covered part nears one, so steps alone would only creep towards
    // 300. The slide has to close the last gap itself within these ten seconds.
    for (int frame = 0; frame < 600 && !slide.IsFinished(); ++frame)
        slide.Update(1.0f / 60.0f);
    EXPECT_TRUE(slide.IsFinished());
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 300);
}

TEST_F(ScreenCtrlTest, ASlideToItsOwnPlaceFinishesAtOnceAndHidesOnTheNextUpdate)
{
    UI_SlideCtrl slide(screen);
    slide.SetSpeed(100.0f, 100.0f);
    slide.SetHideWhenDone(true);
    slide.Start(20, 30, 20, 30);
    // With no distance to cover, an update of zero seconds is enough to finish. Hiding waits for
    // the next update, so there is one frame in which the slide is finished and the screen still
    // visible.
    slide.Update(0.0f);
    EXPECT_FALSE(slide.IsMoving());
    EXPECT_TRUE(slide.IsFinished());
    EXPECT_TRUE(screen->IsVisible());
    slide.Update(0.016f);
    EXPECT_FALSE(screen->IsVisible());
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
}

TEST_F(ScreenCtrlTest, AFadeBetweenEqualValuesHidesAtOnceOnlyWhenAsked)
{
    VC_Control* anchor = screen->GetLayout().GetObject(0)->GetControl();
    // 0.3 is neither the fade's 0.5 nor the opaque 1, so any write to the alpha would show.
    anchor->GetCanvas().alpha = 0.3f;
    UI_FadeCtrl fade(screen);
    fade.SetSpeed(2.0f);
    fade.Start(0.5f, 0.5f);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_FLOAT_EQ(anchor->GetCanvas().alpha, 0.3f) << "nothing applied";
    fade.SetHideWhenDone(true);
    // Start does all the work here, without an Update: the screen is hidden, and the control is
    // left at 1 instead of the 0.5 asked for.
    fade.Start(0.5f, 0.5f);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FLOAT_EQ(anchor->GetCanvas().alpha, 1.0f);
}

TEST_F(ScreenCtrlTest, AFadeStepsTheAlphaFromTheSecondFrameAndEndsOpaqueWhenItHides)
{
    VC_Control* anchor = screen->GetLayout().GetObject(0)->GetControl();
    // A reference, so the later checks see the control's current alpha.
    float& alpha = anchor->GetCanvas().alpha;
    UI_FadeCtrl fade(screen);
    fade.SetSpeed(2.0f);
    fade.FadeIn();
    struct Step {
        float seconds;
        float alpha;
    };
    // At speed 2 a step of 0.2 s adds 0.4. The last step would reach 1.2 and is held at 1.
    const Step steps[] = {
        { 1.0f, 0.0f }, // the first update after the start advances nothing
        { 0.2f, 0.4f },
        { 0.2f, 0.8f },
        { 0.2f, 1.0f }, // past the end: finished and clamped
    };
    for (const Step& s : steps) {
        fade.Update(s.seconds);
        EXPECT_NEAR(alpha, s.alpha, 1e-5f) << s.seconds;
    }
    EXPECT_FALSE(fade.IsRunning());

    // An excluded control keeps its alpha.
    fade.AddExclusion(anchor);
    fade.FadeOut();
    fade.Update(0.0f);
    // Without the exclusion this quarter second would bring the alpha down to 0.5.
    fade.Update(0.25f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    fade.ClearExclusions();

    // Fading out to hide: the screen goes, and its controls are opaque for the next show.
    fade.SetHideWhenDone(true);
    fade.FadeOut();
    fade.Update(0.0f);
    fade.Update(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_TRUE(screen->IsVisible());
    // The second quarter takes the alpha to 0, which ends the fade. The screen is hidden and the
    // alpha set back to 1 in the same update.
    fade.Update(0.25f);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FLOAT_EQ(alpha, 1.0f);
}

} // namespace
