// The road from the login screen to the main frame against the simulator, through the real transport:
// keys and text typed into the window, a wrong password refused with its box, then the demo
// account logged in until the main frame shows the product's menu. Each stage is saved as a picture.
#include "tests/app/screens/ScreenFixture.h"

#include "net/HTTPConnectionImp.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/login/LoginUI.h"
#include "shell/asynctask.h"
#include "shell/Settings.h"
#include "shell/StringPreset.h"
#include "stream/StreamText.h"
#include "tests/support/SimulatorProcess.h"
#include "ui/ScreenEvents.h"

#include "Plinth/base/TaiwanClock.h"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

class LoginRoadScreens : public ScreenFixture {
protected:
    static void SetUpTestSuite() { s_sim = new SimulatorProcess(); }
    static void TearDownTestSuite()
    {
        delete s_sim;
        s_sim = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_sim->IsReady()) << "the simulator did not start";
        TaiwanClock::Freeze(TaiwanCalendarSeconds(2025, 3, 12, 10, 30, 0));
        Settings& settings = Settings::Instance();
        for (const char* key : kKeys)
            m_saved.emplace_back(key, settings.Get(key));
        settings.Set("tls.ca_file", s_sim->CaFile());
        settings.Set("service.member.base", s_sim->Https("/member/"));
        settings.Set("service.tuk.base", s_sim->Https("/tuk/tuk2-api/"));
        settings.Set("service.tav.base", s_sim->Https("/tav/tavApi/"));
        ASSERT_TRUE(m_scheduler.Start(1));
        ScreenFixture::SetUp();
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        m_scheduler.Stop();
        // The other suites talk to their own servers through the shipped defaults.
        for (const auto& [key, value] : m_saved)
            Settings::Instance().Set(key, value);
        TaiwanClock::UseSystemClock();
    }
    HTTPConnection& HubConnection() override { return m_connection; }

    // Frames until the condition holds, the network answering in real time; false after the limit.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 90)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return false;
    }

    static constexpr const char* kKeys[] { "tls.ca_file", "service.member.base", "service.tuk.base", "service.tav.base" };
    static SimulatorProcess* s_sim;
    std::vector<std::pair<std::string, std::string>> m_saved;
    TaskScheduler m_scheduler;
    HTTPConnectionImp m_connection { &m_scheduler };
};

SimulatorProcess* LoginRoadScreens::s_sim = nullptr;

TEST_F(LoginRoadScreens, AWrongPasswordIsRefusedAndTheDemoAccountReachesTheMainFrame)
{
    auto* login = new LoginUI();
    ASSERT_TRUE(login->Open(true));
    Frames(3);
    Save("road_login_screen");
    auto* box = dynamic_cast<CMessageBoxUI*>(login->GetCreateContext().messageBox);
    ASSERT_NE(box, nullptr);

    // The account field has the focus: type, Tab to the password, type, Enter.
    Type("demo");
    Key(9);
    Type("wrong-password");
    Key(13);
    ASSERT_TRUE(FramesUntil([&] { return box->IsVisible(); })) << "no answer to the login";
    EXPECT_EQ(box->GetRequest().text, GetString(910) + "(910)");
    Frames(12);
    Save("road_login_wrong_password");
    Key(13);
    ASSERT_TRUE(FramesUntil([&] { return !box->IsVisible(); }));
    EXPECT_EQ(hub().loginState.Get(), 0);

    Click(ControlOf(*login, "ClearButton1"));
    EXPECT_EQ(login->GetCodeEdit()->GetText(), "");
    Type("quorvex-demo");
    Key(13);
    ASSERT_TRUE(FramesUntil([&] { return Find<MainFrameUI>() != nullptr; })) << "the login road did not end";
    MainFrameUI* frame = Find<MainFrameUI>();
    EXPECT_EQ(Find<LoginUI>(), nullptr);
    EXPECT_EQ(hub().loginState.Get(), 3);
    EXPECT_EQ(hub().productType, 2);
    for (int index : { 0, 1, 2, 3, 4, 13, 14, 29, 30, 31, 32, 33, 34 })
        EXPECT_TRUE(frame->GetMenuButton(index)->IsVisible()) << index;
    EXPECT_FALSE(frame->GetMenuButton(5)->IsVisible());
    Save("road_main_page");
    // The main page's quote requests answered, the product starts on the watch-list page.
    ASSERT_TRUE(FramesUntil([&] {
        CustomUI* page = frame->GetCurrentPage();
        return page && page->GetClassName() == "ViewPageframeUI";
    })) << "the product did not start";
    EXPECT_EQ(frame->GetCurrentMenuIndex(), 0);
    FramesUntil([] { return false; }, 1);
    Save("road_main_frame");
}

} // namespace
