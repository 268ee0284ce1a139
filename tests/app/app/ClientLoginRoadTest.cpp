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
#include <thread>

namespace {

namespace fs = std::filesystem;
using clienttest::XdoTool;
using Rgb = std::array<int, 3>;

class ClientLoginRoad : public clienttest::ClientOnDisplay {
protected:
    void SetUp() override
    {
        ClientOnDisplay::SetUp();
        if (!IsSkipped() && (FindProgram("xdotool").empty() || FindProgram("import").empty()))
            GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
    }

    // Pixels of the rectangle that pass the test.
    static int Count(const SavedPicture& picture, int left, int top, int right, int bottom, const std::function<bool(Rgb)>& test)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                count += test(picture.At(x, y)) ? 1 : 0;
        }
        return count;
    }
    void Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> arguments { "key", "--delay", "40" };
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        XdoTool(displayName, arguments);
    }
    void Type(const std::string& text) { XdoTool(displayName, { "type", "--delay", "40", text }); }
    static void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

TEST_F(ClientLoginRoad, TypedAccountAndPasswordReachTheMainFrameAfterAWrongPassword)
{
    SimulatorProcess sim;
    ASSERT_TRUE(sim.IsReady());
    auto client = StartClient(sim);
    ASSERT_TRUE(client->Started());
    ASSERT_TRUE(client->WaitFor("update: login screen opened", std::chrono::seconds(60))) << client->Text();
    const std::string window = WindowId();
    ASSERT_FALSE(window.empty());
    XdoTool(displayName, { "windowfocus", "--sync", window });
    Pause(800);

    // The account field has the focus: the account, Tab, a wrong password, Enter.
    Type("demo");
    Keys({ "Tab" });
    Type("wrong-password");
    Keys({ "Return" });
    ASSERT_TRUE(client->WaitFor("login: result 910", std::chrono::seconds(30))) << client->Text();
    Pause(800);
    SavedPicture refused;
    ASSERT_TRUE(CaptureWindow(window, folder / "refused.png", refused));
    KeepFrame(folder / "refused.png", "client_login_wrong_password");
    const int w = refused.info.width;
    const int h = refused.info.height;
    // The box's blue OK button sits in the middle of the window, under its white text.
    EXPECT_GT(Count(refused, w / 2 - 40, h / 2 + 60, w / 2 + 40, h / 2 + 140, [](Rgb p) { return p[2] > 180 && p[0] < 90; }), 800)
        << "the box's OK button";
    EXPECT_GT(Count(refused, w / 2 - 150, h / 2 - 60, w / 2 + 150, h / 2 + 20, [](Rgb p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }), 150)
        << "the box's text";

    // Enter closes the box; the password field is emptied and given the right password.
    Keys({ "Return" });
    Pause(600);
    XdoTool(displayName, { "key", "--repeat", "20", "--delay", "20", "BackSpace" });
    Type("quorvex-demo");
    Keys({ "Return" });
    ASSERT_TRUE(client->WaitFor("login: main frame opened", std::chrono::seconds(60))) << client->Text();
    ASSERT_TRUE(client->WaitFor("main frame: product 2 started", std::chrono::seconds(60))) << client->Text();
    Pause(1500);
    SavedPicture frame;
    ASSERT_TRUE(CaptureWindow(window, folder / "frame.png", frame));
    KeepFrame(folder / "frame.png", "client_main_frame");
    // The watch-list menu button, first in the row, is highlighted in the accent colour.
    const int menuTop = frame.info.height * 44 / 1024;
    const int menuBottom = frame.info.height * 92 / 1024;
    EXPECT_GT(Count(frame, 0, menuTop, frame.info.width * 140 / 1920, menuBottom,
                  [](Rgb p) { return p[0] > 200 && p[1] > 140 && p[1] < 200 && p[2] < 90; }),
        60)
        << "the highlighted first menu button";

    client->Signal(SIGTERM);
    const int status = client->Wait(std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << client->Text();
    EXPECT_EQ(WEXITSTATUS(status), 0) << client->Text();
}

} // namespace
