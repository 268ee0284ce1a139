// The main frame's web page and settings page: the web view placed over the content area, PDF links
// sent outside, "go_back" taken only from our own pages, the web view closed under a message box;
// the settings functions shown one at a time in the function area, the edition's buttons and the
// account line.
#include "tests/app/screens/dialogs/DialogFixture.h"
#include "tests/app/screens/dialogs/FakePlatform.h"

#include "data/MemberInfo.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/ChangePasswordUI.h"
#include "screens/dialogs/UpdateLogUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/SettingMailUI.h"
#include "screens/frame/SettingPageframeUI.h"
#include "screens/frame/WebUI.h"
#include "shell/AppNotification.h"
#include "shell/Settings.h"

namespace {

constexpr const char* kOwnPage = "https://127.0.0.1:47443/course/lecturer/courseList.do?lecturer_id=UBA4183";

class FramePages : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        hub().SelectProduct(2);
        hub().loginState.Set(3);
        MemberInfo member;
        member.account = "demo@example.com";
        hub().memberInfo.Set(member);
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Open(true));
        frame->SetStyle(UI::StyleStayOnTop, true);
        Frames(2);
    }
    std::string Current()
    {
        CustomUI* page = frame->GetCurrentPage();
        return page ? page->GetClassName() : std::string();
    }
    SettingPageframeUI* OpenSettings()
    {
        frame->SelectMenuButton(frame->GetMenuButton(MainFrameUI::kSettingsMenuButton));
        Frames(3);
        return dynamic_cast<SettingPageframeUI*>(frame->GetCurrentPage());
    }
    WebUI* OpenWeb(const std::string& address)
    {
        frame->OpenWebPage(address, "名師課程", "SettingPageframeUI");
        Frames(2);
        return dynamic_cast<WebUI*>(frame->GetCurrentPage());
    }

    FakePlatform platform;
    MainFrameUI* frame { nullptr };
};

TEST_F(FramePages, TheWebPageShowsItsAddressOverTheContentArea)
{
    OpenSettings();
    WebUI* web = OpenWeb(kOwnPage);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(platform.web->opened, (std::vector<std::string> { kOwnPage }));
    const VC_Control* background = ControlOf(*web, "BgPanel");
    EXPECT_EQ(platform.web->bounds.left, background->GetLeft());
    EXPECT_EQ(platform.web->bounds.top, background->GetTop());
    EXPECT_EQ(platform.web->bounds.Height(), background->GetHeight());
    Rect content;
    frame->GetContentRect(content, 1);
    EXPECT_EQ(background->GetTop(), content.top);
    EXPECT_EQ(background->GetHeight(), content.bottom - content.top);
    EXPECT_EQ(dynamic_cast<VC_Label*>(frame->GetNamedControl("TitleLabel"))->GetCaption(), "名師課程");
    Save("web_page");

    // PDF links in any case go outside, to the desktop's opener, and the view stays on its page.
    EXPECT_FALSE(platform.web->Navigate("https://127.0.0.1:47443/files/Report.PDF?x=1"));
    EXPECT_TRUE(platform.web->Navigate("https://127.0.0.1:47443/course/next.do"));
    Frames(1);
    EXPECT_EQ(platform.web->opened.size(), 1u);
    EXPECT_EQ(platform.documents, (std::vector<std::string> { "https://127.0.0.1:47443/files/Report.PDF?x=1" }));

    // A message box closes the view; once it is gone the next frame opens the address again.
    web->ShowMessageBox("連線中斷", "err", MessageBoxRequest::ButtonsOk, 0, true);
    Frames(2);
    EXPECT_FALSE(platform.web->IsOpen());
    CloseBox();
    Frames(1);
    EXPECT_TRUE(platform.web->IsOpen());
    EXPECT_EQ(platform.web->opened, (std::vector<std::string> { kOwnPage, kOwnPage }));
}

TEST_F(FramePages, GoBackIsTakenOnlyFromOurOwnLoadedPages)
{
    OpenSettings();
    WebUI* web = OpenWeb(kOwnPage);
    ASSERT_NE(web, nullptr);
    struct Case {
        const char* name;
        std::function<void()> before;
        bool goesBack;
    } cases[] = {
        { "a foreign page", [&] { platform.web->Loaded("https://elsewhere.example/course"); }, false },
        { "our page mid-navigation", [&] { platform.web->Loaded(kOwnPage); platform.web->Navigate("https://elsewhere.example/"); }, false },
        { "our page with user information", [&] { platform.web->Loaded("https://127.0.0.1:47443@elsewhere.example/"); }, false },
        { "another message from our page", [&] { platform.web->Loaded(kOwnPage); platform.web->Post("close"); }, false },
        { "our page", [&] { platform.web->Loaded(kOwnPage); }, true },
    };
    for (const Case& c : cases) {
        c.before();
        if (std::string(c.name) != "another message from our page")
            platform.web->Post("go_back");
        Frames(2);
        EXPECT_EQ(Current(), c.goesBack ? "SettingPageframeUI" : "WebUI") << c.name;
    }
    EXPECT_FALSE(platform.web->IsOpen()) << "leaving the page closes the view";
}

TEST_F(FramePages, EscapeOnTheWebPageReturnsToThePageBefore)
{
    OpenSettings();
    ASSERT_NE(OpenWeb(kOwnPage), nullptr);
    Post(EventGoBack);
    Frames(2);
    EXPECT_EQ(Current(), "SettingPageframeUI");
}

TEST_F(FramePages, TheSettingsPageShowsOneFunctionAtATimeInItsArea)
{
    SettingPageframeUI* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    const VC_Control* area = ControlOf(*settings, "BgBasePanel");
    auto* password = dynamic_cast<ChangePasswordUI*>(settings->GetFunctionDialog(0));
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->IsVisible()) << "the first function on the first frame";
    int x = 0, y = 0, width = 0, height = 0;
    password->GetPosition(x, y);
    password->GetClientSize(width, height);
    EXPECT_EQ(x, area->GetLeft());
    EXPECT_EQ(y, area->GetTop());
    EXPECT_EQ(width, area->GetWidth());
    EXPECT_EQ(height, area->GetHeight());
    EXPECT_TRUE(dynamic_cast<VC_Button*>(settings->GetFunctionButton(0))->IsDown());
    std::string version;
    GetAppNotification()->GetAppVersion(version);
    EXPECT_EQ(ControlOf<VC_Label>(*settings, "VersionLabel")->GetCaption(), "Ver." + version);
    EXPECT_EQ(ControlOf<VC_Label>(*settings, "AccountLabel")->GetCaption(), "demo@example.com");
    EXPECT_FALSE(ControlOf(*settings, "BlogButton")->IsVisible());
    Save("settings_page");

    Click(settings->GetFunctionButton(1));
    EXPECT_FALSE(password->IsVisible());
    auto* mail = dynamic_cast<SettingMailUI*>(settings->GetFunctionDialog(1));
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->IsVisible());
    EXPECT_FALSE(dynamic_cast<VC_Button*>(settings->GetFunctionButton(0))->IsDown());
    EXPECT_TRUE(dynamic_cast<VC_Button*>(settings->GetFunctionButton(1))->IsDown());
    Save("settings_feedback");

    // The chosen function again changes nothing.
    Click(settings->GetFunctionButton(1));
    EXPECT_TRUE(mail->IsVisible());
    EXPECT_TRUE(dynamic_cast<VC_Button*>(settings->GetFunctionButton(1))->IsDown());
    EXPECT_EQ(settings->GetCurrentFunction(), 1);

    Click(settings->GetFunctionButton(2));
    EXPECT_TRUE(dynamic_cast<UpdateLogUI*>(settings->GetFunctionDialog(2))->IsVisible());

    // Another page hides them all; coming back shows the function chosen last.
    frame->SelectMenuButton(frame->GetMenuButton(0));
    Frames(2);
    EXPECT_FALSE(settings->GetFunctionDialog(2)->IsVisible());
    EXPECT_FALSE(settings->IsFunctionShown(2));
    OpenSettings();
    EXPECT_TRUE(settings->GetFunctionDialog(2)->IsVisible());
    EXPECT_FALSE(mail->IsVisible());
}

TEST_F(FramePages, TheBlogButtonIsEditionSixsAndTheLabelMovesBelowIt)
{
    SettingPageframeUI* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    const VC_Control* facebook = ControlOf(*settings, "FacebookButton");
    const VC_Control* blog = ControlOf(*settings, "BlogButton");
    const VC_Control* label = ControlOf(*settings, "Label0");
    EXPECT_EQ(label->GetTop(), blog->GetTop());

    frame->SelectMenuButton(frame->GetMenuButton(0));
    hub().productType = SettingPageframeUI::kBlogEdition;
    OpenSettings();
    EXPECT_TRUE(blog->IsVisible());
    EXPECT_EQ(label->GetTop(), blog->GetTop() + (blog->GetTop() + blog->GetHeight() - facebook->GetTop() - facebook->GetHeight()));

    // Each edition has its social page; editions 3 and 5 share one.
    EXPECT_EQ(SettingPageframeUI::SocialPageFor(5), SettingPageframeUI::SocialPageFor(3));
    EXPECT_EQ(SettingPageframeUI::SocialPageFor(2), Settings::Instance().Get("link.social.2"));
    EXPECT_NE(SettingPageframeUI::SocialPageFor(2), SettingPageframeUI::SocialPageFor(4));
    EXPECT_EQ(SettingPageframeUI::SocialPageFor(7), "");
}

} // namespace
