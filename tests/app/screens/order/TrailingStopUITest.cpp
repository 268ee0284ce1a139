// The trailing-stop options: the ticked rate's caption in the chosen style of the hidden labels,
// and a profile that cannot be written told before the dialog closes.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/TrailingStopUI.h"
#include "ui/ScreenEvents.h"

#include <fstream>

namespace {

// Both tests drive a real dialog through rendered frames, and Show gives null when Open fails, so
// each test asserts the pointer before using it.
class TrailingStop : public ScreenFixture {
protected:
    TrailingStopUI* Show()
    {
        auto* dialog = new TrailingStopUI();
        if (!dialog->Open(false))
            return nullptr;
        dialog->DoModal(true);
        Frames(2);
        return dialog;
    }
    static ColorF CaptionColour(const TrailingStopUI& dialog, int box) { return dialog.GetBox(box)->GetFont().textColor; }
};

TEST_F(TrailingStop, TheTickedRateTakesTheChosenCaptionStyle)
{
    TrailingStopUI* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    auto* plain = ControlOf<VC_Label>(*dialog, "BtnLabel0");
    auto* chosen = ControlOf<VC_Label>(*dialog, "BtnLabel1");
    ASSERT_TRUE(plain && chosen);
    EXPECT_FALSE(plain->IsVisible());
    EXPECT_FALSE(chosen->IsVisible());
    // The two colours must differ, or the comparisons below would pass whichever style a caption
    // had taken.
    ASSERT_NE(plain->GetFont().textColor, chosen->GetFont().textColor);
    // A new profile holds the second rate.
    EXPECT_TRUE(dialog->GetBox(1)->IsChecked());
    EXPECT_EQ(CaptionColour(*dialog, 1), chosen->GetFont().textColor);
    EXPECT_EQ(CaptionColour(*dialog, 0), plain->GetFont().textColor);
    Save("trailingstop_dialog");
    // Moving the tick from box 1 to box 2 checks both halves of the change: box 2 gains the chosen
    // colour and box 1 goes back to the plain one.
    dialog->TickOnly(dialog->GetBox(2));
    EXPECT_EQ(CaptionColour(*dialog, 2), chosen->GetFont().textColor);
    EXPECT_EQ(CaptionColour(*dialog, 1), plain->GetFont().textColor);
    EXPECT_EQ(dialog->GetChoice(), 2);
}

TEST_F(TrailingStop, AProfileThatCannotBeWrittenIsToldBeforeTheDialogCloses)
{
    // The profile's folder is a plain file: nothing can be written there.
    const std::string blocker = UserFolder() + "blocked";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // profile is given a path beneath it.
    std::ofstream(blocker) << "not a folder";
    profile->Load(blocker + "/user_profile.xml");
    TrailingStopUI* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    dialog->TickOnly(dialog->GetBox(0));
    dialog->OnOk();
    Frames(20);
    // The cast gives null both when no box was made and when it is of another type, so one
    // assertion covers both.
    auto* box = dynamic_cast<CMessageBoxUI*>(dialog->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_TRUE(dialog->IsVisible()) << "open until the box is read";
    // A new profile holds 1, so 0 here can only come from ticking box 0.
    EXPECT_EQ(profile->TrailingStop, 0) << "the choice holds for the run";
    Save("trailingstop_save_failed");
    Post(EventConfirm);
    Frames(30);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetModalResult(), UI::ResultOk);
}

} // namespace
