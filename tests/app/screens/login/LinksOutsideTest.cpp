// The links of the login screen and of the terms: the contact button and a link of the terms open
// the configured member service's pages in the desktop's browser through the platform's shell-open
// policy.
#include "tests/app/screens/ScreenFixture.h"

#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "screens/dialogs/EULA_UI.h"
#include "screens/dialogs/PrivacyUI.h"
#include "screens/dialogs/ServiceUI.h"
#include "screens/login/LoginUI.h"
#include "shell/PlatformServices.h"
#include "shell/Settings.h"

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

// A service's address set for the test, the one before given back at its end.
class ServiceBase {
public:
    ServiceBase(std::string key, const std::string& url)
        : m_key(std::move(key))
        , m_kept(Settings::Instance().Get(m_key))
    {
        Settings::Instance().Set(m_key, url);
    }
    ~ServiceBase() { Settings::Instance().Set(m_key, m_kept); }

private:
    std::string m_key;
    std::string m_kept;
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

// The pages behind the contact button and the terms' link are the member service's, wherever the
// settings place it: the layouts name them by their path there, never by a fixed address.
TEST_F(LinksOutside, TheContactButtonOpensTheConfiguredServicesPage)
{
    const ServiceBase member("service.member.base", "https://members.example.com/q/member/");
    auto* login = new LoginUI();
    ASSERT_TRUE(login->Open(true));
    Frames(2);
    VC_Control* contact = ControlOf(*login, "ContactButton");
    ASSERT_NE(contact, nullptr);
    ASSERT_FALSE(contact->GetHint().empty());
    Click(contact);
    EXPECT_EQ(platform.opened, std::vector<std::string> { "https://members.example.com/q/member/contact.html" });
}

TEST_F(LinksOutside, ALinkOfTheTermsOpensTheConfiguredServicesPageInTheBrowser)
{
    const ServiceBase member("service.member.base", "https://members.example.com/q/member/");
    for (const auto& terms : std::vector<CustomUI*> { new EULA_UI(), new ServiceUI(), new PrivacyUI() }) {
        SCOPED_TRACE(terms->GetClassName());
        platform.opened.clear();
        ASSERT_TRUE(terms->Open(true));
        Frames(2);
        auto* viewer = dynamic_cast<VC_HTMLViewer*>(ControlOf(*terms, "DescHTML"));
        ASSERT_NE(viewer, nullptr);
        const auto& onLink = viewer->GetHandlers().OnLinkClick;
        ASSERT_TRUE(onLink) << "the terms' viewer reports its links";
        // The document's own link, as the viewer reports a click on it.
        std::string document;
        for (const std::string& line : viewer->documentText)
            document += line;
        const std::size_t href = document.find("href=\"");
        ASSERT_NE(href, std::string::npos) << "the full text's link";
        const std::string link = document.substr(href + 6, document.find('"', href + 6) - href - 6);
        EXPECT_EQ(link.find("127.0.0.1"), std::string::npos) << link;
        onLink(viewer, link);
        onLink(viewer, "file:///etc/passwd");
        onLink(viewer, "https://127.0.0.1:47443/member/terms.html");
        EXPECT_EQ(platform.opened, (std::vector<std::string> { "https://members.example.com/q/member/" + link,
                                       "https://127.0.0.1:47443/member/terms.html" }));
        terms->SetVisible(false);
    }
}

} // namespace
