// The links of the login screen and of the terms: the contact button and a link of the terms open
// in the desktop's browser through the platform's shell-open policy.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/ControlHandlers.h"
#include "screens/dialogs/EULA_UI.h"
#include "screens/login/LoginUI.h"
#include "shell/PlatformServices.h"

namespace {

class RecordingPlatform : public PlatformServices {
public:
    bool OpenDocument(const std::string& target) override
    {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;
};

class LinksOutside : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        InstallPlatformServices(&platform);
    }
    void TearDown() override
    {
        InstallPlatformServices(nullptr);
        ScreenFixture::TearDown();
    }
    RecordingPlatform platform;
};

TEST_F(LinksOutside, TheContactButtonOpensItsLink)
{
    auto* login = new LoginUI();
    ASSERT_TRUE(login->Open(true));
    Frames(2);
    VC_Control* contact = ControlOf(*login, "ContactButton");
    ASSERT_NE(contact, nullptr);
    ASSERT_FALSE(contact->GetHint().empty());
    Click(contact);
    EXPECT_EQ(platform.opened, std::vector<std::string> { contact->GetHint() });
}

TEST_F(LinksOutside, ALinkOfTheTermsOpensInTheBrowser)
{
    auto* terms = new EULA_UI();
    ASSERT_TRUE(terms->Open(true));
    Frames(2);
    VC_Control* viewer = ControlOf(*terms, "DescHTML");
    ASSERT_NE(viewer, nullptr);
    const auto& onLink = viewer->GetHandlers().OnLinkClick;
    ASSERT_TRUE(onLink) << "the terms' viewer reports its links";
    // As the viewer reports a click on the link of the terms' last line.
    onLink(viewer, "https://127.0.0.1:47443/member/terms.html");
    onLink(viewer, "file:///etc/passwd");
    EXPECT_EQ(platform.opened, std::vector<std::string> { "https://127.0.0.1:47443/member/terms.html" });
}

} // namespace
