// The first screens a trader sees draw the pictures their layouts name: the login screen's background,
// card, field boxes, check boxes and button faces, the main frame's logo, toolbar icons and menu
// tabs; the screen check finds no picture of theirs undrawn, nor anything else on them.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/ScreenFixture.h"

#include "screens/frame/MainFrameUI.h"
#include "screens/login/LoginUI.h"

#include <functional>

namespace {

class PicturesDrawn : public ScreenFixture {};

TEST_F(PicturesDrawn, TheLoginScreenAndTheMainFrameDrawThePicturesTheirLayoutsName)
{
    struct Case {
        const char* screen;
        std::function<CustomUI*()> open;
        // "control file" lines that must be among the pictures drawn.
        std::vector<std::string> pictures;
        // What the screen draws so on purpose.
        std::vector<screencheck::Exception> own;
    };
    const Case cases[] = {
        { "LoginUI", [] { return new LoginUI(); },
            { "BgPanel login_bg.png", "LogoPanel logo_72.png", "CardPanel login_card.png", "PhoneField field_464x56.png",
                "CodeField field_464x56.png", "AccountButton check_box.png", "ConfirmButton btn_primary_464x56.png", "EyeButton eye.png" },
            { { "outside", "LoginUI", "BgPanel", "the background covers the window, cut at two sides to keep its proportions" } } },
        { "MainFrameUI",
            [this] {
                hub().SelectProduct(2);
                hub().loginState.Set(3);
                return new MainFrameUI();
            },
            { "LogoPanel logo_32.png", "CaptureButton icon_capture.png", "LogoutButton icon_logout.png", "SearchButton icon_search.png",
                "MenuButton0 menu_tab_120.png" },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Host(1280, 720);
        CustomUI* screen = c.open();
        ASSERT_TRUE(screen->Open(true));
        Frames(2);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        ASSERT_TRUE(record.Shows(c.screen));
        EXPECT_EQ(screentest::FindingsOf(record, c.screen, c.own), "");
        const std::string drawn = screentest::DrawnPictures(record, c.screen);
        for (const std::string& picture : c.pictures)
            EXPECT_NE(drawn.find(picture + "\n"), std::string::npos) << picture << " in\n" << drawn;
    }
}

} // namespace
