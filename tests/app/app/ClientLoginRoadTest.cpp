// The client program on a virtual display against the simulator, driven by real X input: the
// account and a wrong password typed into the login screen, refused with the error box; then the
// right password, Enter, and the main frame with the menu of product 2. The login screen with its
// box and the main frame are kept with the test frames.

#include "tests/support/ClientOnDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using clienttest::XdoTool;
using Rgb = std::array<int, 3>;

class ClientLoginRoad : public clienttest::ClientOnDisplay {
protected:
    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && FindProgram("xdotool").empty())
            GTEST_SKIP() << "xdotool is needed";
    }

    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> arguments { "key", "--delay", "40" };
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        XdoTool(displayName, arguments);
    }
    void Type(const std::string& text) { XdoTool(displayName, { "type", "--delay", "40", text }); }

    // The box's blue OK button sits in the middle of the window, under its white text.
    static int BoxButton(const SavedPicture& picture)
    {
        const int w = picture.info.width;
        const int h = picture.info.height;
        return CountPixels(picture, w / 2 - 40, h / 2 + 60, w / 2 + 40, h / 2 + 140, [](Rgb p) { return p[2] > 180 && p[0] < 90; });
    }
    static int BoxText(const SavedPicture& picture)
    {
        const int w = picture.info.width;
        const int h = picture.info.height;
        return CountPixels(picture, w / 2 - 150, h / 2 - 60, w / 2 + 150, h / 2 + 20, [](Rgb p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
    }
};

TEST_F(ClientLoginRoad, TypedAccountAndPasswordReachTheMainFrameAfterAWrongPassword)
{
    SimulatorProcess sim;
    ASSERT_TRUE(sim.IsReady());
    auto client = StartClient(sim);
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitFor("update: login screen opened", kAnswerWait)) << client->Text();
    const std::string window = WindowId();
    ASSERT_FALSE(window.empty());
    XdoTool(displayName, { "windowfocus", "--sync", window });
    SavedPicture login;
    ASSERT_TRUE(CaptureWindowUntil(window, folder / "login.png", login, ShowsLoginScreen)) << "the login screen";

    // The account field has the focus: the account, Tab, a wrong password, Enter.
    Type("demo");
    Keys({ "Tab" });
    Type("wrong-password");
    Keys({ "Return" });
    ASSERT_TRUE(client->WaitFor("login: result 910", kAnswerWait)) << client->Text();
    // The box fades in: pictures until its button and text are whole.
    SavedPicture refused;
    CaptureWindowUntil(window, folder / "refused.png", refused, [](const SavedPicture& p) { return BoxButton(p) > 800 && BoxText(p) > 150; });
    KeepFrame(folder / "refused.png", "client_login_wrong_password");
    EXPECT_GT(BoxButton(refused), 800) << "the box's OK button";
    EXPECT_GT(BoxText(refused), 150) << "the box's text";

    // Enter closes the box; once it has faded out, the password field is emptied and given the right
    // password.
    Keys({ "Return" });
    SavedPicture closed;
    ASSERT_TRUE(CaptureWindowUntil(window, folder / "closed.png", closed, [](const SavedPicture& p) { return BoxButton(p) < 50; }))
        << "the box stays";
    XdoTool(displayName, { "key", "--repeat", "20", "--delay", "20", "BackSpace" });
    Type("quorvex-demo");
    Keys({ "Return" });
    ASSERT_TRUE(client->WaitFor("login: main frame opened", kAnswerWait)) << client->Text();
    ASSERT_TRUE(client->WaitFor("main frame: product 2 started", kAnswerWait)) << client->Text();
    SavedPicture frame;
    CaptureWindowUntil(window, folder / "frame.png", frame, [](const SavedPicture& p) { return HighlightedMenu(p) > 60; });
    KeepFrame(folder / "frame.png", "client_main_frame");
    EXPECT_GT(HighlightedMenu(frame), 60) << "the highlighted first menu button";

    client->Signal(SIGTERM);
    const int status = client->Wait(kAnswerWait);
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
    EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
}

} // namespace
