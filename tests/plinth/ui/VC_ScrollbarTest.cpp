// Scroll bars and track bars driven through the Desktop: clamping, steps, track clicks, drags,
// the automatic drag-bar length and an empty range.

#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"
#include "Plinth/ui/VC_Trackbar.h"
#include "Plinth/ui/VC_TrackbarTick.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using uitest::UiFixture;

namespace {

// Counts the OnChange calls of a control.
template <typename Control>
void CountChanges(Control& control, int& changes)
{
    // The counter is captured by reference, so it has to stay alive for as long as the control can
    // report a change.
    ControlHandlers h;
    h.userData = &changes;
    h.OnChange = [&changes](VC_Control*) { ++changes; };
    control.SetHandlers(h);
}

// Each test starts with a horizontal bar, 200 by 15 pixels, that has been drawn once. The tests
// call Draw again after a change, because clamping and the drag bar's place are settled by a frame
// and not by the setters.
class ScrollbarTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        bar.SetBounds(100, 100, 200, 15);
        CountChanges(bar, changes);
        desktop().AddControl(&bar);
        desktop().Draw();
    }
    void TearDown() override
    {
        // The bar is a member of the fixture, so it is taken off the Desktop while both still
        // exist and before the base class tears down.
        desktop().RemoveControl(&bar);
        UiFixture::TearDown();
    }
    // The first move brings the pointer over the press point, and the release comes at the place
    // of the last move, so it adds no distance. The closing draw puts the drag bar where the final
    // position wants it before a test reads its edges.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        Input(UIManager::InputPointerMove, fromX, fromY);
        Input(UIManager::InputPrimaryDown, fromX, fromY);
        Input(UIManager::InputPointerMove, toX, toY);
        Input(UIManager::InputPrimaryUp, toX, toY);
        desktop().Draw();
    }

    VC_Scrollbar bar;
    int changes { 0 };
};

} // namespace

TEST_F(ScrollbarTest, DefaultBarIsHorizontalAndTrackClicksStepByThePage)
{
    EXPECT_FALSE(bar.IsVertical());
    // The arrow buttons take 16 pixels at either end: the track starts at 100 + 16 and is 200 - 32
    // wide.
    EXPECT_EQ(bar.GetTrackX(), 116);
    EXPECT_EQ(bar.GetTrackWidth(), 168);
    EXPECT_EQ(bar.GetDragBar().GetLeft(), 116);
    Click(250, 107); // right of the bar
    EXPECT_EQ(bar.GetPosition(), 1);
    EXPECT_EQ(changes, 1);
    desktop().Draw();
    // (1 - 0) * (168 - 16) / 10 = 15
    EXPECT_EQ(bar.GetDragBar().GetLeft(), 131);
    // The drag bar now starts at 131, so x = 120 is bare track. There is no draw before the next
    // click: a drag bar laid out again at 116 would cover that point.
    Click(120, 107); // left of the bar
    EXPECT_EQ(bar.GetPosition(), 0);
    Click(120, 107); // at the minimum: still reported, position stays
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(ScrollbarTest, OwnerPositionsAreClampedByTheNextTick)
{
    struct Case {
        int set, read;
    };
    // The setter stores the raw value and the draw brings it into the default range of 0 to 10.
    // Neither step counts as a change for the owner, so the counter stays at 0.
    for (const Case c : { Case { 15, 10 }, Case { -3, 0 }, Case { 7, 7 } }) {
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.GetPosition(), c.set);
        desktop().Draw();
        EXPECT_EQ(bar.GetPosition(), c.read);
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollbarTest, ArrowsStepOnlyWhenThereIsRoomAndClampAtTheEnds)
{
    bar.SetPageSize(4);
    bar.SetPosition(9);
    desktop().Draw();
    Click(292, 107); // plus: 9 + 4 stops at 10
    EXPECT_EQ(bar.GetPosition(), 10);
    EXPECT_EQ(changes, 1);
    Click(292, 107); // plus at the maximum: nothing, no report
    EXPECT_EQ(bar.GetPosition(), 10);
    EXPECT_EQ(changes, 1);
    // Two clicks go down by the page of 4, from 10 to 6 and 2. The third would give -2 and stops
    // at 0, but it still moved the position and so is reported, which makes four changes.
    Click(105, 107);
    Click(105, 107);
    Click(105, 107); // 6, 2, then 0
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(changes, 4);
    // An arrow with no room left is silent, unlike a track click at the minimum, which reports
    // even though the position stays.
    Click(105, 107); // minus at the minimum
    EXPECT_EQ(changes, 4);
}

TEST_F(ScrollbarTest, DraggingTheBarFollowsThePointerAndStopsAtTheTrackEnds)
{
    // The press lands 4 pixels inside the drag bar and that offset is kept: the bar goes from 116
    // to 192, and 76 * 10 / 152 gives 5.
    Drag(120, 107, 196, 107); // 76 of 152 pixels of room: half the range
    EXPECT_EQ(bar.GetPosition(), 5);
    EXPECT_EQ(bar.GetDragBar().GetLeft(), 192);
    EXPECT_GT(changes, 0);
    Drag(196, 107, 600, 107); // far past the end
    EXPECT_EQ(bar.GetPosition(), 10);
    EXPECT_EQ(bar.GetDragBar().GetLeft(), 116 + 168 - 16);
    EXPECT_EQ(bar.GetDragBar().GetTop(), 100);
    // The bar now covers 268 to 283, so 275 grabs it. Only the x of the pointer counts here; the y
    // of 300 must not move the bar off its row.
    Drag(275, 107, 0, 300); // past the start, and off the track sideways
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.GetDragBar().GetLeft(), 116);
    EXPECT_EQ(bar.GetDragBar().GetTop(), 100);
}

TEST_F(ScrollbarTest, VerticalBarClicksAndDragsAlongY)
{
    bar.SetOrientation(VC_Scrollbar::Vertical);
    bar.SetBounds(50, 50, 16, 215);
    bar.SetMax(100);
    desktop().Draw();
    // The buttons of this bar are 15 pixels high: the track starts at 50 + 15, is 215 - 30 high,
    // and the plus button starts at 265 - 15.
    EXPECT_EQ(bar.GetTrackY(), 65);
    EXPECT_EQ(bar.GetTrackHeight(), 185);
    EXPECT_EQ(bar.GetMinusButton().GetTop(), 50);
    EXPECT_EQ(bar.GetPlusButton().GetTop(), 250);
    Click(57, 200);
    EXPECT_EQ(bar.GetPosition(), 1);
    desktop().Draw();
    // The top is read after the draw, because the click moved the bar from 65 to 66. The drag of
    // 85 then ends at 151, and 8600 / 170 is cut down to 50.
    const int top = bar.GetDragBar().GetTop();
    Drag(57, top + 5, 57, top + 5 + 85);
    EXPECT_EQ(bar.GetPosition(), 50); // (151 - 65) * 100 / 170
}

TEST_F(ScrollbarTest, AutomaticDragBarLengthFollowsTheRangeAndSurvivesAnEmptyOne)
{
    bar.SetAutoDragSize(true);
    bar.SetMax(9);
    struct Case {
        int width, length;
    };
    // The length is the track divided by max - min + 1, here 10, but not less than 16. A track of
    // 100 would give 10 and is raised to 16, while 320 gives 32.
    for (const Case c : { Case { 132, 16 }, Case { 352, 32 } }) { // tracks of 100 and 320
        bar.SetWidth(c.width);
        desktop().Draw();
        EXPECT_EQ(bar.GetDragBar().GetWidth(), c.length) << c.width;
    }
    // max = min - 1 gives no divisor: the bar keeps its length, nothing traps.
    bar.SetMin(10);
    desktop().Draw();
    EXPECT_EQ(bar.GetDragBar().GetWidth(), 32);
}

TEST_F(ScrollbarTest, AnEmptyRangeHidesTheDragBarFromPointerAndPaint)
{
    // With the minimum at 0 too, there is nothing to scroll. The drag bar then refuses the hit
    // test, and the pointer falls through to the scroll bar behind it.
    bar.SetMax(0);
    desktop().Draw();
    EXPECT_EQ(bar.GetDragBar().HitTest(bar.GetDragBar().GetLeft() + 2, 105), nullptr);
    EXPECT_EQ(desktop().ControlAt(bar.GetDragBar().GetLeft() + 2, 105), &bar);
    // Emptying the record first means that anything found afterwards was painted by the drag bar
    // itself.
    display.primitives.clear();
    bar.GetDragBar().Paint();
    EXPECT_TRUE(display.primitives.empty());
}

TEST_F(ScrollbarTest, PartsReadAndWriteTheirKeysUnderTheirPrefixes)
{
    LayoutObject object(nullptr, ControlScrollBar, "bar");
    ASSERT_GE(object.FindProperty("MinusButton.Width"), 0);
    ASSERT_GE(object.FindProperty("DragBar.Glyph"), 0);
    EXPECT_LT(object.FindProperty("DraggedSoundName"), object.FindProperty("Orientation"));
    // Writing to the records changes only the layout object's values; ApplyProperties carries them
    // over to the control. Choice 0 of Orientation is the vertical one.
    object.GetProperty(object.FindProperty("MinusButton.Width"))->intValue = 20;
    object.GetProperty(object.FindProperty("Orientation"))->choice.selected = 0;
    object.ApplyProperties();
    auto* read = static_cast<VC_Scrollbar*>(object.GetControl());
    EXPECT_EQ(read->GetMinusButton().GetWidth(), 20);
    EXPECT_TRUE(read->IsVertical());
}

namespace {

// The track bar has no arrow buttons, so its range is spread over the full 200 pixels: position p
// puts the thumb's centre at 100 + p * 200 / 100, which is 200 for the starting position of 50.
class TrackbarTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        track.SetBounds(100, 100, 200, 21);
        track.SetMax(100);
        track.SetPosition(50);
        CountChanges(track, changes);
        desktop().AddControl(&track);
        desktop().Draw();
    }
    void TearDown() override
    {
        desktop().RemoveControl(&track);
        UiFixture::TearDown();
    }

    VC_Trackbar track;
    int changes { 0 };
};

} // namespace

TEST_F(TrackbarTest, ThumbIsCentredOnThePositionAndAcrossTheTrack)
{
    const VC_TrackbarTick& thumb = track.GetThumb();
    EXPECT_EQ(thumb.GetLeft() + thumb.GetWidth() / 2, 200);
    EXPECT_EQ(thumb.GetTop(), 103);
    // An owner position outside the range is not clamped by the track bar, but the thumb stays on it.
    track.SetPosition(150);
    desktop().Draw();
    EXPECT_EQ(track.GetPosition(), 150);
    // The centre stops at 300, the right edge of the control, where position 100 belongs; 150
    // would have put it at 400.
    EXPECT_EQ(thumb.GetLeft() + thumb.GetWidth() / 2, 300);
}

TEST_F(TrackbarTest, ClicksStepTowardsThePointerAndDragsFollowTheThumbCentre)
{
    track.SetPageSize(10);
    Click(280, 110);
    EXPECT_EQ(track.GetPosition(), 60);
    Click(110, 110);
    EXPECT_EQ(track.GetPosition(), 50);
    EXPECT_EQ(changes, 2);
    // The two clicks ended at 50 again, and this draw brings the thumb back to a centre of 200, so
    // the press below takes it exactly there.
    desktop().Draw();
    Input(UIManager::InputPointerMove, 200, 110);
    Input(UIManager::InputPrimaryDown, 200, 110);
    Input(UIManager::InputPointerMove, 250, 110);
    // The position follows during the move, before any release or draw: (250 - 100) * 100 / 200 is
    // 75.
    EXPECT_EQ(track.GetPosition(), 75);
    Input(UIManager::InputPointerMove, 900, 110);
    Input(UIManager::InputPrimaryUp, 900, 110);
    EXPECT_EQ(track.GetPosition(), 100);
    desktop().Draw();
    EXPECT_EQ(track.GetThumb().GetLeft() + track.GetThumb().GetWidth() / 2, 300);
}

TEST_F(TrackbarTest, AnEmptyRangeFreezesTheThumb)
{
    // Minimum and maximum are now both 100, so pixels can't be turned into a position. The thumb
    // still goes along with the pointer, but the position of 50 stays, although it is below the
    // minimum, and nothing is reported.
    track.SetMin(100);
    const int left = track.GetThumb().GetLeft();
    Input(UIManager::InputPointerMove, 200, 110);
    Input(UIManager::InputPrimaryDown, 200, 110);
    Input(UIManager::InputPointerMove, 260, 110);
    Input(UIManager::InputPrimaryUp, 260, 110);
    desktop().Draw();
    EXPECT_EQ(track.GetPosition(), 50);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(track.GetThumb().GetLeft(), left + 60); // left where it was dropped
}

TEST_F(ScrollbarTest, EveryDragMovePlaysTheDraggedSoundAndReportsAChange)
{
    std::vector<std::string> sounds;
    desktop().SetSoundHook([&sounds](const std::string& name) { sounds.push_back(name); });
    bar.SetDraggedSoundName("tick.wav");
    Input(UIManager::InputPointerMove, 120, 107);
    Input(UIManager::InputPrimaryDown, 120, 107);
    // Three moves follow the press, and with two deliveries each they make the six sounds and six
    // changes expected below, including the move that leaves the position alone.
    Input(UIManager::InputPointerMove, 130, 107);
    Input(UIManager::InputPointerMove, 130, 108); // across the bar: the position stays
    Input(UIManager::InputPointerMove, 140, 107);
    Input(UIManager::InputPrimaryUp, 140, 107);
    // The Desktop hands a dragged control each pointer move twice; every one is heard and reported.
    EXPECT_EQ(sounds, std::vector<std::string>(6, "tick.wav"));
    EXPECT_EQ(changes, 6);
    // A click on the track changes the position without the drag sound.
    sounds.clear();
    Click(250, 107);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(changes, 7);
}
